// The spirit rings panel: one row per realm, newest first; never refined
// rings; the bonus of a ring and the totals over every realm.
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/characters/AttrBonusSet.h"
#include "game/characters/ui/AddTianfuListUI.h"
#include "game/characters/ui/LingHuanUI.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/GfManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ListItemData.h"
#include "game/shell/ui/ListView.h"
#include "game/shell/TextTable.h"
#include "tests/support/LookCheck.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lingtai {
namespace {

// Fixture for the spirit rings panel. Tests set the realm and the ring fills on the player first
// and open the panel afterwards, because the rows and totals show the state at the moment of
// opening.
class LingHuanPanel : public test::PanelTest<LingHuanUI, PanelId::linghuanui> {
protected:
    // The shown cell at the list's place `index` (rows run from the player's realm down).
    ListCell* Cell(int index) {
        // Finds a cell by its place in the list and not by its row id: with the player at realm 3,
        // place 0 is the row with id 3 and place 3 the row with id 0. The show map leads from the
        // place to a slot in the cell pool, and a place that is not shown gives null.
        ListView* list = panel().GetListView();
        auto it = list->ShowMap().find(index);
        return it == list->ShowMap().end() ? nullptr : list->CellPool()[static_cast<size_t>(it->second)];
    }
    // Every missing step, be it cell, child or text component, ends in a marker string, so a wrong
    // path shows up as a failed comparison and not as a crash.
    std::string CellText(int index, const char* child) {
        ListCell* c = Cell(index);
        eng::Node* n = c ? c->node().Find(child) : nullptr;
        auto* t = n ? n->GetComponent<eng::Text>() : nullptr;
        return t ? t->GetText() : "<no cell text>";
    }
    // The first value may be a number or a text, as it is used for a fill with its unit and for a
    // realm name with the ring's name.
    static std::string Pair(auto a, std::string_view b) { return TextTable::FormatWith(LingHuanUI::kPairFormat, a, b); }
};

TEST_F(LingHuanPanel, OneRowPerRealmNewestFirst) {
    player().SetLvl(0, 3);
    panel().Open();
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{0}));
    // Closed and opened again so that the rows are built for the new realm: one row at realm 0,
    // four at realm 3.
    panel().Close();
    player().SetLvl(3, 1);
    panel().Open();
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{3, 2, 1, 0}));
    EXPECT_EQ(CellText(0, "name"), Pair(PeoManager::GetJingjieName(3), TextTable::GetText(Txt::LingHuanName)));
    EXPECT_EQ(CellText(3, "name"), Pair(PeoManager::GetJingjieName(0), TextTable::GetText(Txt::LingHuanName)));
}

TEST_F(LingHuanPanel, RowsShowFillBonusAndMaximum) {
    player().SetLvl(2, 1);
    // The range is a pair of lowest and highest fill; the highest makes this ring full, so its
    // fill and maximum must read the same.
    const int64_t max1 = PeoManager::GetLinghuanRange(1).second;
    ASSERT_TRUE(player().SetLinghuanFill(1, max1));
    panel().Open();
    const std::string unit = TextTable::GetText(Txt::PointsUnit);
    // Realm 2 was never refined: placeholders, but its maximum still shows.
    EXPECT_EQ(CellText(0, "fill"), TextTable::GetText(Txt::LingHuanNoRing));
    // An unrefined ring shows the placeholder for its bonus too, not a bonus of 0.
    EXPECT_EQ(CellText(0, "bonus"), TextTable::GetText(Txt::LingHuanNoRing));
    EXPECT_EQ(CellText(0, "max"), Pair(PeoManager::GetLinghuanRange(2).second, unit));
    // Realm 1 is full.
    EXPECT_EQ(CellText(1, "fill"), Pair(max1, unit));
    EXPECT_EQ(CellText(1, "bonus"), GfManager::FormatAttrValue(PeoManager::GetLinghuanBonus(1, max1), true));
    EXPECT_EQ(CellText(1, "max"), Pair(max1, unit));
}

