#pragma once
// The equipment pieces of one save slot (a registry) and the equipment rules:
// names, creation, devour and enhancement needs, the enhancement material of
// trial stages and the equipment of generated enemies.
#include <cstddef>  // before AttrBonusSet.h, which uses size_t
#include "game/characters/AttrBonusSet.h"
#include "game/characters/CharacterTypes.h"
#include "game/items/EqmData.h"
#include "game/items/ItemTypes.h"
#include "game/shell/IdRegistry.h"

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace lingtai {

class EqmManager : public IdRegistry<EqmData> {
public:
    static constexpr const char* kTag = "equipments";
    static constexpr const char* kAttrNextId = "nextid";
    static constexpr const char* kListTag = "list";

    EqmManager();

    // ---- registry ----
    // A new piece under the next id: grade 1, rolled quality, seed and slot.
    std::shared_ptr<EqmData> CreateEqm(bool persist);
    void RemoveEqm(const std::shared_ptr<EqmData>& piece);
    void RemoveById(int32_t id) { Remove(id); }
    int32_t GetNextId() const { return nextId; }
    int32_t GetCount() const { return static_cast<int32_t>(items.size()); }
    const std::map<int32_t, std::shared_ptr<EqmData>>& GetAll() const { return items; }

    // ---- save element ----
    std::string GetTag() const { return kTag; }
    void WriteXml(pugi::xml_node parent) const;
    // Replaces the registry; false (registry left empty) on a damaged element.
    bool LoadXml(const pugi::xml_node& element);
    // A new game keeps the registry as it is.
    void OnNewGame() {}

    // ---- texts ----
    static std::string GetGradeName(int32_t grade);
    static std::string GetQualityName(int32_t quality);
    static std::string GetSlotName(EqmSlot slot);
    static std::string GetGradeQualityText(int32_t grade, int32_t quality);
    static std::string GetGradeSlotText(int32_t grade, EqmSlot slot);
    static std::string GetEqmTitle(int32_t grade, int32_t quality, EqmSlot slot);

    // ---- numbers ----
    static int GetSlotCount() { return 8; }
    static int GetMaxQuality() { return 4; }
    static std::pair<int32_t, int32_t> GetSlotUnlockLvl(EqmSlot /*slot*/) { return {1, 1}; }
    static int32_t RandomQuality();
    static int32_t GetDevourNeed(int32_t lvl);
    static float GetDevourFactor(int32_t lvl);
    static int64_t GetEnhanceNeed(int32_t grade) { return int64_t{grade} * 200 + 200; }
    // (units at the stage, total over all stages).
    static std::pair<int32_t, int32_t> GetEqmqhReward(int32_t grade, int32_t stage);

    // ---- enemies ----
    static void AddEnemyEqmAttrs(int32_t grade, int32_t small, int32_t seed, AttrDict& dict);
    static void AddEnemyBenmingEqmAttrs(int32_t grade, int32_t small, int32_t seed, float rate,
                                        AttrDict& dict);

    static constexpr const char* kTwoPartFormat = "{0}·{1}";
    static constexpr const char* kTitleFormat = "{0}·{1}{2}";
};

}  // namespace lingtai
