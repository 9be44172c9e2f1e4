#pragma once
// The game clock of one save slot: turns frames into tick batches (one tick
// is one game day), counts the countdown timers down in real seconds, and
// keeps the speed-up level, the daily counters and the idle options. After a
// load it grants the time spent away (offline progress).
#include "game/shell/BuyFangShiInfo.h"
#include "game/shell/DateTime.h"
#include "game/shell/ShellTypes.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
class xml_node;
}

namespace lingtai {

class GameData;

enum class TimerKey : int { lingshi = 0, xianyu = 1, beisu = 2 };

// One row of the speed-up table.
struct SpeedRow {
    int32_t speed;        // ticks per second
    int32_t requiredBig;  // big level needed to choose the row
};
enum class GuaJiOption : int { dujie = 0, mijing = 1, tianjie = 2, life = 3, autobuy = 4 };

class TickManager {
public:
    static constexpr const char* kTag = "tick";
    static constexpr int kTickMultiplier = 22;
    // Frames reported longer than this skip the half-second pass.
    static constexpr double kLongFrameSeconds = 2.0;
    static constexpr int32_t kSpeedRowCount = 50;

    explicit TickManager(GameData& owner);

    // The per-frame step, while the game runs.
    void Tick();
    // A pausing panel is open, or a due event has just fired.
    bool IsTickBlocked();
    // The player is dead or the tribulation is due (this stops the batches
    // until the clock is restarted), or a pausing panel is open.
    bool IsTickHalted();
    // Row min(level, 49) of the speed table (a negative level reads row 0).
    static SpeedRow GetSpeedRow(int32_t level);
    // (ticks per batch, multiplier); withBonus adds the player's tribulation bonus.
    std::pair<int32_t, int32_t> GetTickSpeed(bool withBonus) const;
    int32_t GetSpeedLevel() const { return static_cast<int32_t>(speedLevel); }
    void SetSpeedLevel(int32_t level);
    void CalcFramesPerBatch();
    // A new game anchors the batch clock.
    void OnNewGame();
    void AnchorRealTime();
    // The network time plus the real time since the anchor.
    DateTime GetNow() const;

    int32_t GetTimer(TimerKey key) const;
    void SetTimer(TimerKey key, int64_t seconds);
    void AddTimer(TimerKey key, int32_t seconds);
    void CountDownTimers(int64_t seconds);

    int32_t GetDailyCount(CurrencyType c) const;
    void AddDailyCount(CurrencyType c);
    void SetDailyCount(CurrencyType c, int64_t n);

    bool HasIdleOption(GuaJiOption o) const;
    void AddIdleOption(GuaJiOption o);
    void RemoveIdleOption(GuaJiOption o);

    std::string GetTag() const { return kTag; }
    // The first save fixes the day number of the daily reset when none is set.
    void WriteXml(pugi::xml_node parent) const;
    // Reads the clock's element; false when a value was malformed (skipped).
    bool LoadXml(const pugi::xml_node& element);

    // Settles the time away after a slot was read and the clock anchored:
    // timers, the daily reset and, when idling was armed, whole game years.
    void ApplyOfflineProgress();
    // Blocks (game years) until the cultivation tracks are full, until the
    // current dungeon opens again, until the next tribulation and until the
    // end of life; all 0 for a dead player.
    std::array<int64_t, 4> GetOfflineLimits();
    // (most blocks, seconds of absence they are worth) at a tick rate.
    std::pair<int64_t, int64_t> GetOfflineCap(int32_t rate);
    // The market's report of the running offline advance.
    void SetMarketReport(BuyFangShiInfo info);
    const BuyFangShiInfo& GetMarketReport() const { return marketReport; }

    int32_t GetFrameCount() const { return frameCount; }
    int32_t GetFramesPerBatch() const { return framesPerBatch; }
    int32_t GetDayNumber() const { return dayNumber; }
    DateTime GetStartTime() const { return startTime; }
    DateTime GetSaveTime() const { return saveTime; }
    const std::map<int32_t, int64_t>& Timers() const { return timers; }
    const std::vector<int32_t>& IdleOptions() const { return idleOptions; }

    // Stops the tick batches (death, due tribulation, the start/stop button,
    // after an offline advance); timers, rates and refreshes go on.
    bool halted = false;
    // Offline idling armed: the next load grants the time away.
    bool idleArmed = false;
    // Set only while the offline advance runs.
    bool offlineRunning = false;

    // Attribute and child names of the clock's element.
    static constexpr const char* kAttrStart = "start";
    static constexpr const char* kAttrSave = "save";
    static constexpr const char* kAttrDayNumber = "daynum";
    static constexpr const char* kAttrHalted = "halted";
    static constexpr const char* kAttrSpeed = "speed";
    static constexpr const char* kAttrIdleArmed = "idle";
    static constexpr const char* kAttrAdsLingshi = "ads_ls";
    static constexpr const char* kAttrAdsXianyu = "ads_xy";
    static constexpr const char* kTimersTag = "timers";
    static constexpr const char* kIdleOptionsTag = "idleopts";

    // The report of an offline advance: head, spirit stones, cultivation,
    // battle experience, market.
    static constexpr std::string_view kOfflineReportFormat = "{0}\n{1}\n{2}\n{3}\n{4}";

private:
    // The player half of IsTickHalted: dead or the tribulation due (sets halted).
    bool HaltForPlayer();
    static float Now();

    GameData& owner;
    float halfSecondTime = 0.f;
    float prevRealTime = 0.f;
    int32_t frameCount = 0;
    int32_t framesPerBatch = 1;
    // Fixed by the first save when still 0 (see WriteXml).
    mutable int32_t dayNumber = 0;
    DateTime startTime;
    DateTime saveTime;
    std::map<int32_t, int64_t> timers;
    std::array<int64_t, 2> dailyCounts{};
    int64_t speedLevel = 0;
    std::vector<int32_t> idleOptions;
    float secondTime = 0.f;
    float clockAnchor = 0.f;
    bool firstFrame = true;
    BuyFangShiInfo marketReport;
};

}  // namespace lingtai
