// The technique list: the shared text rules (perfect names, the roll line,
// the enhancement material) and the panel in browse, single-pick and select
// mode.
#include "game/items/GfData.h"
#include "game/items/GfManager.h"
#include "game/items/ui/GfListUI.h"
#include "game/items/ui/GfXiLianUI.h"
#include "game/characters/PeoManager.h"
#include "game/characters/ResAddRateConfig.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/shell/Util.h"
#include "game/shell/TextTable.h"
#include "tests/game/items/gf_panel_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lingtai {
namespace {

using L = GfListUI;

// Helpers to open the list in its modes and to find and click technique rows. The list draws its
// rows through a pool of cells, so a row has a node only while it is shown: the cell lookups
// return null for a row out of view, and ClickGf then goes straight to the panel's handler.
class GfListPanel : public test::GfPanelTest<GfListUI, PanelId::gflistui> {
protected:
    void Study(const std::shared_ptr<GfData>& gf, int32_t slot) { player().EquipGf(slot, gf->GetId()); }
    void Browse() {
        // The arguments are title, select mode, selection limit and grade. With -1 no grade is
        // fixed, so the panel lists the grades itself and starts on the first.
        panel().OpenGfList("", false, 1, -1);
        h.Frame();
    }
    void SelectMode(int32_t max, int32_t grade) {
        panel().OpenGfList("t", true, max, grade);
        h.Frame();
    }
    std::vector<int64_t> GradeIds() {
        std::vector<int64_t> ids;
        for (const auto& row : panel().GetGradeListView()->Rows()) ids.push_back(row->GetId());
        return ids;
    }
    void Answer(int32_t button) {
        // A failed ASSERT leaves only this helper, not the calling test. It keeps the button press
        // from reaching a closed box.
        ASSERT_TRUE(Box().IsOpen());
        Box().OnTipsButton(button);
    }
    // Technique rows carry the registry id of their technique.
    std::vector<int64_t> GfIds() {
        // The cast yields null for a row that is not a GfData, and the loop reads through the
        // result, so call this only while the list holds technique rows.
        std::vector<int64_t> ids;
        for (const auto& row : panel().GetListView()->Rows())
            ids.push_back(std::dynamic_pointer_cast<GfData>(row)->GetId());
        return ids;
    }
    ListCell* GfCell(const std::shared_ptr<GfData>& gf) {
        ListView* list = panel().GetListView();
        // ShowMap pairs a shown row with the index of its cell in the pool. Cells change rows, so
        // the match is made on the technique the cell holds now, by object identity.
        for (auto [row, pool] : list->ShowMap()) {
            ListCell* c = list->CellPool()[static_cast<size_t>(pool)];
            if (c->GetRow().get() == gf.get()) return c;
        }
        return nullptr;
    }
    eng::Node* GfNode(const std::shared_ptr<GfData>& gf) {
        ListCell* c = GfCell(gf);
        // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT.
        // The panel's own node is returned on failure, so the caller gets a valid pointer and the
        // test runs on with the failure recorded.
        EXPECT_NE(c, nullptr) << "no cell for technique " << gf->GetId();
        return c ? &c->node() : &panel().node();
    }
    // A click on the technique's row, as its cell reports it; a row scrolled
    // out of view is clicked through the panel's handler.
    void ClickGf(const std::shared_ptr<GfData>& gf, int32_t type) {
        if (ListCell* c = GfCell(gf)) {
            c->OnClickEvent(type);
            return;
        }
        // The handler takes a cell by reference and a row out of view has none, so the list's
        // template cell is passed in its place.
        panel().OnGfCellClick(*panel().GetListView()->GetTemplate(), *gf, type);
    }
};

// ---- text rules ----------------------------------------------------------------------

TEST_F(GfListPanel, PerfectNameWrapsTheNameAndOnlyPerfectTechniquesShowIt) {
    const std::string wrapped = L::FormatPerfectName("青木诀");
    // Checks that something is added around the name and the name itself survives, without fixing
    // the markup used.
    EXPECT_NE(wrapped, "青木诀");
    EXPECT_NE(wrapped.find("青木诀"), std::string::npos);

    GfData gf(7);
    gf.SetCustomName("青木诀");
    // The same object is read before and after the flag changes, so the flag alone accounts for
    // the wrapping.
    EXPECT_EQ(L::ShownName(gf), "青木诀");
    gf.SetPerfect(true);
    EXPECT_EQ(L::ShownName(gf), wrapped);
}

TEST_F(GfListPanel, AttrsTextShowsTheThreeRollsUnweighted) {
    // A perfect grade-0 technique rolls the top of the range, 0.5, whatever
    // its proficiency; self-created adds 30 %.
    for (const bool zichuang : {false, true}) {
        GfData gf(3);
        gf.SetGrade(0);
        gf.SetQuality(4);
        // A fixed seed keeps the rolled attributes the same on each run. Which attributes they are
        // is read back from the technique below; only the values are stated here.
        gf.SetSeed(4242);
        gf.SetPerfect(true);
        gf.SetZiChuang(zichuang);
        gf.GetProficiency().SetLvl(5);
        // 0.5 × 1.3 = 0.65 for a self-created technique. Proficiency is set to 5 above, so a text
        // that weighted the rolls by it would not match.
        const double v = zichuang ? 0.65 : 0.5;
        const AddEffectList rolls = gf.GetRolls();
        EXPECT_EQ(L::GetGfAttrsText(gf),
                  TextTable::Format(Txt::GfAttrsLine, GfManager::GetAttrText(rolls.Get(0).first, v),
                                    GfManager::GetAttrText(rolls.Get(1).first, v),
                                    GfManager::GetAttrText(rolls.Get(2).first, v)));
    }
}

TEST_F(GfListPanel, EnhanceCostIsTheGradesEnhancementStones) {
    struct Case {
        int32_t grade;
        int64_t count;
    };
    // The count is 100 × (grade + 1): grade 7 gives 800 and grade 20 gives 2100, so the cost keeps
    // rising in the high grades.
    for (const Case c : {Case{0, 100}, Case{1, 200}, Case{7, 800}, Case{20, 2100}}) {
        const LvlUpCost cost = L::GetEnhanceCost(c.grade);
        EXPECT_EQ(cost.item, ItemId::stuff_gfqh);
        EXPECT_EQ(cost.lvl, 0);
        EXPECT_EQ(cost.count, c.count) << "grade " << c.grade;
    }
}

// ---- opening and rows ------------------------------------------------------------------

TEST_F(GfListPanel, BrowseListsGradesFromTheBigLevelDownAndSelectsTheFirst) {
    player().SetLvl(3, 1);
    Gf(3, 2);
    Gf(3, 4);
    Gf(1, 1);
    Browse();
    EXPECT_TRUE(panel().IsOpen());
    // Big level 3 gives four grade rows. Grades 2 and 0 are listed although no technique of those
    // grades was made.
    EXPECT_EQ(GradeIds(), (std::vector<int64_t>{3, 2, 1, 0}));
    EXPECT_EQ(panel().GetSelectedGrade(), 3);
    EXPECT_EQ(TextOf(L::kHeaderPath), TextTable::GetText(Txt::GfListHeader));
    EXPECT_EQ(TextOf(std::string(L::kBuyPath) + "/Label"), TextTable::Format(Txt::GfBuyGrade, GfManager::GetGradeName(3)));
    EXPECT_EQ(TextOf(std::string(L::kSellAllPath) + "/Label"),
              TextTable::Format(Txt::GfSellAllGrade, GfManager::GetGradeName(3)));
    EXPECT_EQ(GfIds().size(), 2u);
    EXPECT_FALSE(Active(L::kConfirmPath));

    // The grade rows count their techniques, studied ones included.
    eng::Node* g3 = &panel().GetGradeListView()->CellPool()[0]->node();
    EXPECT_EQ(TextOf(g3, L::kGradeName), GfManager::GetGradeName(3));
    EXPECT_EQ(TextOf(g3, L::kGradeCount), "2");
    EXPECT_TRUE(test::ShowsChild(g3, L::kGradeSelected));

    // Another grade: its techniques, the titles follow; a title shows in the header.
    ASSERT_EQ(h.canvas->Tap(panel().node().Path() + "/grades/Viewport/Content/row_2"), "");
    // The rows run 3, 2, 1, 0 and are numbered from zero, so row_2 is grade 1.
    EXPECT_EQ(panel().GetSelectedGrade(), 1);
    EXPECT_EQ(GfIds().size(), 1u);
    EXPECT_EQ(TextOf(std::string(L::kBuyPath) + "/Label"), TextTable::Format(Txt::GfBuyGrade, GfManager::GetGradeName(1)));
    panel().OpenGfList("abc", true, 2, 1);
    // A grade given on opening replaces the full range with that single row.
    EXPECT_EQ(GradeIds(), (std::vector<int64_t>{1}));
    EXPECT_NE(TextOf(L::kHeaderPath).find("abc"), std::string::npos);
}

TEST_F(GfListPanel, RowsSortStudiedThenSelfCreatedThenByQualityThenNewestFirst) {
    player().SetLvl(2, 1);
    // The techniques are created in an order unlike the expected one, so creation order alone
    // cannot pass.
    auto plain4 = Gf(2, 4);
    auto plain1 = Gf(2, 1);
    auto zc1 = Gf(2, 1, true);
    auto studied1 = Gf(2, 1);
    auto studiedZc = Gf(2, 2, true);
    auto plain4b = Gf(2, 4);
    Study(studied1, 0);
    Study(studiedZc, 1);
    Browse();
    // Both studied ones lead, the self-created one first. zc1 has quality 1 and still stands
    // before the plain ones of quality 4, because self-created outranks quality. The two equal
    // ones of quality 4 are split by age: plain4b was made later and comes first.
    EXPECT_EQ(GfIds(), (std::vector<int64_t>{studiedZc->GetId(), studied1->GetId(), zc1->GetId(), plain4b->GetId(),
                                              plain4->GetId(), plain1->GetId()}));

    eng::Node* row = GfNode(studiedZc);
    EXPECT_TRUE(test::ShowsChild(row, L::kCellStudied));
    EXPECT_TRUE(test::ShowsChild(row, L::kCellZiChuang));
    EXPECT_FALSE(test::ShowsChild(row, L::kCellSelected));
    EXPECT_EQ(TextOf(row, L::kCellName), studiedZc->GetName());
    EXPECT_EQ(TextOf(row, L::kCellDes), L::GetGfDes(*studiedZc));
    EXPECT_NE(L::GetGfDes(*studiedZc).find(L::GetGfAttrsText(*studiedZc)), std::string::npos);
    EXPECT_FALSE(test::ShowsChild(GfNode(zc1), L::kCellStudied));
}

TEST_F(GfListPanel, SingleClickHandsTheTechniqueToTheCallback) {
    auto gf = Gf(0, 2);
    Browse();
    ClickGf(gf, L::kClickRow);  // no callback: nothing happens
    EXPECT_TRUE(panel().IsOpen());

    std::vector<int32_t> got;
    // Captured by reference, so the one callback answers 1 on the first click and 0 on the second.
    int result = 1;
    // Set after the list is open, because opening drops the callback held from before.
    panel().onGfSelEvent = [&](const GfListUI::GfList& list) {
        for (const auto& g : list) got.push_back(g->GetId());
        return result;
    };
    ClickGf(gf, L::kClickRow);
    // A single click hands over a list of one, so the callback has the same form as in select
    // mode.
    EXPECT_EQ(got, (std::vector<int32_t>{gf->GetId()}));
    EXPECT_TRUE(panel().IsOpen());
    result = 0;
    ClickGf(gf, L::kClickRow);
    EXPECT_FALSE(panel().IsOpen());
    // Closing on 0 also drops the callback, which holds references to this test's locals.
    EXPECT_FALSE(panel().onGfSelEvent);
}

// ---- select mode -----------------------------------------------------------------------

TEST_F(GfListPanel, SelectModeCountsOrdersAndHoldsTheLimitToTheSelectedNow) {
    auto a = Gf(0, 1);
    auto b = Gf(0, 2);
    auto c = Gf(0, 3);
    auto d = Gf(0, 4);
    auto studied = Gf(0, 4);
    Study(studied, 0);
    SelectMode(3, 0);

    ClickGf(a, L::kClickRow);
    ClickGf(b, L::kClickRow);
    ClickGf(c, L::kClickRow);
    // Orders start at 0 while the cell shows them from 1, which is why c with order 2 is drawn as
    // "3" below.
    EXPECT_EQ(a->GetSelectOrder(), 0);
    EXPECT_EQ(b->GetSelectOrder(), 1);
    EXPECT_EQ(c->GetSelectOrder(), 2);
    EXPECT_TRUE(Active(L::kConfirmPath));
    EXPECT_EQ(TextOf(std::string(L::kConfirmPath) + "/Label"),
              TextTable::FormatWith(L::kConfirmFormat, TextTable::GetText(Txt::ButtonConfirm), 3, 3));
    EXPECT_TRUE(test::ShowsChild(GfNode(c), L::kCellSelected));
    EXPECT_EQ(TextOf(GfNode(c), L::kCellOrder), "3");

    // A fourth is refused; deselecting one makes room, and the order counts on.
    ClickGf(d, L::kClickRow);
    EXPECT_FALSE(d->IsSelected());
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::GfSelectLimit, 3));
    ClickGf(a, L::kClickRow);
    EXPECT_FALSE(a->IsSelected());
    // Zero is also the order of a first pick, so the order does not tell whether a technique is
    // selected; only IsSelected does.
    EXPECT_EQ(a->GetSelectOrder(), 0);
    ClickGf(d, L::kClickRow);
    EXPECT_TRUE(d->IsSelected());
    // The next order comes from a running count, not from the number selected. With b at 1 and c
    // at 2 still selected, counting them would give d a 2 as well and tie it with c.
    EXPECT_EQ(d->GetSelectOrder(), 3);

    // A studied technique cannot be selected.
    ClickGf(studied, L::kClickRow);
    EXPECT_FALSE(studied->IsSelected());
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::GfStudiedNoSelect));

    // Confirming hands over the selection; a non-zero answer reloads the rows
    // with the selection cleared, 0 closes the list.
    std::vector<int32_t> got;
    int result = 1;
    panel().onGfSelEvent = [&](const GfListUI::GfList& list) {
        // The callback runs twice in this test, and each run should leave only its own selection
        // here.
        got.clear();
        for (const auto& g : list) got.push_back(g->GetId());
        return result;
    };
    ASSERT_EQ(Tap(L::kConfirmPath), "");
    EXPECT_EQ(got.size(), 3u);
    EXPECT_FALSE(b->IsSelected());
    // With nothing selected the confirm button is hidden again.
    EXPECT_FALSE(Active(L::kConfirmPath));
    ClickGf(b, L::kClickRow);
    result = 0;
    ASSERT_EQ(Tap(L::kConfirmPath), "");
    EXPECT_EQ(got, (std::vector<int32_t>{b->GetId()}));
    EXPECT_FALSE(panel().IsOpen());

    // Opening again clears the callback and the selection.
    b->SetSelected(true);
    panel().onGfSelEvent = [](const GfListUI::GfList&) { return 0; };
    SelectMode(3, 0);
    EXPECT_FALSE(panel().onGfSelEvent);
    // The selected flag is kept on the technique, so it outlives the closed list. If opening did
    // not clear it, b would start out selected in the next choice.
    EXPECT_FALSE(b->IsSelected());
}

