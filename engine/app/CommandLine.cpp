/*
 * Turns argv into an AppConfig and keeps the configuration of the running program.
 * ParseCommandLine walks the arguments once, and small helpers check numbers, window sizes and
 * addresses before anything is stored. The first mistake ends the parse with a message in error
 * and leaves the caller's config untouched. Parsing does not publish the result: SetCurrent does
 * that, and until then Current() returns the defaults.
 */
#include "engine/app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <string_view>
#include <system_error>
#include <utility>

namespace eng {
namespace {

constexpr int kMaxWindowSide = 8192;
constexpr int64_t kMaxFrames = 100'000'000;
constexpr size_t kMaxUrlLength = 2048;

AppConfig& CurrentConfig() {
    static AppConfig config;
    return config;
}

// Accepts a whole decimal number and nothing else: "30" and "-5" pass, while "", "+5", "30x" and
// values beyond 64 bits fail. A negative number is valid here, so callers check the range. After a
// failure out may still have changed, as "30x" stores 30 first.
bool ParseInt(std::string_view text, int64_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseWindow(std::string_view text, int& w, int& h) {
    // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because
    // "720x2" is not a number.
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int64_t a = 0, b = 0;
    if (!ParseInt(text.substr(0, x), a) || !ParseInt(text.substr(x + 1), b)) return false;
    // The range is checked in 64 bits before narrowing, and w and h are written only once both
    // sides are good.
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

}  // namespace

const AppConfig& AppConfig::Current() { return CurrentConfig(); }
void AppConfig::SetCurrent(AppConfig config) { CurrentConfig() = std::move(config); }

std::string CommandLineHelp() {
    return "usage: lingtai [flags]\n"
           "  --data-dir DIR        saves and settings (default: the system's folder for the app)\n"
           "  --assets DIR          game resources (default: next to the program, else the source tree)\n"
           "  --window WxH          window or virtual screen size (default: the last window's, else 540x960;\n"
           "                        a window is shrunk to fit the screen; F11 toggles fullscreen)\n"
           "  --time-source URL     network-time endpoint, http(s); up to four, in order\n"
           "  --headless            no window, no audio; virtual clock of 30 frames a second\n"
           "  --frames N            stop after N frames (after the script, if any)\n"
           "  --script FILE         commands to play, one a line\n"
           "  --screenshot FILE     write the last frame as a PNG at the end\n"
           "  --dump-ui FILE        write the visible node tree at the end\n"
           "  --help                this text\n"
           "Headless without --frames or --script runs 30 frames.\n";
}

bool ParseCommandLine(int argc, const char* const* argv, AppConfig& out, std::string& error) {
    // Flags collect in a local copy that reaches out only at the end. A repeated flag overwrites
    // its earlier value, except --time-source, which adds to the list.
    AppConfig cfg;
    if (argc > 0 && argv[0]) cfg.argv0 = argv[0];
    for (int i = 1; i < argc; ++i) {
        // A null entry is treated as empty text and ends up as an unexpected argument.
        std::string_view arg = argv[i] ? argv[i] : "";
        std::string_view value;
        bool hasInlineValue = false;
        if (arg.starts_with("--")) {
            // The cut is at the first '=', so "--data-dir=a=b" keeps "a=b" as its value.
            // Single-dash arguments are not split, which makes "-h=1" an unknown flag.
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
        auto needValue = [&]() {
            if (hasInlineValue) return true;
            if (i + 1 >= argc || !argv[i + 1]) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            // Takes the next argument and moves i past it, whatever it looks like: "--script
            // --headless" reads "--headless" as the file name.
            value = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            if (!flagOnly()) return false;
            // Parsing goes on after --help, so a wrong flag later on still fails.
            cfg.help = true;
        } else if (arg == "--headless") {
            if (!flagOnly()) return false;
            cfg.headless = true;
        } else if (arg == "--data-dir" || arg == "--assets" || arg == "--script" || arg == "--screenshot" ||
                   arg == "--dump-ui") {
            if (!needValue()) return false;
            // An empty path in AppConfig means the flag was not given, so an explicit empty value
            // such as "--assets=" has to be refused.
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
            cfg.windowGiven = true;
        } else if (arg == "--frames") {
            if (!needValue()) return false;
            int64_t n = 0;
            if (!ParseInt(value, n) || n < 0 || n > kMaxFrames) {
                error = "--frames wants a whole number from 0 to " + std::to_string(kMaxFrames) + ", got '" +
                        std::string(value) + "'";
                return false;
            }
            // The optional keeps 0 apart from no flag at all: 0 runs no frames, while a missing
            // flag leaves the choice to FrameLoop::Run.
            cfg.frames = n;
        } else if (arg == "--time-source") {
            if (!needValue()) return false;
            if (!IsHttpUrl(value)) {
                error = "--time-source wants an http:// or https:// address, got '" + std::string(value) + "'";
                return false;
            }
            // Tested before adding, so the fourth address is accepted and a fifth is an error.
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

}  // namespace eng
