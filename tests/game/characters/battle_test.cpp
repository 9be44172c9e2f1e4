// Battle units, generated opponents, breakthrough conditions and duels.
#include "engine/core/Random.h"
#include "game/characters/EnemyGenerator.h"
#include "game/characters/PeoManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lingtai {
namespace {

// Most tests build units by hand, so that harm can be worked out from attack minus defence. The
// duels draw on the shared generator and therefore seed it first.
class BattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string text;
        // Text n reads as "T" followed by n, so an expected string shows which text ids went into
        // it. The table is shared, hence it is cleared before loading.
        for (int id = 0; id <= 800; ++id) text += std::to_string(id) + "|T" + std::to_string(id) + "\n";
        TextTable::Clear();
        ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "texts", text, TextTable::Pool::texts), 0);
    }
    // Resetting the clock here also covers tests that stop early on a failed assertion.
    void TearDown() override { Util::SetClockTicksSource(nullptr); }

    static BattleUnit Unit(BattleSide side, double hp, double atk, double def, double sudu) {
        BattleUnit u;
        u.side = side;
        // Current and maximum health start equal, so a unit enters its duel unhurt.
        u.hp = u.maxHp = hp;
        u.attack = atk;
        u.defense = def;
        u.sudu = sudu;
        u.baoji = 100;
        u.renxing = 100;
        u.shanbi = 20;
        u.mingzhong = 100;
        return u;
    }
};

TEST_F(BattleTest, UnitOfABareLevelZeroCharacter) {
    const BattleUnit u = PeoManager::MakeEnemyUnit(0, 1, 0, 0, AttrDict{});
    EXPECT_EQ(u.side, BattleSide::right);
    EXPECT_EQ(u.hp, 200);
    EXPECT_EQ(u.maxHp, 200);
    EXPECT_EQ(u.attack, 40);
    EXPECT_EQ(u.defense, 20);
    EXPECT_EQ(u.sudu, 100);
    EXPECT_EQ(u.shanbi, 20);
    // The name is put together from the small level 1 and the texts 19 and 668.
    EXPECT_EQ(u.realmName, "1T19T668");
    EXPECT_EQ(PeoManager::CalcZdl(u.hp, u.attack, u.defense), 500);
    EXPECT_EQ(PeoManager::GetLvlBattleRate(0, 10), 10);

    // Health 100, attack 20 and defence 10 score exactly zero. Halving the health must still give
    // 0 and not a negative score, whereas the bare character with 200, 40 and 20 scores 500.
    EXPECT_EQ(PeoManager::CalcZdl(100, 20, 10), 0);
    EXPECT_EQ(PeoManager::CalcZdl(50, 20, 10), 0);

    PeoInfo peo(0);
    peo.SetSurname("张");
    peo.SetLvl(0, 1);
    // The player's unit has the same base health as the generated one, but stands on the left and
    // carries the player's name.
    const BattleUnit own = PeoManager::MakeBattleUnit(peo);
    EXPECT_EQ(own.side, BattleSide::left);
    EXPECT_EQ(own.name, "张");
    EXPECT_EQ(own.hp, 200);
    EXPECT_EQ(peo.GetOwnZdl(), 500);
}

TEST_F(BattleTest, GeneratedOpponentsAreDeterministic) {
    // The reseed clock does not matter: every draw of an opponent is seeded.
    Util::SetClockTicksSource([] { return int64_t{123456789}; });
    for (int big : {0, 3, 9, 20}) {
        SCOPED_TRACE(big);
        const BattleUnit a = EnemyGenerator::MakeEnemy(big, 5, 777, 0.5f);
        // The generator is deliberately moved to another state between the two calls. Equal
        // results show that the opponent depends on its arguments alone.
        eng::Random::InitState(99);
        const BattleUnit b = EnemyGenerator::MakeEnemy(big, 5, 777, 0.5f);
        EXPECT_EQ(a.hp, b.hp);
        EXPECT_EQ(a.attack, b.attack);
        EXPECT_EQ(a.baoji, b.baoji);
        EXPECT_EQ(a.maxHp, a.hp);
        EXPECT_EQ(a.side, BattleSide::right);
    }
    // With a fixed reseed clock the generator is left in the same state.
    EnemyGenerator::MakeEnemy(5, 5, 1, 0.2f);
    // The draw comes after the opponent is finished, when the generator has been reseeded from the
    // clock. With the clock fixed, the second opponent must be followed by the same draw.
    const int afterFirst = eng::Random::Range(0, 1000000);
    EnemyGenerator::MakeEnemy(5, 5, 1, 0.2f);
    EXPECT_EQ(eng::Random::Range(0, 1000000), afterFirst);

    // A higher added rate gives a stronger opponent.
    EXPECT_GT(EnemyGenerator::MakeEnemy(5, 5, 1, 0.9f).hp, EnemyGenerator::MakeEnemy(5, 5, 1, 0.1f).hp);
}

