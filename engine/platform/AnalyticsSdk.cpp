/*
 * Packs game start and finish events into reports, hands them to Send, and can turn a report into
 * one line of JSON. Current picks the object that callers report through: the installed one, or
 * else a desktop one built on first need.
 */
#include "engine/platform/AnalyticsSdk.h"

#include <cmath>
#include <cstdint>

#include "engine/assets/Json.h"
#include "engine/platform/DesktopAnalytics.h"

namespace engine {
namespace {

Json ScoreValue(float score) {
    // Scores are whole numbers in practice and the queue's readers expect 1, not 1.0.
    if (std::isfinite(score) && score == std::trunc(score) && std::fabs(score) < 1e15f) {
        return static_cast<std::int64_t>(score);
    }
    // Fractions, huge values and non-finite scores stay floating point; JSON has no NaN or
    // infinity, so those are written as null.
    return score;
}

}  // namespace

std::string ToJsonLine(const AnalyticsReport& report) {
    Json line = Json::object();
    if (report.event == AnalyticsEvent::GameStarted) {
        line["event"] = "game_started";
    } else {
        line["event"] = "game_finished";
        line["completed"] = report.completed;
        line["score"] = ScoreValue(report.score);
    }
    line["level"] = report.level;
    // With no properties the key is left out altogether, so readers must not count on it.
    if (!report.properties.empty()) {
        Json properties = Json::object();
        for (const auto& [name, value] : report.properties) {
            properties[name] = value;
        }
        line["properties"] = std::move(properties);
    }
    // Text that is not valid UTF-8 must not cost the report, so bad bytes are replaced.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

AnalyticsSdk::~AnalyticsSdk() {
    ServiceSlot<AnalyticsSdk>::Forget(this);
}

void AnalyticsSdk::GameStarted(std::string_view level) {
    // Completed and score keep their defaults here, which is harmless because ToJsonLine writes
    // neither for a start event.
    AnalyticsReport report;
    report.event = AnalyticsEvent::GameStarted;
    report.level = level;
    Send(report);
}

void AnalyticsSdk::GameFinished(bool completed, float score, std::string_view level,
                                const AnalyticsProperties& properties) {
    // These values are matched to the report's fields by position, so reordering those fields
    // would break this call.
    Send({AnalyticsEvent::GameFinished, std::string(level), completed, score, properties});
}

AnalyticsSdk& AnalyticsSdk::Current() {
    // The slot is read on each call, so a newly installed object takes over from the next call on.
    if (AnalyticsSdk* installed = ServiceSlot<AnalyticsSdk>::installed()) {
        return *installed;
    }
    static DesktopAnalytics standIn{std::filesystem::path()};
    return standIn;
}

}  // namespace engine
