#pragma once
// A whole game on a headless canvas, with a temporary data folder, silent
// audio and a fake HTTP client; every singleton is made afresh.
#include "engine/audio/NullAudio.h"
#include "engine/core/System.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/ui/Canvas.h"
#include "game/Game.h"
#include "game/shell/ui/GameManager.h"
#include "game/state/GameData.h"
#include "tests/support/TempDir.h"

#include <memory>
#include <string>

namespace lingtai::test {

class GameHarness {
public:
    // assetsRoot: the assets the game is built from (the shipped ones unless
    // a test brings its own).
    explicit GameHarness(eng::SystemLanguage language = eng::SystemLanguage::Other, int width = 1080,
                         int height = 1920, const std::string& assetsRoot = LINGTAI_TEST_ASSETS_DIR);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    void Frame(double seconds = 1.0 / 30.0);
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    GameManager& gm() { return game->Manager(); }
    GameData& data() { return gm().GetGameData(); }
    // Creates a young player and enters the game as character creation does.
    void EnterNewGame();
    static std::string PanelPath(const char* panel, const char* child) {
        return std::string("Game/uiRoot/panels/") + panel + "/" + child;
    }

    TempDir dir;
    std::shared_ptr<eng::NullAudio> audio;
    std::shared_ptr<eng::FakeHttpClient> http;
    std::unique_ptr<eng::Canvas> canvas;
    std::unique_ptr<Game> game;
    double now = 0;
};

}  // namespace lingtai::test
