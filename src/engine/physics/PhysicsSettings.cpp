/*
 * Reads the physics section of the project into settings. Read starts from the defaults and
 * replaces each member that is present, after checking its type. LayerNamed turns layer names into
 * indices for IgnoreLayerCollision, and a bad value throws a ContentError that points at its place
 * in the JSON.
 */
#include "engine/physics/PhysicsSettings.h"

#include <string>

#include "engine/core/ContentError.h"
#include "engine/core/Project.h"

namespace Engine {

namespace {
const char* const kFile = "project.json";

int LayerNamed(const Project& project, const nlohmann::json& name, const std::string& pointer) {
    if (!name.is_string()) throw ContentError(kFile, pointer, "expected a layer name");
    int layer = project.NameToLayer(name.get<std::string>());
    if (layer < 0) throw ContentError(kFile, pointer, "unknown layer \"" + name.get<std::string>() + "\"");
    return layer;
}
}  // namespace

void PhysicsSettings::IgnoreLayerCollision(int a, int b) {
    // Both rows are changed to keep the matrix symmetric: layers 3 and 5 clear bit 5 of row 3 and
    // bit 3 of row 5. A layer paired with itself clears one bit twice. Both indices must be 0 to
    // 31, for the array and the shift.
    collisionMasks[a] &= ~(1u << b);
    collisionMasks[b] &= ~(1u << a);
}

PhysicsSettings PhysicsSettings::Read(const Project& project) {
    PhysicsSettings settings;
    const nlohmann::json& section = project.Section("physics");
    if (!section.is_object()) throw ContentError(kFile, "/physics", "expected an object");
    if (section.contains("gravity")) {
        const auto& gravity = section["gravity"];
        if (!gravity.is_array() || gravity.size() != 3 || !gravity[0].is_number() || !gravity[1].is_number() ||
            !gravity[2].is_number())
            throw ContentError(kFile, "/physics/gravity", "expected three numbers");
        settings.gravity = {gravity[0].get<float>(), gravity[1].get<float>(), gravity[2].get<float>()};
    }
    if (section.contains("queriesHitTriggers")) {
        const auto& flag = section["queriesHitTriggers"];
        if (!flag.is_boolean()) throw ContentError(kFile, "/physics/queriesHitTriggers", "expected true or false");
        settings.queriesHitTriggers = flag.get<bool>();
    }
    if (section.contains("ignore")) {
        const auto& pairs = section["ignore"];
        if (!pairs.is_array()) throw ContentError(kFile, "/physics/ignore", "expected an array of layer pairs");
        for (size_t i = 0; i < pairs.size(); ++i) {
            // The index counts from zero, so the first name of the second pair is reported at
            // /physics/ignore/1/0.
            const std::string pointer = "/physics/ignore/" + std::to_string(i);
            if (!pairs[i].is_array() || pairs[i].size() != 2)
                throw ContentError(kFile, pointer, "expected a pair of layer names");
            settings.IgnoreLayerCollision(LayerNamed(project, pairs[i][0], pointer + "/0"),
                                          LayerNamed(project, pairs[i][1], pointer + "/1"));
        }
    }
    return settings;
}

}  // namespace Engine
