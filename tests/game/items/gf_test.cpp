/*
 * Checks techniques from their seeded rolls up to the saved registry. The static functions of
 * GfData turn grade, quality, seed and two flags into three rolls and weigh them by level; GfData
 * keeps such rolls for one technique, and GfManager creates, registers and saves techniques and
 * sums those of enemies. Later tests lean on this: enemy totals and kept rolls are compared with
 * the static functions, which the first tests pin down with plain numbers. Tests that use the
 * global random generator seed it first, and those that read texts load the numbered table.
 */
#include "game/items/GfData.h"
#include "game/items/GfManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/characters/JingjieInfo.h"
#include "game/shell/TextTable.h"
#include "tests/game/items/attr_dict_checks.h"
#include "tests/support/LogCaptureTest.h"
#include "tests/support/SaveFixtures.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace lingtai {
namespace {

// Line i reads "T<i>", with a slot where the rules format.
void LoadNumberedTexts() {
    // Text 20 and the default name take an argument, so they are loaded with a slot for it behind
    // their own marker. Proficiency 0 then reads "T20-1", which shows both the text used and the
    // value put in.
    ASSERT_EQ(test::LoadNumberedTexts(test::kNamedTextCount, {{20, "T20-{0}"}, {ToInt(Txt::GfDefaultName), "T-{0}"}}),
              0);
}

using test::Entries;
using test::Sum;

// The eight attributes with enum values 0 to 7, the same span the third roll is drawn from.
bool IsBattleAttr(AttrType a) { return static_cast<int>(a) >= 0 && static_cast<int>(a) <= 7; }

// The base collects log lines in log_, which the save tests read to see what the reader complained
// about.
class GfTest : public test::LogCaptureTest {};

// ---- rolls ------------------------------------------------------------------------

TEST_F(GfTest, RollRangeSplitsTheGradeBaseIntoQuarters) {
    // Grade 0: base 10 × 0.05 = 0.5.
    struct Case { int q; double low, high; };
    // The qualities share the upper half of the base, 0.25 to 0.5, in four parts of 0.0625.
    // Quality q starts at 0.25 + (q - 1) × 0.0625, so quality 3 runs from 0.375 to 0.4375, and the
    // top of one is the bottom of the next.
    for (const Case c : {Case{1, 0.25, 0.3125}, {2, 0.3125, 0.375}, {3, 0.375, 0.4375}, {4, 0.4375, 0.5}}) {
        const auto [low, high] = GfData::GetRollRange(0, c.q);
        EXPECT_DOUBLE_EQ(low, c.low) << c.q;
        EXPECT_DOUBLE_EQ(high, c.high) << c.q;
    }
}

TEST_F(GfTest, PerfectRollsTakeTheTopAndSelfCreatedAddsThirtyPercent) {
    // Perfect values do not depend on the seed, so four unlike seeds, zero and a negative one
    // among them, must give the same numbers. The top of quality 4 at grade 0 is 0.5, and 0.5 ×
    // 1.3 = 0.65.
    for (int seed : {0, 1, -9999, 424242}) {
        const AddEffectList perfect = GfData::RollAttrs(0, 4, seed, true, false);
        const AddEffectList both = GfData::RollAttrs(0, 4, seed, true, true);
        for (int k = 0; k < 3; ++k) {
            EXPECT_DOUBLE_EQ(perfect.Get(k).second, 0.5);
            EXPECT_DOUBLE_EQ(both.Get(k).second, 0.65);
            // The flags change values only, never which attributes are rolled.
            EXPECT_EQ(perfect.Get(k).first, GfData::RollAttrs(0, 4, seed, false, false).Get(k).first);
        }
    }
}

TEST_F(GfTest, RollsFollowTheSeedDrawOrder) {
    // attribute, value, attribute, value, attribute (of 8), value.
    const int32_t grade = 6, quality = 2, seed = 31337;
    const auto [low, high] = GfData::GetRollRange(grade, quality);
    // Replays the draws by hand with a generator of the same seed. Each draw moves the generator
    // on, so swapping two of them or adding one would change the later rolls of a seed and with
    // them the attributes of a technique.
    eng::SeededRandom rng(seed);
    std::vector<AttrType> mainList = {AttrType::hp, AttrType::atk, AttrType::def};
    std::vector<std::pair<AttrType, double>> expected;
    for (int k = 0; k < 3; ++k) {
        AttrType a;
        if (k < 2) {
            const int i = rng.Next(0, static_cast<int>(mainList.size()));
            a = mainList[static_cast<size_t>(i)];
            // Taking the drawn attribute out leaves two for the second draw, so the first two
            // rolls cannot name the same one.
            mainList.erase(mainList.begin() + i);
        } else {
            // Drawn from the eight, not from what is left of the main list, so the third roll may
            // repeat one of the first two.
            a = static_cast<AttrType>(rng.Next(0, 8));
        }
        // Works in hundredths and cuts off the rest; the added 1 keeps the top within reach. With
        // 0.25 and 0.3125 the span is 25 to 32.25, so a draw of 0.5 gives 28.625, cut to 28, and
        // the roll is 0.28.
        const double r = std::trunc(low * 100 + (high * 100 + 1 - low * 100) * rng.NextDouble());
        expected.emplace_back(a, GfData::RoundByMagnitude(r / 100));
    }
    const AddEffectList rolls = GfData::RollAttrs(grade, quality, seed, false, false);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(rolls.Get(k).first, expected[static_cast<size_t>(k)].first) << k;
        EXPECT_DOUBLE_EQ(rolls.Get(k).second, expected[static_cast<size_t>(k)].second) << k;
    }
}

