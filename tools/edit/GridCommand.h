#pragma once
#include <filesystem>
#include <iosfwd>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {
class Content;
class SceneObject;
}  // namespace Engine

// `spellpath-edit grid`: runs the floor grid generator of one scene object
// and writes the holder's new children into the scene file. Only the
// holder's "children" value changes; every other byte of the file stays.
class GridCommand {
public:
    struct Options {
        std::filesystem::path content;
        std::string scene;       // name under scenes/, without ".scene.json"
        std::string objectPath;  // names from a root, joined by "/"
        bool dryRun = false;
    };
    // A fault of the request or the content; its message is one line.
    struct Refused : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    explicit GridCommand(Options options) : _options(std::move(options)) {}

    // Writes what changed (or would change) to `out`; throws Refused.
    void Run(std::ostream& out);

private:
    std::filesystem::path ScenePath() const;
    // The object at the path with the JSON pointer of its node in the file;
    // the pointer is empty once the path passes into a template's parts.
    Engine::SceneObject& Resolve(Engine::Content& content, const nlohmann::json& document,
                                 const std::vector<std::unique_ptr<Engine::SceneObject>>& roots,
                                 std::vector<std::string>& pointer) const;
    // The holder's children as scene nodes: copies of the tile template
    // with their placement and the border pieces they switch off.
    static nlohmann::ordered_json TileNodes(const Engine::SceneObject& holder, const Engine::SceneObject& tile,
                                            const std::string& templatePath);
    static std::string Splice(const std::string& text, const std::vector<std::string>& holderPointer,
                              const nlohmann::ordered_json& tiles);

    Options _options;
};
