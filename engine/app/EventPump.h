#pragma once
// Turns the window's SDL events into the canvas's input and the loop's
// life-cycle calls (quit, background, foreground).
union SDL_Event;

namespace eng {

class FrameLoop;

class EventPump {
public:
    explicit EventPump(FrameLoop& loop) : loop_(loop) {}
    void Handle(const SDL_Event& e);

private:
    FrameLoop& loop_;
    bool pointerDown_ = false;
};

}  // namespace eng
