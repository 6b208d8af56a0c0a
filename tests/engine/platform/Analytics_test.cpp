/*
 * Follows analytics reports from the call to their text: as exact JSON lines, as entries kept in
 * memory, and as lines appended to a queue file. The recording version is reached through the
 * current slot, the desktop one directly. The file tests each work in a temporary folder of their
 * own that is removed afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/DesktopAnalytics.h"
#include "engine/platform/RecordingAnalytics.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct LineCase {
    AnalyticsReport report;
    const char* line;
};

// Compares whole strings, so key order and number format count too. A start report carries no
// completed or score, a whole score loses its fraction (1.0 becomes 1, 0.5 stays), and properties
// come out sorted by key, "b" before "mode".
TEST(Analytics, ReportsBecomeExactJsonLines) {
    using enum AnalyticsEvent;
    const LineCase cases[] = {
        {{GameStarted, "0"}, R"({"event":"game_started","level":"0"})"},
        {{GameFinished, "0", true, 1.0f},
         R"({"event":"game_finished","completed":true,"score":1,"level":"0"})"},
        {{GameFinished, "12", false, 0.0f},
         R"({"event":"game_finished","completed":false,"score":0,"level":"12"})"},
        {{GameFinished, "3", true, 0.5f},
         R"({"event":"game_finished","completed":true,"score":0.5,"level":"3"})"},
        {{GameFinished, "3", true, 2.0f, {{"mode", "easy"}, {"b", "x"}}},
         R"({"event":"game_finished","completed":true,"score":2,"level":"3",)"
         R"("properties":{"b":"x","mode":"easy"}})"},
        {{GameStarted, "say \"hi\"\n"}, R"({"event":"game_started","level":"say \"hi\"\n"})"},
        // Bytes that are not UTF-8 are replaced rather than losing the report.
        {{GameStarted, "a\xFF"}, "{\"event\":\"game_started\",\"level\":\"a\xEF\xBF\xBD\"}"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(ToJsonLine(c.report), c.line);
    }
}

TEST(Analytics, RecordingKeepsReportsThroughTheCurrentSlot) {
    RecordingAnalytics recording;
    // Makes the recording current for as long as this object lives. Declared after the recording,
    // it is destroyed first, so the slot does not outlast what it points to.
    AnalyticsSdk::Scope scope(recording);
    AnalyticsSdk::Current().GameStarted("4");
    AnalyticsSdk::Current().GameFinished(false, 0.0f, "4");

    ASSERT_EQ(recording.reports().size(), 2u);
    EXPECT_EQ(recording.reports()[1],
              (AnalyticsReport{AnalyticsEvent::GameFinished, "4", false, 0.0f, {}}));
    EXPECT_EQ(recording.lines(),
              (std::vector<std::string>{
                  R"({"event":"game_started","level":"4"})",
                  R"({"event":"game_finished","completed":false,"score":0,"level":"4"})"}));
}

class DesktopAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "cellmates-analytics-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the string must be writable, and the
        // folder is copied from it only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

// Binary mode leaves line endings as they are. A file that cannot be opened reads as an empty
// string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(DesktopAnalyticsTest, AppendsOneLinePerReportAfterWhatIsQueued) {
    fs::path queue = folder / "analytics.jsonl";
    // A line already queued must survive, which shows that the file is appended to, not truncated.
    // The temporary stream closes at the end of the statement, so the text is written before the
    // SDK starts.
    std::ofstream(queue) << R"({"event":"game_started","level":"9"})" << '\n';
    {
        DesktopAnalytics sdk(queue);
        sdk.GameStarted("0");
        sdk.GameFinished(true, 1.0f, "0");
        // Counts this instance's own reports, not the line found in the file.
        EXPECT_EQ(sdk.written(), 2);
    }
    // A second instance continues the same file after the first has ended.
    DesktopAnalytics(queue).GameStarted("1");
    EXPECT_EQ(ReadFile(queue),
              "{\"event\":\"game_started\",\"level\":\"9\"}\n"
              "{\"event\":\"game_started\",\"level\":\"0\"}\n"
              "{\"event\":\"game_finished\",\"completed\":true,\"score\":1,\"level\":\"0\"}\n"
              "{\"event\":\"game_started\",\"level\":\"1\"}\n");
}

TEST_F(DesktopAnalyticsTest, AQueueThatCannotBeWrittenWarnsOnceAndCarriesOn) {
    // The "missing" folder is never created, so opening the file fails.
    fs::path queue = folder / "missing" / "analytics.jsonl";
    Log::StartCapture();
    DesktopAnalytics sdk(queue);
    sdk.GameStarted("0");
    sdk.GameFinished(true, 1.0f, "0");
    Log::StopCapture();

    EXPECT_EQ(sdk.written(), 0);
    int warnings = 0;
    for (const LogEntry& entry : Log::Captured()) {
        // Adds one for each warning; two dropped reports must give just one.
        warnings += entry.level == LogLevel::Warning;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(Log::HasCaptured(LogLevel::Warning,
                                 "Analytics: could not append to \"" + queue.string() +
                                     "\": No such file or directory; reports are dropped"));
}

}  // namespace
}  // namespace engine
