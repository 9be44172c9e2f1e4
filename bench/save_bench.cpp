// Saving and loading a late-game slot: the save after a breakthrough must not
// stutter. Reports the slot file's size.
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "game/items/ItemManager.h"
#include "game/screens/AchieveData.h"
#include "game/shell/BigNum.h"
#include "game/state/GameData.h"
#include "game/state/SecurityUtil.h"
#include "game/state/SlotFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace lingtai {
namespace {

// A player deep into the realms: a long breakthrough log, hundreds of
// techniques and equipment pieces, a full bag, every achievement under way.
void MakeLateGame(GameData& data) {
    data.Reset();
    auto player = data.peoManager.CreatePeo(true);
    player->SetLvl(40, 5);
    player->SetAge(4800);
    player->SetLifespan(9000);
    player->SetMoney(CurrencyType::lingshi, *BigNum::Parse("98765432109876543210987654321"));
    player->SetMoney(CurrencyType::xianyu, BigNum::FromLong(123456789));
    for (int big = 0; big < 40; ++big) {
        for (int small = 1; small <= 10; ++small)
            player->AddTuPoRecord(TuPoRecordData(TuPoRecordType::tuposucess, big * 3600 + small * 30, big, small));
        player->SetXianbangBest(big, 1 + big % 7);
        player->SetLinghuanFill(big, 1000 + big);
        data.dungeonManager.EnsureRecord(big);
    }
    for (int i = 0; i < 300; ++i) {
        if (auto gf = data.gfManager.CreateGf(i % 40)) player->AddOwnedGf(gf->GetId());
    }
    for (int i = 0; i < 400; ++i) {
        if (auto eqm = data.eqmManager.CreateEqm(true)) player->AddOwnedEqm(eqm->GetId());
    }
    for (ItemId item : ItemManager::AllItemIds()) {
        for (int lvl = 0; lvl < 40; lvl += 4) data.itemManager.AddItem(item, lvl, 1000 + lvl);
    }
    for (int k = 0; k < static_cast<int>(AchieveType::count); ++k)
        data.achieveManager.AddAchieveProgress(static_cast<AchieveType>(k), 5000 + k);
    data.sectManager.JoinSect(3);
    data.tickManager.SetTimer(TimerKey::beisu, 3600);
    data.tickManager.AddIdleOption(GuaJiOption::dujie);
    data.AdvanceTicks(360 * 4800);
    for (int i = 0; i < 20; ++i) data.MarkGiftCodeUsed(i);
}

class SaveFolder {
public:
    SaveFolder() {
        char pattern[] = "/tmp/lingtai_save_bench.XXXXXX";
        path_ = mkdtemp(pattern);
        eng::DataFolder::SetMain(std::make_shared<eng::DataFolder>(path_));
    }
    ~SaveFolder() {
        eng::DataFolder::SetMain(nullptr);
        std::filesystem::remove_all(path_);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The whole save: install-wide file, then the slot (cipher, synced atomic write).
void BM_SaveLateGame(benchmark::State& state) {
    std::vector<std::string> quiet;
    eng::Log::SetCapture(&quiet);
    SaveFolder folder;
    GameData data;
    MakeLateGame(data);
    for (auto _ : state) {
        if (!data.Save()) state.SkipWithError("save failed");
        quiet.clear();
    }
    state.counters["file_bytes"] = static_cast<double>(
        std::filesystem::file_size(folder.Path() / GlobalData::GetSlotFileName(data.slotIndex)));
    eng::Log::SetCapture(nullptr);
}
BENCHMARK(BM_SaveLateGame)->Unit(benchmark::kMillisecond);

// The same without the disk: element texts, digest and cipher.
void BM_SlotTextAndCipher(benchmark::State& state) {
    GameData data;
    MakeLateGame(data);
    SlotCounters counters;
    size_t bytes = 0;
    for (auto _ : state) {
        auto cipher = SecurityUtil::DesEncrypt(SlotFile::ToSaveText(data, counters), SecurityUtil::Keys().slotKey);
        bytes = cipher->size();
        benchmark::DoNotOptimize(cipher);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SlotTextAndCipher)->Unit(benchmark::kMillisecond);

// Picking the slot on the title screen: decrypt, digest, trial read, read.
void BM_LoadLateGame(benchmark::State& state) {
    std::vector<std::string> quiet;
    eng::Log::SetCapture(&quiet);
    SaveFolder folder;
    {
        GameData data;
        MakeLateGame(data);
        if (!data.Save()) state.SkipWithError("save failed");
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto loaded = std::make_unique<GameData>();
        loaded->Reset();
        state.ResumeTiming();
        if (loaded->LoadSlot() != 0) state.SkipWithError("load failed");
        state.PauseTiming();
        loaded.reset();
        quiet.clear();
        state.ResumeTiming();
    }
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(folder.Path() / GlobalData::GetSlotFileName(0)));
    eng::Log::SetCapture(nullptr);
}
BENCHMARK(BM_LoadLateGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lingtai
