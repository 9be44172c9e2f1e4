// The bag, learned recipes and the items save element.
#include "engine/core/Log.h"
#include "game/items/BagItemData.h"
#include "game/items/ItemManager.h"
#include "game/shell/ListItemData.h"
#include "tests/support/SaveFixtures.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <climits>
#include <string>
#include <vector>

namespace lingtai {
namespace {

// Each test gets a fresh log_, which the logger writes into for the length of that test. TearDown
// has to end the capture, as the logger holds a pointer to a member that dies with the fixture.
class BagTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Log::SetCapture(&log_); }
    void TearDown() override { eng::Log::SetCapture(nullptr); }

    // Returns false both when the text is not well-formed XML and when LoadXml refuses it. A test
    // that expects a failed read must therefore pass well-formed text, or it proves nothing about
    // LoadXml.
    template <typename T>
    static bool Load(T& target, const std::string& xml) {
        pugi::xml_document doc;
        if (!doc.load_string(xml.c_str())) return false;
        return target.LoadXml(doc.document_element());
    }
    bool Logged(const std::string& part) const {
        for (const auto& line : log_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> log_;
};

TEST_F(BagTest, NewGameHoldsOnlyTheUnlistedNullStack) {
    ItemManager items;
    items.AddItem(ItemId::stuff_3, 0, 4);
    items.OnNewGame();
    // OnNewGame drops the stuff_3 added before it and leaves a single stack with key 0 and count
    // 999. Listing skips that stack, so its 999 units do not reach the total either.
    ASSERT_EQ(items.BagStacks().size(), 1u);
    EXPECT_EQ(items.BagStacks()[0]->GetKey(), 0);
    EXPECT_EQ(items.BagStacks()[0]->GetCount(), 999);
    EXPECT_EQ(items.GetItemCount(ItemId::stuff_3, 0), 0);
    ItemManager::RowList rows;
    EXPECT_EQ(items.ListBagStacks(rows), 0);
    EXPECT_TRUE(rows.empty());
}

TEST_F(BagTest, StacksAddTakeAndList) {
    ItemManager items;
    items.AddItem(ItemId::dy_qg, 3, 5);
    // The same item and level joins the stack already there, 5 + 5 = 10. Level 4 of the same item
    // gets its own stack, so four adds make three stacks.
    items.AddItem(ItemId::dy_qg, 3, 5);
    items.AddItem(ItemId::stuff_1, 7, 2);
    items.AddItem(ItemId::dy_qg, 4, 1);
    ASSERT_EQ(items.BagStacks().size(), 3u);
    EXPECT_EQ(items.BagStacks()[0]->GetKey(), 320000);
    EXPECT_EQ(items.GetItemCount(ItemId::dy_qg, 3), 10);
    EXPECT_EQ(items.GetItemCount(ItemId::dy_qg, 4), 1);
    // Items without levels ignore the level.
    EXPECT_EQ(items.GetItemCount(ItemId::stuff_1, 0), 2);
    EXPECT_EQ(items.GetStack(ItemId::stuff_1, 9), items.GetStack(ItemId::stuff_1, 7));

    ItemManager::RowList rows;
    // The return value is the number of units, 10 + 2 + 1, while rows gets one entry per listed
    // stack.
    EXPECT_EQ(items.ListBagStacks(rows), 13);
    EXPECT_EQ(rows.size(), 3u);

    items.TakeItem(ItemId::dy_qg, 3, 10);
    items.TakeItem(ItemId::stuff_5, 0, 3);  // never held: nothing happens
    // Taking all 10 units leaves the stack in the bag with count 0. Only the listing passes over
    // it, which is why BagStacks still has three entries and rows has two.
    EXPECT_EQ(items.BagStacks().size(), 3u);
    EXPECT_EQ(items.GetItemCount(ItemId::dy_qg, 3), 0);
    EXPECT_EQ(items.GetItemCount(ItemId::stuff_5, 0), 0);
    EXPECT_EQ(items.GetStack(ItemId::stuff_5, 0), nullptr);
    rows.clear();
    EXPECT_EQ(items.ListBagStacks(rows), 3);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], items.GetStack(ItemId::stuff_1, 0));

