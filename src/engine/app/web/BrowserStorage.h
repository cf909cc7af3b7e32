#pragma once

namespace Engine {

// The page's persistent folder: emscripten's IndexedDB file system, mounted
// and read back from the browser's storage before main runs
// (BrowserStorage.js, linked as a pre-js). Files written there live in
// memory until Persist copies the folder to the browser's storage.
class BrowserStorage {
public:
    static constexpr const char* Folder = "/persistent";  // the folder BrowserStorage.js mounts

    // Starts copying the folder to the browser's storage and returns at once.
    // A call while a copy runs makes one more copy after it, so the last
    // state written always reaches the storage.
    static void Persist();
};

}  // namespace Engine
