// The character rules reaching the rest of a running game.
#include "game/battles/SectMemberData.h"
#include "game/characters/DuJieTermInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/EqmData.h"
#include "game/items/GfData.h"
#include "game/screens/AchieveData.h"
#include "game/shell/GameEvent.h"
#include "game/shell/TextTable.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lingtai {
namespace {

// Runs whole games and checks that the character rules take effect through the game's managers:
// ageing, equipment, practice, devouring, sects, breakthroughs and achievements. Tests change the
// player, then advance ticks or force a rate computation, and read the outcome from the same
// player, items and managers. WiringTest supplies a new game whose player has an element point.
// QueuedMessages picks the text tips out of the event queue and skips other kinds of events.
std::vector<std::string> QueuedMessages(GameData& data) {
    std::vector<std::string> out;
    for (const auto& e : data.eventManager.Queue())
        if (auto* t = dynamic_cast<TextTipsEvent*>(e.get())) out.push_back(t->GetMessage());
    return out;
}

// A fresh 18-year-old with a lifespan of 100 lives 82 years of ticks: the
// first year ends on tick 361, so the hundredth birthday is tick 82 × 360 + 1.
TEST(WiringLifespan, NewPlayerLivesEightyTwoYears) {
    test::GameHarness h;
    h.EnterNewGame();
    auto p = h.data().GetPlayer();
    ASSERT_TRUE(p);
    p->SetLinggenPoint(ElementType::jin, 1);
    const int64_t life = 82 * 360;
    for (int64_t done = 0; done < life;) {
        // Capping the step at what is left makes the total land on exactly 29520 ticks: 134 steps
        // of 220 and a last one of 40.
        const int64_t n = std::min<int64_t>(220, life - done);
        h.data().AdvanceTicks(n);
        done += n;
        ASSERT_FALSE(p->IsDead()) << "died after " << done << " ticks at age " << p->GetAge();
    }
    // Tick 29520 is the last day of the 99th year, so the player is still alive and no death
    // message may be queued yet.
    EXPECT_EQ(p->GetAge(), 99);
    EXPECT_EQ(p->GetDay(), 360);
    EXPECT_FALSE(h.data().tickManager.halted);
    const auto death = TextTable::GetText(Txt::DeathByAge);
    for (const auto& m : QueuedMessages(h.data())) EXPECT_NE(m, death);

    // This single tick starts the hundredth year. Age, death, the halted clock and the queued
    // message all have to change with it.
    h.data().AdvanceTicks(1);
    EXPECT_EQ(p->GetAge(), 100);
    EXPECT_TRUE(p->IsDead());
    EXPECT_TRUE(h.data().tickManager.halted);
    const auto queued = QueuedMessages(h.data());
    EXPECT_NE(std::find(queued.begin(), queued.end(), death), queued.end());
}


// A new game in the harness: a young player with one element, so every gain
// and practice rate is above 0.
class WiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.EnterNewGame();
        p = h.data().GetPlayer();
        ASSERT_TRUE(p);
        p->SetLinggenPoint(ElementType::jin, 1);
    }
    // The totals gained between two rate computations.
    static void ExpectGained(const AttrDict& before, const AttrDict& after, const AttrDict& expected) {
        // With nothing expected the loop would pass without comparing a value. The small tolerance
        // covers rounding, since the gain is a difference of two sums.
        ASSERT_FALSE(expected.empty());
        for (const auto& [attr, v] : expected)
            EXPECT_NEAR(after.Get(attr) - before.Get(attr), v, 1e-9) << static_cast<int>(attr);
    }
    GameData& data() { return h.data(); }

    test::GameHarness h;
    std::shared_ptr<PeoInfo> p;
};