TEST_F(GfTest, RollsAreStableAndWithinTheirRules) {
    for (int grade : {0, 3, 12, 30}) {
        // Takes in negative seeds as well, since creation hands them out down to -9999.
        for (int seed = -50; seed < 50; seed += 7) {
            const AddEffectList a = GfData::RollAttrs(grade, 3, seed, false, false);
            const AddEffectList b = GfData::RollAttrs(grade, 3, seed, false, false);
            const auto [low, high] = GfData::GetRollRange(grade, 3);
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(a.Get(k), b.Get(k));
                // Drawn in hundredths from [low, high + 0.01), then rounded by magnitude.
                EXPECT_GE(a.Get(k).second, std::trunc(low * 100) / 100 - 0.05);
                // The slack of 0.06 is the 0.01 by which the draw may pass the top plus the 0.05
                // that rounding to one decimal can add. Values from 100 up are rounded to whole
                // numbers and would need more.
                EXPECT_LE(a.Get(k).second, high + 0.06);
            }
            const auto first = a.Get(0).first, second = a.Get(1).first;
            EXPECT_NE(first, second);
            for (AttrType m : {first, second}) {
                EXPECT_TRUE(m == AttrType::hp || m == AttrType::atk || m == AttrType::def);
            }
            EXPECT_TRUE(IsBattleAttr(a.Get(2).first));
        }
    }
}

TEST_F(GfTest, ValuesAreRoundedByMagnitude) {
    struct Case { double in, out; };
    // Below 10 a value is kept as it is, from 10 it gets one decimal and from 100 none. The size
    // before rounding decides: 99.96 goes to one decimal and becomes 100.0. Halves go to the even
    // digit, so 12.25 gives 12.2.
    for (const Case c : {Case{0.4375, 0.4375}, {9.99, 9.99}, {12.34, 12.3}, {12.25, 12.2}, {99.96, 100.0},
                         {100.4, 100}, {123.45, 123}}) {
        EXPECT_DOUBLE_EQ(GfData::RoundByMagnitude(c.in), c.out) << c.in;
    }
}

TEST_F(GfTest, ContributionWeighsRollsByLevelAndAddsTheThirdFromLevelNine) {
    const int32_t grade = 2, quality = 4, seed = 77;
    const AddEffectList r = GfData::RollAttrs(grade, quality, seed, true, false);
    // Making the technique perfect gives the three rolls one value, so a total can be written as a
    // multiple of v whichever attributes were drawn.
    const double v = r.Get(0).second;  // perfect: all three equal
    struct Case { int level; double total; };
    // The first two rolls count once per level and the third counts once from level 9 on. Level 8
    // gives 8 + 8 = 16, level 9 gives 9 + 9 + 1 = 19 and level 10 gives 10 + 10 + 1 = 21. Level 0
    // and below add nothing.
    for (const Case c : {Case{0, 0}, {-3, 0}, {1, 2 * v}, {8, 16 * v}, {9, 19 * v}, {10, 21 * v}}) {
        AttrDict d;
        GfData::CollectRolledAttrs(grade, quality, seed, c.level, true, false, d);
        EXPECT_NEAR(Sum(d), c.total, 1e-9) << c.level;
        if (c.level <= 0) {
            EXPECT_TRUE(d.empty());
        }
    }
    // Adds into what is there.
    AttrDict d;
    d.Add(r.Get(0).first, 1.5);
    // At level 1 the third roll does not count yet, so the attribute already holding 1.5 grows by
    // v and the earlier amount stays.
    GfData::CollectRolledAttrs(grade, quality, seed, 1, true, false, d);
    EXPECT_NEAR(d.Get(r.Get(0).first), 1.5 + v + (r.Get(1).first == r.Get(0).first ? v : 0), 1e-9);
}

