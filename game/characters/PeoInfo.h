/*
 * Holds the state of one character and offers the calls that read, change, advance and save it.
 * For a living character, TickTime recalculates the gain rates, feeds them into the experience
 * tracks and the money, moves the calendar on, then handles death by age, technique practice, the
 * breakthrough notice and sect pay. CalcResAddRate refills bonusSets, attrTotals and rates
 * together; the level table rows and CalcGfRate read that shared result, so it has to run before
 * anything that needs current numbers. Effects outside the character go through Links(). WriteXml
 * and LoadXml carry the state but not those cached results.
 */
#pragma once
// The record of one cultivator: names, talent and aptitudes, spirit roots,
// realm, age and lifespan, currencies, the 29 level tracks, techniques and
// equipment (by registry id), devoured sums, per-realm records, the values
// inherited from earlier lives, and the cached gain rates and attribute totals.
#include "game/characters/AttrBonusSet.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/ResAddRateConfig.h"
#include "game/characters/TuPoRecordData.h"
#include "game/items/ItemTypes.h"
#include "game/shell/BigNum.h"
#include "game/shell/ListItemData.h"
#include "game/shell/LvlExpTrack.h"
#include "game/shell/ShellTypes.h"

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lingtai {

// Forward declarations are enough here because the header uses these types only through pointers,
// references, shared_ptr or a declared return type. A source file that calls Links() needs the
// full PeoLinks header, since it returns the object by value.
class BattleUnit;
class GameData;
class GfData;
class EqmData;
class PeoLinks;
class SectMemberData;

struct ReviveCost {
    int32_t deaths = 0;
    int32_t revivals = 0;
    int64_t cost = 0;
    bool operator==(const ReviveCost&) const = default;
};

// In the gain formulas only sum takes part, as the factor (sum + 1): a sum of 0.5 turns a gain of
// 10 into 15. The two separate parts are just copied next to it into ResAddRateConfig.
struct LunhuiRates {
    double lvlRate = 0;
    double ageRate = 0;
    double sum = 0;
};

struct TierInfo {
    int32_t lvl = 0;
    bool complete = false;
    bool operator==(const TierInfo&) const = default;
};

struct TupoLoss {
    double xiuwei = 0;
    double battleexp = 0;
};

class PeoInfo : public ListItemData {
public:
    // Save element names.
    static constexpr const char* kTag = "peo";
    static constexpr const char* kEnNameSeparator = " ";

    PeoInfo();
    explicit PeoInfo(int32_t id);
    // Deleting the copies also leaves the class without implicit moves, so a character stays at
    // one address for its whole life and has to be passed by pointer or reference.
    PeoInfo(const PeoInfo&) = delete;
    PeoInfo& operator=(const PeoInfo&) = delete;

    // Gives every track its level table.
    void BindTrackTables();

    // The state whose roster holds the character (null for one on its own);
    // every rule that reaches beyond the character acts on that state.
    GameData* GetGame() const { return game_; }
    // Keeps a bare pointer without taking ownership, so the state has to outlive its use here, or
    // be replaced by null first.
    void SetGame(GameData* game) { game_ = game; }

    std::string GetName() const override;
    int32_t GetPeoId() const { return static_cast<int32_t>(peoId); }

    // ---- plain reads and writes ----
    int32_t GetTianfuLvl() const { return static_cast<int32_t>(tianfuLvl); }
    int32_t GetAptitude(AptitudeType a) const;
    void SetAptitude(AptitudeType a, int32_t v);
    void AddAptitude(AptitudeType a, int32_t v);
    int32_t GetLinggenLvl() const { return static_cast<int32_t>(linggenLvl); }
    int32_t GetLinggenPoint(ElementType e) const;
    void SetLinggenPoint(ElementType e, int32_t v);
    void AddLinggenPoint(ElementType e, int32_t v);
    // Appends all eight points; returns how many are above 0.
    int32_t GetLinggenPoints(std::vector<int32_t>& out) const;
    // (sum of the points above 0, how many are above 0).
    std::pair<int32_t, int32_t> GetLinggenTotal() const;
    int64_t GetAge() const { return age; }
    void SetAge(int64_t v) { age = v; }
    int64_t GetDay() const { return day; }
    void SetDay(int64_t v) { day = v; }
    int64_t GetLifespan() const { return lifespan; }
    void SetLifespan(int64_t v) { lifespan = v; }
    int32_t GetBigLvl() const { return static_cast<int32_t>(bigLvl); }
    // Changes the realm number alone. The small level lives in tracks[2] and stays as it was, and
    // the cached rates keep describing the old realm until the next forced CalcResAddRate.
    void SetBigLvl(int32_t v) { bigLvl = v; }
    std::pair<int32_t, int32_t> GetLvlPair() const;
    void SetLvl(int32_t big, int32_t small);
    JingjieInfo GetJingjie() const;
    // The enum value is used directly as an index with no range check, so TrackType has to follow
    // the order in which the tracks are stored.
    LvlExpTrack& GetCounter(TrackType kind) { return tracks[static_cast<size_t>(kind)]; }
    const LvlExpTrack& GetCounter(TrackType kind) const { return tracks[static_cast<size_t>(kind)]; }
    LvlExpTrack& GetXiuweiTrack() { return tracks[2]; }
    LvlExpTrack& GetBattleExpTrack() { return tracks[3]; }
    LvlExpTrack& GetGfDevourTrack() { return tracks[12]; }
    LvlExpTrack& GetJingMaiTrack(JingMaiType k) { return tracks[4 + static_cast<size_t>(k)]; }
    // The offset is where the group starts within tracks: slot value 3 lands on tracks[16]. Values
    // have to stay within 0 to 7, because 21 already belongs to the CuiTi group.
    LvlExpTrack& GetEqmDevourTrack(EqmSlot s) { return tracks[13 + static_cast<size_t>(s)]; }
    LvlExpTrack& GetCuiTiTrack(CuiTiType k) { return tracks[21 + static_cast<size_t>(k)]; }
    int32_t GetTupoBoost(int i) const;
    void SetTupoBoost(int i, int32_t v);
    void AddTupoBoost(int i);
    void ResetTupoBoosts();
    int32_t GetShiJianTaFloor() const { return static_cast<int32_t>(shiJianTaFloor); }
    int32_t GetLingMaiCount() const { return static_cast<int32_t>(lingMaiCount); }
    int32_t GetLunhuiLvl() const { return static_cast<int32_t>(lhLvl); }
    void SetLunhuiLvl(int32_t v) { lhLvl = v; }
    int64_t GetLunhuiAge() const { return lhAge; }
    void SetLunhuiAge(int64_t v) { lhAge = v; }
    int32_t GetLunhuiTianjie() const { return static_cast<int32_t>(lhTianjie); }
    void SetLunhuiTianjie(int32_t v) { lhTianjie = v; }
    const std::string& GetSurname() const { return surname; }
    void SetSurname(std::string v) { surname = std::move(v); }
    const std::string& GetGivenName() const { return givenName; }
    void SetGivenName(std::string v) { givenName = std::move(v); }
    bool GetGender() const { return gender; }
    void SetGender(bool v) { gender = v; }
    int32_t GetSeed1() const { return static_cast<int32_t>(seed1); }
    int32_t GetSeed2() const { return static_cast<int32_t>(seed2); }
    std::string GetTag() const { return kTag; }

    // ---- currencies ----
    const BigNum& GetMoney(CurrencyType c) const { return money[static_cast<size_t>(c)]; }
    void SetMoney(CurrencyType c, const BigNum& v) { money[static_cast<size_t>(c)] = v; }
    void AddMoney(CurrencyType c, const BigNum& v);
    // Pays when enough is held; otherwise false (and with notify, text 131).
    bool SpendMoney(CurrencyType c, const BigNum& amount, bool notify);

    // ---- techniques and equipment (registry ids) ----
    void AddOwnedGf(int32_t id);
    void AddOwnedEqm(int32_t id);
    void RemoveOwnedGf(int32_t id);
    void RemoveOwnedEqm(int32_t id);
    void EquipGf(int32_t slot, int32_t id);
    void EquipEqm(int32_t slot, int32_t id);
    void UnequipGf(int32_t id);
    void UnequipEqm(int32_t slot);
    bool IsGfEquipped(int32_t id) const;
    bool IsEqmEquipped(int32_t id) const;
    std::shared_ptr<GfData> GetEquippedGf(int32_t slot) const;
    std::shared_ptr<EqmData> GetEquippedEqm(int32_t slot) const;
    int32_t GetEquippedGfs(std::vector<std::shared_ptr<GfData>>& out) const;
    int32_t GetEquippedEqms(std::vector<std::shared_ptr<EqmData>>& out) const;
    int32_t FindOwnedGf(int32_t grade, std::vector<std::shared_ptr<GfData>>* out, bool excludeEquipped) const;
    // grade -1: any grade.
    int32_t FindOwnedEqm(int32_t grade, EqmSlot slot, std::vector<std::shared_ptr<EqmData>>* out,
                         bool excludeEquipped) const;
    int32_t CountOwnedEqmOfSlot(EqmSlot slot, std::vector<std::shared_ptr<EqmData>>* out) const;
    const std::vector<int32_t>& GetOwnedGfIds() const { return ownedGf; }
    const std::vector<int32_t>& GetOwnedEqmIds() const { return ownedEqm; }
    const std::map<int32_t, int32_t>& GetEquippedGfIds() const { return equippedGf; }
    const std::map<int32_t, int32_t>& GetEquippedEqmIds() const { return equippedEqm; }
    std::shared_ptr<SectMemberData> GetSect() const;

    // ---- log ----
    void AddTuPoRecord(const TuPoRecordData& entry);
    void GetTuPoRecords(std::vector<std::shared_ptr<ListItemData>>& out) const;
    const std::vector<std::shared_ptr<TuPoRecordData>>& GetTuPoLog() const { return tupoLog; }

    // ---- per-realm records ----
    int32_t GetXianbangBest(int32_t big) const;
    void SetXianbangBest(int32_t big, int32_t position);
    int32_t GetXianbangBonus(int32_t big) const;
    void SetXianbangBonus(int32_t big, int32_t choice);
    int64_t GetLinghuanFill(int32_t big) const;
    bool SetLinghuanFill(int32_t big, int64_t fill);
    void PassShiJianTaFloor(int32_t floor);
    void PassLingMai(int32_t n);

    // ---- devouring ----
    static int32_t MakeDevourKey(int32_t level, AttrType attr);
    // The packed key goes into the save as a plain number, so this pair has to stay an exact
    // inverse of each other, and a changed packing would give the sums in existing saves another
    // meaning.
    static std::pair<int32_t, int32_t> SplitDevourKey(int32_t key);
    const std::map<int32_t, double>& GetGfDevourSums() const { return gfDevour; }
    const std::map<int32_t, double>& GetEqmDevourSums() const { return eqmDevour; }
    // A key not seen before is created at 0 and then added to, so callers need no separate first
    // step: adding 1.5 and then 2 under a new key leaves 3.5.
    void AddGfDevourSum(int32_t key, double v) { gfDevour[key] += v; }
    void AddEqmDevourSum(int32_t key, double v) { eqmDevour[key] += v; }
    bool DevourEqm(const EqmData& piece);
    bool DevourGf(const GfData& technique);

    // ---- breakthrough ----
    bool Tupo();
    TupoLoss TupoFailLoss(float loss);

    // ---- death and revival ----
    void SetDeathRecord(bool revival, int32_t big, int32_t n);
    ReviveCost GetReviveCost(int32_t big) const;
    static int64_t CalcReviveCost(int32_t big, int32_t revivals);
    void RecordDeath();
    bool IsDead() const;
    int64_t Revive();
    int64_t GetLifeDaysLeft() const;

    // ---- tribulation stage ----
    bool IsTianjieStage() const;
    int64_t GetTianjiePeriod() const;
    static int64_t CalcTianjiePeriod(int32_t big);
    int64_t GetTianjieCountdown() const { return tianjieCountdown; }
    // Any value of 1 or more starts the countdown, and TickTime takes its ticks straight off it.
    // Setting 0 stops it without opening the panel.
    void SetTianjieCountdown(int64_t days) { tianjieCountdown = days; }
    void ResetTianjieCountdown();
    void ExtendTianjieCountdown();
    bool IsTianjieDue() const;
    int32_t GetTianjieStage() const { return static_cast<int32_t>(tianjieStage); }
    void AddTianjieStage();
    void RecordTianjieStage();
    int32_t GetTianjieStageOf(int32_t big) const;
    int32_t GetTianjieStageTotal() const;
    void UseTianjieItem(int32_t k);
    int32_t GetTianjieItemUses(int32_t k) const;
    void ClearTianjieItemUses() { tianjieItemUses.clear(); }

    // ---- tiers ----
    TierInfo GetTianfuLvlInfo() const;
    // The getter casts to 32 bits and LoadXml parses this field as 32 bits, so the step has to
    // stop at the limit: 2147483647 stays 2147483647 instead of turning negative when read.
    void TianfuLvlUp() { tianfuLvl = SatInc32(tianfuLvl); }
    TierInfo GetLinggenLvlInfo() const;
    void LinggenLvlUp() { linggenLvl = SatInc32(linggenLvl); }
    TierInfo GetJingMaiTier() const;
    void JingMaiTierUp();
    TierInfo GetCuiTiRank() const;
    void CuiTiRankUp();
    TierInfo GetBenmingLvl() const;
    void BenmingLvlUp();

    // ---- inherited values ----
    double GetLunhuiLvlRate() const;
    double GetLunhuiAgeRate() const;
    LunhuiRates GetLunhuiRates() const;
    int64_t GetLhAgeRecord() const;

    // ---- combat power ----
    static double GetZdl(const BattleUnit& unit);
    double GetOwnZdl() const;

    // ---- attribute contributions by source ----
    void AddAptitudeAttrs(AttrDict& map) const;
    void AddElementAttrs(AttrDict& map) const;
    void AddJingMaiAttrs(AttrDict& map) const;
    void AddLinghuanAttrs(AttrDict& map) const;
    void AddLingMaiAttrs(AttrDict& map) const;
    void AddGfAttrs(AttrDict& map) const;
    void AddEqmAttrs(AttrDict& map) const;
    void AddXianbangAttrs(AttrDict& map) const;
    void AddSectAttrs(AttrDict& map) const;
    void AddGfDevourAttrs(AttrDict& map) const;
    void AddEqmDevourAttrs(AttrDict& map) const;
    void AddCuiTiAttrs(AttrDict& map) const;
    void AddTianjieRecordAttrs(AttrDict& map) const;

    // ---- tick and gain rates ----
    void TickTime(int64_t ticks);
    ResAddRateConfig CalcResAddRate(bool force);
    ResAddRateConfig CalcGfRate(const GfData& technique) const;
    LvlTableRow GetXiuweiLvlTable(int32_t level);
    LvlTableRow GetBattleExpLvlTable(int32_t level);
    // Shows the bonuses as the last CalcResAddRate collected them, and is empty before the first
    // one. A recalculation clears and refills the same map, so references into its entries should
    // not be kept across one.
    const std::map<BonusSource, AttrBonusSet>& GetBonusSets() const { return bonusSets; }
    const AttrDict& GetAttrTotals() const { return attrTotals; }
    int32_t GetNoticedLvl() const { return static_cast<int32_t>(noticedLvl); }

    // ---- save element ----
    void WriteXml(pugi::xml_node parent) const;
    // False when a number does not parse or a devour key repeats.
    bool LoadXml(const pugi::xml_node& element);

private:
    PeoLinks Links() const;
    static int64_t SatInc(int64_t v);
    // For the fields the save keeps in 32 bits: sticks at the 32-bit limit.
    static int64_t SatInc32(int64_t v);
    const ResAddRateConfig& CachedRates();
    static void AddDevourBonus(const std::map<int32_t, double>& sums, int32_t upper, bool equipment, AttrDict& map);
    TierInfo GetTrackGroupTier(int first) const;
    void TrackGroupUp(int first);

    GameData* game_ = nullptr;
    // The value -1 stands until an id is loaded. Like many counters below, the id is held in 64
    // bits but read from the save as 32, so it has to stay within the 32-bit range.
    int64_t peoId = -1;
    int64_t seed1 = 0;
    int64_t seed2 = 0;
    std::string surname;
    std::string givenName;
    bool gender = false;
    int64_t tianfuLvl = 0;
    // The position in the array decides the attribute name in the save, so the order has to match
    // both AptitudeType and the name list used by WriteXml and LoadXml.
    std::array<int64_t, 5> aptitudes{};
    int64_t linggenLvl = 0;
    std::array<int64_t, 8> linggenPoints{};
    std::vector<std::shared_ptr<TuPoRecordData>> tupoLog;
    int64_t age = 0;
    int64_t day = 0;
    int64_t lifespan = 0;
    // Index 0 is lingshi and index 1 is xianyu; the save code relies on these positions directly
    // rather than on CurrencyType.
    std::array<BigNum, 2> money{};
    std::array<int64_t, 3> tupoBoosts{};
    // At 0 no countdown is running. TickTime acts only from 1 upwards and sets it back to exactly
    // 0 on expiry, which is why one countdown opens the panel once.
    int64_t tianjieCountdown = 0;
    int64_t tianjieStage = 0;
    std::map<int, int64_t> deathRecords;
    int64_t bigLvl = 0;
    // The layout is fixed by the getters above: 2 xiuwei, 3 battle experience, 4 to 11 JingMai, 12
    // technique devouring, 13 to 20 equipment devouring by slot, 21 to 28 CuiTi. Inserting a track
    // in the middle would shift each later group, so the offsets would have to move with it.
    std::vector<LvlExpTrack> tracks;
    std::map<int32_t, double> eqmDevour;
    std::map<int32_t, double> gfDevour;
    std::vector<int32_t> ownedGf;
    std::vector<int32_t> ownedEqm;
    // Maps slot to registry id, so a slot holds at most one technique; equippedEqm below works the
    // same way.
    std::map<int32_t, int32_t> equippedGf;
    std::map<int32_t, int32_t> equippedEqm;
    std::map<int, int64_t> xianbangBest;
    int64_t lhTianjie = 0;
    int64_t lhLvl = 0;
    int64_t lhAge = 0;
    std::map<int, int64_t> tianjieRecords;
    std::map<int, int64_t> tianjieItemUses;
    std::map<int, int64_t> xianbangBonus;
    std::map<int, int64_t> linghuanFill;
    int64_t shiJianTaFloor = 0;
    int64_t lingMaiCount = 0;
    // While this is set, CalcResAddRate without force hands back the stored rates, even if
    // equipment, realm or attributes have changed since.
    bool ratesReady = false;
    ResAddRateConfig rates;
    std::map<BonusSource, AttrBonusSet> bonusSets;
    AttrDict attrTotals;
    // The small level for which the breakthrough notice was last given. It is not saved, so a
    // reloaded character starts from 0 again and may be told a second time.
    int64_t noticedLvl = 0;
};

}  // namespace lingtai
