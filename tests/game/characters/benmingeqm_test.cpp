// The natal equipment panel: devouring picked pieces through the equipment
// list and the best quality at once, what a refused devour keeps, and the
// natal level-up with its price and guards.
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/characters/ui/BenmingEqmUI.h"
#include "game/items/EqmData.h"
#include "game/items/EqmManager.h"
#include "game/items/ui/EqmListUI.h"
#include "game/screens/AchieveData.h"
#include "game/shell/LvlExpTrack.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace lingtai {
namespace {

// Drives the natal equipment panel inside a running game and checks that the player's owned ids,
// the equipment manager, the devour tracks and the notices agree afterwards. A piece enters
// through Give, is taken by a pick from the list, by a best-quality click or by a direct
// DevourEqms call, and ends as one point on its slot's track. Full tracks, together with realm and
// money, are what the natal level-up asks for. Tests change the player directly, so they call
// Refresh before reading a text or button that depends on such a change.
class BenmingEqmPanel : public test::PanelTest<BenmingEqmUI, PanelId::benmingeqm> {
protected:
    // The manager holds the piece and the player holds its id, so both have to be fed. Owned looks
    // at the ids, while eqmManager.Get looks for the piece itself.
    std::shared_ptr<EqmData> Give(EqmSlot slot, int32_t grade, int32_t quality) {
        auto piece = h.data().eqmManager.CreateEqm(true);
        piece->SetSlot(slot);
        piece->SetGrade(grade);
        piece->SetQuality(quality);
        player().AddOwnedEqm(piece->GetId());
        return piece;
    }
    bool Owned(const std::shared_ptr<EqmData>& p) {
        const auto& ids = player().GetOwnedEqmIds();
        return std::find(ids.begin(), ids.end(), p->GetId()) != ids.end();
    }
    LvlExpTrack& track(EqmSlot s) { return player().GetEqmDevourTrack(s); }
    EqmListUI& list() { return h.gm().GetPanelAs<EqmListUI>(PanelId::eqmlistui); }
    // The level is set before the need is read, because GetLvlNeed answers for the level the track
    // has at that moment.
    void FillAll(int32_t lvl) {
        for (int s = 0; s < 8; ++s) {
            track(static_cast<EqmSlot>(s)).SetLvl(lvl);
            track(static_cast<EqmSlot>(s)).SetExp(track(static_cast<EqmSlot>(s)).GetLvlNeed().need);
        }
    }
};

TEST_F(BenmingEqmPanel, PickingOpensTheListForTheSlotAndDevoursTheChosenPieces) {
    // Equipping leaves the id in the owned list, so this piece can show up beside the loose ones
    // and has to survive the devour.
    const auto worn = Give(EqmSlot::hujia, 0, 4);
    player().EquipEqm(static_cast<int32_t>(EqmSlot::hujia), worn->GetId());
    const auto a = Give(EqmSlot::hujia, 0, 2);
    const auto b = Give(EqmSlot::hujia, 0, 3);
    Give(EqmSlot::hujia, 1, 3);  // another grade: not offered
    panel().Open();
    ASSERT_EQ(panel().GetListView()->Rows().size(), 8u);
    ListCell* row = Cell(static_cast<int64_t>(EqmSlot::hujia));
    ASSERT_NE(row, nullptr);
    // Four pieces of this slot are owned, yet the count is 2: neither the worn piece nor the one
    // of grade 1 is a candidate.
    EXPECT_EQ(TextOf(&row->node(), BenmingEqmUI::kCellDevourCount),
              TextTable::GetText(Txt::BenMingCandidates) + " 2");

    ClickRow(static_cast<int64_t>(EqmSlot::hujia), BenmingEqmUI::kClickPick);
    ASSERT_TRUE(list().IsOpen());
    EXPECT_TRUE(list().IsSelectMode());
    EXPECT_EQ(list().GetSelectedSlot(), EqmSlot::hujia);
    EXPECT_EQ(list().GetListView()->Rows().size(), 3u) << "the worn piece is listed, the other grade is not";
    ASSERT_TRUE(list().onEqmSelEvent);

    // The choice is a flag on the piece itself, so it can be made here without clicking cells;
    // ConfirmSelection then closes the list and the panel devours what was flagged.
    a->SetSelected(true);
    b->SetSelected(true);
    list().ConfirmSelection();
    EXPECT_FALSE(list().IsOpen());
    EXPECT_FALSE(Owned(a));
    EXPECT_FALSE(Owned(b));
    // A devoured piece leaves the manager as well as the owned ids, so its id no longer resolves.
    EXPECT_EQ(h.data().eqmManager.Get(a->GetId()), nullptr);
    EXPECT_TRUE(Owned(worn));
    // Each piece is worth one point whatever its quality: qualities 2 and 3 together give 2.
    EXPECT_EQ(track(EqmSlot::hujia).GetExp(), 2);
    EXPECT_EQ(h.data().achieveManager.GetProgress(AchieveType::tunshi_eqm), 2);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::BenmingEqmDevoured, 2));
    EXPECT_FALSE(player().GetEqmDevourSums().empty()) << "the rolls feed the natal bonus";
}

