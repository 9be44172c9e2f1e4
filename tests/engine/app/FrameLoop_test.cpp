#include "engine/app/FrameLoop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/app/ScriptRunner.h"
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
        dir = fs::temp_directory_path() / ("lingtai_loop_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        AppConfig cfg;
        cfg.headless = true;
        cfg.dataDir = dir;
        cfg.assetsDir = LINGTAI_TEST_ASSETS_DIR;
        cfg.width = 300;
        cfg.height = 400;
        loop = std::make_unique<FrameLoop>(cfg);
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
        Log::SetCapture(nullptr);
        HttpClient::SetMain(nullptr);
        System::ClearQuit();
        loop.reset();
        fs::remove_all(dir);
    }

    fs::path dir;
    std::unique_ptr<FrameLoop> loop;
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
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 1.0);
    EXPECT_NEAR(Time::DeltaTime(), 1.0 / 30, 1e-12);
    EXPECT_EQ(counter->updates, 30);
    EXPECT_NEAR(counter->dtSum, 1.0, 1e-9);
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
    http->QueueResponse("http://time.example/", FakeHttpClient::Ok({{"Date", "x"}}));
    int answered = 0;
    onCreateExtra = [&](Canvas&) {
        HttpClient::Main().Get("http://time.example/", 3.0, [&](const HttpResponse& r) { answered += r.ok; });
    };
    Open();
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
    EXPECT_EQ(loop->FramesRun(), 3);
    EXPECT_EQ(counter->updates, 3);
    bool sawCreate = false, sawUpdate = false;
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
    loop->Background();
    EXPECT_TRUE(loop->InBackground());
    loop->Foreground();
    loop->Foreground();
    EXPECT_EQ(counter->background, 1);
    EXPECT_EQ(counter->foreground, 1);

    loop->RunFrames(2);
    System::RequestQuit();  // the game asks to quit: no frame runs after that
    loop->RunFrames(10);
    EXPECT_EQ(loop->FramesRun(), 2);
    EXPECT_TRUE(loop->Quitting());
    loop->DeliverQuit();
    loop->DeliverQuit();
    EXPECT_EQ(counter->quits, 1);
    loop->RunFrame();
    EXPECT_EQ(loop->FramesRun(), 2);
}

TEST_F(FrameLoopTest, ScriptCommandsRunFramesAndStopAtFailuresOrQuit) {
    Open();
    ScriptRunner ok(*loop);
    ASSERT_TRUE(ok.Run("\xEF\xBB\xBF# comment\r\n\n  frames 10  \r\nwait 1\nbackground\nquit\nframes 1000\n", "s"))
        << ok.Error();
    EXPECT_EQ(ok.CommandsRun(), 4);
    EXPECT_TRUE(ok.QuitByScript());
    // 1 frame to lay out, 10, 30 for the wait, the settling frames after background.
    EXPECT_EQ(loop->FramesRun(), 1 + 10 + 30 + ScriptRunner::kSettleFrames);
    EXPECT_EQ(counter->background, 1);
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
        FrameLoop fresh(loop->Config());
        std::string error;
        ASSERT_TRUE(fresh.Open(error)) << error;
        ScriptRunner runner(fresh);
        EXPECT_FALSE(runner.Run(c.script, "t")) << c.script;
        EXPECT_TRUE(runner.Error().starts_with(c.error)) << c.script << " -> " << runner.Error();
    }
}

TEST_F(FrameLoopTest, ScriptTapsReachButtonsThroughTheHitTest) {
    int clicks = 0;
    onCreateExtra = [&](Canvas& c) {
        Node* start = c.Root().AddChild("Start");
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
    EXPECT_EQ(clicks, 2);
    loop->GetCanvas().Find("Cover")->SetActive(true);
    ScriptRunner blocked(*loop);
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
    EXPECT_EQ(ends, (std::vector<std::string>{"林 青玄"}));
    ScriptRunner missing(*loop);
    EXPECT_FALSE(missing.Run("type Nobody 林\n", "s"));
    EXPECT_TRUE(missing.Error().starts_with("s:1: type: no node 'Nobody'")) << missing.Error();
    EXPECT_EQ(field->GetText(), "林 青玄");
}

}  // namespace
}  // namespace eng
