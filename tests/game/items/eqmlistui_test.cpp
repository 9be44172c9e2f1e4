// The equipment list: browse rows and their order, the single pick and its
// callback, select mode with its refusals, selling one piece or a slot's
// pieces, enhancing, and the dead player's refusal.
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/EqmData.h"
#include "game/items/EqmManager.h"
#include "game/items/GfManager.h"
#include "game/items/ui/EqmListUI.h"
#include "game/items/ui/GfListUI.h"
#include "game/screens/AchieveData.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace lingtai {
namespace {

// Pieces are named by registry id throughout, because a pooled cell is tied to a row only through
// the list's ShowMap. PieceIds reads the rows themselves and gives the order, while PieceCell and
// SlotCell go through the map to reach the cell that draws a row.
class EqmListPanel : public test::PanelTest<EqmListUI, PanelId::eqmlistui> {
protected:
    // Overwrites what creation chose, so a test's outcome rests on the slot, grade, quality and
    // seed it names. The piece goes into the registry and into the player's owned list; the tests
    // open the list after giving pieces, as the rows are built from what is owned then.
    std::shared_ptr<EqmData> Give(EqmSlot slot, int32_t grade, int32_t quality, int32_t seed = 7) {
        auto piece = h.data().eqmManager.CreateEqm(true);
        piece->SetSlot(slot);
        piece->SetGrade(grade);
        piece->SetQuality(quality);
        piece->SetSeed(seed);
        player().AddOwnedEqm(piece->GetId());
        return piece;
    }
    // An empty title falls back to the standard one, 0 is browsing with a single pick,
    // EqmSlot::count stands for no fixed slot and -1 for no grade filter. Select mode passes 1 and
    // the maximum instead.
    void Browse() { panel().OpenEqmList("", 0, 1, EqmSlot::count, -1); }
    // Registry ids of the piece rows, in list order.
    std::vector<int32_t> PieceIds() {
        std::vector<int32_t> ids;
        for (const auto& r : panel().GetListView()->Rows()) ids.push_back(std::static_pointer_cast<EqmData>(r)->GetId());
        return ids;
    }
    // Returns null when the piece has no cell on show, which covers both a piece that is not
    // listed and one whose row is not mapped to a pool entry.
    ListCell* PieceCell(int32_t id) {
        ListView* list = panel().GetListView();
        for (auto [row, pool] : list->ShowMap()) {
            ListCell* c = list->CellPool()[static_cast<size_t>(pool)];
            if (std::static_pointer_cast<EqmData>(c->GetRow())->GetId() == id) return c;
        }
        return nullptr;
    }
    // A failed ASSERT_ returns from this helper only; the calling test records the failure and
    // runs on.
    void ClickPiece(int32_t id, int32_t type) {
        ListCell* c = PieceCell(id);
        ASSERT_NE(c, nullptr) << "no cell for piece " << id;
        c->OnClickEvent(type);
    }
    // Here k is the row's place in the slot list. When browsing, row 0 is wuqi and row 4 is xiezi;
    // with a fixed slot there is a single row.
    ListCell* SlotCell(int k) {
        ListView* list = panel().GetSlotListView();
        for (auto [row, pool] : list->ShowMap())
            if (row == k) return list->CellPool()[static_cast<size_t>(pool)];
        return nullptr;
    }
    // Looks at the player's id list alone. A sold piece must also leave the registry, which the
    // selling test checks separately.
    bool Owned(int32_t id) {
        const auto& ids = player().GetOwnedEqmIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    int64_t Lingshi() { return std::stoll(player().GetMoney(CurrencyType::lingshi).ToString()); }
    // Works the expected price out from the realm rates of the piece's grade and quality, times
    // ten, so the sale is compared with a figure that does not come from the panel.
    static double SalePrice(const EqmData& p) {
        return 10.0 * PeoManager::GetResAddRate(PeoManager::GetJingjieInfo(p.GetGrade(), p.GetQuality())).lingshi_set_an;
    }
    TipsBoxUI& box() { return *h.gm().GetTipsBox(); }
};

TEST_F(EqmListPanel, BrowseListsEverySlotWithItsCountAndOrdersThePieces) {
    // Lowest in grade and quality among the wuqi pieces, so its place at the end shows that
    // wearing a piece does not lift it in the order.
    const auto worn = Give(EqmSlot::wuqi, 0, 1);
    player().EquipEqm(static_cast<int32_t>(EqmSlot::wuqi), worn->GetId());
    const auto low = Give(EqmSlot::wuqi, 1, 2);
    const auto high = Give(EqmSlot::wuqi, 1, 4);
    const auto twinA = Give(EqmSlot::wuqi, 0, 3, 11);
    const auto twinB = Give(EqmSlot::wuqi, 0, 3, 11);  // same rolls: the newer first
    // Its grade 2 beats the grades of the wuqi pieces, so it would head the list if the slot
    // filter let it through.
    Give(EqmSlot::xiezi, 2, 4);
    Browse();

    ASSERT_TRUE(panel().IsOpen());
    EXPECT_EQ(TextOf(EqmListUI::kHeaderPath), TextTable::GetText(Txt::EqmListTitle));
    // A slot gets its row whether or not a piece is owned for it: only two of the eight are filled
    // here.
    ASSERT_EQ(panel().GetSlotListView()->Rows().size(), 8u);
    EXPECT_EQ(panel().GetSelectedSlot(), EqmSlot::wuqi);
    EXPECT_TRUE(SlotCell(0)->node().Find(EqmListUI::kSlotSelected)->ActiveSelf());
    EXPECT_FALSE(SlotCell(1)->node().Find(EqmListUI::kSlotSelected)->ActiveSelf());
    EXPECT_EQ(TextOf(&SlotCell(0)->node(), EqmListUI::kSlotCount), "5") << "the worn piece counts too";
    EXPECT_EQ(TextOf(&SlotCell(4)->node(), EqmListUI::kSlotCount), "1");
    EXPECT_EQ(TextOf(std::string(EqmListUI::kSellAllPath) + "/Label"),
              TextTable::Format(Txt::EqmSellAllLabel, EqmManager::GetSlotName(EqmSlot::wuqi)));
    // Higher grade comes first, then higher quality. The grade 1 pieces of quality 4 and 2 lead,
    // the grade 0 twins of quality 3 follow, and the grade 0 piece of quality 1 ends the list.
    EXPECT_EQ(PieceIds(), (std::vector<int32_t>{high->GetId(), low->GetId(), twinB->GetId(), twinA->GetId(),
                                                worn->GetId()}));
    EXPECT_FALSE(Active(EqmListUI::kConfirmPath)) << "no confirm outside select mode";

    ListCell* wornCell = PieceCell(worn->GetId());
    EXPECT_TRUE(wornCell->node().Find(EqmListUI::kCellEquipped)->ActiveSelf());
    EXPECT_FALSE(PieceCell(low->GetId())->node().Find(EqmListUI::kCellEquipped)->ActiveSelf());
    EXPECT_EQ(TextOf(&wornCell->node(), EqmListUI::kCellAttrs), EqmListUI::GetEqmAttrsText(*worn));

    // Tapping a slot moves the selection and rebuilds the piece list for it, here from five rows
    // to one, without opening the panel again.
    SlotCell(4)->OnClickEvent(0);
    EXPECT_EQ(panel().GetSelectedSlot(), EqmSlot::xiezi);
    EXPECT_EQ(PieceIds().size(), 1u);
    EXPECT_EQ(LastSound(), "audio/btn");
}

TEST_F(EqmListPanel, TheAttributeTextShowsTheMainRollAndTheOtherTwo) {
    const auto piece = Give(EqmSlot::hujia, 1, 4);
    const AddEffectList rolls = piece->GetRolls();
    // Formats a roll the way the panel is expected to. The test then fixes the layout: roll 0 on
    // its own line, rolls 1 and 2 together on the next with two spaces between.
    const auto text = [&rolls](int i) { return GfManager::GetAttrText(rolls.Get(i).first, rolls.Get(i).second); };
    const std::string got = EqmListUI::GetEqmAttrsText(*piece);
    EXPECT_EQ(got, Label(TextTable::GetText(Txt::EqmMainAttr), text(0)) + "\n" +
                       Label(TextTable::GetText(Txt::EqmSubAttrs), text(1) + "  " + text(2)));
    // The order of the rolls carries meaning: roll 0 belongs to the slot's main attribute, which
    // is why it may stand under the main heading.
    EXPECT_EQ(rolls.Get(0).first, EqmData::GetMainAttr(EqmSlot::hujia));
}

TEST_F(EqmListPanel, ASinglePickHandsTheTappedPieceToTheCallback) {
    const auto a = Give(EqmSlot::jiezhi, 0, 2);
    const auto b = Give(EqmSlot::jiezhi, 0, 1);
    // With a fixed slot the slot list shrinks to that one row, and a title that is not empty is
    // shown as given.
    panel().OpenEqmList(TextTable::Format(Txt::EqmPickTitle, EqmManager::GetSlotName(EqmSlot::jiezhi)), 0, 1,
                        EqmSlot::jiezhi, -1);
    EXPECT_EQ(panel().GetSlotListView()->Rows().size(), 1u);
    EXPECT_NE(TextOf(EqmListUI::kHeaderPath).find(EqmManager::GetSlotName(EqmSlot::jiezhi)), std::string::npos);

    ClickPiece(a->GetId(), EqmListUI::kClickRow);  // no callback yet: nothing happens
    EXPECT_TRUE(panel().IsOpen());

    std::vector<int32_t> got;
    int answer = 1;
    // Captures answer by reference, so the same callback can first refuse and later accept. Its
    // return value decides what happens next: 0 closes the list and drops the callback, another
    // value keeps both.
    panel().onEqmSelEvent = [&](const EqmListUI::EqmList& list) {
        for (const auto& p : list) got.push_back(p->GetId());
        return answer;
    };
    ClickPiece(b->GetId(), EqmListUI::kClickRow);
    EXPECT_EQ(got, std::vector<int32_t>{b->GetId()});
    EXPECT_TRUE(panel().IsOpen()) << "a non-zero answer keeps the list";
    EXPECT_TRUE(panel().onEqmSelEvent);

    answer = 0;
    // The callback was kept after the first answer of 1, so this tap reaches it again without
    // being set a second time.
    ClickPiece(a->GetId(), EqmListUI::kClickRow);
    EXPECT_FALSE(panel().IsOpen());
    EXPECT_FALSE(panel().onEqmSelEvent);

    // Opening and closing both drop a callback left behind.
    panel().OpenEqmList("", 0, 1, EqmSlot::jiezhi, -1);
    // Since opening clears the callback, a caller has to set it after OpenEqmList; one set before
    // would be lost.
    panel().onEqmSelEvent = [](const EqmListUI::EqmList&) { return 0; };
    panel().OpenEqmList("", 0, 1, EqmSlot::jiezhi, -1);
    EXPECT_FALSE(panel().onEqmSelEvent);
    panel().onEqmSelEvent = [](const EqmListUI::EqmList&) { return 0; };
    panel().OnCloseClick();
    EXPECT_FALSE(panel().onEqmSelEvent);
}

TEST_F(EqmListPanel, SelectModeMarksUpToTheMaximumAndConfirmsTheUnequippedOnes) {
    // Matches the grade asked for below, so it is listed along with the others and the refusal
    // comes from the tap, not from the filter.
    const auto worn = Give(EqmSlot::yaodai, 2, 4);
    player().EquipEqm(static_cast<int32_t>(EqmSlot::yaodai), worn->GetId());
    const auto a = Give(EqmSlot::yaodai, 2, 3);
    const auto b = Give(EqmSlot::yaodai, 2, 2);
    const auto c = Give(EqmSlot::yaodai, 2, 1);
    Give(EqmSlot::yaodai, 1, 4);  // another grade: not listed
    // Mode 1 with at most two marks and only grade 2: the worn piece, a, b and c remain, four
    // rows.
    panel().OpenEqmList("x", 1, 2, EqmSlot::yaodai, 2);
    EXPECT_EQ(PieceIds().size(), 4u);

    ClickPiece(worn->GetId(), EqmListUI::kClickRow);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::EqmSelectEquipped));
    EXPECT_FALSE(worn->IsSelected());

