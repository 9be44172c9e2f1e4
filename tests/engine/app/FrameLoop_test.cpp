/*
 * Drives FrameLoop through its public calls and checks its clock, callbacks, drawing, scripts and
 * window size. The fixture prepares a headless loop on a temporary data folder but does not open
 * it, because a test first sets the hook or service that scene creation will use. Frames then run
 * by count, by waiting or by script commands, and the effects are read from a counting component,
 * the log or the loop's own counters. The log capture, the main HTTP client and the quit request
 * are process-wide, so they are cleared after each fixture test. The window tests at the end do
 * without the fixture and build their own loops or call FitWindow directly.
 */
#include "engine/app/FrameLoop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>

#include "engine/app/ScriptRunner.h"
#include "engine/app/WindowFit.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Counts the calls the loop passes down to a component. An update is counted before it throws, so
// `updates` shows that a failing component is still called on later frames.
struct Counter : Component {
    int updates = 0, background = 0, foreground = 0, quits = 0;
    double dtSum = 0;
    bool throwInUpdate = false;
    void Update(double dt) override {
        ++updates;
        dtSum += dt;
        if (throwInUpdate) throw std::runtime_error("boom in update");
    }
    void OnBackground() override { ++background; }
    void OnForeground() override { ++foreground; }
    void OnQuit() override { ++quits; }
};

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder;
        // leftovers under the same name are removed first.
        dir = fs::temp_directory_path() / ("lingtai_loop_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        AppConfig cfg;
        cfg.headless = true;
        cfg.dataDir = dir;
        cfg.assetsDir = LINGTAI_TEST_ASSETS_DIR;
        cfg.width = 300;
        cfg.height = 400;
        loop = std::make_unique<FrameLoop>(cfg);
        // The counter is stored before the extra hook runs, so a hook that throws still leaves
        // Open with a counter to check.
        loop->onCreate = [this](Canvas& c) {
            ++creates;
            counter = &c.Root().AddChild("Counter")->AddComponent<Counter>();
            if (onCreateExtra) onCreateExtra(c);
        };
    }
    void Open() {
        std::string error;
        ASSERT_TRUE(loop->Open(error)) << error;
        ASSERT_NE(counter, nullptr);
    }
    void TearDown() override {
        // The captured vector is a local of the test body and is gone by now, so the capture ends
        // before anything here can log. The folder goes last, once the loop that uses it is
        // destroyed.
        Log::SetCapture(nullptr);
        HttpClient::SetMain(nullptr);
        System::ClearQuit();
        loop.reset();
        fs::remove_all(dir);
    }

    fs::path dir;
    std::unique_ptr<FrameLoop> loop;
    // Owned by its node on the loop's canvas, so it is valid only while the loop lives.
    Counter* counter = nullptr;
    int creates = 0;
    std::function<void(Canvas&)> onCreateExtra;
};

TEST_F(FrameLoopTest, HeadlessClockRunsAtThirtyFramesASecond) {
    Open();
    EXPECT_EQ(creates, 1);
    EXPECT_EQ(loop->GetCanvas().ScreenWidth(), 300);
    loop->RunFrames(30);
    EXPECT_EQ(loop->FramesRun(), 30);
    EXPECT_EQ(Time::FrameCount(), 30);
    // The clock must read one second after 30 frames to within a few last-place units, while the
    // sum of the steps below gets a wider tolerance because adding 1/30 thirty times gathers
    // rounding.
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 1.0);
    EXPECT_NEAR(Time::DeltaTime(), 1.0 / 30, 1e-12);
    EXPECT_EQ(counter->updates, 30);
    EXPECT_NEAR(counter->dtSum, 1.0, 1e-9);
    // Half a second is 15 frames: 30 + 15 = 45. Zero and negative waits further down run none.
    loop->Wait(0.5);
    EXPECT_EQ(loop->FramesRun(), 45);
    loop->Wait(0.001);  // any positive wait is at least a frame
    EXPECT_EQ(loop->FramesRun(), 46);
    loop->Wait(0);
    loop->Wait(-3);
    EXPECT_EQ(loop->FramesRun(), 46);
}

TEST_F(FrameLoopTest, HttpCompletionsArriveDuringFrames) {
    auto http = std::make_shared<FakeHttpClient>();
    HttpClient::SetMain(http);
    // Queued before Open, because the request is sent while the scene is being created.
    http->QueueResponse("http://time.example/", FakeHttpClient::Ok({{"Date", "x"}}));
    int answered = 0;
    onCreateExtra = [&](Canvas&) {
        HttpClient::Main().Get("http://time.example/", 3.0, [&](const HttpResponse& r) { answered += r.ok; });
    };
    Open();
    // The answer is ready at once, yet the callback waits for a frame. Only a successful response
    // adds to the count.
    EXPECT_EQ(answered, 0);
    loop->RunFrame();
    EXPECT_EQ(answered, 1);
}

