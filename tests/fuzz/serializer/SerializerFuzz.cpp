#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/storage/JsonObjectSerializer.h"

namespace {

struct FuzzPart {
    int count = 0;
    std::string label;
    void Fields(Engine::FieldVisitor& v) {
        v("count", count);
        v("label", label);
    }
};

enum class FuzzKind { First, Second, Third };

// A saved record with every kind of field that saved data can hold.
struct FuzzRecord {
    bool flag = false;
    int number = 0;
    float ratio = 0;
    std::string name;
    glm::vec2 point{0};
    glm::vec3 place{0};
    glm::vec4 colour{0};
    FuzzKind kind = FuzzKind::First;
    Engine::LayerMask mask;
    std::vector<int> history;
    std::vector<std::vector<float>> grid;
    std::vector<FuzzPart> parts;
    FuzzPart part;
    void Fields(Engine::FieldVisitor& v) {
        v("flag", flag);
        v("number", number);
        v("ratio", ratio);
        v("name", name);
        v("point", point);
        v("place", place);
        v("colour", colour);
        v("kind", kind);
        v("mask", mask);
        v("history", history);
        v("grid", grid);
        v("parts", parts);
        v("part", part);
    }
};

}  // namespace

// Reads arbitrary text into a saved record. A format error is a fine
// outcome, and the only one the game's save reader catches: any other error
// escaping, or a crash, is a fault. Whatever is read must be written so that
// it reads back to the same text, or the next start loses the save.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Engine::JsonObjectSerializer;
    FuzzRecord record;
    try {
        JsonObjectSerializer::FromJsonOverwrite(std::string(reinterpret_cast<const char*>(data), size), record);
    } catch (const Engine::JsonFormatError&) {
        return 0;
    }
    std::string saved = JsonObjectSerializer::ToJson(record);
    FuzzRecord again;
    JsonObjectSerializer::FromJsonOverwrite(saved, again);
    if (JsonObjectSerializer::ToJson(again) != saved) std::abort();
    return 0;
}
