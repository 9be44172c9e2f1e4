/*
 * Checks the item table behind ItemManager and what is computed from it (texts, bag keys, recipes,
 * prices and demand figures) against literal expected values. The fixture loads numbered texts, so
 * a name in a result shows which text id it came from, and the inherited log lets a test count the
 * errors a lookup raised. Lookups by item id and level are static; only the price test creates an
 * ItemManager, because the price table belongs to an object and starts empty. The figures depend
 * on each other: row prices and recipe amounts together give the prices of crafted items, so a
 * change to a row or a recipe can also break the price test.
 */
#include "game/items/ItemManager.h"

#include "engine/core/Log.h"
#include "game/characters/JingjieInfo.h"
#include "game/shell/TextTable.h"
#include "tests/support/LogCaptureTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lingtai {
namespace {

// Every text id reads "T<id>", except description 186, a format with the realm slot.
class ItemTableTest : public test::LogCaptureTest {
protected:
    void SetUp() override {
        TextTable::Clear();
        // ASSERT_EQ returns from SetUp on failure, so the base SetUp is then skipped, and gtest
        // does not run the test body after a fatal failure here.
        ASSERT_EQ(test::LoadNumberedTexts(1001, {{186, "{0}灵丹"}}), 0);
        LogCaptureTest::SetUp();
    }
};

// Builds an expected ingredient list: v1 is the item id, v2 the amount shared by all entries, and
// the third field is 1 for the main ingredient and 0 for the rest. The order given is kept, and
// the recipe test compares whole vectors, so it matters.
std::vector<Data_3> Inputs(std::initializer_list<std::pair<ItemId, bool>> items, int64_t amount) {
    std::vector<Data_3> v;
    for (const auto& [item, main] : items) v.emplace_back(ToInt(item), amount, main ? 1 : 0);
    return v;
}

TEST_F(ItemTableTest, TableHasOneRowPerItemInAscendingOrder) {
    const auto& ids = ItemManager::AllItemIds();
    ASSERT_EQ(ids.size(), 62u);
    // Strictly less, so a duplicate id fails as well as a misplaced one.
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_LT(ToInt(ids[i - 1]), ToInt(ids[i]));
    for (ItemId id : ids) {
        EXPECT_TRUE(ItemManager::IsKnownItem(ToInt(id)));
        // The requested level is written into the returned row for all items, including those that
        // have no levels.
        EXPECT_EQ(ItemManager::GetItemConfig(id, 7).biglvl, 7);
    }
    // Both numbers fall in gaps between ids. The number in an enumerator's name is not its id:
    // stuff_21 has a row, yet 21 is unknown.
    EXPECT_FALSE(ItemManager::IsKnownItem(21));
    EXPECT_FALSE(ItemManager::IsKnownItem(29999));
}

TEST_F(ItemTableTest, SelectedRows) {
    struct Case { ItemId item; int nameid, desid; int64_t price; bool isaddlvl; };
    // The begin and end markers have rows too, with text ids 0 and price 1. dy_qg, dy_jh and the
    // equipment store price 0 because their price is worked out from their recipe. dy_end counts
    // as a level item while dy_other_begin, the next range, does not.
    const Case cases[] = {
        {ItemId::NULL_, 0, 0, 1, false},
        {ItemId::stuff_7, 82, 83, 10, false},
        {ItemId::stuff_9, 96, 97, 10, false},
        {ItemId::stuff_19_8, 572, 573, 1000, false},
        {ItemId::stuff_19_03, 456, 595, 10, false},
        {ItemId::stuff_21, 215, 216, 100, false},
        {ItemId::stuff_jm_uplvl, 298, 591, 1000, false},
        {ItemId::stuff_addage, 953, 954, 1000, false},
        {ItemId::stuff_end, 0, 0, 1, false},
        {ItemId::dy_qg, 157, 186, 0, true},
        {ItemId::dy_jh, 164, 193, 0, true},
        {ItemId::dy_tj_baoji, 182, 217, 1, true},
        {ItemId::dy_end, 0, 0, 1, true},
        {ItemId::dy_other_begin, 0, 0, 1, false},
        {ItemId::dy_other_battleexp, 673, 674, 10000, false},
        {ItemId::eqm_jiezhi, 653, 0, 0, true},
        {ItemId::eqm_shouhuan, 655, 0, 0, true},
        {ItemId::eqm_end, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        const ItemConfigInfo row = ItemManager::GetItemConfig(c.item, 0);
        SCOPED_TRACE(ToInt(c.item));
        EXPECT_EQ(ToInt(row.nameid), c.nameid);
        EXPECT_EQ(ToInt(row.desid), c.desid);
        EXPECT_EQ(row.price, c.price);
        EXPECT_EQ(row.isaddlvl, c.isaddlvl);
    }
}

TEST_F(ItemTableTest, UnknownItemGivesTheEmptyRowAndAnError) {
    // An unknown id does not fail the call: the caller gets a row without texts that still carries
    // the requested level, and exactly one log entry naming the id.
    const ItemConfigInfo row = ItemManager::GetItemConfig(static_cast<ItemId>(12345), 3);
    EXPECT_EQ(ToInt(row.nameid), 0);
    EXPECT_EQ(row.biglvl, 3);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("12345"), std::string::npos);
}

TEST_F(ItemTableTest, NamesAndDescriptionsOfLevelItems) {
    const ItemConfigInfo hujia = ItemManager::GetItemConfig(ItemId::eqm_hujia, 5);
    EXPECT_EQ(ToInt(hujia.nameid), 648);
    EXPECT_EQ(hujia.price, 0);
    EXPECT_EQ(hujia.biglvl, 5);
    EXPECT_TRUE(hujia.isaddlvl);
    // For a level item the realm name goes in front of the item's own text.
    EXPECT_EQ(hujia.GetName(), JingjieInfo::GetJingjieName(5) + "T648");

    // Here the realm name fills the {0} slot of text 186 instead of being put in front.
    EXPECT_EQ(ItemManager::GetItemConfig(ItemId::dy_qg, 2).GetDes(), JingjieInfo::GetJingjieName(2) + "灵丹");
    // The stored row (level -1) and items without levels use their texts as they are.
    ItemConfigInfo stored(Txt::ItemDyQgName, Txt::ItemDyQgDes, true, 0);
    EXPECT_EQ(stored.biglvl, -1);
    EXPECT_EQ(stored.GetName(), "T157");
    EXPECT_EQ(stored.GetDes(), "{0}灵丹");
    // This row also carries biglvl 9, so it is the isaddlvl flag, not the level, that keeps the
    // realm name out.
    EXPECT_EQ(ItemManager::GetItemConfig(ItemId::stuff_1, 9).GetName(), "T70");
    EXPECT_EQ(ItemManager::GetItemConfig(ItemId::stuff_1, 9).GetDes(), "T71");
}

// The key of a level item is level * 100000 + id: dy_qg is 20000, so level 3 gives 320000, and
// eqm_shouhuan is 30007, so level 47 gives 4730007. Items without levels use the bare id, and the
// requested level is lost.
TEST_F(ItemTableTest, BagKeys) {
    struct Case { ItemId item; int lvl; int64_t key; };
    // The first entry spells out Case because the element type of the list is deduced from it; the
    // entries in bare braces are then converted to that type.
    for (const Case c : {Case{ItemId::dy_qg, 3, 320000}, {ItemId::stuff_1, 3, 1}, {ItemId::dy_qg, 0, 20000},
                         {ItemId::eqm_shouhuan, 47, 4730007}, {ItemId::dy_other_xiuwei, 5, 29002},
                         {ItemId::dy_end, 1, 128999}}) {
        EXPECT_EQ(ItemManager::GetItemKey(c.item, c.lvl), c.key) << ToInt(c.item);
    }
    EXPECT_EQ(ItemManager::SplitItemKey(320000), std::make_pair(ItemId::dy_qg, 3));
    EXPECT_EQ(ItemManager::SplitItemKey(1), std::make_pair(ItemId::stuff_1, 0));
    // The round trip covers all rows, so an item whose key cannot be split back into the same id
    // and level is caught when it is added to the table.
    for (ItemId id : ItemManager::AllItemIds()) {
        const bool perLevel = ItemManager::GetItemConfig(id, 0).isaddlvl;
        const auto [item, lvl] = ItemManager::SplitItemKey(ItemManager::GetItemKey(id, 47));
        EXPECT_EQ(item, id);
        EXPECT_EQ(lvl, perLevel ? 47 : 0);
    }
}

TEST_F(ItemTableTest, RecipesOfPillsAndEquipment) {
    struct Case { ItemId item; int lvl; std::vector<Data_3> inputs; int unlock, crafting; };
    // Pills share stuff_7, stuff_8 and stuff_9, equipment shares stuff_19_01 to stuff_19_03, and
    // the main ingredient comes first. The amounts for levels 0 to 3 (10, 220, 630, 1240) fit 10 *
    // (lvl + 1) * (10 * lvl + 1); level 2 gives 10 * 3 * 21 = 630.
    const Case cases[] = {
        {ItemId::dy_dj, 1,
         Inputs({{ItemId::stuff_20, true}, {ItemId::stuff_7, false}, {ItemId::stuff_8, false}, {ItemId::stuff_9, false}}, 220),
         1, 1},
        {ItemId::dy_qg, 0,
         Inputs({{ItemId::stuff_1, true}, {ItemId::stuff_7, false}, {ItemId::stuff_8, false}, {ItemId::stuff_9, false}}, 10),
         0, 0},
        {ItemId::dy_jy, 2,
         Inputs({{ItemId::stuff_5, true}, {ItemId::stuff_7, false}, {ItemId::stuff_8, false}, {ItemId::stuff_9, false}}, 630),
         2, 2},
        {ItemId::dy_lg, 0,
         Inputs({{ItemId::stuff_6, true}, {ItemId::stuff_7, false}, {ItemId::stuff_8, false}, {ItemId::stuff_9, false}}, 10),
         0, 0},
        {ItemId::dy_jh, 3,
         Inputs({{ItemId::stuff_21, true}, {ItemId::stuff_7, false}, {ItemId::stuff_8, false}, {ItemId::stuff_9, false}}, 1240),
         3, 3},
        {ItemId::eqm_wuqi, 0,
         Inputs({{ItemId::stuff_19_1, true}, {ItemId::stuff_19_01, false}, {ItemId::stuff_19_02, false}, {ItemId::stuff_19_03, false}}, 10),
         0, 0},
        {ItemId::eqm_shouhuan, 2,
         Inputs({{ItemId::stuff_19_8, true}, {ItemId::stuff_19_01, false}, {ItemId::stuff_19_02, false}, {ItemId::stuff_19_03, false}}, 630),
         2, 2},
        // Tribulation pills: unlock fields only.
        {ItemId::dy_tj_hp, 4, {}, 4, 4},
        {ItemId::dy_tj_mz, 9, {}, 9, 9},
        // Everything else (dy_end lies past the pill range): the plain recipe.
        {ItemId::dy_end, 3, {}, 0, 0},
        {ItemId::stuff_1, 4, {}, 0, 0},
        {ItemId::eqm_end, 2, {}, 0, 0},
        {ItemId::dy_other_wxly, 2, {}, 0, 0},
    };
    for (const Case& c : cases) {
        const PeiFangInfo r = ItemManager::GetPeiFang(c.item, c.lvl);
        SCOPED_TRACE(testing::Message() << ToInt(c.item) << " at " << c.lvl);
        // The output item is filled in even for the plain recipe, so callers have to use
        // HasInputs() to tell whether there is anything to craft from.
        EXPECT_EQ(r.outtype, c.item);
        EXPECT_EQ(r.inlist, c.inputs);
        EXPECT_EQ(r.HasInputs(), !c.inputs.empty());
        EXPECT_EQ(r.unlockbiglvl, c.unlock);
        EXPECT_EQ(r.unlocksmalllvl, 1);
        EXPECT_EQ(r.lianzhilvl, c.crafting);
    }
}

TEST_F(ItemTableTest, RecipeIdListsAndSlots) {
    // The list starts with one entry to show that the ids are appended: 1 + 8 = 9, with the first
    // pill at index 1.
    std::vector<ItemId> list = {ItemId::NULL_};
    ItemManager::GetPillRecipeIds(5, list);
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list[1], ItemId::dy_qg);
    EXPECT_EQ(list[8], ItemId::dy_jh);

