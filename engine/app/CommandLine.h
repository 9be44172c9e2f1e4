#pragma once
// The program's flags: what the command line asked for, and its parser.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// What the command line asked for.
struct AppConfig {
    static constexpr int kMaxTimeSources = 4;

    std::string argv0;
    std::filesystem::path dataDir;    // empty: the system's folder for the app
    std::filesystem::path assetsDir;  // empty: next to the binary or the source tree's
    // The window (or virtual screen) size. Without --window the window opens
    // at the size it had when the game last closed, else at this one; either
    // is shrunk to fit the display.
    int width = 540;
    int height = 960;
    bool windowGiven = false;  // --window was on the command line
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

}  // namespace eng
