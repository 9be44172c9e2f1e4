/*
 * Plays the app through its frame loop, much as a player would: Boot opens the loop, which makes
 * the game, and the helpers then tap, drag and inspect nodes by path, running frames so the game
 * can react. An ASSERT leaves only the function it stands in, so steps that call other steps wrap
 * them in ASSERT_NO_FATAL_FAILURE to stop as well. The game lives on the loop's canvas, which sets
 * the order in which the two are taken down.
 */
#include "tests/support/JourneyHarness.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/screens/ui/MainUI.h"
#include "game/shell/ui/BaseUI.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/Util.h"
#include "tests/support/LookCheck.h"
#include "tests/support/PanelReads.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace lingtai::test {

LoopbackTimeServer::LoopbackTimeServer(const std::string& date)
    : http_({{"/", LoopbackHttpServer::Response("HTTP/1.1 200 OK", "Date: " + date + "\r\n", "")}}) {}

// Defined here because the header only declares Game, and destroying its unique_ptr needs the
// complete type.
JourneyTest::JourneyTest() = default;
JourneyTest::~JourneyTest() = default;

void JourneyTest::Boot(eng::SystemLanguage language) {
    eng::System::SetLanguageOverride(language);
    // Cleared after the override is set, so a language cached by an earlier test is not used
    // again.
    Util::ResetSystemLanguageCacheForTests();
    eng::LayoutLoader::SetMain(std::make_shared<eng::LayoutLoader>());
    eng::HttpClient::SetMain(nullptr);
    eng::AppConfig config;
    config.headless = true;
    config.dataDir = dir.Path();
    config.assetsDir = LINGTAI_TEST_ASSETS_DIR;
    config.timeSources = {timeUrl.empty() ? server.Url() : timeUrl};
    loop = std::make_unique<eng::FrameLoop>(config);
    // Must be set before Open, which is expected to call it; the check on `game` below proves that
    // it did. The config is captured by value because the callback outlives this function's
    // locals.
    loop->onCreate = [this, config](eng::Canvas& canvas) {
        game = std::make_unique<Game>(canvas, config.timeSources);
    };
    std::string error;
    ASSERT_TRUE(loop->Open(error)) << error;
    ASSERT_TRUE(game);
    EXPECT_EQ(game->Errors(), "");
}

void JourneyTest::Shutdown() {
    game.reset();
    loop.reset();
}

void JourneyTest::TearDown() {
    // Harmless after a test that has already shut down, since resetting an empty pointer does
    // nothing.
    Shutdown();
    eng::System::SetLanguageOverride(std::nullopt);
    Util::ResetSystemLanguageCacheForTests();
    eng::HttpClient::SetMain(nullptr);
    eng::Settings::SetMain(nullptr);
    eng::DataFolder::SetMain(nullptr);
}

// These accessors go through `game` and `loop` unchecked, so they are valid only between Boot and
// Shutdown.
GameManager& JourneyTest::gm() { return game->Manager(); }
GameData& JourneyTest::data() { return gm().GetGameData(); }
eng::Canvas& JourneyTest::canvas() { return loop->GetCanvas(); }
MainUI& JourneyTest::title() { return gm().GetPanelAs<MainUI>(PanelId::mainui); }

void JourneyTest::WaitForSlots() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(title().IsOpen() && title().GetListHolder()->ActiveInHierarchy()) &&
           std::chrono::steady_clock::now() < until) {
        loop->RunFrames(1);
        // Sleeping gives the server real time to answer. Once the time has arrived, the remaining
        // frames run without pause.
        if (!title().GotNetTime()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The loop above also ends when the time is up; this tells the two outcomes apart.
    ASSERT_TRUE(title().GetListHolder()->ActiveInHierarchy());
}

void JourneyTest::Agree() {
    // These taps go straight to the canvas, so no frame runs between them, unlike with the
    // fixture's own Tap.
    ASSERT_EQ(canvas().Tap(std::string(kPanels) + "InitBaseSdkUI/box/toggle"), "");
    ASSERT_EQ(canvas().Tap(std::string(kPanels) + "InitBaseSdkUI/box/agree"), "");
}

void JourneyTest::CreateCharacter() {
    ASSERT_NO_FATAL_FAILURE(WaitForSlots());
    ASSERT_EQ(Tap(std::string(kTitleRows) + "row_0/main"), "");
    ASSERT_EQ(Tap(std::string(kPanels) + "InitPeoInfoUI/box/confirm"), "");
    ASSERT_TRUE(gm().IsInGame());
}

void JourneyTest::StartNewCharacter(eng::SystemLanguage language) {
    ASSERT_NO_FATAL_FAILURE(Boot(language));
    loop->RunFrames(3);
    // Only this language is expected to show the agreement at the start; for others the taps would
    // find no box.
    if (language == eng::SystemLanguage::ChineseSimplified) {
        ASSERT_NO_FATAL_FAILURE(Agree());
    }
    ASSERT_NO_FATAL_FAILURE(CreateCharacter());
}

std::string JourneyTest::Tap(const std::string& path) {
    // The result is taken before the frame runs, and the frame runs even when the tap failed.
    std::string why = canvas().Tap(path);
    loop->RunFrames(1);
    return why;
}

bool JourneyTest::Shows(const std::string& path) {
    eng::Node* n = canvas().Root().Find(path);
    // A node that does not exist, one that is switched off and one under a hidden parent all give
    // false.
    return n && n->ActiveInHierarchy();
}

// The way is cut into ten moves with a frame after each, so the game sees a drag and not a jump.
// With 200 pixels on a 1080 by 1920 screen, the pointer goes down at (540, 1152) and climbs 20
// pixels a frame to 952. The 30 frames at the end let the movement run out.
void JourneyTest::DragUp(float pixels) {
    const float x = static_cast<float>(canvas().ScreenWidth()) * 0.5f;
    const float y = static_cast<float>(canvas().ScreenHeight()) * 0.6f;
    canvas().PointerDown({x, y});
    for (int i = 1; i <= 10; ++i) {
        canvas().PointerMove({x, y - pixels * static_cast<float>(i) / 10.f});
        loop->RunFrames(1);
    }
    canvas().PointerUp({x, y - pixels});
    loop->RunFrames(30);
}

std::string JourneyTest::LastNotice() { return test::LastNotice(*game); }

std::string JourneyTest::Dump() {
    std::ostringstream out;
    canvas().DumpTree(out);
    return out.str();
}

void JourneyTest::LookWhole(BaseUI& panel, const std::string& picture, int frames) {
    loop->RunFrames(frames);
    // Failures here do not end the check, so one run names every text that is cut off.
    for (const std::string& cut : CutOffTexts(panel.node())) ADD_FAILURE() << picture << ": " << cut;
    std::vector<eng::Text*> texts;
    panel.node().GetComponentsInChildren<eng::Text>(texts);
    for (eng::Text* t : texts) {
        // Hidden and empty texts are passed over, as the player sees neither.
        if (!t->node().ActiveInHierarchy() || t->GetText().empty()) continue;
        EXPECT_NE(t->GetText()[0], '#') << t->node().Path();
        EXPECT_EQ(t->GetText().find("???"), std::string::npos) << t->node().Path();
    }
    const char* shots = std::getenv("LINGTAI_SCREENSHOT_DIR");
    if (!shots) return;
    std::string error;
    EXPECT_TRUE(loop->Screenshot(std::filesystem::path(shots) / (picture + ".png"), error)) << error;
}

}  // namespace lingtai::test