// ---- elements ---------------------------------------------------------------------

TEST_F(GfTest, ElementMaskUsesBitElementPlusOne) {
    GfData gf;
    gf.AddElement(ElementType::jin);
    gf.AddElement(ElementType::guang);
    // Adding an element twice sets the same bit again, so the count stays at 2.
    gf.AddElement(ElementType::jin);
    // An element's bit is its enum value plus one: jin, value 0, is bit 1 and guang, value 7, is
    // bit 8, which makes 2 + 256 = 258.
    EXPECT_EQ(gf.GetElementMask(), (1 << 1) | (1 << 8));
    EXPECT_EQ(gf.GetElementCount(), 2);
    EXPECT_TRUE(gf.HasElement(ElementType::guang));
    EXPECT_FALSE(gf.HasElement(ElementType::mu));
    std::vector<ElementType> list;
    gf.GetElements(list);
    EXPECT_EQ(list, (std::vector<ElementType>{ElementType::jin, ElementType::guang}));
    // Bit 0 and bits beyond the eight are not elements.
    gf.SetElementMask(gf.GetElementMask() | 1 | (1 << 12));
    // The mask now holds 258 + 1 + 4096 = 4355, yet only the bits from 1 to 8 are counted.
    EXPECT_EQ(gf.GetElementCount(), 2);
    gf.ClearElements();
    EXPECT_EQ(gf.GetElementCount(), 0);
    EXPECT_EQ(gf.GetElementText(), "");
}

TEST_F(GfTest, ElementTextJoinsNamesInElementOrder) {
    LoadNumberedTexts();
    GfData gf;
    // Added in reverse on purpose: the text follows the element order, so mu with T205 stands
    // before feng with T287, and nothing is put between the names.
    gf.AddElement(ElementType::feng);
    gf.AddElement(ElementType::mu);
    EXPECT_EQ(gf.GetElementText(), "T205T287");
}

// ---- creation ---------------------------------------------------------------------

TEST_F(GfTest, CreationRollsQualitySeedAndElementsByGrade) {
    // Creation draws from the global generator, so its state is fixed to make the 300 techniques,
    // and the checks on what turns up among them, the same on each run.
    eng::Random::InitState(2024);
    GfManager m;
    bool sawAllEight = false;
    std::set<int> qualities;
    for (int i = 0; i < 300; ++i) {
        // Even rounds use grade 3, odd ones the grades 5 to 11, so both sides of the element rule
        // are met: one element below grade 5, one or more from there on.
        const int grade = i % 2 == 0 ? 3 : 5 + i % 7;
        const std::shared_ptr<GfData> gf = m.CreateGf(grade);
        ASSERT_TRUE(gf);
        // Ids are handed out in order from 0, so the round number is the id of the technique just
        // made.
        EXPECT_EQ(gf->GetId(), i);
        EXPECT_EQ(m.Get(i), gf);
        EXPECT_EQ(gf->GetGrade(), grade);
        EXPECT_GE(gf->GetSeed(), -9999);
        EXPECT_LT(gf->GetSeed(), 99999);
        qualities.insert(gf->GetQuality());
        if (grade < 5) {
            EXPECT_EQ(gf->GetElementCount(), 1);
        } else {
            EXPECT_GE(gf->GetElementCount(), 1);
            sawAllEight = sawAllEight || gf->GetElementCount() == 8;
        }
    }
    EXPECT_EQ(qualities, (std::set<int>{1, 2, 3, 4}));
    EXPECT_TRUE(sawAllEight);
    EXPECT_EQ(m.GetNextId(), 300);

    // This one takes id 300. It is removed again, and the next technique still gets 301.
    const std::shared_ptr<GfData> boss = m.CreateBossGf(4, 2);
    EXPECT_EQ(boss->GetQuality(), 3);
    m.RemoveGf(boss);
    // Removing a null pointer is allowed and changes nothing.
    m.RemoveGf(nullptr);
    EXPECT_EQ(m.Get(boss->GetId()), nullptr);
    EXPECT_EQ(m.CreateGf(0)->GetId(), 301);  // ids are never reused
}