TEST_F(FrameLoopTest, ThrowingHooksAreLoggedAndTheFrameGoesOn) {
    std::vector<std::string> log;
    Log::SetCapture(&log);
    onCreateExtra = [](Canvas&) { throw std::runtime_error("game failed to build"); };
    Open();  // still opens
    counter->throwInUpdate = true;
    loop->RunFrames(3);
    // All three frames count although the update threw in each one: an exception neither ends the
    // loop nor takes the component out of it.
    EXPECT_EQ(loop->FramesRun(), 3);
    EXPECT_EQ(counter->updates, 3);
    bool sawCreate = false, sawUpdate = false;
    // An error line starts with "E "; the text of the exception has to appear in it, so a bare
    // note that something failed would not pass.
    for (const auto& l : log) {
        sawCreate |= l.starts_with("E ") && l.find("game failed to build") != std::string::npos;
        sawUpdate |= l.starts_with("E ") && l.find("boom in update") != std::string::npos;
    }
    EXPECT_TRUE(sawCreate);
    EXPECT_TRUE(sawUpdate);
}

TEST_F(FrameLoopTest, BackgroundForegroundAndQuitReachTheGameOnce) {
    Open();
    loop->Background();
    // The second call changes nothing: going to the background or coming back is reported only
    // when the state changes.
    loop->Background();
    EXPECT_TRUE(loop->InBackground());
    loop->Foreground();
    loop->Foreground();
    EXPECT_EQ(counter->background, 1);
    EXPECT_EQ(counter->foreground, 1);

    loop->RunFrames(2);
    // The request is a process-wide flag, which TearDown clears so that the next test's loop can
    // run frames.
    System::RequestQuit();  // the game asks to quit: no frame runs after that
    loop->RunFrames(10);
    EXPECT_EQ(loop->FramesRun(), 2);
    EXPECT_TRUE(loop->Quitting());
    // Stopping the frames and telling the game are separate steps; a second delivery does not
    // reach the component again.
    loop->DeliverQuit();
    loop->DeliverQuit();
    EXPECT_EQ(counter->quits, 1);
    loop->RunFrame();
    EXPECT_EQ(loop->FramesRun(), 2);
}

TEST_F(FrameLoopTest, ScriptCommandsRunFramesAndStopAtFailuresOrQuit) {
    Open();
    ScriptRunner ok(*loop);
    // The script starts with a byte order mark and has a comment, an empty line, indentation and
    // both kinds of line ending. None of these counts as a command: frames, wait, background and
    // quit make four, and the frames after quit never run.
    ASSERT_TRUE(ok.Run("\xEF\xBB\xBF# comment\r\n\n  frames 10  \r\nwait 1\nbackground\nquit\nframes 1000\n", "s"))
        << ok.Error();
    EXPECT_EQ(ok.CommandsRun(), 4);
    EXPECT_TRUE(ok.QuitByScript());
    // 1 frame to lay out, 10, 30 for the wait, the settling frames after background.
    EXPECT_EQ(loop->FramesRun(), 1 + 10 + 30 + ScriptRunner::kSettleFrames);
    EXPECT_EQ(counter->background, 1);
    // The script's background command also brings the game back, so a single command gives one
    // call of each kind.
    EXPECT_EQ(counter->foreground, 1);
    EXPECT_TRUE(loop->Quitting());

    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"frames 1\njump\n", "t:2: jump: unknown command"},
        {"frames x", "t:1: frames: wants a whole number"},
        {"frames -2", "t:1: frames: wants a whole number"},
        {"frames 99999999999", "t:1: frames: wants a whole number"},
        {"wait nan", "t:1: wait: wants seconds"},
        {"wait 1e9", "t:1: wait: wants seconds"},
        {"key", "t:1: key: needs a key name"},
        {"key enter", "t:1: key: unknown key 'enter'"},
        {"tap", "t:1: tap: needs a node path"},
        {"type", "t:1: type: needs a node path"},
        {"quit now", "t:1: quit: takes no argument"},
        {"screenshot", "t:1: screenshot: needs a file name"},
        {"\n\n#x\ntap No/Such/Node", "t:4: tap: "},
    };
    for (const auto& c : cases) {
        // The fixture's loop is quitting and runs no more frames, so each case opens a loop of its
        // own with the same config.
        FrameLoop fresh(loop->Config());
        std::string error;
        ASSERT_TRUE(fresh.Open(error)) << error;
        ScriptRunner runner(fresh);
        EXPECT_FALSE(runner.Run(c.script, "t")) << c.script;
        // Only the beginning is compared, which leaves the rest of the message free to change.
        EXPECT_TRUE(runner.Error().starts_with(c.error)) << c.script << " -> " << runner.Error();
    }
}

