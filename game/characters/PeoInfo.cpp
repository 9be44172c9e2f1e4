/*
 * Holds the working rules of one character record: levels, currencies, equipment, breakthroughs,
 * deaths, tribulations and the attributes these add up to. Much of the progress lives in one
 * vector of experience tracks addressed by fixed positions, and the small level is simply the
 * level of track 2. Equipped and owned things are stored as ids and looked up through Links() when
 * needed, so a lookup may come back empty. Tupo, death and revival change the record, while the
 * Add...Attrs methods read it and pour their share into a caller's AttrDict. Counters are stored
 * in 64 bits but many are read as 32, which is why additions saturate or clamp.
 */
#include "game/characters/PeoInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/characters/BattleUnit.h"
#include "game/characters/PeoLinks.h"
#include "game/characters/PeoManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"

#include <algorithm>
#include <cmath>

namespace lingtai {

namespace {

// Level tables shared by every record.
LvlTableRow LianDanRow(int32_t a) { return PeoManager::GetLianDanLvlRow(a); }
LvlTableRow LianQiRow(int32_t a) { return PeoManager::GetLianQiLvlRow(a); }
LvlTableRow JingMaiRow(int32_t a) { return PeoManager::GetJingMaiLvlRow(a); }
LvlTableRow GfDevourRow(int32_t a) { return PeoManager::GetGfDevourLvlRow(a); }
LvlTableRow EqmDevourRow(int32_t a) { return PeoManager::GetEqmDevourLvlRow(a); }
LvlTableRow CuiTiRow(int32_t a) { return PeoManager::GetCuiTiLvlRow(a); }

// Tracks 0 to 3 get canspill, all later ones notspill. The index is the track position, the same
// number as its TrackType.
OverflowPolicy PolicyOf(int index) { return index < 4 ? OverflowPolicy::canspill : OverflowPolicy::notspill; }

}  // namespace

PeoInfo::PeoInfo() {
    tracks.reserve(kTrackTypeCount);
    // Tracks are created in enum order, so position i holds TrackType i. The fixed indices used
    // throughout this class depend on that.
    for (int i = 0; i < kTrackTypeCount; ++i) tracks.emplace_back(static_cast<TrackType>(i), PolicyOf(i));
    peoId = -1;
    surname.clear();
    givenName.clear();
    // Has to come after the loop, because it writes to tracks by index and the vector is empty
    // before.
    BindTrackTables();
}

PeoInfo::PeoInfo(int32_t id) : PeoInfo() {
    // The id is kept in peoId and also handed to SetId; the delegated constructor has left peoId
    // at -1.
    peoId = id;
    SetId(id);
}

// Fixes the track layout: 0 alchemy, 1 forging, 2 cultivation, 3 battle experience, 4 to 11
// meridians, 12 technique devouring, 13 to 20 equipment devouring, 21 to 28 body tempering.
void PeoInfo::BindTrackTables() {
    tracks[0].levelTable = &LianDanRow;
    tracks[1].levelTable = &LianQiRow;
    // These two tables depend on the character, so the lambdas capture this. A track carried over
    // into another record would keep asking this one, so tables have to be bound again for the
    // record that owns the tracks.
    tracks[2].levelTable = [this](int32_t a) { return GetXiuweiLvlTable(a); };
    tracks[3].levelTable = [this](int32_t a) { return GetBattleExpLvlTable(a); };
    for (int k = 4; k <= 11; ++k) tracks[static_cast<size_t>(k)].levelTable = &JingMaiRow;
    tracks[12].levelTable = &GfDevourRow;
    for (int k = 13; k <= 20; ++k) tracks[static_cast<size_t>(k)].levelTable = &EqmDevourRow;
    for (int k = 21; k <= 28; ++k) tracks[static_cast<size_t>(k)].levelTable = &CuiTiRow;
}

// Builds a fresh PeoLinks around game_ on each call; this class reaches other systems such as
// notices, achievements and the clock through it.
PeoLinks PeoInfo::Links() const { return PeoLinks(game_); }

std::string PeoInfo::GetName() const {
    // English puts the given name first with a separator; every other language joins surname and
    // given name without one.
    if (Links().GetLanguage() == LanguageId::en) return givenName + kEnNameSeparator + surname;
    return surname + givenName;
}

int64_t PeoInfo::SatInc(int64_t v) { return Util::SatAdd(v, 1); }

// Also clamps to the 32-bit range, because the counters stepped with it are read back through
// int32_t casts and a larger value would wrap there.
int64_t PeoInfo::SatInc32(int64_t v) { return Util::ClampToInt(Util::SatAdd(v, 1)); }

// ---- plain reads and writes ----

int32_t PeoInfo::GetAptitude(AptitudeType a) const {
    // An enum value outside the array reads as 0, and the setters below ignore it. The unsigned
    // cast lets one comparison cover negative values too.
    const auto i = static_cast<size_t>(a);
    return i < aptitudes.size() ? static_cast<int32_t>(aptitudes[i]) : 0;
}
void PeoInfo::SetAptitude(AptitudeType a, int32_t v) {
    if (const auto i = static_cast<size_t>(a); i < aptitudes.size()) aptitudes[i] = v;
}
void PeoInfo::AddAptitude(AptitudeType a, int32_t v) {
    // The sum saturates in 64 bits and is then clamped to 32, so GetAptitude can cast it without
    // wrapping.
    if (const auto i = static_cast<size_t>(a); i < aptitudes.size())
        aptitudes[i] = Util::ClampToInt(Util::SatAdd(aptitudes[i], v));
}
int32_t PeoInfo::GetLinggenPoint(ElementType e) const {
    // Follows the aptitude accessors: an unknown element reads as 0, and writes to it do nothing.
    const auto i = static_cast<size_t>(e);
    return i < linggenPoints.size() ? static_cast<int32_t>(linggenPoints[i]) : 0;
}
void PeoInfo::SetLinggenPoint(ElementType e, int32_t v) {
    if (const auto i = static_cast<size_t>(e); i < linggenPoints.size()) linggenPoints[i] = v;
}
void PeoInfo::AddLinggenPoint(ElementType e, int32_t v) {
    if (const auto i = static_cast<size_t>(e); i < linggenPoints.size())
        linggenPoints[i] = Util::ClampToInt(Util::SatAdd(linggenPoints[i], v));
}

// Appends one value per element, zeros included, without clearing the caller's vector. The return
// value counts just the elements above 0, so it can be smaller than the number appended.
int32_t PeoInfo::GetLinggenPoints(std::vector<int32_t>& out) const {
    int32_t n = 0;
    for (int64_t p : linggenPoints) {
        out.push_back(static_cast<int32_t>(p));
        if (static_cast<int32_t>(p) > 0) ++n;
    }
    return n;
}

// Returns the point total and the number of elements with points. Elements at 0 or below are left
// out of both, so points of 30, 0 and 12 with the rest at 0 give (42, 2).
std::pair<int32_t, int32_t> PeoInfo::GetLinggenTotal() const {
    int64_t sum = 0;
    int32_t n = 0;
    for (int64_t p : linggenPoints) {
        const int32_t v = static_cast<int32_t>(p);
        if (v > 0) {
            sum += v;
            ++n;
        }
    }
    return {Util::ClampToInt(sum), n};
}

// The small level has no field of its own; it is the level of the cultivation track, which SetLvl
// writes as well.
std::pair<int32_t, int32_t> PeoInfo::GetLvlPair() const { return {GetBigLvl(), tracks[2].GetLvl()}; }

void PeoInfo::SetLvl(int32_t big, int32_t small) {
    bigLvl = big;
    tracks[2].SetLvl(small);
}

JingjieInfo PeoInfo::GetJingjie() const { return JingjieInfo::GetJingjieInfo(GetBigLvl(), tracks[2].GetLvl()); }

int32_t PeoInfo::GetTupoBoost(int i) const {
    // Three boost counters exist, at 0 to 2; other indices read as 0 and are ignored on writing.
    return i >= 0 && i < 3 ? static_cast<int32_t>(tupoBoosts[static_cast<size_t>(i)]) : 0;
}
void PeoInfo::SetTupoBoost(int i, int32_t v) {
    if (i >= 0 && i < 3) tupoBoosts[static_cast<size_t>(i)] = v;
}
void PeoInfo::AddTupoBoost(int i) {
    if (i >= 0 && i < 3) tupoBoosts[static_cast<size_t>(i)] = SatInc32(tupoBoosts[static_cast<size_t>(i)]);
}
void PeoInfo::ResetTupoBoosts() { tupoBoosts.fill(0); }

// ---- currencies ----

void PeoInfo::AddMoney(CurrencyType c, const BigNum& v) {
    BigNum& m = money[static_cast<size_t>(c)];
    m = m + v;
}

// All or nothing: the amount is taken only if the balance covers it, and an exact match leaves
// zero. On failure the balance is untouched, and the notice appears only if the caller asked for
// it.
bool PeoInfo::SpendMoney(CurrencyType c, const BigNum& amount, bool notify) {
    BigNum& m = money[static_cast<size_t>(c)];
    if (m >= amount) {
        m = m - amount;
        return true;
    }
    if (notify) Links().ShowNotice(TextTable::Format(Txt::ShortOfNotice, TextTable::GetCurrencyName(c)), 2.6f);
    return false;
}

// ---- techniques and equipment ----

namespace {
void AddUnique(std::vector<int32_t>& list, int32_t id) {
    // Keeps the owned lists free of duplicates, which is why RemoveFirst can stop at the first
    // match.
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}
void RemoveFirst(std::vector<int32_t>& list, int32_t id) {
    if (auto it = std::find(list.begin(), list.end(), id); it != list.end()) list.erase(it);
}
bool HoldsId(const std::map<int32_t, int32_t>& slots, int32_t id) {
    return std::any_of(slots.begin(), slots.end(), [id](const auto& e) { return e.second == id; });
}
}  // namespace

void PeoInfo::AddOwnedGf(int32_t id) { AddUnique(ownedGf, id); }
void PeoInfo::AddOwnedEqm(int32_t id) { AddUnique(ownedEqm, id); }
// Changes the owned list alone; an id that is still equipped stays in its slot until it is
// unequipped.
void PeoInfo::RemoveOwnedGf(int32_t id) { RemoveFirst(ownedGf, id); }
void PeoInfo::RemoveOwnedEqm(int32_t id) { RemoveFirst(ownedEqm, id); }
// emplace does nothing when the slot is taken, so the old technique stays. A caller that wants to
// swap has to unequip first.
void PeoInfo::EquipGf(int32_t slot, int32_t id) { equippedGf.emplace(slot, id); }
void PeoInfo::EquipEqm(int32_t slot, int32_t id) { equippedEqm.emplace(slot, id); }

// Techniques are taken off by id, not by slot as equipment is, so the slots are searched and the
// first match is removed.
void PeoInfo::UnequipGf(int32_t id) {
    for (auto it = equippedGf.begin(); it != equippedGf.end(); ++it) {
        if (it->second != id) continue;
        equippedGf.erase(it);
        // Taking a technique off also resets its proficiency, a cost equipment does not have. The
        // slot is freed even if the id no longer leads to a technique.
        if (auto gf = Links().FindGf(id)) PeoLinks::GfResetProficiency(*gf);
        return;
    }
}

void PeoInfo::UnequipEqm(int32_t slot) { equippedEqm.erase(slot); }
bool PeoInfo::IsGfEquipped(int32_t id) const { return HoldsId(equippedGf, id); }
bool PeoInfo::IsEqmEquipped(int32_t id) const { return HoldsId(equippedEqm, id); }

// Null means either an empty slot or an id that the lookup could not resolve.
std::shared_ptr<GfData> PeoInfo::GetEquippedGf(int32_t slot) const {
    auto it = equippedGf.find(slot);
    return it == equippedGf.end() ? nullptr : Links().FindGf(it->second);
}

std::shared_ptr<EqmData> PeoInfo::GetEquippedEqm(int32_t slot) const {
    auto it = equippedEqm.find(slot);
    return it == equippedEqm.end() ? nullptr : Links().FindEqm(it->second);
}

// Appends what can be resolved and returns the size of the whole vector, so entries already in it
// count too. Pass an empty vector to get the number equipped.
int32_t PeoInfo::GetEquippedGfs(std::vector<std::shared_ptr<GfData>>& out) const {
    for (const auto& [slot, id] : equippedGf)
        if (auto gf = Links().FindGf(id)) out.push_back(std::move(gf));
    return static_cast<int32_t>(out.size());
}

int32_t PeoInfo::GetEquippedEqms(std::vector<std::shared_ptr<EqmData>>& out) const {
    for (const auto& [slot, id] : equippedEqm)
        if (auto eqm = Links().FindEqm(id)) out.push_back(std::move(eqm));
    return static_cast<int32_t>(out.size());
}

// Returns its own match count, whatever out already held. With out null it merely counts.
int32_t PeoInfo::FindOwnedGf(int32_t grade, std::vector<std::shared_ptr<GfData>>* out, bool excludeEquipped) const {
    int32_t n = 0;
    for (int32_t id : ownedGf) {
        auto gf = Links().FindGf(id);
        // Ids that lead to no technique are skipped, so the count can be lower than the length of
        // the owned list.
        if (!gf || PeoLinks::GfGrade(*gf) != grade) continue;
        if (excludeEquipped && IsGfEquipped(id)) continue;
        ++n;
        if (out) out->push_back(std::move(gf));
    }
    return n;
}

int32_t PeoInfo::FindOwnedEqm(int32_t grade, EqmSlot slot, std::vector<std::shared_ptr<EqmData>>* out,
                              bool excludeEquipped) const {
    int32_t n = 0;
    for (int32_t id : ownedEqm) {
        auto eqm = Links().FindEqm(id);
        if (!eqm || PeoLinks::EqmGetSlot(*eqm) != slot) continue;
        // Grade -1 stands for any grade, which CountOwnedEqmOfSlot uses.
        if (grade != -1 && PeoLinks::EqmGrade(*eqm) != grade) continue;
        if (excludeEquipped && IsEqmEquipped(id)) continue;
        ++n;
        if (out) out->push_back(std::move(eqm));
    }
    return n;
}

int32_t PeoInfo::CountOwnedEqmOfSlot(EqmSlot slot, std::vector<std::shared_ptr<EqmData>>* out) const {
    return FindOwnedEqm(-1, slot, out, false);
}

// Asks for the player's sect and does not pass this record's id, so the answer does not depend on
// whose record is asked.
std::shared_ptr<SectMemberData> PeoInfo::GetSect() const { return Links().GetPlayerSect(); }

// ---- log ----

void PeoInfo::AddTuPoRecord(const TuPoRecordData& entry) { tupoLog.push_back(std::make_shared<TuPoRecordData>(entry)); }

void PeoInfo::GetTuPoRecords(std::vector<std::shared_ptr<ListItemData>>& out) const {
    // Copies the pointers, not the entries, so the list shares its records with the log.
    out.insert(out.end(), tupoLog.begin(), tupoLog.end());
}

// ---- per-realm records ----

int32_t PeoInfo::GetXianbangBest(int32_t big) const {
    auto it = xianbangBest.find(big);
    // -1 means that no position has been recorded in this realm.
    return it == xianbangBest.end() ? -1 : static_cast<int32_t>(it->second);
}
void PeoInfo::SetXianbangBest(int32_t big, int32_t position) { xianbangBest[big] = position; }

int32_t PeoInfo::GetXianbangBonus(int32_t big) const {
    auto it = xianbangBonus.find(big);
    // Without a stored choice the answer is 8, one past the indices 0 to 7 that AddJingMaiAttrs
    // passes to the same bonus function.
    return it == xianbangBonus.end() ? 8 : static_cast<int32_t>(it->second);
}

void PeoInfo::SetXianbangBonus(int32_t big, int32_t choice) {
    auto [it, inserted] = xianbangBonus.try_emplace(big, choice);
    if (!inserted) {
        // Must run before the assignment, since it prints the old choice.
        eng::LogInfo("ladder bonus of realm {} changed from {} to {}", big, it->second, choice);
        it->second = choice;
    }
}

int64_t PeoInfo::GetLinghuanFill(int32_t big) const {
    auto it = linghuanFill.find(big);
    return it == linghuanFill.end() ? 0 : it->second;
}

bool PeoInfo::SetLinghuanFill(int32_t big, int64_t fill) {
    auto it = linghuanFill.find(big);
    // The stored fill never goes down: an equal or lower value is refused with false. The first
    // value for a realm is stored whatever it is.
    if (it != linghuanFill.end() && it->second >= fill) return false;
    linghuanFill[big] = fill;
    return true;
}

void PeoInfo::PassShiJianTaFloor(int32_t floor) {
    // Moves up by one per call and does not jump to the given floor: with 2 recorded, passing
    // floor 5 gives 3, and passing floor 2 changes nothing.
    if (GetShiJianTaFloor() < floor) shiJianTaFloor = SatInc32(shiJianTaFloor);
}

void PeoInfo::PassLingMai(int32_t n) {
    if (GetLingMaiCount() < n) lingMaiCount = SatInc32(lingMaiCount);
}

// ---- devouring ----

int32_t PeoInfo::MakeDevourKey(int32_t level, AttrType attr) { return level * 10000 + 10000 + static_cast<int32_t>(attr); }

// Level 3 with attribute 12 makes the key 3 * 10000 + 10000 + 12 = 40012, and splitting gives
// 40012 / 10000 - 1 = 3 and 40012 % 10000 = 12. Attribute values must stay below 10000 or they
// would spill into the level.
std::pair<int32_t, int32_t> PeoInfo::SplitDevourKey(int32_t key) { return {key / 10000 - 1, key % 10000}; }

// Feeds a piece to the track of its slot and books its rolled attributes. The piece itself is not
// removed here; false means nothing was changed, so the caller should consume it only on true.
bool PeoInfo::DevourEqm(const EqmData& piece) {
    const int slot = static_cast<int>(PeoLinks::EqmGetSlot(piece));
    if (slot < 0 || slot >= static_cast<int>(EqmSlot::count)) {
        eng::LogError("devour: equipment piece with slot {} refused", slot);
        return false;
    }
    // Slot 0 maps to track 13, so the enum order of EqmSlot must match the track layout.
    LvlExpTrack& track = tracks[13 + static_cast<size_t>(slot)];
    // Checked before anything is booked; otherwise a full track would still gain attribute sums.
    if (track.IsExpFull()) return false;
    track.AddExp(1);
    AttrDict rolled;
    PeoLinks::EqmCollectRolledAttrs(piece, rolled);
    // Read after AddExp, so the sums are filed under the level the track has by then.
    // AddDevourBonus later scales them by that level.
    const int32_t level = track.GetLvl();
    // A new key starts at 0 through operator[], and each value is rounded before it is added.
    for (const auto& [attr, v] : rolled) eqmDevour[MakeDevourKey(level, attr)] += PeoManager::RoundTo(v, 2);
    return true;
}

bool PeoInfo::DevourGf(const GfData& technique) {
    // Same steps as DevourEqm, but all techniques share the single track 12, so there is no slot
    // to check.
    LvlExpTrack& track = tracks[12];
    if (track.IsExpFull()) return false;
    track.AddExp(1);
    AttrDict rolled;
    PeoLinks::GfCollectDevourAttrs(technique, rolled);
    const int32_t level = track.GetLvl();
    for (const auto& [attr, v] : rolled) gfDevour[MakeDevourKey(level, attr)] += PeoManager::RoundTo(v, 2);
    return true;
}

// ---- breakthrough ----

bool PeoInfo::Tupo() {
    auto [big, small] = GetLvlPair();
    // The total level being reached: from (4, 10) it is 51, which splits into (5, 1) and enters a
    // new realm; from (4, 9) it is 50, still realm 4.
    const int32_t t = PeoManager::ToTotalLvl(big, small) + 1;
    const auto [nextBig, nextSmall] = PeoManager::SplitTotalLvl(t);
    tracks[3].TryLvlUp();
    ResetTupoBoosts();
    // Tested with the realm being left, so the step from realm 4 into realm 5 does not yet raise
    // the reincarnation level.
    if (big >= PeoManager::GetLunhuiStartLvl()) Links().RaiseLhLvl(t);
    Links().SetPlayerLvlAchievement(t);
    Links().AddBreakthroughAchievement();
    tracks[2].TryLvlUp();
    // Staying in the realm ends here with false; true tells the caller that a new realm was
    // entered.
    if (big >= nextBig) return false;

    // Overrides whatever level TryLvlUp left, because a new realm starts at small level 1.
    tracks[2].SetLvl(1);
    bigLvl = SatInc32(bigLvl);
    const int32_t newBig = GetBigLvl();
    if (IsTianjieStage()) {
        // Relies on bigLvl having been raised already, since the period is computed from the
        // current realm. In this stage the countdown is reset and no lifespan is granted.
        ResetTianjieCountdown();
        tianjieStage = 0;
    } else {
        lifespan = Util::SatAdd(lifespan, JingjieInfo::GetJingjieRow(newBig).lifespan);
    }
    if (newBig == 5) {
        // Taken before the loop overwrites the points. A total of 203 gives each of the eight
        // elements 25, and the remaining 3 go to one drawn at random, so no points are lost to the
        // division.
        const int32_t total = GetLinggenTotal().first;
        for (auto& p : linggenPoints) p = total / 8;
        const int32_t rest = total - 8 * (total / 8);
        if (rest >= 1) {
            const int e = eng::Random::Range(0, 5);
            linggenPoints[static_cast<size_t>(e)] += rest;
        }
    }
    return true;
}

TupoLoss PeoInfo::TupoFailLoss(float loss) {
    TupoLoss out;
    for (int k : {2, 3}) {
        LvlExpTrack& track = tracks[static_cast<size_t>(k)];
        // The loss is a share of what the current level needs, not of what has been gathered: 0.25
        // of 1000 is 250.
        double l = std::trunc(static_cast<double>(loss) * track.GetLvlNeed().need);
        // A share that truncates to 0 still costs 1 point; a need of 3 at 0.25 gives 0.75, so 0,
        // so 1. The negated test also catches NaN.
        if (!(l > 0)) l = 1;
        track.AddExp(-l);
        (k == 2 ? out.xiuwei : out.battleexp) = l;
    }
    // Clears the first two boosts and leaves the third, unlike a successful Tupo, which clears all
    // three.
    tupoBoosts[0] = 0;
    tupoBoosts[1] = 0;
    return out;
}

// ---- death and revival ----

void PeoInfo::SetDeathRecord(bool revival, int32_t big, int32_t n) {
    // Deaths and revivals of a realm share one number, deaths * 10000 + revivals, so 30002 means 3
    // deaths and 2 revivals. Writing one half preserves the other. The revival count must stay
    // below 10000 or it would carry into the deaths.
    int64_t& record = deathRecords[big];
    if (revival) record = (record / 10000) * 10000 + n;
    else record = static_cast<int64_t>(n) * 10000 + record % 10000;
}

int64_t PeoInfo::CalcReviveCost(int32_t big, int32_t revivals) {
    static const std::vector<float> kBases = {0.1f, 0.2f, 0.3f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f};
    float base = Util::LookupExtended(big, 0.5f, kBases);
    base = std::trunc(base * 1000.0f);
    // Each earlier revival adds 20 percent of the base. With a looked-up base of 0.5, that is 500
    // after scaling, and 5 revivals double it to 1000.
    const float factor = 1.0f + 0.2f * static_cast<float>(revivals);
    return static_cast<int64_t>(std::trunc(factor * base));
}

ReviveCost PeoInfo::GetReviveCost(int32_t big) const {
    auto it = deathRecords.find(big);
    // No death in this realm yet, so the default ReviveCost is returned without computing a price.
    if (it == deathRecords.end()) return {};
    ReviveCost r;
    r.deaths = static_cast<int32_t>(it->second / 10000);
    r.revivals = static_cast<int32_t>(it->second % 10000);
    r.cost = CalcReviveCost(big, r.revivals);
    return r;
}

void PeoInfo::RecordDeath() {
    auto it = deathRecords.find(GetBigLvl());
    const int64_t deaths = it == deathRecords.end() ? 0 : it->second / 10000;
    SetDeathRecord(false, GetBigLvl(), static_cast<int32_t>(deaths + 1));
    // The clock is halted once the death is on record.
    Links().HaltClock();
}

bool PeoInfo::IsDead() const {
    auto it = deathRecords.find(GetBigLvl());
    if (it == deathRecords.end()) return false;
    // Dead while this realm has more deaths than revivals: 30002 is dead, 30003 is alive again.
    // Nothing else stores the state, so RecordDeath and Revive must stay paired.
    return it->second % 10000 < it->second / 10000;
}

int64_t PeoInfo::Revive() {
    auto it = deathRecords.find(GetBigLvl());
    const int64_t revivals = it == deathRecords.end() ? 0 : it->second % 10000;
    SetDeathRecord(true, GetBigLvl(), static_cast<int32_t>(revivals + 1));
    // The revival is already counted at this point. The tribulation stage gains no years, so 0 is
    // returned there.
    if (IsTianjieStage()) return 0;
    const int64_t years = JingjieInfo::GetJingjieRow(GetBigLvl()).realmYears;
    // A twentieth of the realm's reference years: realm 0 gives 50 / 20 = 2 and realm 7 gives 9900
    // / 20 = 495.
    const int64_t added = years < 20 ? 1 : years / 20;
    lifespan = Util::SatAdd(lifespan, added);
    return added;
}

int64_t PeoInfo::GetLifeDaysLeft() const {
    // One year is held back, so lifespan 100 at age 99 leaves 0 days. The result can be negative
    // once the age has passed that point.
    return Util::SatMul(Util::SatSub(Util::SatSub(lifespan, age), 1), Util::GetDaysPerYear());
}

// ---- tribulation stage ----

bool PeoInfo::IsTianjieStage() const { return GetBigLvl() >= PeoManager::GetTianjieStartLvl(); }

int64_t PeoInfo::CalcTianjiePeriod(int32_t big) {
    const JingjieRow row = JingjieInfo::GetJingjieRow(big);
    // Realms without tribulation stages have 0 here, so the test prevents a division by zero.
    // Realm 8 gives 40000 / 20 = 2000 years.
    int64_t v = row.stages == 0 ? 0 : row.realmYears / row.stages;
    // Above 1000 years the period is cut down to full hundreds, so 2345 would become 2300. The
    // result is then converted to days.
    if (v > 1000) v -= v % 100;
    return v * Util::GetDaysPerYear();
}

int64_t PeoInfo::GetTianjiePeriod() const { return CalcTianjiePeriod(GetBigLvl()); }
void PeoInfo::ResetTianjieCountdown() { tianjieCountdown = GetTianjiePeriod(); }
// Adds a period to what is left, so an overdue amount is carried over, while ResetTianjieCountdown
// discards it.
void PeoInfo::ExtendTianjieCountdown() { tianjieCountdown = Util::SatAdd(tianjieCountdown, GetTianjiePeriod()); }
bool PeoInfo::IsTianjieDue() const { return IsTianjieStage() && tianjieCountdown <= 0; }
void PeoInfo::AddTianjieStage() { tianjieStage = SatInc(tianjieStage); }
// Files the running stage under the current realm, replacing the earlier record. Tupo zeroes the
// running stage on entering a tribulation realm, so call this before such a breakthrough.
void PeoInfo::RecordTianjieStage() { tianjieRecords[GetBigLvl()] = tianjieStage; }

int32_t PeoInfo::GetTianjieStageOf(int32_t big) const {
    auto it = tianjieRecords.find(big);
    return it == tianjieRecords.end() ? 0 : static_cast<int32_t>(it->second);
}

int32_t PeoInfo::GetTianjieStageTotal() const {
    int64_t total = 0;
    for (const auto& [big, stages] : tianjieRecords) total = Util::SatAdd(total, stages);
    return static_cast<int32_t>(total);
}

void PeoInfo::UseTianjieItem(int32_t k) {
    auto [it, inserted] = tianjieItemUses.try_emplace(k, 1);
    if (!inserted) it->second = SatInc(it->second);
}

int32_t PeoInfo::GetTianjieItemUses(int32_t k) const {
    auto it = tianjieItemUses.find(k);
    return it == tianjieItemUses.end() ? 0 : static_cast<int32_t>(it->second);
}

// ---- tiers ----

TierInfo PeoInfo::GetTianfuLvlInfo() const {
    // Complete when each single aptitude has reached the cap of the current talent level; one
    // value above the cap does not make up for another below it.
    const int32_t cap = PeoManager::GetAptitudeRange(GetTianfuLvl()).second;
    const bool complete = std::all_of(aptitudes.begin(), aptitudes.end(),
                                      [cap](int64_t v) { return static_cast<int32_t>(v) >= cap; });
    return {GetTianfuLvl(), complete};
}

TierInfo PeoInfo::GetLinggenLvlInfo() const {
    const int32_t cap = PeoManager::GetLinggenRange(GetLinggenLvl()).second;
    // Compares the sum over the elements with eight times the cap, so a cap of 25 needs exactly
    // 200 points, however they are spread.
    return {GetLinggenLvl(), GetLinggenTotal().first == 8 * int64_t{cap}};
}

TierInfo PeoInfo::GetTrackGroupTier(int first) const {
    for (int k = first; k < first + 8; ++k) {
        const LvlExpTrack& t = tracks[static_cast<size_t>(k)];
        // The first track that is not filled decides: its level is the tier, and the tier is
        // incomplete. If all eight are filled, the last one supplies the level. This assumes the
        // group moves up together, as TrackGroupUp does.
        if (t.GetExp() < t.GetLvlNeed().need) return {t.GetLvl(), false};
    }
    return {tracks[static_cast<size_t>(first + 7)].GetLvl(), true};
}

void PeoInfo::TrackGroupUp(int first) {
    // Does not check that the tier is complete; each track decides for itself in TryLvlUp.
    for (int k = first; k < first + 8; ++k) tracks[static_cast<size_t>(k)].TryLvlUp();
}

TierInfo PeoInfo::GetJingMaiTier() const { return GetTrackGroupTier(4); }
void PeoInfo::JingMaiTierUp() { TrackGroupUp(4); }
TierInfo PeoInfo::GetCuiTiRank() const { return GetTrackGroupTier(21); }
void PeoInfo::CuiTiRankUp() { TrackGroupUp(21); }
TierInfo PeoInfo::GetBenmingLvl() const { return GetTrackGroupTier(13); }
void PeoInfo::BenmingLvlUp() { TrackGroupUp(13); }

// ---- inherited values ----

double PeoInfo::GetLunhuiLvlRate() const { return lhLvl > 0 ? PeoManager::CalcLunhuiLvlRate(GetLunhuiLvl()) : 0.0; }
double PeoInfo::GetLunhuiAgeRate() const { return lhAge > 0 ? PeoManager::CalcLunhuiAgeRate(lhAge) : 0.0; }

LunhuiRates PeoInfo::GetLunhuiRates() const {
    LunhuiRates r;
    r.lvlRate = GetLunhuiLvlRate();
    r.ageRate = GetLunhuiAgeRate();
    r.sum = r.lvlRate + r.ageRate;
    return r;
}

// The record counts in millions of years. The division drops the remainder, so an age of 2500000
// adds 2 and an age below a million adds nothing.
int64_t PeoInfo::GetLhAgeRecord() const { return Util::SatAdd(lhAge, age / 1000000); }

// ---- combat power ----

double PeoInfo::GetZdl(const BattleUnit& unit) { return PeoManager::CalcZdl(unit.hp, unit.attack, unit.defense); }
// Builds a complete battle unit from this record on each call, so the result reflects the current
// state.
double PeoInfo::GetOwnZdl() const { return GetZdl(PeoManager::MakeBattleUnit(*this)); }

// ---- attribute contributions by source ----

void PeoInfo::AddAptitudeAttrs(AttrDict& map) const {
    std::array<int32_t, 5> v{};
    for (size_t i = 0; i < 5; ++i) v[i] = static_cast<int32_t>(aptitudes[i]);
    PeoManager::AddTianfuAttrs(GetTianfuLvl(), map, v);
}

void PeoInfo::AddElementAttrs(AttrDict& map) const {
    std::array<int32_t, 8> v{};
    for (size_t i = 0; i < 8; ++i) v[i] = static_cast<int32_t>(linggenPoints[i]);
    PeoManager::AddLinggenAttrs(GetLinggenLvl(), map, v);
}

void PeoInfo::AddJingMaiAttrs(AttrDict& map) const {
    for (int k = 0; k < 8; ++k) {
        const LvlExpTrack& t = tracks[4 + static_cast<size_t>(k)];
        auto [attr, v] = PeoManager::GetJingMaiBonus(k, t.GetLvl(), t.GetExp(), t.GetLvlNeed().need);
        map.Add(attr, v);
    }
}

void PeoInfo::AddLinghuanAttrs(AttrDict& map) const {
    double s = 0;
    // Bonuses of all realms are summed first, and the loop below adds that same sum to each
    // spirit-ring attribute.
    for (const auto& [realm, fill] : linghuanFill) s += PeoManager::GetLinghuanBonus(realm, fill);
    for (AttrType a : PeoManager::GetLinghuanAttrs()) map.Add(a, s);
}

void PeoInfo::AddLingMaiAttrs(AttrDict& map) const {
    if (lingMaiCount > 0) map.Add(AttrType::lingshidudu, PeoManager::GetLingMaiBonus(GetLingMaiCount()));
}

void PeoInfo::AddGfAttrs(AttrDict& map) const {
    std::vector<std::shared_ptr<GfData>> gfs;
    // Starts from an empty vector, and ids that cannot be resolved are already left out, so the
    // pointers can be dereferenced.
    GetEquippedGfs(gfs);
    for (const auto& gf : gfs) PeoLinks::GfCollectAttrs(*gf, map);
}

void PeoInfo::AddEqmAttrs(AttrDict& map) const {
    std::vector<std::shared_ptr<EqmData>> eqms;
    GetEquippedEqms(eqms);
    for (const auto& eqm : eqms) PeoLinks::EqmCollectAttrs(*eqm, map);
}

void PeoInfo::AddXianbangAttrs(AttrDict& map) const {
    for (const auto& [realm, choice] : xianbangBonus) {
        // Reuses the meridian bonus: the choice picks the meridian, the realm serves as its level,
        // and 1 of 1 counts as full progress.
        auto [attr, v] = PeoManager::GetJingMaiBonus(static_cast<int32_t>(choice), realm, 1, 1);
        map.Add(attr, v);
    }
}

void PeoInfo::AddSectAttrs(AttrDict& map) const {
    if (auto sect = GetSect()) PeoLinks::SectAddAttrs(*sect, map);
}

// Turns devoured sums into attributes, level by level from 0 to upper inclusive. Sums filed under
// a higher level stay in the map but add nothing until upper reaches them, and a negative upper
// adds nothing. WalkLimit bounds the loop and also keeps the keys within 32 bits.
void PeoInfo::AddDevourBonus(const std::map<int32_t, double>& sums, int32_t upper, bool equipment, AttrDict& map) {
    // Keys sort by level, then attribute: each level's sums are one range.
    for (int32_t k = 0; k <= JingjieInfo::WalkLimit(upper); ++k) {
        auto it = sums.lower_bound(MakeDevourKey(k, static_cast<AttrType>(0)));
        // The first key of the next level ends the range, so for level 3 the range runs from 40000
        // up to but not including 50000.
        const auto end = sums.lower_bound(MakeDevourKey(k + 1, static_cast<AttrType>(0)));
        if (it == end) continue;
        AttrDict level;
        for (; it != end; ++it) level.Add(static_cast<AttrType>(SplitDevourKey(it->first).second), it->second);
        const double factor =
            equipment ? static_cast<double>(PeoLinks::EqmDevourFactor(k)) : PeoLinks::GfDevourFactor(k);
        // The factor is applied to the level's sum and the product is rounded to two digits, so
        // rounding happens once per attribute and level.
        for (const auto& [attr, v] : level) map.Add(attr, PeoManager::RoundTo(v * factor, 2));
    }
}

// Techniques count up to the character's realm, while equipment below counts up to the tier of its
// track group. A slot that is ahead of the others therefore waits until the slower tracks catch
// up.
void PeoInfo::AddGfDevourAttrs(AttrDict& map) const { AddDevourBonus(gfDevour, GetBigLvl(), false, map); }
void PeoInfo::AddEqmDevourAttrs(AttrDict& map) const { AddDevourBonus(eqmDevour, GetBenmingLvl().lvl, true, map); }

void PeoInfo::AddCuiTiAttrs(AttrDict& map) const {
    for (int k = 0; k < 8; ++k) {
        // Tracks 21 to 28 match tempering types 0 to 7 in order, and the bonus depends on the
        // progress within the level as well as the level itself.
        const LvlExpTrack& t = tracks[21 + static_cast<size_t>(k)];
        auto [attr, v] = PeoManager::GetCuiTiBonus(k, t.GetLvl(), t.GetExp(), t.GetLvlNeed().need);
        map.Add(attr, v);
    }
}

void PeoInfo::AddTianjieRecordAttrs(AttrDict& map) const {
    // Each realm with a recorded stage count contributes on its own, including realms already left
    // behind; the stage still running counts only once it has been recorded.
    for (const auto& [realm, n] : tianjieRecords) PeoManager::AddTianjieRecordAttrs(realm, static_cast<int32_t>(n), map);
}

}  // namespace lingtai
