/*
 * Writes the level number into its label each time it is enabled, so a later change shows only at
 * the next enable.
 */
#include "game/flow/LevelLabel.h"

#include "game/framework/IInjector.h"
#include "game/ui/CompositeFormat.h"

namespace Client {

void LevelLabel::Fields(Engine::FieldVisitor& v) { v("_label", _label); }

void LevelLabel::Awake() { _gameLevel = GetComponentInParent<IInjector>()->GetExternalLink<IGameLevel>(); }

void LevelLabel::OnEnable() { _label->text(Ui::CompositeFormat("LEVEL {0}", _gameLevel->currentNumber())); }

}  // namespace Client
