/*
 * Creates, stores and saves techniques and works out the figures that go with them. A new
 * technique gets its quality, seed and elements before it enters the registry, and loading
 * replaces that registry as a whole. The rules for levels, rewards, enemies and texts are static
 * and work on plain grades, levels and seeds, not on registered techniques. Proficiency rows are
 * costly to derive, so they are kept in one map shared by all managers. Enemy attributes are
 * rolled through GfData from seeds stepped from one starting value.
 */
#include "game/items/GfManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/battles/SectManager.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/OwnedData.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/SaveXml.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace lingtai {

namespace {

// Indexed by quality - 1, so the order must follow qualities 1 to 4.
constexpr std::array<TxtId<0>, 4> kQualityTextIds = {Txt::GfQuality1, Txt::GfQuality2, Txt::GfQuality3,
                                                      Txt::GfQuality4};
// Indexed by the numeric value of ElementType, so the order must follow that enum.
constexpr std::array<TxtId<0>, 8> kElementTextIds = {Txt::GfElementJin,  Txt::GfElementMu,  Txt::GfElementShui,
                                                     Txt::GfElementHuo,  Txt::GfElementTu,  Txt::GfElementFeng,
                                                     Txt::GfElementLei,  Txt::GfElementGuang};
// The name of each AttrType, in AttrType order.
constexpr std::array<TxtId<0>, static_cast<size_t>(AttrType::count)> kAttrTextIds = {
    Txt::AttrHp,         Txt::AttrAtk,           Txt::AttrDef,         Txt::AttrSudu,
    Txt::AttrBaoji,      Txt::AttrRengxing,      Txt::AttrShanbi,      Txt::AttrMingzhong,
    Txt::AttrXiuweisudu, Txt::AttrBattleexpsudu, Txt::AttrLingshidudu, Txt::AttrGfSudu,
    Txt::AttrGfsuduJin,  Txt::AttrGfsuduMu,      Txt::AttrGfsuduShui,  Txt::AttrGfsuduHuo,
    Txt::AttrGfsuduTu,   Txt::AttrGfsuduFeng,    Txt::AttrGfsuduLei,   Txt::AttrGfsuduGuang,
    Txt::AttrDujieRate,  Txt::AttrJiehouRate,
};

// Seeds step with wrap-around, like the 32-bit arithmetic they come from.
int32_t WrapAdd(int32_t a, int64_t b) {
    // Signed overflow is undefined in C++, unsigned overflow wraps, so the sum is taken unsigned:
    // 2147483647 + 1 gives -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(static_cast<int64_t>(b)));
}

int32_t ClampToInt(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The map is created on first use. Its rows stay until ClearLvlRowCache, so a change in anything
// CalcGfLvlRow reads, such as the rate scale, shows only after a clear.
std::unordered_map<int64_t, GfLvlRow>& LvlRowCache() {
    static std::unordered_map<int64_t, GfLvlRow> cache;
    return cache;
}

// Secret-realm openings of the realm: the devour need of the natal technique.
int32_t OpenCountOf(int32_t level) { return JingjieInfo::GetJingjieRow(level).openings; }

// Trial stages of the realm's dungeon.
int64_t TrialLayersOf(int32_t level) { return int64_t{level} + 19; }

}  // namespace

GfManager::GfManager() = default;

// ---- registry -------------------------------------------------------------------

std::shared_ptr<GfData> GfManager::CreateGf(int32_t grade) {
    // The technique is filled in before Add is called, so the registry receives it complete. When
    // Add refuses it, the caller gets nullptr and must check for that.
    auto gf = std::make_shared<GfData>(nextId);
    gf->SetGrade(grade);
    gf->SetQuality(RandomQuality());
    gf->SetSeed(RandomSeed());
    constexpr int kElements = static_cast<int>(ElementType::count);
    if (grade < 5) {
        gf->AddElement(static_cast<ElementType>(eng::Random::Range(0, kElements)));
    } else {
        // From grade 5 on every element has its own draw, so one technique can carry several.
        for (int e = 0; e < kElements; ++e) {
            if (eng::Random::Range(0, 100) < 75) gf->AddElement(static_cast<ElementType>(e));
        }
        // When all draws miss, the technique takes every element, so it can't end up with none.
        if (gf->GetElementCount() == 0) {
            for (int e = 0; e < kElements; ++e) gf->AddElement(static_cast<ElementType>(e));
        }
    }
    if (!Add(gf)) return nullptr;
    return gf;
}

std::shared_ptr<GfData> GfManager::CreateBossGf(int32_t grade, int32_t rank) {
    std::shared_ptr<GfData> gf = CreateGf(grade);
    // Replaces the quality rolled by CreateGf. Rank 0 gives quality 1 and rank 3 gives 4, the
    // highest that GetQualityName can name.
    if (gf) gf->SetQuality(rank + 1);
    return gf;
}

void GfManager::RemoveGf(const std::shared_ptr<GfData>& gf) {
    if (gf) Remove(gf->GetId());
}

// ---- save element ---------------------------------------------------------------

void GfManager::WriteXml(pugi::xml_node parent) const {
    SaveXml::WriteRegistry(parent, kTag, kAttrNextId, kListTag, nextId, items);
}

bool GfManager::LoadXml(const pugi::xml_node& element) {
    Clear();
    if (SaveXml::ReadRegistry(element, kAttrNextId, kListTag, "technique", items, nextId)) {
        AdoptAll();
        return true;
    }
    // Whatever the failed read left in items is dropped, so callers find an empty registry and not
    // part of a save.
    Clear();
    return false;
}

// ---- study slots and levels -----------------------------------------------------

std::pair<int32_t, int32_t> GfManager::GetSlotOpenLvl(int32_t slot) { return {slot, slot == 0 ? 2 : 1}; }

bool GfManager::IsSlotOpen(int32_t slot, int32_t big, int32_t small) {
    // Both pairs become totals and are compared as single numbers. Slot 0 needs (0, 2), slot 7
    // needs (7, 1).
    const auto [b, s] = GetSlotOpenLvl(slot);
    return JingjieInfo::ToTotalLvl(big, small) >= JingjieInfo::ToTotalLvl(b, s);
}

void GfManager::ClearLvlRowCache() { LvlRowCache().clear(); }

GfLvlRow GfManager::CalcGfLvlRow(int32_t grade, int32_t level) {
    // Grade and level share one number: grade 3 at level 4 gives 3000 + 4 + 1000 = 4004. Keys stay
    // distinct as long as levels lie between 0 and 999.
    const int64_t key = int64_t{grade} * 1000 + level + 1000;
    auto& cache = LvlRowCache();
    if (const auto it = cache.find(key); it != cache.end()) return it->second;

    const int32_t g = grade;
    const float fg = static_cast<float>(g);
    AttrDict d;
    // A reference cultivator of the realm with everything at the realm's caps.
    const int32_t aptitude = JingjieInfo::GetAptitudeRange(g).second;
    std::array<int32_t, 5> aptitudes;
    aptitudes.fill(aptitude);
    PeoManager::AddTianfuAttrs(g, d, aptitudes);
    std::array<int32_t, 8> points;
    points.fill(JingjieInfo::GetLinggenRange(g).second);
    PeoManager::AddLinggenAttrs(g, d, points);
    PeoManager::AddJingMaiRefAttrs(g, 10.0f, std::min(Util::Lerp(0, 0.4f, 10, 1, fg), 1.0f), d);
    PeoManager::AddLinghuanRefAttrs(g, 10, std::min(Util::Lerp(0, 0.5f, 7, 1, fg), 1.0f), d);
    // The sect bonus joins the reference figures from grade 1 and the next one from grade 3, so
    // rates can rise more sharply at those grades.
    if (g >= 1) SectManager::AddSectAttrBonus(g, 10, AttrType::count, ClampToInt(int64_t{g} * 1000), d);
    if (g >= 3) PeoManager::AddXianbangRefAttrs(g, 10, ClampToInt(int64_t{g} * 1239), d);

    static constexpr std::array<int32_t, 6> kRefElements = {6, 5, 4, 3, 2, 1};
    // The reference has 6 elements at grade 0 and one fewer per grade down to 1 at grade 5. Grades
    // outside the table use 1 too.
    const int32_t elementCount = g >= 0 && g < 6 ? kRefElements[static_cast<size_t>(g)] : 1;
    const float e = JingjieInfo::GetLinggenEfficiency(g, elementCount);
    const double h = PeoManager::GetEnemyLunhuiRates(g < 20 ? Util::ClampToInt(int64_t{g} - 1) : g, 10).sum;

    GfLvlRow row;
    const double raw = 100.0 * (8 * PeoManager::GetAttr(AttrType::gfsudu_jin, &d) + PeoManager::GetAttr(AttrType::gf_sudu, &d) + 1) *
                       static_cast<double>(e) * (h + 1);
    // The rate is rounded to a whole number and then coarsened. The need below is computed from
    // this rounded rate, so the two steps must stay in this order.
    row.rate = RoundLarge(std::nearbyint(raw));

    // Levels outside the table take the share of the nearest level.
    const int32_t shareLvl = std::clamp(level, 0, GetMaxLvl() - 1);
    const float share = PeoManager::GetLvlShare(GetMaxLvl(), shareLvl + 1);
    const int64_t years = JingjieInfo::GetJingjieRow(g).realmYears;
    // The limit is tested by division because the product itself could overflow. A result past
    // INT64_MAX is held at INT64_MAX.
    const int64_t steps = years > INT64_MAX / Util::GetRateScale() ? INT64_MAX : years * Util::GetRateScale();
    // The grade factor grows with the grade, and the min stops it at 1. Truncating keeps the span
    // a whole number of steps before it is multiplied by the rate.
    const float span = std::trunc(share * static_cast<float>(steps) * std::min(Util::Lerp(0, 0.3f, 9, 0.7f, fg), 1.0f));
    row.need = RoundLarge(std::nearbyint(static_cast<double>(span) * row.rate));

    // The row is stored under the requested level, not the clamped one, so levels 9 and 12 hold
    // equal rows in two entries.
    cache.emplace(key, row);
    return row;
}

// ---- rolls and numbers ------------------------------------------------------------

int32_t GfManager::RandomQuality() { return Util::PickWeightedIndex({30, 30, 25, 15}) + 1; }

int32_t GfManager::RandomSeed() { return eng::Random::Range(-9999, 99999); }

// Keeps large figures readable: 12345 becomes 12000 and 1234567 becomes 1230000. Exactly 10000 and
// anything below it, negative values included, pass through unchanged.
double GfManager::RoundLarge(double x) {
    if (x > 1000000) return std::nearbyint(x / 10000) * 10000;
    if (x > 10000) return std::nearbyint(x / 1000) * 1000;
    return x;
}

int32_t GfManager::GetDevourNeed(int32_t level) {
    const float m = static_cast<float>(OpenCountOf(level));
    const float x = std::min(Util::Lerp(0, 0.5f, 20, 1, static_cast<float>(level)), 1.0f) * (2 * m);
    int64_t n = Util::SaturateToLong(std::nearbyint(static_cast<double>(x)));
    // Clearing the lowest bit makes the need even, and from 50 on it also drops to a multiple of
    // ten. So 47 becomes 46, and 57 becomes 56 and then 50.
    n &= ~int64_t{1};
    if (n >= 50) n = n / 10 * 10;
    return ClampToInt(n);
}

double GfManager::GetDevourFactor(int32_t level) {
    const int32_t need = GetDevourNeed(level);
    // A need of 40 gives 0.05. The test avoids a division by zero at levels whose need comes out
    // as 0.
    return need > 0 ? 2.0 / need : 0.0;
}

// The count rises by a fixed step per stage, and the second value sums layers - 1 stages counted
// from 0: base plus step times (0 + 1 + ... + (layers - 2)), which is d / 2. Grade 0 has 19
// layers, first 5, base 90 and d 306; a total of 1000 would make the step 910 / 306 = 2, so stage
// 3 pays 5 + 3 * 2 = 11.
std::pair<int32_t, int32_t> GfManager::GetGfqhReward(int32_t grade, int32_t stage) {
    const int64_t g = grade;
    const int64_t need = GetDevourNeed(grade);
    const float scale = std::max(Util::Lerp(0, 0.3f, 12, 0.1f, static_cast<float>(grade)), 0.1f);
    const int64_t total = Util::SaturateToLong(scale * static_cast<float>(need * (g * 100 + 100)));
    const int64_t layers = TrialLayersOf(grade);
    const int64_t first = g + 5;
    const int64_t base = (layers - 1) * first;
    const int64_t d = (layers - 1) * (layers - 2);
    const int64_t step = d != 0 ? (total - base) / d : 0;
    return {ClampToInt(first + stage * step), ClampToInt(base + (step * d) / 2)};
}

void GfManager::AddEnemyGfAttrs(int32_t big, int32_t small, int32_t seed, AttrDict& dict) {
    const int32_t total = JingjieInfo::ToTotalLvl(big, small);
    // One flag sets both the perfect and the zichuang argument of the roll.
    const bool strong = big > 17;
    for (int32_t k = 0; k < GetSlotCount(); ++k) {
        const auto [b, s] = GetSlotOpenLvl(k);
        if (JingjieInfo::ToTotalLvl(b, s) > total) continue;
        GfData::CollectRolledAttrs(big, 4, seed, std::min(small, 10), strong, strong, dict);
        // Only open slots reach this line, so the seed moves by 100 per technique and not per
        // slot. Changing the step or the skip above gives existing enemies other attributes.
        seed = WrapAdd(seed, 100);
    }
}

void GfManager::AddEnemyBenmingGfAttrs(int32_t grade, int32_t small, int32_t seed, float rate,
                                       AttrDict& dict) {
    // The scale climbs from 0.01 at small level 1 to 1 at the realm's last small level.
    const float scale = Util::Lerp(1, 0.01f, static_cast<float>(JingjieInfo::GetSmallLvlCount(grade)), 1,
                                   static_cast<float>(small));
    const bool strong = grade > 18;
    // The rolls go into a separate dictionary first because the factor below must apply to them
    // alone and not to what dict already holds. One technique is rolled for every grade from 0 up
    // to and including the given one, so a negative grade adds nothing.
    AttrDict t;
    for (int32_t k = 0; k <= grade; ++k) {
        GfData::CollectRolledAttrs(k, 4, WrapAdd(seed, int64_t{k} * 988), 10, strong, strong, t);
    }
    for (const auto& [attr, v] : t) {
        // With a rate of 0.5 and a scale of 1 the factor is 1 and the rolled sums are added
        // unchanged.
        PeoManager::AddAttr(dict, attr, (2.0 * static_cast<double>(rate)) * static_cast<double>(scale) * v);
    }
}

// ---- texts ------------------------------------------------------------------------

std::string GfManager::GetQualityName(int32_t quality) {
    if (quality < 1 || quality > 4) return TextTable::GetText(Txt::None);
    return TextTable::GetText(kQualityTextIds[static_cast<size_t>(quality - 1)]);
}

std::string GfManager::GetGradeName(int32_t grade) { return JingjieInfo::GetJingjieName(grade); }

std::string GfManager::GetGradeQualityText(int32_t grade, int32_t quality) {
    return TextTable::FormatWith(kGradeQualityFormat, GetGradeName(grade), GetQualityName(quality));
}

std::string GfManager::GetElementName(ElementType e) {
    const int k = static_cast<int>(e);
    if (k < 0 || k >= static_cast<int>(kElementTextIds.size())) return TextTable::GetText(Txt::None);
    return TextTable::GetText(kElementTextIds[static_cast<size_t>(k)]);
}

std::string GfManager::GetProficiencyText(int32_t level) {
    // Levels count from 0 while the text counts from 1: level 0 shows 1, level 8 shows 9, and
    // level 9 or higher shows the peak text.
    if (level >= GetMaxLvl() - 1) return TextTable::GetText(Txt::SmallLvlPeak);
    return TextTable::Format(Txt::SmallLvlNumbered, level + 1);
}

std::string GfManager::GetAttrName(AttrType a) {
    const int k = static_cast<int>(a);
    // AttrType::count and values outside the enum get the text for none, so they can't read past
    // the table.
    if (k < 0 || k >= static_cast<int>(kAttrTextIds.size())) return TextTable::GetText(Txt::None);
    return TextTable::GetText(kAttrTextIds[static_cast<size_t>(k)]);
}

std::string GfManager::FormatAttrValue(double v, bool wrap) {
    std::string text;
    // Two decimals always put a point in the text, so stripping zeros stops there and the zeros of
    // 100 survive. 12.50 becomes 12.5 and 3.00 becomes 3.
    if (v < 100000000) {
        // Up to two decimals, without trailing zeros.
        text = fmt::format("{:.2f}", v);
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
        // A tiny negative such as -0.001 prints as -0.00 and is cut down to -0, so the sign is
        // removed here.
        if (text == "-0") text.erase(0, 1);  // "0"
    } else {
        text = Util::FormatNum(v);
    }
    if (!wrap) return text;
    return TextTable::FormatWith(kAttrValueWrapFormat, text);
}

std::string GfManager::GetAttrText(AttrType a, double v) {
    return TextTable::FormatWith(kAttrTextFormat, GetAttrName(a), FormatAttrValue(v, true));
}

}  // namespace lingtai
