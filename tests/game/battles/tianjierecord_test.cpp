// The tribulation records: the day's percentage of a record, the rows and the sums.
#include "game/battles/ui/TianJieRecordUI.h"

#include "engine/core/Random.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/GfManager.h"
#include "game/shell/Util.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <string>

namespace lingtai {
namespace {

// Every percentage call in these rules gets this same day, so figures can differ only by realm and
// record count.
constexpr int kDay = 20250101;

TEST(TianjieRecordRules, PercentFollowsTheRecord) {
    // The percentage call reseeds the shared generator from this clock when it is done, so a fixed
    // tick makes what follows repeatable. The source is global and must be set back to null before
    // the test ends.
    Util::SetClockTicksSource([] { return int64_t{42}; });
    EXPECT_EQ(TianJieRecordUI::GetPercent(8, 0, kDay), 0.0f);
    const float base = TianJieRecordUI::GetPercent(8, 19, kDay);  // k − 1 of realm 8's 20 stages
    EXPECT_GE(base, 0.65f - 0.09f);
    EXPECT_LE(base, 0.65f + 0.09f);
    EXPECT_LT(TianJieRecordUI::GetPercent(8, 10, kDay), base);
    const float top = TianJieRecordUI::GetPercent(8, 180, kDay);  // 160 past the stages
    EXPECT_NEAR(top, 0.99f, 0.0051f);
    float last = top;
    // Each figure becomes the lower bound of the next, so the percentage may level off but never
    // fall as the count grows, and it stops at 0.99999 even for a count of 100000.
    for (int b : {200, 1000, 100000}) {
        const float f = TianJieRecordUI::GetPercent(8, b, kDay);
        EXPECT_GE(f, last) << b;
        EXPECT_LE(f, 0.99999f) << b;
        last = f;
    }
    EXPECT_EQ(TianJieRecordUI::GetPercentText(8, 0, kDay), "0.00%");
    Util::SetClockTicksSource(nullptr);
}

TEST(TianjieRecordRules, SameDaySameFigureAndTheGeneratorIsReseeded) {
    Util::SetClockTicksSource([] { return int64_t{777}; });
    const std::string a = TianJieRecordUI::GetPercentText(9, 25, kDay);
    // This draw moves the generator on. Getting the same number after the second call therefore
    // shows that the call really reseeds, and does not just leave the state as it was.
    const int afterFirst = eng::Random::Range(0, 1000000);
    EXPECT_EQ(TianJieRecordUI::GetPercentText(9, 25, kDay), a);
    EXPECT_EQ(eng::Random::Range(0, 1000000), afterFirst) << "the generator goes back to the clock's seed";
    EXPECT_NE(TianJieRecordUI::GetPercentText(10, 25, kDay), a);
    Util::SetClockTicksSource(nullptr);
}

class TianjieRecordPanel : public test::PanelTest<TianJieRecordUI, PanelId::tianjie_record> {};

TEST_F(TianjieRecordPanel, BelowTheTribulationStageTheListIsEmpty) {
    panel().Open();
    EXPECT_TRUE(RowIds().empty());
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; whatever follows the number stays free.
    EXPECT_EQ(TextOf("box/sums/records").rfind("0", 0), 0u);
    EXPECT_EQ(TextOf("box/sums/bonus"), GfManager::FormatAttrValue(0, true));
}

TEST_F(TianjieRecordPanel, RowsFromRealmEightUpWithTheirSums) {
    player().SetLvl(10, 1);
    for (auto [big, n] : {std::pair{8, 25}, {9, 3}}) {
        player().SetLvl(big, 1);
        // Realm 8 ends with a count of 25. Three more stages in realm 9 bring it to 28, not 3, so
        // the records sum is 25 + 28 = 53 and the bonus is looked up for 28.
        for (int i = 0; i < n; ++i) player().AddTianjieStage();
        player().RecordTianjieStage();
    }
    player().SetLvl(10, 1);
    panel().Open();
    // Realm 10 has no recorded stages here, yet it has a row because it is the player's current
    // realm.
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{8, 9, 10}));
    // The stage count runs on through a realm; each realm keeps the count it reached.
    ASSERT_EQ(player().GetTianjieStageOf(9), 28);
    EXPECT_EQ(TextOf("box/sums/records").rfind("53", 0), 0u);
    const double bonus = PeoManager::GetTianjieRecordBonus(8, 25) + PeoManager::GetTianjieRecordBonus(9, 28);
    EXPECT_EQ(TextOf("box/sums/bonus"), GfManager::FormatAttrValue(bonus, true));
    ListCell* c = Cell(8);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(TextOf(&c->node(), "record"), "25");
    EXPECT_EQ(TextOf(&c->node(), "name"), PeoManager::GetJingjieName(8));
}

}  // namespace
}  // namespace lingtai
