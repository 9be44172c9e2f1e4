/*
 * Passes each message through one spdlog logger to standard error and, if a usable path was given,
 * to a rotating file, then to the optional capture list and tap. The logger and those hooks sit in
 * one state behind a mutex, so lines from several threads come out one after another. Init swaps
 * in a new logger; a message logged earlier creates one for standard error alone.
 */
#include "engine/core/Log.h"

#include "engine/core/Utf8.h"

#include <spdlog/logger.h>
#include <sys/stat.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <memory>
#include <mutex>

namespace eng {
namespace {

constexpr size_t kMaxLogFileBytes = 1024 * 1024;
// Rotated files kept beside the one being written, so the log takes about 3 MiB on disk at most.
constexpr size_t kKeptLogFiles = 2;

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    std::vector<std::string>* capture = nullptr;
    std::function<void(std::string_view)> tap;
    spdlog::level::level_enum stderrLevel = spdlog::level::info;
};

LogState& State() {
    static LogState state;
    return state;
}

std::shared_ptr<spdlog::logger> MakeLogger(const std::string& filePath, spdlog::level::level_enum stderrLevel) {
    std::vector<spdlog::sink_ptr> sinks;
    // The standard error sink must stay first: SetStderrLevel changes the front sink.
    sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    sinks.back()->set_level(stderrLevel);
    std::string fileError;
    struct stat st {};
    if (!filePath.empty() && ::lstat(filePath.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // Never written through a link or into a device planted in its place.
        fileError = "not a regular file";
    } else if (!filePath.empty()) {
        // The sink opens the file in its constructor and throws on failure; the logger then goes
        // on with standard error alone.
        try {
            sinks.push_back(
                std::make_shared<spdlog::sinks::rotating_file_sink_mt>(filePath, kMaxLogFileBytes, kKeptLogFiles));
        } catch (const std::exception& e) {
            fileError = e.what();
        }
    }
    auto logger = std::make_shared<spdlog::logger>("lingtai", sinks.begin(), sinks.end());
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e %L %v");
    // Both levels pass the logger itself; only the first sink's own level holds information lines
    // back, so the file still gets them.
    logger->set_level(spdlog::level::info);
    logger->flush_on(spdlog::level::info);
    if (!fileError.empty()) logger->error("cannot open log file {}: {}", filePath, fileError);
    return logger;
}

void Write(spdlog::level::level_enum level, const char* prefix, std::string_view message) {
    LogState& s = State();
    // Held during the tap call too, and std::mutex is not recursive: a tap must not log or call
    // Log's setters.
    std::lock_guard lock(s.mutex);
    if (!s.logger) s.logger = MakeLogger({}, s.stderrLevel);
    // Passed as an argument, not as the format, so braces in a message come out unchanged.
    s.logger->log(level, "{}", message);
    if (s.capture) s.capture->push_back(std::string(prefix) + std::string(message));
    if (s.tap) s.tap(std::string(prefix) + std::string(message));
}

}  // namespace

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto escape = [&out](std::string_view bytes) {
        for (unsigned char c : bytes) out += fmt::format("\\x{:02x}", c);
    };
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        char32_t cp = 0;
        // Moves i on, so start to i spans the bytes of one character. A newline becomes \x0a;
        // U+0085, two bytes in UTF-8, becomes \xc2\x85.
        const bool wellFormed = NextUtf8(text, i, cp);
        const std::string_view bytes = text.substr(start, i - start);
        // C0 and C1 controls, DEL, the line and paragraph separators, the
        // direction overrides, and the backslash that starts our escapes.
        const bool control = cp < 0x20 || (cp >= 0x7f && cp < 0xa0) || (cp >= 0x2028 && cp <= 0x202e) ||
                             (cp >= 0x2066 && cp <= 0x2069);
        if (!wellFormed || control || cp == '\\')
            escape(bytes);
        else
            out += bytes;
    }
    return out;
}

void Log::Init(const std::string& logFilePath) {
    LogState& s = State();
    spdlog::level::level_enum stderrLevel;
    {
        std::lock_guard lock(s.mutex);
        stderrLevel = s.stderrLevel;
    }
    // Built outside the lock, so other threads can log while the file is being opened.
    auto logger = MakeLogger(logFilePath, stderrLevel);
    std::lock_guard lock(s.mutex);
    s.logger = std::move(logger);
}

void Log::SetStderrLevel(Level level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrLevel = level == Level::Info ? spdlog::level::info : spdlog::level::err;
    if (s.logger) s.logger->sinks().front()->set_level(s.stderrLevel);
}

void Log::SetTap(std::function<void(std::string_view line)> tap) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.tap = std::move(tap);
}

void Log::Info(std::string_view message) { Write(spdlog::level::info, "I ", message); }

void Log::Error(std::string_view message) { Write(spdlog::level::err, "E ", message); }

void Log::SetCapture(std::vector<std::string>* sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.capture = sink;
}

}  // namespace eng
