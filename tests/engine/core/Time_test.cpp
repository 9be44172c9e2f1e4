/*
 * Drives the static frame clock by hand: BeginFrame takes an absolute time in seconds, and
 * DeltaTime is its distance from the latest time seen. The state is shared, so both tests reset it
 * at start and end.
 */
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace {

using eng::Time;

TEST(Time, FramesAdvanceTheClock) {
    Time::Reset();
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::DeltaTime(), 0.0);
    // The first frame is measured from zero.
    Time::BeginFrame(0.5);
    EXPECT_DOUBLE_EQ(Time::DeltaTime(), 0.5);
    Time::BeginFrame(0.5 + 1.0 / 30);
    EXPECT_DOUBLE_EQ(Time::DeltaTime(), 1.0 / 30);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 0.5 + 1.0 / 30);
    Time::BeginFrame(10.0);  // a long stall is reported in full
    EXPECT_DOUBLE_EQ(Time::DeltaTime(), 10.0 - (0.5 + 1.0 / 30));
    EXPECT_EQ(Time::FrameCount(), 3);
    Time::BeginFrame(9.0);  // a clock going back never gives a negative frame
    EXPECT_EQ(Time::DeltaTime(), 0.0);
    // The clock keeps its latest time of 10.0 rather than following the step back.
    EXPECT_EQ(Time::RealtimeSinceStartup(), 10.0);
    Time::Reset();
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::RealtimeSinceStartup(), 0.0);
}

TEST(Time, TargetFrameRate) {
    Time::Reset();
    EXPECT_EQ(Time::TargetFrameRate(), 30);
    Time::SetTargetFrameRate(60);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    // Zero brings back the default rate.
    Time::SetTargetFrameRate(0);
    EXPECT_EQ(Time::TargetFrameRate(), 30);
    Time::Reset();
}

}  // namespace
