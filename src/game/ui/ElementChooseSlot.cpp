/*
 * Turns the strip's callbacks into the cell's look. Selection swaps the background sprite, while
 * distance sets scale and background opacity, so neither disturbs the other.
 */
#include "game/ui/ElementChooseSlot.h"

#include "engine/core/Math.h"

namespace Client::Ui {

void ElementChooseSlot::Fields(Engine::FieldVisitor& v) {
    v("_backgroundimage", _backgroundimage);
    v("_iconImage", _iconImage);
    v("_reloadImage", _reloadImage);
    v("_selectedSprite", _selectedSprite);
    v("_unselectedSprite", _unselectedSprite);
}

void ElementChooseSlot::OnSelected() { _backgroundimage->sprite(_selectedSprite); }

void ElementChooseSlot::OnUnselected() { _backgroundimage->sprite(_unselectedSprite); }

void ElementChooseSlot::OnMoved(float distanceToCenter) {
    // Falls from 1 at the centre to 0 at FadeDistance: a distance of 65 gives 0.5, hence scale 0.9
    // and alpha 0.75.
    const float nearness = Engine::Math::Clamp01((FadeDistance - distanceToCenter) / FadeDistance);
    transform().localScale(glm::vec3(MinScale + (1 - MinScale) * nearness));
    _backgroundimage->color({1, 1, 1, MinAlpha + (1 - MinAlpha) * nearness});
}

void ElementChooseSlot::SetIcon(Engine::Sprite* sprite) { _iconImage->sprite(sprite); }

void ElementChooseSlot::SetReloadImageAmount(float v) { _reloadImage->fillAmount(v); }

}  // namespace Client::Ui
