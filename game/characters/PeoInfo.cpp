#include "game/characters/PeoInfo.h"

#include "game/shell/GameManager.h"
#include "game/shell/TickManager.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"

namespace lingtai {

void PeoInfo::SetDeathRecord(bool revival, int32_t big, int32_t n) {
    int64_t& record = deathRecords[big];
    if (revival)
        record = (record / 10000) * 10000 + n;
    else
        record = static_cast<int64_t>(n) * 10000 + record % 10000;
}

void PeoInfo::RecordDeath() {
    auto it = deathRecords.find(bigLvl);
    int64_t deaths = it == deathRecords.end() ? 0 : it->second / 10000;
    SetDeathRecord(false, bigLvl, static_cast<int32_t>(deaths + 1));
    if (auto* gm = GameManager::Instance()) gm->GetGameData().tickManager.halted = true;
}

bool PeoInfo::IsDead() const {
    auto it = deathRecords.find(bigLvl);
    if (it == deathRecords.end()) return false;
    return it->second % 10000 < it->second / 10000;
}

int32_t PeoInfo::GetTianjieStageOf(int32_t big) const {
    auto it = tianjieRecords.find(big);
    return it == tianjieRecords.end() ? 0 : static_cast<int32_t>(it->second);
}

int32_t PeoInfo::GetTianjieStageTotal() const {
    int64_t total = 0;
    for (const auto& [big, stages] : tianjieRecords) total = Util::SatAdd(total, stages);
    return static_cast<int32_t>(total);
}

void PeoInfo::CalcResAddRate(bool force) {
    if (ratesReady && !force) return;
    ratesReady = true;
}

void PeoInfo::TickTime(int64_t) {}

}  // namespace lingtai