// ---- study slots, texts -----------------------------------------------------------

TEST_F(GfTest, StudySlotsOpenByTotalLevel) {
    struct Case { int slot, big, small; bool open; };
    // Slot n opens on reaching realm n at its first small level: slot 47 is shut at 46,10 and open
    // at 47,1. Slot 0 is the exception and waits for small level 2 of realm 0.
    for (const Case c : {Case{0, 0, 1, false}, {0, 0, 2, true}, {1, 0, 10, false}, {1, 1, 1, true},
                         {47, 46, 10, false}, {47, 47, 1, true}}) {
        EXPECT_EQ(GfManager::IsSlotOpen(c.slot, c.big, c.small), c.open) << c.slot << " at " << c.big << "," << c.small;
    }
    EXPECT_EQ(GfManager::GetSlotCount(), 48);
}

TEST_F(GfTest, TextsComeFromTheirIds) {
    LoadNumberedTexts();
    EXPECT_EQ(GfManager::GetProficiencyText(0), "T20-1");
    // Levels 0 to 8 put level + 1 into text 20, while the last level, 9, has a text of its own.
    EXPECT_EQ(GfManager::GetProficiencyText(8), "T20-9");
    EXPECT_EQ(GfManager::GetProficiencyText(9), "T59");
    EXPECT_EQ(GfManager::GetQualityName(1), "T198");
    EXPECT_EQ(GfManager::GetQualityName(4), "T272");
    // A quality outside 1 to 4 answers with text 0 instead of failing; the end markers of the
    // element and attribute enums do the same.
    EXPECT_EQ(GfManager::GetQualityName(0), "T0");
    EXPECT_EQ(GfManager::GetElementName(ElementType::tu), "T208");
    EXPECT_EQ(GfManager::GetElementName(ElementType::count), "T0");
    struct AttrCase { AttrType a; const char* text; };
    // The text ids follow no even step, as T525 for gfsudu_tu and T397 for gfsudu_feng show, so
    // names are sampled from several groups.
    for (const AttrCase c : {AttrCase{AttrType::hp, "T36"}, {AttrType::sudu, "T128"}, {AttrType::baoji, "T39"},
                             {AttrType::gf_sudu, "T103"}, {AttrType::gfsudu_tu, "T525"},
                             {AttrType::gfsudu_feng, "T397"}, {AttrType::jiehou_rate, "T890"},
                             {AttrType::count, "T0"}}) {
        EXPECT_EQ(GfManager::GetAttrName(c.a), c.text);
    }
    EXPECT_EQ(GfManager::FormatAttrValue(12.5, false), "12.5");
    EXPECT_EQ(GfManager::FormatAttrValue(3, false), "3");
    EXPECT_NE(GfManager::GetAttrText(AttrType::atk, 0.44).find("T37"), std::string::npos);
    EXPECT_NE(GfManager::GetAttrText(AttrType::atk, 0.44).find("0.44"), std::string::npos);
    // Id 5 and grade 2 give a default name with 3005 in it. A custom name replaces the default one
    // as a whole.
    GfData named(5);
    named.SetGrade(2);
    EXPECT_NE(named.GetName().find("3005"), std::string::npos);
    named.SetCustomName("青莲剑诀");
    EXPECT_EQ(named.GetName(), "青莲剑诀");
}

// ---- numbers ----------------------------------------------------------------------

TEST_F(GfTest, RoundLargeKeepsSmallValuesAndRoundsHalvesToEven) {
    struct Case { double in, out; };
    // Values under 10000 stay as they are, larger ones go to thousands and those from a million to
    // ten thousands. Halves go to the even step: 14500 is 14.5 thousands and gives 14, 15500 is
    // 15.5 and gives 16.
    for (const Case c : {Case{9999.5, 9999.5}, {10000, 10000}, {14500, 14000}, {15500, 16000}, {1000000, 1000000},
                         {1245000, 1240000}, {1255000, 1260000}, {1234567, 1230000}}) {
        EXPECT_DOUBLE_EQ(GfManager::RoundLarge(c.in), c.out) << c.in;
    }
}