// ---- selling, enhancing, merging, buying ------------------------------------------------

TEST_F(GfListPanel, SellingPaysTenTimesTheReferenceSpiritStonesAndSparesStudiedOnes) {
    player().SetLvl(2, 1);
    auto q1 = Gf(2, 1);
    auto studied = Gf(2, 3);
    Study(studied, 0);
    Browse();
    const double price = 10 * PeoManager::GetResAddRate(PeoManager::GetJingjieInfo(2, 1)).lingshi_set_an;
    EXPECT_DOUBLE_EQ(L::GetSellPrice(2, 1), price);
    EXPECT_GT(price, 0);
    const int64_t before = Lingshi();
    ClickGf(q1, L::kClickSell);
    EXPECT_FALSE(Owned(q1));
    // The payment is a BigNum, so the expected amount takes the same conversion and shares its
    // rounding.
    EXPECT_EQ(Lingshi() - before, std::stoll(Util::ToBigNum(price).ToString()));
    EXPECT_EQ(LastNotice(), TextTable::FormatWith(L::kSaleFormat, TextTable::GetCurrencyName(CurrencyType::lingshi),
                                                  Util::FormatDouble(price)));
    EXPECT_EQ(GfIds(), (std::vector<int64_t>{studied->GetId()}));

    ClickGf(studied, L::kClickSell);
    EXPECT_TRUE(Owned(studied));
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::GfStudiedNoSell));
    // Calls the sale directly, past the check on the click. The sale must spare studied techniques
    // by itself, since callers can hand it a mixed list.
    panel().SellGfs({studied});
    EXPECT_TRUE(Owned(studied));
}

