/*
 * Turns JSON files into detached object trees, templates and assets. Text is read under a size
 * bound, parsed by simdjson where the platform has it, with nlohmann-json as fallback, and passed
 * to reading code templated on the value type. A tree is read in passes: ReadNode builds objects
 * and components and gathers ids, then ReadTrees fills in fields, so a reference may point forward
 * in the file. Assets and templates are cached by path and owned here; templates are cloned for
 * use. Open comes first, since it sets the directory that paths start from and gives the world its
 * scene reader.
 */
#include "engine/data/Content.h"

#include <filesystem>
#include <optional>
#include <type_traits>
#include <string_view>

#include "engine/core/ContentError.h"
#include "engine/core/RegularFile.h"
#include "engine/data/JsonFields.h"
#include "engine/data/JsonParser.h"
#include "engine/data/NlohmannValue.h"
#include "engine/data/SimdjsonValue.h"

namespace Engine {

using nlohmann::json;

// State of reading one group of trees, shared by the recursive ReadNode calls. The queued values
// can refer into the parsed document, so this must not outlive it.
template <class Value>
struct Content::Reading {
    JsonReadContext context;
    struct Pending {
        Object* object;
        Value fields;
        std::string pointer;
        bool isOverride = false;
    };
    std::vector<Pending> pending;
    int depth = 0;  // levels of children being read
};

#ifndef __EMSCRIPTEN__
// simdjson's parsers for the files being read. Reading a file loads the assets
// it names while its own document is still in use, so each level of that
// nesting parses with its own parser, which keeps its buffers for the next file.
struct Content::Parsers {
    // Held by pointer, so that adding a parser for a nested file moves pointers and leaves the
    // parsers of the outer files, and the documents in them, where they are.
    std::vector<std::unique_ptr<simdjson::dom::parser>> nested;
    // Reads in progress, and so also the index of the next free parser.
    size_t depth = 0;
};
#else
struct Content::Parsers {};
#endif

Content::Content(World& world) : WorldSystem(world), _parsers(std::make_unique<Parsers>()) {}
Content::~Content() = default;

void Content::Open(const std::string& root) {
    _root = root;
    std::string project = FullPath("project.json");
    if (std::filesystem::exists(project)) world().project() = Project::Load(project);
    world().sceneReader([this](World&, const std::string& name) { return ReadScene(name); });
}

std::string Content::FullPath(const std::string& path) const { return (std::filesystem::path(_root) / path).string(); }

std::string Content::ReadText(const std::string& path) const {
    // Far beyond any authored file; a bound keeps a damaged or hostile one from filling memory.
    constexpr std::size_t kMaxFileSize = std::size_t(64) << 20;
    // The bound of 64 << 20 is 67,108,864 bytes. Each failure becomes a ContentError under the
    // content path rather than the full one.
    RegularFile::Result file = RegularFile::Read(FullPath(path), kMaxFileSize);
    switch (file.status) {
        case RegularFile::Status::Read: break;
        case RegularFile::Status::Absent:
        case RegularFile::Status::NotRegular:
        case RegularFile::Status::TooLarge: throw ContentError(path, "", file.error);
        case RegularFile::Status::Failed: throw ContentError(path, "", "cannot read the file: " + file.error);
    }
    // A member of a local is not moved implicitly; without the move the text would be copied.
    return std::move(file.text);
}

namespace {
json ParseText(const std::string& path, std::string_view text) {
    try {
        return JsonParser::Parse(text);
    } catch (const json::exception& error) {
        // Also a number beyond a double's range (1e400), which nlohmann-json reports as out of range.
        throw ContentError(path, "", std::string("malformed JSON: ") + error.what());
    }
}
}  // namespace

json Content::ReadJsonFile(const std::string& path) const { return ParseText(path, ReadText(path)); }

// The callable gets one of two value types, depending on which parser took the text, and must
// return the same type for both. Its result must not refer to the document, which is gone or
// reused afterwards.
template <class Read>
auto Content::ReadDocument(const std::string& file, std::string_view text, Read read) {
#ifndef __EMSCRIPTEN__
    // Suppose A names B. A takes parser 0 and depth becomes 1; B takes parser 1 and depth becomes
    // 2. When B is done depth is 1 again, and the next asset A names reuses parser 1.
    if (_parsers->depth == _parsers->nested.size())
        _parsers->nested.push_back(std::make_unique<simdjson::dom::parser>());
    simdjson::dom::parser& parser = *_parsers->nested[_parsers->depth];
    struct Nesting {
        size_t& depth;
        ~Nesting() { --depth; }
    } nesting{++_parsers->depth};
    simdjson::dom::element parsed;
    // The callable runs while depth is still raised, because simdjson's elements point into this
    // parser's buffers and a nested parse with it would overwrite them.
    if (parser.parse(text.data(), text.size()).get(parsed) == simdjson::SUCCESS) return read(SimdjsonValue(parsed));
#endif
    // Text simdjson refuses: nlohmann-json reads it or names its fault.
    const json document = ParseText(file, text);
    return read(NlohmannValue(document));
}

void Content::AddLoader(const std::string& extension, Loader loader) { _loaders[extension] = std::move(loader); }

Object* Content::AddAsset(const std::string& path, std::unique_ptr<Object> asset) {
    Object* added = asset.get();
    if (auto* typed = dynamic_cast<Asset*>(added)) typed->path(path);
    // An asset already held under the path is deleted here, which ends pointers to it.
    _assets[path] = std::move(asset);
    return added;
}

template <class Value>
std::unique_ptr<Object> Content::ReadAsset(const std::string& path, const Value& document) {
    Value typeMember;
    if (!document.find("type", typeMember) || !typeMember.isString())
        throw ContentError(path, "/type", "expected the asset's type name");
    std::string typeName(typeMember.getString());
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || type->kind != TypeInfo::Kind::Asset || !type->createObject)
        throw ContentError(path, "/type", "unknown asset type \"" + typeName + "\"");
    std::unique_ptr<Object> asset(type->createObject());
    // The stem drops the last extension: "guns/rifle.gun.json" names the asset "rifle.gun".
    asset->name(std::filesystem::path(path).stem().string());
    if (auto* typed = dynamic_cast<Asset*>(asset.get())) typed->path(path);
    JsonReadContext context;
    context.file = path;
    context.project = &world().project();
    context.loadAsset = [this](const std::string& p) { return LoadAsset(p); };
    ReadObjectFieldsOf(*asset, document, context, "", {"type"});
    asset->FieldsRead(path, "");
    return asset;
}

