#pragma once
#include "engine/core/Component.h"

namespace Engine {

// Fades a widget and everything under it (alphas of nested groups
// multiply) and can make the whole subtree transparent to pointer events.
class CanvasGroup : public Component {
public:
    void Fields(FieldVisitor& v) override;

    float alpha() const { return _alpha; }
    void alpha(float value) { _alpha = value; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void blocksRaycasts(bool value) { _blocksRaycasts = value; }

private:
    float _alpha = 1;
    bool _blocksRaycasts = true;
};

}  // namespace Engine
