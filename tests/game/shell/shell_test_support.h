/*
 * Builds a complete game for one test and lets the test move time by hand. The constructor
 * installs process-wide engine objects, then creates the canvas and the game on it. Frame feeds a
 * private clock through time, HTTP and canvas, so nothing waits on the real clock between frames.
 * Because the constructor and destructor both rewrite that process-wide state, harnesses must
 * follow one another and not overlap.
 */
#pragma once
// A whole game on a headless canvas, with a temporary data folder, silent
// audio and a fake HTTP client; every singleton is made afresh.
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Assets.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Routine.h"
#include "engine/core/Settings.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/ui/Tween.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutLoader.h"
#include "game/Game.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"
#include "tests/support/TempDir.h"

#include <memory>
#include <optional>

namespace lingtai::test {

class GameHarness {
public:
    explicit GameHarness(eng::SystemLanguage language = eng::SystemLanguage::Other, int width = 1080,
                         int height = 1920) {
        eng::DataFolder::SetMain(std::make_shared<eng::DataFolder>(dir.Path()));
        eng::Settings::SetMain(nullptr);
        eng::Assets::SetRoot(LINGTAI_TEST_ASSETS_DIR);
        eng::LayoutLoader::SetMain(std::make_shared<eng::LayoutLoader>());
        audio = std::make_shared<eng::NullAudio>();
        eng::Audio::SetMain(audio);
        http = std::make_shared<eng::FakeHttpClient>();
        eng::HttpClient::SetMain(http);
        eng::System::SetLanguageOverride(language);
        eng::System::ClearQuit();
        Util::ResetSystemLanguageCacheForTests();
        eng::Time::Reset();
        eng::RoutineScheduler::Reset();
        eng::Tweens::Reset();
        canvas = std::make_unique<eng::Canvas>(width, height);
        game = std::make_unique<Game>(*canvas);
    }
    // The game holds on to the canvas it was built with, so it goes first. The process-wide
    // objects are cleared after both, while the temporary folder, a member, outlives this whole
    // body.
    ~GameHarness() {
        game.reset();
        canvas.reset();
        eng::RoutineScheduler::Reset();
        eng::Tweens::Reset();
        eng::HttpClient::SetMain(nullptr);
        eng::Audio::SetMain(nullptr);
        eng::System::SetLanguageOverride(std::nullopt);
        eng::System::ClearQuit();
        Util::ResetSystemLanguageCacheForTests();
        eng::Settings::SetMain(nullptr);
        eng::DataFolder::SetMain(nullptr);
    }

    // The new time is set before anything runs on it, and layout comes last so that it reflects
    // what the update changed. With the default step, 30 calls make about one second.
    void Frame(double seconds = 1.0 / 30.0) {
        now += seconds;
        eng::Time::BeginFrame(now);
        http->Poll();
        canvas->Update(seconds);
        canvas->Layout();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    GameManager& gm() { return game->Manager(); }
    GameData& data() { return gm().GetGameData(); }
    // Creates a young player and enters the game as character creation does.
    void EnterNewGame() {
        // The player is filled in before the game starts, so StartNewGame and EnterGame already
        // find a character.
        auto player = data().peoManager.CreatePeo(false);
        player->SetLvl(0, 1);
        player->SetAge(18);
        player->SetLifespan(100);
        data().StartNewGame();
        data().tickManager.AnchorRealTime();
        gm().EnterGame();
    }
    static std::string PanelPath(const char* panel, const char* child) {
        return std::string("Game/uiRoot/panels/") + panel + "/" + child;
    }

    // Declared first, so destroyed last of the members.
    TempDir dir;
    std::shared_ptr<eng::NullAudio> audio;
    std::shared_ptr<eng::FakeHttpClient> http;
    std::unique_ptr<eng::Canvas> canvas;
    std::unique_ptr<Game> game;
    double now = 0;
};

}  // namespace lingtai::test
