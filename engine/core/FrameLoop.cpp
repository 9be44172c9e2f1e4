/*
 * Reads the command line, opens the services and the window, and drives the canvas frame by frame
 * until something asks to quit. ParseCommandLine fills an AppConfig; Open sets up the data folder,
 * log, assets, clock, audio and renderer from it; Run then plays the script, runs frames and
 * writes the files asked for. Headless mode takes the same path with a virtual clock, no SDL
 * events and no sleeping. Open must succeed before frames run, and none run once the quit has been
 * delivered to the canvas.
 */
#include "engine/core/FrameLoop.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Assets.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/ScriptRunner.h"
#include "engine/core/Settings.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {

constexpr int kMaxWindowSide = 8192;
constexpr int64_t kMaxFrames = 100'000'000;
constexpr size_t kMaxUrlLength = 2048;

AppConfig& CurrentConfig() {
    static AppConfig config;
    return config;
}

// The whole text must be the number: "12" passes, while "12x", "+5" and a value too big for 64
// bits fail. Minus signs pass, so callers check the range.
bool ParseInt(std::string_view text, int64_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// w and h are written only when both sides are good. "540x960" splits at the first x; "1x2x3"
// fails because "2x3" is no number.
bool ParseWindow(std::string_view text, int& w, int& h) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int64_t a = 0, b = 0;
    if (!ParseInt(text.substr(0, x), a) || !ParseInt(text.substr(x + 1), b)) return false;
    if (a < 1 || b < 1 || a > kMaxWindowSide || b > kMaxWindowSide) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

bool IsHttpUrl(std::string_view url) {
    auto starts = [&](std::string_view p) {
        if (url.size() <= p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    if (url.size() > kMaxUrlLength || !(starts("http://") || starts("https://"))) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

// Runs one phase of the frame; a throw is logged and the frame goes on.
template <typename F>
void Guarded(const char* what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        LogError("{} failed: {}", what, e.what());
    } catch (...) {
        LogError("{} failed with an unknown exception", what);
    }
}

}  // namespace

const AppConfig& AppConfig::Current() { return CurrentConfig(); }
void AppConfig::SetCurrent(AppConfig config) { CurrentConfig() = std::move(config); }

std::string CommandLineHelp() {
    return "usage: lingtai [flags]\n"
           "  --data-dir DIR        saves and settings (default: the system's folder for the app)\n"
           "  --assets DIR          game resources (default: next to the program, else the source tree)\n"
           "  --window WxH          window or virtual screen size (default 540x960)\n"
           "  --time-source URL     network-time endpoint, http(s); up to four, in order\n"
           "  --headless            no window, no audio; virtual clock of 30 frames a second\n"
           "  --frames N            stop after N frames (after the script, if any)\n"
           "  --script FILE         commands to play, one a line\n"
           "  --screenshot FILE     write the last frame as a PNG at the end\n"
           "  --dump-ui FILE        write the visible node tree at the end\n"
           "  --help                this text\n"
           "Headless without --frames or --script runs 30 frames.\n";
}

// Works on a local config, so out is untouched when this returns false and error says why. A flag
// given twice keeps its last value, except --time-source, which collects them in order.
bool ParseCommandLine(int argc, const char* const* argv, AppConfig& out, std::string& error) {
    AppConfig cfg;
    if (argc > 0 && argv[0]) cfg.argv0 = argv[0];
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i] ? argv[i] : "";
        std::string_view value;
        bool hasInlineValue = false;
        if (arg.starts_with("--")) {
            if (size_t eq = arg.find('='); eq != std::string_view::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasInlineValue = true;
            }
        }
        auto flagOnly = [&]() {
            if (hasInlineValue) error = std::string(arg) + " takes no value";
            return !hasInlineValue;
        };
        // Takes the next argument whatever it looks like: "--script --headless" names a file
        // called "--headless". Advancing i keeps the outer loop from reading the value as a flag.
        auto needValue = [&]() {
            if (hasInlineValue) return true;
            if (i + 1 >= argc || !argv[i + 1]) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            if (!flagOnly()) return false;
            cfg.help = true;
        } else if (arg == "--headless") {
            if (!flagOnly()) return false;
            cfg.headless = true;
        } else if (arg == "--data-dir" || arg == "--assets" || arg == "--script" || arg == "--screenshot" ||
                   arg == "--dump-ui") {
            if (!needValue()) return false;
            if (value.empty()) {
                error = std::string(arg) + " needs a non-empty value";
                return false;
            }
            std::filesystem::path p{std::string(value)};
            if (arg == "--data-dir") cfg.dataDir = p;
            else if (arg == "--assets") cfg.assetsDir = p;
            else if (arg == "--script") cfg.script = p;
            else if (arg == "--screenshot") cfg.screenshot = p;
            else cfg.dumpUi = p;
        } else if (arg == "--window") {
            if (!needValue()) return false;
            if (!ParseWindow(value, cfg.width, cfg.height)) {
                error = "--window wants WIDTHxHEIGHT (1.." + std::to_string(kMaxWindowSide) + " each), got '" +
                        std::string(value) + "'";
                return false;
            }
        } else if (arg == "--frames") {
            if (!needValue()) return false;
            int64_t n = 0;
            // 0 is a real value: "--frames 0" runs no frames after the script, while leaving the
            // flag out falls to the defaults in Run.
            if (!ParseInt(value, n) || n < 0 || n > kMaxFrames) {
                error = "--frames wants a whole number from 0 to " + std::to_string(kMaxFrames) + ", got '" +
                        std::string(value) + "'";
                return false;
            }
            cfg.frames = n;
        } else if (arg == "--time-source") {
            if (!needValue()) return false;
            if (!IsHttpUrl(value)) {
                error = "--time-source wants an http:// or https:// address, got '" + std::string(value) + "'";
                return false;
            }
            if (cfg.timeSources.size() >= AppConfig::kMaxTimeSources) {
                error = "--time-source may be given at most " + std::to_string(AppConfig::kMaxTimeSources) + " times";
                return false;
            }
            cfg.timeSources.emplace_back(value);
        } else {
            error = arg.starts_with("-") ? "unknown flag " + std::string(arg) : "unexpected argument '" + std::string(arg) + "'";
            return false;
        }
    }
    out = std::move(cfg);
    return true;
}

