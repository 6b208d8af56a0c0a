#pragma once
// Analytics for tests: keeps every report in the order it was sent.
#include <string>
#include <vector>

#include "engine/platform/AnalyticsSdk.h"

namespace engine {

class RecordingAnalytics : public AnalyticsSdk {
public:
    const std::vector<AnalyticsReport>& reports() const { return reports_; }
    /// The reports as the desktop queue would hold them.
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        for (const AnalyticsReport& report : reports_) {
            result.push_back(ToJsonLine(report));
        }
        return result;
    }
    void Clear() { reports_.clear(); }

protected:
    void Send(const AnalyticsReport& report) override { reports_.push_back(report); }

private:
    std::vector<AnalyticsReport> reports_;
};

}  // namespace engine
