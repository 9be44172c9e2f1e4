#pragma once
// The dungeon records of one save slot, one per big realm reached, and the
// dungeon rules: the figures of a level, floor rates, the material drop roll
// and the trial-stage rewards.
#include "game/battles/DungeonConfig.h"
#include "game/battles/DungeonData.h"
#include "game/items/ItemTypes.h"

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lingtai {

class GameData;

class DungeonManager {
public:
    static constexpr const char* kTag = "dungeons";
    static constexpr const char* kListTag = "list";
    static constexpr int32_t kFloorStamina = 50;
    static constexpr int kNameCount = 48;

    DungeonManager() = default;
    DungeonManager(const DungeonManager&) = delete;
    DungeonManager& operator=(const DungeonManager&) = delete;

    // The game state these records belong to; null for records on their own.
    void Bind(GameData& owner) { owner_ = &owner; }
    GameData* Owner() const { return owner_; }

    static DungeonConfig GetDungeonConfig(int32_t l);
    // (item rate, monster rate) of a floor.
    static std::pair<float, float> GetFloorRates(int32_t floor);
    static int32_t GetFloorStamina() { return kFloorStamina; }
    // Drop weights of a grade by material, in first-seen order.
    using StuffWeights = std::vector<std::pair<ItemId, int64_t>>;
    // The secret-realm material roll: one drawn material and the pieces of
    // every draw; `count` more draws are appended to `out`.
    static std::pair<ItemId, int64_t> RollStuffDrop(int32_t grade, StuffWeights* weights, int32_t count,
                                                    std::vector<ItemId>* out);
    // Count range of each level-up material won at a trial stage.
    static std::pair<int32_t, int32_t> GetStageStuffRange(int32_t grade, int32_t stage);
    static int64_t GetStageStuffTotal(int32_t grade);
    static std::string GetStageText(int32_t stage, int32_t stages);
    static std::string GetStageTitle(int32_t l, int32_t stage, int32_t stages);
    static int64_t GetLayerStep(int32_t stage, int32_t stages);

    // The record of the player's realm, made when missing.
    DungeonData& GetCurDungeon();
    // True when it made the record.
    bool EnsureRecord(int32_t id);
    DungeonData* FindRecord(int32_t id) const;
    const std::vector<std::shared_ptr<DungeonData>>& Records() const { return records_; }

    void OnNewGame() {}
    // Advances the entry countdown of the record of the player's realm.
    void Tick(int64_t ticks, int32_t bigLvl);
    // Ticks seen by the last step and its realm.
    int64_t LastTicks() const { return lastTicks_; }
    int32_t LastBigLvl() const { return lastBigLvl_; }

    std::string GetTag() const { return kTag; }
    void WriteXml(pugi::xml_node parent) const;
    // Replaces the records; false when a value is malformed or an id repeats.
    bool LoadXml(const pugi::xml_node& element);

    static constexpr const char* kStageTitleFormat = "{0}·{1}";

private:
    int32_t PlayerBigLvl() const;

    GameData* owner_ = nullptr;
    std::vector<std::shared_ptr<DungeonData>> records_;
    std::unordered_map<int32_t, size_t> index_;
    int64_t lastTicks_ = 0;
    int32_t lastBigLvl_ = -1;
};

}  // namespace lingtai
