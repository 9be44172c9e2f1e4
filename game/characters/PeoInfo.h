#pragma once
// A character record. This holds what the clock and the controller read so
// far (death, tribulation, inherited records, realm); the character rules
// fill in the rest of the record.
#include "game/shell/ListItemData.h"

#include <cstdint>
#include <map>
#include <string>

namespace lingtai {

class PeoInfo : public ListItemData {
public:
    static constexpr int kTianjieStartBigLvl = 8;

    PeoInfo() : peoId(-1) {}
    explicit PeoInfo(int32_t id) : peoId(id) { SetId(id); }

    std::string GetName() const override { return surname + givenName; }

    int32_t GetPeoId() const { return peoId; }
    int32_t GetBigLvl() const { return bigLvl; }
    // Big level of the current realm.
    int32_t GetJingjie() const { return bigLvl; }
    void SetBigLvl(int32_t big) { bigLvl = big; }

    // Death: per big level, deaths × 10000 + revivals.
    void SetDeathRecord(bool revival, int32_t big, int32_t n);
    // Deaths of the current realm + 1; stops the game clock.
    void RecordDeath();
    bool IsDead() const;

    bool IsTianjieStage() const { return bigLvl >= kTianjieStartBigLvl; }
    int64_t GetTianjieCountdown() const { return tianjieCountdown; }
    void SetTianjieCountdown(int64_t days) { tianjieCountdown = days; }
    bool IsTianjieDue() const { return IsTianjieStage() && tianjieCountdown <= 0; }
    int32_t GetTianjieStage() const { return tianjieStage; }
    void AddTianjieStage() { ++tianjieStage; }
    void RecordTianjieStage() { tianjieRecords[bigLvl] = tianjieStage; }
    int32_t GetTianjieStageOf(int32_t big) const;
    int32_t GetTianjieStageTotal() const;

    int32_t GetLunhuiLvl() const { return lhLvl; }
    void SetLunhuiLvl(int32_t v) { lhLvl = v; }
    int64_t GetLunhuiAge() const { return lhAge; }
    void SetLunhuiAge(int64_t v) { lhAge = v; }
    int32_t GetLunhuiTianjie() const { return lhTianjie; }
    void SetLunhuiTianjie(int32_t v) { lhTianjie = v; }

    // The gain rates per ten ticks; computed by the character rules.
    void CalcResAddRate(bool force);
    // One step of game time for this character; the character rules fill it.
    void TickTime(int64_t ticks);

    std::string surname;
    std::string givenName;
    bool gender = false;

private:
    int32_t peoId;
    int64_t tianjieCountdown = 0;
    int32_t tianjieStage = 0;
    std::map<int32_t, int64_t> deathRecords;
    int32_t bigLvl = 0;
    int32_t lhTianjie = 0;
    int32_t lhLvl = 0;
    int64_t lhAge = 0;
    std::map<int32_t, int64_t> tianjieRecords;
    bool ratesReady = false;
};

}  // namespace lingtai