TEST_F(GfListPanel, SellAllOffersTheLowQualitiesOrAllUnstudied) {
    Browse();
    ASSERT_EQ(Tap(L::kSellAllPath), "");
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::GfNothingToSell));

    auto q1 = Gf(0, 1);
    auto q3 = Gf(0, 3);
    auto q4 = Gf(0, 4);
    auto studied = Gf(0, 2);
    Study(studied, 0);
    // Opens the list again so that it takes in the techniques just made.
    Browse();
    ASSERT_EQ(Tap(L::kSellAllPath), "");
    ASSERT_TRUE(Box().IsOpen());
    // Three of the four are unstudied. The low button counts q1 and q3, of quality 1 and 3, and
    // leaves out q4; the second button counts all three.
    EXPECT_EQ(Box().GetTipsInfo().btnTitle[0], TextTable::Format(Txt::GfSellLowButton, int64_t{2}));
    EXPECT_EQ(Box().GetTipsInfo().btnTitle[1], TextTable::Format(Txt::GfSellAllButton, int64_t{3}));
    // Button 2 closes the question without a sale; 0 sells the low qualities and 1 all the
    // unstudied.
    Answer(2);
    EXPECT_TRUE(Owned(q1));
    ASSERT_EQ(Tap(L::kSellAllPath), "");
    Answer(0);
    EXPECT_FALSE(Owned(q1));
    EXPECT_FALSE(Owned(q3));
    EXPECT_TRUE(Owned(q4));
    EXPECT_TRUE(Owned(studied));
    ASSERT_EQ(Tap(L::kSellAllPath), "");
    Answer(1);
    EXPECT_FALSE(Owned(q4));
    EXPECT_TRUE(Owned(studied));
}

