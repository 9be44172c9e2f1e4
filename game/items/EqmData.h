#pragma once
// An equipment piece: an owned object with a slot and a perfect-roll flag. Its
// three attribute rolls are drawn from the seed and kept until the seed, grade,
// slot, quality or the perfect flag changes.
#include <cstddef>  // before AttrBonusSet.h, which uses size_t
#include "game/characters/AttrBonusSet.h"
#include "game/characters/CharacterTypes.h"
#include "game/items/AddEffectData.h"
#include "game/items/ItemTypes.h"
#include "game/items/OwnedData.h"

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace lingtai {

class EqmData : public OwnedData {
public:
    EqmData() = default;
    explicit EqmData(int32_t id) : OwnedData(id) {}

    // The realm name of the grade joined with the slot name.
    std::string GetName() const override;
    void WriteXml(pugi::xml_node parent) const override;
    bool LoadXml(const pugi::xml_node& element) override;
    std::string GetTag() const override { return kTag; }

    EqmSlot GetSlot() const { return slot; }
    void SetSlot(EqmSlot s) { slot = s; }
    bool IsPerfect() const { return perfect; }
    void SetPerfect(bool v) { perfect = v; }

    // The rolled attributes, kept until what they are drawn from changes;
    // the reference holds until then.
    const AddEffectList& GetRolls() const { return Rolls(); }
    void CollectAttrs(AttrDict& dict) const;

    static AddEffectList RollAttrs(int32_t grade, EqmSlot slot, int32_t quality, int32_t seed, bool perfect);
    // Rolls and adds each value to its attribute.
    static void CollectRolledAttrs(int32_t grade, EqmSlot slot, int32_t quality, int32_t seed, bool perfect,
                                   AttrDict& dict);
    // (low, high) of a main roll; the slot plays no part.
    static std::pair<double, double> GetAttrRange(int32_t grade, EqmSlot slot, int32_t quality);
    // A slot outside the eight answers as the weapon.
    static AttrType GetMainAttr(EqmSlot slot);
    static double GetSubWeight() { return 0.2; }

    static constexpr int kRollCount = 3;
    static constexpr const char* kTag = "eqm";
    static constexpr const char* kAttrSlot = "slot";
    static constexpr const char* kAttrPerfect = "perfect";
    // Child that older saves may carry; skipped without a note.
    static constexpr const char* kSkippedChild = "rolls";

private:
    // This piece's rolls, drawn again only when what they come from changes.
    const AddEffectList& Rolls() const;

    EqmSlot slot = EqmSlot::wuqi;
    bool perfect = false;
    RollCache<std::tuple<int32_t, EqmSlot, int32_t, int32_t, bool>> rollCache;
};

}  // namespace lingtai
