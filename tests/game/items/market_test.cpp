// The market boards: level rows, goods, the refill countdown, offline
// auto-buy and the board's save element.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/battles/DungeonManager.h"
#include "game/items/FangShiMarket.h"
#include "game/items/ItemManager.h"
#include "game/state/GameData.h"
#include "tests/support/SaveFixtures.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace lingtai {
namespace {

// Each test gets a whole new game with one created player. The item and dungeon managers are bound
// to the same GameData, so goods, prices, money and the bag share one state.
class MarketTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixed seed makes the goods rolls repeat from run to run. Checks such as "the goods
        // differ after a refill" rest on it, since two random rolls could otherwise match by
        // chance.
        eng::Random::InitState(1234);
        player = data.peoManager.CreatePeo(false);
        data.StartNewGame();
        data.itemManager.Bind(data);
        data.dungeonManager.Bind(data);
    }
    ItemManager& items() { return data.itemManager; }
    // The materials that the drop roll of a grade can give.
    static std::set<int64_t> Materials(int32_t grade) {
        // With a weights pointer the roll fills in its candidate table. The keys are built with
        // the grade, so the same item at another grade does not count as a match.
        DungeonManager::StuffWeights w;
        DungeonManager::RollStuffDrop(grade, &w, 0, nullptr);
        std::set<int64_t> keys;
        for (const auto& [item, weight] : w) keys.insert(ItemManager::GetItemKey(item, grade));
        return keys;
    }
    void ExpectGoodsOfGrade(const FangShiMarket::Goods& goods, int32_t grade) {
        const std::set<int64_t> materials = Materials(grade);
        // Without a weights pointer the call returns a drop, whose second part is the base count
        // a. A good holds between a and ten times a, so a base of 16 allows 16 to 160. The base
        // must be at least 1, or the two bounds below contradict each other.
        const int64_t a = DungeonManager::RollStuffDrop(grade, nullptr, 0, nullptr).second;
        for (const auto& g : goods) {
            EXPECT_TRUE(materials.count(g->GetKey())) << g->GetKey();
            EXPECT_GE(g->GetCount(), std::max<int64_t>(a, 1));
            EXPECT_LE(g->GetCount(), a * 10);
            const auto [item, lvl] = g->GetItem();
            EXPECT_EQ(lvl, 0);  // materials have no levels; the price still uses the grade
            // The amount is the price of the whole stack, not of one piece: unit price at the
            // grade times the count.
            EXPECT_EQ(g->GetAmount(), items().GetItemPrice(item, grade) * BigNum::FromLong(g->GetCount()));
        }
    }
    GameData data;
    std::shared_ptr<PeoInfo> player;
};

TEST(MarketRows, LevelRowsOfBothBoards) {
    struct Case {
        int32_t level, big;
        int64_t unlock, refresh, interval;
    };
    // The refresh interval is half the dungeon's mj_opencd. The first case writes 900 as a plain
    // number, so the value 1800 for dungeon 0 is asserted before the table is used.
    const int64_t cd0 = DungeonManager::GetDungeonConfig(0).mj_opencd;
    const int64_t cd18 = DungeonManager::GetDungeonConfig(18).mj_opencd;
    ASSERT_EQ(cd0, 1800);
    // The cases change the board level and the realm together, with jumps such as 6 to 18 in big,
    // where the refresh cost goes from 800 to 4000. The slot limit stays 30 throughout.
    for (const Case c : {Case{5, 0, 500, 100, 900}, Case{6, 1, 1500, 200, DungeonManager::GetDungeonConfig(1).mj_opencd / 2},
                         Case{9, 6, 4500, 800, DungeonManager::GetDungeonConfig(6).mj_opencd / 2},
                         Case{10, 18, 10500, 4000, cd18 / 2},
                         Case{11, 19, 11500, 5000, DungeonManager::GetDungeonConfig(19).mj_opencd / 2},
                         Case{15, 21, 20500, 7000, DungeonManager::GetDungeonConfig(21).mj_opencd / 2}}) {
        const FangShiRow row = ItemManager::MarketRow(c.level, c.big);
        EXPECT_EQ(row.unlockcost, c.unlock) << c.level;
        EXPECT_EQ(row.refreshcost, c.refresh) << c.big;
        EXPECT_EQ(row.refreshinterval, c.interval) << c.big;
        EXPECT_EQ(row.slotlimit, 30);
    }
    // A board built with null for its last two arguments cannot look up a row, and it answers with
    // a fixed row of large numbers instead of the level 5 row.
    const FangShiMarket bare(FangShiKind::sell, 5, nullptr, nullptr);
    EXPECT_EQ(bare.GetMarketRow(), (FangShiRow{999, 999, 99999, 99}));
}

