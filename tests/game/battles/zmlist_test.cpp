// The sect list: the twelve sects with what each favours, joining one,
// refusing a second, leaving through the question box, and the doors a
// member sees.
#include "game/battles/SectManager.h"
#include "game/battles/SectMemberData.h"
#include "game/battles/ui/ZmListUI.h"
#include "game/items/GfManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lingtai {
namespace {

using Z = ZmListUI;

// The tests drive the panel through row clicks, taps and its handlers, then compare what it shows
// with the membership held by the SectManager. Cell(k) is dereferenced unchecked, so JoinState may
// be asked only about rows the scrolling list is showing.
class ZmListPanel : public test::PanelTest<ZmListUI, PanelId::zmlistui> {
protected:
    SectManager& sects() { return h.data().sectManager; }
    void OpenPanel() {
        panel().Open();
        // A frame is run after opening, before any test reads the rows.
        h.Frame();
    }
    std::string Header(const std::string& sect, const std::string& office) {
        // The expected text is built with the panel's own format and the shared labels, so a
        // change of layout or wording does not break the tests; only a wrong sect or office does.
        return TextTable::FormatWith(Z::kHeaderFormat, Label(TextTable::GetText(Txt::SectLabel), sect),
                                     Label(TextTable::GetText(Txt::SectOfficeLabel), office));
    }
    // The row's join button and joined marker: (join shown, marker shown).
    std::pair<bool, bool> JoinState(int64_t k) {
        eng::Node* row = &Cell(k)->node();
        return {test::ShowsChild(row, Z::kCellJoin), test::ShowsChild(row, Z::kCellJoined)};
    }
    TipsBoxUI& box() { return *h.gm().GetTipsBox(); }
};

TEST_F(ZmListPanel, OutsideASectEveryRowOffersToJoinAndNoDoorShows) {
    OpenPanel();
    EXPECT_TRUE(panel().IsOpen());
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    const std::string none = TextTable::GetText(Txt::SectNone);
    EXPECT_EQ(TextOf(Z::kHeaderPath), Header(none, none));
    EXPECT_FALSE(Active(Z::kBuildingsPath));
    // Only shown rows have a cell to look into, so the loop goes through the show map and turns
    // each row into its sect id, instead of counting from 0 to 11.
    for (auto [row, pool] : panel().GetListView()->ShowMap()) {
        const int64_t k = panel().GetListView()->Rows()[static_cast<size_t>(row)]->GetId();
        EXPECT_EQ(JoinState(k), std::make_pair(true, false)) << "sect " << k;
        const ScetConfig c = SectManager::GetSectConfig(static_cast<int32_t>(k));
        EXPECT_EQ(TextOf(&Cell(k)->node(), Z::kCellName), c.GetName());
        // The description names the one attribute the sect's config favours, so config and row
        // text must agree.
        EXPECT_EQ(TextOf(&Cell(k)->node(), Z::kCellDes),
                  TextTable::Format(Txt::SectFavours, GfManager::GetAttrName(c.sc_effect)));
    }
    // A door reached anyway stays shut for a non-member.
    panel().OpenBuilding(0);
    EXPECT_FALSE(h.gm().GetPanel(PanelId::sect_dadian).IsOpen());
}

TEST_F(ZmListPanel, JoiningMarksTheSectAndShowsTheDoors) {
    OpenPanel();
    // Joining creates a membership with office 0 and a salary countdown of 360. The notice, the
    // header, the doors and the row's marker must all follow from the same click.
    ClickRow(4, Z::kJoinClick);
    auto m = sects().GetPlayerSect();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetSectId(), 4);
    EXPECT_EQ(m->GetOffice(), 0);
    EXPECT_EQ(m->GetSalaryCountdown(), 360);
    EXPECT_EQ(LastSound(), "audio/btn");
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::SectJoined, SectManager::GetSectConfig(4).GetName()));
    EXPECT_EQ(TextOf(Z::kHeaderPath), Header(SectManager::GetSectConfig(4).GetName(), SectManager::GetOfficeName(0)));
    EXPECT_TRUE(Active(Z::kBuildingsPath));
    EXPECT_EQ(JoinState(4), std::make_pair(false, true));
    // Rows of other sects keep their join button even for a member. The refusal therefore has to
    // come from the click handler, which the next click checks.
    EXPECT_EQ(JoinState(3), std::make_pair(true, false));

    // Another sect's row refuses while a member.
    ClickRow(3, Z::kJoinClick);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::SectAlreadyJoined));
    EXPECT_EQ(sects().GetPlayerSect()->GetSectId(), 4);
}

TEST_F(ZmListPanel, JoiningTheLastSectNamesItsOwnText) {
    OpenPanel();
    // The list scrolls; the row's click is reported the same whether shown or not.
    panel().OnRowClick(*panel().GetListView()->GetTemplate(), *panel().GetListView()->Rows()[11], Z::kJoinClick);
    ASSERT_TRUE(sects().GetPlayerSect());
    EXPECT_EQ(sects().GetPlayerSect()->GetSectId(), 11);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::SectJoined, TextTable::GetText(Txt::SectCangjing)));
    EXPECT_EQ(TextTable::Format(Txt::SectFavours, GfManager::GetAttrName(SectManager::GetSectConfig(11).sc_effect)),
              TextTable::Format(Txt::SectFavours, GfManager::GetAttrName(AttrType::gf_sudu)));
}