TEST_F(BenmingEqmPanel, BestQualityTakesOnlyTopPiecesUpToWhatTheTrackMisses) {
    panel().Open();
    // Quality 3 is one below the top quality of 4, so the click finds nothing to take and has to
    // say so.
    const auto low = Give(EqmSlot::toukui, 0, 3);
    ClickRow(static_cast<int64_t>(EqmSlot::toukui), BenmingEqmUI::kClickBest);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::BenmingEqmNoBest));
    EXPECT_TRUE(Owned(low));

    const double need = track(EqmSlot::toukui).GetLvlNeed().need;
    ASSERT_EQ(need, 4);
    // With 2 of 4 points the track misses two, so two of the three top pieces go and one stays.
    track(EqmSlot::toukui).SetExp(2);
    std::vector<std::shared_ptr<EqmData>> best;
    for (int i = 0; i < 3; ++i) best.push_back(Give(EqmSlot::toukui, 0, 4));
    ClickRow(static_cast<int64_t>(EqmSlot::toukui), BenmingEqmUI::kClickBest);
    EXPECT_EQ(track(EqmSlot::toukui).GetExp(), 4);
    EXPECT_EQ(std::count_if(best.begin(), best.end(), [this](const auto& p) { return Owned(p); }), 1);
    EXPECT_TRUE(Owned(low));

    // A full track ignores its row.
    const size_t notices = Notices().size();
    // The notices are counted, not compared by text, because a repeated notice with the same words
    // would otherwise go unnoticed.
    ClickRow(static_cast<int64_t>(EqmSlot::toukui), BenmingEqmUI::kClickBest);
    EXPECT_EQ(Notices().size(), notices);
    EXPECT_FALSE(Interactable(&Cell(static_cast<int64_t>(EqmSlot::toukui))->node(), BenmingEqmUI::kCellDevour));
}

TEST_F(BenmingEqmPanel, APieceWhoseDevourIsRefusedIsKept) {
    track(EqmSlot::xiezi).SetExp(3);  // one short of full
    const auto first = Give(EqmSlot::xiezi, 0, 2);
    const auto second = Give(EqmSlot::xiezi, 0, 2);
    panel().Open();
    // Calling the panel directly skips the list. The first piece lifts the track from 3 to its
    // need of 4, the second meets a full track, and the notice and the achievement count one
    // piece.
    panel().DevourEqms({first, second});
    EXPECT_FALSE(Owned(first));
    EXPECT_TRUE(Owned(second)) << "the track was full by then";
    EXPECT_NE(h.data().eqmManager.Get(second->GetId()), nullptr);
    EXPECT_EQ(h.data().achieveManager.GetProgress(AchieveType::tunshi_eqm), 1);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::BenmingEqmDevoured, 1));
}

TEST_F(BenmingEqmPanel, TheLevelUpNeedsEveryTrackFullTheRealmAndItsPrice) {
    const BigNum price = BenmingEqmUI::CalcLevelUpCost(1).second;
    EXPECT_EQ(BenmingEqmUI::CalcLevelUpCost(1).first, CurrencyType::lingshi);
    // The factor is the float 0.12f widened to double, which is slightly less than the double
    // 0.12; using the latter could change the digits compared here.
    EXPECT_EQ(price.ToString(),
              Util::ToBigNum(h.data().peoManager.GetRealmLingshi(1) * static_cast<double>(0.12f)).ToString());
    panel().Open();
    EXPECT_EQ(TextOf(BenmingEqmUI::kLvlUpCostPath), TextTable::GetText(Txt::BenMingNotFull));
    EXPECT_FALSE(Interactable(BenmingEqmUI::kLvlUpPath));

    // Full tracks take away the first obstacle, so the line now names the next one: the player is
    // still in realm 0 and level 1 asks for realm 1.
    FillAll(0);
    player().SetLvl(0, 5);
    panel().Refresh();
    EXPECT_EQ(TextOf(BenmingEqmUI::kLvlUpCostPath), TextTable::Format(Txt::UnlocksAtRealm, PeoManager::GetJingjieName(1)));
    // LevelUp is called past the button, which shows that the method checks its conditions itself.
    panel().LevelUp();
    EXPECT_EQ(player().GetBenmingLvl().lvl, 0);

    player().SetLvl(1, 1);
    // One unit below the price is the closest amount that must still be refused.
    player().SetMoney(CurrencyType::lingshi, price - BigNum::FromLong(1));
    panel().Refresh();
    EXPECT_FALSE(Interactable(BenmingEqmUI::kLvlUpPath));
    panel().LevelUp();
    EXPECT_EQ(player().GetBenmingLvl().lvl, 0);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::ShortOfNotice, TextTable::GetCurrencyName(CurrencyType::lingshi)));

    // The exact price is enough. It is taken to the last unit, the level goes from 0 to 1 and the
    // track starts again from 0.
    player().SetMoney(CurrencyType::lingshi, price);
    panel().Refresh();
    EXPECT_TRUE(Interactable(BenmingEqmUI::kLvlUpPath));
    panel().LevelUp();
    EXPECT_EQ(player().GetBenmingLvl().lvl, 1);
    EXPECT_EQ(track(EqmSlot::wuqi).GetExp(), 0);
    EXPECT_TRUE(player().GetMoney(CurrencyType::lingshi).ToString() == "0");
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::BenmingEqmLvlUpDone));
}

TEST_F(BenmingEqmPanel, ADeadPlayerDevoursNothing) {
    const auto piece = Give(EqmSlot::wuqi, 0, 4);
    panel().Open();
    Kill();
    // The piece has top quality and the track has room, so death is the one thing that can stop
    // this click.
    ClickRow(static_cast<int64_t>(EqmSlot::wuqi), BenmingEqmUI::kClickBest);
    ClickRow(static_cast<int64_t>(EqmSlot::wuqi), BenmingEqmUI::kClickPick);
    EXPECT_TRUE(Owned(piece));
    EXPECT_FALSE(list().IsOpen());
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::DeadNotice));
}

}  // namespace
}  // namespace lingtai