TEST_F(MarketTest, BoardRowsFollowThePlayersRealm) {
    // The realm is changed after the game is set up, so a row must follow the player's present
    // realm. The board supplies its own level, 5 at the start, while SellBoardRow takes the level
    // from the caller.
    player->SetBigLvl(3);
    EXPECT_EQ(items().GetBoard(FangShiKind::buy).GetMarketRow(), ItemManager::MarketRow(5, 3));
    EXPECT_EQ(items().SellBoardRow(7), ItemManager::MarketRow(7, 3));
}

TEST_F(MarketTest, NewBoardRefillsOnFirstLookAndOffersTheUnlockRow) {
    FangShiMarket& board = items().GetBoard(FangShiKind::buy);
    EXPECT_EQ(board.GetLevel(), 5);
    EXPECT_EQ(board.GetCountdown(), 0);
    EXPECT_TRUE(board.GetGoods().empty());
    FangShiMarket::RowList rows;
    // Asking for the cells is what fills a new board: its countdown is 0, so the look rolls five
    // goods for level 5 and starts the countdown at 900. The sixth row is the unlock offer,
    // recognised by key 0.
    board.GetCells(rows);
    ASSERT_EQ(rows.size(), 6u);
    ASSERT_EQ(board.GetGoods().size(), 5u);
    EXPECT_EQ(board.GetCountdown(), 900);
    EXPECT_EQ(static_cast<BagItemData&>(*rows[5]).GetKey(), 0);
    ExpectGoodsOfGrade(board.GetGoods(), 0);

    // One more good joins the list without a refill, giving six on a board that is still level 5.
    board.AddOneGoods(FangShiKind::buy);
    EXPECT_EQ(board.GetGoods().size(), 6u);
    // A full board has no unlock row.
    board.SetLevel(30);
    // Level 30 equals the slot limit. The refill replaces the six goods already there, so the
    // board holds 30 and not 36.
    board.RefillGoods();
    rows.clear();
    board.GetCells(rows);
    EXPECT_EQ(board.GetGoods().size(), 30u);
    EXPECT_EQ(rows.size(), 30u);
}

TEST_F(MarketTest, GoodsArePricedAtTheDungeonGrade) {
    player->SetBigLvl(2);
    FangShiMarket::Goods goods;
    // The caller chooses the number of goods, so 12 come back whatever the board's level. Their
    // grade comes from the player's realm, here 2, and afterwards the dungeon manager holds a
    // record for that grade.
    items().MakeGoods(FangShiKind::sell, 12, goods);
    ASSERT_EQ(goods.size(), 12u);
    ExpectGoodsOfGrade(goods, 2);
    EXPECT_NE(data.dungeonManager.FindRecord(2), nullptr);
}

TEST_F(MarketTest, SameSeedSameGoods) {
    const auto make = [&] {
        // Reseeding inside the lambda starts both runs from the same random state. The goods are
        // compared as save text, which covers each value they write and not just their keys.
        eng::Random::InitState(99);
        FangShiMarket::Goods goods;
        items().MakeGoods(FangShiKind::buy, 8, goods);
        std::vector<std::string> texts;
        for (const auto& g : goods) texts.push_back(test::XmlOf(*g));
        return texts;
    };
    const auto first = make();
    EXPECT_EQ(make(), first);
    eng::Random::InitState(100);
    FangShiMarket::Goods other;
    items().MakeGoods(FangShiKind::buy, 8, other);
    std::vector<std::string> otherTexts;
    for (const auto& g : other) otherTexts.push_back(test::XmlOf(*g));
    EXPECT_NE(otherTexts, first);
}

TEST_F(MarketTest, CountdownLowersThenRefillsOncePerPeriod) {
    FangShiMarket& board = items().GetBoard(FangShiKind::buy);
    const auto goodsText = [&] {
        std::string text;
        for (const auto& g : board.GetGoods()) text += test::XmlOf(*g);
        return text;
    };
    board.RefillGoods();
    const std::string first = goodsText();
    // The period is 900, so 899 leaves 1 and the goods must be untouched. The next single second
    // reaches 0, which refills the board and restarts the countdown in the same call.
    board.TickMarket(899);
    EXPECT_EQ(board.GetCountdown(), 1);
    EXPECT_EQ(goodsText(), first);
    board.TickMarket(1);
    EXPECT_EQ(board.GetCountdown(), 900);
    EXPECT_EQ(board.GetGoods().size(), 5u);
    EXPECT_NE(goodsText(), first);
    // One long tick must act like many short ones: 2710 seconds from 900 use up three full
    // periods, and the remaining 10 leave 890.
    board.TickMarket(900 * 3 + 10);
    EXPECT_EQ(board.GetCountdown(), 890);
    // Without offline progress nothing is bought and no report is made.
    EXPECT_EQ(board.GetLastReport().opencount, 0);
    ItemManager::RowList rows;
    EXPECT_EQ(items().ListBagStacks(rows), 0);
}

