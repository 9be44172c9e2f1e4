// The dungeon's heavy moments: a frame of the running game while the battle
// panel plays a long duel back (at the top speed, a hit every 0.05 s; within
// 1 % of the 33 ms a frame has), and a sweep of 100 runs (20000 cell rolls,
// 400 techniques) with the save that follows it.
#include "bench/BenchGame.h"
#include "game/battles/DungeonData.h"
#include "game/battles/ui/BattleUI.h"
#include "game/battles/ui/ShaoDangUI.h"

#include <benchmark/benchmark.h>

namespace {

using lingtai::bench::BenchGame;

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
    BenchGame g("lingtai_dungeon_bench", 10, 10);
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
    BenchGame g("lingtai_dungeon_bench", 10, 10);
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
