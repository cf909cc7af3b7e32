/*
 * Hands the strip reference to the field visitor under "_scrollView".
 */
#include "game/ui/PlayerElementsChoosePopup.h"

namespace Client::Ui {

void PlayerElementsChoosePopup::Fields(Engine::FieldVisitor& v) { v("_scrollView", _scrollView); }

}  // namespace Client::Ui
