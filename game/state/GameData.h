#pragma once
// The state root of one save slot: the calendar, every manager of the game
// state, the install-wide records and a few per-slot counters. Its rules reach
// the screen only through its port (a do-nothing one until the game connects
// its controller), so two states never touch each other.
#include "game/battles/DungeonManager.h"
#include "game/battles/SectManager.h"
#include "game/characters/PeoManager.h"
#include "game/items/EqmManager.h"
#include "game/items/GfManager.h"
#include "game/items/ItemManager.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/EventManager.h"
#include "game/shell/GamePort.h"
#include "game/shell/TickManager.h"
#include "game/state/GlobalData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lingtai {

class GameData {
public:
    GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // Where this state's rules tell the screen something. The port must
    // outlive the state or be disconnected (null: the do-nothing port).
    GamePort& Port() const { return *port; }
    void SetPort(GamePort* p);

    // The player (roster id 0), looked up again while there is none.
    std::shared_ptr<PeoInfo> GetPlayer();
    // The character that creation put under id 0 becomes the saved player.
    void StartNewGame();
    void Reset();

    int64_t GetYear() const { return year; }
    int32_t GetDay() const { return static_cast<int32_t>(day); }
    // year × 360 + day − 360.
    int64_t GetAbsDay() const;
    // Moves (day, year) by n days; true when the year advanced.
    static bool AdvanceCalendar(int64_t& day, int64_t& year, int64_t n);
    void AdvanceTicks(int64_t n);
    void RecalcPlayerRates();

    // Writes the install-wide file, then the slot file; true when both were written.
    bool Save();
    // The slot file of slotIndex; false (logged) when it could not be written.
    bool WriteSlot();
    // Reads the slot file of slotIndex: 0 loaded, −1 missing or unreadable,
    // −2 digest mismatch; nothing changes on a negative result.
    int LoadSlot();
    static std::string GetTag();
    std::string GetSlotText() const;

    int32_t GetBossCount() const { return static_cast<int32_t>(bossCount); }
    void AddBossCount() { ++bossCount; }
    void ResetBossCount() { bossCount = 0; }
    bool IsGiftCodeUsed(int32_t position) const;
    void MarkGiftCodeUsed(int32_t position) { usedGiftCodes.push_back(position); }
    double GetLingshiRateBonus() const { return 1.0; }
    int32_t GetExtraBossFights() const { return 55; }

private:
    int64_t year = 0;
    int64_t day = 0;

public:
    GlobalData globalData;
    TickManager tickManager;
    PeoManager peoManager;
    DungeonManager dungeonManager;
    ItemManager itemManager;
    GfManager gfManager;
    EventManager eventManager;
    EqmManager eqmManager;
    AchieveManager achieveManager;
    SectManager sectManager;

    // Index of the current save slot, 0 to 19.
    int32_t slotIndex = 0;

private:
    GamePort* port;
    std::shared_ptr<PeoInfo> player;
    std::vector<int32_t> usedGiftCodes;
    int64_t bossCount = 0;
};

}  // namespace lingtai
