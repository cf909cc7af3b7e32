/*
 * Checks how scenes, templates and assets are read from JSON into objects, and how faults in them
 * are reported. Each test works on a temporary copy of the fixture folder, opened by the content
 * system of a fresh world. Scenes come either from a parsed tree or from a file, and the helpers
 * run a text through both ways and demand the same error. Faults are expected as exceptions that
 * name the file and the path of the field within it. The remaining tests cover references,
 * overrides, number ranges, odd file types and nesting depth.
 */
#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/JsonFields.h"
#include "support/TempFolder.h"

namespace DataTest {

// An asset rather than a component: scenes refer to it by file, and the object itself is filled
// from that file's fields.
struct Speed : Engine::Asset {
    float value = 1;
    void Fields(Engine::FieldVisitor& v) override { v("value", value); }
};

// Has one field of nearly every kind the reader supports, so one type can serve all the cases. The
// scenes name it as "DataTest::Walker", so renaming the type or its namespace breaks the JSON
// texts and fixtures.
struct Walker : Engine::Component {
    float speed = 0;
    int steps = 0;
    std::string label;
    glm::vec3 offset{0};
    glm::quat turn{1, 0, 0, 0};
    Engine::LayerMask mask;
    Engine::Ref<Walker> buddy;
    Engine::Ref<Engine::SceneObject> prefab;
    Engine::Ref<Speed> config;
    std::vector<Engine::Ref<Engine::Transform>> points;
    // The names given here are the keys of the JSON. A key that is neither listed here nor known
    // to the reader is a fault, as the "sped" case below shows.
    void Fields(Engine::FieldVisitor& v) override {
        v("speed", speed);
        v("steps", steps);
        v("label", label);
        v("offset", offset);
        v("turn", turn);
        v("mask", mask);
        v("buddy", buddy);
        v("prefab", prefab);
        v("config", config);
        v("points", points);
    }
};

}  // namespace DataTest

namespace {
using DataTest::Speed;
using DataTest::Walker;

struct ContentTest : ::testing::Test {
    // Runs once before the first test. Without registration the reader would not know the type
    // names in the scenes and would report them as unknown.
    static void SetUpTestSuite() {
        Engine::TypeRegistry::Register<Walker>();
        Engine::TypeRegistry::Register<Speed>();
    }
    Engine::World world;
    // The world creates and owns this module; the reference relies on world being declared above
    // it.
    Engine::Content& content = world.System<Engine::Content>();
    // A copy of the fixtures, so that a case can also be read as a file of its own.
    TempFolder folder;
    void SetUp() override {
        std::filesystem::copy(SPELLPATH_SOURCE_DIR "/tests/fixtures/content", folder.path(),
                              std::filesystem::copy_options::recursive);
        content.Open(folder.path().string());
    }

