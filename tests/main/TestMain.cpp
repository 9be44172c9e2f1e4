// The test programs' main: GoogleTest and GoogleMock, with a quiet log. Only
// errors reach standard error while the tests run; every line a case logs is
// kept, and printed after the case when it fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace {

class CaseLog : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }
    void OnTestEnd(const ::testing::TestInfo& info) override {
        std::vector<std::string> lines;
        {
            std::lock_guard lock(mutex_);
            lines.swap(lines_);
        }
        if (!info.result()->Failed() || lines.empty()) return;
        std::fprintf(stderr, "---- log of %s.%s (%zu lines) ----\n", info.test_suite_name(), info.name(), lines.size());
        for (const std::string& l : lines) std::fprintf(stderr, "%s\n", l.c_str());
        std::fprintf(stderr, "---- end of the log ----\n");
    }
    void Add(std::string_view line) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    // No window and no sound device, unless the one who runs the tests asks.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::Log::SetStderrLevel(eng::Log::Level::Error);
    auto* caseLog = new CaseLog;  // owned by GoogleTest's listener list
    ::testing::UnitTest::GetInstance()->listeners().Append(caseLog);
    eng::Log::SetTap([caseLog](std::string_view line) { caseLog->Add(line); });
    const int rc = RUN_ALL_TESTS();
    eng::Log::SetTap({});
    return rc;
}