TEST_F(GfListPanel, EnhancingTakesTheStonesMakesItPerfectAndCountsTopQuality) {
    player().SetLvl(1, 1);
    auto gf = Gf(1, 4);
    Browse();
    eng::Node* row = GfNode(gf);
    // Grade 1 needs 200 stones and none have been added yet.
    EXPECT_FALSE(Interactable(row, L::kCellEnhance));
    ClickGf(gf, L::kClickEnhance);  // short of stones: nothing
    EXPECT_FALSE(Box().IsOpen());

    bag().AddItem(ItemId::stuff_gfqh, 0, 250);
    Browse();
    // Looked up again because cells are pooled: after reopening, the earlier node may belong to
    // another row.
    row = GfNode(gf);
    EXPECT_TRUE(Interactable(row, L::kCellEnhance));
    EXPECT_EQ(TextOf(row, L::kCellEnhanceCaption),
              TextTable::FormatWith(L::kEnhanceFormat, ItemManager::GetItemConfig(ItemId::stuff_gfqh, 0).GetName(),
                                    TextTable::FormatHaveNeed(250, 200)));
    ClickGf(gf, L::kClickEnhance);
    EXPECT_EQ(Box().GetTipsInfo().des, TextTable::Format(Txt::EnhanceQuestion, gf->GetName()));
    // Button 1 declines and button 0 agrees.
    Answer(1);
    EXPECT_FALSE(gf->IsPerfect());
    ClickGf(gf, L::kClickEnhance);
    Answer(0);
    EXPECT_TRUE(gf->IsPerfect());
    // 250 stones less the 200 for grade 1.
    EXPECT_EQ(bag().GetItemCount(ItemId::stuff_gfqh, 0), 50);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::EnhanceDone));
    EXPECT_EQ(Progress(AchieveType::qh_gf), 1);
    // A perfect technique has nothing left to enhance, so its button goes.
    EXPECT_FALSE(test::ShowsChild(GfNode(gf), L::kCellEnhance));
    EXPECT_EQ(TextOf(GfNode(gf), L::kCellName), L::FormatPerfectName(gf->GetName()));
}

