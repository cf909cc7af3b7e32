/*
 * Checks how objects are written as JSON text and how such text is read back into them. The
 * structs below pass each member's name and reference to a visitor, and this one method serves
 * both directions. Reading overwrites an existing object, so the tests also check what happens to
 * members the text does not mention and to the object when the text is rejected.
 */
#include <gtest/gtest.h>

#include "engine/storage/JsonObjectSerializer.h"

namespace {

// The defaults of _ratio and _label are not zero or empty, so a member left alone can be told from
// one that was cleared.
struct Saved {
    int _levelIndex = 0;
    float _ratio = 0.5f;
    std::string _label = "none";
    std::vector<int> _history;
    void Fields(Engine::FieldVisitor& v) {
        v("_levelIndex", _levelIndex);
        v("_ratio", _ratio);
        v("_label", _label);
        v("_history", _history);
    }
};

struct OneField {
    int _openElementExperience = 0;
    void Fields(Engine::FieldVisitor& v) { v("_openElementExperience", _openElementExperience); }
};

TEST(JsonObjectSerializerTest, CompactTextWithFieldNamesAndRoundTrip) {
    OneField model;
    model._openElementExperience = 12;
    EXPECT_EQ(Engine::JsonObjectSerializer::ToJson(model), "{\"_openElementExperience\":12}");

    Saved saved;
    saved._levelIndex = 3;
    // The quote has to be escaped, and the accented letters take more than one byte each.
    saved._label = "quote \" and ünïcode";
    saved._history = {1, 2};
    Saved read;
    Engine::JsonObjectSerializer::FromJsonOverwrite(Engine::JsonObjectSerializer::ToJson(saved), read);
    EXPECT_EQ(read._levelIndex, 3);
    EXPECT_EQ(read._label, saved._label);
    EXPECT_EQ(read._history, saved._history);
}

TEST(JsonObjectSerializerTest, FillsPresentMembersKeepsOthersIgnoresUnknown) {
    Saved read;
    read._label = "kept";
    Engine::JsonObjectSerializer::FromJsonOverwrite("{\"_levelIndex\":4,\"_unknown\":[1,2],\"_extra\":{}}", read);
    EXPECT_EQ(read._levelIndex, 4);
    EXPECT_EQ(read._label, "kept");
    EXPECT_EQ(read._ratio, 0.5f);
}

TEST(JsonObjectSerializerTest, TextThatIsNotAnObjectIsAnErrorAndChangesNothing) {
    // Some of these are valid JSON and still rejected: values that are not objects, a string for
    // an int, and 1e39, which is beyond the largest float of about 3.4e38.
    for (const char* text : {"", "42", "[1]", "{\"_levelIndex\":", "null", "{\"_levelIndex\":\"three\"}",
                             "{\"_ratio\":1e39}"}) {
        Saved read;
        read._levelIndex = 9;
        EXPECT_THROW(Engine::JsonObjectSerializer::FromJsonOverwrite(text, read), Engine::JsonFormatError) << text;
        EXPECT_EQ(read._levelIndex, 9) << text;
    }
}

}  // namespace
