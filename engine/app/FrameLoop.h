#pragma once
// The program's frame loop: a window with real time, or headless with a
// virtual clock of 1/30 s per frame. Each frame: clock, input, HTTP
// completions, canvas update (routines, components, tweens), layout, render.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/EventPump.h"

struct SDL_Window;

namespace eng {

class Canvas;
class NullRenderer;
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

    Canvas& GetCanvas() { return *canvas_; }
    const AppConfig& Config() const { return config_; }
    bool Headless() const { return config_.headless; }
    bool InBackground() const { return background_; }
    int64_t FramesRun() const { return framesRun_; }
    // Seconds since Open: virtual when headless.
    double Now() const;

private:
    void PumpEvents();
    void RenderFrame();
    void Pace();

    AppConfig config_;
    EventPump events_;
    std::unique_ptr<Canvas> canvas_;
    std::unique_ptr<NullRenderer> nullRenderer_;
    std::unique_ptr<SdlRenderer> offscreen_;  // headless screenshots
    std::unique_ptr<SdlRenderer> screen_;     // the window's
    SDL_Window* window_ = nullptr;
    bool sdlVideo_ = false;
    bool opened_ = false;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
    bool background_ = false;
    int64_t framesRun_ = 0;
    uint64_t startCounter_ = 0;
    uint64_t nextFrameCounter_ = 0;
};

}  // namespace eng
