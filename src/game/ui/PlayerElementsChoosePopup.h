#pragma once
#include "engine/core/Component.h"
#include "game/ui/ScrollView2.h"

namespace Client::Ui {

// The popup that owns the element strip. Registered in the scene's link
// registry; the weapon chooser shows and hides its scene object and reaches
// the strip through it.
class PlayerElementsChoosePopup : public Engine::Component {
public:
    void Fields(Engine::FieldVisitor& v) override;

    ScrollView2* scrollView() const { return _scrollView.get(); }

private:
    Engine::Ref<ScrollView2> _scrollView;
};

}  // namespace Client::Ui
