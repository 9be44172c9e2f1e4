/*
 * Answers questions about levels, realms and their names from constant tables, with a growth
 * formula for realms past the stored rows. A level comes either as a big and small pair or as one
 * total number; ToTotalLvl and SplitTotalLvl convert between the two, and the record builders go
 * through them. Level arithmetic is widened to 64 bits and then saturated or clamped, so a huge
 * level gives a capped figure instead of a wrapped one. The lookups that check their argument
 * answer a value outside the table with an edge entry or a default text, and some of them also log
 * an error.
 */
#include "game/characters/JingjieInfo.h"

#include "engine/core/Log.h"
#include "game/shell/TextTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace lingtai {

namespace {

// The index is the big level, and the columns follow the field order of JingjieRow: lifespan,
// realmYears, openings, stages, ringMin, ringMax. Stages are 0 in rows 0 to 7, so code that
// divides by them has to test first. The ring figures start lower again at rows 24 and 48, so they
// cannot be used to order realms. The last row also seeds the formula for higher realms, so
// editing it shifts every realm beyond.
constexpr std::array<JingjieRow, JingjieInfo::kStoredRows> kRows = {{
    {100, 50, 10, 0, 100, 300},
    {150, 110, 11, 0, 300, 600},
    {300, 260, 13, 0, 600, 1000},
    {450, 420, 14, 0, 1000, 2000},
    {1000, 986, 17, 0, 2000, 4000},
    {3000, 2500, 25, 0, 4000, 6000},
    {5000, 4500, 30, 0, 6000, 10000},
    {10000, 9900, 33, 0, 10000, 15000},
    {999999, 40000, 40, 20, 15000, 25000},
    {999999, 90000, 60, 30, 25000, 40000},
    {999999, 160000, 80, 40, 40000, 60000},
    {999999, 250000, 100, 50, 60000, 100000},
    {999999, 360000, 120, 60, 100000, 150000},
    {999999, 640000, 160, 80, 150000, 200000},
    {999999, 900000, 180, 90, 200000, 300000},
    {999999, 1200000, 200, 100, 300000, 500000},
    {999999, 2250000, 300, 150, 500000, 1000000},
    {999999, 2890000, 340, 170, 1000000, 2000000},
    {999999, 3610000, 380, 190, 2000000, 4000000},
    {999999, 4410000, 420, 210, 5000000, 10000000},
    {999999, 5290000, 460, 230, 10000000, 20000000},
    {999999, 6250000, 500, 250, 20000000, 40000000},
    {999999, 7290000, 540, 270, 40000000, 70000000},
    {999999, 9000000, 600, 300, 70000000, 150000000},
    {999999, 14400000, 720, 360, 15000000, 25000000},
    {999999, 17100000, 760, 380, 25000000, 40000000},
    {999999, 20000000, 800, 400, 40000000, 60000000},
    {999999, 23100000, 840, 420, 60000000, 90000000},
    {999999, 26400000, 880, 440, 90000000, 130000000},
    {999999, 29900000, 920, 460, 130000000, 180000000},
    {999999, 33600000, 960, 480, 180000000, 240000000},
    {999999, 37500000, 1000, 500, 240000000, 350000000},
    {999999, 46800000, 1040, 520, 350000000, 450000000},
    {999999, 54000000, 1080, 540, 450000000, 600000000},
    {999999, 61600000, 1120, 560, 600000000, 750000000},
    {999999, 69600000, 1160, 580, 750000000, 1000000000},
    {999999, 78000000, 1200, 600, 1000000000, 1350000000},
    {999999, 86800000, 1240, 620, 1350000000, 1800000000},
    {999999, 96000000, 1280, 640, 1800000000, 2300000000},
    {999999, 112000000, 1400, 700, 2300000000, 3000000000},
    {999999, 135000000, 1500, 750, 3000000000, 4000000000},
    {999999, 156000000, 1560, 780, 4000000000, 6000000000},
    {999999, 178200000, 1620, 810, 6000000000, 9000000000},
    {999999, 201600000, 1680, 840, 9000000000, 13000000000},
    {999999, 226200000, 1740, 870, 13000000000, 18000000000},
    {999999, 252000000, 1800, 900, 18000000000, 24000000000},
    {999999, 279000000, 1860, 930, 24000000000, 30000000000},
    {999999, 400000000, 2000, 1000, 30000000000, 40000000000},
    {999999, 561000000, 2200, 1100, 5000000000, 7000000000},
    {999999, 624000000, 2200, 1200, 7000000000, 10000000000},
    {999999, 689000000, 2600, 1300, 10000000000, 14000000000},
    {999999, 756000000, 2800, 1400, 14000000000, 19000000000},
    {999999, 825000000, 3000, 1500, 19000000000, 25000000000},
    {999999, 896000000, 3200, 1600, 25000000000, 32000000000},
    {999999, 969000000, 3400, 1700, 32000000000, 40000000000},
    {999999, 1044000000, 3600, 1800, 40000000000, 50000000000},
    {999999, 1200000000, 4000, 2000, 50000000000, 60000000000},
    {999999, 1281000000, 4200, 2100, 60000000000, 80000000000},
    {999999, 1364000000, 4400, 2200, 80000000000, 110000000000},
    {999999, 1449000000, 4600, 2300, 110000000000, 150000000000},
    {999999, 1536000000, 4800, 2400, 150000000000, 200000000000},
    {999999, 1625000000, 5000, 2500, 200000000000, 250000000000},
    {999999, 1716000000, 5200, 2600, 250000000000, 300000000000},
    {999999, 1809000000, 5400, 2700, 300000000000, 400000000000},
    {999999, 2100000000, 6000, 3000, 400000000000, 500000000000},
    {999999, 2201000000, 6200, 3100, 500000000000, 700000000000},
    {999999, 2304000000, 6400, 3200, 700000000000, 1000000000000},
    {999999, 2409000000, 6600, 3300, 1000000000000, 1400000000000},
    {999999, 2516000000, 6800, 3400, 1400000000000, 2000000000000},
    {999999, 2625000000, 6000, 3500, 2000000000000, 2700000000000},
    {999999, 2736000000, 7200, 3600, 2700000000000, 3500000000000},
    {999999, 2849000000, 7400, 3700, 3500000000000, 5000000000000},
}};

// Realms 0..103 have names of their own: eight mortal realms, sixteen
// immortal ones, then ten heavens of eight ranks each.
static_assert(TxtRange<0>(Txt::RealmNames).Count() == JingjieInfo::kNamedRealms,
              "every realm below 104 needs its own name");

// Grade values by level div 8; the last entry serves levels 112 and above.
constexpr std::array<double, 15> kGradeValues = {10,     5000,   2e6,    8e8,    3e11,
                                                 1.2e14, 5e16,   2e19,   8e21,   5e24,
                                                 2e27,   8e29,   5e32,   2e35,   8e27};

// Indexed by pill level 0 to 23; GetTianfuPillRate uses the last entry, 0.4, for higher levels
// too.
constexpr std::array<float, 24> kTianfuPillRates = {
    0.95f, 0.9f,  0.88f, 0.86f, 0.84f, 0.82f, 0.8f,  0.79f, 0.78f, 0.77f, 0.76f, 0.75f,
    0.74f, 0.73f, 0.74f, 0.72f, 0.71f, 0.68f, 0.65f, 0.6f,  0.55f, 0.5f,  0.45f, 0.4f};

// Indexed by the number of elements, 0 to 8: one element gives the full 1.0, eight give 0.3, and
// none gives 0.
constexpr std::array<float, 9> kLinggenEfficiency = {0.0f,  1.0f, 0.8f,  0.75f, 0.5f,
                                                     0.45f, 0.4f, 0.35f, 0.3f};

// Names of the small levels 1..18 of realms above 0 (None: no name of its own).
constexpr std::array<TxtId<0>, 18> kSmallLvlTextIds = {
    Txt::SmallLvl1, Txt::SmallLvl2, Txt::SmallLvl3, Txt::SmallLvl4, Txt::SmallLvl5, Txt::SmallLvl6,
    Txt::SmallLvl7, Txt::SmallLvl8, Txt::SmallLvl9, Txt::SmallLvlPeak, Txt::None, Txt::None,
    Txt::None,      Txt::None,      Txt::None,      Txt::None,      Txt::None,      Txt::None};

// Indexed by the numeric value of AptitudeType, so the order here must follow the enum.
constexpr std::array<TxtId<0>, 5> kAptitudeTextIds = {Txt::AptitudeQg, Txt::AptitudeSs, Txt::AptitudeGg,
                                                       Txt::AptitudeWx, Txt::AptitudeJy};
// Indexed by the numeric value of ElementType; kElementDesHeadIds below must keep the same order.
constexpr std::array<TxtId<0>, 8> kElementTextIds = {Txt::ElementJin, Txt::ElementMu,   Txt::ElementShui,
                                                     Txt::ElementHuo, Txt::ElementTu,   Txt::ElementFeng,
                                                     Txt::ElementLei, Txt::ElementGuang};
constexpr std::array<TxtId<0>, 8> kElementDesHeadIds = {
    Txt::ElementBonusJin, Txt::ElementBonusMu,   Txt::ElementBonusShui, Txt::ElementBonusHuo,
    Txt::ElementBonusTu,  Txt::ElementBonusFeng, Txt::ElementBonusLei,  Txt::ElementBonusGuang};

// Results that the saturating helpers return in place of an overflowed value.
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();

// Overflow needs two non-zero factors, so comparing their signs is enough to pick the end:
// differing signs give the minimum, equal signs the maximum.
int64_t SatMul(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) return ((a < 0) != (b < 0)) ? kInt64Min : kInt64Max;
    return r;
}