TEST_F(BattleTest, StageOpponents) {
    // For realm 4 this gives 0.75 + 0.2 · 4 / 11, about 0.823, as the upper end of the stage
    // rates. The minimum keeps it from passing 1 in high realms.
    const float r = std::min(Util::Lerp(0, 0.75f, 11, 0.95f, 4), 1.0f);
    // Stage 1 lies one ninth of the way from 0.05 to r, so its rate is about 0.136.
    const float addrate = Util::Lerp(0, 0.05f, 9, r, 1);
    const BattleUnit first = EnemyGenerator::MakeStageEnemy(4, 10, 1);
    // The first stage is met at small level 2 and the tenth at small level 10. Their seeds are
    // 40000 + 1000 = 41000 and 40000 + 5000 = 45000.
    const BattleUnit same = EnemyGenerator::MakeEnemy(4, 2, 4 * 10000 + 2 * 500, addrate);
    EXPECT_EQ(first.hp, same.hp);
    EXPECT_EQ(first.attack, same.attack);
    const BattleUnit last = EnemyGenerator::MakeStageEnemy(4, 10, 10);
    const BattleUnit last2 = EnemyGenerator::MakeEnemy(4, 10, 4 * 10000 + 10 * 500, Util::Lerp(0, 0.05f, 9, r, 10));
    EXPECT_EQ(last.defense, last2.defense);
}

TEST_F(BattleTest, DuelOpenerHarmAndLimits) {
    eng::Random::InitState(1);
    // The faster side opens, whichever it is.
    for (BattleSide fast : {BattleSide::left, BattleSide::right}) {
        BattleUnit l = Unit(BattleSide::left, 1000, 50, 10, fast == BattleSide::left ? 200 : 100);
        BattleUnit r = Unit(BattleSide::right, 1000, 50, 10, fast == BattleSide::right ? 200 : 100);
        std::vector<HurtInfo> hits;
        PeoManager::SimulateDuel(l, r, hits);
        ASSERT_FALSE(hits.empty());
        // A hit entry names the side that was struck, not the one that attacked, so the first
        // entry must show the slower side.
        EXPECT_NE(hits[0].side, fast);
    }

    // Neither can hurt the other: 150 attacks, harm 0, a loss.
    BattleUnit l = Unit(BattleSide::left, 100, 5, 50, 100);
    BattleUnit r = Unit(BattleSide::right, 100, 5, 50, 100);
    std::vector<HurtInfo> hits;
    EXPECT_FALSE(PeoManager::SimulateDuel(l, r, hits));
    ASSERT_EQ(hits.size(), 150u);
    for (const HurtInfo& h : hits) {
        EXPECT_EQ(h.harm, 0);
        EXPECT_EQ(h.leavehp, 100);
    }
    // Sides alternate.
    EXPECT_NE(hits[0].side, hits[1].side);
    EXPECT_EQ(hits[0].side, hits[2].side);
}

TEST_F(BattleTest, DuelMissesKeepHpAndAStrongerSideWins) {
    eng::Random::InitState(7);
    BattleUnit l = Unit(BattleSide::left, 5000, 300, 50, 150);
    BattleUnit r = Unit(BattleSide::right, 500, 60, 10, 100);
    r.shanbi = 100;  // half the attacks on it miss
    std::vector<HurtInfo> hits;
    EXPECT_TRUE(PeoManager::SimulateDuel(l, r, hits));
    EXPECT_EQ(hits.back().side, BattleSide::right);
    EXPECT_EQ(hits.back().leavehp, 0);
    // Health is followed from entry to entry, so that a miss can be checked against the value
    // before it.
    double hp = 500;
    int misses = 0;
    for (const HurtInfo& h : hits) {
        if (h.side != BattleSide::right) continue;
        misses += h.isshanbi ? 1 : 0;
        // Harm is at least 300 − 10 = 290 on every entry, misses included: a missed attack still
        // records its harm but leaves the health unchanged.
        EXPECT_GE(h.harm, 290);
        if (h.isshanbi) {
            EXPECT_EQ(h.leavehp, hp);
        }
        hp = h.leavehp;
        if (h.isbaoji) {
            // A critical hit does one and a half times the harm: 290 · 1.5 = 435.
            EXPECT_GE(h.harm, 435);
        }
    }
    // Without at least one miss in this seeded duel, the check of unchanged health would never
    // have run.
    EXPECT_GT(misses, 0);

    // The same seed replays the same duel.
    auto replay = [](int seed) {
        // Seeding inside the lambda makes each replay independent of what was drawn before. The
        // two sides are equal, so the whole list of harms is compared and not just the winner.
        eng::Random::InitState(seed);
        BattleUnit a = Unit(BattleSide::left, 3000, 120, 30, 100);
        BattleUnit b = Unit(BattleSide::right, 3000, 120, 30, 100);
        std::vector<HurtInfo> h;
        PeoManager::SimulateDuel(a, b, h);
        std::vector<double> harms;
        for (const HurtInfo& x : h) harms.push_back(x.harm);
        return harms;
    };
    EXPECT_EQ(replay(42), replay(42));
}

