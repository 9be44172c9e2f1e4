// Runs the built program the way a tester would.
#include "engine/core/DataFolder.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// exitCode starts at -1, which none of the expected codes (0, 1 and 2) can match by accident.
struct Outcome {
    int exitCode = -1;
    std::string err;
};

class ProgramTest : public ::testing::Test {
protected:
    // The process id and the test's name go into the folder name, so tests running side by side in
    // separate processes don't share files. remove_all clears what an earlier process with the
    // same id may have left.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("lingtai_app_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Arguments are fixed strings of this test and temp paths, quoted.
    Outcome Run(const std::string& args) {
        // Each run overwrites this file, so an Outcome holds the messages of its own run and not
        // of the one before.
        const fs::path errFile = dir / "stderr.txt";
        // The shell sets the two driver variables for this one command, which then needs neither a
        // screen nor a sound card. All runs in a test share the folder dir/data. args goes to the
        // shell as it is, so callers pass paths through Path or Script, which put quotes round
        // them.
        const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(LINGTAI_BINARY_PATH) +
                                "' --data-dir '" + (dir / "data").string() + "' " + args + " >/dev/null 2>'" +
                                errFile.string() + "'";
        // system returns a wait status and not the exit code itself, so the macros unpack it.
        // Anything but a normal exit becomes -1.
        const int status = std::system(cmd.c_str());
        Outcome o;
        o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errFile);
        std::stringstream s;
        s << in.rdbuf();
        o.err = s.str();
        return o;
    }
    // The unnamed stream closes at the end of its statement, so the text is on disk before the
    // program opens it. A second call overwrites the first script; run each one before making the
    // next.
    std::string Script(const std::string& text) {
        const fs::path p = dir / "script.txt";
        std::ofstream(p) << text;
        return "'" + p.string() + "'";
    }
    // Only builds the quoted name. The file need not exist, which the tests for missing and
    // unwritable files rely on.
    std::string Path(const char* name) { return "'" + (dir / name).string() + "'"; }

    fs::path dir;
};

TEST_F(ProgramTest, HeadlessScreenshotIsAPngOfTheWindowSize) {
    // No --window is given, so the 540 by 960 checked below is the program's default size.
    const Outcome o = Run("--headless --frames 30 --screenshot " + Path("out.png"));
    ASSERT_EQ(o.exitCode, 0) << o.err;
    SDL_Surface* png = IMG_Load((dir / "out.png").string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    SDL_FreeSurface(png);

    ASSERT_EQ(Run("--headless --window 300x200 --frames 1 --screenshot " + Path("small.png")).exitCode, 0);
    png = IMG_Load((dir / "small.png").string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 300);
    EXPECT_EQ(png->h, 200);
    SDL_FreeSurface(png);
}

TEST_F(ProgramTest, WindowedRunDrawsTheWindowUnderTheDummyVideoDriver) {
    // Without --headless the program opens a window, which works on a machine with no display
    // because Run picks the dummy video driver.
    const Outcome o = Run("--window 200x100 --frames 3 --screenshot " + Path("window.png"));
    ASSERT_EQ(o.exitCode, 0) << o.err;
    SDL_Surface* png = IMG_Load((dir / "window.png").string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 200);
    EXPECT_EQ(png->h, 100);
    SDL_FreeSurface(png);
}

TEST_F(ProgramTest, BadFlagsExitWithTwoAndAReason) {
    // Code 2 means a bad command line, while the tests below expect 1 for a folder in use or an
    // output that can't be written. The message must name the flag, so a bare exit code is not
    // enough.
    Outcome o = Run("--headless --frames nope");
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_NE(o.err.find("--frames"), std::string::npos) << o.err;
    o = Run("--wobble");
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_NE(o.err.find("unknown flag --wobble"), std::string::npos) << o.err;
    EXPECT_EQ(Run("--help").exitCode, 0);
}

// This test holds the data folder, as a first program would: the second one
// says so on standard error and in the folder's log, and stops.
TEST_F(ProgramTest, SecondProgramOnTheSameDataFolderExitsWithAReason) {
    // This must be the folder that Run passes as --data-dir, and first must stay alive until Run
    // returns, or the second program would find the folder free.
    eng::DataFolder first(dir / "data");
    std::string error;
    ASSERT_TRUE(first.Claim(error)) << error;
    // The holder is this test process, so the process id in the message is known beforehand.
    const std::string why = "is in use by another lingtai (process " + std::to_string(::getpid()) + ")";
    const Outcome o = Run("--headless --frames 5");
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.err.find(why), std::string::npos) << o.err;
    std::ifstream logFile(dir / "data" / "lingtai.log");
    std::stringstream log;
    log << logFile.rdbuf();
    EXPECT_NE(log.str().find(why), std::string::npos) << log.str();
}

TEST_F(ProgramTest, FailedScriptCommandsExitNonZeroWithTheLine) {
    struct Case {
        const char* script;
        const char* mentions;
    };
    const Case cases[] = {
        {"# warm up\n\nframes 2\nfly away\n", ":4: fly: unknown command"},
        {"frames 1\ntap Nowhere/Button\n", ":2: tap:"},
        {"tap-text 没有这个按钮\n", ":1: tap-text:"},
        {"wait -1\n", ":1: wait:"},
        {"key home\n", ":1: key: unknown key"},
    };
    for (const auto& c : cases) {
        const Outcome o = Run("--headless --script " + Script(c.script));
        EXPECT_NE(o.exitCode, 0) << c.script;
        EXPECT_NE(o.err.find(c.mentions), std::string::npos) << c.script << " -> " << o.err;
    }
    const Outcome missing = Run("--headless --script " + Path("no_such_script.txt"));
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.err.find("can't read the script"), std::string::npos) << missing.err;
}

TEST_F(ProgramTest, ScriptRunsToItsEndOrItsQuitAndWritesFiles) {
    // "fly away" after quit would fail as an unknown command, so exit code 0 shows that nothing
    // past quit was run. The paths inside the script have no quotes because the program reads
    // them, not the shell.
    const Outcome o = Run("--headless --script " +
                          Script("frames 3\nwait 0.5\nbackground\ndump " + (dir / "tree.txt").string() +
                                 "\nscreenshot " + (dir / "mid.png").string() + "\nquit\nfly away\n"));
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_TRUE(fs::exists(dir / "tree.txt"));
    EXPECT_GT(fs::file_size(dir / "mid.png"), 0u);
    // The program's own log lands in the data folder.
    EXPECT_TRUE(fs::exists(dir / "data" / "lingtai.log"));
}

TEST_F(ProgramTest, FramesStopTheProgramAndDumpUiIsWritten) {
    // There is no script and no quit here, so the frame count alone has to end the run.
    const Outcome o = Run("--headless --frames 5 --dump-ui " + Path("ui.txt"));
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_TRUE(fs::exists(dir / "ui.txt"));
    // An unwritable output is a failure, not silence.
    EXPECT_EQ(Run("--headless --frames 1 --screenshot " + Path("no/such/dir/x.png")).exitCode, 1);
}

}  // namespace