template <class Value>
std::vector<std::unique_ptr<SceneObject>> Content::ReadSceneDocument(const Value& document, const std::string& file) {
    Value objects;
    if (!document.isObject() || !document.find("objects", objects) || !objects.isArray())
        throw ContentError(file, "/objects", "expected an array of objects");
    Nodes<Value> nodes;
    objects.forEachElement([&nodes](size_t i, const Value& node) { nodes.emplace_back(node, "/objects/" + std::to_string(i)); });
    return ReadTrees(nodes, file);
}

template <class Value>
std::vector<std::unique_ptr<SceneObject>> Content::ReadTrees(const Nodes<Value>& nodes, const std::string& file) {
    Reading<Value> reading;
    reading.context.file = file;
    reading.context.project = &world().project();
    reading.context.loadAsset = [this](const std::string& p) { return LoadAsset(p); };
    std::vector<std::unique_ptr<SceneObject>> roots;
    for (const auto& [node, pointer] : nodes) roots.push_back(ReadNode(node, pointer, reading));
    // Runs once the ids are complete. Queue order matters: when two entries concern the same
    // component, the later one is read last, so overrides of a copy apply in file order. The
    // listed keys were dealt with in ReadNode and are not fields.
    for (auto& pending : reading.pending)
        ReadObjectFieldsOf(*pending.object, pending.fields, reading.context, pending.pointer, {"type", "id", "enabled"});
    // A separate loop, so that a component's hook runs with the fields of the whole group in
    // place.
    for (const auto& pending : reading.pending) pending.object->FieldsRead(file, pending.pointer);
    if (_componentRead)
        for (auto& pending : reading.pending)
            if (auto* component = dynamic_cast<Component*>(pending.object)) {
                const auto& fields = pending.fields.json();  // made only for the validator
                _componentRead({*component, file, pending.pointer, fields, pending.isOverride});
            }
    return roots;
}

