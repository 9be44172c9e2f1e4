#include "engine/core/Time.h"

namespace eng {
namespace {

struct Clock {
    double now = 0.0;
    double delta = 0.0;
    int64_t frames = 0;
    int targetFrameRate = Time::kDefaultTargetFrameRate;
};

Clock& State() {
    static Clock clock;
    return clock;
}

}  // namespace

double Time::RealtimeSinceStartup() { return State().now; }
double Time::DeltaTime() { return State().delta; }
int64_t Time::FrameCount() { return State().frames; }
int Time::TargetFrameRate() { return State().targetFrameRate; }

void Time::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : kDefaultTargetFrameRate;
}

void Time::BeginFrame(double nowSeconds) {
    Clock& c = State();
    c.delta = nowSeconds > c.now ? nowSeconds - c.now : 0.0;
    if (nowSeconds > c.now) c.now = nowSeconds;
    ++c.frames;
}

void Time::Reset() { State() = Clock{}; }

}  // namespace eng