FrameLoop::FrameLoop(AppConfig config) : config_(std::move(config)) {}

// Renderers go before the window they draw to, and the window before SDL's video. Each step
// depends on what was really made, so this also cleans up after an Open that stopped halfway.
FrameLoop::~FrameLoop() {
    canvas_.reset();  // components may still talk to audio and files while going
    screen_.reset();
    offscreen_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The order matters: the data folder is settled before the log, which is a file inside it. On
// failure error is set and opened_ stays false, so Run, RunFrame, Screenshot and DumpUi do
// nothing. A second call after success returns at once and does not create the game again.
bool FrameLoop::Open(std::string& error) {
    if (opened_) return true;
    std::error_code ec;
    if (!config_.dataDir.empty()) {
        std::filesystem::create_directories(config_.dataDir, ec);
        // The folder test decides, not the result of creating it, so a folder that already exists
        // is fine.
        if (!std::filesystem::is_directory(config_.dataDir, ec)) {
            error = "data folder " + config_.dataDir.string() + " can't be made";
            return false;
        }
        DataFolder::SetMain(std::make_shared<DataFolder>(config_.dataDir));
        Settings::SetMain(nullptr);
    }
    Log::Init((DataFolder::Main().Root() / "lingtai.log").string());

    if (!config_.assetsDir.empty()) {
        if (!std::filesystem::is_directory(config_.assetsDir, ec)) {
            error = "assets folder " + config_.assetsDir.string() + " not found";
            return false;
        }
        Assets::SetRoot(config_.assetsDir);
    } else {
        Assets::SetRoot(Assets::FindDefaultRoot(config_.argv0.empty() ? nullptr : config_.argv0.c_str()));
    }
    Fonts::EnsureLoaded();
    AppConfig::SetCurrent(config_);
    Time::Reset();
    Time::SetTargetFrameRate(Time::kDefaultTargetFrameRate);
    System::ClearQuit();

    if (config_.headless) {
        Audio::SetMain(std::make_shared<NullAudio>());
        nullRenderer_ = std::make_unique<NullRenderer>();
        nullRenderer_->SetRecording(false);
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("no video: ") + SDL_GetError() + " (try --headless)";
            return false;
        }
        // Set right after the init succeeds, so the destructor shuts video down even if the window
        // or renderer then fails.
        sdlVideo_ = true;
        window_ = SDL_CreateWindow("灵台", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.width,
                                   config_.height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            error = std::string("could not open the window: ") + SDL_GetError();
            return false;
        }
        screen_ = SdlRenderer::CreateForWindow(window_, &error);
        if (!screen_) return false;
        Audio::SetMain(std::make_shared<SdlMixerAudio>());
        SDL_StartTextInput();
        // The clock starts only now, so the time spent opening the window is not counted as play.
        startCounter_ = SDL_GetPerformanceCounter();
        nextFrameCounter_ = startCounter_;
    }
    // These are window units, the same as in mouse events; a high-density display may have more
    // pixels behind them.
    canvas_ = std::make_unique<Canvas>(config_.width, config_.height);
    opened_ = true;
    LogInfo("lingtai started: {}x{}{}, data in {}", config_.width, config_.height,
            config_.headless ? " headless" : "", DataFolder::Main().Root().string());
    // opened_ is already true here and Guarded keeps a throw in, so Open succeeds even when
    // creating the game fails; the log tells.
    if (onCreate) Guarded("creating the game", [&] { onCreate(*canvas_); });
    return true;
}

