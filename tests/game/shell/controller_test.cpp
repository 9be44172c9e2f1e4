// The controller: start-up and registration, screen fit, the refresh walk
// and open orders, pausing, the clock in game, the lifecycle saves.
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Node.h"
#include "game/screens/ui/InitBaseSdkUI.h"
#include "game/screens/ui/MainUI.h"
#include "game/screens/ui/HelpUI.h"
#include "game/shell/ui/BaseUI.h"
#include "game/shell/ui/CurrentPlayer.h"
#include "game/shell/ui/FloatTips.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lingtai {
namespace {

using test::GameHarness;
using test::TempDir;

// A panel that records its repaints.
class ProbePanel : public BaseUI {
public:
    // The log is owned by the fixture and shared by its probes, so the order of names in it is the
    // order of the walk. The endWalk value is what RefreshOnTick returns: true ends the walk at
    // this panel, false lets it go on to the one below.
    ProbePanel(PanelId id, std::vector<std::string>* log, bool endWalk) : id_(id), log_(log), endWalk_(endWalk) {}
    PanelId GetPanelId() override { return id_; }
    bool RefreshOnTick() override {
        log_->push_back(node().Name());
        return endWalk_;
    }
    void Init() override { Close(); }

private:
    PanelId id_;
    std::vector<std::string>* log_;

public:
    bool endWalk_;
};

// A controller over a few probe panels, without a canvas.
class LightController : public ::testing::Test {
protected:
    // The panel tree is built before the GameManager is added, because the manager finds and
    // registers the panels already under its root. The ids are plain numbers cast to PanelId, as
    // the probes stand for no real panel.
    void SetUp() override {
        eng::Assets::SetRoot(LINGTAI_TEST_ASSETS_DIR);
        eng::Time::Reset();
        eng::Node* panels = root.AddChild(GameManager::kUiRootName)->AddChild(GameManager::kPanelRootName);
        root.Find(GameManager::kUiRootName)->AddChild(GameManager::kTopLayerName);
        a = &panels->AddChild("A")->AddComponent<ProbePanel>(static_cast<PanelId>(24), &log, true);
        b = &panels->AddChild("B")->AddComponent<ProbePanel>(static_cast<PanelId>(25), &log, true);
        p = &panels->AddChild("P")->AddComponent<ProbePanel>(static_cast<PanelId>(51), &log, true);
        // A child without a panel component, which registration has to pass over: three panels are
        // counted, not four.
        panels->AddChild("stray");
        gm = &root.AddComponent<GameManager>();
        gm->GetGameData().SetPort(gm);  // as the game connects it
        p->SetPausesTick(true);
    }
    eng::Node root{"root"};
    std::vector<std::string> log;
    ProbePanel *a = nullptr, *b = nullptr, *p = nullptr;
    GameManager* gm = nullptr;
};

TEST_F(LightController, RegistersPanelsInChildOrderAndClosesThem) {
    ASSERT_EQ(gm->RegistrationOrder().size(), 3u);
    EXPECT_EQ(gm->RegistrationOrder()[0], a);
    // The probe's Init closes it, so a closed panel here shows that registration ran Init.
    EXPECT_FALSE(a->IsOpen());
    EXPECT_EQ(&gm->GetPanel(static_cast<PanelId>(25)), b);
    // Asking for an id that nobody registered throws, and so does registering a second panel under
    // an id already taken, as below.
    EXPECT_THROW(gm->GetPanel(PanelId::playui), PanelError);
    eng::Node other("dup");
    auto& dup = other.AddComponent<ProbePanel>(static_cast<PanelId>(24), &log, true);
    EXPECT_THROW(gm->RegisterPanel(dup), PanelError);
    EXPECT_EQ(GameManager::Instance(), gm);
}

TEST_F(LightController, OpenOrderDecidesTheRefreshWalk) {
    a->Open();
    EXPECT_EQ(a->GetOpenOrder(), 1);
    b->Open();
    // Opening a panel that is already open gives it a new, higher number and so brings it to the
    // front of the walk.
    a->Open();
    EXPECT_EQ(b->GetOpenOrder(), 2);
    EXPECT_EQ(a->GetOpenOrder(), 3);
    gm->RefreshTopPanels();
    // The walk goes from the highest open order down. A is on top with 3 and ends it, so B is not
    // reached; once A returns false, B follows.
    EXPECT_EQ(log, std::vector<std::string>{"A"});
    log.clear();
    a->endWalk_ = false;
    gm->RefreshTopPanels();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));

    a->Close();
    EXPECT_EQ(a->GetOpenOrder(), 0);
    a->Open();
    // Closing sets the panel's own order to 0 but does not turn the counter back, so the next
    // number is 4 and not 3.
    EXPECT_EQ(a->GetOpenOrder(), 4);
    // Active without Open: order 0, visited last.
    p->node().SetActive(true);
    p->endWalk_ = false;
    a->endWalk_ = false;
    b->endWalk_ = false;
    log.clear();
    gm->RefreshTopPanels();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "P"}));
}

