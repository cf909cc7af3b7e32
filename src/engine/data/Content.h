#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"

namespace Engine {

// The authored content of one world, read from a folder:
//   project.json                  layers, tags and module settings
//   scenes/<name>.scene.json      {"objects": [node, ...]}
//   templates/...json             {"object": node}
//   any other .json asset         {"type": "Qualified::Class", ...fields}
// A node: {"name", "id", "tag", "layer", "active", "position", "rotation"
// (Euler degrees or [x,y,z,w]), "scale", "components": [{"type", "id",
// "enabled", ...fields}], "children": [node]}, or a copy of a template:
// {"template": path, ...placement, "overrides": [{"path": "Child/Part",
// "type": "Qualified::Class", "index": 0, "id", "fields": {...}}], "components",
// "children"}; an override's "id" names the component it matched, and an
// override {"path": "Child", "active": false} switches a part of the copy.
// References: {"ref": "id"} within the file, {"asset": path}.
// Faults throw ContentError naming the file and the field; a scene is
// either read whole or not at all.
class Content final : public WorldSystem {
public:
    static constexpr ModuleSlot Slot = ModuleSlot::Content;
    explicit Content(World& world);
    ~Content() override;

    // Reads project.json (when present) into the world's project and makes
    // the world read its scenes from this folder.
    void Open(const std::string& root);
    const std::string& root() const { return _root; }
    std::string FullPath(const std::string& path) const;

    // An asset by its path under the root, read once and kept.
    Object* LoadAsset(const std::string& path);
    template <class T>
    T* Load(const std::string& path) {
        return CastObject<T>(LoadAsset(path));
    }
    SceneObject* LoadTemplate(const std::string& path);
    // The path a loaded template was read from, or "" for any other object.
    std::string TemplatePath(const SceneObject& root) const;

    std::vector<std::unique_ptr<SceneObject>> ReadScene(const std::string& name);
    // Reads a scene document; `file` names it in messages and ids are its own.
    std::vector<std::unique_ptr<SceneObject>> ReadSceneJson(const nlohmann::json& document, const std::string& file);
    // The same from its text, read in place as files are (malformed text is a fault of `file`).
    std::vector<std::unique_ptr<SceneObject>> ReadSceneText(std::string_view text, const std::string& file);

    // Readers for assets that are not JSON, by file extension (".png").
    using Loader = std::function<std::unique_ptr<Object>(Content&, const std::string& path)>;
    void AddLoader(const std::string& extension, Loader loader);
    bool HasLoader(const std::string& extension) const { return _loaders.count(extension) > 0; }
    // Adds an asset made in code under a path (tests, generated assets).
    Object* AddAsset(const std::string& path, std::unique_ptr<Object> asset);

    nlohmann::json ReadJsonFile(const std::string& path) const;

    // A component whose fields a file sets (its own components and the
    // components that template overrides reach), with where they are set.
    struct ComponentEntry {
        Component& component;
        const std::string& file;
        const std::string& pointer;   // of the component, or of the override's "fields"
        const nlohmann::json& fields;
        bool isOverride;
    };
    // Called for each such entry once its whole file is read, so that
    // references between its objects are set (the content validator's checks).
    void componentRead(std::function<void(const ComponentEntry&)> visit) { _componentRead = std::move(visit); }

private:
    template <class Value>
    struct Reading;
    struct Parsers;
    // The trees of one file, each node with its JSON pointer; component fields
    // are read once every tree stands, so that references may point forward.
    template <class Value>
    using Nodes = std::vector<std::pair<Value, std::string>>;
    std::string ReadText(const std::string& path) const;
    // Calls read(root) with the parsed text of `file`: simdjson's document read
    // in place where it parses the text, else nlohmann-json's (or its fault).
    template <class Read>
    auto ReadDocument(const std::string& file, std::string_view text, Read read);
    template <class Value>
    std::vector<std::unique_ptr<SceneObject>> ReadSceneDocument(const Value& document, const std::string& file);
    template <class Value>
    std::vector<std::unique_ptr<SceneObject>> ReadTrees(const Nodes<Value>& nodes, const std::string& file);
    template <class Value>
    std::unique_ptr<SceneObject> ReadNode(const Value& node, const std::string& pointer, Reading<Value>& reading);
    template <class Value>
    std::unique_ptr<Object> ReadAsset(const std::string& path, const Value& document);

    std::string _root = "content";
    std::map<std::string, std::unique_ptr<Object>> _assets;
    std::map<std::string, std::unique_ptr<SceneObject>> _templates;
    std::map<std::string, Loader> _loaders;
    std::set<std::string> _loading;
    std::function<void(const ComponentEntry&)> _componentRead;
    std::unique_ptr<Parsers> _parsers;
};

}  // namespace Engine
