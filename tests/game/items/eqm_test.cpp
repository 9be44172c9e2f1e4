/*
 * Tests pieces of equipment, the registry that owns their ids and saves them, and the attribute
 * sums given to enemies. A piece's rolls follow from grade, slot, quality, seed and the perfect
 * flag alone, so the tests draw them again and compare them with what the piece reports. Enemy
 * sums are checked against values built from GetAttrRange and the rounding of GfData. Registry
 * tests write XML, read it into another manager and compare the text, and those that depend on
 * random draws fix the seed first.
 */
#include "game/items/EqmData.h"
#include "game/items/EqmManager.h"
#include "game/items/GfData.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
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

using test::Entries;
using test::Sum;

// Load and log_, used by the registry tests, come from the base fixture.
class EqmTest : public test::LogCaptureTest {};

// The order matters: the test of main attributes pairs entry k with its own table by index.
constexpr EqmSlot kSlots[] = {EqmSlot::wuqi,  EqmSlot::hujia,      EqmSlot::toukui, EqmSlot::yaodai,
                              EqmSlot::xiezi, EqmSlot::xiangliang, EqmSlot::jiezhi, EqmSlot::shouhuan};

// ---- rolls ------------------------------------------------------------------------

TEST_F(EqmTest, MainAttributeOfEachSlot) {
    const AttrType expected[] = {AttrType::atk,    AttrType::def,       AttrType::baoji,    AttrType::hp,
                                 AttrType::shanbi, AttrType::mingzhong, AttrType::rengxing, AttrType::sudu};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(EqmData::GetMainAttr(kSlots[k]), expected[k]) << k;
    // A slot from a damaged save answers as the weapon instead of reading past the table.
    EXPECT_EQ(EqmData::GetMainAttr(static_cast<EqmSlot>(12)), AttrType::atk);
}

TEST_F(EqmTest, RangeSpansAQuarterOfHalfTheGradeValuePerQuality) {
    // Grade 0: G = 10, quality 1 spans G/4 .. 5G/16 and quality 4 spans 7G/16 .. G/2.
    EXPECT_EQ(EqmData::GetAttrRange(0, EqmSlot::wuqi, 1), std::make_pair(2.5, 3.125));
    // The bounds are sixteenths of 10, which a double holds exactly, so the pairs can be compared
    // without a tolerance.
    EXPECT_EQ(EqmData::GetAttrRange(0, EqmSlot::xiezi, 4), std::make_pair(4.375, 5.0));
}

TEST_F(EqmTest, RollsRepeatAndPickTwoDistinctSecondaries) {
    for (EqmSlot slot : kSlots) {
        // The seeds run over the same span that CreateEqm draws from, -9999 up to but not
        // including 99999, negative ones included.
        for (int seed = -9999; seed < 99999; seed += 4111) {
            const AddEffectList a = EqmData::RollAttrs(7, slot, 3, seed, false);
            const AddEffectList b = EqmData::RollAttrs(7, slot, 3, seed, false);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(a.Get(k), b.Get(k));
            const AttrType main = a.Get(0).first, s1 = a.Get(1).first, s2 = a.Get(2).first;
            EXPECT_EQ(main, EqmData::GetMainAttr(slot));
            // The three attributes must all differ. Otherwise two rolls would add up on one
            // attribute and CollectAttrs would give fewer than three entries.
            EXPECT_NE(s1, s2);
            for (AttrType s : {s1, s2}) {
                EXPECT_NE(s, main);
                EXPECT_GE(static_cast<int>(s), 0);
                // Secondaries come from the first eight attribute values, the same set that serves
                // as main attributes of the slots.
                EXPECT_LE(static_cast<int>(s), 7);
            }
        }
    }
}

