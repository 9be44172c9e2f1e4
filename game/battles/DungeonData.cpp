/*
 * Keeps the progress of one dungeon: the trial stage reached, the stock of entries with its
 * countdown, and the state of the run under way. The figures come from
 * DungeonManager::GetDungeonConfig and are rebuilt on each request, so the record holds just its
 * id and counters. TickEntries adds entries over time, and StartRun or StartSweep takes them away.
 * During a run a single cell code holds floor, row and column, and the current floor is read back
 * from it. Items found go to the bag through the manager's owner, so a record without a manager
 * can count but not hand out items.
 */
#include "game/battles/DungeonData.h"

#include "engine/core/Log.h"
#include "game/battles/DungeonManager.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/OwnedData.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"
#include "game/state/SaveXml.h"

#include <algorithm>
#include <cstring>

namespace lingtai {

namespace {

constexpr float kReopenNoticeSeconds = 5.0f;
constexpr double kMinChallengeCost = 200.0;

// On overflow the result is the limit with the sign of the true product: differing signs give
// INT64_MIN, equal signs INT64_MAX.
int64_t SatMul(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) return ((a < 0) != (b < 0)) ? INT64_MIN : INT64_MAX;
    return r;
}

// INT64_MIN has no positive counterpart, so negating it would overflow. That case adds INT64_MAX
// and then 1 instead, which is exact for a negative a and saturates otherwise.
int64_t SatSub(int64_t a, int64_t b) {
    if (b == INT64_MIN) return Util::SatAdd(Util::SatAdd(a, INT64_MAX), 1);
    return Util::SatAdd(a, -b);
}

}  // namespace

DungeonData::DungeonData(int32_t dungeonId, DungeonManager* manager) : dungeonId_(dungeonId), manager_(manager) {
    SetId(dungeonId);
}

DungeonConfig DungeonData::GetConfig() const { return DungeonManager::GetDungeonConfig(dungeonId_); }

std::string DungeonData::GetName() const { return GetConfig().ll_name; }

std::string DungeonData::GetMijingName() const { return GetConfig().mj_name; }

// ---- trial ----

int32_t DungeonData::GetTrialLayer() const {
    // The counter is 64-bit and comes from the save, so it is clamped rather than cut when
    // narrowed.
    return static_cast<int32_t>(std::clamp<int64_t>(trialLayer_, INT32_MIN, INT32_MAX));
}

void DungeonData::NextTrialLayer() { trialLayer_ = Util::SatAdd(trialLayer_, 1); }

// Progress counts from 0, so a trial of 19 stages is cleared once the counter reaches 18.
bool DungeonData::IsTrialCleared() const { return trialLayer_ >= int64_t{GetConfig().ll_layers} - 1; }

std::tuple<int32_t, int32_t, int32_t> DungeonData::GetTrialInfo() const {
    return {dungeonId_, GetTrialLayer(), GetConfig().ll_layers};
}

// Picks a reference small level that climbs from 1 to 10 along the trial, and charges a share of
// that level's lingshi_set_sn. With 19 stages and progress 9 the line gives 5.5, cut to 5. The
// divisor is then 269, so a reference below 53800 costs the minimum of 200.
BigNum DungeonData::GetChallengeCost() const {
    const int32_t layers = GetConfig().ll_layers;
    const float sf = Util::Lerp(1.f, 1.f, static_cast<float>(layers), 10.f, static_cast<float>(trialLayer_ + 1));
    // Converting a float outside the int range is undefined, hence the clamp before the cast.
    int32_t s = static_cast<int32_t>(std::clamp(sf, -2.0e9f, 2.0e9f));
    if (s < 2) s = 1;
    // A realm may have fewer small levels than the line asks for, so its own count is the upper
    // limit.
    s = std::min(s, JingjieInfo::GetSmallLvlCount(dungeonId_));

    const ResAddRateConfig ref = PeoManager::GetResAddRate(JingjieInfo::GetJingjieInfo(dungeonId_, s));
    return Util::ToBigNum(std::max(kMinChallengeCost, ref.lingshi_set_sn / (static_cast<double>(layers) + 250.0)));
}

