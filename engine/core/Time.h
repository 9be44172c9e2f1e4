#pragma once
// Frame clock. The frame loop calls BeginFrame once per frame with the seconds
// since start-up (real or virtual); everything else reads the frame's values.
#include <cstdint>

namespace eng {

class Time {
public:
    static constexpr int kDefaultTargetFrameRate = 30;

    // Seconds since start-up as of the current frame's start.
    static double RealtimeSinceStartup();
    // Duration of the current frame in seconds, uncapped (0 before the first frame).
    static double DeltaTime();
    // Frames begun so far.
    static int64_t FrameCount();
    static int TargetFrameRate();
    // A rate <= 0 restores the default of 30.
    static void SetTargetFrameRate(int framesPerSecond);

    // Delta = now - previous now (never negative); frame count + 1.
    static void BeginFrame(double nowSeconds);
    // Back to the start-up state (tests).
    static void Reset();
};

}  // namespace eng