// A sum can overflow only when both operands have the same sign, so the sign of b alone tells
// which end was passed.
int64_t SatAdd(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) return b < 0 ? kInt64Min : kInt64Max;
    return r;
}

// Narrows by clamping, because a plain cast of a larger value would wrap and could turn a huge
// level negative.
int32_t ClampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Small levels run from 1 to 10, so (2, 3) gives 23 and (1, 10) gives 20, directly before (2, 1)
// at 21. The product is taken in 64 bits and clamped at the end.
int32_t JingjieInfo::ToTotalLvl(int32_t big, int32_t small) {
    return ClampToInt32(int64_t{big} * 10 + small);
}

// Inverse of ToTotalLvl for small levels 1 to 10. Subtracting 1 first keeps a peak level in its
// own realm: 20 gives 19 / 10 = 1 and 19 % 10 + 1 = 10, so (1, 10), while 21 gives (2, 1). Zero
// and negative totals give (0, 1).
std::pair<int32_t, int32_t> JingjieInfo::SplitTotalLvl(int32_t total) {
    if (total < 2) return {0, 1};
    return {(total - 1) / 10, (total - 1) % 10 + 1};
}

// The realm is ignored: the count is the same 10 for every big level.
int JingjieInfo::GetSmallLvlCount(int32_t) { return kSmallLvlCount; }
int JingjieInfo::GetJingjieCount() { return kJingjieCount; }
int JingjieInfo::GetLunhuiStartLvl() { return kLunhuiStartLvl; }
int JingjieInfo::GetTianjieStartLvl() { return kTianjieStartLvl; }

