/*
 * Checks that an opponent's name and gender depend on its seed alone. The fixture fills the three
 * name pools with rows whose text carries their own number, so a test can repeat the draws on the
 * shared generator and predict the exact name. That generator is global state: each expected value
 * has to be drawn before, or straight after, the call it is compared with.
 */
#include "game/battles/RankOpponent.h"

#include "engine/core/Random.h"
#include "game/shell/TextTable.h"
#include "tests/support/LogCaptureTest.h"

#include <gtest/gtest.h>

#include <string>

namespace lingtai {
namespace {

class RankOpponentTest : public test::LogCaptureTest {
protected:
    void SetUp() override {
        LogCaptureTest::SetUp();
        std::string surnames, female, male;
        // Rows are numbered 0 to 39, but the draws below start at 1, so row 0 is loaded and not
        // picked.
        for (int i = 0; i < 40; ++i) {
            surnames += (i ? "\n" : "") + std::to_string(i) + "|S" + std::to_string(i);
            female += (i ? "\n" : "") + std::to_string(i) + "|F" + std::to_string(i);
            male += (i ? "\n" : "") + std::to_string(i) + "|M" + std::to_string(i);
        }
        ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "s", surnames, TextTable::Pool::surnames), 0);
        ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "f", female, TextTable::Pool::givenNamesFalse), 0);
        ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "m", male, TextTable::Pool::givenNamesTrue), 0);
    }
};

TEST_F(RankOpponentTest, NameIsSurnameThenGivenName) {
    RankOpponent o(150000, 3, 3);
    o.SetSurname("欧阳");
    o.SetGivenName("明月");
    EXPECT_EQ(o.GetName(), "欧阳明月");
    EXPECT_EQ(o.GetSeed(), 150000);
    EXPECT_EQ(o.GetPosition(), 3);
    o.SetPosition(7);
    EXPECT_EQ(o.GetPosition(), 7);
    EXPECT_EQ(o.GetBigLvl(), 3);
    EXPECT_EQ(o.GetSmallLvl(), 0);
}

// The identity is drawn from the seed in a fixed order: surname, a gender roll
// below 50, then a given name of that gender; the generator goes on from there.
TEST_F(RankOpponentTest, IdentityFollowsTheSeedInItsDrawOrder) {
    for (int seed : {0, 150000, 240000, 10003}) {
        eng::Random::InitState(seed);
        const int s = eng::Random::Range(1, 40);
        const bool gender = eng::Random::Range(0, 100) < 50;
        const int g = eng::Random::Range(1, 40);
        const int next = eng::Random::Range(0, 1000000);

        RankOpponent o(seed, 0, 0);
        // Leaves the generator in another state, so the draw can match only if DrawIdentity seeds
        // it itself.
        eng::Random::InitState(seed + 1);
        o.DrawIdentity();
        // Has to be the first draw after DrawIdentity: one roll too many or too few there shifts
        // this value.
        EXPECT_EQ(eng::Random::Range(0, 1000000), next) << seed;
        EXPECT_EQ(o.GetSurname(), "S" + std::to_string(s)) << seed;
        EXPECT_EQ(o.GetGender(), gender) << seed;
        EXPECT_EQ(o.GetGivenName(), (gender ? "M" : "F") + std::to_string(g)) << seed;

        // Position and big level differ from the first opponent, yet the name must not.
        RankOpponent again(seed, 5, 9);
        again.DrawIdentity();
        EXPECT_EQ(again.GetName(), o.GetName()) << seed;
    }
}

TEST_F(RankOpponentTest, GendersOfManySeedsAreMixed) {
    int male = 0;
    for (int k = 0; k < 50; ++k) {
        RankOpponent o(k * 10000, k, 0);
        o.DrawIdentity();
        male += o.GetGender() ? 1 : 0;
        EXPECT_EQ(o.GetGivenName()[0], o.GetGender() ? 'M' : 'F');
    }
    // Wide bounds around the expected 25 of 50: they catch a stuck roll, not a slight bias.
    EXPECT_GT(male, 5);
    EXPECT_LT(male, 45);
}

}  // namespace
}  // namespace lingtai
