// The bonus list's table (its columns, rows, placeholders and totals) and the
// main screen's two generated help texts.
#include "game/characters/PeoManager.h"
#include "game/items/GfManager.h"
#include "game/screens/ui/BuffListUI.h"
#include "game/screens/ui/HelpUI.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/Util.h"
#include "game/shell/ui/ListCell.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace lingtai {
namespace {

// Checks the bonus table cell by cell against PeoManager::CollectAttrBonus, called by the tests
// for the same player, and then the main screen's three help buttons. Rows are numbered by
// BonusSource, with the value count standing for the totals row at the bottom. Column 0 is the
// source name, and GetColumnAttr tells which attribute each later column shows. Only a row that
// has a cell can be read, so the totals are reached by scrolling.
class BonusList : public test::PanelTest<BuffListUI, PanelId::bufflistui> {
protected:
    // Columns are children named c_0, c_1 and so on, the same names that the header uses.
    std::string CellText(int64_t row, int column) {
        ListCell* c = Cell(row);
        return c ? TextOf(&c->node(), "c_" + std::to_string(column)) : "no cell";
    }
};

TEST_F(BonusList, ColumnsAreTheTwentyAttributesAfterTheSourceName) {
    // Column 0 shows a name and no attribute, so it carries the enum's count value instead of a
    // real one.
    EXPECT_EQ(BuffListUI::GetColumnAttr(0), std::make_pair(AttrType::count, 21));
    EXPECT_EQ(BuffListUI::GetColumnAttr(1).first, AttrType::hp);
    EXPECT_EQ(BuffListUI::GetColumnAttr(8).first, AttrType::mingzhong);
    EXPECT_EQ(BuffListUI::GetColumnAttr(20).first, AttrType::gfsudu_guang);
    // These two attributes must not turn up in any of the 21 columns, the name column included.
    for (int c = 0; c < 21; ++c) {
        EXPECT_NE(BuffListUI::GetColumnAttr(c).first, AttrType::dujie_rate);
        EXPECT_NE(BuffListUI::GetColumnAttr(c).first, AttrType::jiehou_rate);
    }
    panel().Open();
    EXPECT_EQ(TextOf(std::string(BuffListUI::kHeaderPath) + "/c_1"), GfManager::GetAttrName(AttrType::hp));
    EXPECT_EQ(TextOf(std::string(BuffListUI::kHeaderPath) + "/c_20"), GfManager::GetAttrName(AttrType::gfsudu_guang));
}

TEST_F(BonusList, RowsShowEachSourceTheTotalsAndPlaceholdersWhereNothingIsAdded) {
    // The realm is set before Open, so the painted table and the sets collected below come from
    // the same player state.
    player().SetBigLvl(3);
    panel().Open();
    // Ids run from 0 to 13 without a gap, and 13 is the totals row.
    ASSERT_EQ(RowIds().size(), 14u);
    for (int64_t k = 0; k < 14; ++k) EXPECT_EQ(RowIds()[static_cast<size_t>(k)], k);

    std::map<BonusSource, AttrBonusSet> sets;
    AttrDict totals;
    PeoManager::CollectAttrBonus(player(), sets, totals);
    const std::string placeholder = TextTable::GetText(Txt::BuffPlaceholder);
    int placeholders = 0;
    int values = 0;
    for (int64_t k = 0; k < 14; ++k) {
        if (!Cell(k)) continue;  // rows below the view are painted when scrolled to
        const auto source = static_cast<BonusSource>(k);
        EXPECT_EQ(CellText(k, 0), PeoManager::GetBonusSourceName(source));
        // The totals are kept apart from the map of sources, so row 13 reads its own dictionary
        // and a lower row looks up its map entry.
        const AttrDict* dict = source == BonusSource::count ? &totals : nullptr;
        if (!dict) {
            // find leaves the map as it is, where operator[] would insert an empty entry. A source
            // that is not in the map gives null, and its whole row must then show placeholders.
            auto it = sets.find(source);
            dict = it == sets.end() ? nullptr : &it->second.attrs;
        }
        for (int c = 1; c < 21; ++c) {
            const AttrType a = BuffListUI::GetColumnAttr(c).first;
            // Presence decides and not the value: an attribute that the dictionary lacks must show
            // the placeholder.
            if (dict && dict->Contains(a)) {
                EXPECT_EQ(CellText(k, c), GfManager::FormatAttrValue(dict->Get(a), false)) << k << "/" << c;
                ++values;
            } else {
                EXPECT_EQ(CellText(k, c), placeholder) << k << "/" << c;
                ++placeholders;
            }
        }
    }
    // Rows without a cell are skipped above, so these two counts prove that both kinds of cell
    // were really compared.
    EXPECT_GT(values, 0);
    EXPECT_GT(placeholders, 0);
    EXPECT_NE(TextOf(BuffListUI::kVersionPath).find(h.data().GetSlotText()), std::string::npos);
    EXPECT_FALSE(TextOf(BuffListUI::kSummaryPath).empty());
    EXPECT_TRUE(panel().RefreshOnTick());
}

TEST_F(BonusList, TheTotalsRowIsShownAtTheEnd) {
    panel().Open();
    // Scroll to the bottom so the totals row is painted.
    panel().GetListView()->UpdateVisible(100000.f);
    ASSERT_NE(Cell(13), nullptr);
    EXPECT_EQ(CellText(13, 0), PeoManager::GetBonusSourceName(BonusSource::count));
    std::map<BonusSource, AttrBonusSet> sets;
    AttrDict totals;
    PeoManager::CollectAttrBonus(player(), sets, totals);
    // Hp may be missing from the totals, so the expected text follows the table's own rule of a
    // value if present and the placeholder if not.
    const std::string hp = totals.Contains(AttrType::hp) ? GfManager::FormatAttrValue(totals.Get(AttrType::hp), false)
                                                         : TextTable::GetText(Txt::BuffPlaceholder);
    EXPECT_EQ(CellText(13, 1), hp);
}

TEST_F(BonusList, TheHelpButtonsExplainTheGainsAndTheBattleValues) {
    MainFunUI& screen = *h.gm().GetMainFun();
    HelpUI& help = h.gm().GetHelpUI();
    // The index picks the action: 0 and 1 open the shared help popup with different texts, while 2
    // opens the bonus list and must leave the popup closed.
    screen.HelpCLick(0);
    ASSERT_TRUE(help.IsOpen());
    const std::string gain = TextOf(&help.node(), HelpUI::kTextPath);
    EXPECT_EQ(gain, MainFunUI::GainHelpText(player()));
    // The comparison above only shows which text was used; this one looks for the player's actual
    // rate inside it.
    EXPECT_NE(gain.find(Util::FormatNum(player().CalcResAddRate(true).lingshi_cur_an)), std::string::npos);
    EXPECT_GE(help.FrameHeight(), HelpUI::kMinFrameHeight);
    // Closed between the steps, so that the next IsOpen check speaks for the next button alone.
    help.Close();

    screen.HelpCLick(1);
    ASSERT_TRUE(help.IsOpen());
    const std::string battle = TextOf(&help.node(), HelpUI::kTextPath);
    EXPECT_EQ(battle, MainFunUI::BattleHelpText(player()));
    // Eight line breaks separate nine lines, provided that the text does not end in a break.
    EXPECT_EQ(std::count(battle.begin(), battle.end(), '\n'), 8);
    help.Close();

    screen.HelpCLick(2);
    EXPECT_TRUE(panel().IsOpen());
    EXPECT_FALSE(help.IsOpen());
}

}  // namespace
}  // namespace lingtai
