#pragma once
// The dungeon record of one big realm: trial progress, secret-realm entries
// and, while a run is under way, the run state (not saved).
#include "game/battles/DungeonConfig.h"
#include "game/items/ItemTypes.h"
#include "game/shell/BigNum.h"
#include "game/shell/ListItemData.h"

#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace lingtai {

class DungeonManager;

class DungeonData : public ListItemData {
public:
    static constexpr int64_t kEntriesPerPeriod = 2;
    static constexpr int64_t kMaxSweepRuns = 100;
    static constexpr int64_t kFloorCodeFactor = 50000;
    static constexpr int64_t kRowCodeFactor = 1000;

    explicit DungeonData(int32_t dungeonId = 0, DungeonManager* manager = nullptr);

    int32_t GetDungeonId() const { return dungeonId_; }
    void SetManager(DungeonManager* m) { manager_ = m; }
    DungeonConfig GetConfig() const;
    std::string GetName() const override;
    std::string GetMijingName() const;

    // ---- trial ----
    int32_t GetTrialLayer() const;
    void NextTrialLayer();
    bool IsTrialCleared() const;
    // (dungeon id, stages beaten, stages).
    std::tuple<int32_t, int32_t, int32_t> GetTrialInfo() const;
    // Spirit stones for the next stage (also the price of a spirit-ring roll).
    BigNum GetChallengeCost() const;
    BigNum GetLingHuanCost() const { return GetChallengeCost(); }
    // Spirit-ring fill range at the current trial progress.
    std::pair<int64_t, int64_t> GetLingHuanRange() const;

    // ---- entries ----
    // (entries left, entries per period).
    std::pair<int64_t, int64_t> GetEntries() const { return {entries_, kEntriesPerPeriod}; }
    void SetEntries(int64_t v) { entries_ = v; }
    int64_t GetEntryCooldown() const { return entryCooldown_; }
    void SetEntryCooldown(int64_t v) { entryCooldown_ = v; }
    int64_t GetSweepCount() const;
    int64_t GetRunCount() const { return runCount_; }
    int64_t GetSpareCount() const { return spare_; }
    void TickEntries(int64_t ticks);
    void ResetEntryCooldown();
    void StartRun();
    void StartSweep(int64_t n);

    // ---- run state ----
    static int64_t MakeCellCode(int64_t floor, int64_t y, int64_t x);
    // (floor, y, x).
    static std::tuple<int64_t, int64_t, int64_t> SplitCellCode(int64_t code);
    void EnterFloor(int64_t floor);
    void SetCurrentCell(int64_t code);
    // Records the cell; items found there go into the bag once.
    void VisitCell(int64_t code, std::optional<ItemId> item, int32_t level, int64_t n);
    bool IsVisited(int64_t code) const;
    int64_t GetCurrentCell() const { return curCell_; }
    int64_t GetStamina() const { return stamina_; }
    void SpendStamina(int64_t n);
    int64_t GetRunLoot() const { return runLoot_; }
    int64_t GetFloor() const { return curCell_ / kFloorCodeFactor; }
    // (floor, floors).
    std::pair<int64_t, int32_t> GetFloorInfo() const;
    bool IsLastFloor() const;
    bool NextFloor();
    // ((row - 1, col - 1), (0, 0)).
    std::pair<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>> GetGridBounds() const;

    // Once the last floor's boss has been beaten an entry is spent as a sweep.
    bool sweepUnlocked = false;

    std::string GetTag() const { return kTag; }
    void WriteXml(pugi::xml_node parent) const;
    // False when a value is not a decimal number.
    bool LoadXml(const pugi::xml_node& element);

    static constexpr const char* kTag = "dungeon";
    static constexpr const char* kAttrId = "id";
    static constexpr const char* kAttrCooldown = "cd";
    static constexpr const char* kAttrTrial = "layer";
    static constexpr const char* kAttrSpare = "ext";
    static constexpr const char* kAttrRuns = "runs";
    static constexpr const char* kAttrEntries = "entries";
    static constexpr const char* kAttrSweep = "sweep";
    // Older saves counted the entries used out of two.
    static constexpr const char* kAttrOldUsed = "used";

private:
    int32_t dungeonId_ = 0;
    DungeonManager* manager_ = nullptr;
    int64_t trialLayer_ = 0;
    int64_t entryCooldown_ = 0;
    int64_t spare_ = 0;
    int64_t runCount_ = 0;
    int64_t entries_ = 0;
    int64_t curCell_ = 0;
    int64_t stamina_ = 0;
    std::vector<int64_t> visited_;
    int64_t runLoot_ = 0;
};

}  // namespace lingtai
