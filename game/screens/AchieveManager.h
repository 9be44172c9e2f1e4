#pragma once
// The achievement records of one save slot, one per kind, made on demand,
// and the fixed ladders of the kinds.
#include "game/screens/AchieveData.h"
#include "game/screens/TaskConfig.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lingtai {

class GameData;
class ListItemData;
class PeoInfo;

class AchieveManager {
public:
    using RowList = std::vector<std::shared_ptr<ListItemData>>;

    static constexpr const char* kTag = "achieves";
    static constexpr const char* kListTag = "list";
    static constexpr const char* kRewardToastFormat = "{0} +{1}";
    static constexpr float kToastSeconds = 2.6f;

    AchieveManager();
    AchieveManager(const AchieveManager&) = delete;
    AchieveManager& operator=(const AchieveManager&) = delete;

    // The game state these records belong to; null for records on their own.
    void Bind(GameData& owner) { owner_ = &owner; }
    GameData* Owner() const { return owner_; }

    // What features call: every kind gets its record, then the kind's
    // progress grows by the amount (or is set to the value).
    void AddAchieveProgress(AchieveType kind, int64_t amount);
    void SetAchieveProgress(AchieveType kind, int64_t value);
    // 0 for a kind without a record; makes nothing.
    int64_t GetProgress(AchieveType kind) const;
    // Makes the missing records and appends the 33 records in kind order.
    void EnsureRecords(RowList* rows = nullptr);
    AchieveData* FindRecord(AchieveType kind) const;
    const std::vector<std::shared_ptr<AchieveData>>& Records() const { return records_; }

    static TaskConfig GetAchieveLadder(AchieveType kind);
    static int GetStageCount() { return TaskConfig::kStageCount; }
    // Adds the amount to the currency of the game's player; with toast, a
    // notice on that game's screen.
    static void GrantCurrency(RewardType type, int64_t amount, bool toast, GameData& game);
    static std::string GetRewardName(RewardType type);
    static std::string GetValueText(AchieveType kind, int64_t value);
    // (title, description with the value).
    static std::pair<std::string, std::string> GetTexts(AchieveType kind, int64_t value);
    // (records with every stage claimed, records).
    std::pair<int32_t, int32_t> CountCompleted() const;

    std::string GetTag() const { return kTag; }
    void WriteXml(pugi::xml_node parent) const;
    // Replaces the records; false when a value is malformed or a kind repeats.
    bool LoadXml(const pugi::xml_node& element);
    // A new game keeps the records as they are.
    void OnNewGame() {}

private:
    AchieveData& Record(AchieveType kind);

    GameData* owner_ = nullptr;
    std::vector<std::shared_ptr<AchieveData>> records_;
    std::unordered_map<int32_t, size_t> index_;
};

}  // namespace lingtai
