/*
 * Holds one technique: its elements as a bit mask, its practice level and experience, and three
 * attribute rolls drawn from the seed. The proficiency track asks this object for the experience
 * need and the rate through two callbacks, which InstallLevelTable sets on first use and copying
 * drops. Practice turns ticks into experience at the player's rate; CollectAttrs weights the rolls
 * by the level reached and adds them to an attribute table. CollectRolledAttrs does the same from
 * bare numbers, for techniques without an object. The rounding helpers also serve the equipment
 * rolls.
 */
#include "game/items/GfData.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/GfManager.h"
#include "game/shell/TextTable.h"
#include "game/state/GameData.h"
#include "game/state/SaveXml.h"
#include "game/shell/Util.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

namespace lingtai {

namespace {

constexpr int kElementCount = static_cast<int>(ElementType::count);

// "<level>:<experience>"; nullopt when either part does not parse.
std::optional<std::pair<int32_t, double>> ParseProficiency(std::string_view text) {
    const size_t sep = text.find(GfData::kProficiencySeparator);
    if (sep == std::string_view::npos) return std::nullopt;
    const std::optional<int32_t> lvl = SaveXml::ParseInt32(text.substr(0, sep));
    const std::string_view expText = text.substr(sep + 1);
    if (!lvl || expText.empty()) return std::nullopt;
    double exp = 0;
    // Infinity and NaN are refused, since no later gain could bring such an experience back to a
    // usable number. The text "5:120.5" gives level 5 and experience 120.5.
    if (!Util::ParseNumber(expText, exp) || !std::isfinite(exp)) return std::nullopt;
    return std::make_pair(*lvl, exp);
}

}  // namespace

GfData::GfData() = default;

GfData::GfData(int32_t id) : OwnedData(id) {}

// Goes through the assignment so that the callbacks, which capture the object they were made for,
// are reset in one place.
GfData::GfData(const GfData& other) : OwnedData(other) { *this = other; }

GfData& GfData::operator=(const GfData& other) {
    if (this == &other) return *this;
    OwnedData::operator=(other);
    // The fields are copied by hand, so a new one must be added here. rollCache is left out: it
    // goes by its key, which Rolls builds from the current fields.
    customname = other.customname;
    perfect = other.perfect;
    zichuang = other.zichuang;
    elements = other.elements;
    game_ = other.game_;
    // The copied table would answer for the other technique: install our own.
    proficiency = other.proficiency;
    proficiency.needTable = nullptr;
    proficiency.rateTable = nullptr;
    proficiency.levelTable = nullptr;
    tableInstalled = false;
    return *this;
}

std::string GfData::GetName() const {
    if (!customname.empty()) return customname;
    // Grade 3 and id 17 give 4017. The 64-bit arithmetic keeps a high grade from overflowing.
    const int64_t number = int64_t{GetGrade()} * 1000 + 1000 + GetId();
    return TextTable::Format(Txt::GfDefaultName, number);
}

// ---- elements -------------------------------------------------------------------

void GfData::GetElements(std::vector<ElementType>& list) const {
    for (int e = 0; e < kElementCount; ++e) {
        // Appends in the order of the element numbers; what the list held before stays in it.
        if (HasElement(static_cast<ElementType>(e))) list.push_back(static_cast<ElementType>(e));
    }
}

void GfData::AddElement(ElementType e) {
    const int k = static_cast<int>(e);
    if (k < 0 || k >= kElementCount) {
        eng::LogError("technique {}: element {} does not exist", GetId(), k);
        return;
    }
    // Adding an element that is already there changes nothing, as its bit is just set again.
    elements |= ElementBit(e);
}

bool GfData::HasElement(ElementType e) const {
    const int k = static_cast<int>(e);
    if (k < 0 || k >= kElementCount) return false;
    return (elements & ElementBit(e)) != 0;
}

int GfData::GetElementCount() const {
    int n = 0;
    // Walks the known elements instead of the mask's bits, because LoadXml accepts any 32-bit
    // number as a mask and bits without an element must not count.
    for (int e = 0; e < kElementCount; ++e) n += HasElement(static_cast<ElementType>(e)) ? 1 : 0;
    return n;
}

std::string GfData::GetElementText() const {
    std::string text;
    for (int e = 0; e < kElementCount; ++e) {
        if (HasElement(static_cast<ElementType>(e))) text += GfManager::GetElementName(static_cast<ElementType>(e));
    }
    return text;
}

// ---- proficiency ----------------------------------------------------------------

void GfData::InstallLevelTable() const {
    if (tableInstalled) return;
    tableInstalled = true;
    // The callbacks read the grade and the player when they are called, so later changes take
    // effect without a new install.
    proficiency.needTable = [this](int32_t level) { return GetLvlNeed(level); };
    proficiency.rateTable = [this](int32_t level) { return GetPracticeRate(level); };
}

LvlExpTrack& GfData::GetProficiency() {
    InstallLevelTable();
    return proficiency;
}

const LvlExpTrack& GfData::GetProficiency() const {
    InstallLevelTable();
    return proficiency;
}

double GfData::GetPracticeRate(int32_t /*level*/) const {
    // Without a game or a player the rate is 0, so practice gains nothing.
    if (game_ == nullptr) return 0;
    const std::shared_ptr<PeoInfo> player = game_->GetPlayer();
    if (!player) return 0;
    return player->CalcGfRate(*this).gf_cur_an;
}

LvlNeed GfData::GetLvlNeed(int32_t level) const {
    return {GfManager::CalcGfLvlRow(GetGrade(), level).need, GfManager::GetMaxLvl()};
}

void GfData::Practice(int64_t ticks, const PeoInfo* /*owner*/) {
    LvlExpTrack& track = GetProficiency();
    if (track.IsMaxLvl() && track.IsExpFull()) return;
    // Whole steps count and the rest is dropped, not carried over: with a base rate of 10, 25
    // ticks make 2 steps.
    const int64_t steps = ticks / Util::GetBaseTickRate();
    if (steps <= 0) return;
    // The rate is read once, so a level gained within the batch does not alter the gain of that
    // batch.
    track.AddExp(track.GetRate() * static_cast<double>(steps));
}

// ---- rolls ----------------------------------------------------------------------

double GfData::RoundHalfEven(double v, int digits) {
    const double scale = std::pow(10.0, digits);
    // nearbyint follows the current rounding mode, by default ties to even: 0.125 at two digits
    // gives 0.12.
    return std::nearbyint(v * scale) / scale;
}

double GfData::RoundByMagnitude(double v) {
    // Larger values keep fewer digits: 3.47 stays, 31.25 becomes 31.2 and 131.9 becomes 131.
    if (v >= 10 && v < 100) return RoundHalfEven(v, 1);
    if (v >= 100) return std::trunc(v);
    return v;
}

std::pair<double, double> GfData::GetRollRange(int32_t grade, int32_t quality) {
    // The range runs from 2.5 to 5 percent of the grade's value, split into four bands by quality.
    // A grade value of 1000 gives 25 to 31.25 at quality 1 and 43.75 to 50 at quality 4.
    const double base = JingjieInfo::GetGradeValue(grade) * 0.05;
    const double half = base * 0.5;
    const double step = (base - half) * 0.25;
    return {half + step * (static_cast<double>(quality) - 1), half + step * quality};
}

AddEffectList GfData::RollAttrs(int32_t grade, int32_t quality, int32_t seed, bool perfect, bool zichuang) {
    eng::SeededRandom rng(seed);
    std::vector<AttrType> mainList = {AttrType::hp, AttrType::atk, AttrType::def};
    static constexpr std::array<AttrType, 8> kFullList = {AttrType::hp,    AttrType::atk,      AttrType::def,
                                                           AttrType::sudu,  AttrType::baoji,    AttrType::rengxing,
                                                           AttrType::shanbi, AttrType::mingzhong};
    const auto [low, high] = GetRollRange(grade, quality);

    AddEffectList rolls(kRollCount);
    for (int k = 0; k < kRollCount; ++k) {
        AttrType attr;
        // The first two attributes come from hp, atk and def without a repeat; the third comes
        // from the full list and may equal one of them.
        if (k < 2) {
            const int i = Util::RandomInt(rng, 0, static_cast<int>(mainList.size()));
            attr = mainList[static_cast<size_t>(i)];
            mainList.erase(mainList.begin() + i);
        } else {
            attr = kFullList[static_cast<size_t>(Util::RandomInt(rng, 0, 8))];
        }
        // Drawn even for a perfect technique: skipping it would shift the later draws, and the
        // same seed would give other attributes. The + 1 lets truncation reach the high end.
        const double r = std::trunc(Util::RandomDouble(rng, low * 100, high * 100 + 1));
        double v = r / 100;
        if (perfect) v = high;
        // Applied after the perfect value is set, so the two flags combine and the result can lie
        // outside the roll range.
        if (zichuang) v = v * (1 + GetZiChuangRollBonus());
        rolls.Set(k, attr, RoundByMagnitude(v));
    }
    return rolls;
}

const AddEffectList& GfData::Rolls() const {
    // The key lists the five arguments of RollAttrs; a further input must join it, or rolls drawn
    // from its old value would be returned.
    return rollCache.Get(std::tuple{GetGrade(), GetQuality(), GetSeed(), perfect, zichuang},
                         [this] { return RollAttrs(GetGrade(), GetQuality(), GetSeed(), perfect, zichuang); });
}


void GfData::CollectRolledAttrs(int32_t grade, int32_t quality, int32_t seed, int32_t level, bool perfect,
                                bool zichuang, AttrDict& dict) {
    // A level of 0 or less adds nothing, so the draws are skipped as well.
    if (level <= 0) return;
    AddRollsAtLevel(RollAttrs(grade, quality, seed, perfect, zichuang), level, dict);
}

void GfData::AddRollsAtLevel(const AddEffectList& rolls, int32_t level, AttrDict& dict) {
    if (level <= 0) return;
    for (int k = 0; k < kRollCount; ++k) {
        const auto [attr, value] = rolls.Get(k);
        // The first two rolls grow with the level: a roll of 30 at level 5 adds 150. The third is
        // added once, unscaled, from one level below the maximum on.
        if (k < 2) {
            PeoManager::AddAttr(dict, attr, value * level);
        } else if (level >= GfManager::GetMaxLvl() - 1) {
            PeoManager::AddAttr(dict, attr, value);
        }
    }
}

void GfData::CollectAttrs(AttrDict& dict) const {
    InstallLevelTable();
    // Full experience counts as one more level: level 9 with full experience is weighted as level
    // 10.
    const int32_t level = proficiency.GetLvl() + (proficiency.IsExpFull() ? 1 : 0);
    AddRollsAtLevel(Rolls(), level, dict);
}

// ---- save element ---------------------------------------------------------------

void GfData::WriteXml(pugi::xml_node parent) const {
    pugi::xml_node el = AppendOwnedElement(parent, kTag);
    el.append_attribute(kAttrElements).set_value(elements);
    // The name, the flags and the proficiency are written just when they differ from a plain
    // technique, so a reader must take a missing attribute as the default.
    if (!customname.empty()) el.append_attribute(kAttrName).set_value(customname.c_str());
    if (perfect) el.append_attribute(kAttrPerfect).set_value(1);
    if (zichuang) el.append_attribute(kAttrZiChuang).set_value(1);
    // fmt writes a double with the fewest digits that read back to the same value, so the
    // experience survives saving unchanged.
    if (proficiency.HasProgress()) {
        el.append_attribute(kAttrProficiency)
            .set_value(fmt::format("{}{}{}", proficiency.GetLvl(), kProficiencySeparator, proficiency.GetExp()).c_str());
    }
}

bool GfData::LoadXml(const pugi::xml_node& element) {
    if (!element) return false;
    // The need callback has to be in place before the experience is set further down.
    InstallLevelTable();
    // The experience goes through the overflow rule at the saved grade and
    // level, so it is applied after every other attribute.
    std::optional<std::pair<int32_t, double>> prof;
    const bool read = ReadOwnedElement(
        element,
        [&](const pugi::xml_attribute& attr) {
            const char* name = attr.name();
            if (std::strcmp(name, kAttrElements) == 0) {
                const std::optional<int32_t> v = SaveXml::ParseInt32(attr.value());
                if (!v) {
                    LogBadValue(element, attr);
                    return AttrRead::bad;
                }
                elements = *v;
            } else if (std::strcmp(name, kAttrName) == 0) {
                customname = attr.value();
            } else if (std::strcmp(name, kAttrPerfect) == 0) {
                // The attribute's presence counts, not its value; the same holds for the next
                // flag.
                perfect = true;
            } else if (std::strcmp(name, kAttrZiChuang) == 0) {
                zichuang = true;
            } else if (std::strcmp(name, kAttrProficiency) == 0) {
                prof = ParseProficiency(attr.value());
                if (!prof) {
                    eng::LogError("<{}>: proficiency \"{}\" is not a level and an experience", element.name(),
                                  attr.value());
                    return AttrRead::bad;
                }
            } else {
                return AttrRead::unknown;
            }
            return AttrRead::handled;
        },
        kSkippedChild);
    // On failure the proficiency is not applied, but attributes read before the bad one keep their
    // new values, so the object should not be used further.
    if (!read) return false;
    if (prof) {
        proficiency.SetLvl(prof->first);
        proficiency.SetExp(prof->second);
    }
    return true;
}

}  // namespace lingtai
