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

struct SDL_Window;
union SDL_Event;

namespace eng {

class Canvas;
class NullRenderer;
class Renderer;
class SdlRenderer;

// What the command line asked for.
struct AppConfig {
    static constexpr int kMaxTimeSources = 4;

    std::string argv0;
    std::filesystem::path dataDir;    // empty: the system's folder for the app
    std::filesystem::path assetsDir;  // empty: next to the binary or the source tree's
    int width = 540;
    int height = 960;
    std::vector<std::string> timeSources;  // network-time endpoints, in order
    bool headless = false;
    std::optional<int64_t> frames;
    std::filesystem::path script;
    std::filesystem::path screenshot;
    std::filesystem::path dumpUi;
    bool help = false;

    // The running program's configuration (the game reads the time sources here).
    static const AppConfig& Current();
    static void SetCurrent(AppConfig config);
};

// Parses the flags; false with a one-line reason in *error on anything wrong.
bool ParseCommandLine(int argc, const char* const* argv, AppConfig& out, std::string& error);
std::string CommandLineHelp();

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
    void HandleEvent(const SDL_Event& e);
    void PumpEvents();
    void RenderFrame();
    void Pace();

    AppConfig config_;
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
    bool pointerDown_ = false;
    int64_t framesRun_ = 0;
    uint64_t startCounter_ = 0;
    uint64_t nextFrameCounter_ = 0;
};

}  // namespace eng