    list.clear();
    ItemManager::GetEqmRecipeIds(0, list);
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list.front(), ItemId::eqm_wuqi);
    EXPECT_EQ(list.back(), ItemId::eqm_shouhuan);

    list.clear();
    // The first argument acts as a threshold here: 7 yields nothing and 8 yields all eight pills
    // at once.
    ItemManager::GetTjPillIds(7, list);
    EXPECT_TRUE(list.empty());
    ItemManager::GetTjPillIds(8, list);
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list.front(), ItemId::dy_tj_hp);
    EXPECT_EQ(list.back(), ItemId::dy_tj_mz);

    // Equipment ids follow the slot order from 30000 on, so reordering EqmSlot or inserting a slot
    // moves the ids and, through them, the bag keys.
    for (int s = 0; s < static_cast<int>(EqmSlot::count); ++s) {
        const ItemId item = ItemManager::GetEqmItemId(static_cast<EqmSlot>(s));
        EXPECT_EQ(ToInt(item), 30000 + s);
        EXPECT_EQ(ItemManager::GetEqmSlot(item), static_cast<EqmSlot>(s));
    }
}

// A crafted item costs the sum of its level 0 ingredients, multiplied by level + 1. For dy_qg that
// is 10 * 100 + 3 * 10 * 10 = 1300, and 3900 at level 2; the larger level 2 recipe is not used.
// Other items multiply their row price the same way: stuff_1 at level 5 is 100 * 6 = 600.
TEST_F(ItemTableTest, PricesOfBaseAndCraftedItems) {
    ItemManager items;
    EXPECT_TRUE(items.PriceTable().empty());
    struct Case { ItemId item; int lvl; const char* price; };
    for (const Case c : {Case{ItemId::dy_qg, 2, "3900"}, {ItemId::dy_qg, 0, "1300"}, {ItemId::dy_jh, 0, "1300"},
                         {ItemId::eqm_wuqi, 0, "10300"}, {ItemId::eqm_shouhuan, 1, "20600"},
                         {ItemId::stuff_19_3, 0, "1000"}, {ItemId::stuff_1, 5, "600"},
                         {ItemId::dy_tj_hp, 0, "1"}, {ItemId::dy_other_wxly, 1, "20000"}}) {
        EXPECT_EQ(items.GetItemPrice(c.item, c.lvl).ToString(), c.price) << ToInt(c.item);
    }
    ASSERT_EQ(items.PriceTable().size(), 62u);
    // Crafted items store price 0 in their rows, so a positive price throughout shows that their
    // recipes were priced too.
    for (const auto& [id, price] : items.PriceTable()) EXPECT_GT(price, 0.1) << ToInt(id);
    EXPECT_TRUE(log_.empty());

    // An unknown id costs 0 and logs one entry that holds the id and the number of rows in the
    // price table.
    EXPECT_EQ(items.GetItemPrice(static_cast<ItemId>(777), 0).ToString(), "0");
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("777"), std::string::npos);
    EXPECT_NE(log_[0].find("62"), std::string::npos);
}