TEST_F(LightController, ClockStopsForPausingPanelsAndRefreshesEveryHalfSecond) {
    GameData& data = gm->GetGameData();
    a->Open();
    double now = 0;
    // Advances the time first and then ticks the clock, as the frame loop would; the sum of the
    // steps is kept in now.
    auto frame = [&](double dt = 1.0 / 30.0) {
        now += dt;
        eng::Time::BeginFrame(now);
        data.tickManager.Tick();
    };
    for (int i = 0; i < 10; ++i) frame();
    p->Open();
    EXPECT_TRUE(gm->IsPausingPanelOpen());
    log.clear();
    for (int i = 0; i < 100; ++i) frame();
    EXPECT_EQ(data.GetDay(), 0);
    // Refreshes go on while paused: about two a second.
    EXPECT_GE(log.size(), 6u);
    EXPECT_LE(log.size(), 7u);
    p->Close();
    // The 10 frames from before the pause still count, so 19 more make 29 and the batch closes on
    // the next one.
    for (int i = 0; i < 19; ++i) frame();
    EXPECT_EQ(data.GetDay(), 0);
    frame();
    EXPECT_EQ(data.GetDay(), 220);

    // A 5 s frame skips the half-second pass of that frame.
    for (int i = 0; i < 14; ++i) frame();
    log.clear();
    frame(5.0);
    EXPECT_TRUE(log.empty());
    // The long frame is left out of the refresh but still counts toward the batch: 14 + 1 = 15.
    EXPECT_EQ(data.tickManager.GetFrameCount(), 15);
}

TEST_F(LightController, DeadPlayerHaltsTheClock) {
    auto player = gm->GetGameData().peoManager.CreatePeo(true);
    EXPECT_FALSE(gm->CheckPlayerDead(true));
    // Recording the death halts the clock by itself, through the port connected in SetUp.
    player->RecordDeath();
    EXPECT_TRUE(gm->GetGameData().tickManager.halted);
    // The halt is lifted by hand so that the next check can show CheckPlayerDead setting it again
    // on its own.
    gm->GetGameData().tickManager.halted = false;
    EXPECT_TRUE(gm->CheckPlayerDead(false));
    EXPECT_TRUE(gm->IsTickHalted());
    EXPECT_TRUE(gm->GetGameData().tickManager.halted);
}

TEST(PlayerHelper, IsTheRunningGamesPlayerOnceThereIsOne) {
    // This has to come before the harness is built, since building it creates the controller.
    EXPECT_EQ(CurrentPlayer(), nullptr);  // no controller
    GameHarness h;
    EXPECT_EQ(CurrentPlayer(), nullptr);  // no character yet
    h.EnterNewGame();
    ASSERT_NE(CurrentPlayer(), nullptr);
    EXPECT_EQ(CurrentPlayer(), h.data().GetPlayer());
}

TEST(ScreenFit, MatchFactorsAndSafeArea) {
    struct Case {
        int w, h;
        float match;
    };
    // The expected factors fit this rule: 0 up to a width-to-height ratio of 9:16, and above it
    // the width divided by 1080 and cut to a whole number. So 1536 gives 1, 2560 gives 2, and
    // 800x1280, though wider in shape, gives 0.
    for (Case c : {Case{1080, 1920, 0}, Case{1536, 2048, 1}, Case{800, 1280, 0}, Case{2160, 2880, 2},
                   Case{1080, 2400, 0}, Case{2560, 1600, 2}})
        EXPECT_EQ(GameManager::MatchFactor(c.w, c.h), c.match) << c.w << "x" << c.h;
    // The arguments are the lower edge, the height of the area and the height of the screen, so
    // the upper anchor comes from 100 + 1700.
    auto [y0, y1] = GameManager::SafeAreaAnchors(100, 1700, 1920);
    EXPECT_FLOAT_EQ(y0, 100.f / 1920.f);
    EXPECT_FLOAT_EQ(y1, 1800.f / 1920.f);
}