TEST_F(EqmTest, PerfectPieceRollsTheTopAndAFifthOfItForSecondaries) {
    struct Case { int grade; };
    for (const Case c : {Case{0}, {5}, {9}, {20}}) {
        const double high = EqmData::GetAttrRange(c.grade, EqmSlot::jiezhi, 4).second;
        // The seed has no say in the values of a perfect piece: the main roll is the top of the
        // range, so any number would do here.
        const AddEffectList r = EqmData::RollAttrs(c.grade, EqmSlot::jiezhi, 4, 555, true);
        EXPECT_DOUBLE_EQ(r.Get(0).second, GfData::RoundByMagnitude(high)) << c.grade;
        // The two roundings must run in this order, as in the roll itself: a fifth of the top is
        // first rounded half to even, and that result is rounded by magnitude. For grade 0 this is
        // 5 * 0.2 = 1.
        const double sub = GfData::RoundByMagnitude(GfData::RoundHalfEven(high * 0.2, 2));
        EXPECT_DOUBLE_EQ(r.Get(1).second, sub) << c.grade;
        EXPECT_DOUBLE_EQ(r.Get(2).second, sub) << c.grade;
    }
    // Grade 0 quality 4: main 5, secondaries 1.
    const AddEffectList r = EqmData::RollAttrs(0, EqmSlot::wuqi, 4, 1, true);
    EXPECT_EQ(r.Get(0).second, 5.0);
    EXPECT_EQ(r.Get(1).second, 1.0);
}

TEST_F(EqmTest, PlainRollsStayInHundredthsOfTheRange) {
    for (int seed = 0; seed < 200; seed += 13) {
        const auto [low, high] = EqmData::GetAttrRange(1, EqmSlot::hujia, 2);
        const AddEffectList r = EqmData::RollAttrs(1, EqmSlot::hujia, 2, seed, false);
        const double main = r.Get(0).second;
        // The roll is drawn in hundredths, so the low end is cut to hundredths first, and the
        // extra slack leaves room for the rounding by magnitude.
        EXPECT_GE(main, std::trunc(low * 100) / 100 - 0.05);
        EXPECT_LE(main, high + 0.06);
        // Checks for at most two decimals. Most hundredths have no exact binary form, hence the
        // small tolerance.
        EXPECT_NEAR(main * 100, std::round(main * 100), 1e-6);
    }
}

TEST_F(EqmTest, CollectAddsTheThreeRolls) {
    EqmData piece(3);
    piece.SetGrade(2);
    piece.SetQuality(4);
    piece.SetSeed(-42);
    piece.SetSlot(EqmSlot::yaodai);
    AttrDict d;
    // The belt's main attribute is also hp, so this shows that collecting adds to an existing
    // entry and does not overwrite it. Secondaries never repeat the main attribute, so hp gains
    // only the first roll.
    d.Add(AttrType::hp, 10);
    piece.CollectAttrs(d);
    const AddEffectList r = piece.GetRolls();
    EXPECT_DOUBLE_EQ(d.Get(AttrType::hp), 10 + r.Get(0).second);
    // The sum covers the secondaries without knowing which attributes the seed picked.
    EXPECT_NEAR(Sum(d), 10 + r.Get(0).second + r.Get(1).second + r.Get(2).second, 1e-12);
}

// Kept rolls are the freshly drawn ones after any change of what they come from.
TEST_F(EqmTest, KeptRollsFollowEveryChangeOfTheirSource) {
    EqmData piece(5);
    // Draws the rolls anew from the piece's current values and compares both ways of reading them.
    // Entries keeps the order of adding, so the kept rolls must also be collected in the same
    // order as fresh ones.
    auto expectFresh = [&](const char* step) {
        const AddEffectList fresh =
            EqmData::RollAttrs(piece.GetGrade(), piece.GetSlot(), piece.GetQuality(), piece.GetSeed(), piece.IsPerfect());
        AttrDict viaKept, viaFresh;
        piece.CollectAttrs(viaKept);
        EqmData::CollectRolledAttrs(piece.GetGrade(), piece.GetSlot(), piece.GetQuality(), piece.GetSeed(),
                                    piece.IsPerfect(), viaFresh);
        EXPECT_EQ(Entries(viaKept), Entries(viaFresh)) << step;
        for (int k = 0; k < EqmData::kRollCount; ++k) EXPECT_EQ(piece.GetRolls().Get(k), fresh.Get(k)) << step;
    };
    piece.SetGrade(4);
    piece.SetQuality(1);
    piece.SetSeed(99);
    expectFresh("first use");
    expectFresh("second use");
    // Each setter from here on follows a use of the piece, when its rolls are already kept. A
    // setter that failed to drop them would show the old values in the next check.
    piece.SetSeed(-7);
    expectFresh("seed");
    piece.SetGrade(9);
    expectFresh("grade");
    piece.SetSlot(EqmSlot::xiezi);
    expectFresh("slot");
    piece.SetQuality(4);
    expectFresh("quality");
    piece.SetPerfect(true);
    expectFresh("perfect");
}

