// One tick batch of a character at big level 30 at the top speed level.
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/screens/GameBeiSuUI.h"
#include "game/shell/TickManager.h"

#include <benchmark/benchmark.h>

namespace lingtai {
namespace {

void MakeRealm30(PeoInfo& p) {
    p.SetLvl(30, 5);
    p.SetAge(5000);
    p.SetLifespan(999999);
    p.SetTianjieCountdown(int64_t{1} << 40);
    p.SetMoney(CurrencyType::lingshi, *BigNum::Parse("987654321987654321987654321"));
    p.TianfuLvlUp();
    p.LinggenLvlUp();
    for (int a = 0; a < 5; ++a) p.SetAptitude(static_cast<AptitudeType>(a), 60);
    for (int e = 0; e < 8; ++e) p.SetLinggenPoint(static_cast<ElementType>(e), 40);
    for (int k = 0; k < 8; ++k) {
        p.GetJingMaiTrack(static_cast<JingMaiType>(k)).SetLvl(28);
        p.GetCuiTiTrack(static_cast<CuiTiType>(k)).SetLvl(20);
        p.GetEqmDevourTrack(static_cast<EqmSlot>(k)).SetLvl(10);
    }
    for (int b = 0; b <= 30; ++b) {
        p.SetLinghuanFill(b, PeoManager::GetLinghuanRange(b).second);
        p.SetXianbangBonus(b, b % 8);
        p.SetXianbangBest(b, 0);
        if (b >= 8) p.SetTianjieCountdown(int64_t{1} << 40);
    }
    for (int id = 0; id < 40; ++id) {
        p.AddOwnedGf(id);
        p.AddOwnedEqm(id);
    }
    for (int s = 0; s < 8; ++s) {
        p.EquipGf(s, s);
        p.EquipEqm(s, s);
    }
    for (int k = 0; k <= 30; ++k)
        for (int a = 0; a < 12; ++a) {
            p.AddGfDevourSum(PeoInfo::MakeDevourKey(k, static_cast<AttrType>(a)), 1.25 * (a + 1));
            p.AddEqmDevourSum(PeoInfo::MakeDevourKey(k % 11, static_cast<AttrType>(a)), 2.5 * (a + 1));
        }
    p.PassLingMai(1);
}

void BM_PeoTickBatchTopSpeed(benchmark::State& state) {
    PeoInfo p(0);
    MakeRealm30(p);
    const int64_t ticks = int64_t{TickManager::kTickMultiplier} * GameBeiSuUI::GetSpeedRow(49).speed;
    p.TickTime(ticks);  // fills the level caches
    for (auto _ : state) {
        p.TickTime(ticks);
        benchmark::DoNotOptimize(p.GetXiuweiTrack().GetExp());
    }
    state.counters["ticks"] = static_cast<double>(ticks);
}
BENCHMARK(BM_PeoTickBatchTopSpeed)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lingtai
