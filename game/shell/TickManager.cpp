/*
 * Turns per-frame real time into batches of game ticks for one save slot and settles the time away
 * after a load. Tick first updates the countdown timers and the half-second refresh, then passes
 * the blocking checks, and only then lets GameData advance. The speed level and the player's bonus
 * set the batch size, while the target frame rate sets how many frames lie between batches.
 * LoadXml restores the state that WriteXml saved; ApplyOfflineProgress then compares the loaded
 * save time with the network time, so it has to run after LoadXml. The halted flag ties the paths
 * together: it is set by a dead or tribulation-bound player and by an offline grant, it is saved,
 * and it stops batches but not timers.
 */
#include "game/shell/TickManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/characters/PeoInfo.h"
#include "game/shell/GameEvent.h"
#include "game/shell/GamePort.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"
#include "game/state/SaveXml.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <pugixml.hpp>

namespace lingtai {

TickManager::TickManager(GameData& o) : owner(o), startTime(DateTimeMin()), saveTime(DateTimeMin()) {}

float TickManager::Now() { return static_cast<float>(eng::Time::RealtimeSinceStartup()); }

void TickManager::Tick() {
    const float r = Now();
    const float d = r - prevRealTime;
    halfSecondTime += d;
    secondTime += d;
    // Restarting the half-second sum near zero keeps a long stall from triggering the rate
    // recalculation and panel refresh in this frame. The one-second sum is left alone, so the
    // timers still count down.
    if (eng::Time::DeltaTime() > kLongFrameSeconds) {
        eng::LogInfo("clock: long frame of {:.2f} s", eng::Time::DeltaTime());
        halfSecondTime = 0.01f;
    }
    if (firstFrame) {
        firstFrame = false;
        eng::LogInfo("clock: first frame at {:.3f} (previous {:.3f}, half second {:.3f})", r, prevRealTime,
                     halfSecondTime);
    }
    if (secondTime >= 1.0f) {
        CountDownTimers(1);
        secondTime = 0.f;
    }
    prevRealTime = Now();

    GamePort& port = owner.Port();
    if (halfSecondTime >= 0.5f) {
        // Rates are recalculated before the refresh so that the panels draw the new figures.
        owner.RecalcPlayerRates();
        port.RefreshPanels();
        halfSecondTime = 0.f;
    }

    // IsTickBlocked has asked about the pausing panels already.
    if (IsTickBlocked() || halted || HaltForPlayer()) return;
    // Only frames that got past the checks above are counted, and the count survives a pause. With
    // 30 frames per batch, a pause after frame 20 leaves 10 more to go.
    frameCount += 1;
    if (frameCount < framesPerBatch) return;
    // The speed is read anew for each batch, so a changed level or bonus takes effect at the next
    // one.
    const int32_t n = GetTickSpeed(true).first;
    owner.AdvanceTicks(n);
    port.RefreshPanels();
    frameCount = 0;
}

// More than a query: it may fire an event. An open pausing panel returns first, so a due event
// waits until the panel is closed.
bool TickManager::IsTickBlocked() {
    if (owner.Port().IsPausingPanelOpen()) return true;
    return owner.eventManager.RunDueEvent(owner.GetAbsDay(), owner.Port());
}

// Sets halted but never clears it, so the clock stays stopped even if the player's condition later
// changes. A slot without a player does not halt.
bool TickManager::HaltForPlayer() {
    const PeoInfo* player = owner.GetPlayer().get();
    if (player && (player->IsDead() || player->IsTianjieDue())) {
        halted = true;
        return true;
    }
    return false;
}

// The player check comes first so that halted is set even while a panel is open. The flag itself
// is not read here: a clock stopped by other means does not make this true.
bool TickManager::IsTickHalted() { return HaltForPlayer() || owner.Port().IsPausingPanelOpen(); }

SpeedRow TickManager::GetSpeedRow(int32_t level) {
    // Levels 0 and 1 give speeds 10 and 20 with no requirement. Levels 2 to 9 give 30 to 240 and
    // require big levels 0 to 7. From level 10 each step adds 60, so level 10 gives 300 at big
    // level 8 and level 49 gives 300 + 60 * 39 = 2640 at big level 47.
    const int32_t k = std::clamp(level, 0, kSpeedRowCount - 1);
    if (k <= 1) return {10 * (k + 1), 0};
    if (k <= 9) return {30 * (k - 1), k - 2};
    return {300 + 60 * (k - 10), k - 2};
}

std::pair<int32_t, int32_t> TickManager::GetTickSpeed(bool withBonus) const {
    const int32_t base = GetSpeedRow(GetSpeedLevel()).speed;
    int64_t bonus = 0;
    if (withBonus) {
        // Each part is divided separately and loses its own remainder: 19 and 9 give 1 + 1 = 2. At
        // speed level 0 the batch is then 22 * (10 + 2) = 264 ticks. The sum is 64-bit and the
        // product saturates before it is clamped to int.
        if (const PeoInfo* p = owner.GetPlayer().get())
            bonus = int64_t{p->GetLunhuiTianjie()} / 10 + int64_t{p->GetTianjieStageTotal()} / 5;
    }
    return {Util::ClampToInt(Util::SatMul(kTickMultiplier, base + bonus)), kTickMultiplier};
}

void TickManager::SetSpeedLevel(int32_t level) {
    // The level is stored as given and only clamped when GetSpeedRow reads it, so a level of 80 is
    // saved as 80 but runs at row 49.
    speedLevel = level;
    CalcFramesPerBatch();
}

void TickManager::CalcFramesPerBatch() {
    const int rate = eng::Time::TargetFrameRate();
    // Rounding up keeps a batch from coming early at the target rate: 7.5 frames become 8. With a
    // result of 1 or less, every unblocked frame runs a batch.
    framesPerBatch = static_cast<int32_t>(std::ceil(Util::GetBatchSeconds() * static_cast<float>(rate)));
    eng::LogInfo("clock: {} frames per second, {} frames per batch", rate, framesPerBatch);
}

void TickManager::OnNewGame() {
    // Without this the first Tick would add all the time since the previous reading, or since
    // startup, to its sums.
    prevRealTime = Now();
    CalcFramesPerBatch();
}

void TickManager::AnchorRealTime() {
    prevRealTime = Now();
    // GetNow measures from this point, whereas prevRealTime moves on with every Tick.
    clockAnchor = prevRealTime;
}

DateTime TickManager::GetNow() const {
    const DateTime base = owner.Port().GetNetworkTime().value_or(DateTimeMin());
    // With the anchor at 100.0 and the clock at 112.5, 12500 ms are added to the base. Without a
    // network time the base is the minimum date.
    const double elapsed = static_cast<double>(Now() - clockAnchor);
    return base + std::chrono::milliseconds(static_cast<int64_t>(elapsed * 1000.0));
}

int32_t TickManager::GetTimer(TimerKey key) const {
    auto it = timers.find(static_cast<int32_t>(key));
    // A timer that was never set reads as 0, like an expired one. Values beyond the int range are
    // capped in the result only; the map keeps the full 64 bits.
    if (it == timers.end() || it->second < 0) return 0;
    return static_cast<int32_t>(std::min<int64_t>(it->second, INT32_MAX));
}

void TickManager::SetTimer(TimerKey key, int64_t seconds) { timers[static_cast<int32_t>(key)] = seconds; }

void TickManager::AddTimer(TimerKey key, int32_t seconds) {
    // A missing timer starts at the given seconds and an existing one is extended: 40 left plus 30
    // gives 70.
    auto [it, inserted] = timers.try_emplace(static_cast<int32_t>(key), seconds);
    if (!inserted) it->second = Util::SatAdd(it->second, seconds);
}

void TickManager::CountDownTimers(int64_t seconds) {
    for (auto& [key, value] : timers) {
        if (value <= 0) continue;
        value = value - seconds;
        // Stopping at zero means that a later AddTimer extends from now and does not first pay off
        // the overshoot: 5 s left after an hour away becomes 0, not -3595. Expired timers stay in
        // the map.
        if (value <= 0) value = 0;
    }
}

int32_t TickManager::GetDailyCount(CurrencyType c) const {
    // The currency's enum value is the index into an array of two, so only currencies with value 0
    // or 1 may be passed to the daily count methods.
    return static_cast<int32_t>(dailyCounts[static_cast<size_t>(c)]);
}

void TickManager::AddDailyCount(CurrencyType c) {
    auto& v = dailyCounts[static_cast<size_t>(c)];
    v = Util::SatAdd(v, 1);
}

void TickManager::SetDailyCount(CurrencyType c, int64_t n) { dailyCounts[static_cast<size_t>(c)] = n; }

bool TickManager::HasIdleOption(GuaJiOption o) const {
    return std::find(idleOptions.begin(), idleOptions.end(), static_cast<int32_t>(o)) != idleOptions.end();
}

void TickManager::AddIdleOption(GuaJiOption o) {
    // The list is used as a set, which is why RemoveIdleOption erases just one match.
    if (!HasIdleOption(o)) idleOptions.push_back(static_cast<int32_t>(o));
}

void TickManager::RemoveIdleOption(GuaJiOption o) {
    auto it = std::find(idleOptions.begin(), idleOptions.end(), static_cast<int32_t>(o));
    if (it != idleOptions.end()) idleOptions.erase(it);
}

void TickManager::WriteXml(pugi::xml_node parent) const {
    const DateTime fetched = owner.Port().GetNetworkTime().value_or(DateTimeMin());
    pugi::xml_node el = parent.append_child(kTag);
    el.append_attribute(kAttrStart) = FormatDateTime(fetched).c_str();
    el.append_attribute(kAttrSave) = FormatDateTime(GetNow()).c_str();
    // Zero means not yet set. It has to be filled in before the attribute below is written, and
    // dayNumber is mutable because this method is const.
    if (dayNumber == 0) dayNumber = DayNumberOf(fetched);
    el.append_attribute(kAttrDayNumber) = dayNumber;
    // From here on attributes are written only when they differ from the default, so LoadXml must
    // treat a missing one as normal.
    if (halted) el.append_attribute(kAttrHalted) = true;
    if (speedLevel >= 1) el.append_attribute(kAttrSpeed) = static_cast<long long>(speedLevel);
    if (idleArmed) el.append_attribute(kAttrIdleArmed) = true;
    if (dailyCounts[0] >= 1) el.append_attribute(kAttrAdsLingshi) = static_cast<long long>(dailyCounts[0]);
    if (dailyCounts[1] >= 1) el.append_attribute(kAttrAdsXianyu) = static_cast<long long>(dailyCounts[1]);
    SaveXml::WriteIntLongDict(el, kTimersTag, timers);
    SaveXml::WriteIntList(el, kIdleOptionsTag, idleOptions);
}

bool TickManager::LoadXml(const pugi::xml_node& element) {
    // Only the timers, the options and idleArmed are reset. Other members keep their present value
    // when their attribute is absent or malformed.
    timers.clear();
    idleOptions.clear();
    idleArmed = false;
    bool ok = true;
    // Records the failure without ending the load, so the remaining values are still read and
    // every bad one is logged.
    auto bad = [&](const char* name, const char* value) {
        eng::LogError("{}: bad value '{}' of {}", element.name(), value, name);
        ok = false;
    };
    for (pugi::xml_attribute a : element.attributes()) {
        const char* name = a.name();
        const char* value = a.value();
        if (std::strcmp(name, kAttrStart) == 0 || std::strcmp(name, kAttrSave) == 0) {
            auto t = ParseDateTime(value);
            if (!t) {
                bad(name, value);
                continue;
            }
            (std::strcmp(name, kAttrStart) == 0 ? startTime : saveTime) = *t;
        } else if (std::strcmp(name, kAttrDayNumber) == 0) {
            if (!Util::ParseNumber(value, dayNumber)) bad(name, value);
        } else if (std::strcmp(name, kAttrHalted) == 0) {
            // Presence alone counts, since WriteXml emits the flag only when it is set.
            halted = true;
        } else if (std::strcmp(name, kAttrIdleArmed) == 0) {
            idleArmed = true;
        } else if (std::strcmp(name, kAttrSpeed) == 0) {
            int32_t level = 0;
            if (Util::ParseNumber(value, level) && level >= 0)
                SetSpeedLevel(level);
            else
                bad(name, value);
        } else if (std::strcmp(name, kAttrAdsLingshi) == 0 || std::strcmp(name, kAttrAdsXianyu) == 0) {
            int64_t n = 0;
            if (!Util::ParseNumber(value, n)) {
                bad(name, value);
                continue;
            }
            SetDailyCount(std::strcmp(name, kAttrAdsLingshi) == 0 ? CurrencyType::lingshi : CurrencyType::xianyu, n);
        } else {
            eng::LogInfo("{}: unknown attribute {}", element.name(), name);
        }
    }
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), kTimersTag) == 0) {
            if (!SaveXml::ReadIntLongDict(child, timers)) ok = false;
        } else if (std::strcmp(child.name(), kIdleOptionsTag) == 0) {
            if (!SaveXml::ReadIntList(child, idleOptions)) ok = false;
        } else {
            eng::LogInfo("{}: unknown child {}", element.name(), child.name());
        }
    }
    return ok;
}