// ---- rules ------------------------------------------------------------------------

TEST_F(EqmTest, DevourNeed) {
    struct Case { int lvl, need; };
    for (const Case c : {Case{0, 4}, {1, 8}, {2, 10}, {3, 20}, {5, 40}, {24, 820}}) {
        EXPECT_EQ(EqmManager::GetDevourNeed(c.lvl), c.need) << c.lvl;
        // The factor is the share that one unit of the need fills: a need of 4 gives 0.25.
        EXPECT_FLOAT_EQ(EqmManager::GetDevourFactor(c.lvl), 1.0f / static_cast<float>(c.need));
    }
    // Level -1 is included because the need is used as a divisor and must stay at 4 or more even
    // there. Needs from 10 up are whole tens, smaller ones only even.
    for (int lvl = -1; lvl < 100; ++lvl) {
        const int n = EqmManager::GetDevourNeed(lvl);
        EXPECT_GE(n, 4);
        EXPECT_EQ(n % 2, 0) << lvl;
        if (n >= 10) {
            EXPECT_EQ(n % 10, 0) << lvl;
        }
    }
}

TEST_F(EqmTest, EnhancementNeedAndStageReward) {
    EXPECT_EQ(EqmManager::GetEnhanceNeed(0), 200);
    // Both values fit 200 * (level + 1): 200 for level 0 and 200 * 8 = 1600 for level 7.
    EXPECT_EQ(EqmManager::GetEnhanceNeed(7), 1600);
    EXPECT_EQ(EqmManager::GetEqmqhReward(0, 4), std::make_pair(5, 90));
    // Grade 5: 40 pieces, total 10400, 23 stages from 10 in steps of 20.
    EXPECT_EQ(EqmManager::GetEqmqhReward(5, 0), std::make_pair(10, 5290));
    // Stage 22 is the last of the 23: 10 + 22 * 20 = 450. The second number is the sum over all
    // stages, 23 * (10 + 450) / 2 = 5290.
    EXPECT_EQ(EqmManager::GetEqmqhReward(5, 22), std::make_pair(450, 5290));
}

TEST_F(EqmTest, EnemyEquipmentAddsWeightsBelowGradeFortyAndValuesFromThere) {
    AttrDict none;
    EqmManager::AddEnemyEqmAttrs(0, 10, 1, none);
    EqmManager::AddEnemyBenmingEqmAttrs(0, 10, 1, 1.0f, none);
    // Grade 0 must leave the dictionary without entries, not with entries of value zero.
    EXPECT_TRUE(none.empty());

    // Grade 1, small 10: 1, 0.2 and 0.2 per slot, whatever was rolled.
    AttrDict low;
    EqmManager::AddEnemyEqmAttrs(1, 10, 77, low);
    EXPECT_NEAR(Sum(low), 8 * 1.4, 1e-5);
    // A lower bound only, since secondaries of other slots may land on the same attribute and
    // raise it above 1.
    for (EqmSlot slot : kSlots) EXPECT_GE(low.Get(EqmData::GetMainAttr(slot)), 1.0 - 1e-6);
    AttrDict lowSmall;
    EqmManager::AddEnemyEqmAttrs(1, 1, 77, lowSmall);
    // At small level 1 the same 11.2 shrinks by the factor 0.19, to 2.128.
    EXPECT_NEAR(Sum(lowSmall), 8 * 1.4 * 0.19, 1e-5);

    // Grade 40 rolls perfect pieces, so the sum is known.
    const double high = EqmData::GetAttrRange(40, EqmSlot::wuqi, 4).second;
    const double main = GfData::RoundByMagnitude(high);
    const double sub = GfData::RoundByMagnitude(GfData::RoundHalfEven(high * 0.2, 2));
    AttrDict top;
    EqmManager::AddEnemyEqmAttrs(40, 10, 77, top);
    // Secondaries are weighted by 0.2 again here, although sub is already a fifth of the top. One
    // range serves all eight slots because it does not depend on the slot, and the tolerance is
    // relative as the sums are large.
    EXPECT_NEAR(Sum(top), 8 * (main + 2 * 0.2 * sub), 1e-6 * Sum(top));
}