TEST(GameBoot, EveryPanelIsRegisteredAndFindsItsChildren) {
    std::vector<std::string> log;
    // The capture surrounds the construction alone, because that is when the panels are built and
    // look up their children.
    eng::Log::SetCapture(&log);
    GameHarness h;
    eng::Log::SetCapture(nullptr);
    EXPECT_EQ(h.game->Errors(), "");
    // Error lines start with "E "; rfind with position 0 tests that prefix without searching the
    // rest of the line.
    for (const auto& line : log) EXPECT_NE(line.rfind("E ", 0), 0u) << line;
    EXPECT_EQ(h.gm().RegistrationOrder().size(), Game::Panels().size());
    for (int id = 0; id < static_cast<int>(PanelId::count); ++id) {
        auto pid = static_cast<PanelId>(id);
        // Not every number below count belongs to a panel id; for the gaps the name lookup gives
        // "count", and they are skipped.
        if (PanelIdName(pid) == "count") continue;
        bool noPanel = pid == PanelId::playui || pid == PanelId::levellistui || pid == PanelId::zmdetailui ||
                       pid == PanelId::sect_gf || pid == PanelId::sect_eqm;
        // The comparison works both ways: a listed id that gains a panel fails just like another
        // id that loses its own.
        EXPECT_EQ(h.gm().HasPanel(pid), !noPanel) << PanelIdName(pid);
        if (!noPanel) {
            EXPECT_FALSE(h.gm().GetPanel(pid).IsOpen()) << PanelIdName(pid);
        }
    }
    for (PanelId pid : {PanelId::tipsboxui, PanelId::battleui, PanelId::mijingui, PanelId::shaodangui,
                        PanelId::guajisetui, PanelId::shijianta, PanelId::inputnameui, PanelId::xinshouhelpui,
                        PanelId::bossui})
        EXPECT_TRUE(h.gm().GetPanel(pid).PausesTick()) << PanelIdName(pid);
    EXPECT_FALSE(h.gm().GetPanel(PanelId::mainfunui).PausesTick());
    EXPECT_NE(h.gm().GetTipsBox(), nullptr);
    EXPECT_NE(h.gm().GetFloatTips(), nullptr);
    EXPECT_NE(GameManager::GetNetClock(), nullptr);
}

// The check above fails for a layout that lacks a child a panel binds, or
// holds it without the widget asked for, a row template's children included:
// Game::Errors names the panel and the path, and the game still runs, each
// panel on a stand-in for what is missing.
TEST(GameBoot, AMissingChildIsAnErrorOfTheBuild) {
    TempDir assets;
    // The edits go to a copy, so the assets used by the other tests stay as they are.
    std::filesystem::copy(LINGTAI_TEST_ASSETS_DIR, assets.Path(), std::filesystem::copy_options::recursive);
    auto edit = [&](const std::string& file, const std::string& from, const std::string& to) {
        const std::filesystem::path path = assets / "ui" / file;
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find(from);
        // The search text must match the layout file exactly. An ASSERT in a lambda leaves just
        // the lambda, so the test goes on after such a failure, but it is still reported as
        // failed.
        ASSERT_NE(at, std::string::npos) << file << ": " << from;
        text.replace(at, from.size(), to);
        // The stream is a temporary that is flushed and closed at the end of the statement, so the
        // harness reads the finished file.
        std::ofstream(path) << text;
    };
    edit("TuPoRecordListUI.xml", R"(<Text name="summary")", R"(<Text name="summary2")");
    edit("AddTianfuListCell.xml", R"(<Text name="rate")", R"(<Text name="rate2")");
    // Unlike the two renamed children, this one keeps its name but turns from a Button into an
    // Image, which gives the other message: the path is found, but the widget is not there.
    edit("HelpUI.xml", R"(<Button name="close" anchor="bottom" size="480,140" pos="0,48" text="返回" style="confirm"/>)",
         R"(<Image name="close" anchor="bottom" size="480,140" pos="0,48"/>)");

    std::vector<std::string> log;
    eng::Log::SetCapture(&log);
    GameHarness h(eng::SystemLanguage::Other, 1080, 1920, assets.Path().string());
    // The whole text is compared, so an additional error or a change in the order of the panels
    // fails too.
    EXPECT_EQ(h.game->Errors(),
              "panel AddTianfuListUI: no child 'row_template/rate'\n"
              "panel TuPoRecordListUI: no child 'box/summary'\n"
              "panel HelpUI: 'box/close' holds no Button\n");
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.rfind("E ", 0) == 0 && line.find("no child 'box/summary'") != std::string::npos;
    }));

    h.Frame();
    h.EnterNewGame();
    // Opening and painting the damaged panels shows that the missing children do not stop them
    // from working.
    for (PanelId id : {PanelId::tuporecordlistui, PanelId::addtianfulistui}) h.gm().GetPanel(id).Open();
    h.gm().GetHelpUI().ShowHelp("说明");
    h.Frame();
    eng::Log::SetCapture(nullptr);
    for (PanelId id : {PanelId::tuporecordlistui, PanelId::addtianfulistui, PanelId::helpui})
        EXPECT_TRUE(h.gm().GetPanel(id).IsOpen()) << PanelIdName(id);
    // The rows that were painted still show the children they have.
    EXPECT_NE(h.canvas->Root().Find(GameHarness::PanelPath("AddTianfuListUI", "list/Viewport/Content/row_0/title")),
              nullptr);
}

