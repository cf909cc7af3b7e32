/*
 * Checks what a preference store accepts, returns and writes, using real files in a temporary
 * folder. Changes reach the disk with Save, so the tests open another store on the same path to
 * see what was stored. Much of the work concerns files that cannot be used as they are: rejected
 * values, damaged or oversized text and paths that are not regular files. For these the tests
 * follow the defaults, the log lines, the copy kept aside and the fallback to the backup.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::filesystem::path file = folder / "prefs.json";

    // Looks at the folder's direct entries only. Calling rfind with position 0 can match only at
    // the start of the name, which makes it a prefix test.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
        return found;
    }
};

TEST_F(PreferenceStoreTest, ValuesSurviveSaveAndReload) {
    const std::vector<int> ints = {0, -1, 7, INT_MAX, INT_MIN};
    // Covers the empty string, JSON inside JSON, escapes and UTF-8 characters of two to four
    // bytes. The explicit length of 10 keeps the part after the NUL, which would otherwise end the
    // text at three characters.
    const std::vector<std::string> strings = {
        "",
        "{\"_openElementExperience\":3}",
        "quote \" backslash \\ slash / tab \t newline \n",
        "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x94\xa5",
        std::string("nul\0inside", 10),
    };
    {
        Log::Capture log;
        PreferenceStore store(file);
        for (size_t i = 0; i < ints.size(); ++i) store.SetInt("int" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < strings.size(); ++i) store.SetString("str" + std::to_string(i), strings[i]);
        store.SetString("gone", "x");
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Save());
        EXPECT_TRUE(log.lines().empty());
    }
    PreferenceStore reread(file);
    // The default 99 is not among the stored values, so a lost key cannot pass for a saved one.
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(reread.GetInt("int" + std::to_string(i), 99), ints[i]);
    for (size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(reread.GetString("str" + std::to_string(i)), strings[i]);
    EXPECT_FALSE(reread.HasKey("gone"));

    // Clearing works like any other change: it needs a save before the file follows.
    reread.DeleteAll();
    ASSERT_TRUE(reread.Save());
    EXPECT_FALSE(PreferenceStore(file).HasKey("int0"));
}

TEST_F(PreferenceStoreTest, KeyOfTheOtherKindReadsAsDefault) {
    PreferenceStore store(file);
    store.SetInt("level", 4);
    // Digits in a string are not converted: read as an int, this key gives the default -3 and not
    // 7.
    store.SetString("name", "7");
    EXPECT_EQ(store.GetString("level", "none"), "none");
    EXPECT_EQ(store.GetInt("name", -3), -3);
    EXPECT_EQ(store.GetInt("absent", 5), 5);
    store.SetString("level", "text");  // a new kind replaces the old value
    EXPECT_EQ(store.GetInt("level", -1), -1);
    EXPECT_TRUE(store.HasKey("level"));
}

TEST_F(PreferenceStoreTest, AbsentFileIsAnEmptyStoreAndSaveCreatesItsFolder) {
    // Neither a nor b exists yet.
    std::filesystem::path nested = folder / "a" / "b" / "prefs.json";
    Log::Capture log;
    PreferenceStore store(nested);
    EXPECT_FALSE(store.HasKey("money"));
    store.SetInt("money", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(nested).GetInt("money"), 3);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferenceStoreTest, StoredValuesThatAreNotInt32OrStringAreRejectedNotNarrowed) {
    // The limits of a 32-bit int are accepted and one step beyond them is not. The value of wrap
    // is 2^32 + 1, which would turn into 1 if cut to 32 bits, and huge is 2^64, too large even for
    // an unsigned 64-bit integer. A float is refused although 1.0 is a whole number.
    TempFolder::Write(file, R"({"max": 2147483647, "min": -2147483648,
        "over": 2147483648, "under": -2147483649, "wrap": 4294967297, "huge": 18446744073709551616,
        "float": 1.0, "bool": true, "null": null, "list": [1], "object": {"a": 1}})");
    Log::Capture log;
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    for (const char* key : {"over", "under", "wrap", "huge", "float", "bool", "null", "list", "object"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_EQ(store.GetInt(key, 42), 42) << key;
    }
    // All nine rejected keys share a single warning.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains("\"over\"") && log.Contains("\"wrap\"") && log.Contains("\"object\""));
}

TEST_F(PreferenceStoreTest, AFileWithRejectedKeysIsKeptAsideBeforeAnySaveDropsThem) {
    // The first value is one above INT_MAX and is rejected, while level is fine. The file is thus
    // partly usable.
    const std::string original = "{\"money\": 2147483648, \"level\": 4}";
    TempFolder::Write(file, original);
    Log::Capture log;
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.GetInt("level"), 4);
        EXPECT_FALSE(store.HasKey("money"));
        ASSERT_TRUE(store.Save());
        store.SetInt("level", 5);
        ASSERT_TRUE(store.Save());  // two saves: the old file and its backup are both replaced
    }
    auto aside = FilesStartingWith("prefs.json.corrupt-");
    // Two saves still leave only one copy, holding the original text with the rejected value.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(TempFolder::Read(aside[0]), original);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("\"money\"") && log.Contains("kept as " + aside[0].filename().string()));
    EXPECT_EQ(PreferenceStore(file).GetInt("level"), 5);
}

TEST_F(PreferenceStoreTest, APathThatIsNotARegularFileGivesTheDefaultsAndIsNeverReplaced) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    std::filesystem::path folderPath = folder / "a-folder";
    // The inner folder lets the check after the loop see that the directory was neither replaced
    // nor emptied.
    std::filesystem::create_directories(folderPath / "inside");
    for (const std::filesystem::path& path : {file, folderPath}) {
        SCOPED_TRACE(path.string());
        Log::Capture log;
        PreferenceStore store(path);  // a FIFO without a writer must not block here
        EXPECT_FALSE(store.HasKey("level"));
        store.SetInt("level", 3);
        // Saving keeps failing, but opening and both attempts together give only one warning.
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_TRUE(log.Contains("not a regular file"));
    }
    EXPECT_TRUE(std::filesystem::is_fifo(file));
    EXPECT_TRUE(std::filesystem::exists(folderPath / "inside"));
    // The two entries are the FIFO and a-folder, so no copy, backup or temporary file was added.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);  // nothing moved aside

    // Once a path turns into something else, saving stops too.
    std::filesystem::path later = folder / "later.json";
    // The path does not exist when the store is set up, so the refusal must come from a check made
    // during the save.
    PreferenceStore store(later);
    ASSERT_EQ(::mkfifo(later.c_str(), 0600), 0);
    Log::Capture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(std::filesystem::is_fifo(later));
    EXPECT_TRUE(log.Contains("not a regular file"));
}

TEST_F(PreferenceStoreTest, AnOversizedFileIsKeptAsideAndTheBackupRestored) {
    {
        PreferenceStore store(file);
        store.SetInt("money", 100);
        ASSERT_TRUE(store.Save());
        // The second save moves the first state into the backup, so a value of 100 is there to
        // restore.
        ASSERT_TRUE(store.Save());
    }
    // 2 << 20 is 2097152 characters, twice the limit of 1 MiB. The text is valid JSON, so its size
    // alone is the reason for refusing it.
    TempFolder::Write(file, "{\"pad\": \"" + std::string(2 << 20, 'x') + "\"}");
    Log::Capture log;
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("money"), 100);
    EXPECT_TRUE(log.Contains("larger than 1 MiB") && log.Contains("restored from prefs.json.bak"));
    EXPECT_EQ(FilesStartingWith("prefs.json.corrupt-").size(), 1u);
}

TEST_F(PreferenceStoreTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // A cut-off object, an array, an empty file and bytes that are not UTF-8. An empty file counts
    // as damaged, unlike an absent one, which gives an empty store without a warning.
    for (const std::string& broken : {std::string("{\"money\": 12"), std::string("[1, 2]"), std::string(""),
                                      std::string("\xff\xfe garbage")}) {
        SCOPED_TRACE(broken);
        // Clears the copy kept aside in the previous round, which would otherwise spoil the count
        // of one.
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        TempFolder::Write(file, broken);
        // The backup is broken too, so there is nothing to fall back on.
        TempFolder::Write(folder / "prefs.json.bak", "not json either");

        Log::Capture log;
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("money"));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_TRUE(log.Contains("starting empty"));

        auto aside = FilesStartingWith("prefs.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(TempFolder::Read(aside[0]), broken);  // the player's file is kept as it was
        EXPECT_TRUE(log.Contains(aside[0].filename().string()));
        // The damaged file was moved, not copied, so its old path is free again.
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST_F(PreferenceStoreTest, UnreadableFileFallsBackToTheStateBeforeTheLastSave) {
    {
        PreferenceStore store(file);
        store.SetInt("money", 100);
        ASSERT_TRUE(store.Save());
        // File and backup now differ, 200 against 100, so the value read later tells which one was
        // used.
        store.SetInt("money", 200);
        ASSERT_TRUE(store.Save());
    }
    TempFolder::Write(file, "{\"money\": 2");  // damaged after the second save

    Log::Capture log;
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("money"), 100);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("restored from prefs.json.bak"));
    EXPECT_EQ(FilesStartingWith("prefs.json.corrupt-").size(), 1u);
    // The restored state is on disk again, not only in the backup.
    EXPECT_EQ(PreferenceStore(file).GetInt("money"), 100);

    // A second damaged file in the same second gets its own name.
    TempFolder::Write(file, "}");
    PreferenceStore again(file);
    // The first restore did not use up the backup or overwrite it with damaged text, so it works a
    // second time.
    EXPECT_EQ(again.GetInt("money"), 100);
    EXPECT_EQ(FilesStartingWith("prefs.json.corrupt-").size(), 2u);
}

TEST(PreferenceStoreDefaultPath, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* dataHome;
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME is used. A relative, empty or unset one falls back to
    // .local/share under HOME.
    const Case cases[] = {
        {"/data/home", "/data/home/spellpath/prefs.json"},
        {"relative/ignored", "/home/player/.local/share/spellpath/prefs.json"},
        {"", "/home/player/.local/share/spellpath/prefs.json"},
        {nullptr, "/home/player/.local/share/spellpath/prefs.json"},
    };
    // Fixed for all rows, so the result does not depend on the account that runs the test.
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(PreferenceStore::DefaultPath(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
    }
}

}  // namespace
}  // namespace Engine
