// A new player's first breakthrough, headless, with a temporary data folder
// and a time server on the loopback address: agreement, title, creation, time
// running until cultivation and battle experience are full, the breakthrough
// panel opened from the main screen, the attempt, the new realm on the main
// screen, and the slot on disk holding the new level and the success record.
#include "engine/core/DataFolder.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/System.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/characters/DuJieTermInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/characters/TuPoRecordData.h"
#include "game/characters/TuPoUI.h"
#include "game/items/ItemManager.h"
#include "game/shell/InputNameUI.h"
#include "game/shell/InputNumUI.h"
#include "game/screens/MainFunUI.h"
#include "game/screens/MainUI.h"
#include "game/shell/GameManager.h"
#include "game/shell/TipsBoxUI.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"
#include "game/state/GlobalData.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace lingtai {
namespace {

// Answers every GET on 127.0.0.1 with an empty 200 carrying a fixed Date.
class LoopbackTimeServer {
public:
    explicit LoopbackTimeServer(std::string date) : date_(std::move(date)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 8);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackTimeServer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    void Serve() {
        while (!stop_) {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buf[2048];
            std::string req;
            while (req.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                req.append(buf, static_cast<size_t>(n));
            }
            std::string resp =
                "HTTP/1.1 200 OK\r\nDate: " + date_ + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            ::send(c, resp.data(), resp.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    std::string date_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

constexpr const char* kPanels = "Game/uiRoot/panels/";
constexpr const char* kRows = "Game/uiRoot/panels/MainUI/box/slots/list/Viewport/Content/";

class TupoJourney : public ::testing::Test {
protected:
    void Boot() {
        eng::System::SetLanguageOverride(eng::SystemLanguage::ChineseSimplified);
        Util::ResetSystemLanguageCacheForTests();
        eng::LayoutLoader::SetMain(std::make_shared<eng::LayoutLoader>());
        eng::HttpClient::SetMain(nullptr);
        eng::AppConfig config;
        config.headless = true;
        config.dataDir = dir.Path();
        config.assetsDir = LINGTAI_TEST_ASSETS_DIR;
        config.timeSources = {server.Url()};
        loop = std::make_unique<eng::FrameLoop>(config);
        loop->onCreate = [this, config](eng::Canvas& canvas) {
            game = std::make_unique<Game>(canvas, config.timeSources);
        };
        std::string error;
        ASSERT_TRUE(loop->Open(error)) << error;
        ASSERT_TRUE(game);
        EXPECT_EQ(game->Errors(), "");
    }
    void TearDown() override {
        game.reset();
        loop.reset();
        eng::System::SetLanguageOverride(std::nullopt);
        Util::ResetSystemLanguageCacheForTests();
        eng::HttpClient::SetMain(nullptr);
        eng::Settings::SetMain(nullptr);
        eng::DataFolder::SetMain(nullptr);
    }
    GameManager& gm() { return game->Manager(); }
    GameData& data() { return gm().GetGameData(); }
    eng::Canvas& canvas() { return loop->GetCanvas(); }
    MainUI& title() { return gm().GetPanelAs<MainUI>(PanelId::mainui); }
    // Headless frames outrun the loopback answer: frames with short sleeps,
    // for up to ten seconds of real time.
    void WaitForSlots() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!(title().IsOpen() && title().GetListHolder()->ActiveInHierarchy()) &&
               std::chrono::steady_clock::now() < until) {
            loop->RunFrames(1);
            if (!title().GotNetTime()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(title().GetListHolder()->ActiveInHierarchy());
    }
    std::string MainScreenDump() {
        std::ostringstream out;
        canvas().DumpTree(out);
        std::string lines;
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);)
            if (l.rfind(std::string(kPanels) + "MainFunUI/", 0) == 0) lines += l + "\n";
        return lines;
    }
    // Agreement, title, an empty slot and character creation, as a player taps them.
    void StartNewCharacter() {
        Boot();
        loop->RunFrames(3);
        ASSERT_EQ(canvas().Tap(std::string(kPanels) + "InitBaseSdkUI/box/toggle"), "");
        ASSERT_EQ(canvas().Tap(std::string(kPanels) + "InitBaseSdkUI/box/agree"), "");
        WaitForSlots();
        ASSERT_EQ(canvas().Tap(std::string(kRows) + "slot_0/main"), "");
        ASSERT_EQ(canvas().Tap(std::string(kPanels) + "InitPeoInfoUI/box/confirm"), "");
        ASSERT_TRUE(gm().IsInGame());
    }
    bool ReadyToBreakThrough() {
        std::vector<DuJieTermInfo> list;
        const DuJieTermCounts c = PeoManager::GetDujieTerms(list, *data().GetPlayer());
        return c.requiredMet >= c.required;
    }

    test::TempDir dir;
    LoopbackTimeServer server{"Wed, 01 Jan 2025 16:30:00 GMT"};
    std::unique_ptr<eng::FrameLoop> loop;
    std::unique_ptr<Game> game;
};

TEST_F(TupoJourney, FullCultivationBreaksThroughAndTheSlotKeepsIt) {
    ASSERT_NO_FATAL_FAILURE(StartNewCharacter());
    auto player = data().GetPlayer();
    ASSERT_TRUE(player);
    ASSERT_EQ(player->GetLvlPair(), std::make_pair(0, 1));
    const std::string before = PeoManager::GetJingjieInfo(0, 1).name;
    const std::string after = PeoManager::GetJingjieInfo(0, 2).name;
    EXPECT_NE(MainScreenDump().find(before), std::string::npos);

    // Let time run until both tracks are full; the game says so in a message box.
    for (int i = 0; i < 30 * 60 && !ReadyToBreakThrough(); ++i) loop->RunFrames(1);
    ASSERT_TRUE(ReadyToBreakThrough());
    loop->RunFrames(30);
    TipsBoxUI& box = *gm().GetTipsBox();
    if (box.IsOpen()) {
        ASSERT_EQ(canvas().TapText(box.GetButton(0)->Label()->GetText()), "");
    }

    ASSERT_EQ(canvas().Tap(std::string(kPanels) + "MainFunUI/" + MainFunUI::kTupoPath), "");
    auto& panel = gm().GetPanelAs<TuPoUI>(PanelId::tupoui);
    ASSERT_TRUE(panel.IsOpen());
    const std::string tupoPath = std::string(kPanels) + "TuPoUI/" + TuPoUI::kTupoPath;
    ASSERT_TRUE(canvas().Root().Find(tupoPath)->GetComponent<eng::Button>()->Interactable());

    // The shared generator seeded so that the roll (0.98 to beat) succeeds.
    int seed = 1;
    for (;; ++seed) {
        eng::Random::InitState(seed);
        if (eng::Random::Value() < 0.5f) break;
    }
    eng::Random::InitState(seed);
    const int64_t age = player->GetAge();
    ASSERT_EQ(canvas().Tap(tupoPath), "");
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_EQ(player->GetLvlPair(), std::make_pair(0, 2));
    loop->RunFrames(1);
    const std::string screen = MainScreenDump();
    EXPECT_NE(screen.find(after), std::string::npos) << screen;
    EXPECT_EQ(screen.find(before), std::string::npos) << screen;

    // Saved by the attempt itself: the slot holds the new level and the record.
    GameData saved;
    saved.slotIndex = 0;
    ASSERT_EQ(saved.LoadSlot(), 0);
    auto kept = saved.GetPlayer();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetLvlPair(), std::make_pair(0, 2));
    ASSERT_EQ(kept->GetTuPoLog().size(), 1u);
    const TuPoRecordData& rec = *kept->GetTuPoLog()[0];
    EXPECT_EQ(rec.GetKind(), TuPoRecordType::tuposucess);
    EXPECT_EQ(rec.GetBigLvl(), 0);
    EXPECT_EQ(rec.GetSmallLvl(), 2);
    EXPECT_EQ(rec.GetTime(), age);
}

// Every visible text of a panel is a real text and fits its rectangle.
void ExpectTextsWhole(eng::Node& node, const std::string& path) {
    if (!node.ActiveInHierarchy()) return;
    if (auto* text = node.GetComponent<eng::Text>(); text && !text->GetText().empty()) {
        EXPECT_NE(text->GetText()[0], '#') << path << ": " << text->GetText();
        EXPECT_EQ(text->GetText().find("???"), std::string::npos) << path;
        if (!text->Wrap()) {
            EXPECT_LE(text->PreferredWidth(), node.Rect().Width() + 0.5f) << path << ": " << text->GetText();
        }
        EXPECT_LE(text->PreferredHeight(), node.Rect().Height() + 0.5f) << path << ": " << text->GetText();
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        eng::Node* c = node.Child(i);
        ExpectTextsWhole(*c, path + "/" + c->Name());
    }
}

// The three panels in busy states: every text whole. With LINGTAI_SCREENSHOT_DIR
// set, each is also saved there as a picture (scripts/panel_screenshots.sh).
TEST_F(TupoJourney, PanelsShowEveryTextWhole) {
    ASSERT_NO_FATAL_FAILURE(StartNewCharacter());
    const char* shots = std::getenv("LINGTAI_SCREENSHOT_DIR");
    auto shoot = [&](const char* name) {
        loop->RunFrames(1);
        if (!shots) return;
        std::string error;
        EXPECT_TRUE(loop->Screenshot(std::filesystem::path(shots) / name, error)) << error;
    };
    PeoInfo& p = *data().GetPlayer();
    ItemManager& bag = data().itemManager;

    // Realm 4, small 10: all six conditions, some met; pills and boost items in the bag.
    p.SetLvl(4, 10);
    p.SetLinggenPoint(ElementType::jin, 12);
    p.SetLinggenPoint(ElementType::shui, 9);
    p.SetLinghuanFill(4, 40);
    p.SetTupoBoost(0, 3);
    p.SetTupoBoost(1, 1);
    p.SetTupoBoost(2, 2);
    bag.AddItem(ItemId::dy_dj, 4, 12);
    bag.AddItem(ItemId::dy_jh, 4, 5);
    bag.AddItem(ItemId::dy_other_xiuwei, 0, 1234);
    bag.AddItem(ItemId::dy_other_wxly, 0, 60);
    {
        std::vector<DuJieTermInfo> list;
        PeoManager::GetDujieTerms(list, p);
        p.GetXiuweiTrack().SetExp(list[0].needv);
    }
    auto& tupo = gm().GetPanelAs<TuPoUI>(PanelId::tupoui);
    tupo.Open();
    tupo.CyclePillStep(0);
    tupo.CyclePillStep(0);
    tupo.CyclePillStep(1);
    tupo.CyclePillStep(1);
    tupo.CyclePillStep(1);
    tupo.CyclePillStep(1);
    tupo.CyclePillStep(1);
    shoot("TuPoUI.png");
    ExpectTextsWhole(tupo.node(), "TuPoUI");
    tupo.Close();

    p.SetMoney(CurrencyType::xianyu, BigNum::FromLong(123456));
    auto& num = gm().GetPanelAs<InputNumUI>(PanelId::inputnumui);
    num.OpenInputNum(1200, ItemManager::GetItemConfig(ItemId::dy_dj, 4).GetName());
    num.GetNumInput()->SetText("");
    ASSERT_EQ(canvas().Type(std::string(kPanels) + "InputNumUI/box/num", "25"), "");
    ASSERT_EQ(num.GetCount(), 25);
    shoot("InputNumUI.png");
    ExpectTextsWhole(num.node(), "InputNumUI");
    num.Close();

    auto& rename = gm().GetPanelAs<InputNameUI>(PanelId::inputnameui);
    rename.OpenInputName(200000, "青云九霄剑诀");
    ASSERT_EQ(canvas().Type(std::string(kPanels) + "InputNameUI/box/name", "太虚凌霄剑典"), "");
    shoot("InputNameUI.png");
    ExpectTextsWhole(rename.node(), "InputNameUI");
}

}  // namespace
}  // namespace lingtai