TEST_F(EqmTest, EnemyNatalEquipmentScalesWithSmallLevelAndRate) {
    auto natal = [](int grade, int small, float rate) {
        AttrDict d;
        EqmManager::AddEnemyBenmingEqmAttrs(grade, small, 314, rate, d);
        return Sum(d);
    };
    // Small level 1 gives a hundredth of level 10, a steeper drop than the 0.19 of plain
    // equipment. The fixed seed inside the lambda makes both calls use the same rolls, so the
    // ratio is meaningful.
    EXPECT_NEAR(natal(6, 1, 1.0f), 0.01 * natal(6, 10, 1.0f), 1e-6 * natal(6, 10, 1.0f));
    EXPECT_NEAR(natal(6, 10, 2.0f), 2 * natal(6, 10, 1.0f), 1e-6 * natal(6, 10, 1.0f));
    // From grade 20 every piece is perfect: the sum no longer depends on the seed.
    double perfect = 0;
    // Natal equipment adds up the pieces of every grade from 0 to the given one, so the expected
    // value is a sum over 21 grades. Secondaries count in full here, without the 0.2 weight.
    for (int g = 0; g <= 20; ++g) {
        const double high = EqmData::GetAttrRange(g, EqmSlot::wuqi, 4).second;
        perfect += GfData::RoundByMagnitude(high) + 2 * GfData::RoundByMagnitude(GfData::RoundHalfEven(high * 0.2, 2));
    }
    EXPECT_NEAR(natal(20, 10, 1.0f), 8 * perfect, 1e-6 * perfect);
}

// ---- registry ---------------------------------------------------------------------

TEST_F(EqmTest, CreationAndRemoval) {
    // The test needs all eight slots and all four qualities to turn up in 200 draws, and a fixed
    // seed makes that outcome repeatable.
    eng::Random::InitState(11);
    EqmManager m;
    std::set<int> slots, qualities;
    for (int i = 0; i < 200; ++i) {
        const std::shared_ptr<EqmData> p = m.CreateEqm(i % 2 == 0);
        ASSERT_TRUE(p);
        // Ids count up from 0 in the order of creation, and pieces that are not persisted use up
        // ids too.
        EXPECT_EQ(p->GetId(), i);
        EXPECT_EQ(p->IsPersisted(), i % 2 == 0);
        EXPECT_EQ(p->GetGrade(), 1);
        EXPECT_GE(p->GetSeed(), -9999);
        EXPECT_LT(p->GetSeed(), 99999);
        slots.insert(static_cast<int>(p->GetSlot()));
        qualities.insert(p->GetQuality());
    }
    EXPECT_EQ(slots.size(), 8u);
    EXPECT_EQ(qualities, (std::set<int>{1, 2, 3, 4}));
    m.RemoveEqm(m.Get(5));
    // Removing null is allowed and changes nothing, so only one piece is missing from the count.
    m.RemoveEqm(nullptr);
    EXPECT_EQ(m.Get(5), nullptr);
    EXPECT_EQ(m.GetCount(), 199);
}

TEST_F(EqmTest, RegistryRoundTripsAndKeepsTheSavedNextId) {
    EqmManager m;
    eng::Random::InitState(3);
    m.CreateEqm(true)->SetPerfect(true);
    const std::shared_ptr<EqmData> zero = m.CreateEqm(true);
    // Grade, seed and slot are all zero here, to show that zeros are written out and not left to a
    // default.
    zero->SetGrade(0);
    zero->SetSeed(0);
    zero->SetSlot(EqmSlot::wuqi);
    m.CreateEqm(false);
    // Id 2 is used and given back, so the highest id left is 1 while the next id is 3. A reader
    // that worked out the next id from the pieces would hand out 2 again.
    m.RemoveById(2);

    const std::string text = test::XmlOf(m);
    EXPECT_NE(text.find("slot=\"0\""), std::string::npos) << "zeros are written: " << text;
    EqmManager back;
    ASSERT_TRUE(Load(back, text)) << text;
    EXPECT_EQ(test::XmlOf(back), text);
    EXPECT_TRUE(back.Get(0)->IsPerfect());
    EXPECT_FALSE(back.Get(1)->IsPerfect());
    EXPECT_EQ(back.Get(0)->GetSlot(), m.Get(0)->GetSlot());
    EXPECT_EQ(back.Get(0)->GetSeed(), m.Get(0)->GetSeed());
    EXPECT_EQ(back.CreateEqm(true)->GetId(), 3);
    // An empty log shows that the reader knows everything the writer puts out.
    EXPECT_TRUE(log_.empty());

    EqmManager empty;
    const std::string emptyText = test::XmlOf(empty);
    EXPECT_EQ(emptyText.find(EqmManager::kListTag), std::string::npos);
    // Loading goes into a registry that still holds pieces: the missing list must clear them and
    // take the next id back to 0.
    ASSERT_TRUE(Load(back, emptyText));
    EXPECT_EQ(back.GetCount(), 0);
    EXPECT_EQ(back.GetNextId(), 0);
}