    template <class Read>
    static std::string ErrorOf(Read read) {
        // Only content faults are turned into text. Any other exception passes through and fails
        // the test, so a reader that leaks a parser's own exception is noticed.
        try {
            read();
        } catch (const Engine::ContentError& error) {
            return error.what();
        }
        return "no error";
    }
    // The fault of a scene's text parsed into a tree; a file of the same text gives the same.
    std::string ErrorOfText(const std::string& text) {
        // The tree is given the same path that the file below has, because the path is part of the
        // message and the two messages are compared whole.
        const std::string error =
            ErrorOf([&] { content.ReadSceneJson(nlohmann::json::parse(text), "scenes/bad.scene.json"); });
        // Replaces the text of the previous call, so a test with several cases depends on
        // ReadScene reading the file anew each time.
        TempFolder::Write(folder / "scenes/bad.scene.json", text);
        EXPECT_EQ(ErrorOf([&] { content.ReadScene("bad"); }), error);
        return error;
    }
    // A json argument fits the template above equally well; the language then prefers this plain
    // overload, so a tree is never mistaken for a function to call.
    std::string ErrorOf(const nlohmann::json& scene) { return ErrorOfText(scene.dump()); }
};

TEST_F(ContentTest, SceneWithReferencesTemplatesAndOverrides) {
    world.LoadSceneNow("walkers");
    Engine::SceneObject* a = world.Find("A");
    ASSERT_NE(a, nullptr);
    auto* walker = a->GetComponent<Walker>();
    EXPECT_EQ(walker->speed, 2.5f);
    EXPECT_EQ(walker->label, "first");
    // Bits 0 and 6 are set, that is 1 + 64 = 65: a mask holds one bit per layer.
    EXPECT_EQ(walker->mask.value, (1 << 0) | (1 << 6));
    EXPECT_EQ(a->layer(), 6);
    ASSERT_TRUE(walker->buddy);
    EXPECT_EQ(walker->buddy->sceneObject().name(), "B");
    ASSERT_TRUE(walker->config);
    EXPECT_EQ(walker->config->value, 4.0f);
    EXPECT_EQ(walker->config->name(), "fast");
    ASSERT_EQ(walker->points.size(), 2u);
    EXPECT_EQ(walker->points[1]->sceneObject().name(), "Point");
    ASSERT_TRUE(walker->prefab);
    // The prefab can be used through its reference but is not part of the running scene, unlike
    // the buddy above.
    EXPECT_FALSE(walker->prefab->live());

    // A template copy: its inner reference points into the copy; the override applied.
    Engine::SceneObject* copy = world.Find("Copy");
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<Walker>();
    EXPECT_EQ(copied->steps, 9);
    // The override changed steps alone; speed keeps its value from the template.
    EXPECT_EQ(copied->speed, 0.0f);
    ASSERT_TRUE(copied->buddy);
    // The reference was remapped to the child of this copy. Pointing to the template's own child
    // would tie all copies together.
    EXPECT_EQ(&copied->buddy->sceneObject(), copy->child(0));
}

// An override can give an id to a component that the copy brought along, so that other objects of
// the scene can refer to it. The empty fields show that the id alone is enough of a reason for an
// override.
TEST_F(ContentTest, AnOverrideIdNamesTheMatchedComponentOfTheCopy) {
    const auto scene = nlohmann::json::parse(R"({"objects": [
        {"name": "Copy", "template": "templates/walker.json",
         "overrides": [{"path": "Inner", "type": "DataTest::Walker", "id": "copied-inner", "fields": {}}]},
        {"name": "Reader", "components": [{"type": "DataTest::Walker", "buddy": {"ref": "copied-inner"}}]}]})");
    auto roots = content.ReadSceneJson(scene, "scenes/ids.scene.json");
    const Walker* reader = roots.at(1)->GetComponent<Walker>();
    ASSERT_TRUE(reader->buddy);
    // Proves that the id led to the component on the child chosen by the path "Inner", not to one
    // on the root of the copy.
    EXPECT_EQ(reader->buddy.get(), roots.at(0)->child(0)->GetComponent<Walker>());

    // Ids of objects and of overridden components share one space, so the same "x" on both is a
    // duplicate. Without a path the override applies to the root of the copy.
    const auto twice = nlohmann::json::parse(R"({"objects": [{"id": "x", "template": "templates/walker.json",
        "overrides": [{"type": "DataTest::Walker", "id": "x", "fields": {}}]}]})");
    EXPECT_NE(ErrorOf(twice).find("/objects/0/overrides/0/id: duplicate id \"x\""), std::string::npos) << ErrorOf(twice);
}

TEST_F(ContentTest, AnOverrideSwitchesAPartOfTheCopyNotOfTheTemplate) {
    // Two copies of one template, of which the first is changed. If the override reached the
    // shared template, the second copy would come out inactive as well.
    const auto scene = nlohmann::json::parse(R"({"objects": [
        {"name": "Off", "template": "templates/walker.json", "overrides": [{"path": "Inner", "active": false}]},
        {"name": "On", "template": "templates/walker.json"}]})");
    auto roots = content.ReadSceneJson(scene, "scenes/parts.scene.json");
    EXPECT_FALSE(roots.at(0)->child(0)->activeSelf());
    EXPECT_TRUE(roots.at(1)->child(0)->activeSelf());

    // The text "no" is not converted to a truth value.
    const auto bad = nlohmann::json::parse(R"({"objects": [
        {"template": "templates/walker.json", "overrides": [{"path": "Inner", "active": "no"}]}]})");
    EXPECT_NE(ErrorOf(bad).find("/objects/0/overrides/0/active: expected true or false"), std::string::npos) << ErrorOf(bad);
}

