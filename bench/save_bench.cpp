// Saving and loading a late-game slot: the save after a breakthrough must not
// stutter. The slot's save is measured beside its floor, the digest, cipher
// and Base64 of the same bytes, which no save can beat; x_floor is the ratio
// (the goal is at most 1.5). Reports the slot file's size.
#include "engine/codec/Base64.h"
#include "engine/codec/DesCbc.h"
#include "engine/codec/Md5.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "game/items/ItemManager.h"
#include "game/screens/AchieveData.h"
#include "game/shell/BigNum.h"
#include "game/state/GameData.h"
#include "game/state/SecurityUtil.h"
#include "game/state/SlotFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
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

// The floor of a save text: its body's digest, then DES-CBC and Base64 of the
// whole text, straight through the codec.
std::string CodecOnly(const std::string& plain) {
    const auto& keys = SecurityUtil::Keys();
    const std::string digest =
        eng::Md5::HexDigest(std::string_view(plain).substr(0, plain.size() - SecurityUtil::kDigestTailLength));
    benchmark::DoNotOptimize(digest);
    return eng::Base64::Encode(*eng::DesCbc::Encrypt(plain, std::string_view(keys.slotKey).substr(0, 8), keys.iv));
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The slot's file text made from the state, all of the save but the disk,
// with the floor of the same bytes timed in the same iterations.
void BM_SlotSave(benchmark::State& state) {
    GameData data;
    MakeLateGame(data);
    const std::string plain = SlotFile::ToSaveText(data);
    if (SlotFile::ToFileText(data) != CodecOnly(plain)) state.SkipWithError("the floor does not give the file's bytes");
    double saveSeconds = 0;
    double floorSeconds = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto file = SlotFile::ToFileText(data);
        const auto t1 = std::chrono::steady_clock::now();
        auto floor = CodecOnly(plain);
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(file);
        benchmark::DoNotOptimize(floor);
        bytes = file->size();
        state.SetIterationTime(Seconds(t1 - t0));
        saveSeconds += Seconds(t1 - t0);
        floorSeconds += Seconds(t2 - t1);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["floor_ms"] = floorSeconds * 1e3 / static_cast<double>(state.iterations());
    state.counters["x_floor"] = saveSeconds / floorSeconds;
}
BENCHMARK(BM_SlotSave)->UseManualTime()->Unit(benchmark::kMillisecond);

// Of which the plain text: the element written once, printed once, sealed
// with its digest (the rest is the cipher and Base64).
void BM_SlotSaveText(benchmark::State& state) {
    GameData data;
    MakeLateGame(data);
    for (auto _ : state) benchmark::DoNotOptimize(SlotFile::ToSaveText(data));
}
BENCHMARK(BM_SlotSaveText)->Unit(benchmark::kMillisecond);

// The floor alone, for the table.
void BM_SlotSaveFloor(benchmark::State& state) {
    GameData data;
    MakeLateGame(data);
    const std::string plain = SlotFile::ToSaveText(data);
    for (auto _ : state) benchmark::DoNotOptimize(CodecOnly(plain));
}
BENCHMARK(BM_SlotSaveFloor)->Unit(benchmark::kMillisecond);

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
