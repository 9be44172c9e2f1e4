/*
 * Turns an equipment piece's grade, slot, quality, seed and perfect flag into three attribute
 * rolls and adds them to an attribute table. RollAttrs is the one place that draws;
 * CollectRolledAttrs calls it directly for gear that exists just as numbers, while a stored piece
 * goes through Rolls, which caches the result. WriteXml does not write the rolls, they follow from
 * the seed, so a change to the order or bounds of the draws changes existing pieces.
 */
#include "game/items/EqmData.h"

#include "engine/core/Random.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/GfData.h"
#include "game/items/ItemManager.h"
#include "game/shell/Util.h"
#include "game/state/SaveXml.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace lingtai {

namespace {

// Indexed by the slot's number, so the order must follow EqmSlot.
constexpr std::array<AttrType, 8> kMainAttrs = {AttrType::atk,   AttrType::def,    AttrType::baoji,
                                                 AttrType::hp,    AttrType::shanbi, AttrType::mingzhong,
                                                 AttrType::rengxing, AttrType::sudu};

}  // namespace

std::string EqmData::GetName() const {
    return ItemManager::GetItemConfig(ItemManager::GetEqmItemId(slot), GetGrade()).GetName();
}

AttrType EqmData::GetMainAttr(EqmSlot s) {
    const int k = static_cast<int>(s);
    if (k < 0 || k >= static_cast<int>(kMainAttrs.size())) return kMainAttrs[0];
    return kMainAttrs[static_cast<size_t>(k)];
}

std::pair<double, double> EqmData::GetAttrRange(int32_t grade, EqmSlot /*slot*/, int32_t quality) {
    // The range runs from a quarter to half of the grade's value, cut into four equal bands for
    // quality 1 to 4. A grade value of 100 gives 25 to 31.25 at quality 1 and 43.75 to 50 at
    // quality 4.
    const double g = JingjieInfo::GetGradeValue(grade);
    const double v = g * 0.5;
    const double h = v * 0.5;
    const double d = (v - h) * 0.25;
    return {h + d * (static_cast<double>(quality) - 1), h + d * quality};
}

AddEffectList EqmData::RollAttrs(int32_t grade, EqmSlot s, int32_t quality, int32_t seed, bool perfect) {
    eng::SeededRandom rng(seed);
    const auto [low, high] = GetAttrRange(grade, s, quality);
    const AttrType main = GetMainAttr(s);

    std::vector<AttrType> others;
    for (int a = static_cast<int>(AttrType::hp); a <= static_cast<int>(AttrType::mingzhong); ++a) {
        if (static_cast<AttrType>(a) != main) others.push_back(static_cast<AttrType>(a));
    }
    // The bounds are the list's length before and after the erase, upper end excluded; the erase
    // keeps the second pick from repeating the first.
    const int i = Util::RandomInt(rng, 0, 7);
    const AttrType first = others[static_cast<size_t>(i)];
    others.erase(others.begin() + i);
    const AttrType second = others[static_cast<size_t>(Util::RandomInt(rng, 0, 6))];

    const std::array<AttrType, kRollCount> attrs = {main, first, second};
    AddEffectList rolls(kRollCount);
    for (int k = 0; k < kRollCount; ++k) {
        // Working in hundredths gives two decimals, and the + 1 lets truncation reach the high
        // end: for 25 to 31.25 the draw spans 2500 to 3126.
        const double r = Util::RandomDouble(rng, low * 100, high * 100 + 1);
        double t = perfect ? high : std::trunc(r) / 100;
        // With a high end of 31.25, a perfect main roll is rounded to 31.2 and a perfect secondary
        // roll becomes 6.25.
        if (k > 0) t = GfData::RoundHalfEven(t * GetSubWeight(), 2);
        rolls.Set(k, attrs[static_cast<size_t>(k)], GfData::RoundByMagnitude(t));
    }
    return rolls;
}

namespace {
void AddRolls(const AddEffectList& rolls, AttrDict& dict) {
    for (int k = 0; k < EqmData::kRollCount; ++k) {
        const auto [attr, value] = rolls.Get(k);
        PeoManager::AddAttr(dict, attr, value);
    }
}
}  // namespace

void EqmData::CollectRolledAttrs(int32_t grade, EqmSlot s, int32_t quality, int32_t seed, bool perfect,
                                 AttrDict& dict) {
    AddRolls(RollAttrs(grade, s, quality, seed, perfect), dict);
}

const AddEffectList& EqmData::Rolls() const {
    // The key must hold each input of RollAttrs; one left out would let old rolls stand after it
    // changed.
    return rollCache.Get(std::tuple{GetGrade(), slot, GetQuality(), GetSeed(), perfect},
                         [this] { return RollAttrs(GetGrade(), slot, GetQuality(), GetSeed(), perfect); });
}


void EqmData::CollectAttrs(AttrDict& dict) const { AddRolls(Rolls(), dict); }

void EqmData::WriteXml(pugi::xml_node parent) const {
    pugi::xml_node el = AppendOwnedElement(parent, kTag);
    // Saved as a number, so renumbering EqmSlot would change the slot of stored pieces.
    el.append_attribute(kAttrSlot).set_value(static_cast<int32_t>(slot));
    if (perfect) el.append_attribute(kAttrPerfect).set_value(1);
}

bool EqmData::LoadXml(const pugi::xml_node& element) {
    if (!element) return false;
    return ReadOwnedElement(
        element,
        [&](const pugi::xml_attribute& attr) {
            if (std::strcmp(attr.name(), kAttrSlot) == 0) {
                const std::optional<int32_t> v = SaveXml::ParseInt32(attr.value());
                // A piece fits one of the eight slots; anything else is a damaged file.
                if (!v || *v < 0 || *v >= static_cast<int32_t>(EqmSlot::count)) {
                    LogBadValue(element, attr);
                    return AttrRead::bad;
                }
                slot = static_cast<EqmSlot>(*v);
            } else if (std::strcmp(attr.name(), kAttrPerfect) == 0) {
                // Presence alone sets the flag, as WriteXml leaves the attribute out when it is
                // false.
                perfect = true;
            } else {
                return AttrRead::unknown;
            }
            return AttrRead::handled;
        },
        kSkippedChild);
}

}  // namespace lingtai