// ---- offline progress ----

namespace {

// Ticks until a track is full at the base tick rate; a track that gains
// nothing never fills.
double TicksUntilFull(const LvlExpTrack& track) {
    // Needing 1000 with 400 gained at a rate of 3 and a base tick rate of 10 takes 600 / 3 * 10 =
    // 2000 ticks. The negated comparisons also catch NaN: as the amount left it gives 0, as the
    // rate it gives infinity.
    const double left = track.GetLvlNeed().need - track.GetExp();
    if (!(left > 0)) return 0;
    const double rate = track.GetRate();
    if (!(rate > 0)) return std::numeric_limits<double>::infinity();
    return left / rate * Util::GetBaseTickRate();
}

// Clears offlineRunning however the advance ends.
struct OfflineRun {
    explicit OfflineRun(bool& f) : flag(f) { flag = true; }
    ~OfflineRun() { flag = false; }
    // A copy would clear the flag in its own destructor while the advance was still running.
    OfflineRun(const OfflineRun&) = delete;
    OfflineRun& operator=(const OfflineRun&) = delete;
    bool& flag;
};

}  // namespace

void TickManager::ApplyOfflineProgress() {
    const std::optional<DateTime> network = owner.Port().GetNetworkTime();
    if (!network) {
        // The title screen lets no one in without a network time.
        eng::LogError("offline: no network time, time away not settled");
        return;
    }
    const DateTime now = *network;
    // Negative when the network time lies before the save. The timers are then left alone, and the
    // block count below ends up at zero or less, so nothing is granted.
    const int64_t elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - saveTime).count();
    eng::LogInfo("offline: {} s away", elapsed);
    if (elapsed > 0) CountDownTimers(elapsed);

    const int32_t day = DayNumberOf(now);
    // Any difference resets the counters, including a day number lower than the stored one.
    if (day != dayNumber) {
        eng::LogInfo("offline: new day {} (last reset {})", day, dayNumber);
        dayNumber = day;
        dailyCounts.fill(0);
        owner.ResetBossCount();
    }

    if (!idleArmed) return;
    std::shared_ptr<PeoInfo> player = owner.GetPlayer();
    if (!player) {
        eng::LogError("offline: idling armed but the slot has no player");
        return;
    }
    if (player->GetBigLvl() < Util::GetGuaJiMinBigLvl()) return;
    // Disarmed before the remaining exits, so one absence is settled at most once, even if it
    // yields no blocks. The clock is left halted in all these cases.
    idleArmed = false;
    halted = true;
    if (player->IsDead()) return;

    const int32_t rate = GetTickSpeed(true).first;
    if (rate <= 0) return;
    const int64_t cap = GetOfflineCap(rate).first;
    const int64_t earned =
        Util::SaturateToLong(static_cast<double>(static_cast<float>(elapsed) / Util::GetSecondsPerBlock(rate)));
    // At 100 s per block, 3600 s away earn 36 blocks; with a cap of 20, 20 are granted and the
    // rest is dropped.
    const int64_t blocks = std::min(earned, cap);
    eng::LogInfo("offline: {} s away, {} blocks earned, cap {}, granted {}", elapsed, earned, cap, blocks);
    if (blocks <= 0) return;

    // Taken before the advance, because the report shows differences. The gains are therefore net
    // of anything spent on the way.
    const BigNum lingshiBefore = player->GetMoney(CurrencyType::lingshi);
    const double xiuweiBefore = player->GetXiuweiTrack().GetExp();
    const double battleExpBefore = player->GetBattleExpTrack().GetExp();
    const int64_t perBlock = Util::GetDaysPerYear();
    // Dividing the limit first tests for overflow without performing the multiplication that would
    // overflow.
    const int64_t ticks = blocks > std::numeric_limits<int64_t>::max() / perBlock
                              ? std::numeric_limits<int64_t>::max()
                              : blocks * perBlock;
    {
        // The inner scope clears offlineRunning before the report is built, and also if the
        // advance throws.
        OfflineRun running(offlineRunning);
        owner.AdvanceTicks(ticks);
    }

    const std::string& label = TextTable::GetLabelFormat();
    const std::string market =
        marketReport.HasContent()
            ? TextTable::Format(Txt::OfflineMarketBought, marketReport.opencount,
                                Util::FormatLongText(marketReport.buynum),
                                Util::FormatLongText(marketReport.totalnum), Util::FormatBigNumText(marketReport.buycost))
            : TextTable::GetText(Txt::OfflineMarketIdle);
    const std::string lingshi =
        TextTable::FormatWith(label, TextTable::GetCurrencyName(CurrencyType::lingshi),
                              Util::FormatBigNumText(player->GetMoney(CurrencyType::lingshi) - lingshiBefore));
    const std::string xiuwei = TextTable::FormatWith(label, TextTable::GetText(Txt::Xiuwei),
                                                     Util::FormatDouble(player->GetXiuweiTrack().GetExp() - xiuweiBefore));
    const std::string battleExp = TextTable::FormatWith(
        label, TextTable::GetText(Txt::BattleExp),
        Util::FormatDouble(player->GetBattleExpTrack().GetExp() - battleExpBefore));
    const std::string head = TextTable::Format(Txt::OfflineYearsPassed, blocks);
    // Queued events are run through IsTickBlocked, which Tick calls before it tests halted, so the
    // stopped clock does not hold the report back.
    owner.eventManager.AddEvent(std::make_shared<TextTipsEvent>(
        0, TextTable::FormatWith(kOfflineReportFormat, head, lingshi, xiuwei, battleExp, market)));
}

