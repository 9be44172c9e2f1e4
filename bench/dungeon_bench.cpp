// The dungeon's heavy moments: a frame of the running game while the battle
// panel plays a long duel back (at the top speed, a hit every 0.05 s; within
// 1 % of the 33 ms a frame has), and a sweep of 100 runs (20000 cell rolls,
// 400 techniques) with the save that follows it.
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
#include "game/battles/DungeonData.h"
#include "game/battles/ui/BattleUI.h"
#include "game/battles/ui/ShaoDangUI.h"
#include "game/characters/PeoInfo.h"
#include "game/shell/ui/GameManager.h"
#include "game/state/GameData.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

// A game in progress on the null renderer; frame() runs one frame.
struct BenchGame {
    BenchGame() {
        dir = std::filesystem::temp_directory_path() / "lingtai_dungeon_bench";
        std::filesystem::create_directories(dir);
        eng::DataFolder::SetMain(std::make_shared<eng::DataFolder>(dir));
        eng::Settings::SetMain(nullptr);
        eng::Assets::SetRoot(LINGTAI_SOURCE_ASSETS_DIR);
        eng::Audio::SetMain(std::make_shared<eng::NullAudio>());
        eng::System::SetLanguageOverride(eng::SystemLanguage::Other);
        eng::Log::Init("");
        eng::Time::Reset();
        canvas = std::make_unique<eng::Canvas>(1080, 1920);
        game = std::make_unique<lingtai::Game>(*canvas);
        renderer.SetRecording(false);
        Frame();
        auto& data = game->Manager().GetGameData();
        auto player = data.peoManager.CreatePeo(false);
        player->SetLvl(0, 10);
        player->SetAge(18);
        player->SetLifespan(1000000000);
        data.StartNewGame();
        data.tickManager.AnchorRealTime();
        game->Manager().EnterGame();
        for (int i = 0; i < 10; ++i) Frame();
    }
    ~BenchGame() {
        game.reset();
        canvas.reset();
        eng::System::SetLanguageOverride(std::nullopt);
        eng::Settings::SetMain(nullptr);
        eng::DataFolder::SetMain(nullptr);
        std::filesystem::remove_all(dir);
    }
    void Frame() {
        now += 1.0 / 30.0;
        eng::Time::BeginFrame(now);
        canvas->Update(1.0 / 30.0);
        canvas->Layout();
        canvas->Render(renderer);
    }
    lingtai::GameData& data() { return game->Manager().GetGameData(); }

    std::filesystem::path dir;
    std::unique_ptr<eng::Canvas> canvas;
    std::unique_ptr<lingtai::Game> game;
    eng::NullRenderer renderer;
    double now = 0;
};

lingtai::BattleUnit Fighter(lingtai::BattleSide side) {
    lingtai::BattleUnit u;
    u.side = side;
    u.name = "u";
    u.hp = u.maxHp = 1e6;
    u.attack = 10;
    u.defense = 9;
    u.sudu = side == lingtai::BattleSide::left ? 2 : 1;
    u.baoji = u.renxing = u.shanbi = u.mingzhong = 1;
    return u;
}

void BM_BattlePlaybackFrame(benchmark::State& state) {
    BenchGame g;
    auto& battle = g.game->Manager().GetPanelAs<lingtai::BattleUI>(lingtai::PanelId::battleui);
    while (battle.GetSpeedStep() != 2) battle.OnSpeedClick();
    const auto start = [&] {
        battle.StartBattle("bench", Fighter(lingtai::BattleSide::left), {Fighter(lingtai::BattleSide::right)}, nullptr);
        for (int i = 0; i < 40; ++i) g.Frame();  // past the first wait, the log filling
    };
    start();
    for (auto _ : state) {
        if (!battle.IsPlaying()) {
            state.PauseTiming();
            battle.OnCloseClick();
            start();
            state.ResumeTiming();
        }
        g.Frame();
    }
    state.counters["hits"] = battle.GetHitsPlayed();
}
BENCHMARK(BM_BattlePlaybackFrame)->Unit(benchmark::kMicrosecond);

void BM_SweepHundredRunsAndSave(benchmark::State& state) {
    BenchGame g;
    auto& sweep = g.game->Manager().GetPanelAs<lingtai::ShaoDangUI>(lingtai::PanelId::shaodangui);
    for (auto _ : state) {
        lingtai::DungeonData& d = g.data().dungeonManager.GetCurDungeon();
        d.SetEntries(100);
        sweep.ShowSweepReport(d, 100);
        d.StartSweep(100);
        benchmark::DoNotOptimize(g.data().Save());
        state.PauseTiming();
        sweep.OnCloseClick();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SweepHundredRunsAndSave)->Unit(benchmark::kMillisecond);

}  // namespace