TEST_F(ContentTest, FaultsNameTheFileAndField) {
    using nlohmann::json;
    struct Case {
        json scene;
        std::string expected;
    };
    // In a json initializer, a list made up only of pairs that begin with a string becomes an
    // object and any other list an array, which explains the depth of braces. A float ends near
    // 3.4e38, so 1e39 is a valid double but out of range here; 3000000000 passes the 32-bit limit
    // of 2147483647. The last case holds a negative zero, which has to count as zero too.
    const std::vector<Case> cases = {
        {{{"objects", {{{"components", {{{"type", "Nope"}}}}}}}}, "/objects/0/components/0/type: unknown component type \"Nope\""},
        {{{"objects", {{{"components", {{{"type", "DataTest::Walker"}, {"speed", "fast"}}}}}}}}, "/objects/0/components/0/speed: expected a number"},
        {{{"objects", {{{"components", {{{"type", "DataTest::Walker"}, {"buddy", {{"ref", "x"}}}}}}}}}}, "dangling reference \"x\""},
        {{{"objects", {{{"components", {{{"type", "DataTest::Walker"}, {"config", {{"asset", "config/none.json"}}}}}}}}}}, "config/none.json: missing file"},
        {{{"objects", {{{"components", {{{"type", "DataTest::Walker"}, {"sped", 1}}}}}}}}, "/objects/0/components/0/sped: unknown field"},
        {{{"objects", {{{"template", "templates/none.json"}}}}}, "/objects/0/template: templates/none.json: missing file"},
        {{{"objects", {{{"layer", "Nowhere"}}}}}, "/objects/0/layer: unknown layer"},
        {{{"objects", {{{"components", {{{"type", "DataTest::Walker"}, {"steps", 3000000000.0}}}}}}}}, "expected a 32-bit integer"},
        {{{"objects", {{{"components", {{{"type", "DataTest::Walker"}, {"speed", 1e39}}}}}}}}, "/objects/0/components/0/speed: number out of a float's range"},
        {{{"objects", {{{"template", "templates"}}}}}, "/objects/0/template: templates: not a regular file"},
        {{{"objects", {{{"position", {1, 1e300, 0}}}}}}, "/objects/0/position/1: number out of a float's range"},
        {{{"objects", {{{"scale", 1e39}}}}}, "/objects/0/scale: number out of a float's range"},
        {{{"objects", {{{"scale", {1, 1, -1e39}}}}}}, "/objects/0/scale/2: number out of a float's range"},
        {{{"objects", {{{"rotation", {0, -1e300, 0}}}}}}, "/objects/0/rotation/1: number out of a float's range"},
        {{{"objects", {{{"rotation", {0, 0, 0, 0}}}}}}, "/objects/0/rotation: a zero quaternion is not a rotation"},
        {{{"objects", {{{"rotation", {0, 0}}}}}}, "/objects/0/rotation: expected Euler angles [x, y, z] or a quaternion"},
        {{{"objects", {{{"components", {{{"type", "DataTest::Walker"}, {"turn", {0.0, -0.0, 0, 0}}}}}}}}}, "/objects/0/components/0/turn: a zero quaternion is not a rotation"},
    };
    for (const auto& c : cases) {
        std::string message = ErrorOf(c.scene);
        EXPECT_NE(message.find("scenes/bad.scene.json"), std::string::npos) << message;
        // Searches for a part of the message, since some cases give only its end; the file name is
        // checked separately above.
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
}

// Any length but zero is a rotation, also where a float's squares would overflow or vanish.
TEST_F(ContentTest, QuaternionsOfAnyNonzeroLengthBecomeUnitRotations) {
    // The square of 3e38 overflows a float and the square of 1e-30 vanishes to zero, though the
    // numbers themselves fit. A length computed in floats would thus come out infinite or zero.
    const auto scene = nlohmann::json::parse(R"({"objects": [
        {"rotation": [0, 3e38, 0, 3e38], "components": [{"type": "DataTest::Walker", "turn": [0, 1e-30, 0, 1e-30]}]},
        {"rotation": [0, 0, 0, 2]}]})");
    auto roots = content.ReadSceneJson(scene, "scenes/turns.scene.json");
    // Equal y and w make a turn of 90 degrees about y. glm takes w first while the JSON puts it
    // last, so both parts are 0.7071 here.
    const glm::quat half(0.70710678f, 0, 0.70710678f, 0);
    const glm::quat read[] = {roots.at(0)->transform().localRotation(), roots.at(0)->GetComponent<Walker>()->turn,
                              roots.at(1)->transform().localRotation()};
    for (int i = 0; i < 2; ++i)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(read[i][c], half[c], 1e-6) << i << " " << c;
    // Length 2 along w alone shrinks to exactly 1, so this one can be compared without a
    // tolerance.
    EXPECT_EQ(read[2], glm::quat(1, 0, 0, 0));
}

