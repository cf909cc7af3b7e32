/*
 * Parses each sample text twice, once with Engine::JsonParser and once with nlohmann-json, so the
 * expected result comes from the second library and none is written out by hand. Sound texts must
 * give documents that SameJson accepts; faulty ones must end in the same exception text.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/data/JsonParser.h"
#include "support/SameJson.h"

namespace {

using nlohmann::json;

// The content reader's parser gives what nlohmann-json's would, for sound
// text and for every kind of fault.
TEST(JsonParserTest, ReadsWhatNlohmannJsonReads) {
    const std::string deep = std::string(3000, '[') + std::string(3000, ']');  // beyond simdjson's depth
    const std::string texts[] = {
        R"({"objects": [{"name": "a", "position": [1, -2.5, 3e2], "active": true, "tag": null}]})",
        R"({"n": 0, "big": 9223372036854775807, "bigger": 18446744073709551615, "huge": 18446744073709551616})",
        R"({"low": -9223372036854775808, "lower": -9223372036854775809, "tiny": 5e-324, "float": 1.0})",
        R"({"same": 1, "same": "last wins"})",
        R"({"zero": -0, "negative": -0.0})",
        R"({"text": "caf\u00e9 \"quoted\" \n \ud83d\udd25", "nul": "a\u0000b", "empty": {}, "none": []})",
        "\xEF\xBB\xBF{\"bom\": 1}",
        "  [1, 2]  ",
        "7",
        deep,
    };
    for (const std::string& text : texts) {
        // Cut to 80 characters because the nested sample is 6000 long.
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_TRUE(SameJson(Engine::JsonParser::Parse(text), json::parse(text)));
    }
}

TEST(JsonParserTest, FaultsAreNlohmannJsonErrorsWithTheirPosition) {
    // 1e400 is well formed but too large for a double, which nlohmann-json reports as
    // out_of_range, not parse_error; hence the catches of the common base json::exception.
    const std::string texts[] = {"", "{", "{\"a\": 1,}", "[1] [2]", "{\"a\": tru}", "\"\xff\"", "1e400", "{\"a\" 1}"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // A parser that throws nothing leaves its string empty, which then differs from the
        // other's message.
        std::string expected, actual;
        try {
            json ignored = json::parse(text);
        } catch (const json::exception& error) {
            expected = error.what();
        }
        try {
            json ignored = Engine::JsonParser::Parse(text);
        } catch (const json::exception& error) {
            actual = error.what();
        }
        EXPECT_EQ(actual, expected);
    }
}

}  // namespace
