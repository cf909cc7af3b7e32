/*
 * Adds the interface's component types to the type registry, so RegisterUiTypes has to run before
 * content that holds them is read, and a new component type needs its own line.
 */
#include "engine/ui/UiTypes.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/PressFeedback.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

void RegisterUiTypes() {
    TypeRegistry::Register<RectTransform>();
    TypeRegistry::Register<Canvas>();
    TypeRegistry::Register<CanvasGroup>();
    TypeRegistry::Register<ImageWidget>();
    TypeRegistry::Register<Text>();
    TypeRegistry::Register<HorizontalLayoutGroup>();
    TypeRegistry::Register<PressFeedback>();
}

}  // namespace Engine
