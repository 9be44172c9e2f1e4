#include "engine/core/Log.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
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
    eng::Log::SetCapture(nullptr);
    eng::LogInfo("not captured");
    EXPECT_EQ(lines, (std::vector<std::string>{"I 灵台 started", "E slot 2 unreadable: bad digest"}));

    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("灵台 started"), std::string::npos);
    EXPECT_NE(text.str().find("slot 2 unreadable: bad digest"), std::string::npos);
    EXPECT_NE(text.str().find("not captured"), std::string::npos);
    eng::Log::Init("");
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

}  // namespace