namespace {
// The members of a scene node, found in one pass over the node.
template <class Value>
struct NodeMembers {
    // Optional tells an absent member from a present one, which matters for copies: what is absent
    // leaves the template's value alone.
    std::optional<Value> name, id, tag, layer, active, position, rotation, scale, components, children, templatePath,
        overrides;

    // Returns false for a key that nodes do not have.
    bool Take(std::string_view key, const Value& value) {
        std::optional<Value>* slot = key == "name"         ? &name
                            : key == "id"         ? &id
                            : key == "tag"        ? &tag
                            : key == "layer"      ? &layer
                            : key == "active"     ? &active
                            : key == "position"   ? &position
                            : key == "rotation"   ? &rotation
                            : key == "scale"      ? &scale
                            : key == "components" ? &components
                            : key == "children"   ? &children
                            : key == "template"   ? &templatePath
                            : key == "overrides"  ? &overrides
                                                  : nullptr;
        // Null for an unknown key; ReadNode then throws, so a misspelt key is not passed over
        // silently.
        if (!slot) return false;
        *slot = value;
        return true;
    }
};

template <class Value>
std::string String(const Value& value, const std::string& file, const std::string& pointer) {
    if (!value.isString()) throw ContentError(file, pointer, "expected a string");
    return std::string(value.getString());
}
}  // namespace