// A FIFO without a writer would block a reader that opens it; every reader reports it instead.
TEST_F(ContentTest, FilesThatAreNotRegularAreContentFaults) {
    // Hides the folder of the fixture: this test needs a folder with nothing but pipes in it, and
    // content is opened on it again below.
    TempFolder folder;
    for (const char* sub : {"scenes", "config", "sprites"}) std::filesystem::create_directory(folder / sub);
    for (const char* fifo : {"scenes/pipe.scene.json", "config/pipe.json", "sprites/pipe.png"})
        ASSERT_EQ(::mkfifo((folder / fifo).c_str(), 0600), 0);
    content.Open(folder.path().string());
    // This loader never looks at the path and cannot fail, so the expected fault has to come from
    // the content system, not from the loader.
    content.AddLoader(".png", [](Engine::Content&, const std::string&) { return std::make_unique<Speed>(); });
    // One case per way of reading: a scene, a JSON asset and an asset with a loader of its own.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { content.ReadScene("pipe"); }, "scenes/pipe.scene.json: not a regular file"},
        {[&] { content.LoadAsset("config/pipe.json"); }, "config/pipe.json: not a regular file"},
        {[&] { content.LoadAsset("sprites/pipe.png"); }, "sprites/pipe.png: not a regular file"},
    };
    for (const auto& [read, expected] : cases) {
        try {
            read();
            ADD_FAILURE() << "no fault: " << expected;
        } catch (const Engine::ContentError& error) {
            // Compares the whole message, so nothing may be added around the file name and the
            // reason.
            EXPECT_EQ(std::string(error.what()), expected);
        }
    }
}

// nlohmann-json reports a number beyond a double's range as out of range, not as a parse error.
TEST_F(ContentTest, ANumberBeyondADoublesRangeIsMalformedJsonOfItsFile) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "scenes");
    // A double ends near 1.8e308, so 1e400 is correct JSON by its grammar but cannot be stored.
    TempFolder::Write(folder / "scenes/far.scene.json", R"({"objects": [{"position": [1e400, 0, 0]}]})");
    content.Open(folder.path().string());
    try {
        content.ReadScene("far");
        ADD_FAILURE() << "no fault";
    } catch (const Engine::ContentError& error) {
        // The error keeps the file apart from the message, so a caller can use either one alone.
        EXPECT_EQ(error.file(), "scenes/far.scene.json");
        EXPECT_NE(error.message().find("malformed JSON"), std::string::npos) << error.what();
    }
}

TEST_F(ContentTest, AFaultySceneLeavesTheCurrentOneWhole) {
    world.LoadSceneNow("walkers");
    size_t before = world.objectCount();
    // The new scene must be read completely before the old one is taken down; otherwise the fault
    // would leave the world empty or half filled.
    EXPECT_THROW(world.LoadSceneNow("broken"), Engine::ContentError);
    EXPECT_EQ(world.sceneName(), "walkers");
    EXPECT_EQ(world.objectCount(), before);
}

