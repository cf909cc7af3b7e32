/*
 * Checks the start event that a sink appends to its log file, and that the key itself stays out of
 * both file and log. Sinks are started directly or through the crash reporting builder, then the
 * file is read back and the captured messages are inspected. The first start of a sink returns
 * true and a repeated one false, even when the file cannot be written.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/CrashReportingService.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

const std::string kKey = "QX7RT2ZK9MB4WD1LNC8H";

// Parses each line by itself. A line that is not valid JSON makes parse throw, so it fails the
// test instead of being skipped.
std::vector<nlohmann::json> Events(const std::filesystem::path& log) {
    std::vector<nlohmann::json> events;
    std::istringstream lines(TempFolder::Read(log));
    for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
    return events;
}

TEST(AnalyticsSinkTest, StartsOnceAndAppendsOneStartEvent) {
    TempFolder folder;
    // The test does not create the data folder, so the first start has to.
    const auto log = folder / "data" / "analytics.log";
    AnalyticsSink first("game-analytics", log);
    // Both sinks write to the same file, so the second must append and not overwrite.
    AnalyticsSink other("install-attribution", log);

    Log::Capture captured;
    EXPECT_TRUE(first.Start(kKey));
    EXPECT_FALSE(first.Start(kKey));
    // An empty key does not prevent the start; the event only records it as unset.
    EXPECT_TRUE(other.Start(""));
    EXPECT_TRUE(first.started());

    auto events = Events(log);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["service"], "game-analytics");
    EXPECT_EQ(events[0]["event"], "start");
    EXPECT_EQ(events[0]["key"], "set");
    EXPECT_EQ(events[1]["service"], "install-attribution");
    EXPECT_EQ(events[1]["key"], "unset");
    // One info line for each of the two successful starts; the refused one adds none.
    EXPECT_EQ(captured.Count(LogLevel::Info), 2u);
}

TEST(AnalyticsSinkTest, KeyNeverAppearsInTheFileOrTheLog) {
    TempFolder folder;
    const auto log = folder / "analytics.log";
    AnalyticsSink sink(CrashReportingService::ServiceName, log);

    Log::Capture captured;
    EXPECT_TRUE(CrashReportingService::Builder()
                    .WithCrashReporting(true)
                    .WithLogging(true)
                    .WithLogLevel(CrashReportingService::LogLevel::Verbose)
                    .WithMessaging(true)
                    .Build(kKey, sink));
    // The started state belongs to the sink, so a new builder is refused as well.
    EXPECT_FALSE(CrashReportingService::Builder().Build(kKey, sink));

    const std::string text = TempFolder::Read(log);
    EXPECT_EQ(text.find(kKey), std::string::npos);
    for (const auto& line : captured.lines()) EXPECT_EQ(line.message.find(kKey), std::string::npos) << line.message;

    auto events = Events(log);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["key"], "set");
    EXPECT_EQ(events[0]["options"], (nlohmann::json{{"crashReporting", true},
                                                    {"logging", true},
                                                    {"logLevel", "verbose"},
                                                    {"messaging", true}}));
}

TEST(AnalyticsSinkTest, UnwritableLogWarnsButTheServiceStillCountsAsStarted) {
    TempFolder folder;
    // A plain file where a folder is needed makes the log path impossible to create, whatever
    // rights the test runs with.
    TempFolder::Write(folder / "file", "");
    AnalyticsSink sink("game-analytics", folder / "file" / "analytics.log");
    Log::Capture captured;
    EXPECT_TRUE(sink.Start(kKey));
    EXPECT_FALSE(sink.Start(kKey));
    // The failed write gives one warning, and the refused second start stays silent.
    ASSERT_EQ(captured.lines().size(), 1u);
    EXPECT_EQ(captured.lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(captured.lines()[0].message.find(kKey), std::string::npos);
}

}  // namespace
}  // namespace Engine