TEST_F(ZmListPanel, OtherClicksAndADeadPlayerChangeNothing) {
    OpenPanel();
    // A click code other than the join code plays the sound but joins nothing.
    ClickRow(2, 0);
    EXPECT_EQ(LastSound(), "audio/btn");
    EXPECT_FALSE(sects().GetPlayerSect());
    // The same row is clicked with the join code after death, so only the player's state can
    // explain the refusal.
    Kill();
    ClickRow(2, Z::kJoinClick);
    EXPECT_FALSE(sects().GetPlayerSect());
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::DeadNotice));
}

TEST_F(ZmListPanel, LeavingAsksFirstAndEmptiesTheMembership) {
    sects().JoinSect(6);
    auto m = sects().GetPlayerSect();
    // Office, salary, a win and a purchase are all given values other than a new member's, so
    // anything left over after leaving and joining again would show up at the end.
    m->SetOffice(3);
    m->PaySalary(5);
    m->AddWin(3, 1);
    m->AddPurchase(SectGoodsKind::item, 2);
    OpenPanel();

    ASSERT_EQ(Tap(Z::kLeavePath), "");
    ASSERT_TRUE(box().IsOpen());
    EXPECT_EQ(box().GetTipsInfo().des,
              TextTable::Format(Txt::SectLeaveQuestion, TextTable::Emphasize(SectManager::GetSectConfig(6).GetName())));
    EXPECT_EQ(box().GetTipsInfo().btnTitle[0], TextTable::GetText(Txt::SectLeave));
    EXPECT_EQ(box().GetTipsInfo().btnTitle[1], TextTable::GetText(Txt::ButtonCancel));
    // Button 1 is cancel and button 0 confirms. Cancelling comes first, because the membership
    // must outlast it for the second question to make sense.
    box().OnTipsButton(1);
    EXPECT_FALSE(box().IsOpen());
    ASSERT_TRUE(sects().GetPlayerSect()) << "cancel keeps the membership";

    // The question was closed by cancel, so it has to be raised again before it can be confirmed.
    panel().OnLeaveClick();
    box().OnTipsButton(0);
    EXPECT_FALSE(box().IsOpen());
    EXPECT_FALSE(sects().GetPlayerSect());
    EXPECT_FALSE(Active(Z::kBuildingsPath));
    EXPECT_EQ(JoinState(6), std::make_pair(true, false));

    // Joining again, elsewhere, starts afresh in the one record.
    ClickRow(1, Z::kJoinClick);
    // The membership is fetched anew, because after leaving there was none to return.
    m = sects().GetPlayerSect();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetSectId(), 1);
    EXPECT_EQ(m->GetOffice(), 0);
    EXPECT_EQ(m->GetEarnedGongxian(), 0);
    EXPECT_EQ(m->GetFreeGongxian(), 0);
    EXPECT_TRUE(m->GetWins().empty());
    EXPECT_EQ(m->GetPurchaseCount(SectGoodsKind::item, 2), 0);
    // One record and a next id of 2 show that the second join added no further record. A new
    // record per join would have raised both numbers.
    EXPECT_EQ(sects().GetCount(), 1);
    EXPECT_EQ(sects().GetNextId(), 2);
}

TEST_F(ZmListPanel, TheDoorsOpenTheThreeBuildingsAndTheTickRepaintsTheHeader) {
    sects().JoinSect(0);
    OpenPanel();
    // The order must match the panel's building indexes, since door i is expected to open
    // doors[i].
    const PanelId doors[] = {PanelId::sect_dadian, PanelId::sect_dabi, PanelId::sect_wuzi};
    for (int i = 0; i < Z::kBuildingCount; ++i) {
        ASSERT_EQ(Tap(Z::BuildingPath(i)), "") << i;
        EXPECT_TRUE(h.gm().GetPanel(doors[i]).IsOpen()) << i;
        // Each building is closed again before the next door is tapped on the list.
        h.gm().GetPanel(doors[i]).Close();
    }
    panel().OpenBuilding(7);  // no such door

    // The office changes behind the panel's back, so the header would go on showing the old one
    // until the tick repaints it.
    sects().GetPlayerSect()->SetOffice(6);
    EXPECT_TRUE(panel().RefreshOnTick());
    EXPECT_EQ(TextOf(Z::kHeaderPath), Header(SectManager::GetSectConfig(0).GetName(), SectManager::GetOfficeName(6)));

    ASSERT_EQ(Tap(Z::kClosePath), "");
    EXPECT_FALSE(panel().IsOpen());
    EXPECT_EQ(LastSound(), "audio/back");
}

}  // namespace
}  // namespace lingtai