TEST_F(GfTest, DevourNeedIsEvenAndCutToTensFromFifty) {
    // From the secret-realm openings 10, 11, 13, 14, 17, 25, 30, 33, 40 of realms 0..8.
    struct Case { int level, need; };
    for (const Case c : {Case{0, 10}, {1, 12}, {2, 14}, {4, 20}, {5, 30}, {6, 38}, {7, 44}, {8, 50}}) {
        EXPECT_EQ(GfManager::GetDevourNeed(c.level), c.need) << c.level;
        // The factor is the inverse of half the need, so level 5 with a need of 30 gives 1/15. An
        // even need makes that half a whole number.
        EXPECT_DOUBLE_EQ(GfManager::GetDevourFactor(c.level), 2.0 / c.need);
    }
    // Runs from below the first level to well past the last of the 48 slots, so levels out of
    // range must also get a need that keeps the rules.
    for (int level = -1; level < 80; ++level) {
        const int n = GfManager::GetDevourNeed(level);
        EXPECT_EQ(n % 2, 0) << level;
        if (n >= 50) {
            EXPECT_EQ(n % 10, 0) << level;
        }
    }
}

TEST_F(GfTest, EnhancementRewardIsAnArithmeticSeriesFromGradePlusFive) {
    // The pair holds the amount for the stage and the total over the stages. Grade 0 has 18 stages
    // of 5 with no step between them, so the first and the last, 17, pay alike and add up to 90.
    EXPECT_EQ(GfManager::GetGfqhReward(0, 0), std::make_pair(5, 90));
    EXPECT_EQ(GfManager::GetGfqhReward(0, 17), std::make_pair(5, 90));
    // Grade 5: need 30, total 3900, 23 stages from 10 in steps of 7.
    EXPECT_EQ(GfManager::GetGfqhReward(5, 0), std::make_pair(10, 2001));
    // Stage 3 pays 10 + 3 × 7 = 31. The total over 23 stages is 23 × 10 + 7 × (22 × 23 / 2) = 230
    // + 1771 = 2001, the same whichever stage is asked for.
    EXPECT_EQ(GfManager::GetGfqhReward(5, 3), std::make_pair(31, 2001));
    for (int grade : {1, 9, 20, 47}) {
        const int step = GfManager::GetGfqhReward(grade, 1).first - GfManager::GetGfqhReward(grade, 0).first;
        EXPECT_EQ(GfManager::GetGfqhReward(grade, 0).first, grade + 5);
        // A grade has grade + 18 stages, and the step found between the first two has to hold up
        // to the last.
        for (int s = 1; s < grade + 18; ++s) {
            EXPECT_EQ(GfManager::GetGfqhReward(grade, s).first - GfManager::GetGfqhReward(grade, s - 1).first, step);
        }
    }
    EXPECT_EQ(GfManager::GetGfqhCost(3), 400);
}

// ---- enemies ----------------------------------------------------------------------

TEST_F(GfTest, EnemyStudiedTechniquesTurnPerfectAndSelfCreatedAboveGradeSeventeen) {
    // Perfect values do not depend on the seed: each open slot adds 21 × v at small level 10.
    auto perfectSum = [](int grade, int slots) {
        // The 21 is the level 10 weight, 10 + 10 + 1. The 1.3 for self-created ones goes in before
        // rounding; the other way round the last digit could differ.
        return slots * 21 * GfData::RoundByMagnitude(GfData::GetRollRange(grade, 4).second * 1.3);
    };
    AttrDict d18;
    // At grade 18 the slots 0 to 18 are open, which makes the 19 techniques of the expected sum.
    GfManager::AddEnemyGfAttrs(18, 10, 5000, d18);
    EXPECT_NEAR(Sum(d18), perfectSum(18, 19), 1e-6);

    AttrDict d17;
    GfManager::AddEnemyGfAttrs(17, 10, 5000, d17);
    const double plainTop = 18 * 21 * GfData::GetRollRange(17, 4).second;
    EXPECT_LE(Sum(d17), plainTop + 1e-6);
    // Plain rolls of quality 4 start at seven eighths of the top, 0.4375 of 0.5, so a sum above
    // 0.8 of the top leaves room for rounding and still shows that all 18 slots were counted.
    EXPECT_GT(Sum(d17), 0.8 * plainTop);

    // Only open slots count, and each steps the seed by 100.
    AttrDict one, expected;
    // At realm 0 only slot 0 is open. It uses the seed as given, 9, at quality 4 and with the
    // small level as the technique's level.
    GfManager::AddEnemyGfAttrs(0, 2, 9, one);
    GfData::CollectRolledAttrs(0, 4, 9, 2, false, false, expected);
    EXPECT_NEAR(Sum(one), Sum(expected), 1e-12);
    AttrDict closed;
    // Small level 1 is one short of what slot 0 needs, so nothing is added.
    GfManager::AddEnemyGfAttrs(0, 1, 9, closed);
    EXPECT_TRUE(closed.empty());
}

