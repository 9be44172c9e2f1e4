#pragma once
// The whole game on the headless frame loop, for the journeys: a temporary
// data folder, a time server on the loopback address, and the taps a player
// makes from the agreement to the main screen.
#include "engine/app/FrameLoop.h"
#include "engine/core/System.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace eng {
class Canvas;
}

namespace lingtai {
class BaseUI;
class Game;
class GameData;
class GameManager;
class MainUI;
}  // namespace lingtai

namespace lingtai::test {

// Answers a GET of Url() on 127.0.0.1 with an empty 200 carrying a fixed Date.
class LoopbackTimeServer {
public:
    explicit LoopbackTimeServer(const std::string& date);
    std::string Url() const { return http_.Url("/"); }
    // Requests read so far.
    int Served() const { return http_.RequestsSeen(); }

private:
    LoopbackHttpServer http_;
};

inline constexpr const char* kPanels = "Game/uiRoot/panels/";
inline constexpr const char* kTitleRows = "Game/uiRoot/panels/MainUI/box/slots/list/Viewport/Content/";

class JourneyTest : public ::testing::Test {
protected:
    JourneyTest();
    ~JourneyTest() override;

    // Starts the app on the data folder; a second call after Shutdown is the
    // next start of the app.
    void Boot(eng::SystemLanguage language);
    void Shutdown();
    void TearDown() override;

    GameManager& gm();
    GameData& data();
    eng::Canvas& canvas();
    MainUI& title();

    // Headless frames outrun the loopback answer: frames with short sleeps,
    // for up to ten seconds of real time, until the title lists the slots.
    void WaitForSlots();
    // Ticks the agreement's box and agrees.
    void Agree();
    // From the title: the first empty slot and creation with the drawn
    // character, to the main screen.
    void CreateCharacter();
    // Boot, the agreement where the device asks for it, and a new character.
    void StartNewCharacter(eng::SystemLanguage language);

    // A tap through the hit test and one frame; the tap's error, "" when it went through.
    std::string Tap(const std::string& path);
    bool Shows(const std::string& path);
    // Drags the screen up by `pixels`, as a thumb does, and lets it settle.
    void DragUp(float pixels);
    // The newest floating notice still shown, "" when none.
    std::string LastNotice();
    std::string Dump();
    // A panel's look check after `frames` frames: every visible text is a real
    // text that fits its place. With LINGTAI_SCREENSHOT_DIR set, the screen is
    // also kept there as `picture`.png (scripts/panel_screenshots.sh).
    void LookWhole(BaseUI& panel, const std::string& picture, int frames = 1);

    TempDir dir;
    LoopbackTimeServer server{"Wed, 01 Jan 2025 16:30:00 GMT"};
    // Another time source for the next Boot (a later start of the app); empty: the server above.
    std::string timeUrl;
    std::unique_ptr<eng::FrameLoop> loop;
    std::unique_ptr<Game> game;
};

}  // namespace lingtai::test