std::array<int64_t, 4> TickManager::GetOfflineLimits() {
    std::shared_ptr<PeoInfo> player = owner.GetPlayer();
    if (!player || player->IsDead()) return {0, 0, 0, 0};
    const int64_t perBlock = Util::GetDaysPerYear();
    // The larger value counts, so this limit is reached when both tracks are full. The divisions
    // below drop partial years.
    const double full = std::max({0.0, TicksUntilFull(player->GetXiuweiTrack()),
                                  TicksUntilFull(player->GetBattleExpTrack())});
    const int64_t l0 = Util::SaturateToLong(full) / perBlock;
    const int64_t l1 = owner.dungeonManager.GetCurDungeon().GetEntryCooldown() / perBlock;
    const int64_t l2 = player->GetTianjieCountdown() / perBlock;
    const int64_t l3 = player->GetLifeDaysLeft() / perBlock;
    return {l0, l1, l2, l3};
}

std::pair<int64_t, int64_t> TickManager::GetOfflineCap(int32_t rate) {
    std::shared_ptr<PeoInfo> player = owner.GetPlayer();
    if (!player || player->IsDead()) return {0, 0};
    const auto [l0, l1, l2, l3] = GetOfflineLimits();
    // The tribulation or the end of life always bounds the grant; the idle options can only lower
    // it. In a tribulation stage, limits of 12, 3, 40 and 90 start at 40, fall to 12 with dujie
    // and to 3 with mijing.
    int64_t most = player->IsTianjieStage() ? l2 : l3;
    if (HasIdleOption(GuaJiOption::dujie)) most = std::min(most, l0);
    if (l1 >= 0 && HasIdleOption(GuaJiOption::mijing)) most = std::min(most, l1);
    // Returns the block limit without asking for the seconds per block at a rate of zero or less.
    if (rate <= 0) return {most, 0};
    const float seconds = Util::GetSecondsPerBlock(rate) * static_cast<float>(most);
    return {most, Util::SaturateToLong(static_cast<double>(seconds))};
}

void TickManager::SetMarketReport(BuyFangShiInfo info) { marketReport = std::move(info); }

}  // namespace lingtai