TEST_F(GfTest, EnemyDevouredTechniquesScaleWithSmallLevelAndRate) {
    auto devoured = [](int grade, int small, float rate) {
        AttrDict d;
        GfManager::AddEnemyBenmingGfAttrs(grade, small, 123, rate, d);
        return Sum(d);
    };
    // Still plain at grade 18, perfect and self-created from 19.
    double perfect19 = 0;
    // The devoured techniques cover the grades from 0 up to the enemy's own, one for each, and not
    // the enemy's grade repeated as with the studied ones. Their sum counts twice at small level
    // 10 and rate 1.
    for (int k = 0; k <= 19; ++k) perfect19 += 21 * GfData::RoundByMagnitude(GfData::GetRollRange(k, 4).second * 1.3);
    EXPECT_NEAR(devoured(19, 10, 1.0f), 2 * perfect19, 1e-6 * perfect19);
    double plainTop18 = 0;
    for (int k = 0; k <= 18; ++k) plainTop18 += 21 * GfData::GetRollRange(k, 4).second;
    EXPECT_LE(devoured(18, 10, 1.0f), 2 * plainTop18 * (1 + 1e-9));

    // Small level 1 gives a hundredth of small level 10, not a tenth, so the growth is steeper
    // than linear. The rate, by contrast, scales the result in proportion.
    EXPECT_NEAR(devoured(6, 1, 1.0f), 0.01 * devoured(6, 10, 1.0f), 1e-6);
    EXPECT_NEAR(devoured(6, 10, 0.5f), 0.5 * devoured(6, 10, 1.0f), 1e-9);
}

// ---- practice ---------------------------------------------------------------------

TEST_F(GfTest, PracticeAddsTheRatePerWholeTenTicks) {
    GfData gf;
    LvlExpTrack& track = gf.GetProficiency();
    // Fixed tables replace the real ones so the results can be worked out by hand: 7 for ten ticks
    // and 100 for a level.
    track.rateTable = [](int32_t) { return 7.0; };
    track.needTable = [](int32_t) { return LvlNeed{100, 10}; };
    gf.Practice(9);
    EXPECT_EQ(track.GetExp(), 0);
    // Two whole tens give 2 × 7 = 14. Neither the 5 ticks left over here nor the 9 from before are
    // saved up; together the 34 would have made 21.
    gf.Practice(25);
    EXPECT_EQ(track.GetExp(), 14);
    // Surplus carries whole levels and stops full on the last one.
    gf.Practice(200);
    EXPECT_EQ(track.GetLvl(), 1);
    EXPECT_EQ(track.GetExp(), 54);
    gf.Practice(100000);
    EXPECT_EQ(track.GetLvl(), 9);
    EXPECT_EQ(track.GetExp(), 100);
    // On the last level with full experience, more practice changes nothing and nothing spills
    // over.
    gf.Practice(100);
    EXPECT_EQ(track.GetExp(), 100);
    gf.ResetProficiency();
    EXPECT_FALSE(track.HasProgress());
}

TEST_F(GfTest, ProficiencyCountsOneMoreLevelWhenFull) {
    GfData gf;
    gf.SetGrade(1);
    gf.SetQuality(4);
    gf.SetPerfect(true);
    LvlExpTrack& track = gf.GetProficiency();
    track.needTable = [](int32_t) { return LvlNeed{100, 10}; };
    // Read after the setters, since grade, quality and the perfect flag decide the value.
    const double v = gf.GetRolls().Get(0).second;
    struct Case { int level; double exp, total; };
    // Level 8 with full experience counts as level 9 and adds the third roll.
    for (const Case c : {Case{0, 99, 0}, {0, 100, 2 * v}, {8, 50, 16 * v}, {8, 100, 19 * v}, {9, 100, 21 * v}}) {
        track.SetLvl(c.level);
        track.SetExp(c.exp);
        AttrDict d;
        gf.CollectAttrs(d);
        EXPECT_NEAR(Sum(d), c.total, 1e-9) << c.level << "/" << c.exp;
    }
}