    // In select mode a tap marks the piece instead of calling back, so it works with no callback
    // set. The first mark also brings up the confirm button with its count of marks against the
    // maximum.
    ClickPiece(a->GetId(), EqmListUI::kClickRow);
    EXPECT_TRUE(PieceCell(a->GetId())->node().Find(EqmListUI::kCellSelected)->ActiveSelf());
    ASSERT_TRUE(Active(EqmListUI::kConfirmPath));
    EXPECT_EQ(TextOf(std::string(EqmListUI::kConfirmPath) + "/Label"),
              TextTable::GetText(Txt::ButtonConfirm) + " (1/2)");
    ClickPiece(b->GetId(), EqmListUI::kClickRow);
    // With a and b marked the maximum of 2 is reached, so the third tap leaves c unmarked and
    // gives a notice.
    ClickPiece(c->GetId(), EqmListUI::kClickRow);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::EqmSelectMax, 2));
    EXPECT_FALSE(c->IsSelected());
    // Tapping a marked piece takes its mark away and frees a place, so c can be marked next and a
    // and c go to the callback.
    ClickPiece(b->GetId(), EqmListUI::kClickRow);  // unmark and mark another
    ClickPiece(c->GetId(), EqmListUI::kClickRow);

    std::vector<int32_t> got;
    panel().onEqmSelEvent = [&](const EqmListUI::EqmList& list) {
        for (const auto& p : list) got.push_back(p->GetId());
        return 0;
    };
    panel().ConfirmSelection();
    EXPECT_EQ(got, (std::vector<int32_t>{a->GetId(), c->GetId()}));
    EXPECT_FALSE(panel().IsOpen());
}

