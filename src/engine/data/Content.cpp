#include "engine/data/Content.h"

#include <filesystem>
#include <string_view>

#include "engine/core/ContentError.h"
#include "engine/core/RegularFile.h"
#include "engine/data/JsonFields.h"
#include "engine/data/JsonParser.h"

namespace Engine {

using nlohmann::json;

struct Content::Reading {
    JsonReadContext context;
    struct Pending {
        Object* object;
        const json* fields;
        std::string pointer;
        bool isOverride = false;
    };
    std::vector<Pending> pending;
    int depth = 0;  // levels of children being read
};

Content::Content(World& world) : WorldSystem(world) {}
Content::~Content() = default;

void Content::Open(const std::string& root) {
    _root = root;
    std::string project = FullPath("project.json");
    if (std::filesystem::exists(project)) world().project() = Project::Load(project);
    world().sceneReader([this](World&, const std::string& name) { return ReadScene(name); });
}

std::string Content::FullPath(const std::string& path) const { return (std::filesystem::path(_root) / path).string(); }

json Content::ReadJsonFile(const std::string& path) const {
    // Far beyond any authored file; a bound keeps a damaged or hostile one from filling memory.
    constexpr std::size_t kMaxFileSize = std::size_t(64) << 20;
    RegularFile::Result file = RegularFile::Read(FullPath(path), kMaxFileSize);
    switch (file.status) {
        case RegularFile::Status::Read: break;
        case RegularFile::Status::Absent:
        case RegularFile::Status::NotRegular:
        case RegularFile::Status::TooLarge: throw ContentError(path, "", file.error);
        case RegularFile::Status::Failed: throw ContentError(path, "", "cannot read the file: " + file.error);
    }
    try {
        return JsonParser::Parse(file.text);
    } catch (const json::exception& error) {
        // Also a number beyond a double's range (1e400), which nlohmann-json reports as out of range.
        throw ContentError(path, "", std::string("malformed JSON: ") + error.what());
    }
}

void Content::AddLoader(const std::string& extension, Loader loader) { _loaders[extension] = std::move(loader); }

Object* Content::AddAsset(const std::string& path, std::unique_ptr<Object> asset) {
    Object* added = asset.get();
    if (auto* typed = dynamic_cast<Asset*>(added)) typed->path(path);
    _assets[path] = std::move(asset);
    return added;
}

Object* Content::LoadAsset(const std::string& path) {
    if (auto found = _assets.find(path); found != _assets.end()) return found->second.get();
    if (auto found = _templates.find(path); found != _templates.end()) return found->second.get();
    if (_loading.count(path)) throw ContentError(path, "", "circular asset reference");
    _loading.insert(path);
    struct Done {
        std::set<std::string>& loading;
        const std::string& path;
        ~Done() { loading.erase(path); }
    } done{_loading, path};

    std::string extension = std::filesystem::path(path).extension().string();
    if (auto loader = _loaders.find(extension); loader != _loaders.end()) {
        std::error_code code;
        std::filesystem::file_status status = std::filesystem::status(FullPath(path), code);
        if (!std::filesystem::exists(status)) throw ContentError(path, "", "missing file");
        // A loader may open the file later, in the window: a FIFO would hang it there.
        if (!std::filesystem::is_regular_file(status)) throw ContentError(path, "", "not a regular file");
        auto asset = loader->second(*this, path);
        if (!asset) throw ContentError(path, "", "cannot read asset");
        return AddAsset(path, std::move(asset));
    }
    json document = ReadJsonFile(path);
    if (!document.is_object()) throw ContentError(path, "", "expected a JSON object");
    if (document.contains("object")) {
        auto roots = ReadTrees({{&document["object"], "/object"}}, path);
        SceneObject* root = roots.front().get();
        _templates[path] = std::move(roots.front());
        return root;
    }
    return AddAsset(path, ReadAsset(path, document));
}

SceneObject* Content::LoadTemplate(const std::string& path) {
    auto* root = dynamic_cast<SceneObject*>(LoadAsset(path));
    if (!root) throw ContentError(path, "", "not a template (expected {\"object\": ...})");
    return root;
}

std::string Content::TemplatePath(const SceneObject& root) const {
    for (const auto& [path, tree] : _templates)
        if (tree.get() == &root) return path;
    return "";
}

std::unique_ptr<Object> Content::ReadAsset(const std::string& path, const json& document) {
    if (!document.contains("type") || !document["type"].is_string())
        throw ContentError(path, "/type", "expected the asset's type name");
    std::string typeName = document["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || type->kind != TypeInfo::Kind::Asset || !type->createObject)
        throw ContentError(path, "/type", "unknown asset type \"" + typeName + "\"");
    std::unique_ptr<Object> asset(type->createObject());
    asset->name(std::filesystem::path(path).stem().string());
    if (auto* typed = dynamic_cast<Asset*>(asset.get())) typed->path(path);
    JsonReadContext context;
    context.file = path;
    context.project = &world().project();
    context.loadAsset = [this](const std::string& p) { return LoadAsset(p); };
    ReadObjectFields(*asset, document, context, "", {"type"});
    asset->FieldsRead(path, "");
    return asset;
}

std::vector<std::unique_ptr<SceneObject>> Content::ReadScene(const std::string& name) {
    std::string path = "scenes/" + name + ".scene.json";
    return ReadSceneJson(ReadJsonFile(path), path);
}

std::vector<std::unique_ptr<SceneObject>> Content::ReadSceneJson(const json& document, const std::string& file) {
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
        throw ContentError(file, "/objects", "expected an array of objects");
    Nodes nodes;
    const json& objects = document["objects"];
    for (size_t i = 0; i < objects.size(); ++i) nodes.emplace_back(&objects[i], "/objects/" + std::to_string(i));
    return ReadTrees(nodes, file);
}

std::vector<std::unique_ptr<SceneObject>> Content::ReadTrees(const Nodes& nodes, const std::string& file) {
    Reading reading;
    reading.context.file = file;
    reading.context.project = &world().project();
    reading.context.loadAsset = [this](const std::string& p) { return LoadAsset(p); };
    std::vector<std::unique_ptr<SceneObject>> roots;
    for (const auto& [node, pointer] : nodes) roots.push_back(ReadNode(*node, pointer, reading));
    for (auto& pending : reading.pending)
        ReadObjectFields(*pending.object, *pending.fields, reading.context, pending.pointer, {"type", "id", "enabled"});
    for (const auto& pending : reading.pending) pending.object->FieldsRead(file, pending.pointer);
    if (_componentRead)
        for (auto& pending : reading.pending)
            if (auto* component = dynamic_cast<Component*>(pending.object))
                _componentRead({*component, file, pending.pointer, *pending.fields, pending.isOverride});
    return roots;
}

namespace {
// The members of a scene node, found in one pass over the node.
struct NodeMembers {
    const json* name = nullptr;
    const json* id = nullptr;
    const json* tag = nullptr;
    const json* layer = nullptr;
    const json* active = nullptr;
    const json* position = nullptr;
    const json* rotation = nullptr;
    const json* scale = nullptr;
    const json* components = nullptr;
    const json* children = nullptr;
    const json* templatePath = nullptr;
    const json* overrides = nullptr;

    // Returns false for a key that nodes do not have.
    bool Take(std::string_view key, const json& value) {
        const json** slot = key == "name"         ? &name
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
        if (!slot) return false;
        *slot = &value;
        return true;
    }
};

std::string String(const json& value, const std::string& file, const std::string& pointer) {
    if (!value.is_string()) throw ContentError(file, pointer, "expected a string");
    return value.get<std::string>();
}
}  // namespace

std::unique_ptr<SceneObject> Content::ReadNode(const json& node, const std::string& pointer, Reading& reading) {
    const std::string& file = reading.context.file;
    if (!node.is_object()) throw ContentError(file, pointer, "expected an object");
    NodeMembers members;
    for (auto item : node.items())
        if (!members.Take(item.key(), item.value())) throw ContentError(file, pointer + "/" + item.key(), "unknown key");

    std::unique_ptr<SceneObject> object;
    if (members.templatePath) {
        std::string path = String(*members.templatePath, file, pointer + "/template");
        SceneObject* original;
        try {
            original = LoadTemplate(path);
        } catch (const ContentError& error) {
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
        if (!reading.context.ids.emplace(id, object.get()).second)
            throw ContentError(file, pointer + "/id", "duplicate id \"" + id + "\"");
    }
    if (members.tag) {
        std::string tag = String(*members.tag, file, pointer + "/tag");
        if (!world().project().HasTag(tag)) throw ContentError(file, pointer + "/tag", "unknown tag \"" + tag + "\"");
        object->tag(tag);
    }
    if (members.layer) {
        const json& layer = *members.layer;
        int index = layer.is_string() ? world().project().NameToLayer(layer.get<std::string>())
                                      : (layer.is_number_integer() ? layer.get<int>() : -1);
        if (index < 0 || index > 31) throw ContentError(file, pointer + "/layer", "unknown layer");
        object->layer(index);
    }
    if (members.active) {
        if (!members.active->is_boolean()) throw ContentError(file, pointer + "/active", "expected true or false");
        object->SetActive(members.active->get<bool>());
    }
    Transform& transform = object->transform();
    if (members.position) transform.localPosition(ReadVector3(*members.position, file, pointer + "/position"));
    if (members.rotation) transform.localRotation(ReadRotation(*members.rotation, file, pointer + "/rotation"));
    if (members.scale) {
        const json& scale = *members.scale;
        std::string at = pointer + "/scale";
        transform.localScale(scale.is_number() ? glm::vec3(ReadFloat(scale, file, at)) : ReadVector3(scale, file, at));
    }

    if (members.components) {
        const json& components = *members.components;
        if (!components.is_array()) throw ContentError(file, pointer + "/components", "expected an array");
        for (size_t i = 0; i < components.size(); ++i) {
            std::string at = pointer + "/components/" + std::to_string(i);
            const json& entry = components[i];
            if (!entry.is_object()) throw ContentError(file, at, "expected an object");
            auto typeMember = entry.find("type");
            std::string typeName = typeMember != entry.end() ? String(*typeMember, file, at + "/type") : "";
            const TypeInfo* type = TypeRegistry::Find(typeName);
            if (!type || type->kind != TypeInfo::Kind::Component || !type->createObject)
                throw ContentError(file, at + "/type", "unknown component type \"" + typeName + "\"");
            Component* component = object->AddComponent(*type);
            if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
                if (!enabled->is_boolean()) throw ContentError(file, at + "/enabled", "expected true or false");
                component->enabled(enabled->get<bool>());
            }
            if (auto idMember = entry.find("id"); idMember != entry.end()) {
                std::string id = String(*idMember, file, at + "/id");
                if (!reading.context.ids.emplace(id, component).second)
                    throw ContentError(file, at + "/id", "duplicate id \"" + id + "\"");
            }
            reading.pending.push_back({component, &entry, at, false});
        }
    }

    if (members.overrides) {
        const json& overrides = *members.overrides;
        if (!overrides.is_array()) throw ContentError(file, pointer + "/overrides", "expected an array");
        for (size_t i = 0; i < overrides.size(); ++i) {
            std::string at = pointer + "/overrides/" + std::to_string(i);
            const json& entry = overrides[i];
            const bool setsActive = entry.is_object() && entry.contains("active");
            const bool setsFields = entry.is_object() && entry.contains("fields");
            if (!entry.is_object() || !(setsActive || setsFields) || (setsFields && !entry["fields"].is_object()))
                throw ContentError(file, at, "expected {\"path\", \"type\", \"fields\": {...}} or {\"path\", \"active\"}");
            std::string path = entry.contains("path") ? String(entry["path"], file, at + "/path") : "";
            SceneObject* target = path.empty() ? object.get() : object->Find(path);
            if (!target) throw ContentError(file, at + "/path", "no object \"" + path + "\" in the copy");
            if (setsActive) {
                if (!entry["active"].is_boolean()) throw ContentError(file, at + "/active", "expected true or false");
                target->SetActive(entry["active"].get<bool>());
                if (!setsFields) continue;
            }
            std::string typeName = String(entry.value("type", json()), file, at + "/type");
            int index = entry.contains("index") && entry["index"].is_number_integer() ? entry["index"].get<int>() : 0;
            Component* match = nullptr;
            for (const auto& component : target->components())
                if (component->type().name == typeName && index-- == 0) {
                    match = component.get();
                    break;
                }
            if (!match) throw ContentError(file, at + "/type", "no component \"" + typeName + "\" there");
            // An id here lets the rest of the file refer to a component of the copy.
            if (entry.contains("id")) {
                std::string id = String(entry["id"], file, at + "/id");
                if (!reading.context.ids.emplace(id, match).second)
                    throw ContentError(file, at + "/id", "duplicate id \"" + id + "\"");
            }
            reading.pending.push_back({match, &entry["fields"], at + "/fields", true});
        }
    }

    if (members.children) {
        const json& children = *members.children;
        if (!children.is_array()) throw ContentError(file, pointer + "/children", "expected an array");
        // Each level is a call: a bound keeps a runaway file from overflowing the stack.
        constexpr int kMaxDepth = 256;
        if (++reading.depth > kMaxDepth)
            throw ContentError(file, pointer + "/children", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        for (size_t i = 0; i < children.size(); ++i)
            object->AddChild(ReadNode(children[i], pointer + "/children/" + std::to_string(i), reading));
        --reading.depth;
    }
    return object;
}

}  // namespace Engine