TEST_F(ItemTableTest, DemandFiguresOfAGrade) {
    struct Case { int grade, n; std::array<int32_t, 5> demand; };
    // Single precision decides the last unit: 40 / 0.8f * 5 is 250 in float (249 in double).
    const Case cases[] = {
        {0, 3, {210, 210, 55, 55, 3}},
        {6, 1, {250, 250, 385, 385, 7}},
        {23, 2, {500, 500, 1320, 1320, 48}},
        {30, 0, {500, 500, 1705, 1705, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(ItemManager::GetPillDemand(c.grade, c.n), c.demand) << c.grade;

    struct Eqm { int grade; int32_t demand; };
    // These values fit grade * grade + 10 * grade + 10; grade 5 gives 25 + 50 + 10 = 85.
    for (const Eqm c : {Eqm{0, 10}, {1, 21}, {5, 85}, {47, 2689}}) {
        EXPECT_EQ(ItemManager::GetEqmDemand(c.grade), c.demand) << c.grade;
    }

    struct Rate { int lvl; float rate; };
    // Levels outside the range are clamped: -1 gets the rate of level 0, and 30 the same 0.71 as
    // level 21. The floats are compared exactly, so computing them in another precision can fail
    // the test.
    for (const Rate c : {Rate{0, 0.95f}, {3, 0.90f}, {11, 0.83f}, {12, 0.80f}, {21, 0.71f}, {30, 0.71f}, {-1, 0.95f}}) {
        EXPECT_EQ(ItemManager::GetCraftBaseRate(LianZhiMode::lianqi, c.lvl), c.rate) << c.lvl;
    }
}

}  // namespace
}  // namespace lingtai
