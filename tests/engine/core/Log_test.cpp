/*
 * Runs the process-wide logger through its static calls, sending lines to a file in a temporary
 * folder and to vectors, then reading both back. The file, the capture vector, the tap and the
 * standard-error level are shared by the whole process and outlast a single test. A test that
 * hands the logger a vector therefore detaches it before the vector dies, and tests that open a
 * file call Init again before they return.
 */
#include "engine/core/Log.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>
#include <sstream>

namespace {

TEST(Log, CaptureAndFile) {
    lingtai::test::TempDir dir;
    const auto file = dir / "lingtai.log";
    eng::Log::Init(file.string());
    std::vector<std::string> lines;
    eng::Log::SetCapture(&lines);
    eng::Log::Info("灵台 started");
    eng::LogError("slot {0} unreadable: {1}", 2, "bad digest");
    // From here on only the file gets lines, so the vector ends with two entries while the file
    // holds all three messages.
    eng::Log::SetCapture(nullptr);
    eng::LogInfo("not captured");
    EXPECT_EQ(lines, (std::vector<std::string>{"I 灵台 started", "E slot 2 unreadable: bad digest"}));

    // The file is read before the closing Init call, so each line must already be on disk when its
    // logging call returns.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("灵台 started"), std::string::npos);
    EXPECT_NE(text.str().find("slot 2 unreadable: bad digest"), std::string::npos);
    EXPECT_NE(text.str().find("not captured"), std::string::npos);
    eng::Log::Init("");
}

// What a server or a file says reaches the log on one line, unable to steer
// a terminal; readable text, Chinese included, stays as it is.
TEST(Log, EscapedKeepsTextAndEscapesControls) {
    const struct {
        // std::string rather than a char pointer, so that the last case can carry a NUL in its 7
        // bytes. The backslash is escaped as well, which keeps text that already reads \x0a apart
        // from an escaped line feed.
        std::string in;
        std::string out;
    } cases[] = {
        {"Tue, 30 Dec 2025 05:31:00 GMT", "Tue, 30 Dec 2025 05:31:00 GMT"},
        {"灵台 ok", "灵台 ok"},
        {"a\r\nE forged", "a\\x0d\\x0aE forged"},
        {"\x1b[2J\x07\x7f", "\\x1b[2J\\x07\\x7f"},
        {"back\\slash", "back\\x5cslash"},
        {"c1 \xc2\x9b end", "c1 \\xc2\\x9b end"},                   // U+009B, a terminal's escape
        {"rtl \xe2\x80\xae x", "rtl \\xe2\\x80\\xae x"},         // U+202E
        {"bad \xff\xc3", "bad \\xff\\xc3"},                         // not UTF-8
        {std::string("nul\0end", 7), "nul\\x00end"},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::Escaped(c.in), c.out) << c.in;
}

TEST(Log, ALinkInTheLogFilesPlaceIsNotWrittenThrough) {
    lingtai::test::TempDir dir;
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the link is made.
    std::ofstream(dir / "outside.txt") << "keep";
    std::filesystem::create_symlink(dir / "outside.txt", dir / "lingtai.log");
    eng::Log::Init((dir / "lingtai.log").string());
    eng::Log::Info("a line");
    eng::Log::Init("");
    std::ifstream in(dir / "outside.txt");
    std::stringstream text;
    text << in.rdbuf();
    // Whole-text equality catches appending through the link as well as truncation.
    EXPECT_EQ(text.str(), "keep");
}

TEST(Log, UnopenableFileStillLogs) {
    eng::Log::Init("/nonexistent-folder-for-lingtai/x.log");
    std::vector<std::string> lines;
    eng::Log::SetCapture(&lines);
    eng::Log::Info("still here");
    eng::Log::SetCapture(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"I still here"}));
    eng::Log::Init("");
}

TEST(Log, StandardErrorTakesOnlyTheLevelAskedForAndTheTapTakesEverything) {
    lingtai::test::TempDir dir;
    const auto file = dir / "lingtai.log";
    std::vector<std::string> tapped;
    // Set before the first Init and not set again, so the tap too has to hold across both Init
    // calls.
    eng::Log::SetTap([&](std::string_view line) { tapped.emplace_back(line); });
    eng::Log::SetStderrLevel(eng::Log::Level::Info);
    eng::Log::Init(file.string());
    ::testing::internal::CaptureStderr();
    eng::Log::Info("info while everything shows");
    const std::string all = ::testing::internal::GetCapturedStderr();
    // The level holds across Init, which the program calls once its data folder is known.
    eng::Log::SetStderrLevel(eng::Log::Level::Error);
    eng::Log::Init(file.string());
    ::testing::internal::CaptureStderr();
    eng::Log::Info("quiet info");
    eng::Log::Error("loud error");
    const std::string errorsOnly = ::testing::internal::GetCapturedStderr();
    // The tap holds a reference to the local vector and must go before the test returns.
    eng::Log::SetTap({});
    eng::Log::Info("not tapped");
    eng::Log::Init("");

    EXPECT_NE(all.find("info while everything shows"), std::string::npos) << all;
    EXPECT_EQ(errorsOnly.find("quiet info"), std::string::npos) << errorsOnly;
    EXPECT_NE(errorsOnly.find("loud error"), std::string::npos) << errorsOnly;
    EXPECT_EQ(tapped, (std::vector<std::string>{"I info while everything shows", "I quiet info", "E loud error"}));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("quiet info"), std::string::npos);
    EXPECT_NE(text.str().find("loud error"), std::string::npos);
}

}  // namespace
