#pragma once
#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"

namespace Engine {

// The one preference store of a world. The app opens it before the first
// scene loads (the command line's path, or the user's data folder); game
// code reaches it with world.System<Preferences>().store().
class Preferences final : public WorldSystem {
public:
    static constexpr ModuleSlot Slot = ModuleSlot::Preferences;
    explicit Preferences(World& world);
    ~Preferences() override;

    // Opens the store at `path` (empty: PreferenceStore::DefaultPath()) in
    // place of any store opened before.
    static PreferenceStore& Open(World& world, const std::filesystem::path& path = {});

    // The world's store; the default file when none was opened.
    PreferenceStore& store();

private:
    std::unique_ptr<PreferenceStore> _store;
};

}  // namespace Engine