TEST_F(MarketTest, OfflineAutoBuyBuysEveryGoodOfEveryRefill) {
    player->SetMoney(CurrencyType::lingshi, BigNum::FromLong(1'000'000'000));
    data.tickManager.AddIdleOption(GuaJiOption::autobuy);
    // Buying needs both the idle option and the offline flag. The large sum of money makes sure
    // that no good is skipped for its price.
    data.tickManager.offlineRunning = true;
    FangShiMarket& buy = items().GetBoard(FangShiKind::buy);
    FangShiMarket& sell = items().GetBoard(FangShiKind::sell);
    buy.SetCountdown(100);
    sell.SetCountdown(100);
    // The refills fall at 100, 1000 and 1900 seconds. The last lands exactly on the end of the
    // tick and still counts, which gives an opencount of 3.
    items().Tick(100 + 900 * 2);

    const auto& report = buy.GetLastReport();
    EXPECT_EQ(report.opencount, 3);
    EXPECT_EQ(report.totalnum, report.buynum);
    // Three refills of five goods with at least 16 pieces each make 240 the lowest possible total.
    EXPECT_GE(report.buynum, 3 * 5 * 16);
    // A bought good stays on the board with count 0 instead of leaving the list.
    for (const auto& g : buy.GetGoods()) EXPECT_EQ(g->GetCount(), 0);
    ItemManager::RowList rows;
    EXPECT_EQ(items().ListBagStacks(rows), report.buynum);
    // Nothing may be lost or paid twice: the money left plus the reported cost equals the starting
    // sum, just as the bag total equals the number bought.
    EXPECT_EQ(player->GetMoney(CurrencyType::lingshi) + report.buycost, BigNum::FromLong(1'000'000'000));
    // The sell board never buys.
    EXPECT_EQ(sell.GetLastReport().opencount, 0);
    for (const auto& g : sell.GetGoods()) EXPECT_GT(g->GetCount(), 0);
}

TEST_F(MarketTest, AutoBuySkipsWhatItCannotPayAndNeedsTheOption) {
    FangShiMarket& buy = items().GetBoard(FangShiKind::buy);
    data.tickManager.offlineRunning = true;
    buy.TickMarket(0);  // option off: no report
    EXPECT_EQ(buy.GetLastReport().opencount, 0);

    data.tickManager.AddIdleOption(GuaJiOption::autobuy);
    buy.SetCountdown(50);
    // The countdown goes from 50 to 40 without reaching 0, so this report has no refill and no
    // goods in it.
    buy.TickMarket(10);  // no refill: the report is still replaced
    EXPECT_EQ(buy.GetLastReport().opencount, 0);
    EXPECT_EQ(buy.GetLastReport().totalnum, 0);

    // One coin is less than any stack costs. The refill is still counted and its goods still enter
    // totalnum, but nothing is bought and the goods keep their counts.
    player->SetMoney(CurrencyType::lingshi, BigNum::FromLong(1));
    buy.TickMarket(40);
    const auto& report = buy.GetLastReport();
    EXPECT_EQ(report.opencount, 1);
    EXPECT_GT(report.totalnum, 0);
    EXPECT_EQ(report.buynum, 0);
    EXPECT_EQ(report.buycost, BigNum());
    for (const auto& g : buy.GetGoods()) EXPECT_GT(g->GetCount(), 0);
}

TEST_F(MarketTest, BoardElementRoundTripsUnderItsKindsTag) {
    FangShiMarket& board = items().GetBoard(FangShiKind::buy);
    board.RefillGoods();
    // A sold-out good must survive the save, so the copy is expected to have five goods too. The
    // level rises to 6 without adding a good or touching the countdown.
    board.GetGoods()[2]->SetCount(0);
    board.LevelUp();
    const std::string own = test::XmlOf(board);
    // Searching backwards from position 0 tests only whether the text starts with this prefix,
    // which also fixes the order of the attributes.
    EXPECT_EQ(own.rfind("<buyboard cd=\"900\" lvl=\"6\"><list>", 0), 0u) << own;
    // The copy starts at level 5, so the 6 checked below can only come from the element. Reading
    // works with both pointers null.
    FangShiMarket copy(FangShiKind::buy, 5, nullptr, nullptr);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(own.c_str()));
    ASSERT_TRUE(copy.LoadXml(doc.document_element()));
    EXPECT_EQ(test::XmlOf(copy), own);
    EXPECT_EQ(copy.GetLevel(), 6);
    EXPECT_EQ(copy.GetGoods().size(), 5u);

    FangShiMarket empty(FangShiKind::sell, 5, nullptr, nullptr);
    // Without goods the list element is left out, while the countdown and level are written even
    // when they hold their starting values.
    EXPECT_EQ(test::XmlOf(empty), "<sellboard cd=\"0\" lvl=\"5\"/>");
}

}  // namespace
}  // namespace lingtai