TEST_F(WiringTest, EquippedTechniqueAndPieceCountInTheTotals) {
    // Forces a fresh computation so the baseline is current. It is held as a copy, because the
    // second computation changes the player's totals.
    p->CalcResAddRate(true);
    const AttrDict before = p->GetAttrTotals();

    auto gf = data().gfManager.CreateGf(0);
    ASSERT_TRUE(gf);
    gf->GetProficiency().SetLvl(3);
    p->AddOwnedGf(gf->GetId());
    p->EquipGf(0, gf->GetId());
    auto eqm = data().eqmManager.CreateEqm(true);
    ASSERT_TRUE(eqm);
    p->AddOwnedEqm(eqm->GetId());
    p->EquipEqm(static_cast<int>(eqm->GetSlot()), eqm->GetId());
    ASSERT_EQ(p->GetEquippedGf(0), gf);
    ASSERT_EQ(p->GetEquippedEqm(static_cast<int>(eqm->GetSlot())), eqm);

    p->CalcResAddRate(true);
    // Both objects add to one dictionary, since the totals mix their shares. gfOnly below is
    // collected apart to check the technique's own bonus set.
    AttrDict expected;
    gf->CollectAttrs(expected);
    eqm->CollectAttrs(expected);
    ExpectGained(before, p->GetAttrTotals(), expected);
    AttrDict gfOnly;
    gf->CollectAttrs(gfOnly);
    for (const auto& [attr, v] : gfOnly)
        EXPECT_DOUBLE_EQ(p->GetBonusSets().at(BonusSource::gf).attrs.Get(attr), v);

    // A technique's practice rate follows its grade row and its elements.
    const ResAddRateConfig rate = p->CalcGfRate(*gf);
    EXPECT_EQ(rate.gf_init_an, 100);
    // The arguments are grade 0 and level 3, the level set above; the row's need is what practice
    // has to reach.
    EXPECT_EQ(rate.gf_set_sn, GfManager::CalcGfLvlRow(0, 3).need);
    EXPECT_GT(rate.gf_cur_an, 0);
}

TEST_F(WiringTest, PracticeAdvancesTheEquippedTechniqueAndUnequipResetsIt) {
    auto gf = data().gfManager.CreateGf(0);
    p->AddOwnedGf(gf->GetId());
    p->EquipGf(0, gf->GetId());
    // Owned but not equipped: it goes through the same ticks and must make no progress.
    auto idle = data().gfManager.CreateGf(0);
    p->AddOwnedGf(idle->GetId());

    // Practice pays once per ten ticks, so 25 ticks give two gains and the other five add nothing
    // yet.
    data().AdvanceTicks(25);  // two whole tens
    const double rate = p->CalcGfRate(*gf).gf_cur_an;
    ASSERT_GT(rate, 0);
    const LvlExpTrack& track = gf->GetProficiency();
    // Two gains must stay below the need of level 0; otherwise the level would rise and the
    // comparisons below would not hold.
    ASSERT_LT(2 * rate, track.GetLvlNeed().need);
    EXPECT_EQ(track.GetLvl(), 0);
    EXPECT_EQ(track.GetExp(), 2 * rate);
    EXPECT_FALSE(idle->GetProficiency().HasProgress());

    p->UnequipGf(gf->GetId());
    EXPECT_FALSE(gf->GetProficiency().HasProgress());
}

TEST_F(WiringTest, DevouringRollsTheObjectsAsTheirOwnersDo) {
    auto gf = data().gfManager.CreateGf(2);
    ASSERT_TRUE(p->DevourGf(*gf));
    AttrDict atTen;
    // Rolls the attributes again from the object's own grade, quality, seed and flags, at level 10
    // although it was never practised. The devour sums must hold the same values, rounded to two
    // decimals.
    GfData::CollectRolledAttrs(gf->GetGrade(), gf->GetQuality(), gf->GetSeed(), 10, gf->IsPerfect(), gf->IsZiChuang(),
                               atTen);
    ASSERT_FALSE(atTen.empty());
    for (const auto& [attr, v] : atTen)
        EXPECT_DOUBLE_EQ(p->GetGfDevourSums().at(PeoInfo::MakeDevourKey(0, attr)), PeoManager::RoundTo(v, 2));

    auto eqm = data().eqmManager.CreateEqm(true);
    ASSERT_TRUE(p->DevourEqm(*eqm));
    // One devoured piece counts as one point on the track of its own slot.
    EXPECT_EQ(p->GetEqmDevourTrack(eqm->GetSlot()).GetExp(), 1);
    EXPECT_FALSE(p->GetEqmDevourSums().empty());
    // A piece from a damaged save with a slot outside the eight is refused.
    eqm->SetSlot(static_cast<EqmSlot>(42));
    EXPECT_FALSE(p->DevourEqm(*eqm));
}