// Cuts the realm's range into equal slices, one per stage, and returns the slice at the current
// progress. For a range of 0 to 190 over 19 stages, progress 3 gives 30 to 40.
std::pair<int64_t, int64_t> DungeonData::GetLingHuanRange() const {
    const auto [lo, hi] = JingjieInfo::GetLinghuanRange(dungeonId_);
    const int32_t layers = GetConfig().ll_layers;
    const float e = layers != 0 ? static_cast<float>(hi - lo) / static_cast<float>(layers) : 0.f;
    const float t = static_cast<float>(trialLayer_);
    const int64_t from = Util::SaturateToLong(static_cast<double>(e * t + static_cast<float>(lo)));
    // The last slice ends exactly at hi, where the float sum could miss it by rounding.
    const int64_t to = trialLayer_ + 1 == layers
                           ? hi
                           : Util::SaturateToLong(static_cast<double>(e * (t + 1.f) + static_cast<float>(lo)));
    return {from, std::min(hi, to)};
}

// ---- entries ----

int64_t DungeonData::GetSweepCount() const { return std::min(entries_, kMaxSweepRuns); }

void DungeonData::ResetEntryCooldown() { entryCooldown_ = GetConfig().mj_opencd; }

// Several periods may end in one call, as after a long absence: three of them add six entries. The
// countdown is stored before the early return, since it moves on even when no period ends.
void DungeonData::TickEntries(int64_t ticks) {
    const DungeonConfig cfg = GetConfig();
    const CountdownStep step = Util::TickCountdown(entryCooldown_, cfg.mj_opencd, ticks);
    entryCooldown_ = step.countdown;
    if (step.fired <= 0) return;
    eng::LogInfo("dungeon {}: {} entry periods passed", dungeonId_, step.fired);
    entries_ = Util::SatAdd(entries_, SatMul(kEntriesPerPeriod, step.fired));
    GameData* g = manager_ ? manager_->Owner() : nullptr;
    // Offline catch-up still adds the entries but shows no notice.
    if (g && !g->tickManager.offlineRunning)
        g->Port().ShowNotice(TextTable::Format(Txt::MijingReopened, cfg.mj_name), kReopenNoticeSeconds);
}

// Does not check that an entry is left; the caller must. The visited list is cleared before
// EnterFloor because cell codes repeat from run to run, and because EnterFloor records the
// starting cell in that list.
void DungeonData::StartRun() {
    visited_.clear();
    runLoot_ = 0;
    entries_ = SatSub(entries_, 1);
    runCount_ = Util::SatAdd(runCount_, 1);
    EnterFloor(0);
}

// Books n entries and n runs at once without entering a floor, so the current cell and stamina
// keep their old values.
void DungeonData::StartSweep(int64_t n) {
    visited_.clear();
    runLoot_ = 0;
    entries_ = SatSub(entries_, n);
    runCount_ = Util::SatAdd(runCount_, n);
}

// ---- run state ----

int64_t DungeonData::MakeCellCode(int64_t floor, int64_t y, int64_t x) {
    return floor * kFloorCodeFactor + y * kRowCodeFactor + x;
}

std::tuple<int64_t, int64_t, int64_t> DungeonData::SplitCellCode(int64_t code) {
    // The floor factor is a multiple of the row factor, so the remainder by the row factor alone
    // yields x.
    return {code / kFloorCodeFactor, (code % kFloorCodeFactor) / kRowCodeFactor, code % kRowCodeFactor};
}

// A floor starts in the corner with the highest row and column, opposite (0, 0), with full
// stamina. Floor 1 of a 10 by 8 grid starts at code 59007.
void DungeonData::EnterFloor(int64_t floor) {
    const DungeonConfig cfg = GetConfig();
    SetCurrentCell(MakeCellCode(floor, cfg.row - 1, cfg.col - 1));
    stamina_ = DungeonManager::kFloorStamina;
}

// This marks the cell as visited without items, so items for a new cell must be passed to
// VisitCell first; afterwards they would be refused. Moving back to a visited cell still changes
// the position.
void DungeonData::SetCurrentCell(int64_t code) {
    curCell_ = code;
    VisitCell(code, std::nullopt, 0, 0);
}

void DungeonData::VisitCell(int64_t code, std::optional<ItemId> item, int32_t level, int64_t n) {
    if (IsVisited(code)) {
        eng::LogInfo("dungeon {}: cell {} already visited", dungeonId_, code);
        return;
    }
    // Recorded before the item check, so an empty cell counts as visited too.
    visited_.push_back(code);
    if (!item || n <= 0) return;
    GameData* g = manager_ ? manager_->Owner() : nullptr;
    if (!g) {
        eng::LogError("dungeon {}: no bag for the items of cell {}", dungeonId_, code);
        return;
    }
    g->itemManager.AddItem(*item, level, n);
    runLoot_ = Util::SatAdd(runLoot_, n);
}

