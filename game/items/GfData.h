#pragma once
// A technique (gongfa): an owned object studied in a study slot. Its three
// attribute rolls are drawn from the seed and kept until the seed, grade,
// quality or a roll flag changes; its proficiency is a ten-level track that
// grows with practice.
#include <cstddef>  // before AttrBonusSet.h, which uses size_t
#include "game/characters/AttrBonusSet.h"
#include "game/characters/CharacterTypes.h"
#include "game/items/AddEffectData.h"
#include "game/items/OwnedData.h"
#include "game/shell/LvlExpTrack.h"

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace lingtai {

class GameData;
class PeoInfo;

class GfData : public OwnedData {
public:
    GfData();
    explicit GfData(int32_t id);
    // A copy carries the progress but installs its own level table.
    GfData(const GfData& other);
    GfData& operator=(const GfData& other);

    // Custom name, or the numbered default name.
    std::string GetName() const override;
    void WriteXml(pugi::xml_node parent) const override;
    bool LoadXml(const pugi::xml_node& element) override;
    std::string GetTag() const override { return kTag; }

    // ---- fields ----
    const std::string& GetCustomName() const { return customname; }
    void SetCustomName(std::string name) { customname = std::move(name); }
    bool IsPerfect() const { return perfect; }
    void SetPerfect(bool v) { perfect = v; }
    bool IsZiChuang() const { return zichuang; }
    void SetZiChuang(bool v) { zichuang = v; }
    int32_t GetElementMask() const { return elements; }
    void SetElementMask(int32_t mask) { elements = mask; }

    // ---- elements (bit e + 1 for element e) ----
    static int32_t ElementBit(ElementType e) { return int32_t{1} << (static_cast<int>(e) + 1); }
    void GetElements(std::vector<ElementType>& list) const;
    void AddElement(ElementType e);
    void ClearElements() { elements = 0; }
    bool HasElement(ElementType e) const;
    int GetElementCount() const;
    // Element names in element order, nothing between them.
    std::string GetElementText() const;

    // ---- proficiency ----
    LvlExpTrack& GetProficiency();
    const LvlExpTrack& GetProficiency() const;
    void ResetProficiency() { proficiency.Reset(); }
    // Installs the need and rate of the track once.
    void InstallLevelTable() const;
    // (need, level count) of the track at `level`.
    LvlNeed GetLvlNeed(int32_t level) const;
    // Experience per ten ticks: the practice rate of this technique for the
    // player of the state it belongs to (0 outside a state).
    double GetPracticeRate(int32_t level) const;
    // One idle step of practice over `ticks` ticks; the owner is not used.
    void Practice(int64_t ticks, const PeoInfo* owner = nullptr);
    void Practice(int64_t ticks, const PeoInfo& owner) { Practice(ticks, &owner); }

    // ---- rolls ----
    // The rolled attributes, kept until what they are drawn from changes;
    // the reference holds until then.
    const AddEffectList& GetRolls() const { return Rolls(); }
    // Adds the rolls at the current proficiency.
    void CollectAttrs(AttrDict& dict) const;
    static AddEffectList RollAttrs(int32_t grade, int32_t quality, int32_t seed, bool perfect, bool zichuang);
    // (low, high) of a roll value.
    static std::pair<double, double> GetRollRange(int32_t grade, int32_t quality);
    static void CollectRolledAttrs(int32_t grade, int32_t quality, int32_t seed, int32_t level, bool perfect,
                                   bool zichuang, AttrDict& dict);
    // Adds rolls at a proficiency level: the first two times the level, the
    // third once the level reaches the last but one.
    static void AddRollsAtLevel(const AddEffectList& rolls, int32_t level, AttrDict& dict);
    static double GetZiChuangRollBonus() { return 0.3; }
    static double GetZiChuangRateBonus() { return 0.3; }

    static constexpr int kRollCount = 3;

    // Rounded to `digits` decimals, halves to even.
    static double RoundHalfEven(double v, int digits);
    // 10 <= v < 100 keeps one decimal, v >= 100 none, below 10 unchanged.
    static double RoundByMagnitude(double v);

    // ---- save element ----
    static constexpr const char* kTag = "gf";
    static constexpr const char* kAttrElements = "elements";
    static constexpr const char* kAttrName = "name";
    static constexpr const char* kAttrPerfect = "perfect";
    static constexpr const char* kAttrZiChuang = "zichuang";
    // Level and experience in one attribute: "<level>:<experience>".
    static constexpr const char* kAttrProficiency = "prof";
    static constexpr char kProficiencySeparator = ':';
    // Child that older saves may carry; skipped without a note.
    static constexpr const char* kSkippedChild = "rolls";

    // The state whose registry holds the technique.
    void SetGame(GameData* game) { game_ = game; }

private:
    GameData* game_ = nullptr;
    // This technique's rolls, drawn again only when what they come from changes.
    const AddEffectList& Rolls() const;

    std::string customname;
    bool perfect = false;
    bool zichuang = false;
    int32_t elements = 0;
    // The level table is installed on first use, also through const access.
    mutable LvlExpTrack proficiency{TrackType::NULL_, OverflowPolicy::autouplvl};
    mutable bool tableInstalled = false;
    RollCache<std::tuple<int32_t, int32_t, int32_t, bool, bool>> rollCache;
};

}  // namespace lingtai
