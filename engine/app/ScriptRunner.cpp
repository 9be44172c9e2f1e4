/*
 * Plays a text script line by line against a FrameLoop. Run cuts the text into lines, FirstWord
 * splits each into a command and its argument, and Execute turns them into calls on the loop or
 * its canvas. An empty string from Execute means success; other text is the reason, which Run puts
 * into error_ with the source and line before it stops. Commands that act on the program end in
 * Settle, so the next line meets their result.
 */
#include "engine/app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/app/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {

std::string_view Trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Splits off the first word; `rest` is what follows, trimmed.
std::string_view FirstWord(std::string_view s, std::string_view& rest) {
    // Expects `s` without leading blanks, or the first word would come out empty; both callers
    // pass trimmed text. "type a/b  hello world" gives "type" and "a/b  hello world", and a second
    // call on that gives "a/b" and "hello world".
    const size_t end = s.find_first_of(" \t");
    if (end == std::string_view::npos) {
        rest = {};
        return s;
    }
    rest = Trim(s.substr(end));
    return s.substr(0, end);
}

}  // namespace

void ScriptRunner::Settle() { loop_.RunFrames(kSettleFrames); }

std::string ScriptRunner::Execute(std::string_view command, std::string_view rest) {
    Canvas& canvas = loop_.GetCanvas();
    auto noArgs = [&]() -> std::string { return rest.empty() ? "" : "takes no argument"; };

    if (command == "tap" || command == "tap-text") {
        if (rest.empty()) return command == "tap" ? "needs a node path" : "needs a button label";
        std::string why = command == "tap" ? canvas.Tap(std::string(rest)) : canvas.TapText(std::string(rest));
        if (!why.empty()) return why;
        Settle();
        return {};
    }
    if (command == "type") {
        std::string_view text;
        // Only the path is required: with nothing after it, the canvas is handed an empty text.
        const std::string_view path = FirstWord(rest, text);
        if (path.empty()) return "needs a node path and a text";
        std::string why = canvas.Type(std::string(path), std::string(text));
        if (!why.empty()) return why;
        Settle();
        return {};
    }
    if (command == "key") {
        if (rest != "back") return rest.empty() ? "needs a key name (back)" : "unknown key '" + std::string(rest) + "'";
        canvas.BackKey();
        Settle();
        return {};
    }
    if (command == "frames") {
        int64_t n = -1;
        const char* end = rest.data() + rest.size();
        auto [ptr, ec] = std::from_chars(rest.data(), end, n);
        // The whole argument must be the number: "12x" parses as 12 but leaves ptr short of end,
        // and a value too large for int64_t comes back in ec. 0 is accepted and runs no frames.
        if (rest.empty() || ec != std::errc() || ptr != end || n < 0 || n > kMaxFramesPerCommand)
            return "wants a whole number of frames from 0 to " + std::to_string(kMaxFramesPerCommand);
        loop_.RunFrames(n);
        return {};
    }
    if (command == "wait") {
        double s = -1.0;
        const char* end = rest.data() + rest.size();
        auto [ptr, ec] = std::from_chars(rest.data(), end, s);
        // from_chars also reads "nan", for which both range comparisons are false, so isfinite is
        // what rejects it.
        if (rest.empty() || ec != std::errc() || ptr != end || !std::isfinite(s) || s < 0.0 || s > kMaxWaitSeconds)
            return "wants seconds from 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds));
        loop_.Wait(s);
        return {};
    }
    if (command == "screenshot" || command == "dump") {
        if (rest.empty()) return "needs a file name";
        std::string why;
        const bool ok = command == "screenshot" ? loop_.Screenshot(std::filesystem::path(std::string(rest)), why)
                                                : loop_.DumpUi(std::filesystem::path(std::string(rest)), why);
        return ok ? std::string() : why;
    }
    if (command == "background") {
        if (auto e = noArgs(); !e.empty()) return e;
        // Away and back, as a player switching apps.
        loop_.Background();
        loop_.Foreground();
        Settle();
        return {};
    }
    if (command == "quit") {
        if (auto e = noArgs(); !e.empty()) return e;
        // Set before Run looks at it, so Run can stop right after this command and QuitByScript
        // can tell a scripted quit from one the program made itself.
        quitByScript_ = true;
        loop_.RequestQuit();
        return {};
    }
    return "unknown command";
}

bool ScriptRunner::Run(std::string_view script, std::string_view sourceName) {
    error_.clear();
    // Drops a UTF-8 byte order mark, which would otherwise stick to the first command and make it
    // unknown.
    if (script.starts_with("\xEF\xBB\xBF")) script.remove_prefix(3);
    // Let the first frame lay the screen out before anything is tapped.
    if (loop_.FramesRun() == 0) loop_.RunFrame();
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= script.size()) {
        size_t nl = script.find('\n', pos);
        if (nl == std::string_view::npos) nl = script.size();
        const std::string_view line = Trim(script.substr(pos, nl - pos));
        pos = nl + 1;
        // Counted before blank lines and comments are skipped, so the number in an error matches
        // the line in the file.
        ++lineNo;
        if (line.empty() || line.front() == '#') {
            if (nl >= script.size()) break;
            continue;
        }
        // Tested only once a real command is found, so trailing blanks or comments after a quit
        // don't log a skipped script.
        if (loop_.Quitting()) {
            LogInfo("{}:{}: the game has quit; the rest of the script is skipped", sourceName, lineNo);
            return true;
        }
        std::string_view rest;
        const std::string_view command = FirstWord(line, rest);
        const std::string why = Execute(command, rest);
        if (!why.empty()) {
            error_ = std::string(sourceName) + ":" + std::to_string(lineNo) + ": " + std::string(command) + ": " + why;
            return false;
        }
        // Counts successful commands, quit included, and adds up over several Run calls, as only
        // error_ is cleared at the start.
        ++commandsRun_;
        if (quitByScript_) return true;
        if (nl >= script.size()) break;
    }
    return true;
}

bool ScriptRunner::RunFile(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are; the '\r' of a Windows line ending is removed later
    // by Trim.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error_ = file.string() + ": can't read the script";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary string lives until Run returns, so the views Run takes into it stay valid
    // throughout.
    return Run(text.str(), file.string());
}

}  // namespace eng
