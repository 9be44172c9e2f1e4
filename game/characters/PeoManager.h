#pragma once
// The roster of one save slot (the player is id 0; only persisted characters
// are advanced and saved), and the static balance rules of cultivation:
// realm forwarders, the reference cultivator and level requirements,
// attribute bonuses by source, battle units and duels, breakthrough rules.
#include "game/characters/AttrBonusSet.h"
#include "game/characters/BattleUnit.h"
#include "game/characters/DuJieTermInfo.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/ResAddRateConfig.h"
#include "game/shell/IdRegistry.h"
#include "game/shell/LvlExpTrack.h"
#include "game/shell/Txt.h"

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lingtai {

// Odds of a breakthrough attempt (single precision).
struct TupoRates {
    float baseSuccess = 0;
    float baseLoss = 0;
    float finalSuccess = 0;
    float finalLoss = 0;
    float successGain = 0;  // from success-boost items
    float lossCut = 0;      // from loss-cutting items
    float failBonus = 0;    // 0.05 per failed attempt
};

// Outcome of a timed duel.
struct TimedDuelResult {
    bool killed = false;
    double total = 0;
};

class PeoManager : public IdRegistry<PeoInfo> {
public:
    static constexpr const char* kTag = "peos";
    static constexpr const char* kListTag = "list";
    static constexpr const char* kNextIdAttr = "nextid";
    static constexpr const char* kEnemyName = "";
    static constexpr const char* kEnemyRealmFormat = "{0}{1}{2}";

    PeoManager() = default;

    // ---- roster ----
    std::shared_ptr<PeoInfo> CreatePeo(bool persist);
    void TickTime(int64_t ticks);
    void OnNewGame() {}
    int32_t GetNextId() const { return nextId; }
    int32_t GetCount() const { return static_cast<int32_t>(items.size()); }
    const std::map<int32_t, std::shared_ptr<PeoInfo>>& Items() const { return items; }
    std::string GetTag() const { return kTag; }
    void WriteXml(pugi::xml_node parent) const;
    // False when the element is damaged (a number that does not parse, two
    // characters under one id, or no player): the roster is then unchanged.
    bool LoadXml(const pugi::xml_node& element);

    // Rounded to `digits` decimals, halves to even.
    static double RoundTo(double v, int digits);

    // ---- realm table ----
    static JingjieInfo GetJingjieInfo(int32_t big, int32_t small) { return JingjieInfo::GetJingjieInfo(big, small); }
    static std::string GetJingjieName(int32_t big) { return JingjieInfo::GetJingjieName(big); }
    static int GetJingjieCount() { return JingjieInfo::GetJingjieCount(); }
    static int GetLunhuiStartLvl() { return JingjieInfo::GetLunhuiStartLvl(); }
    static int GetTianjieStartLvl() { return JingjieInfo::GetTianjieStartLvl(); }
    static int32_t ToTotalLvl(int32_t big, int32_t small) { return JingjieInfo::ToTotalLvl(big, small); }
    static std::pair<int32_t, int32_t> SplitTotalLvl(int32_t t) { return JingjieInfo::SplitTotalLvl(t); }
    static double GetGradeValue(int32_t lvl) { return JingjieInfo::GetGradeValue(lvl); }
    static double LerpGradeValue(int32_t lvl, double t) { return JingjieInfo::LerpGradeValue(lvl, t); }
    static std::pair<int32_t, int32_t> GetAptitudeRange(int32_t l) { return JingjieInfo::GetAptitudeRange(l); }
    static std::pair<int32_t, int32_t> GetLinggenRange(int32_t l) { return JingjieInfo::GetLinggenRange(l); }
    static std::pair<int64_t, int64_t> GetLinghuanRange(int32_t b) { return JingjieInfo::GetLinghuanRange(b); }
    static float GetLinggenEfficiency(int32_t b, int32_t n) { return JingjieInfo::GetLinggenEfficiency(b, n); }
    static float GetTianfuPillRate(int32_t lvl) { return JingjieInfo::GetTianfuPillRate(lvl); }
    static std::string GetBonusSourceName(BonusSource s) { return JingjieInfo::GetBonusSourceName(s); }

    // ---- reference cultivator and level requirements ----
    static ResAddRateConfig GetResAddRate(const JingjieInfo& info);
    double GetRealmLingshi(int32_t big);
    static int64_t GetCumulativeYears(int32_t big, int32_t small);
    static double CalcLvlRateAt(int32_t big, int32_t small);
    static double CalcLunhuiLvlRate(int32_t totalLvl);
    static double CalcLunhuiAgeRate(int64_t ageRecord);
    static LunhuiRates GetEnemyLunhuiRates(int32_t big, int32_t small);
    static float GetLvlShare(int32_t n, int32_t i);
    static LvlTableRow GetLianDanLvlRow(int32_t a);
    static LvlTableRow GetLianQiLvlRow(int32_t a);
    static LvlTableRow GetJingMaiLvlRow(int32_t a);
    static LvlTableRow GetGfDevourLvlRow(int32_t a);
    static LvlTableRow GetEqmDevourLvlRow(int32_t a);
    // (n, 8n): the experience one body-tempering part needs at a level, and
    // all eight parts together.
    static std::pair<int32_t, int32_t> GetCuiTiNeed(int32_t lvl);
    // (base, step): a tribulation stage of realm L won with s stages already
    // passed pays base + s × step tempering stones.
    static std::pair<int32_t, int32_t> GetStageStoneReward(int32_t lvl);
    static LvlTableRow GetCuiTiLvlRow(int32_t a);

    // ---- attribute bonuses ----
    static void AddAttr(AttrDict& dict, AttrType attr, double v) { dict.Add(attr, v); }
    static double GetAttr(AttrType attr, const AttrDict* dict) { return dict ? dict->Get(attr) : 0.0; }
    static void CollectAttrBonus(const PeoInfo& peo, std::map<BonusSource, AttrBonusSet>& sets, AttrDict& totals);
    static const std::vector<std::pair<AttrType, double>>& GetAptitudeWeights(AptitudeType a);
    static const std::vector<std::pair<AttrType, float>>& GetElementWeights(ElementType e);
    static AttrType GetJingMaiAttr(int32_t k);
    static AttrType GetCuiTiAttr(int32_t k);
    static const std::array<AttrType, 7>& GetLinghuanAttrs();
    static AttrType GetElementGfSpeed(ElementType e);
    static void AddTianfuAttrs(int32_t lvl, AttrDict& dict, const std::array<int32_t, 5>& values);
    static void AddLinggenAttrs(int32_t lvl, AttrDict& dict, const std::array<int32_t, 8>& values);
    static std::pair<AttrType, double> GetJingMaiBonus(int32_t k, int32_t lvl, double cur, double need);
    static std::pair<AttrType, double> GetCuiTiBonus(int32_t k, int32_t lvl, double cur, double need);
    static double GetLinghuanBonus(int32_t big, int64_t fill);
    static double GetLingMaiBonus(int32_t veins);
    static double GetTianjieRecordBonus(int32_t big, int32_t n);
    static double AddTianjieRecordAttrs(int32_t big, int32_t n, AttrDict& dict);
    static void AddJingMaiRefAttrs(int32_t big, float small, float scale, AttrDict& dict);
    static void AddLinghuanRefAttrs(int32_t big, int32_t small, float scale, AttrDict& dict);
    static void AddLingMaiRefAttrs(int32_t big, int32_t small, float scale, AttrDict& dict);
    static void AddXianbangRefAttrs(int32_t big, int32_t small, int32_t seed, AttrDict& dict);
    static void AddCuiTiRefAttrs(int32_t big, float small, float scale, AttrDict& dict);
    static void AddTianjieRecordRefAttrs(int32_t big, float small, AttrDict& dict);
    static void AddTianjieStageAttrsTo(int32_t big, int32_t n, AttrDict& dict);

    // ---- battle units and duels ----
    static BaseBattleInfo GetBaseBattleInfo() { return {}; }
    static double GetLvlBattleRate(int32_t big, int32_t small);
    static BattleAddRateInfo CalcBattleRates(int32_t big, int32_t small, double lvlRate, double ageRate,
                                             const AttrDict& attrs);
    static BattleUnit MakeEnemyUnit(int32_t big, int32_t small, double lvlRate, double ageRate, const AttrDict& attrs);
    static BattleUnit MakeBattleUnit(const PeoInfo& peo);
    static double CalcZdl(double hp, double attack, double defense);
    static std::string GetEnemyRealmLabel(int32_t big);
    static constexpr int kMaxDuelAttacks = 150;
    static constexpr int kMaxTimedAttacks = 30;
    static constexpr int kBossLethalAttack = 10;
    // True when the left side won.
    static bool SimulateDuel(BattleUnit& left, BattleUnit& right, std::vector<HurtInfo>& hits);
    static TimedDuelResult SimulateTimedDuel(BattleUnit& left, BattleUnit& right, std::vector<HurtInfo>& hits);

    // ---- breakthrough rules ----
    static TupoRates GetTupoRates(int32_t big, int32_t small, int32_t b0, int32_t b1, int32_t b2);
    static DuJieTermCounts GetDujieTerms(std::vector<DuJieTermInfo>& list, PeoInfo& peo);
    static std::pair<TxtId<0>, TxtId<0>> GetTianjieNameIds(int32_t) {
        return {TxtId<0>(Txt::TianjieTitle), TxtId<0>(Txt::TianjieSubtitle)};
    }
    static std::string GetTianjieStageText(int32_t stage);

private:
    std::unordered_map<int32_t, double> realmLingshiCache;
};

}  // namespace lingtai