// Files are read in place from simdjson's document, trees made in code through
// nlohmann-json: for any text both read the same fields and name the same fault,
// with members taken in key order and the last of duplicate keys winning.
TEST_F(ContentTest, AFileReadsAsTheSameTextParsedIntoATree) {
    // Some texts read well and some fail; what matters is that both ways agree. The second has two
    // faults, so the order of reading decides which one is named. The number 18446744073709551616
    // is 2 to the 64th, one more than an unsigned 64-bit integer holds, where parsers tend to
    // switch to a double. 9223372036854775807 is the largest signed 64-bit integer.
    const std::string texts[] = {
        R"({"objects": [{"components": [{"type": "DataTest::Walker", "steps": 4, "speed": 1, "steps": 7}]}]})",
        R"({"objects": [{"components": [{"type": "DataTest::Walker", "zeta": 1, "speed": "fast"}]}]})",
        R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "DataTest::Walker",
            "buddy": {"ref": "nowhere", "ref": "w"}, "id": "w", "label": "x\u00e9"}]}]})",
        R"({"objects": [{"components": [{"type": "DataTest::Walker", "buddy": {"ref": "w", "asset": "x"}, "id": "w"}]}]})",
        R"({"objects": [{"name": "B", "name": "C", "scale": 2, "rotation": [0, 90, 0], "tag": 3}]})",
        R"({"objects": [{"components": [{"type": "DataTest::Walker", "steps": 18446744073709551616}]}]})",
        R"({"objects": [{"components": [{"type": "DataTest::Walker", "mask": 9223372036854775807, "points": [null]}]}]})",
        R"({"objects": [{"template": "templates/walker.json", "overrides": [{"path": "Inner", "fields": {"steps": 2},
            "type": "DataTest::Walker", "index": 0}, {"path": "Inner", "active": false}]}]})",
        R"({"objects": [{"template": "templates/walker.json", "overrides": [{"path": "Inner", "fields": {}}]}]})",
    };
    // Turns the roots and their first children into plain JSON that can be compared by value. The
    // two reads build separate objects, so the buddy is noted by the name of its owner instead of
    // its address.
    auto fieldsOf = [](const std::vector<std::unique_ptr<Engine::SceneObject>>& roots) {
        nlohmann::json read = nlohmann::json::array();
        for (const auto& root : roots)
            for (Engine::SceneObject* object : {root.get(), root->childCount() ? root->child(0) : nullptr})
                if (object) {
                    const Walker* walker = object->GetComponent<Walker>();
                    read.push_back({object->name(), object->activeSelf(), object->tag(),
                                    walker ? Engine::WriteObjectFields(*object->GetComponent<Walker>()) : nlohmann::json(),
                                    walker && walker->buddy ? walker->buddy->sceneObject().name() : ""});
                }
        return read;
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Both stay null when their read throws, so the comparison at the end holds for faulty
        // texts as well.
        nlohmann::json fromTree, fromFile;
        const std::string treeError =
            ErrorOf([&] { fromTree = fieldsOf(content.ReadSceneJson(nlohmann::json::parse(text), "scenes/same.scene.json")); });
        // Has the same path as the one given to the tree above, as the path appears in the
        // messages.
        TempFolder::Write(folder / "scenes/same.scene.json", text);
        EXPECT_EQ(ErrorOf([&] { fromFile = fieldsOf(content.ReadScene("same")); }), treeError);
        EXPECT_EQ(fromFile, fromTree);
    }
}

// Nodes read by recursion; a runaway depth is a fault, not a stack overflow.
TEST_F(ContentTest, ChildrenNestedTooDeepAreAFault) {
    // Builds the text directly, with an empty object innermost: one level gives {"objects":
    // [{"children": [{}]}]}.
    auto nested = [](int levels) {
        std::string text = "{\"objects\": [";
        for (int i = 0; i < levels; ++i) text += "{\"children\": [";
        text += "{}";
        for (int i = 0; i < levels; ++i) text += "]}";
        return text + "]}";
    };
    EXPECT_EQ(ErrorOfText(nested(256)), "no error");
    std::string deepest = "/objects/0";
    for (int i = 0; i < 256; ++i) deepest += "/children/0";
    // The first 256 levels are accepted, so the path leads through them and ends at the list of
    // children that would open level 257.
    EXPECT_EQ(ErrorOfText(nested(257)), "scenes/bad.scene.json: " + deepest + "/children: nested deeper than 256 levels");
    // At 16 characters a level this is a text of about 1.6 million characters, and ErrorOfText
    // requires the file reader to name the same fault for it as the tree reader.
    EXPECT_NE(ErrorOfText(nested(100000)).find("nested deeper than 256 levels"), std::string::npos);
}

}  // namespace
