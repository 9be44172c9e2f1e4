#pragma once
// Plays a script against the running program, as a player would:
//   tap PATH | tap-text TEXT | type PATH TEXT | key back | frames N |
//   wait SECONDS | screenshot FILE | dump FILE | background | quit
// One command a line; blank lines and lines starting with '#' are skipped.
// A few frames run after each action so it takes effect before the next.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class FrameLoop;

class ScriptRunner {
public:
    static constexpr int kSettleFrames = 3;
    static constexpr int64_t kMaxFramesPerCommand = 10'000'000;
    static constexpr double kMaxWaitSeconds = 86400.0;

    explicit ScriptRunner(FrameLoop& loop) : loop_(loop) {}

    // Runs the commands in order; stops at the first failure (false, see
    // Error) or when the program quits (true).
    bool Run(std::string_view script, std::string_view sourceName = "script");
    bool RunFile(const std::filesystem::path& file);

    // "<source>:<line>: <command>: <why>" of the failure, else empty.
    const std::string& Error() const { return error_; }
    int CommandsRun() const { return commandsRun_; }
    bool QuitByScript() const { return quitByScript_; }

private:
    // Empty on success, else why the command failed.
    std::string Execute(std::string_view command, std::string_view rest);
    void Settle();

    FrameLoop& loop_;
    std::string error_;
    int commandsRun_ = 0;
    bool quitByScript_ = false;
};

}  // namespace eng