    // The emptied stack is still saved, without a count.
    const std::string xml = test::XmlOf(items);
    EXPECT_NE(xml.find("<item id=\"320000\"/>"), std::string::npos) << xml;
}

TEST_F(BagTest, CountsStickAtTheLimits) {
    ItemManager items;
    items.AddItem(ItemId::stuff_2, 0, INT64_MAX - 1);
    // The plain sum would overflow a signed 64-bit integer, which is undefined in C++, so the add
    // has to stop at INT64_MAX.
    items.AddItem(ItemId::stuff_2, 0, 5);
    EXPECT_EQ(items.GetItemCount(ItemId::stuff_2, 0), INT64_MAX);
    BagItemData s(1, INT64_MIN + 2);
    s.SubCount(10);
    EXPECT_EQ(s.GetCount(), INT64_MIN);
    // INT64_MIN has no positive counterpart in int64_t, so a subtraction done by adding the
    // negated value would go wrong here. The true result, INT64_MIN - INT64_MIN, is 0.
    s.SubCount(INT64_MIN);
    EXPECT_EQ(s.GetCount(), 0);
    EXPECT_TRUE(s.IsEmpty());
}

TEST_F(BagTest, LearnedRecipesByItemAndLevel) {
    ItemManager items;
    items.Learn(ItemId::dy_dj, 2);
    items.Learn(ItemId::dy_dj, 2);
    items.Learn(ItemId::eqm_wuqi, 0);
    EXPECT_TRUE(items.HasLearned(ItemId::dy_dj, 2));
    EXPECT_FALSE(items.HasLearned(ItemId::dy_dj, 1));
    // The comparison fixes the order as well: 220006, learned first, stands before the smaller
    // 30000. The repeated Learn adds no second key.
    EXPECT_EQ(items.LearnedKeys(), (std::vector<int64_t>{220006, 30000}));
}

TEST_F(BagTest, StackElementRoundTrips) {
    // Thirty digits are far more than int64_t or a double can hold exactly, so the amount has to
    // travel as a BigNum all the way through the text.
    BagItemData s(320000, 7, BigNum::Parse("123456789012345678901234567890").value());
    const std::string xml = test::XmlOf(s);
    EXPECT_EQ(xml, "<item id=\"320000\" count=\"7\" amount=\"123456789012345678901234567890\"/>");
    BagItemData back;
    ASSERT_TRUE(Load(back, xml));
    EXPECT_EQ(back.GetKey(), 320000);
    EXPECT_EQ(back.GetCount(), 7);
    EXPECT_EQ(back.GetAmount(), s.GetAmount());
    EXPECT_EQ(test::XmlOf(back), xml);
    // The key alone carries item and level: 320000 splits back into dy_qg and level 3.
    EXPECT_EQ(back.GetItem(), std::make_pair(ItemId::dy_qg, 3));

    // Zero count and amount are left out and read back as zero.
    BagItemData zero(5, 0);
    EXPECT_EQ(test::XmlOf(zero), "<item id=\"5\"/>");
    BagItemData z;
    ASSERT_TRUE(Load(z, test::XmlOf(zero)));
    EXPECT_EQ(z.GetAmount(), BigNum());
    EXPECT_EQ(z.GetCount(), 0);
}

