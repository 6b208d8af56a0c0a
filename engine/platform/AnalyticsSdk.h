#pragma once
// The publisher's analytics reports: a game started and a game finished.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/ServiceSlot.h"

namespace engine {

/// Extra event properties of a report; kept sorted so that a report always reads the same.
using AnalyticsProperties = std::map<std::string, std::string>;

enum class AnalyticsEvent { GameStarted, GameFinished };

struct AnalyticsReport {
    AnalyticsEvent event = AnalyticsEvent::GameStarted;
    std::string level;
    // Only game-finished reports carry these.
    bool completed = false;
    float score = 0.0f;
    AnalyticsProperties properties;

    bool operator==(const AnalyticsReport&) const = default;
};

/// One report as one line of JSON (no line break), e.g.
/// {"event":"game_finished","completed":true,"score":1,"level":"0"}. A whole score is written
/// without a fraction; properties, when there are any, follow "level".
std::string ToJsonLine(const AnalyticsReport& report);

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk();

    void GameStarted(std::string_view level);
    void GameFinished(bool completed, float score, std::string_view level,
                      const AnalyticsProperties& properties = {});

    /// The installed SDK, or one that only logs its reports when none is installed.
    static AnalyticsSdk& Current();
    using Scope = ServiceSlot<AnalyticsSdk>::Scope;

protected:
    virtual void Send(const AnalyticsReport& report) = 0;
};

}  // namespace engine
