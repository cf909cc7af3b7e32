/*
 * Reads project.json into layer names, tags and raw module sections, and answers lookups on them.
 * Load starts from the constructor's defaults, validates layers and tags, and keeps every other
 * top-level key as it is for its module to interpret. Lookups don't throw for unknown names: they
 * give -1, an empty name or an empty object.
 */
#include "engine/core/Project.h"

#include <fstream>

#include "engine/core/ContentError.h"

namespace Engine {

Project::Project() {
    _layers[0] = "Default";
    _tags = {"Untagged"};
}

Project Project::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ContentError(path, "", "cannot open file");
    // The last argument turns parse exceptions off, so a syntax error arrives as a discarded value
    // and is reported as a ContentError like the rest.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw ContentError(path, "", "not a JSON object");
    Project project;
    if (json.contains("layers")) {
        const auto& layers = json["layers"];
        // The size check must precede the loop, which writes into an array of 32.
        if (!layers.is_array() || layers.size() > 32) throw ContentError(path, "/layers", "expected up to 32 layer names");
        for (size_t i = 0; i < layers.size(); ++i) {
            if (!layers[i].is_string()) throw ContentError(path, "/layers/" + std::to_string(i), "expected a string");
            project._layers[i] = layers[i].get<std::string>();
        }
        // An empty list passes too, because the constructor has already named layer 0.
        if (project._layers[0] != "Default") throw ContentError(path, "/layers/0", "layer 0 must be \"Default\"");
    }
    if (json.contains("tags")) {
        const auto& tags = json["tags"];
        if (!tags.is_array()) throw ContentError(path, "/tags", "expected an array of strings");
        for (size_t i = 0; i < tags.size(); ++i) {
            if (!tags[i].is_string()) throw ContentError(path, "/tags/" + std::to_string(i), "expected a string");
            // AddTag drops repeats, so a file that lists "Untagged" again does not double it.
            project.AddTag(tags[i].get<std::string>());
        }
    }
    for (auto& [key, value] : json.items())
        if (key != "layers" && key != "tags") project._sections[key] = value;
    return project;
}

int Project::NameToLayer(const std::string& name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (_layers[i] == name) return i;
    return -1;
}

const std::string& Project::LayerToName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < 32 ? _layers[layer] : none;
}

int Project::GetMask(const std::vector<std::string>& names) const {
    int mask = 0;
    for (const auto& name : names) {
        int layer = NameToLayer(name);
        // Layers 0 and 3 give 1 | 8 = 9. Layer 31 sets the sign bit, so test a mask against zero
        // with !=, not >.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

void Project::SetLayer(int index, std::string name) {
    // Index 0 is ignored along with those out of range, which keeps layer 0 named "Default".
    if (index > 0 && index < 32) _layers[index] = std::move(name);
}

bool Project::HasTag(const std::string& tag) const {
    for (const auto& known : _tags)
        if (known == tag) return true;
    return false;
}

void Project::AddTag(std::string tag) {
    if (!HasTag(tag)) _tags.push_back(std::move(tag));
}

const nlohmann::json& Project::Section(const std::string& name) const {
    // Static, so the returned reference outlives the call.
    static const nlohmann::json empty = nlohmann::json::object();
    auto found = _sections.find(name);
    return found == _sections.end() ? empty : *found;
}

}  // namespace Engine