JingjieRow JingjieInfo::GetJingjieRow(int32_t big) {
    // Tested before the table access, since a negative level cast to size_t would become a huge
    // index.
    if (big < 0) {
        eng::LogError("realm row of negative big level {} asked; row 0 used", big);
        return kRows[0];
    }
    if (big < kStoredRows) return kRows[static_cast<size_t>(big)];

    // Beyond the table: grow from the last stored row.
    const JingjieRow& last = kRows.back();
    // Number of rows past row 71, so it is at least 1 here; realm 72 has n = 1.
    const int64_t n = int64_t{big} - (kStoredRows - 1);
    // Stages grow by 100 per realm: realm 72 gets 3700 + 100 = 3800. This wide value also feeds
    // the years and openings below, before it is clamped for the row.
    const int64_t k = SatAdd(last.stages, SatMul(100, n));
    // Row 71 gives 2849000000 / 3700 = 770000 years per stage. The division relies on the last
    // stored row having a non-zero stage count.
    const int64_t yearsPerStage = last.realmYears / last.stages;
    // The span of the last ring is reused for each further realm, so the minimum of realm 72
    // equals the maximum of row 71.
    const int64_t width = last.ringMax - last.ringMin;

    JingjieRow row;
    row.lifespan = last.lifespan;
    row.stages = ClampToInt32(k);
    // Years per stage rise by 10000 per realm and are multiplied by the stage count: realm 72 gets
    // 780000 * 3800 = 2964000000.
    row.realmYears = SatMul(SatAdd(yearsPerStage, SatMul(10000, n)), k);
    // Two openings per stage, the ratio row 71 has with 7400 openings and 3700 stages.
    row.openings = ClampToInt32(SatMul(2, k));
    row.ringMin = SatAdd(last.ringMin, SatMul(width, n));
    row.ringMax = SatAdd(last.ringMax, SatMul(width, n));
    return row;
}

