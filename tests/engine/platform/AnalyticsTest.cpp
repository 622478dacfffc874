// Analytics kept on this machine: one JSON object per line, flushed as it is sent, or memory only.
#include "engine/platform/services/Analytics.h"
#include "engine/core/LogCapture.h"
#include "tests/engine/core/EngineFixture.h"
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace
{
// Gives each test an empty place for files and a way to read them back.
class AnalyticsTest : public EngineFixture
{
protected:
    fs::path dir;

    void SetUp() override
    {
        EngineFixture::SetUp();
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("tessel-analytics-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left; the folder itself is
        // not created here.
        fs::remove_all(dir);
    }
    void TearDown() override
    {
        fs::remove_all(dir);
        EngineFixture::TearDown();
    }

    // A missing file gives an empty list. Parsing is told not to throw, so a broken line becomes a
    // discarded value and fails the comparison instead of ending the test.
    std::vector<nlohmann::json> Lines(const fs::path& file) const
    {
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        return lines;
    }
};

TEST_F(AnalyticsTest, EveryEventIsOneLineOnDiskAsSoonAsItIsSent)
{
    Analytics analytics;
    // Neither folder exists yet, so the sink has to create the whole path.
    const fs::path file = dir / "nested" / "analytics.jsonl";
    analytics.SetFile(file.string());
    analytics.Initialize();
    analytics.Progression(Analytics::Status::Complete, "HighScore", 120);
    // Read while the sink is still open: nothing waits in a buffer.
    ASSERT_EQ(Lines(file).size(), 1u);
    // An event without a score must leave the field out, not write a zero. The comparison below is
    // by value, so the order of keys in the line doesn't matter.
    analytics.Progression(Analytics::Status::Fail, "Game", "PreFailed");
    analytics.Design("LevelLoaded:3");

    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              nlohmann::json::parse(
                  R"({"kind":"progression","status":"Complete","names":["HighScore"],"score":120})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(
                            R"({"kind":"progression","status":"Fail","names":["Game","PreFailed"]})"));
    EXPECT_EQ(lines[2], nlohmann::json::parse(R"({"kind":"design","names":["LevelLoaded:3"]})"));
    EXPECT_EQ(analytics.Recent().size(), 3u);
}

TEST_F(AnalyticsTest, WithoutAFileEventsStayInMemory)
{
    Analytics analytics;
    analytics.Initialize();
    // Sends five events more than memory keeps. With a limit of 100, for example, 105 are sent,
    // 100 remain and the last is E:104.
    for (int i = 0; i < static_cast<int>(Analytics::kRecent) + 5; ++i)
        analytics.Design("E:" + std::to_string(i));
    // The counter covers all events sent, including those no longer kept.
    EXPECT_EQ(analytics.sent(), static_cast<int>(Analytics::kRecent) + 5);
    ASSERT_EQ(analytics.Recent().size(), Analytics::kRecent);
    EXPECT_EQ(analytics.Recent().back().names.at(0), "E:" + std::to_string(Analytics::kRecent + 4));
}

TEST_F(AnalyticsTest, AnUnwritableFileWarnsOnceAndKeepsTheEvents)
{
    // The folder must exist, so that opening its path as a file fails.
    fs::create_directories(dir);
    Analytics analytics;
    // A folder where the file should be.
    analytics.SetFile(dir.string());
    analytics.Initialize();
    // Starts after Initialize, so only messages logged while sending are counted.
    LogCapture log;
    analytics.Design("A:1");
    analytics.Design("B:1");
    EXPECT_EQ(log.Count("analytics: cannot write"), 1);
    EXPECT_EQ(analytics.Recent().size(), 2u);
}
} // namespace