TEST_F(WiringTest, SectMembershipPaysItsSalaryAndAddsItsBonus) {
    data().sectManager.JoinSect(3);
    auto sect = p->GetSect();
    ASSERT_TRUE(sect);
    EXPECT_EQ(sect->GetSectId(), 3);
    // The salary period is the office factor in years of 360 ticks: a factor of 2 would mean 720
    // ticks.
    const int64_t period = sect->GetOfficeFactor() * 360;
    ASSERT_GT(period, 0);

    // Stops one tick short, where nothing may be paid; the next tick brings the first salary. Two
    // more periods in a single call must pay twice, which makes three in all.
    data().AdvanceTicks(period - 1);
    EXPECT_EQ(sect->GetEarnedGongxian(), 0);
    data().AdvanceTicks(1);
    const int64_t one = sect->GetEarnedGongxian();
    EXPECT_GT(one, 0);
    data().AdvanceTicks(2 * period);
    EXPECT_EQ(sect->GetEarnedGongxian(), 3 * one);

    p->CalcResAddRate(true);
    AttrDict expected;
    sect->AddSectAttrs(expected);
    ASSERT_FALSE(expected.empty());
    for (const auto& [attr, v] : expected)
        EXPECT_DOUBLE_EQ(p->GetBonusSets().at(BonusSource::sect).attrs.Get(attr), v);

    // Leaving the sect ends salary and bonus.
    data().sectManager.LeaveSect();
    EXPECT_FALSE(p->GetSect());
}

TEST_F(WiringTest, BreakthroughConditionSeesTheBag) {
    p->SetLvl(4, 10);
    // The terms are computed anew on each call, so a change in the bag shows at once. The result
    // is empty if the level has no such term.
    auto wulinggen = [&] {
        std::vector<DuJieTermInfo> terms;
        PeoManager::GetDujieTerms(terms, *p);
        auto it = std::find_if(terms.begin(), terms.end(),
                               [](const DuJieTermInfo& t) { return t.type == DuJieTermType::wulinggen; });
        return it == terms.end() ? std::optional<DuJieTermInfo>{} : std::optional<DuJieTermInfo>{*it};
    };
    ASSERT_TRUE(wulinggen());
    EXPECT_EQ(wulinggen()->curv, 0);
    data().itemManager.AddItem(ItemId::dy_other_wxly, 0, 250);
    EXPECT_EQ(wulinggen()->curv, 250);
    EXPECT_TRUE(wulinggen()->isfinish);
}

TEST_F(WiringTest, NewGameBagAndBreakthroughAchievements) {
    // The new game's bag holds its starting content.
    EXPECT_EQ(data().itemManager.GetItemCount(ItemId::NULL_, 0), 999);

    p->SetLvl(0, 3);
    // Far more experience than two steps at this level should need, so the second Tupo() does not
    // run short after the first.
    p->GetXiuweiTrack().SetExp(1e18);
    p->GetBattleExpTrack().SetExp(1e18);
    p->Tupo();
    p->Tupo();
    // Two calls lead from 0/3 to 0/5, so the level achievement reads 5 while the success count
    // reads 2.
    EXPECT_EQ(data().achieveManager.GetProgress(AchieveType::playerlvl), 5);
    EXPECT_EQ(data().achieveManager.GetProgress(AchieveType::dj_sucesscount), 2);
}

}  // namespace
}  // namespace lingtai