TEST_F(GfListPanel, MergeNeedsTheEighthRealmAndPairsFodderWithTopTechniques) {
    player().SetLvl(7, 1);
    Browse();
    ASSERT_EQ(Tap(L::kMergePath), "");
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::UnlocksAtRealm, PeoManager::GetJingjieName(8)));
    EXPECT_FALSE(Box().IsOpen());

    player().SetLvl(8, 1);
    std::vector<std::shared_ptr<GfData>> top = {Gf(8, 4), Gf(8, 4), Gf(8, 4)};
    auto zcTop = Gf(8, 4, true);  // already self-created: neither top nor fodder
    // Fodder is anything unstudied below quality 4, self-created or not; the second entry covers
    // the self-created case.
    std::vector<std::shared_ptr<GfData>> fodder = {Gf(8, 1), Gf(8, 3, true), Gf(8, 2), Gf(8, 3), Gf(8, 1)};
    auto studied = Gf(8, 1);
    Study(studied, 0);
    Browse();
    ASSERT_EQ(Tap(L::kMergePath), "");
    // Each merge turns one top technique self-created and uses up two fodder. Three top ones and
    // five fodder allow two merges: four fodder are used, and the fifth cannot pay for a third.
    EXPECT_EQ(Box().GetTipsInfo().des,
              TextTable::Format(Txt::GfMergeQuestion, GfManager::GetGradeName(8), int64_t{3}, int64_t{5}, 2));
    Answer(0);
    EXPECT_TRUE(top[0]->IsZiChuang());
    EXPECT_TRUE(top[1]->IsZiChuang());
    EXPECT_FALSE(top[2]->IsZiChuang());
    // Fodder is taken in the order it was created here, not by quality.
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(Owned(fodder[static_cast<size_t>(k)])) << k;
    EXPECT_TRUE(Owned(fodder[4]));
    EXPECT_TRUE(Owned(zcTop));
    EXPECT_TRUE(Owned(studied));
    EXPECT_EQ(Progress(AchieveType::zc_gf), 2);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::GfMergeDone, GfManager::GetGradeName(8), 2));
}

