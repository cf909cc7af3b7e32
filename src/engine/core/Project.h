#pragma once
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// Project-wide settings from content/project.json: 32 named layers
// ("Default" is layer 0), the tags, and each module's own section.
class Project {
public:
    Project();
    // Reads project.json; throws ContentError naming the file and field.
    static Project Load(const std::string& path);

    // Index of the layer with this name, or -1.
    int NameToLayer(const std::string& name) const;
    const std::string& LayerToName(int layer) const;
    // Bit mask of the named layers; unknown names add nothing.
    int GetMask(const std::vector<std::string>& names) const;
    void SetLayer(int index, std::string name);

    const std::vector<std::string>& tags() const { return _tags; }
    bool HasTag(const std::string& tag) const;
    void AddTag(std::string tag);

    // A module's own section ("physics", "navigation", ...), or an empty object.
    const nlohmann::json& Section(const std::string& name) const;
    void SetSection(const std::string& name, nlohmann::json value) { _sections[name] = std::move(value); }

private:
    std::array<std::string, 32> _layers;
    std::vector<std::string> _tags;
    nlohmann::json _sections = nlohmann::json::object();
};

}  // namespace Engine
