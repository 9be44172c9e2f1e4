/*
 * Opens the program's services and window, then drives the canvas frame by frame until something
 * asks to quit. Open must succeed first; Run then plays the script, runs the frames, writes the
 * requested files and delivers the quit. Each frame sets the time, takes input and network
 * results, updates, lays out, draws and waits for its slot. Headless runs go through the same
 * steps with a clock derived from the frame count, and without a window, sound or pacing.
 */
#include "engine/app/FrameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/app/ScriptRunner.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Assets.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {

// Runs one phase of the frame; a throw is logged and the frame goes on.
template <typename F>
void Guarded(const char* what, F&& fn) {
    // No exception leaves this function, so one failing phase does not stop the phases after it.
    try {
        fn();
    } catch (const std::exception& e) {
        LogError("{} failed: {}", what, e.what());
    } catch (...) {
        LogError("{} failed with an unknown exception", what);
    }
}

}  // namespace

// The event pump just stores the reference, so handing it this loop before construction is
// finished does no harm.
FrameLoop::FrameLoop(AppConfig config) : config_(std::move(config)), events_(*this) {}

FrameLoop::~FrameLoop() {
    canvas_.reset();  // components may still talk to audio and files while going
    // The renderers go before the window they draw into, and the window before the video
    // subsystem. The checks below let a loop whose Open failed halfway be destroyed as well.
    screen_.reset();
    offscreen_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool FrameLoop::Open(std::string& error) {
    // A second call changes nothing and does not run onCreate again.
    if (opened_) return true;
    std::error_code ec;
    if (!config_.dataDir.empty()) {
        std::filesystem::create_directories(config_.dataDir, ec);
        // This test decides, not the result of create_directories, so a folder that already exists
        // is fine and a plain file in its place is an error.
        if (!std::filesystem::is_directory(config_.dataDir, ec)) {
            error = "data folder " + config_.dataDir.string() + " can't be made";
            return false;
        }
        DataFolder::SetMain(std::make_shared<DataFolder>(config_.dataDir));
        Settings::SetMain(nullptr);
    }
    // The log lives in the data folder, so that must be chosen first; it opens before the claim so
    // that a refused claim can be logged.
    Log::Init((DataFolder::Main().Root() / "lingtai.log").string());
    // One program per data folder: two would each save over the other.
    if (!DataFolder::Main().Claim(error)) {
        LogError("{}", error);
        return false;
    }

    if (!config_.assetsDir.empty()) {
        if (!std::filesystem::is_directory(config_.assetsDir, ec)) {
            error = "assets folder " + config_.assetsDir.string() + " not found";
            return false;
        }
        Assets::SetRoot(config_.assetsDir);
    } else {
        Assets::SetRoot(Assets::FindDefaultRoot(config_.argv0.empty() ? nullptr : config_.argv0.c_str()));
    }
    // A window without Chinese text is no game; headless runs (tests) go on
    // with measured stand-ins.
    if (!Fonts::EnsureLoaded() && !config_.headless) {
        error = Fonts::kMissingFontHelp;
        return false;
    }
    // Published before onCreate, because the game reads its time sources from there.
    AppConfig::SetCurrent(config_);
    Time::Reset();
    Time::SetTargetFrameRate(Time::kDefaultTargetFrameRate);
    System::ClearQuit();

    if (config_.headless) {
        Audio::SetMain(std::make_shared<NullAudio>());
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("no video: ") + SDL_GetError() + " (try --headless)";
            return false;
        }
        // Set at once, so the destructor shuts the subsystem down even if a later step here fails.
        sdlVideo_ = true;
        bool fullscreen = false;
        // Must follow the video start, since it asks SDL for the size of the display.
        windowed_ = InitialWindowSize(fullscreen);
        window_ = SDL_CreateWindow("灵台", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowed_.width,
                                   windowed_.height,
                                   SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE |
                                       (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
        if (!window_) {
            error = std::string("could not open the window: ") + SDL_GetError();
            return false;
        }
        // The player cannot drag it smaller than this (nor than it was asked to be).
        SDL_SetWindowMinimumSize(window_, std::min(kMinWindow.width, windowed_.width),
                                 std::min(kMinWindow.height, windowed_.height));
        // The desktop may have placed it at another size.
        SDL_GetWindowSize(window_, &config_.width, &config_.height);
        screen_ = SdlRenderer::CreateForWindow(window_, &error);
        if (!screen_) return false;
        Audio::SetMain(std::make_shared<SdlMixerAudio>());
        SDL_StartTextInput();
        startCounter_ = SDL_GetPerformanceCounter();
        // The first frame's deadline counts from here.
        nextFrameCounter_ = startCounter_;
    }
    // Built last, when config_ holds the size the window really got.
    canvas_ = std::make_unique<Canvas>(config_.width, config_.height);
    opened_ = true;
    LogInfo("lingtai started: {}x{}{}, data in {}", config_.width, config_.height,
            config_.headless ? " headless" : "", DataFolder::Main().Root().string());
    // Runs with audio, screen and canvas in place. A throw is logged and Open still succeeds.
    if (onCreate) Guarded("creating the game", [&] { onCreate(*canvas_); });
    return true;
}

// Picks the size to open with: --window if given, else the saved one, else the default, fitted to
// the display. The saved fullscreen choice applies only without --window.
WindowSize FrameLoop::InitialWindowSize(bool& fullscreen) const {
    WindowSize want{config_.width, config_.height};
    fullscreen = false;
    if (!config_.windowGiven) {
        Settings& settings = Settings::Main();
        const int w = settings.GetInt(kWindowWidthKey, 0), h = settings.GetInt(kWindowHeightKey, 0);
        // Missing keys read as 0 and fail this test like a size that is too small. One short side
        // rejects the whole saved pair.
        if (w >= kMinWindow.width && h >= kMinWindow.height) want = {w, h};
        fullscreen = settings.GetInt(kWindowFullscreenKey, 0) != 0;
    }
    SDL_Rect usable{};
    const int display = 0;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = {};
    const WindowSize fitted = FitWindow(want, {usable.w, usable.h});
    if (!(fitted == want))
        LogInfo("window {}x{} does not fit the screen's {}x{}: opened at {}x{}", want.width, want.height, usable.w,
                usable.h, fitted.width, fitted.height);
    return fitted;
}

bool FrameLoop::Fullscreen() const {
    // SDL's desktop-fullscreen value is several bits and includes the plain fullscreen bit, so all
    // of them must be compared; a non-zero test would match plain fullscreen too.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void FrameLoop::ToggleFullscreen() {
    if (!window_) return;
    const bool to = !Fullscreen();
    // A refusal is only logged. The size is read back from the window afterwards, so the canvas
    // follows the real state either way.
    if (SDL_SetWindowFullscreen(window_, to ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        LogError("could not {} fullscreen: {}", to ? "go" : "leave", SDL_GetError());
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    WindowResized(w, h);
}

void FrameLoop::WindowResized(int width, int height) {
    if (!canvas_ || width <= 0 || height <= 0) return;
    // Remembers the last size outside fullscreen. Without this test, the settings would save the
    // whole screen as the window size.
    if (window_ && !Fullscreen()) windowed_ = {width, height};
    config_.width = width;
    config_.height = height;
    canvas_->SetScreenSize(width, height);
    // Forces the next frame to be replayed at the new size, even if the recorded drawing comes out
    // the same.
    recorder_.Invalidate();
}

void FrameLoop::RememberWindow() {
    if (!window_) return;
    Settings& settings = Settings::Main();
    // The settings write only what changed.
    settings.SetInt(kWindowWidthKey, windowed_.width);
    settings.SetInt(kWindowHeightKey, windowed_.height);
    settings.SetInt(kWindowFullscreenKey, Fullscreen() ? 1 : 0);
}

double FrameLoop::Now() const {
    // Headless time is the frame count over the frame rate: at 30 frames a second, frame 45 is at
    // 1.5 seconds however fast the machine runs.
    if (config_.headless) return static_cast<double>(framesRun_) / Time::TargetFrameRate();
    // Subtracts as integers first, which keeps the precision that large counter values would lose
    // as doubles.
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

bool FrameLoop::Quitting() const { return quitRequested_ || quitDelivered_ || System::QuitRequested(); }

void FrameLoop::DeliverQuit() {
    if (quitDelivered_ || !canvas_) return;
    // Set before the calls below, so a quit handler that leads back here does not start a second
    // quit.
    quitDelivered_ = true;
    // The two steps are guarded separately: if saving the window fails, the canvas still gets its
    // Quit.
    Guarded("remembering the window", [&] { RememberWindow(); });
    Guarded("quitting", [&] { canvas_->Quit(); });
}

void FrameLoop::Background() {
    // Together with Foreground this makes the canvas calls alternate: minimising and losing focus
    // in a row sends one Background, and Foreground does nothing unless a Background came before.
    if (background_ || !canvas_) return;
    background_ = true;
    Guarded("going to the background", [&] { canvas_->Background(); });
}

void FrameLoop::Foreground() {
    if (!background_ || !canvas_) return;
    background_ = false;
    Guarded("coming to the foreground", [&] { canvas_->Foreground(); });
}

void FrameLoop::PumpEvents() {
    if (!sdlVideo_) return;
    SDL_Event e;
    // Empties the whole queue each frame. The guard sits inside the loop, so a throwing handler
    // loses its own event and not the ones behind it.
    while (SDL_PollEvent(&e)) {
        Guarded("input", [&] { events_.Handle(e); });
    }
}

void FrameLoop::RenderFrame() {
    Guarded("drawing", [&] {
        // The canvas draws into a recorder first, and the window is touched only when the
        // recording changed. framesDrawn_ therefore counts changed frames, headless ones included.
        canvas_->Render(recorder_);
        if (!recorder_.Changed()) return;
        // Headless, the recorded frame is the drawing: nothing shows it.
        if (screen_) recorder_.Replay(*screen_);
        ++framesDrawn_;
    });
}

void FrameLoop::RunFrame() {
    if (!opened_ || quitDelivered_) return;
    // Raised before Now() is read, so the first headless frame is already one frame length past
    // zero.
    ++framesRun_;
    Time::BeginFrame(Now());
    PumpEvents();
    // Polled before the update, so whatever it delivers is there for this frame's update.
    Guarded("network", [] { HttpClient::Main().Poll(); });
    Guarded("update", [&] { canvas_->Update(Time::DeltaTime()); });
    // Comes after the update, so that the drawing below shows positions that match what the update
    // changed.
    Guarded("layout", [&] { canvas_->Layout(); });
    RenderFrame();
    if (System::QuitRequested()) quitRequested_ = true;
    Pace();
}

// Sleeps until a deadline that moves on by one period a frame, not by a period from now, so small
// errors do not add up. With 1,000,000 ticks a second and 30 frames, a period is 33,333 ticks; if
// the work took 10,000, the remaining 23,333 become a delay of 23 ms.
void FrameLoop::Pace() {
    if (config_.headless || !paced_) return;
    const uint64_t freq = SDL_GetPerformanceFrequency();
    const uint64_t period = freq / static_cast<uint64_t>(Time::TargetFrameRate());
    nextFrameCounter_ += period;
    const uint64_t now = SDL_GetPerformanceCounter();
    if (now >= nextFrameCounter_) {
        // Up to one period late, the old deadline stands and the next frames are shortened to
        // catch up. Beyond that the schedule restarts from now.
        if (now - nextFrameCounter_ > period) nextFrameCounter_ = now;  // fell behind: don't rush to catch up
        return;
    }
    SDL_Delay(static_cast<Uint32>((nextFrameCounter_ - now) * 1000 / freq));
}

void FrameLoop::RunFrames(int64_t n) {
    for (int64_t i = 0; i < n && !Quitting(); ++i) RunFrame();
}

void FrameLoop::Wait(double seconds) {
    // Written as a negation so that NaN is refused too; an infinite wait would end only at a quit.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    if (config_.headless) {
        // Rounds up to whole frames: at 30 a second, 0.5 s is 15 frames and 0.51 s is 16. The tiny
        // subtraction stops a rounding error just above a whole number from costing an extra
        // frame.
        const double frames = std::ceil(seconds * Time::TargetFrameRate() - 1e-9);
        RunFrames(static_cast<int64_t>(std::max(1.0, frames)));
        return;
    }
    const double end = Now() + seconds;
    // Runs at least one frame, however short the wait.
    do {
        RunFrame();
    } while (Now() < end && !Quitting());
}

bool FrameLoop::Screenshot(const std::filesystem::path& file, std::string& error) {
    if (!opened_) {
        error = "nothing to draw yet";
        return false;
    }
    bool ok = false;
    if (screen_) {
        // Frames are kept for this one drawing so that SavePng can use it, and the recorder is
        // invalidated because an unchanged picture would otherwise not be drawn at all.
        screen_->SetKeepFrames(true);
        recorder_.Invalidate();
        RenderFrame();
        screen_->SetKeepFrames(false);
        ok = screen_->SavePng(file.string());
    } else {
        // Created at the first headless screenshot and kept for later ones. The canvas is drawn
        // straight into it, past the recorder.
        if (!offscreen_) offscreen_ = SdlRenderer::CreateOffscreen(canvas_->ScreenWidth(), canvas_->ScreenHeight(), &error);
        if (!offscreen_) return false;
        Guarded("layout", [&] { canvas_->Layout(); });
        Guarded("drawing", [&] { canvas_->Render(*offscreen_); });
        ok = offscreen_->SavePng(file.string());
    }
    if (!ok) error = "could not write the screenshot " + file.string();
    return ok;
}

bool FrameLoop::DumpUi(const std::filesystem::path& file, std::string& error) {
    if (!opened_) {
        error = "no canvas yet";
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "could not write " + file.string();
        return false;
    }
    Guarded("dumping the tree", [&] { canvas_->DumpTree(out); });
    // A full disk may show up only when buffered data is written, so the stream is flushed before
    // its state is tested.
    out.flush();
    if (!out) {
        error = "could not write " + file.string();
        return false;
    }
    return true;
}

// Returns the exit code: 0, or 1 if the loop was not opened or if the script, screenshot or dump
// failed. A failed script skips the frames below, but the files are still written and the quit is
// still delivered.
int FrameLoop::Run() {
    if (!opened_) return 1;
    int rc = 0;
    bool scripted = false;
    if (!config_.script.empty()) {
        scripted = true;
        ScriptRunner runner(*this);
        if (!runner.RunFile(config_.script)) {
            std::fprintf(stderr, "%s\n", runner.Error().c_str());
            LogError("{}", runner.Error());
            rc = 1;
        }
    }
    if (rc == 0 && !Quitting()) {
        // An explicit count comes first and is run on top of the script's frames. Otherwise a
        // headless run gets its default only without a script, and a windowed one goes on until a
        // quit.
        if (config_.frames) RunFrames(*config_.frames);
        else if (config_.headless && !scripted) RunFrames(kDefaultHeadlessFrames);
        else if (!config_.headless) {
            while (!Quitting()) RunFrame();
        }
    }
    std::string error;
    if (!config_.screenshot.empty() && !Screenshot(config_.screenshot, error)) {
        std::fprintf(stderr, "lingtai: %s\n", error.c_str());
        rc = 1;
    }
    if (!config_.dumpUi.empty() && !DumpUi(config_.dumpUi, error)) {
        std::fprintf(stderr, "lingtai: %s\n", error.c_str());
        rc = 1;
    }
    // Comes after the screenshot and dump, so they show the game before its quit handlers run.
    // RunFrame does nothing from here on.
    DeliverQuit();
    return rc;
}

}  // namespace eng
