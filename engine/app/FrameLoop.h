#pragma once
// The program's frame loop: a window with real time, or headless with a
// virtual clock of 1/30 s per frame. Each frame: clock, input, HTTP
// completions, canvas update (routines, components, tweens), layout, render.
// A frame that would look like the last one is not drawn again.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/EventPump.h"
#include "engine/app/WindowFit.h"
#include "engine/render/FrameRecorder.h"

struct SDL_Window;

namespace eng {

class Canvas;
class Renderer;
class SdlRenderer;

class FrameLoop {
public:
    // Headless frames without --frames or a script.
    static constexpr int64_t kDefaultHeadlessFrames = 30;

    explicit FrameLoop(AppConfig config);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // The game builds itself on the canvas here, once, at the end of Open.
    std::function<void(Canvas&)> onCreate;

    // Folders, log, assets, font, audio, window or headless clock, canvas.
    bool Open(std::string& error);
    // Script, frames or the window's life, then --screenshot/--dump-ui and
    // the quit event. Returns the process exit code (0 ok, 1 failure).
    int Run();

    // One frame. Does nothing once the loop has quit.
    void RunFrame();
    // Up to n frames; stops early when quitting.
    void RunFrames(int64_t n);
    // Frames until `seconds` of game time have passed (at least one frame
    // for any positive wait).
    void Wait(double seconds);

    bool Screenshot(const std::filesystem::path& file, std::string& error);
    bool DumpUi(const std::filesystem::path& file, std::string& error);
    // The app leaves / comes back to the screen; repeated calls are ignored.
    void Background();
    void Foreground();
    // Ends the loop: the quit event reaches the canvas once.
    void RequestQuit() { quitRequested_ = true; }
    bool Quitting() const;
    void DeliverQuit();

    // The window between its size and the whole screen (F11). No-op headless.
    void ToggleFullscreen();
    bool Fullscreen() const;
    // The window's size changed (or it went fullscreen): the canvas follows.
    void WindowResized(int width, int height);
    // The window lost its picture (uncovered, restored): the next frame is drawn.
    void Redraw() { recorder_.Invalidate(); }
    // Window frames wait for the frame's time (30 a second) unless this is off (benchmarks).
    void SetPaced(bool paced) { paced_ = paced; }

    // Settings keys of the window remembered between runs.
    static constexpr const char* kWindowWidthKey = "window_width";
    static constexpr const char* kWindowHeightKey = "window_height";
    static constexpr const char* kWindowFullscreenKey = "window_fullscreen";

    Canvas& GetCanvas() { return *canvas_; }
    const AppConfig& Config() const { return config_; }
    bool Headless() const { return config_.headless; }
    bool InBackground() const { return background_; }
    int64_t FramesRun() const { return framesRun_; }
    // Frames that reached the renderer (the others looked like the one before).
    int64_t FramesDrawn() const { return framesDrawn_; }
    // Seconds since Open: virtual when headless.
    double Now() const;

private:
    void PumpEvents();
    void RenderFrame();
    void Pace();
    // The window's size: asked for, else remembered, shrunk to fit the display.
    WindowSize InitialWindowSize(bool& fullscreen) const;
    void RememberWindow();

    AppConfig config_;
    EventPump events_;
    std::unique_ptr<Canvas> canvas_;
    std::unique_ptr<SdlRenderer> offscreen_;  // headless screenshots
    std::unique_ptr<SdlRenderer> screen_;     // the window's
    SDL_Window* window_ = nullptr;
    WindowSize windowed_{};  // the window's size when it last was not fullscreen
    FrameRecorder recorder_;
    bool paced_ = true;
    bool sdlVideo_ = false;
    bool opened_ = false;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
    bool background_ = false;
    int64_t framesRun_ = 0;
    int64_t framesDrawn_ = 0;
    uint64_t startCounter_ = 0;
    uint64_t nextFrameCounter_ = 0;
};

}  // namespace eng