TEST(GameBoot, SafeAreaAnchorsTheInterface) {
    GameHarness h(eng::SystemLanguage::Other, 1080, 1920);
    h.canvas->SetSafeArea({0, 100, 1080, 1700});
    // The safe area runs from 100 to 100 + 1700 on a screen 1920 high, and the anchors are those
    // edges as fractions of the height.
    h.gm().FitScreen();
    auto& r = h.gm().GetUiRoot()->Rect();
    EXPECT_FLOAT_EQ(r.AnchorMin().y, 100.f / 1920.f);
    EXPECT_FLOAT_EQ(r.AnchorMax().y, 1800.f / 1920.f);
    EXPECT_EQ(h.canvas->Scaler().MatchWidthOrHeight(), 0.f);
}

// A window resized by the player (or made fullscreen) is fitted again by
// the same rule as at start-up: the canvas scales by height once the screen
// is wider than 16:9 and reaches the reference in a direction.
TEST(GameBoot, AResizedScreenIsFittedAgain) {
    GameHarness h(eng::SystemLanguage::Other, 540, 960);
    EXPECT_EQ(h.canvas->Scaler().MatchWidthOrHeight(), 0.f);
    struct Case {
        int w, h;
        float match;
    };
    for (const Case c : {Case{1920, 1080, 1.f}, Case{2160, 1400, 2.f}, Case{800, 700, 0.f}, Case{405, 720, 0.f}}) {
        // No call to FitScreen follows: the size change alone must refit. The factor is checked
        // before the frame and the rectangles after it, once the layout has run.
        h.canvas->SetScreenSize(c.w, c.h);
        EXPECT_EQ(h.canvas->Scaler().MatchWidthOrHeight(), c.match) << c.w << "x" << c.h;
        h.Frame();
        const eng::RectF root = h.gm().GetUiRoot()->Rect().WorldRect();
        EXPECT_FLOAT_EQ(root.w, static_cast<float>(c.w)) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(root.h, static_cast<float>(c.h)) << c.w << "x" << c.h;
    }
    // The screen is still 405x720 from the last case, so the area ends at 36 + 648 = 684.
    h.canvas->SetSafeArea({0, 36, 405, 648});
    auto& r = h.gm().GetUiRoot()->Rect();
    EXPECT_FLOAT_EQ(r.AnchorMin().y, 36.f / 720.f);
    EXPECT_FLOAT_EQ(r.AnchorMax().y, 684.f / 720.f);
}

TEST(GameBoot, InGameThirtyFramesMoveTheCalendar220Days) {
    GameHarness h;
    h.Frame();
    EXPECT_TRUE(h.gm().GetPanel(PanelId::mainui).IsOpen());
    // Two batches' worth of frames pass on the main menu without moving the calendar, since the
    // clock waits until a game is entered.
    h.Frames(60);
    EXPECT_EQ(h.data().GetDay(), 0);  // not in game yet
    h.EnterNewGame();
    EXPECT_TRUE(h.gm().GetPanel(PanelId::mainfunui).IsOpen());
    h.Frames(30);
    EXPECT_EQ(h.data().GetDay(), 220);
    EXPECT_EQ(h.data().GetYear(), 0);
}

TEST(GameBoot, LifecycleSavesOnlyInGame) {
    GameHarness h;
    h.Frame();
    std::vector<std::string> log;
    // Counts the saves by their log line. The log is not cleared in between, so the numbers below
    // are running totals.
    auto saves = [&] {
        int n = 0;
        for (const auto& l : log) n += l.find("saving slot") != std::string::npos;
        return n;
    };
    eng::Log::SetCapture(&log);
    h.canvas->Background();
    // Coming back to the foreground is not a reason to save; going to the background and quitting
    // are, provided a game is running.
    h.canvas->Foreground();
    EXPECT_EQ(saves(), 0);
    h.EnterNewGame();
    h.canvas->Background();
    EXPECT_EQ(saves(), 1);
    h.canvas->Quit();
    EXPECT_EQ(saves(), 2);
    // Leaving the game makes the same Quit call save nothing, so the total stays at 2.
    h.gm().SetInGame(false);
    h.canvas->Quit();
    EXPECT_EQ(saves(), 2);
    eng::Log::SetCapture(nullptr);
}

}  // namespace
}  // namespace lingtai
