// The whole game on the headless frame loop: a temporary data folder and a
// time server on the loopback address. Agreement, title, the clock in game,
// saving when sent to the background, the network time.
#include "engine/core/DataFolder.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/System.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutLoader.h"
#include "game/Game.h"
#include "game/screens/InitBaseSdkUI.h"
#include "game/shell/GameManager.h"
#include "game/shell/NetClock.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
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
    int Served() const { return served_; }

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
            std::string resp = "HTTP/1.1 200 OK\r\nDate: " + date_ +
                               "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            ::send(c, resp.data(), resp.size(), MSG_NOSIGNAL);
            ::close(c);
            ++served_;
        }
    }
    std::string date_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> served_{0};
    std::thread thread_;
};

class BootJourney : public ::testing::Test {
protected:
    void Boot(eng::SystemLanguage language) {
        eng::System::SetLanguageOverride(language);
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
    bool Open(PanelId id) { return gm().GetPanel(id).IsOpen(); }
    std::string Tap(const std::string& child) {
        return loop->GetCanvas().Tap("Game/uiRoot/panels/InitBaseSdkUI/" + child);
    }

    test::TempDir dir;
    LoopbackTimeServer server{"Wed, 01 Jan 2025 16:30:00 GMT"};
    std::unique_ptr<eng::FrameLoop> loop;
    std::unique_ptr<Game> game;
};

TEST_F(BootJourney, ChineseDeviceAgreesOnceThenSeesTheTitle) {
    Boot(eng::SystemLanguage::ChineseSimplified);
    loop->RunFrames(3);
    ASSERT_TRUE(Open(PanelId::initbasesdkui));
    EXPECT_FALSE(Open(PanelId::mainui));
    EXPECT_EQ(Tap("box/toggle"), "");
    loop->RunFrames(2);
    EXPECT_EQ(Tap("box/agree"), "");
    loop->RunFrames(2);
    EXPECT_FALSE(Open(PanelId::initbasesdkui));
    EXPECT_TRUE(Open(PanelId::mainui));

    // The next start of the app remembers the consent.
    game.reset();
    loop.reset();
    Boot(eng::SystemLanguage::ChineseSimplified);
    loop->RunFrames(2);
    EXPECT_FALSE(Open(PanelId::initbasesdkui));
    EXPECT_TRUE(Open(PanelId::mainui));
}

TEST_F(BootJourney, OtherDeviceGoesStraightToTheTitle) {
    Boot(eng::SystemLanguage::Other);
    loop->RunFrames(2);
    EXPECT_FALSE(Open(PanelId::initbasesdkui));
    EXPECT_TRUE(Open(PanelId::mainui));
}

TEST_F(BootJourney, InGameTheCalendarRunsAndTheBackgroundSaves) {
    Boot(eng::SystemLanguage::Other);
    loop->RunFrames(2);
    std::vector<std::string> log;
    auto saves = [&] {
        int n = 0;
        for (const auto& l : log) n += l.find("saving slot") != std::string::npos;
        return n;
    };
    eng::Log::SetCapture(&log);
    loop->Background();
    loop->Foreground();
    EXPECT_EQ(saves(), 0);  // on the title screen nothing is written

    GameData& data = gm().GetGameData();
    auto player = data.peoManager.CreatePeo(false);
    player->SetLvl(0, 1);
    player->SetAge(18);
    player->SetLifespan(100);
    data.StartNewGame();
    data.tickManager.AnchorRealTime();
    gm().EnterGame();
    loop->RunFrames(30);
    EXPECT_EQ(data.GetDay(), 220);
    EXPECT_EQ(data.GetYear(), 0);
    loop->Background();
    EXPECT_EQ(saves(), 1);
    eng::Log::SetCapture(nullptr);
}

TEST_F(BootJourney, NetworkTimeComesFromTheLoopbackServer) {
    Boot(eng::SystemLanguage::Other);
    NetClock* clock = GameManager::GetNetClock();
    ASSERT_NE(clock, nullptr);
    ASSERT_EQ(clock->Endpoints(), std::vector<std::string>{server.Url()});
    // The title screen asks for the time as it opens; its one attempt reaches
    // the loopback server.
    for (int i = 0; i < 300 && !clock->GotTime(); ++i) loop->RunFrames(1);
    ASSERT_TRUE(clock->GotTime());
    EXPECT_EQ(FormatDateTime(clock->GetTime()), "2025-01-02 00:30:00");
    EXPECT_EQ(server.Served(), 1);
}

}  // namespace
}  // namespace lingtai