// The rolls are kept between uses; every change of what they are drawn from
// draws them again, and they stay exactly the freshly drawn values.
TEST_F(GfTest, KeptRollsFollowEveryChangeOfTheirSource) {
    GfData gf;
    // From level 9 the third roll counts too, so an outdated third roll would also show in the
    // collected attributes.
    gf.GetProficiency().SetLvl(9);
    auto expectFresh = [&](const char* step) {
        const AddEffectList fresh =
            GfData::RollAttrs(gf.GetGrade(), gf.GetQuality(), gf.GetSeed(), gf.IsPerfect(), gf.IsZiChuang());
        const AddEffectList kept = gf.GetRolls();
        for (int k = 0; k < GfData::kRollCount; ++k) {
            EXPECT_EQ(kept.Get(k), fresh.Get(k)) << step << " roll " << k;
        }
        AttrDict viaKept, viaFresh;
        gf.CollectAttrs(viaKept);
        GfData::CollectRolledAttrs(gf.GetGrade(), gf.GetQuality(), gf.GetSeed(), 9, gf.IsPerfect(),
                                   gf.IsZiChuang(), viaFresh);
        EXPECT_EQ(Entries(viaKept), Entries(viaFresh)) << step;
    };
    gf.SetGrade(3);
    gf.SetQuality(2);
    gf.SetSeed(1234);
    expectFresh("first use");
    // Nothing changed since the last call, so this one covers the rolls that are already kept.
    expectFresh("second use");
    // From here one source changes at a time with a check after it, so a failure names the setter
    // that did not have the rolls drawn again.
    gf.SetSeed(1235);
    expectFresh("seed");
    gf.SetGrade(12);
    expectFresh("grade");
    gf.SetQuality(3);
    expectFresh("quality");
    gf.SetZiChuang(true);
    expectFresh("self-created");
    gf.SetPerfect(true);
    expectFresh("perfect");
    // The level is no source of the rolls: it only changes their weight when they are collected,
    // and the third one drops out again.
    gf.GetProficiency().SetLvl(3);
    AttrDict atThree, fresh;
    gf.CollectAttrs(atThree);
    GfData::CollectRolledAttrs(12, 3, 1235, 3, true, true, fresh);
    EXPECT_EQ(Entries(atThree), Entries(fresh)) << "level";
}

TEST_F(GfTest, LevelRowIsCachedAndScalesWithTheRealm) {
    // The cache is shared by the whole program, so it is emptied first to have the row worked out
    // here and not taken from an earlier test.
    GfManager::ClearLvlRowCache();
    const GfLvlRow a = GfManager::CalcGfLvlRow(3, 4);
    EXPECT_EQ(a.init, 100);
    EXPECT_GT(a.rate, 0);
    EXPECT_GT(a.need, 0);
    // The row of one grade and level never changes.
    eng::Random::InitState(99);
    const GfLvlRow b = GfManager::CalcGfLvlRow(3, 4);
    EXPECT_EQ(a.rate, b.rate);
    EXPECT_EQ(a.need, b.need);
    // Within a grade the rate is shared and the needs follow the level weights.
    EXPECT_EQ(GfManager::CalcGfLvlRow(3, 0).rate, a.rate);
    // Within a grade the last level needs more than the first, and the same level needs more at a
    // higher grade.
    EXPECT_LT(GfManager::CalcGfLvlRow(3, 0).need, GfManager::CalcGfLvlRow(3, 9).need);
    EXPECT_LT(GfManager::CalcGfLvlRow(2, 9).need, GfManager::CalcGfLvlRow(12, 9).need);
    // Out-of-range grades and levels answer without failing.
    for (int g : {-1, 48, 60}) {
        const GfLvlRow r = GfManager::CalcGfLvlRow(g, 12);
        EXPECT_GE(r.need, 0) << g;
    }
}

// ---- save element -----------------------------------------------------------------

