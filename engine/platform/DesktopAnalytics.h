#pragma once
// Analytics on a desktop: each report is appended as one JSON line to a queue file (the
// analytics.jsonl of the data folder) and logged at debug level.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/AnalyticsSdk.h"

namespace engine {

class DesktopAnalytics : public AnalyticsSdk {
public:
    /// With an empty path reports are only logged.
    explicit DesktopAnalytics(std::filesystem::path queue) : queue_(std::move(queue)) {}

    const std::filesystem::path& queue() const { return queue_; }
    /// Reports written to the queue so far.
    int written() const { return written_; }
    /// Called after every report that reached the queue file.
    void SetAppendListener(std::function<void()> listener) { onAppend_ = std::move(listener); }

protected:
    void Send(const AnalyticsReport& report) override;

private:
    /// Empty when the line was appended whole, else why not.
    std::string Append(const std::string& line);
    /// Moves a cut-off last line (one with no newline) aside so that the queue ends whole.
    bool RepairCutLine(int file, off_t size);

    std::filesystem::path queue_;
    int written_ = 0;
    bool failing_ = false;
    std::function<void()> onAppend_;
};

}  // namespace engine
