#pragma once
// A game in progress on the null renderer for the benchmarks: a throwaway
// data folder, the source tree's assets, no audio, and a young cultivator who
// outlives any run on the main screen. Frame() runs one frame of 1/30 s.
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Assets.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/Game.h"
#include "game/characters/PeoInfo.h"
#include "game/shell/ui/GameManager.h"
#include "game/state/GameData.h"

#include <filesystem>
#include <memory>

namespace lingtai::bench {

struct BenchGame {
    // `folder` names the data folder under the temporary directory; the player
    // starts at big level 0 and small level `smallLvl`, then `warmFrames` run.
    BenchGame(const char* folder, int32_t smallLvl, int warmFrames) {
        dir = std::filesystem::temp_directory_path() / folder;
        std::filesystem::create_directories(dir);
        eng::DataFolder::SetMain(std::make_shared<eng::DataFolder>(dir));
        eng::Settings::SetMain(nullptr);
        eng::Assets::SetRoot(LINGTAI_SOURCE_ASSETS_DIR);
        eng::Audio::SetMain(std::make_shared<eng::NullAudio>());
        eng::System::SetLanguageOverride(eng::SystemLanguage::Other);
        eng::Log::Init("");
        eng::Time::Reset();
        canvas = std::make_unique<eng::Canvas>(1080, 1920);
        game = std::make_unique<Game>(*canvas);
        renderer.SetRecording(false);
        Frame();
        auto player = data().peoManager.CreatePeo(false);
        player->SetLvl(0, smallLvl);
        player->SetAge(18);
        player->SetLifespan(1000000000);
        data().StartNewGame();
        data().tickManager.AnchorRealTime();
        game->Manager().EnterGame();
        for (int i = 0; i < warmFrames; ++i) Frame();
    }
    ~BenchGame() {
        game.reset();
        canvas.reset();
        eng::System::SetLanguageOverride(std::nullopt);
        eng::Settings::SetMain(nullptr);
        eng::DataFolder::SetMain(nullptr);
        std::filesystem::remove_all(dir);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    void Frame() {
        now += 1.0 / 30.0;
        eng::Time::BeginFrame(now);
        canvas->Update(1.0 / 30.0);
        canvas->Layout();
        canvas->Render(renderer);
    }
    GameData& data() { return game->Manager().GetGameData(); }

    std::filesystem::path dir;
    std::unique_ptr<eng::Canvas> canvas;
    std::unique_ptr<Game> game;
    eng::NullRenderer renderer;
    double now = 0;
};

}  // namespace lingtai::bench