TEST_F(BagTest, ItemsElementRoundTripsWithBoards) {
    ItemManager items;
    items.OnNewGame();
    items.AddItem(ItemId::dy_qg, 3, 5);
    items.AddItem(ItemId::stuff_7, 0, 12);
    // This leaves an emptied stack behind, which must still be found by GetStack after the load.
    items.TakeItem(ItemId::stuff_7, 0, 12);
    items.Learn(ItemId::dy_ss, 1);
    items.Learn(ItemId::eqm_hujia, 4);
    FangShiMarket& buy = items.GetBoard(FangShiKind::buy);
    buy.SetCountdown(77);
    buy.MutableGoods().push_back(std::make_shared<BagItemData>(3, 40, BigNum::FromLong(4000)));
    // A good with count 0 keeps its price and its place on the board, so the load must bring back
    // two goods, not one.
    buy.MutableGoods().push_back(std::make_shared<BagItemData>(9, 0, BigNum::FromLong(300)));
    items.GetBoard(FangShiKind::sell).SetLevel(8);

    const std::string xml = test::XmlOf(items);
    ItemManager back;
    ASSERT_TRUE(Load(back, xml)) << xml;
    EXPECT_EQ(test::XmlOf(back), xml);
    EXPECT_EQ(back.GetItemCount(ItemId::NULL_, 0), 999);
    EXPECT_EQ(back.GetItemCount(ItemId::dy_qg, 3), 5);
    ASSERT_NE(back.GetStack(ItemId::stuff_7, 0), nullptr);
    EXPECT_TRUE(back.HasLearned(ItemId::eqm_hujia, 4));
    // HasBoard is asked before GetBoard, because GetBoard makes a missing board and would hide
    // that none was read.
    ASSERT_TRUE(back.HasBoard(FangShiKind::buy));
    EXPECT_EQ(back.GetBoard(FangShiKind::buy).GetCountdown(), 77);
    ASSERT_EQ(back.GetBoard(FangShiKind::buy).GetGoods().size(), 2u);
    EXPECT_EQ(back.GetBoard(FangShiKind::buy).GetGoods()[1]->GetCount(), 0);
    EXPECT_EQ(back.GetBoard(FangShiKind::sell).GetLevel(), 8);
}

TEST_F(BagTest, MissingChildrenKeepTheBoardsAndEmptyTheRest) {
    ItemManager items;
    items.AddItem(ItemId::stuff_1, 0, 3);
    items.Learn(ItemId::dy_qg, 0);
    items.GetBoard(FangShiKind::buy).SetLevel(9);
    // The element has no children at all. The bag and the learned keys are replaced by nothing,
    // not even the key 0 stack of a new game, while a board without its element stays as it was.
    ASSERT_TRUE(Load(items, "<items/>"));
    EXPECT_TRUE(items.BagStacks().empty());
    EXPECT_TRUE(items.LearnedKeys().empty());
    // Asked apart from LearnedKeys, so that both ways of looking up a recipe must have been
    // emptied.
    EXPECT_FALSE(items.HasLearned(ItemId::dy_qg, 0));
    ASSERT_TRUE(items.HasBoard(FangShiKind::buy));
    EXPECT_EQ(items.GetBoard(FangShiKind::buy).GetLevel(), 9);
    EXPECT_FALSE(items.HasBoard(FangShiKind::sell));
}

TEST_F(BagTest, UnknownAttributesAndChildrenAreLoggedAndSkipped) {
    ItemManager items;
    ASSERT_TRUE(Load(items,
                     "<items odd=\"1\"><list><item id=\"2\" count=\"4\" colour=\"red\"><gem/></item></list>"
                     "<extra/><buyboard cd=\"5\" lvl=\"6\" shade=\"x\"><list/><junk/></buyboard></items>"));
    EXPECT_EQ(items.GetItemCount(ItemId::stuff_2, 0), 4);
    EXPECT_EQ(items.GetBoard(FangShiKind::buy).GetLevel(), 6);
    // Attributes are logged in quotes and children in angle brackets, so each pattern also tells
    // which kind was reported. The known values beside them, count 4 and level 6, are still read.
    for (const char* name : {"\"odd\"", "\"colour\"", "<gem>", "<extra>", "\"shade\"", "<junk>"})
        EXPECT_TRUE(Logged(name)) << name;
}

TEST_F(BagTest, MalformedOrRepeatedValuesFailTheRead) {
    // All of these are well-formed XML, so the false comes from LoadXml. They cover numbers that
    // do not parse as a whole, down to a good inside a board, and a repeated key, which the reader
    // refuses although Learn accepts a repeat.
    for (const char* xml : {
             "<items><list><item id=\"x1\"/></list></items>",
             "<items><list><item id=\"1\" count=\"1.5\"/></list></items>",
             "<items><list><item id=\"1\" amount=\"12a\"/></list></items>",
             "<items><list><item id=\"1\"/><item id=\"1\"/></list></items>",
             "<items><learned>5,x</learned></items>",
             "<items><learned>5,5</learned></items>",
             "<items><buyboard cd=\"1e3\"/></items>",
             "<items><sellboard lvl=\"5\"><list><item count=\"-\"/></list></sellboard></items>",
         }) {
        ItemManager items;
        EXPECT_FALSE(Load(items, xml)) << xml;
    }
}

}  // namespace
}  // namespace lingtai