double FrameLoop::Now() const {
    // Headless time depends on frames alone: at 30 a second, frame 45 is at 1.5 seconds however
    // long it took to compute.
    if (config_.headless) return static_cast<double>(framesRun_) / Time::TargetFrameRate();
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

bool FrameLoop::Quitting() const { return quitRequested_ || quitDelivered_ || System::QuitRequested(); }

// The flag is set before the call, so a throw, or a quit handler that comes back here, can't make
// the canvas quit twice.
void FrameLoop::DeliverQuit() {
    if (quitDelivered_ || !canvas_) return;
    quitDelivered_ = true;
    Guarded("quitting", [&] { canvas_->Quit(); });
}

// Minimizing a window can send both a minimized and a focus-lost event; background_ lets only the
// first reach the canvas. Foreground mirrors this and does nothing unless Background went before.
void FrameLoop::Background() {
    if (background_ || !canvas_) return;
    background_ = true;
    Guarded("going to the background", [&] { canvas_->Background(); });
}

void FrameLoop::Foreground() {
    if (!background_ || !canvas_) return;
    background_ = false;
    Guarded("coming to the foreground", [&] { canvas_->Foreground(); });
}

void FrameLoop::HandleEvent(const SDL_Event& e) {
    Canvas& c = *canvas_;
    switch (e.type) {
        case SDL_QUIT:
        // Only a flag is set, so the frame in progress runs to its end; Run tells the canvas
        // afterwards.
        case SDL_APP_TERMINATING: quitRequested_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND: Background(); break;
        case SDL_APP_DIDENTERFOREGROUND: Foreground(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST: Background(); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED: Foreground(); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: c.SetScreenSize(e.window.data1, e.window.data2); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                pointerDown_ = true;
                c.PointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press seen here, so the canvas never gets an up
            // without its down.
            if (e.button.button == SDL_BUTTON_LEFT && pointerDown_) {
                pointerDown_ = false;
                c.PointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            c.PointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_TEXTINPUT: c.TextInput(e.text.text); break;
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                // This is the Back key of a phone; Escape does the same on a keyboard.
                case SDLK_AC_BACK: c.BackKey(); break;
                case SDLK_BACKSPACE: c.Backspace(); break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: c.Submit(); break;
                default: break;
            }
            break;
        default: break;
    }
}

void FrameLoop::PumpEvents() {
    // Without SDL video there is no event queue to read.
    if (!sdlVideo_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The guard is around each event, so a throw in one does not lose the rest of the queue.
        Guarded("input", [&] { HandleEvent(e); });
    }
}

void FrameLoop::RenderFrame() {
    // A successful Open leaves exactly one of the two: the window's renderer, or the null one when
    // headless.
    Renderer* r = screen_ ? static_cast<Renderer*>(screen_.get()) : nullRenderer_.get();
    Guarded("drawing", [&] { canvas_->Render(*r); });
}

// The clock moves first so the whole frame sees one time. Input and network come before the update
// so that it sees what they changed, and layout follows the update so that drawing uses fresh
// positions. Each phase has its own guard: a failing update is still laid out and drawn.
void FrameLoop::RunFrame() {
    if (!opened_ || quitDelivered_) return;
    ++framesRun_;
    Time::BeginFrame(Now());
    PumpEvents();
    Guarded("network", [] { HttpClient::Main().Poll(); });
    Guarded("update", [&] { canvas_->Update(Time::DeltaTime()); });
    Guarded("layout", [&] { canvas_->Layout(); });
    RenderFrame();
    // Copied into the loop's own flag, so the request holds here even if System's is cleared
    // later.
    if (System::QuitRequested()) quitRequested_ = true;
    Pace();
}

void FrameLoop::Pace() {
    if (config_.headless) return;
    const uint64_t freq = SDL_GetPerformanceFrequency();
    const uint64_t period = freq / static_cast<uint64_t>(Time::TargetFrameRate());
    // The next deadline is counted from the last one, not from now, so small oversleeps don't add
    // up. With 1,000,000 ticks and 30 frames a second the period is 33,333 ticks; a frame done
    // 13,333 ticks early sleeps 13 ms.
    nextFrameCounter_ += period;
    const uint64_t now = SDL_GetPerformanceCounter();
    // Up to one period late, the schedule stands and the next frame gets less sleep. Later than
    // that, it starts afresh from now.
    if (now >= nextFrameCounter_) {
        if (now - nextFrameCounter_ > period) nextFrameCounter_ = now;  // fell behind: don't rush to catch up
        return;
    }
    SDL_Delay(static_cast<Uint32>((nextFrameCounter_ - now) * 1000 / freq));
}

void FrameLoop::RunFrames(int64_t n) {
    // Quitting is asked before each frame, so a quit ends the run before n is reached.
    for (int64_t i = 0; i < n && !Quitting(); ++i) RunFrame();
}

void FrameLoop::Wait(double seconds) {
    // Written as a negation so that NaN is turned away as well.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    if (config_.headless) {
        // Part frames round up: at 30 a second, 0.5 seconds is 15 frames and 0.51 is 15.3, so 16.
        // The tiny subtraction keeps a rounding error just above a whole number from costing one
        // more frame.
        const double frames = std::ceil(seconds * Time::TargetFrameRate() - 1e-9);
        RunFrames(static_cast<int64_t>(std::max(1.0, frames)));
        return;
    }
    const double end = Now() + seconds;
    // At least one frame runs, however short the wait, and a quit cuts it short.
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
        // Draws the present state once more with the frame kept for SavePng to read; nothing is
        // updated, so game time stands still.
        screen_->SetKeepFrames(true);
        RenderFrame();
        screen_->SetKeepFrames(false);
        ok = screen_->SavePng(file.string());
    } else {
        // The null renderer makes no picture, so a headless screenshot needs a real one off
        // screen. It is made at the first screenshot and used again for later ones.
        if (!offscreen_) offscreen_ = SdlRenderer::CreateOffscreen(canvas_->ScreenWidth(), canvas_->ScreenHeight(), &error);
        if (!offscreen_) return false;
        // The tree may have changed since the last frame, or no frame may have run at all, as with
        // "--frames 0".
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
    // Buffered text may fail only when it reaches the disk; flushing first lets the check below
    // see it.
    out.flush();
    if (!out) {
        error = "could not write " + file.string();
        return false;
    }
    return true;
}

// Returns 0 when all went well, else 1. A failed script skips the frames, but the screenshot and
// dump are still written and the quit is still delivered.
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
        // An explicit count wins in both modes and runs after the script. Without one, a headless
        // run gets the default count only if there was no script, and a window runs until a quit.
        if (config_.frames) RunFrames(*config_.frames);
        else if (config_.headless && !scripted) RunFrames(kDefaultHeadlessFrames);
        else if (!config_.headless) {
            while (!Quitting()) RunFrame();
        }
    }
    std::string error;
    // The files are written before the quit is delivered, so they show the game as it was left,
    // and also when a quit has already been requested.
    if (!config_.screenshot.empty() && !Screenshot(config_.screenshot, error)) {
        std::fprintf(stderr, "lingtai: %s\n", error.c_str());
        rc = 1;
    }
    if (!config_.dumpUi.empty() && !DumpUi(config_.dumpUi, error)) {
        std::fprintf(stderr, "lingtai: %s\n", error.c_str());
        rc = 1;
    }
    DeliverQuit();
    return rc;
}

}  // namespace eng