TEST_F(EqmListPanel, SellingPaysForThePieceAndRefusesAWornOne) {
    const auto worn = Give(EqmSlot::toukui, 1, 2);
    player().EquipEqm(static_cast<int32_t>(EqmSlot::toukui), worn->GetId());
    const auto spare = Give(EqmSlot::toukui, 1, 3);
    // Starting from zero makes the balance after the sale equal to the price itself.
    player().SetMoney(CurrencyType::lingshi, BigNum::FromLong(0));
    panel().OpenEqmList("", 0, 1, EqmSlot::toukui, -1);

    ClickPiece(worn->GetId(), EqmListUI::kClickSell);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::EqmSellEquipped));
    EXPECT_TRUE(Owned(worn->GetId()));

    // Taken before the sale, while the piece is still registered. The check that it is above zero
    // keeps the later comparisons from passing on a payment of nothing.
    const double price = SalePrice(*spare);
    ASSERT_GT(price, 0);
    // A single sale goes through on the tap, with no message box to answer. The piece leaves the
    // owned list and the registry, and the list drops its row without being opened again.
    ClickPiece(spare->GetId(), EqmListUI::kClickSell);
    EXPECT_FALSE(Owned(spare->GetId()));
    EXPECT_EQ(h.data().eqmManager.Get(spare->GetId()), nullptr);
    EXPECT_EQ(player().GetMoney(CurrencyType::lingshi).ToString(), Util::ToBigNum(price).ToString());
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::CurrencyLingshi) + "+" + Util::FormatDouble(price));
    EXPECT_EQ(PieceIds(), std::vector<int32_t>{worn->GetId()});
}