TEST_F(LingHuanPanel, TotalsSumTheRingsOfEveryRealm) {
    // Rings exist only in realms 0 and 2; realms 1 and 3 stay empty and must add nothing to the
    // totals.
    player().SetLvl(3, 1);
    const int64_t f0 = PeoManager::GetLinghuanRange(0).second;
    // The lowest fill is used here and the highest for realm 0, so the sum joins two different
    // kinds of fill.
    const int64_t f2 = PeoManager::GetLinghuanRange(2).first;
    player().SetLinghuanFill(0, f0);
    player().SetLinghuanFill(2, f2);
    panel().Open();
    const double sum = PeoManager::GetLinghuanBonus(0, f0) + PeoManager::GetLinghuanBonus(2, f2);
    // Guards the checks below: with a sum of 0 they would also pass on a panel that ignored the
    // rings.
    ASSERT_GT(sum, 0);
    // One sum feeds all seven attributes; the rings do not favour any of them.
    EXPECT_EQ(TextOf(LingHuanUI::kAttr0Path),
              TextTable::FormatWith(LingHuanUI::kFourAttrFormat, GfManager::GetAttrText(AttrType::hp, sum),
                                    GfManager::GetAttrText(AttrType::atk, sum),
                                    GfManager::GetAttrText(AttrType::def, sum),
                                    GfManager::GetAttrText(AttrType::xiuweisudu, sum)));
    EXPECT_EQ(TextOf(LingHuanUI::kAttr1Path),
              TextTable::FormatWith(LingHuanUI::kThreeAttrFormat, GfManager::GetAttrText(AttrType::battleexpsudu, sum),
                                    GfManager::GetAttrText(AttrType::lingshidudu, sum),
                                    GfManager::GetAttrText(AttrType::gf_sudu, sum)));
    // No ring at all: every total reads 0.
    AttrDict none;
    EXPECT_EQ(AddTianfuListUI::AttrText(AttrType::hp, none), GfManager::GetAttrText(AttrType::hp, 0));
}

TEST_F(LingHuanPanel, ShowsTheStateOfItsOpeningAndEndsTheRefreshPass) {
    player().SetLvl(1, 1);
    panel().Open();
    // Filled after the opening, so the row must keep its placeholder even after the tick, which
    // still returns true.
    player().SetLinghuanFill(1, PeoManager::GetLinghuanRange(1).second);
    EXPECT_TRUE(panel().RefreshOnTick());
    EXPECT_EQ(CellText(0, "fill"), TextTable::GetText(Txt::LingHuanNoRing));
    EXPECT_EQ(h.canvas->Tap(panel().node().Path() + "/box/back"), "");
    EXPECT_FALSE(panel().IsOpen());
}

TEST_F(LingHuanPanel, EveryTextFitsInLowAndHighRealms) {
    for (int32_t big : {12, 47}) {
        player().SetLvl(big, 3);
        // Fills every second realm to its maximum, so full and unrefined rows stand next to each
        // other in the list.
        for (int32_t b = 0; b < big; b += 2) player().SetLinghuanFill(b, PeoManager::GetLinghuanRange(b).second);
        // Gives the realm below the player's the lowest fill. At 12 that is realm 11, which the
        // loop skipped; at 47 it is realm 46, which the loop had just filled, so its maximum is
        // replaced.
        player().SetLinghuanFill(big - 1, PeoManager::GetLinghuanRange(big - 1).first);
        panel().Open();
        h.Frame();
        EXPECT_EQ(test::CutOffTexts(panel().node()), std::vector<std::string>{}) << big;
        if (big == 12) test::RenderShot(*h.canvas, "linghuan");
        // Closed so that the next pass opens the panel anew and builds its rows for the higher
        // realm.
        panel().Close();
    }
}

}  // namespace
}  // namespace lingtai
