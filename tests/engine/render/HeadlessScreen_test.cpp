// The built program, headless, draws its first screen with Chinese text.
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing dump fails the text checks
// instead of throwing.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program with these arguments (no shell); its output goes to `log`.
int RunProgram(const std::vector<std::string>& args, const fs::path& log) {
    std::string program = LINGTAI_BINARY_PATH;
    std::vector<std::string> copy = args;
    // execv takes writable char pointers ending in a null. They point into program and copy, so
    // neither string may be changed or moved before the call.
    std::vector<char*> argv{program.data()};
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string logPath = log.string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        const int fd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // If the log cannot be opened the program still runs, writing to the streams inherited
        // from the test.
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    // Parent side: -1 covers a failed fork, a failed wait and a child ended by a signal, so it
    // cannot be mistaken for an exit status. 127 is what the child returns when execv fails.
    if (pid < 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Looks for the text as a whole quoted field between tabs, so "灵台" is not found in a field that
// reads "灵台修仙".
bool ShowsText(const std::string& dump, const std::string& text) {
    return dump.find("\t\"" + text + "\"\t") != std::string::npos;
}

TEST(HeadlessScreenTest, SixtyFramesShowTheAgreementOrTheTitleInChinese) {
    const fs::path dir = fs::temp_directory_path() / ("lingtai_headless_" + std::to_string(::getpid()));
    // The process id keeps simultaneous runs apart; this clears what an earlier run with the same
    // id may have left.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shot = dir / "out.png";
    const fs::path dump = dir / "ui.txt";
    // A closed local port: the time check fails at once instead of waiting on the network.
    const int code = RunProgram({"--data-dir", (dir / "data").string(), "--headless", "--frames", "60",
                                 "--time-source", "http://127.0.0.1:9/", "--screenshot", shot.string(),
                                 "--dump-ui", dump.string()},
                                dir / "output.txt");
    // A fatal check leaves the test before the final remove_all, so after a failure the files stay
    // in dir.
    ASSERT_EQ(code, 0) << ReadAll(dir / "output.txt");

    const std::string tree = ReadAll(dump);
    const bool agreement = ShowsText(tree, "用户协议与隐私政策") && ShowsText(tree, "同意");
    const bool title = ShowsText(tree, "灵台");
    EXPECT_TRUE(agreement || title) << tree;

    SDL_Surface* png = IMG_Load(shot.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    SDL_FreeSurface(png);
    fs::remove_all(dir);
}

}  // namespace
