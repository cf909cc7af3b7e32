#pragma once
#include "engine/core/Transform.h"
#include "game/framework/ClickActionOf.h"
#include "game/framework/ClickSlotEvent.h"

namespace Quarn {

// Turns clicks into a ClickSlotEvent whose id is the place of
// `_indexedTransform` among its parent's children, read at the click.
class ClickSlotAction : public ClickActionOf<ClickSlotEvent> {
public:
    void Fields(Engine::FieldVisitor& v) override;

private:
    ClickSlotEvent MakeEvent() const override;

    Engine::Ref<Engine::Transform> _indexedTransform;
};

}  // namespace Quarn
