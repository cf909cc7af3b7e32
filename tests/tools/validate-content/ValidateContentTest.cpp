#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {

struct ValidatorRun {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

ValidatorRun Validate(const std::string& arguments) {
    ValidatorRun run;
    std::string command = std::string("'") + SPELLPATH_VALIDATE + "' " + arguments + " 2>&1 </dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

const std::string kFixture = SPELLPATH_SOURCE_DIR "/tests/fixtures/faulty-content";

TEST(ValidateContentTest, ReportsEachFaultyFileWithItsField) {
    ValidatorRun run = Validate("--content '" + kFixture + "'");
    EXPECT_EQ(run.exitCode, 1);
    const char* const expected[] = {
        "config/truncated.json: malformed JSON",
        "config/unknown-asset.json: /type: unknown asset type \"Engine::NoSuchAsset\"",
        "scenes/bad-template.scene.json: /objects/1/template: templates/wrong-field.json: /object/components/0/_mass",
        "scenes/dangling.scene.json: /objects/0/components/0/_connectedBody: dangling reference \"nobody\"",
        "scenes/unknown-type.scene.json: /objects/0/components/1/type: unknown component type",
        "templates/wrong-field.json: /object/components/0/_mass: expected a number",
    };
    for (const char* fault : expected)
        EXPECT_NE(run.output.find(kFixture + "/" + fault), std::string::npos) << fault << "\n" << run.output;
    // Sound files, the README, text without a reader and the image read by
    // its own reader stay out of the report.
    // (by file name: the folder the tests run in may itself be called "sound").
    for (const char* quiet : {"sound.json", "sound.scene.json", "README", "notes.txt", "dot.png"})
        EXPECT_EQ(run.output.find(quiet), std::string::npos) << quiet << "\n" << run.output;
    EXPECT_NE(run.output.find("11 files read, 6 faults"), std::string::npos) << run.output;
}

// Transforms beyond a float's range, a zero quaternion and a scene that is
// a FIFO are faults like any other; none of them may hang the check.
TEST(ValidateContentTest, ReportsTransformsOutOfRangeAndFilesThatAreNotRegular) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "scenes");
    const std::pair<const char*, const char*> scenes[] = {
        {"far", R"({"objects": [{"position": [0, 1e300, 0]}]})"},
        {"huge", R"({"objects": [{"children": [{"scale": -1e39}]}]})"},
        {"zero", R"({"objects": [{"rotation": [0, 0, 0, 0]}]})"},
    };
    for (const auto& [name, text] : scenes) TempFolder::Write(folder / ("scenes/" + std::string(name) + ".scene.json"), text);
    ASSERT_EQ(::mkfifo((folder / "scenes/pipe.scene.json").c_str(), 0600), 0);
    ValidatorRun run = Validate("--content '" + folder.path().string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    const char* const expected[] = {
        "scenes/far.scene.json: /objects/0/position/1: number out of a float's range",
        "scenes/huge.scene.json: /objects/0/children/0/scale: number out of a float's range",
        "scenes/zero.scene.json: /objects/0/rotation: a zero quaternion is not a rotation",
        "scenes/pipe.scene.json: not a regular file",
    };
    for (const char* fault : expected)
        EXPECT_NE(run.output.find(folder.path().string() + "/" + fault), std::string::npos) << fault << "\n" << run.output;
}

TEST(ValidateContentTest, ReportsEnemiesThatCannotIdleAndShortMaterialSlots) {
    const std::string fixture = SPELLPATH_SOURCE_DIR "/tests/fixtures/faulty-enemies/";
    ValidatorRun run = Validate("--content '" + fixture + "'");
    EXPECT_EQ(run.exitCode, 1);
    const char* const expected[] = {
        "templates/enemy-without-idle.json: /object/components/0/_animator: the animation controller has no "
        "\"idle-simple\" state",
        "templates/enemy-without-animator.json: /object/components/0/_animator: no animation controller",
        "scenes/level.scene.json: /objects/3/overrides/0/fields/_animator: no animation controller",
        "scenes/no-slots.scene.json: /objects/0/components/0/_materialsSlots: no material slots",
        "scenes/level.scene.json: /objects/1/components/0/_materialsSlots/1/materials: 2 materials for 3 elements",
        "templates/level-loop.json: /object/components/0/_levelsName/1: no scene \"no-such-level\"",
    };
    for (const char* fault : expected)
        EXPECT_NE(run.output.find(fixture + fault), std::string::npos) << fault << "\n" << run.output;
    // The good enemy, its placement that leaves the animator alone, the full slot and the levels that exist pass;
    // the two levels that exist have no effect service (the levels' own checks).
    EXPECT_NE(run.output.find(", 8 faults"), std::string::npos) << run.output;
}

// What the levels rely on: enemies bound to the start-up's elements and
// shields soaking them, every named world effect in each level's effect
// service, one material per element.
TEST(ValidateContentTest, ReportsWhatLevelsRelyOnButLack) {
    const std::string fixture = SPELLPATH_SOURCE_DIR "/tests/fixtures/faulty-levels/";
    ValidatorRun run = Validate("--content '" + fixture + "'");
    EXPECT_EQ(run.exitCode, 1);
    const std::string misbound = "scenes/missing-effect.scene.json: /objects/0/overrides/0/fields/_ignoreDamageAbility/_ignoreSpells/";
    const std::string misshielded = "scenes/missing-effect.scene.json: /objects/0/children/0/overrides/0/fields/_absorbedSpells/";
    const std::string expected[] = {
        misbound + "0: \"config/earth.json\" is not an element of the start-up service",
        misbound + "1: no element",
        misshielded + "0: \"config/earth.json\" is not an element of the start-up service",
        misshielded + "1: no element",
        "templates/bare-shield.json: /object/components/0/_absorbedSpells: the shield names no element",
        "scenes/missing-effect.scene.json: /objects/2: the effect service has no world effect \"SplatEnemy\"",
        "templates/level-loop.json: /object/components/0/_levelsName/1: the scene \"no-fx\" has no effect service",
        "scenes/no-fx.scene.json: /objects/0/components/0/_materialsSlots/0/materials: 3 materials for 2 elements",
        "scenes/no-fx.scene.json: /objects/0/components/0/_materialsSlots/1/materials/1: no material",
        "scenes/no-fx.scene.json: /objects/1: the enemy's look names the material slot \"Boss\", which the scene's "
        "material configuration lacks",
    };
    for (const std::string& fault : expected)
        EXPECT_NE(run.output.find(fixture + fault), std::string::npos) << fault << "\n" << run.output;
    // The good level (listed twice), its enemies, their shield and its full slots pass, and so does a
    // look's slot the scene has ("Platform" beside the missing "Boss").
    EXPECT_EQ(run.output.find("good.scene.json"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("templates/shield.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(", 10 faults"), std::string::npos) << run.output;
}

TEST(ValidateContentTest, FaultyProjectStopsTheCheck) {
    TempFolder folder;
    TempFolder::Write(folder / "project.json", R"({"layers": "Default"})");
    std::filesystem::create_directory(folder / "scenes");
    TempFolder::Write(folder / "scenes/a.scene.json", R"({"objects": [{"layer": "Ground"}]})");
    ValidatorRun run = Validate("--content '" + folder.path().string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(folder.path().string() + "/project.json: /layers: "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("a.scene.json"), std::string::npos) << run.output;
}

TEST(ValidateContentTest, CommandLine) {
    EXPECT_EQ(Validate("--help").exitCode, 0);
    ValidatorRun bad = Validate("--frames 3");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("usage: spellpath-validate"), std::string::npos) << bad.output;
    ValidatorRun missing = Validate("--content /nonexistent/content");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("/nonexistent/content: not a content folder"), std::string::npos) << missing.output;
}

}  // namespace
