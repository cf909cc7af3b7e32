/*
 * Replays the stored input scripts, then checks the exact message for a set of malformed ones.
 */
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/input/InputScript.h"
#include "support/FuzzCorpus.h"

TEST(InputScriptFuzzTest, CorpusReadsWithoutFaults) {
    EXPECT_GT(ReplayFuzzCorpus(INPUT_CORPUS_DIR), 0) << "corpus missing";
}

// A fault names the file, the line and, where there is one, the member.
TEST(InputScriptFuzzTest, FaultsNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"frame\": 1, \"key\": \"F3\", \"state\": 5}", "run.input: line 1 /state: expected \"down\" or \"up\""},
        {"\n{\"frame\": 0, \"quit\": true}", "run.input: line 2 /frame: expected a frame number from 1"},
        {"{\"frame\": 1, \"pointer\": \"down\", \"x\": 1}", "run.input: line 1: expected numbers \"x\" and \"y\""},
        {"{\"frame\": 1, \"pointer\": \"down\", \"x\": 1e300, \"y\": 2}", "run.input: line 1 /x: number out of a float's range"},
        {"{\"frame\": 1, \"pointer\": \"move\", \"x\": 1, \"y\": -3.5e38}", "run.input: line 1 /y: number out of a float's range"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            Engine::InputScript::Parse(text, "run.input");
            // Without this, a text that parsed cleanly would pass the test unnoticed.
            ADD_FAILURE() << "no fault in " << text;
        } catch (const Engine::ContentError& error) {
            EXPECT_STREQ(error.what(), expected);
        }
    }
}