std::pair<int64_t, int64_t> JingjieInfo::GetLinghuanRange(int32_t big) {
    const JingjieRow row = GetJingjieRow(big);
    return {row.ringMin, row.ringMax};
}

JingjieInfo JingjieInfo::GetJingjieInfo(int32_t big, int32_t small) {
    JingjieInfo info;
    // A small level below 1 is treated as 1, which also keeps the index s - 1 below from going
    // negative.
    const int32_t s = std::max(small, 1);
    info.biglvl = big;
    info.smalllvl = s;
    info.smalllimit = kSmallLvlCount;
    info.totallvl = ToTotalLvl(big, s);
    if (big == 0) {
        // Realm 0 numbers its small levels 1 to 9 and calls everything from 10 up the peak; other
        // realms take their names from the table.
        info.smallname = s <= 9 ? TextTable::Format(Txt::SmallLvlNumbered, s)
                                : TextTable::GetText(Txt::SmallLvlPeak);
    } else {
        // Small levels above 18 lie outside the table and take the name of small level 1. Levels
        // 11 to 18 hit the Txt::None entries.
        const TxtId<0> id = s <= static_cast<int32_t>(kSmallLvlTextIds.size())
                           ? kSmallLvlTextIds[static_cast<size_t>(s - 1)]
                           : Txt::SmallLvl1;
        info.smallname = TextTable::GetText(id);
    }
    info.bigname = GetJingjieName(big);
    info.name = info.bigname + info.smallname;
    return info;
}

JingjieInfo JingjieInfo::GetJingjieInfoByTotal(int32_t total) {
    // A total of 25 becomes (2, 5); totals below 2 give the record of realm 0, small level 1.
    const auto [big, small] = SplitTotalLvl(total);
    return GetJingjieInfo(big, small);
}

// Three cases: negative levels share the mortal text, 0 to 103 index the name range, and 104 and
// above are formatted with their number. The middle test must stay in step with kNamedRealms,
// which the static_assert ties to the size of the text range.
std::string JingjieInfo::GetJingjieName(int32_t big) {
    if (big < 0) return TextTable::GetText(Txt::RealmMortal);
    if (big < kNamedRealms) return TextTable::GetText(Txt::RealmNames, big);
    return TextTable::Format(Txt::RealmBeyondNamed, big);
}

// Recipe grades use the same numbering as realms, so grade 3 carries the name of realm 3 followed
// by the alchemy suffix.
std::string JingjieInfo::GetLianDanLvlName(int32_t grade) {
    return TextTable::FormatWith(kRecipeGradeFormat, GetJingjieName(grade),
                                 TextTable::GetText(Txt::RecipeGradeLianDan));
}

std::string JingjieInfo::GetLianQiLvlName(int32_t grade) {
    return TextTable::FormatWith(kRecipeGradeFormat, GetJingjieName(grade),
                                 TextTable::GetText(Txt::RecipeGradeLianQi));
}

// Eight levels share one table entry, and the value doubles with each level inside that group.
// Level 10 uses entry 1 and remainder 2, so 5000 * 4 = 20000. A negative level is worth 0.
double JingjieInfo::GetGradeValue(int32_t lvl) {
    if (lvl < 0) return 0;
    int32_t r = lvl / 8;
    const int32_t last = static_cast<int32_t>(kGradeValues.size()) - 1;
    // Reached from level 120 on. Only the table index is held at the last entry; the doubling by
    // lvl % 8 below still applies.
    if (r > last) {
        eng::LogError("grade value of level {} is beyond the table; the last row is used", lvl);
        r = last;
    }
    return kGradeValues[static_cast<size_t>(r)] * std::ldexp(1.0, lvl % 8);
}

// At level 1 the ends are 10 and 20, so t = 0.5 gives 15. At level 0 the lower end is 0, so the
// same t gives 5.
double JingjieInfo::LerpGradeValue(int32_t lvl, double t) {
    const double g0 = lvl > 0 ? GetGradeValue(lvl - 1) : 0.0;
    return g0 + (GetGradeValue(lvl) - g0) * t;
}

// Ranges of neighbouring levels meet: level 2 covers 80 to 120, and 120 is the floor of level 3.
std::pair<int32_t, int32_t> JingjieInfo::GetAptitudeRange(int32_t l) {
    return {ClampToInt32(int64_t{40} * l), ClampToInt32(int64_t{40} * l + 40)};
}