TEST_F(FrameLoopTest, ScriptTapsReachButtonsThroughTheHitTest) {
    int clicks = 0;
    onCreateExtra = [&](Canvas& c) {
        Node* start = c.Root().AddChild("Start");
        // Anchors at opposite corners with a zero size delta stretch the node over its whole
        // parent, so a tap at its middle is sure to land on it.
        start->Rect().SetAnchors({0, 0}, {1, 1});
        start->Rect().SetSizeDelta({0, 0});
        start->AddComponent<Image>();
        start->AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
        Node* label = start->AddChild("Label");
        label->Rect().SetAnchors({0, 0}, {1, 1});
        label->Rect().SetSizeDelta({0, 0});
        label->AddComponent<Text>().SetText("开始");
        // A blocker covering the button: taps must not get through.
        Node* cover = c.Root().AddChild("Cover");
        cover->Rect().SetAnchors({0, 0}, {1, 1});
        cover->Rect().SetSizeDelta({0, 0});
        cover->AddComponent<Image>();
        cover->SetActive(false);
    };
    Open();
    ScriptRunner runner(*loop);
    ASSERT_TRUE(runner.Run("tap Start\ntap-text 开始\n", "s")) << runner.Error();
    // One click by node path and one by the label's text, which reaches the button on the label's
    // parent.
    EXPECT_EQ(clicks, 2);
    loop->GetCanvas().Find("Cover")->SetActive(true);
    ScriptRunner blocked(*loop);
    // A covered button makes the script fail instead of being clicked directly, so a passing
    // script shows that a player could have tapped there too.
    EXPECT_FALSE(blocked.Run("tap Start\n", "s"));
    EXPECT_TRUE(blocked.Error().starts_with("s:1: tap: ")) << blocked.Error();
    EXPECT_EQ(clicks, 2);
}

TEST_F(FrameLoopTest, ScriptTypeReplacesWhatTheFieldHolds) {
    InputField* field = nullptr;
    std::vector<std::string> ends;
    onCreateExtra = [&](Canvas& c) {
        Node* n = c.Root().AddChild("Name");
        n->Rect().SetAnchors({0, 0}, {1, 1});
        n->Rect().SetSizeDelta({0, 0});
        n->AddComponent<Image>();
        field = &n->AddComponent<InputField>();
        field->SetText("慕容 雪");  // what the game drew
        field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    };
    Open();
    ScriptRunner runner(*loop);
    ASSERT_TRUE(runner.Run("type Name  林 青玄 \n", "s")) << runner.Error();
    EXPECT_EQ(field->GetText(), "林 青玄");  // inner spaces kept, the ends trimmed
    // The whole text ends in one edit, not one for each character, so listeners see only the
    // finished name.
    EXPECT_EQ(ends, (std::vector<std::string>{"林 青玄"}));
    // An unknown node stops the script before any field is touched.
    ScriptRunner missing(*loop);
    EXPECT_FALSE(missing.Run("type Nobody 林\n", "s"));
    EXPECT_TRUE(missing.Error().starts_with("s:1: type: no node 'Nobody'")) << missing.Error();
    EXPECT_EQ(field->GetText(), "林 青玄");
}

// A frame that would look like the last is not drawn again; anything that
// shows (a text, a colour, a node shown or hidden, a move) draws the next one.
TEST_F(FrameLoopTest, UnchangedFramesAreNotDrawnAgain) {
    Text* text = nullptr;
    Image* box = nullptr;
    onCreateExtra = [&](Canvas& c) {
        Node* n = c.Root().AddChild("box");
        n->Rect().SetSizeDelta({200, 100});
        box = &n->AddComponent<Image>();
        Node* t = n->AddChild("label");
        text = &t->AddComponent<Text>();
        text->SetText("灵台");
    };
    Open();
    loop->RunFrame();
    EXPECT_EQ(loop->FramesDrawn(), 1);
    loop->RunFrames(5);
    EXPECT_EQ(loop->FramesDrawn(), 1) << "nothing changed";
    // The changes run in this order on one scene: "shown" needs the node that "hidden" switched
    // off, and the resize decides the width checked at the end.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"text", [&] { text->SetText("修仙"); }},
        {"colour", [&] { box->SetColor({200, 10, 10, 255}); }},
        {"hidden", [&] { text->node().SetActive(false); }},
        {"shown", [&] { text->node().SetActive(true); }},
        {"moved", [&] { box->node().Rect().SetAnchoredPosition({30, 40}); }},
        {"muted", [&] { box->SetMuted(true); }},
        {"resized window", [&] { loop->WindowResized(320, 480); }},
        {"lost picture", [&] { loop->Redraw(); }},
    };
    int64_t drawn = loop->FramesDrawn();
    // Each change must cost exactly one drawing: the next frame draws it and the three after that
    // draw nothing. Starting from 1, the eight changes end at 9.
    for (const auto& [what, change] : changes) {
        change();
        loop->RunFrame();
        EXPECT_EQ(loop->FramesDrawn(), drawn + 1) << what;
        loop->RunFrames(3);
        EXPECT_EQ(loop->FramesDrawn(), drawn + 1) << what << ", then nothing";
        drawn = loop->FramesDrawn();
    }
    EXPECT_EQ(loop->GetCanvas().ScreenWidth(), 320);
}

