#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "StoreState.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

// Starts the save loop on `path` with its output in a pipe.
struct SaveLoop {
    pid_t pid = -1;
    int output = -1;

    explicit SaveLoop(const std::filesystem::path& path) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execl(SPELLPATH_SAVE_LOOP, SPELLPATH_SAVE_LOOP, path.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        output = fds[0];
    }

    // Kills it and returns the last state it reported saved (none before the first).
    std::optional<int> Kill() {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(output, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
        ::close(output);
        size_t end = text.find_last_of('\n');
        if (end == std::string::npos) return std::nullopt;
        size_t start = text.find_last_of('\n', end - 1);
        size_t from = start == std::string::npos ? 0 : start + 1;
        return std::stoi(text.substr(from, end - from));
    }
};

int Kills() {
    const char* text = std::getenv("SPELLPATH_KILLS");
    return text ? std::atoi(text) : 50;
}

// Whatever moment the process dies, the store reads back, without a
// warning, as the last state that a save reported or the one after it
// (saved, but killed before it could say so); never torn, never older.
TEST(KillTest, AStoreKilledAtAnyMomentReadsBackAsThePreviousOrTheNewState) {
    TempFolder folder;
    std::filesystem::path path = folder / "prefs.json";
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> microseconds(0, 60000);
    int stored = 0;
    int killsMidway = 0;
    const int kills = Kills();
    for (int kill = 0; kill < kills; ++kill) {
        SaveLoop loop(path);
        ASSERT_GT(loop.pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        std::optional<int> reported = loop.Kill();
        int saved = reported.value_or(stored);
        Engine::Log::Capture log;
        Engine::PreferenceStore store(path);
        std::optional<int> state = StoreState::Read(store);
        SCOPED_TRACE("kill " + std::to_string(kill) + ", reported " + std::to_string(saved));
        ASSERT_TRUE(log.lines().empty()) << log.lines()[0].message;
        ASSERT_TRUE(state || saved == 0);
        int now = state.value_or(0);
        ASSERT_TRUE(now == saved || now == saved + 1) << "read " << now;
        killsMidway += now == saved + 1;
        stored = now;
    }
    std::printf("%d kills, last state %d, %d killed between a save and its report\n", kills, stored, killsMidway);
}

}  // namespace