TEST_F(BattleTest, TimedDuelTurnsLethalAtTheTenthBossAttack) {
    eng::Random::InitState(3);
    BattleUnit l = Unit(BattleSide::left, 1000, 30, 10, 100);
    BattleUnit boss = Unit(BattleSide::right, 1e9, 11, 20, 500);
    // Such high resistance to critical hits leaves each attack at its plain harm, which lets the
    // totals below be exact.
    boss.renxing = 1e12;  // no critical hits
    l.renxing = 1e12;
    std::vector<HurtInfo> hits;
    const TimedDuelResult r = PeoManager::SimulateTimedDuel(l, boss, hits);
    ASSERT_EQ(hits.size(), 20u);
    for (size_t i = 0; i < hits.size(); ++i) {
        // Even entries strike the right side, so the player attacks first although the boss is
        // faster, 500 against 100. Here speed does not choose the opener.
        EXPECT_EQ(hits[i].side, i % 2 == 0 ? BattleSide::right : BattleSide::left) << i;
        EXPECT_FALSE(hits[i].isshanbi);
    }
    // The boss does only 11 − 10 = 1 harm per ordinary attack, far too little against 1000 health.
    // The zero at the end therefore comes from its tenth attack being lethal.
    EXPECT_EQ(hits.back().leavehp, 0);
    EXPECT_FALSE(r.killed);
    // The player gets in ten attacks of 30 − 20 = 10 harm before falling.
    EXPECT_EQ(r.total, 10 * 10);

    BattleUnit weak = Unit(BattleSide::right, 25, 11, 20, 500);
    weak.renxing = 1e12;
    BattleUnit l2 = Unit(BattleSide::left, 1000, 30, 10, 100);
    l2.renxing = 1e12;
    // The list is emptied so that its size counts only the second duel.
    hits.clear();
    const TimedDuelResult won = PeoManager::SimulateTimedDuel(l2, weak, hits);
    EXPECT_TRUE(won.killed);
    // Health 25 takes three attacks of 10, with two by the boss in between, which makes five
    // entries. The total is 30, so the last attack counts in full and is not cut to the 5 health
    // left.
    EXPECT_EQ(hits.size(), 5u);
    EXPECT_EQ(won.total, 30);
}

TEST_F(BattleTest, BreakthroughConditionsByLevel) {
    struct Case {
        int big, small;
        std::vector<DuJieTermType> types;
    };
    using T = DuJieTermType;
    // The cases stand on either side of the rules: 32/4 adds the strength condition below the top
    // small level, small level 10 adds the soul ring and ladder ones, and the five-element
    // condition appears in realm 4 but not in realm 5.
    const Case cases[] = {
        {3, 5, {T::lvlexp, T::battleexp}},
        {32, 4, {T::lvlexp, T::battleexp, T::zdl}},
        {4, 10, {T::lvlexp, T::battleexp, T::zdl, T::wulinggen, T::linghuan, T::xianbang}},
        {5, 10, {T::lvlexp, T::battleexp, T::zdl, T::linghuan, T::xianbang}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.big << "/" << c.small);
        PeoInfo peo(0);
        peo.SetLvl(c.big, c.small);
        std::vector<DuJieTermInfo> list;
        const DuJieTermCounts n = PeoManager::GetDujieTerms(list, peo);
        std::vector<DuJieTermType> types;
        for (const auto& t : list) types.push_back(t.type);
        EXPECT_EQ(types, c.types);
        const bool top = c.small == 10;
        // At small level 10 one listed condition is optional and is left out of the required
        // count: 4/10 lists six, of which five are required.
        EXPECT_EQ(n.required, static_cast<int32_t>(c.types.size()) - (top ? 1 : 0));
        EXPECT_EQ(n.optional, top ? 1 : 0);
        EXPECT_EQ(n.optionalMet, 0);
    }

    // Conditions met and unmet.
    PeoInfo peo(0);
    peo.SetLvl(4, 10);
    // This meets the level experience condition only. Battle experience is left alone, so the
    // second entry stays unmet.
    peo.GetXiuweiTrack().SetExp(1e18);
    peo.SetLinghuanFill(4, PeoManager::GetLinghuanRange(4).first);
    peo.SetXianbangBest(4, 0);
    // One point in each of the eight elements is far from the 40 asked for, which is 5 per
    // element.
    for (int e = 0; e < 8; ++e) peo.SetLinggenPoint(static_cast<ElementType>(e), 1);
    std::vector<DuJieTermInfo> list;
    const DuJieTermCounts n = PeoManager::GetDujieTerms(list, peo);
    EXPECT_TRUE(list[0].isfinish);
    EXPECT_FALSE(list[1].isfinish);
    EXPECT_EQ(list[3].needv, 40);  // eight elements
    EXPECT_FALSE(list[3].isfinish);
    EXPECT_TRUE(list[4].isfinish);
    EXPECT_EQ(list[4].needv, PeoManager::GetLinghuanRange(4).second);
    EXPECT_TRUE(list[5].isfinish);
    EXPECT_GT(list[2].needv, 0);
    // Three of the six conditions are met, the first and the last two: two count towards the five
    // required and one is the optional one. The strength condition must therefore be unmet as
    // well.
    EXPECT_EQ(n, (DuJieTermCounts{2, 5, 1, 1}));
}

}  // namespace
}  // namespace lingtai