// Same scheme with a step of 25 per element: level 2 covers 50 to 75.
std::pair<int32_t, int32_t> JingjieInfo::GetLinggenRange(int32_t l) {
    return {ClampToInt32(int64_t{25} * l), ClampToInt32(int64_t{25} * l + 25)};
}

// Eight times the per-element cap of GetLinggenRange, so level 0 allows 8 * 25 = 200 points. Both
// formulas must change together.
int32_t JingjieInfo::GetLinggenTotalCap(int32_t l) {
    return ClampToInt32(8 * (int64_t{25} * l + 25));
}

float JingjieInfo::GetTianfuPillRate(int32_t lvl) {
    const int32_t last = static_cast<int32_t>(kTianfuPillRates.size()) - 1;
    if (lvl < 0) {
        eng::LogError("pill chance of negative level {} asked; level 0 used", lvl);
        lvl = 0;
    }
    // After the negative case is raised to 0, min covers the other end, so the index is inside the
    // table for any level.
    return kTianfuPillRates[static_cast<size_t>(std::min(lvl, last))];
}

float JingjieInfo::GetLinggenEfficiency(int32_t big, int32_t elementCount) {
    // From realm 5 on the number of elements no longer matters, so this returns before the count
    // is checked or an error logged. PeoInfo::Tupo spreads the points over all eight elements on
    // reaching that realm.
    if (big > 4) return 1.0f;
    const int32_t last = static_cast<int32_t>(kLinggenEfficiency.size()) - 1;
    if (elementCount < 0 || elementCount > last) {
        eng::LogError("spirit-root efficiency of {} elements asked", elementCount);
        elementCount = std::clamp(elementCount, 0, last);
    }
    return kLinggenEfficiency[static_cast<size_t>(elementCount)];
}

// Below realm 5, four or more elements give the Wei text, two or three the Zhen text, and one or
// none the Tian text. The tests run from high to low, so their order matters.
std::string JingjieInfo::GetLinggenQualityText(int32_t big, int32_t elementCount) {
    if (big > 4) return TextTable::GetText(Txt::LinggenQualityFull);
    if (elementCount > 3) return TextTable::GetText(Txt::LinggenQualityWei);
    if (elementCount >= 2) return TextTable::GetText(Txt::LinggenQualityZhen);
    return TextTable::GetText(Txt::LinggenQualityTian);
}

std::string JingjieInfo::GetAptitudeName(AptitudeType a) {
    // The cast to size_t turns a negative enum value into a huge one, so the single upper-bound
    // test rejects both ends. The two element lookups below rely on the same trick.
    const auto i = static_cast<size_t>(a);
    if (i >= kAptitudeTextIds.size()) return std::string(TextTable::kDefaultText);
    return TextTable::GetText(kAptitudeTextIds[i]);
}

std::string JingjieInfo::GetElementName(ElementType e) {
    const auto i = static_cast<size_t>(e);
    if (i >= kElementTextIds.size()) return std::string(TextTable::kDefaultText);
    return TextTable::GetText(kElementTextIds[i]);
}

std::string JingjieInfo::GetElementDesHead(ElementType e) {
    const auto i = static_cast<size_t>(e);
    if (i >= kElementDesHeadIds.size()) return std::string(TextTable::kDefaultText);
    return TextTable::GetText(kElementDesHeadIds[i]);
}

std::string JingjieInfo::GetCuiTiName(CuiTiType t) {
    const int i = static_cast<int>(t);
    // An invalid value gets the unknown text of its own enum here, where the aptitude and element
    // names fall back to the table default.
    if (i < 0 || i >= static_cast<int>(CuiTiType::count)) return TextTable::GetText(Txt::CuiTiUnknown);
    return TextTable::GetText(Txt::CuiTiNames, i);
}

std::string JingjieInfo::GetJingMaiName(JingMaiType t) {
    const int i = static_cast<int>(t);
    if (i < 0 || i >= static_cast<int>(JingMaiType::count)) return TextTable::GetText(Txt::JingMaiUnknown);
    return TextTable::GetText(Txt::JingMaiNames, i);
}

std::string JingjieInfo::GetBonusSourceName(BonusSource s) {
    // The enum value is the offset into the text range, so the order of those texts must follow
    // BonusSource.
    return TextTable::GetText(Txt::BonusSourceNames, static_cast<int>(s));
}

}  // namespace lingtai