TEST_F(EqmListPanel, SellAllOffersTheLowQualitiesOrEveryUnwornPiece) {
    // With nothing owned in the slot there is nothing to offer, so a notice takes the place of the
    // message box.
    panel().OpenEqmList("", 0, 1, EqmSlot::jiezhi, -1);
    panel().SellAllPrompt();
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::EqmSellAllNone));
    EXPECT_FALSE(box().IsOpen());

    const auto best = Give(EqmSlot::jiezhi, 0, 4);
    const auto worn = Give(EqmSlot::jiezhi, 0, 4);
    player().EquipEqm(static_cast<int32_t>(EqmSlot::jiezhi), worn->GetId());
    // The list is opened again after new pieces are given, so that they are part of it before the
    // prompt is asked for.
    panel().OpenEqmList("", 0, 1, EqmSlot::jiezhi, -1);
    // Only quality 4: the first choice sells nothing and says so.
    panel().SellAllPrompt();
    ASSERT_TRUE(box().IsOpen());
    // The box opens because an unworn piece exists, though its quality 4 is not among the low ones
    // button 0 sells. The sale therefore adds up to 0 and is still reported.
    box().OnTipsButton(0);
    EXPECT_TRUE(Owned(best->GetId()));
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::CurrencyLingshi) + "+0");

    const auto low = Give(EqmSlot::jiezhi, 0, 2);
    panel().OpenEqmList("", 0, 1, EqmSlot::jiezhi, -1);
    panel().SellAllPrompt();
    box().OnTipsButton(2);  // cancel
    EXPECT_TRUE(Owned(low->GetId()));
    panel().SellAllPrompt();
    // Quality 2 counts as low and is sold, while quality 4 stays.
    box().OnTipsButton(0);
    EXPECT_FALSE(Owned(low->GetId()));
    EXPECT_TRUE(Owned(best->GetId()));
    panel().SellAllPrompt();
    // Button 1 takes the unworn pieces whatever their quality, so best goes this time and only the
    // worn piece is left.
    box().OnTipsButton(1);
    EXPECT_FALSE(Owned(best->GetId()));
    EXPECT_TRUE(Owned(worn->GetId())) << "the worn piece is never sold";
    EXPECT_EQ(PieceIds(), std::vector<int32_t>{worn->GetId()});
}