TEST_F(GfListPanel, BuyingCostsTheRerollPriceAndAHalfTenthInJade) {
    struct Case {
        int32_t grade;
        int64_t price;
    };
    // ceil(p × 1.1) in single precision.
    for (const Case c : {Case{0, 55}, Case{1, 110}, Case{6, 880}, Case{8, 1650}, Case{12, 3850}})
        EXPECT_EQ(L::GetBuyPrice(c.grade), c.price) << c.grade;

    player().SetLvl(1, 1);
    SetJade(200);
    Browse();
    ASSERT_EQ(Tap(L::kBuyPath), "");
    ASSERT_TRUE(dialog().IsOpen());
    // Two at 110 are more than 200 jade: nothing is bought.
    BuyInDialog(2);  // the buy button does not take the tap
    EXPECT_EQ(Jade(), 200);
    EXPECT_TRUE(GfIds().empty());
    Browse();
    ASSERT_EQ(Tap(L::kBuyPath), "");
    ASSERT_EQ(BuyInDialog(1), "");
    // 200 less the 110 for one technique of grade 1.
    EXPECT_EQ(Jade(), 90);
    ASSERT_EQ(GfIds().size(), 1u);
    // Rows carry 64-bit ids while the registry is keyed by 32-bit ones, hence the cast.
    auto bought = h.data().gfManager.Get(static_cast<int32_t>(GfIds()[0]));
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->GetGrade(), 1);
    // The quality is drawn, so only its lower bound can be checked.
    EXPECT_GE(bought->GetQuality(), 3);
}

}  // namespace
}  // namespace lingtai
