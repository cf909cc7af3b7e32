/*
 * Runs the stored corpus through the check in the fuzz folder, then formats invalid UTF-8 and
 * parses the result again.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/storage/PreferenceFormat.h"
#include "fuzz/storage/PreferenceFormatCheck.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

// The fuzz target's corpus of broken and odd files, replayed without a fuzzer.
TEST(PreferenceFormatTest, FuzzCorpusReadsWithoutFaults) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PREFERENCE_CORPUS_DIR)) {
        std::string text = TempFolder::Read(entry.path());
        EXPECT_TRUE(CheckPreferenceFormat(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))
            << entry.path().filename();
        ++files;
    }
    // An empty folder would skip the loop and pass without having checked anything.
    EXPECT_GT(files, 0) << "corpus missing";
}

TEST(PreferenceFormatTest, InvalidUtf8IsWrittenAsReplacementCharacters) {
    // Byte ff cannot occur in UTF-8, and c3 opens a two-byte sequence that is cut off here. Each
    // becomes ef bf bd, the character U+FFFD, in keys as well as values.
    PreferenceFormat::Values values = {{"key\xff", std::string("a\xc3")}};
    auto parsed = PreferenceFormat::Parse(PreferenceFormat::Format(values));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->values.at("key\xef\xbf\xbd"), PreferenceFormat::Value(std::string("a\xef\xbf\xbd")));
}

}  // namespace
}  // namespace Engine
