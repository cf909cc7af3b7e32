/*
 * Checks that an interrupted or failing save leaves either the old or the new preferences on disk,
 * not a mixture. A write hook is called before each step of the save and either kills the process
 * or makes the step fail. Afterwards a fresh store on the same path shows what the file holds, and
 * the tests also look at the log, the temporary file and the backup.
 */
#include <csignal>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

using Step = SafeFileWriter::Step;

// Both loops over the steps use this table, so a step left out of it would go untested.
const Step kSteps[] = {Step::Open,    Step::Write,   Step::Sync,      Step::Close,
                       Step::Backup,  Step::Replace, Step::SyncFolder};

// Whether the new contents are in place once the given step has not run.
bool NewStateVisibleBefore(Step step) { return step == Step::SyncFolder; }

class PreferenceStoreSaveTest : public ::testing::Test {
protected:
    // Runs before each test, and is called again inside the loops so that every step starts with
    // the value 1 on disk.
    void SetUp() override {
        PreferenceStore store(file);
        store.SetInt("money", 1);
        store.SetString("player-model", "{\"_openElementExperience\":1}");
        ASSERT_TRUE(store.Save());
    }

    // Runs a save of the new state in a child process that is killed just
    // before `step`, as a crash or power cut would.
    void SaveKilledBefore(Step step) {
        pid_t child = ::fork();
        // An ASSERT here leaves only this helper. The failure is recorded, but the calling test
        // goes on.
        ASSERT_GE(child, 0);
        if (child == 0) {
            PreferenceStore store(file);
            store.SetInt("money", 2);
            store.SetString("player-model", "{\"_openElementExperience\":2}");
            // SIGKILL cannot be caught, so no clean-up code runs in the child. Returning true lets
            // the earlier steps proceed.
            store.writeHook([step](Step now) {
                if (now == step) ::kill(::getpid(), SIGKILL);
                return true;
            });
            // This returns only if the hook did not meet the step. The child then exits without
            // destructors, so it does not touch the parent's folder, and its normal exit fails the
            // signal check below.
            store.Save();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    // Must be declared before the file path, whose initializer uses it.
    TempFolder folder;
    std::filesystem::path file = folder / "prefs.json";
};

TEST_F(PreferenceStoreSaveTest, ProcessKilledAtAnyStepLeavesTheOldOrTheNewState) {
    for (Step step : kSteps) {
        SCOPED_TRACE(SafeFileWriter::StepName(step));
        SetUp();
        SaveKilledBefore(step);

        Log::Capture log;
        PreferenceStore store(file);
        // Killed before SyncFolder, the file has already been replaced and holds 2; killed before
        // Replace or earlier, it still holds 1. Both keys must agree on that number.
        int expected = NewStateVisibleBefore(step) ? 2 : 1;
        EXPECT_EQ(store.GetInt("money"), expected);
        EXPECT_EQ(store.GetString("player-model"),
                  "{\"_openElementExperience\":" + std::to_string(expected) + "}");
        EXPECT_TRUE(log.lines().empty()) << "the file was not left damaged";

        // The next save is not disturbed by what the killed one left behind.
        store.SetInt("money", 3);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(file).GetInt("money"), 3);
        EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp"));
    }
}

TEST_F(PreferenceStoreSaveTest, FailedStepKeepsTheOldFileAndRemovesTheTemporaryOne) {
    for (Step step : kSteps) {
        SCOPED_TRACE(SafeFileWriter::StepName(step));
        SetUp();
        PreferenceStore store(file);
        store.SetInt("money", 2);
        // Returning false fails the step but keeps the process alive, so the writer gets to remove
        // its temporary file.
        store.writeHook([step](Step now) { return now != step; });
        int saved = 0;
        store.savedHook([&saved] { ++saved; });

        Log::Capture log;
        // A false result does not always mean the old file is still there: when only SyncFolder
        // fails, the new one is already in place.
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(saved, NewStateVisibleBefore(step) ? 1 : 0) << "the platform copies the file once it is in place";
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_TRUE(log.Contains(SafeFileWriter::StepName(step)));
        EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp"));
        EXPECT_EQ(store.GetInt("money"), 2) << "memory keeps the unsaved value for a later save";
        EXPECT_EQ(PreferenceStore(file).GetInt("money"), NewStateVisibleBefore(step) ? 2 : 1);
    }
}

TEST_F(PreferenceStoreSaveTest, BackupHoldsTheStateBeforeTheLastSave) {
    PreferenceStore store(file);
    store.SetInt("money", 2);
    int saved = 0;
    store.savedHook([&saved] { ++saved; });
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(saved, 1);
    // SetUp saved 1 and this save wrote 2, so the backup is exactly one save behind.
    EXPECT_EQ(PreferenceStore(store.backupPath()).GetInt("money"), 1);
    EXPECT_EQ(PreferenceStore(file).GetInt("money"), 2);
}

TEST_F(PreferenceStoreSaveTest, FolderThatCannotBeCreatedFailsTheSave) {
    TempFolder::Write(folder / "plain-file", "");
    PreferenceStore store(folder / "plain-file" / "prefs.json");
    store.SetInt("money", 5);
    // Capturing starts after the store is set up, so the one line counted comes from the save.
    Log::Capture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace Engine