TEST_F(EqmListPanel, EnhancingTakesTheMaterialOfTheGradeAndMakesThePiecePerfect) {
    // The material's level follows the piece's grade, so a grade 2 piece asks for level 2
    // material, 600 of it.
    const EqmEnhanceCost cost = EqmListUI::GetEnhanceCost(2);
    EXPECT_EQ(cost.item, ItemId::stuff_eqmqh);
    EXPECT_EQ(cost.lvl, 2);
    EXPECT_EQ(cost.count, 600);

    const auto piece = Give(EqmSlot::xiangliang, 2, 4);
    // One short of the 600, to test the exact edge; a single further unit below makes the button
    // usable.
    bag().AddItem(ItemId::stuff_eqmqh, 2, 599);
    panel().OpenEqmList("", 0, 1, EqmSlot::xiangliang, -1);
    const std::string enhance = std::string(EqmListUI::kCellEnhance);
    EXPECT_FALSE(Interactable(&PieceCell(piece->GetId())->node(), enhance));
    ClickPiece(piece->GetId(), EqmListUI::kClickEnhance);
    EXPECT_FALSE(box().IsOpen()) << "short of material: nothing happens";

    bag().AddItem(ItemId::stuff_eqmqh, 2, 1);
    panel().OpenEqmList("", 0, 1, EqmSlot::xiangliang, -1);
    EXPECT_TRUE(Interactable(&PieceCell(piece->GetId())->node(), enhance));
    ClickPiece(piece->GetId(), EqmListUI::kClickEnhance);
    ASSERT_TRUE(box().IsOpen());
    // Button 1 declines. Nothing may be spent here: the bag holds exactly 600, so the second
    // attempt could not succeed if some were gone.
    box().OnTipsButton(1);
    EXPECT_FALSE(piece->IsPerfect());
    ClickPiece(piece->GetId(), EqmListUI::kClickEnhance);
    box().OnTipsButton(0);
    // The piece held by the test is the registered object itself, so the change made through the
    // panel shows on it directly.
    EXPECT_TRUE(piece->IsPerfect());
    EXPECT_EQ(bag().GetItemCount(ItemId::stuff_eqmqh, 2), 0);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::EnhanceDone));
    EXPECT_EQ(h.data().achieveManager.GetProgress(AchieveType::qh_eqm), 1);
    EXPECT_FALSE(PieceCell(piece->GetId())->node().Find(enhance)->ActiveSelf()) << "a perfect piece has no enhance button";
    EXPECT_EQ(TextOf(&PieceCell(piece->GetId())->node(), EqmListUI::kCellName),
              GfListUI::FormatPerfectName(piece->GetName()));
}

TEST_F(EqmListPanel, ADeadPlayerCanNeitherPickNorSell) {
    const auto piece = Give(EqmSlot::wuqi, 0, 1);
    panel().OpenEqmList("", 0, 1, EqmSlot::wuqi, -1);
    bool called = false;
    // The callback would answer 0 and close the list, so both the flag and the still open panel
    // show that the tap was stopped before it.
    panel().onEqmSelEvent = [&](const EqmListUI::EqmList&) {
        called = true;
        return 0;
    };
    // The player dies with the list already open, so the refusal has to come from the taps and not
    // from opening. The piece is unworn, which rules out the other reason for refusing a sale.
    Kill();
    ClickPiece(piece->GetId(), EqmListUI::kClickRow);
    ClickPiece(piece->GetId(), EqmListUI::kClickSell);
    EXPECT_FALSE(called);
    EXPECT_TRUE(Owned(piece->GetId()));
    EXPECT_TRUE(panel().IsOpen());
}

}  // namespace
}  // namespace lingtai