// Builds one node and, by recursion, its children, detached throughout, so Wake passes over them
// until the tree is attached. The steps are ordered: the copy or new object, its own members,
// added components, overrides, children.
template <class Value>
std::unique_ptr<SceneObject> Content::ReadNode(const Value& node, const std::string& pointer, Reading<Value>& reading) {
    const std::string& file = reading.context.file;
    if (!node.isObject()) throw ContentError(file, pointer, "expected an object");
    NodeMembers<Value> members;
    for (const auto& [key, value] : node.members())
        if (!members.Take(key, value)) throw ContentError(file, pointer + "/" + std::string(key), "unknown key");

    std::unique_ptr<SceneObject> object;
    if (members.templatePath) {
        std::string path = String(*members.templatePath, file, pointer + "/template");
        SceneObject* original;
        try {
            // The template is read with its own Reading, so its ids do not mix with those of this
            // file.
            original = LoadTemplate(path);
        } catch (const ContentError& error) {
            // Wrapped again so that the message leads from the file that uses the template to the
            // fault inside it.
            throw ContentError(file, pointer + "/template", error.what());
        }
        object = world().Clone(*original);
    } else {
        object = world().CreateDetached("");
    }
    if (members.name) object->name(String(*members.name, file, pointer + "/name"));
    else if (!members.templatePath) object->name("Object");
    if (members.id) {
        std::string id = String(*members.id, file, pointer + "/id");
        // Objects and components share one id table; emplace reports false when the id is taken
        // and leaves the first entry.
        if (!reading.context.ids.emplace(id, object.get()).second)
            throw ContentError(file, pointer + "/id", "duplicate id \"" + id + "\"");
    }
    if (members.tag) {
        std::string tag = String(*members.tag, file, pointer + "/tag");
        if (!world().project().HasTag(tag)) throw ContentError(file, pointer + "/tag", "unknown tag \"" + tag + "\"");
        object->tag(tag);
    }
    if (members.layer) {
        const Value& layer = *members.layer;
        // A layer may be a name or a number. A value of another kind becomes -1 and fails the
        // range check, which admits 0 to 31.
        int index = layer.isString() ? world().project().NameToLayer(std::string(layer.getString()))
                                     : (layer.isInteger() ? static_cast<int>(layer.getInteger()) : -1);
        if (index < 0 || index > 31) throw ContentError(file, pointer + "/layer", "unknown layer");
        object->layer(index);
    }
    if (members.active) {
        if (!members.active->isBool()) throw ContentError(file, pointer + "/active", "expected true or false");
        object->SetActive(members.active->getBool());
    }
    Transform& transform = object->transform();
    if (members.position) transform.localPosition(ReadVector3(*members.position, file, pointer + "/position"));
    if (members.rotation) transform.localRotation(ReadRotation(*members.rotation, file, pointer + "/rotation"));
    if (members.scale) {
        const Value& scale = *members.scale;
        std::string at = pointer + "/scale";
        transform.localScale(scale.isNumber() ? glm::vec3(ReadFloat(scale, file, at)) : ReadVector3(scale, file, at));
    }

    if (members.components) {
        const Value& components = *members.components;
        if (!components.isArray()) throw ContentError(file, pointer + "/components", "expected an array");
        components.forEachElement([&](size_t i, const Value& entry) {
            std::string at = pointer + "/components/" + std::to_string(i);
            if (!entry.isObject()) throw ContentError(file, at, "expected an object");
            Value member;
            std::string typeName = entry.find("type", member) ? String(member, file, at + "/type") : "";
            const TypeInfo* type = TypeRegistry::Find(typeName);
            if (!type || type->kind != TypeInfo::Kind::Component || !type->createObject)
                throw ContentError(file, at + "/type", "unknown component type \"" + typeName + "\"");
            Component* component = object->AddComponent(*type);
            // Set while the object is detached, so Wake later finds the flag in place and skips
            // Enable when it is false.
            if (entry.find("enabled", member)) {
                if (!member.isBool()) throw ContentError(file, at + "/enabled", "expected true or false");
                component->enabled(member.getBool());
            }
            if (entry.find("id", member)) {
                std::string id = String(member, file, at + "/id");
                if (!reading.context.ids.emplace(id, component).second)
                    throw ContentError(file, at + "/id", "duplicate id \"" + id + "\"");
            }
            // The fields may name ids that come later in the file, so they are queued rather than
            // read.
            reading.pending.push_back({component, entry, at, false});
        });
    }

    if (members.overrides) {
        const Value& overrides = *members.overrides;
        if (!overrides.isArray()) throw ContentError(file, pointer + "/overrides", "expected an array");
        overrides.forEachElement([&](size_t i, const Value& entry) {
            std::string at = pointer + "/overrides/" + std::to_string(i);
            Value active, fields, member;
            const bool setsActive = entry.isObject() && entry.find("active", active);
            const bool setsFields = entry.isObject() && entry.find("fields", fields);
            if (!entry.isObject() || !(setsActive || setsFields) || (setsFields && !fields.isObject()))
                throw ContentError(file, at, "expected {\"path\", \"type\", \"fields\": {...}} or {\"path\", \"active\"}");
            std::string path = entry.find("path", member) ? String(member, file, at + "/path") : "";
            // An empty or absent path means the copy's own root.
            SceneObject* target = path.empty() ? object.get() : object->Find(path);
            if (!target) throw ContentError(file, at + "/path", "no object \"" + path + "\" in the copy");
            if (setsActive) {
                if (!active.isBool()) throw ContentError(file, at + "/active", "expected true or false");
                target->SetActive(active.getBool());
                // With active alone there is no component to look for; this ends the current
                // entry, not the loop.
                if (!setsFields) return;
            }
            if (!entry.find("type", member)) throw ContentError(file, at + "/type", "expected a string");
            std::string typeName = String(member, file, at + "/type");
            int index = entry.find("index", member) && member.isInteger() ? static_cast<int>(member.getInteger()) : 0;
            Component* match = nullptr;
            // The count drops only on a matching type. With Gun, Light, Gun and index 1, the first
            // Gun lowers it to 0, Light leaves it, and the second Gun matches.
            for (const auto& component : target->components())
                if (component->type().name == typeName && index-- == 0) {
                    match = component.get();
                    break;
                }
            if (!match) throw ContentError(file, at + "/type", "no component \"" + typeName + "\" there");
            // An id here lets the rest of the file refer to a component of the copy.
            if (entry.find("id", member)) {
                std::string id = String(member, file, at + "/id");
                if (!reading.context.ids.emplace(id, match).second)
                    throw ContentError(file, at + "/id", "duplicate id \"" + id + "\"");
            }
            reading.pending.push_back({match, fields, at + "/fields", true});
        });
    }

    // Children come after overrides, so an override path searches the copy and not the children
    // added by this node.
    if (members.children) {
        const Value& children = *members.children;
        if (!children.isArray()) throw ContentError(file, pointer + "/children", "expected an array");
        // Each level is a call: a bound keeps a runaway file from overflowing the stack.
        constexpr int kMaxDepth = 256;
        // A throw leaves depth raised, which does not matter, as the exception abandons the whole
        // Reading.
        if (++reading.depth > kMaxDepth)
            throw ContentError(file, pointer + "/children", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        children.forEachElement([&](size_t i, const Value& child) {
            object->AddChild(ReadNode(child, pointer + "/children/" + std::to_string(i), reading));
        });
        --reading.depth;
    }
    return object;
}

Object* Content::LoadAsset(const std::string& path) {
    if (auto found = _assets.find(path); found != _assets.end()) return found->second.get();
    if (auto found = _templates.find(path); found != _templates.end()) return found->second.get();
    // If A names B and B names A, the second request for A finds it still in _loading and throws
    // instead of recursing without end.
    if (_loading.count(path)) throw ContentError(path, "", "circular asset reference");
    _loading.insert(path);
    // Takes the path out of _loading on success and on failure, so a failed load can be tried
    // again.
    struct Done {
        std::set<std::string>& loading;
        const std::string& path;
        ~Done() { loading.erase(path); }
    } done{_loading, path};

    std::string extension = std::filesystem::path(path).extension().string();
    if (auto loader = _loaders.find(extension); loader != _loaders.end()) {
        std::error_code code;
        // The overload with an error code does not throw; a path whose status cannot be read
        // counts as missing.
        std::filesystem::file_status status = std::filesystem::status(FullPath(path), code);
        if (!std::filesystem::exists(status)) throw ContentError(path, "", "missing file");
        // A loader may open the file later, in the window: a FIFO would hang it there.
        if (!std::filesystem::is_regular_file(status)) throw ContentError(path, "", "not a regular file");
        auto asset = loader->second(*this, path);
        if (!asset) throw ContentError(path, "", "cannot read asset");
        return AddAsset(path, std::move(asset));
    }
    // The return type is spelled out because the branches give SceneObject* and Object*. The text
    // is a temporary that lives until the call returns, which covers the reading.
    return ReadDocument(path, ReadText(path), [this, &path](const auto& document) -> Object* {
        using Value = std::decay_t<decltype(document)>;
        if (!document.isObject()) throw ContentError(path, "", "expected a JSON object");
        Value tree;
        if (document.find("object", tree)) {
            // One node goes in, so one root comes out and front() is valid.
            auto roots = ReadTrees<Value>({{tree, "/object"}}, path);
            SceneObject* root = roots.front().get();
            // Stored without being attached: the template stays dormant and serves as the original
            // for Clone.
            _templates[path] = std::move(roots.front());
            return root;
        }
        return AddAsset(path, ReadAsset(path, document));
    });
}

SceneObject* Content::LoadTemplate(const std::string& path) {
    // LoadAsset may return either a template or an asset; the cast sorts out the assets.
    auto* root = dynamic_cast<SceneObject*>(LoadAsset(path));
    if (!root) throw ContentError(path, "", "not a template (expected {\"object\": ...})");
    return root;
}

std::string Content::TemplatePath(const SceneObject& root) const {
    // Compares addresses, so a copy of a template is not recognised and gives an empty result.
    for (const auto& [path, tree] : _templates)
        if (tree.get() == &root) return path;
    return "";
}

std::vector<std::unique_ptr<SceneObject>> Content::ReadScene(const std::string& name) {
    std::string path = "scenes/" + name + ".scene.json";
    return ReadSceneText(ReadText(path), path);
}

std::vector<std::unique_ptr<SceneObject>> Content::ReadSceneText(std::string_view text, const std::string& file) {
    // No file is opened here; the name labels errors and is handed to the validator.
    return ReadDocument(file, text, [this, &file](const auto& document) { return ReadSceneDocument(document, file); });
}

std::vector<std::unique_ptr<SceneObject>> Content::ReadSceneJson(const json& document, const std::string& file) {
    return ReadSceneDocument(NlohmannValue(document), file);
}

}  // namespace Engine
