/*
 * Creates a world's preference store on demand: Open replaces any earlier store, which ends
 * references to it, while store() makes the default one when it finds none.
 */
#include "engine/storage/Preferences.h"

namespace Engine {

Preferences::Preferences(World& world) : WorldSystem(world) {}

Preferences::~Preferences() = default;

PreferenceStore& Preferences::Open(World& world, const std::filesystem::path& path) {
    Preferences& self = world.System<Preferences>();
    self._store = std::make_unique<PreferenceStore>(path.empty() ? PreferenceStore::DefaultPath() : path);
    return *self._store;
}

PreferenceStore& Preferences::store() {
    if (!_store) _store = std::make_unique<PreferenceStore>(PreferenceStore::DefaultPath());
    return *_store;
}

}  // namespace Engine
