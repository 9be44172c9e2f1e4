#pragma once
// The techniques of one save slot (a registry) and the technique rules:
// creation, proficiency rows, study slots, devouring, enhancement material,
// the techniques of generated enemies and the attribute texts every panel shows.
#include <cstddef>  // before AttrBonusSet.h, which uses size_t
#include "game/characters/AttrBonusSet.h"
#include "game/characters/CharacterTypes.h"
#include "game/items/GfData.h"
#include "game/shell/IdRegistry.h"

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace lingtai {

// One proficiency row: base practice rate, reference rate, experience need.
struct GfLvlRow {
    double init = 100;
    double rate = 0;
    double need = 0;
};

class GfManager : public IdRegistry<GfData> {
public:
    static constexpr const char* kTag = "gongfas";
    static constexpr const char* kAttrNextId = "nextid";
    static constexpr const char* kListTag = "list";

    GfManager();

    // ---- registry ----
    // A new technique of the grade under the next id, with rolled quality,
    // seed and elements.
    std::shared_ptr<GfData> CreateGf(int32_t grade);
    // A secret-realm boss reward: quality rank + 1.
    std::shared_ptr<GfData> CreateBossGf(int32_t grade, int32_t rank);
    void RemoveGf(const std::shared_ptr<GfData>& gf);
    void RemoveById(int32_t id) { Remove(id); }
    int32_t GetNextId() const { return nextId; }
    int32_t GetCount() const { return static_cast<int32_t>(items.size()); }
    const std::map<int32_t, std::shared_ptr<GfData>>& GetAll() const { return items; }

    // ---- save element ----
    std::string GetTag() const { return kTag; }
    void WriteXml(pugi::xml_node parent) const;
    // Replaces the registry; false (registry left empty) on a damaged element.
    bool LoadXml(const pugi::xml_node& element);
    // A new game keeps the registry as it is.
    void OnNewGame() {}

    // ---- study slots and levels ----
    static int GetSlotCount() { return 48; }
    // (big, small) at which study slot `slot` opens.
    static std::pair<int32_t, int32_t> GetSlotOpenLvl(int32_t slot);
    static bool IsSlotOpen(int32_t slot, int32_t big, int32_t small);
    static int GetMaxLvl() { return 10; }
    static int32_t GetStudyBigLvl(int32_t grade) { return grade; }
    // Cached per grade and level.
    static GfLvlRow CalcGfLvlRow(int32_t grade, int32_t level);
    static void ClearLvlRowCache();

    // ---- rolls and numbers ----
    static int32_t RandomQuality();
    static int32_t RandomSeed();
    static double RoundLarge(double x);
    static int64_t GetGfqhCost(int32_t grade) { return int64_t{grade} * 100 + 100; }
    static int32_t GetDevourNeed(int32_t level);
    static double GetDevourFactor(int32_t level);
    // (count at the stage, total over all stages).
    static std::pair<int32_t, int32_t> GetGfqhReward(int32_t grade, int32_t stage);
    static void AddEnemyGfAttrs(int32_t big, int32_t small, int32_t seed, AttrDict& dict);
    static void AddEnemyBenmingGfAttrs(int32_t grade, int32_t small, int32_t seed, float rate,
                                       AttrDict& dict);

    // ---- texts ----
    static std::string GetQualityName(int32_t quality);
    static std::string GetGradeName(int32_t grade);
    static std::string GetGradeQualityText(int32_t grade, int32_t quality);
    static std::string GetElementName(ElementType e);
    static std::string GetProficiencyText(int32_t level);
    static std::string GetAttrName(AttrType a);
    static std::string FormatAttrValue(double v, bool wrap);
    static std::string GetAttrText(AttrType a, double v);

    static constexpr const char* kGradeQualityFormat = "{0}·{1}";
    static constexpr const char* kAttrTextFormat = "{0} {1}";
    static constexpr const char* kAttrValueWrapFormat = "<color=#3f8f6b>+{0}</color>";
};

}  // namespace lingtai
