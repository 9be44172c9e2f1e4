/*
 * Pins down the lookups and formulas of JingjieInfo: level splitting, realm rows, names, grade
 * values, ranges and chances. The tests call static functions with fixed inputs and compare the
 * answers with written-out values. The fixture fills the text table with numbered texts, so an
 * expected name such as "T59" tells which text id was looked up. It also captures the log, which
 * lets a test tell an answer given quietly from a fallback that reports an error.
 */
#include "game/characters/JingjieInfo.h"

#include "engine/core/Log.h"
#include "game/shell/TextTable.h"
#include "tests/support/LogCaptureTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

namespace lingtai {
namespace {

// Every text id reads "T<id>", except the small-level format of realm 0 and
// the names of the first two realms and of the realms past the named ones.
class JingjieTest : public test::LogCaptureTest {
protected:
    // The text table is static, so it is cleared first; texts left by an earlier test could
    // otherwise stand in for the numbered ones.
    void SetUp() override {
        TextTable::Clear();
        ASSERT_EQ(test::LoadNumberedTexts(test::kNamedTextCount, {{20, "第{0}层"},
                                                                  {ToInt(Txt::RealmNames), "炼气"},
                                                                  {ToInt(Txt::RealmNames) + 1, "筑基"},
                                                                  {ToInt(Txt::RealmBeyondNamed), "无上{0}"}}),
                  0);
        LogCaptureTest::SetUp();
    }
    // A search from position 0 with rfind matches just at the start of the line, so an "E " in the
    // middle of a message is not counted. The count covers the whole test so far, which is why the
    // tests compare it before and after a faulty call.
    int ErrorLines() const {
        int n = 0;
        for (const auto& l : log_) n += l.rfind("E ", 0) == 0;
        return n;
    }
};

TEST_F(JingjieTest, TotalLevelSplitsAndJoins) {
    struct Case { int total, big, small; };
    // Ten small levels make a realm and both the total and the small level count from 1. So 10 is
    // still realm 0, 11 opens realm 1, and 480 gives 479 / 10 = 47 with remainder 9, small level
    // 10. Zero and negative totals answer with the very first level.
    for (const Case c : {Case{-5, 0, 1}, {0, 0, 1}, {1, 0, 1}, {2, 0, 2}, {10, 0, 10}, {11, 1, 1},
                         {20, 1, 10}, {21, 2, 1}, {480, 47, 10}}) {
        const auto [big, small] = JingjieInfo::SplitTotalLvl(c.total);
        EXPECT_EQ(big, c.big) << c.total;
        EXPECT_EQ(small, c.small) << c.total;
    }
    // The round trip covers all 48 realms of ten levels. It starts at 1 because lower totals are
    // clamped and could not be joined back.
    for (int total = 1; total <= 480; ++total) {
        const auto [big, small] = JingjieInfo::SplitTotalLvl(total);
        ASSERT_EQ(JingjieInfo::ToTotalLvl(big, small), total);
    }
    EXPECT_EQ(JingjieInfo::GetSmallLvlCount(3), 10);
    EXPECT_EQ(JingjieInfo::GetJingjieCount(), 48);
    EXPECT_EQ(JingjieInfo::GetLunhuiStartLvl(), 5);
}

TEST_F(JingjieTest, StoredRealmRows) {
    struct Case { int big; JingjieRow row; };
    // The values in a row stand for lifespan, realm years, openings, stages, smallest ring and
    // largest ring, in this order. Row 8 thus has 40 openings and 20 stages.
    const Case cases[] = {
        {0, {100, 50, 10, 0, 100, 300}},
        {4, {1000, 986, 17, 0, 2000, 4000}},
        {7, {10000, 9900, 33, 0, 10000, 15000}},
        {8, {999999, 40000, 40, 20, 15000, 25000}},
        {23, {999999, 9000000, 600, 300, 70000000, 150000000}},
        {24, {999999, 14400000, 720, 360, 15000000, 25000000}},
        {47, {999999, 400000000, 2000, 1000, 30000000000, 40000000000}},
        {48, {999999, 561000000, 2200, 1100, 5000000000, 7000000000}},
        {49, {999999, 624000000, 2200, 1200, 7000000000, 10000000000}},
        {69, {999999, 2625000000, 6000, 3500, 2000000000000, 2700000000000}},
        {71, {999999, 2849000000, 7400, 3700, 3500000000000, 5000000000000}},
    };
    for (const Case& c : cases) EXPECT_EQ(JingjieInfo::GetJingjieRow(c.big), c.row) << c.big;

    // Shape of the stored data: openings twice the stages in the tribulation
    // stage except rows 49 and 69, rings always a proper range, lifespans fixed.
    for (int big = 0; big < JingjieInfo::kStoredRows; ++big) {
        const JingjieRow r = JingjieInfo::GetJingjieRow(big);
        EXPECT_LT(r.ringMin, r.ringMax) << big;
        if (big < 8) {
            EXPECT_EQ(r.stages, 0) << big;
        } else {
            EXPECT_EQ(r.lifespan, 999999) << big;
            if (big != 49 && big != 69) {
                EXPECT_EQ(r.openings, 2 * r.stages) << big;
            }
        }
        // Only the realm years are compared with the row before. The ring ranges do fall at
        // places: the lower bound is 70000000 in row 23 and 15000000 in row 24.
        if (big > 0) {
            EXPECT_GE(r.realmYears, JingjieInfo::GetJingjieRow(big - 1).realmYears) << big;
        }
    }
    EXPECT_EQ(JingjieInfo::GetLinghuanRange(24), std::make_pair(int64_t{15000000}, int64_t{25000000}));
}

TEST_F(JingjieTest, RealmRowsBeyondTheTableGrowFromTheLastRow) {
    // Each further realm adds 100 stages and 10000 years to the factor per stage, with two
    // openings to a stage. The ring range starts where the previous one ended and is 1500000000000
    // wide: row 71 ends at 5000000000000, so row 72 runs from there to 6500000000000. The LL
    // suffix matters, as 780000 * 3800 does not fit 32 bits.
    EXPECT_EQ(JingjieInfo::GetJingjieRow(72),
              (JingjieRow{999999, 780000LL * 3800, 7600, 3800, 5000000000000, 6500000000000}));
    EXPECT_EQ(JingjieInfo::GetJingjieRow(73),
              (JingjieRow{999999, 790000LL * 3900, 7800, 3900, 6500000000000, 8000000000000}));
    EXPECT_EQ(ErrorLines(), 0);

    // Absurd levels saturate instead of overflowing.
    const JingjieRow huge = JingjieInfo::GetJingjieRow(INT_MAX);
    // Stages and openings stop at the 32-bit limit, years and rings at the 64-bit one.
    EXPECT_EQ(huge.stages, INT32_MAX);
    EXPECT_EQ(huge.openings, INT32_MAX);
    EXPECT_EQ(huge.realmYears, INT64_MAX);
    EXPECT_EQ(huge.ringMax, INT64_MAX);
}

TEST_F(JingjieTest, NegativeRealmAnswersWithTheFirstRowAndAnError) {
    EXPECT_EQ(JingjieInfo::GetJingjieRow(-1), JingjieInfo::GetJingjieRow(0));
    EXPECT_EQ(JingjieInfo::GetLinghuanRange(-3), JingjieInfo::GetLinghuanRange(0));
    // One error for each negative call; the two calls with realm 0 add none.
    EXPECT_EQ(ErrorLines(), 2);
}

TEST_F(JingjieTest, LevelRecordsAndNames) {
    struct Case { int big, small, expSmall, expTotal; const char* smallname; };
    // A small level below 1 becomes 1, but one above the limit of 10 is kept and still counts in
    // the total: realm 3 with small level 19 gives 3 * 10 + 19 = 49. The name of realm 0 uses the
    // numbered format up to 9 and the text T59 from 10 on. In realm 3 the names go from T24 at
    // level 4 to T54 at level 5, and level 19 shows the text of level 1 again.
    const Case cases[] = {
        {0, 0, 1, 1, "第1层"},  {0, -4, 1, 1, "第1层"}, {0, 9, 9, 9, "第9层"},
        {0, 10, 10, 10, "T59"}, {0, 12, 12, 12, "T59"}, {3, 1, 1, 31, "T21"},
        {3, 4, 4, 34, "T24"},   {3, 5, 5, 35, "T54"},   {3, 10, 10, 40, "T59"},
        {3, 11, 11, 41, "T0"},  {3, 18, 18, 48, "T0"},  {3, 19, 19, 49, "T21"},
        {47, 10, 10, 480, "T59"},
    };
    for (const Case& c : cases) {
        const JingjieInfo info = JingjieInfo::GetJingjieInfo(c.big, c.small);
        SCOPED_TRACE(testing::Message() << c.big << "/" << c.small);
        EXPECT_EQ(info.biglvl, c.big);
        EXPECT_EQ(info.smalllvl, c.expSmall);
        EXPECT_EQ(info.smalllimit, 10);
        EXPECT_EQ(info.totallvl, c.expTotal);
        EXPECT_EQ(info.smallname, c.smallname);
        EXPECT_EQ(info.bigname, JingjieInfo::GetJingjieName(c.big));
        EXPECT_EQ(info.name, info.bigname + info.smallname);
        EXPECT_EQ(info.lvlmin, 0);
        EXPECT_EQ(info.lvlmax, 0);
    }
    EXPECT_EQ(JingjieInfo::GetJingjieInfo(0, 1).name, "炼气第1层");
    const JingjieInfo byTotal = JingjieInfo::GetJingjieInfoByTotal(480);
    EXPECT_EQ(byTotal.biglvl, 47);
    EXPECT_EQ(byTotal.smalllvl, 10);
}

TEST_F(JingjieTest, RealmNames) {
    std::set<std::string> names;
    for (int big = 0; big < JingjieInfo::kNamedRealms; ++big) {
        const std::string n = JingjieInfo::GetJingjieName(big);
        EXPECT_FALSE(n.empty()) << big;
        // A set drops duplicates, so its size equals the number of realms only if no two names are
        // the same.
        names.insert(n);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(JingjieInfo::kNamedRealms));
    EXPECT_EQ(JingjieInfo::GetJingjieName(0), "炼气");
    EXPECT_EQ(JingjieInfo::GetJingjieName(-1), TextTable::GetText(Txt::RealmMortal));
    // Realms past the named ones put their own number into a shared format.
    EXPECT_EQ(JingjieInfo::GetJingjieName(104), "无上104");
    EXPECT_EQ(JingjieInfo::GetLianDanLvlName(1), "筑基T356");
    EXPECT_EQ(JingjieInfo::GetLianQiLvlName(1), "筑基T357");
}

TEST_F(JingjieTest, GradeValues) {
    struct Case { int lvl; double value; };
    // Grades come in blocks of eight, and the value doubles at each step inside a block: 10 * 128
    // = 1280 at grade 7, then a new start of 5000 at grade 8 and 5000 * 128 = 640000 at grade 15.
    // A negative grade is worth 0 and logs nothing.
    for (const Case c : {Case{-1, 0}, {0, 10}, {7, 1280}, {8, 5000}, {15, 640000}, {111, 2.56e37},
                         {112, 8e27}, {119, 8e27 * 128}}) {
        EXPECT_DOUBLE_EQ(JingjieInfo::GetGradeValue(c.lvl), c.value) << c.lvl;
    }
    EXPECT_EQ(ErrorLines(), 0);
    // Grade 120 lies past the last block: it answers with the value of grade 112 and logs an error
    // that names the grade.
    EXPECT_DOUBLE_EQ(JingjieInfo::GetGradeValue(120), 8e27);
    EXPECT_EQ(ErrorLines(), 1);
    ASSERT_FALSE(log_.empty());
    EXPECT_NE(log_.back().find("120"), std::string::npos);

    struct Lerp { int lvl; double t, value; };
    // The value runs from the grade below (t = 0) to the grade itself (t = 1), and t is not
    // clamped. Grade 1 with t = 2 gives 10 + 2 * (20 - 10) = 30, and grade 0 with t = -1 gives 0 -
    // 10 = -10.
    for (const Lerp c : {Lerp{0, 0.5, 5}, {1, 0, 10}, {1, 2, 30}, {8, 1, 5000}, {-2, 1, 0}, {0, -1, -10}}) {
        EXPECT_DOUBLE_EQ(JingjieInfo::LerpGradeValue(c.lvl, c.t), c.value) << c.lvl << " " << c.t;
    }
}

TEST_F(JingjieTest, RangesChancesAndEfficiency) {
    EXPECT_EQ(JingjieInfo::GetAptitudeRange(0), std::make_pair(0, 40));
    EXPECT_EQ(JingjieInfo::GetAptitudeRange(3), std::make_pair(120, 160));
    EXPECT_EQ(JingjieInfo::GetLinggenRange(2), std::make_pair(50, 75));
    EXPECT_EQ(JingjieInfo::GetLinggenTotalCap(2), 600);

    struct Pill { int lvl; float rate; };
    // Rates are compared exactly, so the expected values carry the f suffix to be the same floats.
    // Level 30 shares the rate of level 23 without an error, while -1 takes the rate of level 0
    // and logs one.
    for (const Pill c : {Pill{0, 0.95f}, {13, 0.73f}, {14, 0.74f}, {15, 0.72f}, {23, 0.4f}, {30, 0.4f}}) {
        EXPECT_EQ(JingjieInfo::GetTianfuPillRate(c.lvl), c.rate) << c.lvl;
    }
    EXPECT_EQ(ErrorLines(), 0);
    EXPECT_EQ(JingjieInfo::GetTianfuPillRate(-1), 0.95f);
    EXPECT_EQ(ErrorLines(), 1);

    struct Eff { int big, n; float value; };
    // The realm matters as much as the count: eight gives 0.3 in realm 4 but 1.0 in realm 5, the
    // level GetLunhuiStartLvl returns. A count of 0 in realm 0 gives 0.
    for (const Eff c : {Eff{4, 8, 0.3f}, {5, 8, 1.0f}, {0, 0, 0.0f}, {0, 1, 1.0f}, {3, 2, 0.8f}, {4, 4, 0.5f}}) {
        EXPECT_EQ(JingjieInfo::GetLinggenEfficiency(c.big, c.n), c.value) << c.big << "/" << c.n;
    }

    struct Quality { int big, n; const char* text; };
    for (const Quality c : {Quality{2, 3, "T49"}, {2, 2, "T49"}, {5, 0, "T224"}, {4, 4, "T48"},
                            {4, 1, "T50"}, {0, 0, "T50"}}) {
        EXPECT_EQ(JingjieInfo::GetLinggenQualityText(c.big, c.n), c.text) << c.big << "/" << c.n;
    }
}

TEST_F(JingjieTest, DisplayNamesOfTheCharacterEnums) {
    EXPECT_EQ(JingjieInfo::GetAptitudeName(AptitudeType::qg), "T30");
    EXPECT_EQ(JingjieInfo::GetAptitudeName(AptitudeType::jy), "T34");
    // The text ids do not run on evenly (T129 stands between T46 and T47), so the expected texts
    // are listed by element index and not computed.
    const std::vector<std::string> elements = {"T44", "T45", "T46", "T129", "T47", "T4", "T5", "T6"};
    const std::vector<std::string> heads = {"T692", "T693", "T694", "T695", "T696", "T676", "T677", "T678"};
    for (int e = 0; e < 8; ++e) {
        EXPECT_EQ(JingjieInfo::GetElementName(static_cast<ElementType>(e)), elements[e]);
        EXPECT_EQ(JingjieInfo::GetElementDesHead(static_cast<ElementType>(e)), heads[e]);
    }
    EXPECT_EQ(JingjieInfo::GetCuiTiName(CuiTiType::tj_0), "T400");
    EXPECT_EQ(JingjieInfo::GetCuiTiName(CuiTiType::tj_7), "T407");
    // The enum's count value is one past the last real entry and must answer with the fallback
    // text.
    EXPECT_EQ(JingjieInfo::GetCuiTiName(CuiTiType::count), TextTable::GetText(Txt::CuiTiUnknown));
    EXPECT_EQ(JingjieInfo::GetJingMaiName(JingMaiType::jm_3), "T438");
    EXPECT_EQ(JingjieInfo::GetJingMaiName(JingMaiType::count), TextTable::GetText(Txt::JingMaiUnknown));

    std::set<std::string> sources;
    // The loop includes count itself, so the fallback name is among the 14 distinct ones, and none
    // of them may be the text table's default.
    for (int s = 0; s <= static_cast<int>(BonusSource::count); ++s) {
        sources.insert(JingjieInfo::GetBonusSourceName(static_cast<BonusSource>(s)));
    }
    EXPECT_EQ(sources.size(), 14u);
    EXPECT_EQ(sources.count(std::string(TextTable::kDefaultText)), 0u);
}

}  // namespace
}  // namespace lingtai
