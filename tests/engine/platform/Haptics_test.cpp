/*
 * Checks two receivers of haptic calls: one that keeps them in order for tests, and one that logs
 * and counts them. The recording one is reached through the current slot, which a scope object
 * fills and later restores.
 */
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/RecordingHaptics.h"

namespace engine {
namespace {

TEST(Haptics, RecordingKeepsCallsInOrderThroughTheCurrentSlot) {
    RecordingHaptics recording;
    Haptics::Scope scope(recording);
    Haptics::Current().Success();
    Haptics::Current().LightImpact();
    Haptics::Current().Vibrate(30);
    Haptics::Current().MediumImpact();
    Haptics::Current().LightImpact();
    Haptics::Current().Failure();

    // Only the vibration carries a length, 30; the other kinds leave it at its default.
    std::vector<HapticCall> expected = {
        {HapticKind::Success},      {HapticKind::LightImpact}, {HapticKind::Vibration, 30},
        {HapticKind::MediumImpact}, {HapticKind::LightImpact}, {HapticKind::Failure},
    };
    EXPECT_EQ(recording.calls(), expected);
}

TEST(Haptics, ScopesRestoreTheHapticsBeforeThem) {
    RecordingHaptics outer;
    Haptics::Scope outerScope(outer);
    {
        RecordingHaptics inner;
        Haptics::Scope innerScope(inner);
        Haptics::Current().LightImpact();
        EXPECT_EQ(inner.calls().size(), 1u);
    }
    Haptics::Current().MediumImpact();
    // The light impact went to the inner recording alone, so the outer one holds nothing but the
    // call made after the inner scope ended.
    EXPECT_EQ(outer.calls(), std::vector<HapticCall>{{HapticKind::MediumImpact}});
}

TEST(Haptics, DesktopLogsAtDebugLevelAndCounts) {
    Log::StartCapture();
    DesktopHaptics desktop;
    desktop.LightImpact();
    desktop.LightImpact();
    desktop.Success();
    desktop.Vibrate(30);
    Log::StopCapture();

    EXPECT_EQ(desktop.Count(HapticKind::LightImpact), 2);
    EXPECT_EQ(desktop.Count(HapticKind::Success), 1);
    EXPECT_EQ(desktop.Count(HapticKind::Vibration), 1);
    EXPECT_EQ(desktop.Count(HapticKind::Failure), 0);
    EXPECT_EQ(desktop.total(), 4);
    EXPECT_TRUE(Log::HasCaptured(LogLevel::Debug, "Haptics: light impact"));
    EXPECT_TRUE(Log::HasCaptured(LogLevel::Debug, "Haptics: success"));
    EXPECT_TRUE(Log::HasCaptured(LogLevel::Debug, "Haptics: vibration 30 ms"));
    // One log line per call: two light impacts, a success and a vibration, the same four as in the
    // total.
    EXPECT_EQ(Log::Captured().size(), 4u);
}

}  // namespace
}  // namespace engine