TEST_F(FrameLoopTest, HeadlessScreenshotsStillRenderAnUnchangedFrame) {
    Open();
    loop->RunFrames(3);
    const int64_t drawn = loop->FramesDrawn();
    std::string error;
    ASSERT_TRUE(loop->Screenshot(dir / "shot.png", error)) << error;
    EXPECT_GT(fs::file_size(dir / "shot.png"), 0u);
    // The screenshot renders the picture for itself and leaves the count of drawn frames alone.
    EXPECT_EQ(loop->FramesDrawn(), drawn);
}

// The window opens where it was left: its size and fullscreen state are kept
// in the settings when the game quits, and an explicit --window wins.
TEST(FrameLoopWindow, TheWindowSizeIsRememberedAndFitsTheScreen) {
    const fs::path dir = fs::temp_directory_path() / ("lingtai_window_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // Width and height hold defaults even when nobody asked for a size, so `windowGiven` is what
    // marks an explicit one. The check inside is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    auto open = [&](std::optional<WindowSize> asked) {
        AppConfig cfg;
        cfg.dataDir = dir;
        cfg.assetsDir = LINGTAI_TEST_ASSETS_DIR;
        if (asked) {
            cfg.width = asked->width;
            cfg.height = asked->height;
            cfg.windowGiven = true;
        }
        auto loop = std::make_unique<FrameLoop>(cfg);
        std::string error;
        EXPECT_TRUE(loop->Open(error)) << error;
        return loop;
    };
    {
        auto loop = open(WindowSize{300, 500});
        EXPECT_EQ(loop->GetCanvas().ScreenWidth(), 300);
        loop->WindowResized(360, 640);  // the player drags its corner
        loop->RunFrame();
        EXPECT_EQ(loop->GetCanvas().ScreenWidth(), 360);
        EXPECT_EQ(loop->GetCanvas().ScreenHeight(), 640);
        // Quitting stores the size. The block then destroys this loop before the next one opens
        // the same folder.
        loop->DeliverQuit();
    }
    {
        auto loop = open(std::nullopt);
        // 360 and not the default 540, so the size was read back from the settings.
        EXPECT_EQ(loop->GetCanvas().ScreenWidth(), 360);
        EXPECT_EQ(loop->GetCanvas().ScreenHeight(), 640);
        loop->DeliverQuit();
    }
    {
        auto loop = open(WindowSize{270, 480});
        // The asked 270 wins over the remembered 360.
        EXPECT_EQ(loop->GetCanvas().ScreenWidth(), 270);
    }
    // No fixture cleans up here, so the process-wide settings and data folder are dropped by hand
    // before their directory is removed.
    Settings::SetMain(nullptr);
    DataFolder::SetMain(nullptr);
    fs::remove_all(dir);
}

TEST(WindowFitTest, ShrinksToTheUsableAreaKeepingItsShape) {
    struct Case {
        WindowSize wanted, usable, fitted;
    };
    // The height keeps 40 pixels back for the title bar; the width keeps none. For 1366 x 740 that
    // leaves 700 of the wanted 960, and 540 * 700 / 960 = 393.75 is cut to 393. For 2000 x 500 the
    // width decides: half of it fits, so the height becomes 250. A usable side of 0 returns the
    // wanted size unchanged.
    const Case cases[] = {
        {{540, 960}, {1920, 1040}, {540, 960}},   // fits a 1080p desktop
        {{540, 960}, {1366, 740}, {393, 700}},    // a 768-pixel laptop less its panel
        {{540, 960}, {1600, 870}, {466, 830}},    // 900 pixels high
        {{720, 1280}, {1280, 0}, {720, 1280}},    // the display could not be asked
        {{2000, 500}, {1000, 1000}, {1000, 250}}, // too wide
        {{540, 960}, {540, 1000}, {540, 960}},    // exactly room for it and the title bar
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitWindow(c.wanted, c.usable), c.fitted) << c.wanted.width << "x" << c.wanted.height << " in "
                                                         << c.usable.width << "x" << c.usable.height;
    }
}

}  // namespace
}  // namespace eng