bool DungeonData::IsVisited(int64_t code) const {
    return std::find(visited_.begin(), visited_.end(), code) != visited_.end();
}

// Stamina may fall below zero; the caller decides what that means.
void DungeonData::SpendStamina(int64_t n) { stamina_ = SatSub(stamina_, n); }

std::pair<int64_t, int32_t> DungeonData::GetFloorInfo() const { return {GetFloor(), GetConfig().mj_layers}; }

bool DungeonData::IsLastFloor() const { return GetFloor() >= int64_t{GetConfig().mj_layers} - 1; }

// With 4 floors the last is floor 3; there it returns false and changes nothing. The visited list
// is kept across floors, as the codes of different floors differ.
bool DungeonData::NextFloor() {
    const int64_t floor = GetFloor();
    if (floor >= int64_t{GetConfig().mj_layers} - 1) return false;
    EnterFloor(floor + 1);
    return true;
}

std::pair<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>> DungeonData::GetGridBounds() const {
    const DungeonConfig cfg = GetConfig();
    return {{cfg.row - 1, cfg.col - 1}, {0, 0}};
}

// ---- save element ----

void DungeonData::WriteXml(pugi::xml_node parent) const {
    pugi::xml_node e = parent.append_child(kTag);
    e.append_attribute(kAttrId).set_value(dungeonId_);
    e.append_attribute(kAttrCooldown).set_value(static_cast<long long>(entryCooldown_));
    // Left out at zero, which is what a fresh record holds when it is loaded.
    if (trialLayer_ > 0) e.append_attribute(kAttrTrial).set_value(static_cast<long long>(trialLayer_));
    e.append_attribute(kAttrSpare).set_value(static_cast<long long>(spare_));
    e.append_attribute(kAttrRuns).set_value(static_cast<long long>(runCount_));
    e.append_attribute(kAttrEntries).set_value(static_cast<long long>(entries_));
    if (sweepUnlocked) e.append_attribute(kAttrSweep).set_value(1);
}

// Values are stored as they are read, so after a false return the record may be partly filled and
// should be dropped.
bool DungeonData::LoadXml(const pugi::xml_node& element) {
    if (!element) return false;
    std::optional<int64_t> oldUsed;
    for (const pugi::xml_attribute& attr : element.attributes()) {
        const std::string_view name = attr.name();
        // The presence of the attribute is what counts, not its value; WriteXml leaves it out
        // while sweeping is locked.
        if (name == kAttrSweep) {
            sweepUnlocked = true;
            continue;
        }
        int64_t* field = nullptr;
        bool isId = false;
        if (name == kAttrId) {
            isId = true;
        } else if (name == kAttrCooldown) {
            field = &entryCooldown_;
        } else if (name == kAttrTrial) {
            field = &trialLayer_;
        } else if (name == kAttrSpare) {
            field = &spare_;
        } else if (name == kAttrRuns) {
            field = &runCount_;
        } else if (name == kAttrEntries) {
            field = &entries_;
        } else if (name != kAttrOldUsed) {
            eng::LogInfo("<{}>: unknown attribute \"{}\" skipped", element.name(), attr.name());
            continue;
        }
        if (isId) {
            const auto v = SaveXml::ParseInt32(attr.value());
            if (!v) {
                eng::LogError("<{}>: \"{}\" is not a whole number: \"{}\"", element.name(), attr.name(), attr.value());
                return false;
            }
            // The id is held here and in the list item base, and both must change together.
            dungeonId_ = *v;
            SetId(*v);
            continue;
        }
        const auto v = SaveXml::ParseInt64(attr.value());
        if (!v) {
            eng::LogError("<{}>: \"{}\" is not a whole number: \"{}\"", element.name(), attr.name(), attr.value());
            return false;
        }
        if (field)
            *field = *v;
        else
            oldUsed = *v;
    }
    // Handled after the loop so that the result does not depend on attribute order. A used count
    // of 1 leaves 1 entry; a count of 2 leaves the entries value untouched.
    if (oldUsed) {
        const int64_t left = SatSub(kEntriesPerPeriod, *oldUsed);
        if (left > 0) entries_ = left;
    }
    // This needs the final id, because the period length comes from that realm's figures.
    if (entryCooldown_ <= 0) ResetEntryCooldown();
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_element)
            eng::LogInfo("<{}>: unknown child <{}> skipped", element.name(), child.name());
    }
    return true;
}

}  // namespace lingtai
