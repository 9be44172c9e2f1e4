#pragma once
// Two-level log (information, error) to standard error and, once set up, a file.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class Log {
public:
    enum class Level { Info, Error };

    // Empty path: standard error only. May be called again to move the file.
    static void Init(const std::string& logFilePath);
    static void Info(std::string_view message);
    static void Error(std::string_view message);
    // Lines below this level stay out of standard error (the file keeps them
    // all). Default: Info. Kept across Init.
    static void SetStderrLevel(Level level);
    // Tests: every line logged from now on is also appended to *sink, prefixed
    // "I " or "E ". nullptr stops capturing.
    static void SetCapture(std::vector<std::string>* sink);
    // Every line, whatever the levels, also goes to `tap` (prefixed like the
    // captured ones); an empty function removes it. The test runner keeps
    // each case's lines this way.
    static void SetTap(std::function<void(std::string_view line)> tap);
};

// Text from outside (what a server sent, a file's contents) made safe for a
// log line: control characters, DEL, the backslash and bytes that are not
// well-formed UTF-8 become \xNN escapes; printable text, Chinese included,
// stays as it is.
std::string Escaped(std::string_view text);

template <typename... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    Log::Info(fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    Log::Error(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace eng
