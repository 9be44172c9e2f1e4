// The talent panel on the whole game: a new character opens it from the main
// screen's aptitude card, eats an aptitude pill it holds, goes back, and the
// slot saved when the app leaves the foreground keeps the raised aptitude.
#include "engine/core/DataFolder.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/System.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/characters/AddTianfuListUI.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/items/ItemManager.h"
#include "game/screens/MainUI.h"
#include "game/shell/GameManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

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

class Growth1Journey : public ::testing::Test {
protected:
    void SetUp() override {
        eng::System::SetLanguageOverride(eng::SystemLanguage::Other);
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
    eng::Canvas& canvas() { return loop->GetCanvas(); }
    MainUI& title() { return gm().GetPanelAs<MainUI>(PanelId::mainui); }
    // The title waits for the loopback answer: frames with short sleeps.
    void WaitForSlots() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!(title().IsOpen() && title().GetListHolder()->ActiveInHierarchy()) &&
               std::chrono::steady_clock::now() < until) {
            loop->RunFrames(1);
            if (!title().GotNetTime()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(title().GetListHolder()->ActiveInHierarchy());
    }
    std::string Tap(const std::string& path) {
        std::string why = canvas().Tap(path);
        loop->RunFrames(1);
        return why;
    }
    // Drags the panel's list up by `pixels` of the screen, as a thumb does.
    void ScrollList(float pixels) {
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
    std::string LastNotice() {
        eng::Node* layer = canvas().Root().Find("Game/uiRoot/top/floatTips");
        std::string last;
        for (size_t i = 0; layer && i < layer->ChildCount(); ++i) {
            eng::Node* t = layer->Child(i)->Find("text");
            if (t && !layer->Child(i)->IsDestroyed()) last = t->GetComponent<eng::Text>()->GetText();
        }
        return last;
    }

    test::TempDir dir;
    LoopbackTimeServer server{"Wed, 01 Jan 2025 16:30:00 GMT"};
    std::unique_ptr<eng::FrameLoop> loop;
    std::unique_ptr<Game> game;
};

TEST_F(Growth1Journey, ATalentPillRaisesAnAptitudeAndTheSlotKeepsIt) {
    WaitForSlots();
    ASSERT_EQ(Tap(std::string(kPanels) + "MainUI/box/slots/list/Viewport/Content/slot_0/main"), "");
    ASSERT_EQ(Tap(std::string(kPanels) + "InitPeoInfoUI/box/confirm"), "");
    ASSERT_TRUE(gm().IsInGame());
    auto player = gm().GetGameData().GetPlayer();
    ASSERT_TRUE(player);

    // The weakest aptitude of the new character is the one to raise.
    AptitudeType k = AptitudeType::qg;
    for (int a = 1; a < 5; ++a) {
        const auto other = static_cast<AptitudeType>(a);
        if (player->GetAptitude(other) < player->GetAptitude(k)) k = other;
    }
    const int32_t before = player->GetAptitude(k);
    ASSERT_LT(before, 40);
    // One pill of the first talent level in the bag, as the market sells it.
    const auto [pill, lvl] = AddTianfuListUI::GetAptitudePill(k, 0);
    ItemManager& bag = gm().GetGameData().itemManager;
    bag.AddItem(pill, lvl, 1);

    ASSERT_EQ(Tap(std::string(kPanels) + "MainFunUI/scroll/Viewport/Content/aptitude"), "");
    auto& panel = gm().GetPanelAs<AddTianfuListUI>(PanelId::addtianfulistui);
    ASSERT_TRUE(panel.IsOpen());

    // Rows further down are scrolled into view first.
    if (static_cast<int>(k) >= 2) ScrollList(static_cast<float>(canvas().ScreenHeight()) * 0.3f);
    const std::string row = std::string(kPanels) + "AddTianfuListUI/list/Viewport/Content/row_" +
                            std::to_string(static_cast<int>(k)) + "/";
    // The shared generator seeded so that the pill (95 in 100) takes.
    int seed = 1;
    for (;; ++seed) {
        eng::Random::InitState(seed);
        if (eng::Random::Value() < 0.5f) break;
    }
    eng::Random::InitState(seed);
    ASSERT_EQ(canvas().Tap(row + AddTianfuListUI::kCellPill), "");
    EXPECT_EQ(player->GetAptitude(k), before + 1);
    EXPECT_EQ(bag.GetItemCount(pill, lvl), 0);
    EXPECT_EQ(LastNotice(), TextTable::FormatWith(AddTianfuListUI::kPillNoticeFormat, TextTable::GetText(212),
                                                  JingjieInfo::GetAptitudeName(k), 1));
    loop->RunFrames(1);
    // Without pills the row's button waits for more.
    EXPECT_NE(canvas().Tap(row + AddTianfuListUI::kCellPill), "");

    ASSERT_EQ(Tap(std::string(kPanels) + "AddTianfuListUI/" + AddTianfuListUI::kBackPath), "");
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_TRUE(gm().GetPanel(PanelId::mainfunui).IsOpen());

    // Leaving the foreground saves; the slot holds the raised aptitude.
    canvas().Background();
    loop->RunFrames(1);
    GameData saved;
    saved.slotIndex = 0;
    ASSERT_EQ(saved.LoadSlot(), 0);
    auto kept = saved.GetPlayer();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetAptitude(k), before + 1);
    EXPECT_EQ(saved.itemManager.GetItemCount(pill, lvl), 0);
}

}  // namespace
}  // namespace lingtai
