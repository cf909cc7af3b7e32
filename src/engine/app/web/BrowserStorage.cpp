/*
 * Passes the copy request on to the page's JavaScript object `Module.persistentStorage`.
 */
#include "engine/app/web/BrowserStorage.h"

#include <emscripten/emscripten.h>

namespace Engine {

void BrowserStorage::Persist() {
    EM_ASM({ Module.persistentStorage.persist(); });
}

}  // namespace Engine
