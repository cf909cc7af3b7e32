#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/JsonParser.h"
#include "game/runtime/GameRuntime.h"
#include "support/SameJson.h"

// Reads arbitrary JSON as a scene file, with every game type registered and
// the shipped content around it so that templates and assets resolve. A
// content error is a fine outcome; any other error escaping, a crash, or a
// scene object left alive by a failed read is a fault of the reader.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (Client::RegisterTypes(), true);
    (void)registered;
    // The content reader's parser must read exactly what nlohmann-json reads, and refuse what it refuses.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    nlohmann::json fast;
    try {
        fast = Engine::JsonParser::Parse(text);
    } catch (const nlohmann::json::exception&) {
        if (!document.is_discarded()) std::abort();
        return 0;
    }
    if (document.is_discarded() || !SameJson(fast, document)) std::abort();
    Engine::World world;
    Engine::Content& content = world.System<Engine::Content>();
    content.Open(SPELLPATH_SOURCE_DIR "/content");
    Client::SetUpWorld(world);
    // The tree and the text read in place (as files are) make the same trees or name the same fault.
    auto outcome = [&](auto read) -> std::string {
        try {
            return std::to_string(read().size()) + " trees";
        } catch (const Engine::ContentError& error) {
            return error.what();
        }
    };
    const std::string fromTree = outcome([&] { return content.ReadSceneJson(document, "scenes/fuzz.scene.json"); });
    const std::string fromText = outcome([&] { return content.ReadSceneText(text, "scenes/fuzz.scene.json"); });
    if (fromTree != fromText) std::abort();
    if (world.objectCount() != 0) std::abort();
    return 0;
}