TEST_F(GfTest, RegistryRoundTripsEveryTechnique) {
    GfManager m;
    eng::Random::InitState(7);
    std::shared_ptr<GfData> plain = m.CreateGf(0);
    std::shared_ptr<GfData> rich = m.CreateGf(6);
    // The name holds characters that mean something in XML, so it comes back whole only if it is
    // escaped on writing and unescaped on reading.
    rich->SetCustomName("太虚<剑>&\"诀\"");
    rich->SetPerfect(true);
    rich->SetZiChuang(true);
    rich->GetProficiency().SetLvl(3);
    rich->GetProficiency().SetExp(12.5);
    // Leaves a gap at id 0. The next id, 3, then differs from the count, 2, so it has to be saved
    // and cannot be taken from the number of techniques.
    m.RemoveById(plain->GetId());
    m.CreateGf(2);

    const std::string text = test::XmlOf(m);
    GfManager back;
    ASSERT_TRUE(Load(back, text)) << text;
    // Writing the loaded registry again compares what is saved in one go; the checks below then
    // name single fields.
    EXPECT_EQ(test::XmlOf(back), text);
    EXPECT_EQ(back.GetNextId(), 3);
    EXPECT_EQ(back.GetCount(), 2);
    const std::shared_ptr<GfData> r = back.Get(1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetCustomName(), rich->GetCustomName());
    EXPECT_TRUE(r->IsPerfect());
    EXPECT_TRUE(r->IsZiChuang());
    EXPECT_EQ(r->GetElementMask(), rich->GetElementMask());
    EXPECT_EQ(r->GetProficiency().GetLvl(), 3);
    EXPECT_EQ(r->GetProficiency().GetExp(), 12.5);
    EXPECT_EQ(r->GetSeed(), rich->GetSeed());
    EXPECT_EQ(back.CreateGf(1)->GetId(), 3);
    // An empty log shows that the reader knows what the writer puts out. The message is built only
    // on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(GfTest, EmptyRegistryWritesNoListAndKeepsItsNextId) {
    GfManager m;
    m.CreateGf(0);
    m.RemoveById(0);
    const std::string text = test::XmlOf(m);
    EXPECT_EQ(text.find(GfManager::kListTag), std::string::npos) << text;
    GfManager back;
    ASSERT_TRUE(Load(back, text));
    EXPECT_EQ(back.GetCount(), 0);
    // Id 0 was handed out and removed, so the saved next id stays 1 and the old id is not given
    // out again after loading.
    EXPECT_EQ(back.GetNextId(), 1);
}

TEST_F(GfTest, ReaderLogsAndSkipsWhatItDoesNotKnow) {
    GfManager m;
    ASSERT_TRUE(Load(m, "<gongfas nextid=\"5\" colour=\"red\"><list>"
                        "<gf id=\"4\" grade=\"2\" quality=\"3\" seed=\"-8\" elements=\"6\" aura=\"1\">"
                        "<rolls/><charm/></gf></list><extra/></gongfas>"));
    const std::shared_ptr<GfData> gf = m.Get(4);
    ASSERT_TRUE(gf);
    EXPECT_EQ(gf->GetGrade(), 2);
    EXPECT_EQ(gf->GetQuality(), 3);
    EXPECT_EQ(gf->GetSeed(), -8);
    // The mask 6 has bits 1 and 2 set, which makes two elements.
    EXPECT_EQ(gf->GetElementCount(), 2);
    EXPECT_EQ(gf->GetCustomName(), "");
    EXPECT_FALSE(gf->GetProficiency().HasProgress());
    // One line for each unknown name, two attributes and two elements. The empty rolls element
    // brings no line, and attributes that are left out keep their defaults without one.
    ASSERT_EQ(log_.size(), 4u);
    for (const char* name : {"colour", "aura", "charm", "extra"}) {
        EXPECT_TRUE(std::any_of(log_.begin(), log_.end(), [&](const std::string& l) {
            return l.find(name) != std::string::npos;
        })) << name;
    }
}

TEST_F(GfTest, DamagedElementsFailTheRead) {
    // Each text breaks one rule: numbers that do not parse or have a fraction, an empty mask, a
    // seed beyond 32 bits, a proficiency without its colon or with a bad half, and an id used
    // twice.
    for (const char* xml : {
             "<gongfas nextid=\"x\"/>",
             "<gongfas nextid=\"2\"><list><gf id=\"1\" grade=\"2.5\"/></list></gongfas>",
             "<gongfas nextid=\"2\"><list><gf id=\"1\" elements=\"\"/></list></gongfas>",
             "<gongfas nextid=\"2\"><list><gf id=\"1\" seed=\"99999999999\"/></list></gongfas>",
             "<gongfas nextid=\"2\"><list><gf id=\"1\" prof=\"3\"/></list></gongfas>",
             "<gongfas nextid=\"2\"><list><gf id=\"1\" prof=\"3:abc\"/></list></gongfas>",
             "<gongfas nextid=\"2\"><list><gf id=\"1\" prof=\"x:1\"/></list></gongfas>",
             "<gongfas nextid=\"2\"><list><gf id=\"1\"/><gf id=\"1\"/></list></gongfas>",
         }) {
        GfManager m;
        // Puts a technique in beforehand, so the count of 0 shows that a failed read leaves
        // neither the old content nor the part read before the damage, such as the first of the
        // two equal ids.
        m.CreateGf(0);
        EXPECT_FALSE(Load(m, xml)) << xml;
        EXPECT_EQ(m.GetCount(), 0) << xml;
    }
}

}  // namespace
}  // namespace lingtai
