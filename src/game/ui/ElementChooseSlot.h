#pragma once
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageWidget.h"
#include "game/ui/ScrollView2.h"

namespace Client::Ui {

// One element's cell of the chooser strip: its icon, a background that
// swaps between the chosen and the other look, and a size and opacity that
// fall off with the distance from the strip's centre.
class ElementChooseSlot : public Engine::Component, public ScrollView2::ICell {
public:
    // Beyond this distance a cell is at its smallest and faintest.
    static constexpr float FadeDistance = 130;
    static constexpr float MinScale = 0.8f;
    static constexpr float MinAlpha = 0.5f;

    void Fields(Engine::FieldVisitor& v) override;

    void OnSelected() override;
    void OnUnselected() override;
    void OnMoved(float distanceToCenter) override;

    void SetIcon(Engine::Sprite* sprite);
    // The reload overlay's fill.
    void SetReloadImageAmount(float v);

private:
    Engine::Ref<Engine::ImageWidget> _backgroundimage;
    Engine::Ref<Engine::ImageWidget> _iconImage;
    Engine::Ref<Engine::ImageWidget> _reloadImage;
    Engine::Ref<Engine::Sprite> _selectedSprite;
    Engine::Ref<Engine::Sprite> _unselectedSprite;
};

}  // namespace Client::Ui