TEST_F(EqmTest, ReaderSkipsUnknownsAndFailsOnDamage) {
    EqmManager m;
    ASSERT_TRUE(Load(m, "<equipments nextid=\"9\"><list>"
                        "<eqm id=\"8\" slot=\"3\" perfect=\"0\" shine=\"2\"><rolls/><gem/></eqm>"
                        "</list></equipments>"));
    const std::shared_ptr<EqmData> p = m.Get(8);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetSlot(), EqmSlot::yaodai);
    EXPECT_TRUE(p->IsPerfect()) << "the marker sets the flag whatever its value";
    EXPECT_EQ(p->GetGrade(), 0);
    // Two lines for three oddities: the rolls child is accepted silently, and only shine and gem
    // are reported.
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_NE(log_[0].find("shine"), std::string::npos);
    EXPECT_NE(log_[1].find("gem"), std::string::npos);

    for (const char* xml : {
             "<equipments nextid=\"\"/>",
             "<equipments nextid=\"1\"><list><eqm id=\"0\" slot=\"two\"/></list></equipments>",
             "<equipments nextid=\"1\"><list><eqm id=\"0\" slot=\"8\"/></list></equipments>",
             "<equipments nextid=\"1\"><list><eqm id=\"0\" slot=\"-1\"/></list></equipments>",
             "<equipments nextid=\"1\"><list><eqm id=\"0\" quality=\"1e3\"/></list></equipments>",
             "<equipments nextid=\"3\"><list><eqm id=\"2\"/><eqm id=\"2\"/></list></equipments>",
         }) {
        EqmManager bad;
        // The manager holds a piece before the read, so a count of 0 shows that a failed read
        // leaves neither the old pieces nor those read before the damage.
        bad.CreateEqm(true);
        EXPECT_FALSE(Load(bad, xml)) << xml;
        EXPECT_EQ(bad.GetCount(), 0) << xml;
    }
}

// ---- texts ------------------------------------------------------------------------

TEST_F(EqmTest, SlotNamesAndTitles) {
    // Each text now reads as T and its own number, so a returned name shows which text was asked
    // for.
    ASSERT_EQ(test::LoadNumberedTexts(test::kNamedTextCount), 0);
    EXPECT_EQ(EqmManager::GetSlotName(EqmSlot::wuqi), "T647");
    EXPECT_EQ(EqmManager::GetSlotName(EqmSlot::jiezhi), "T653");
    // The numbers do not simply run on by slot: 647 + 6 gives 653 for jiezhi, but shouhuan is 655
    // and not 654.
    EXPECT_EQ(EqmManager::GetSlotName(EqmSlot::shouhuan), "T655");
    EXPECT_EQ(EqmManager::GetSlotName(static_cast<EqmSlot>(-1)), "T" + std::to_string(ToInt(Txt::EqmSlotUnknown)));
    EXPECT_EQ(EqmManager::GetQualityName(2), "T199");
    const std::string title = EqmManager::GetEqmTitle(3, 4, EqmSlot::hujia);
    // The title is searched for its parts, so their order and what stands between them are left
    // open.
    for (const std::string& part : {EqmManager::GetGradeName(3), std::string("T272"), std::string("T648")}) {
        EXPECT_NE(title.find(part), std::string::npos) << title;
    }
    EXPECT_EQ(EqmManager::GetSlotUnlockLvl(EqmSlot::xiezi), std::make_pair(1, 1));
}

}  // namespace
}  // namespace lingtai
