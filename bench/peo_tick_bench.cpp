// Tick batches at the top speed levels for a cultivator at big level 30. A
// batch should cost under 1 % of the 33 ms frame (330 us).
//
// BM_GameTickBatch runs the clock's batch through the running game's state: a
// big-level-30 player with every open technique slot filled, a full set of
// equipped pieces and a few hundred spare ones, a sect membership, a bag of a
// few dozen stacks and both market boards. The argument is the speed level;
// the batch size is the clock's own (22 × (ticks per second + tribulation bonus)).
//
// BM_BarePeoTickBatch is the character on its own (no game running, ids that
// no registry knows), kept as the floor to compare with.
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Assets.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/Game.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/EqmData.h"
#include "game/items/GfData.h"
#include "game/items/ItemManager.h"
#include "game/screens/ui/GameBeiSuUI.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/TickManager.h"
#include "game/state/GameData.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

namespace lingtai {
namespace {

constexpr int32_t kBig = 30;
constexpr int32_t kSmall = 5;

// The highest speed level a player of the big level may choose.
int32_t TopSpeedLevelFor(int32_t big) {
    int32_t top = 0;
    for (int32_t k = 0; k < GameBeiSuUI::kRowCount; ++k)
        if (GameBeiSuUI::GetSpeedRow(k).requiredBig <= big) top = k;
    return top;
}

// Character state shared by both cases: realm, tracks, aptitudes, devour
// sums. Lifespan and tribulation lie far beyond any run of the benchmark.
void MakeRealm30(PeoInfo& p) {
    // Three tribulation stages passed in every tribulation realm so far.
    for (int i = 0; i < 3; ++i) p.AddTianjieStage();
    for (int32_t b = PeoManager::GetTianjieStartLvl(); b < kBig; ++b) {
        p.SetLvl(b, 1);
        p.RecordTianjieStage();
    }
    p.SetLvl(kBig, kSmall);
    p.SetAge(5000);
    p.SetLifespan(int64_t{1} << 50);
    p.SetTianjieCountdown(int64_t{1} << 50);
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
    for (int b = 0; b <= kBig; ++b) {
        p.SetLinghuanFill(b, PeoManager::GetLinghuanRange(b).second);
        p.SetXianbangBonus(b, b % 8);
        p.SetXianbangBest(b, 0);
    }
    for (int k = 0; k <= kBig; ++k)
        for (int a = 0; a < 12; ++a) {
            p.AddGfDevourSum(PeoInfo::MakeDevourKey(k, static_cast<AttrType>(a)), 1.25 * (a + 1));
            p.AddEqmDevourSum(PeoInfo::MakeDevourKey(k % 11, static_cast<AttrType>(a)), 2.5 * (a + 1));
        }
    p.PassLingMai(1);
}

// A headless game with a temporary data folder and silent audio; the
// controller is live, so the character reaches the registries.
class HeadlessGame {
public:
    HeadlessGame() {
        char pattern[] = "/tmp/lingtai_tick_bench.XXXXXX";
        if (const char* made = mkdtemp(pattern)) dir_ = made;
        eng::DataFolder::SetMain(std::make_shared<eng::DataFolder>(dir_));
        eng::Settings::SetMain(nullptr);
        eng::Assets::SetRoot(LINGTAI_SOURCE_ASSETS_DIR);
        eng::Audio::SetMain(std::make_shared<eng::NullAudio>());
        eng::System::SetLanguageOverride(eng::SystemLanguage::Other);
        eng::Time::Reset();
        canvas_ = std::make_unique<eng::Canvas>(1080, 1920);
        game_ = std::make_unique<Game>(*canvas_);
    }
    ~HeadlessGame() {
        game_.reset();
        canvas_.reset();
        eng::Audio::SetMain(nullptr);
        eng::System::SetLanguageOverride(std::nullopt);
        eng::Settings::SetMain(nullptr);
        eng::DataFolder::SetMain(nullptr);
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    GameManager& gm() { return game_->Manager(); }
    GameData& data() { return gm().GetGameData(); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<eng::Canvas> canvas_;
    std::unique_ptr<Game> game_;
};

struct Inventory {
    int32_t equippedGf = 0;
    int32_t ownedGf = 0;
    int32_t ownedEqm = 0;
    int32_t bagStacks = 0;
};

Inventory MakeLatePlayer(GameData& data) {
    eng::Random::InitState(20240530);
    auto p = data.peoManager.CreatePeo(false);
    data.StartNewGame();
    MakeRealm30(*p);
    data.dungeonManager.EnsureRecord(kBig);

    // Every technique slot open at this realm filled, with spares on the shelf.
    for (int32_t slot = 0; slot < GfManager::GetSlotCount(); ++slot) {
        if (!GfManager::IsSlotOpen(slot, kBig, kSmall)) break;
        auto gf = data.gfManager.CreateGf(slot % (kBig + 1));
        if (!gf) break;
        gf->GetProficiency().SetLvl(slot % GfManager::GetMaxLvl());
        p->AddOwnedGf(gf->GetId());
        p->EquipGf(slot, gf->GetId());
    }
    for (int i = 0; i < 30; ++i)
        if (auto gf = data.gfManager.CreateGf(i % (kBig + 1))) p->AddOwnedGf(gf->GetId());

    // A full set worn and some three hundred pieces in the store.
    for (int s = 0; s < static_cast<int>(EqmSlot::count); ++s) {
        auto piece = data.eqmManager.CreateEqm(true);
        if (!piece) break;
        piece->SetSlot(static_cast<EqmSlot>(s));
        piece->SetGrade(kBig);
        p->AddOwnedEqm(piece->GetId());
        p->EquipEqm(s, piece->GetId());
    }
    for (int i = 0; i < 300; ++i)
        if (auto piece = data.eqmManager.CreateEqm(true)) p->AddOwnedEqm(piece->GetId());

    data.sectManager.JoinSect(3);

    int added = 0;
    for (ItemId item : ItemManager::AllItemIds()) {
        if (added == 48) break;
        data.itemManager.AddItem(item, added % (kBig + 1), 50 + added);
        ++added;
    }
    data.itemManager.GetBoard(FangShiKind::buy);
    data.itemManager.GetBoard(FangShiKind::sell);

    Inventory inv;
    std::vector<std::shared_ptr<GfData>> gfs;
    inv.equippedGf = p->GetEquippedGfs(gfs);
    inv.ownedGf = data.gfManager.GetCount();
    inv.ownedEqm = data.eqmManager.GetCount();
    inv.bagStacks = static_cast<int32_t>(data.itemManager.BagStacks().size());
    return inv;
}

void BM_GameTickBatch(benchmark::State& state) {
    HeadlessGame game;
    GameData& data = game.data();
    const Inventory inv = MakeLatePlayer(data);
    auto p = data.GetPlayer();
    if (!p || !p->GetSect()) {
        state.SkipWithError("the player or the sect membership is missing");
        return;
    }
    data.tickManager.SetSpeedLevel(static_cast<int32_t>(state.range(0)));
    const int32_t ticks = data.tickManager.GetTickSpeed(true).first;
    data.AdvanceTicks(ticks);  // fills the level caches and the market rows
    for (auto _ : state) {
        data.AdvanceTicks(ticks);
        benchmark::DoNotOptimize(p->GetXiuweiTrack().GetExp());
    }
    if (p->IsDead() || data.tickManager.halted) state.SkipWithError("the run ended in death or a halted clock");
    state.counters["ticks"] = ticks;
    state.counters["tianjie_stages"] = p->GetTianjieStageTotal();
    state.counters["gf_equipped"] = inv.equippedGf;
    state.counters["gf_owned"] = inv.ownedGf;
    state.counters["eqm_owned"] = inv.ownedEqm;
    state.counters["bag_stacks"] = inv.bagStacks;
}
BENCHMARK(BM_GameTickBatch)
    ->Arg(TopSpeedLevelFor(kBig))
    ->Arg(GameBeiSuUI::kRowCount - 1)
    ->Unit(benchmark::kMicrosecond);

void BM_BarePeoTickBatch(benchmark::State& state) {
    PeoInfo p(0);
    MakeRealm30(p);
    for (int id = 0; id < 40; ++id) {
        p.AddOwnedGf(id);
        p.AddOwnedEqm(id);
    }
    for (int s = 0; s < 8; ++s) {
        p.EquipGf(s, s);
        p.EquipEqm(s, s);
    }
    const int64_t ticks = int64_t{TickManager::kTickMultiplier} * GameBeiSuUI::GetSpeedRow(state.range(0)).speed;
    p.TickTime(ticks);
    for (auto _ : state) {
        p.TickTime(ticks);
        benchmark::DoNotOptimize(p.GetXiuweiTrack().GetExp());
    }
    state.counters["ticks"] = static_cast<double>(ticks);
}
BENCHMARK(BM_BarePeoTickBatch)->Arg(GameBeiSuUI::kRowCount - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lingtai
