// The technique panels around the list: the detail of a studied technique,
// the reroll, the study slots, self-creating and the natal technique.
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/GfData.h"
#include "game/items/GfManager.h"
#include "game/items/ui/BenMingUI.h"
#include "game/items/ui/GfListUI.h"
#include "game/items/ui/GfSetUI.h"
#include "game/items/ui/GfXiLianUI.h"
#include "game/items/ui/StudyGfUI.h"
#include "game/items/ui/ZiChuangGfUI.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/screens/ui/HelpUI.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/InputNameUI.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "tests/game/items/gf_panel_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace lingtai {
namespace {

// ---- technique detail -------------------------------------------------------------------

using S = GfSetUI;
// Tests of the detail panel on a technique that is already being studied, which Studied arranges
// by putting a new one into slot 0.
class GfSetPanel : public test::GfPanelTest<GfSetUI, PanelId::gfsetui> {
protected:
    std::shared_ptr<GfData> Studied(int32_t grade, int32_t quality) {
        auto gf = Gf(grade, quality);
        player().EquipGf(0, gf->GetId());
        return gf;
    }
};

// A plain TEST without the panel fixture: the price rules are static and need neither a player nor
// an open panel.
TEST(GfSetRules, BuyLevelPriceFollowsTheGradeCurveAndTheLevel) {
    struct Case {
        int32_t grade;
        int64_t lvl0;
        int64_t lvl9;
    };
    // The single-precision 0.7 is a little below 0.7: grade 6 costs 699.
    for (const Case c : {Case{0, 100, 325}, Case{2, 200, 650}, Case{6, 699, 2274}, Case{9, 2000, 6500},
                         Case{15, 15000, 48750}, Case{16, 20000, 65000}}) {
        EXPECT_EQ(S::CalcBuyLevelCost(c.grade, 0), c.lvl0) << c.grade;
        // Level 9 costs 3.25 times level 0, as in 100 and 325. Grade 6 shows that the fraction is
        // cut only at the end: 699 × 3.25 would give 2271, while the uncut price just under 700
        // gives 2274.
        EXPECT_EQ(S::CalcBuyLevelCost(c.grade, 9), c.lvl9) << c.grade;
    }
    EXPECT_EQ(S::GetRenameCost(4), 25);
}

TEST_F(GfSetPanel, TimeLineCountsGameDaysAndSaysSoWhenNothingIsPractised) {
    // (1000 - 0) / 10 × 10 = 1000 days: 2 years 280 days.
    EXPECT_EQ(S::FormatTimeToLevel(1000, 0, 10),
              TextTable::FormatWith(S::kTimeLineFormat, TextTable::GetText(Txt::GfTimeToLevel),
                                    TextTable::FormatYearDay(2, 280)));
    // (1000 - 990) / 100 × 10 = 1 day. A year counts 360 days, which is how the 1000 days above
    // become 2 years and 280 days.
    EXPECT_EQ(S::FormatTimeToLevel(1000, 990, 100),
              TextTable::FormatWith(S::kTimeLineFormat, TextTable::GetText(Txt::GfTimeToLevel),
                                    TextTable::FormatYearDay(0, 1)));
    // A rate of zero or below would give an endless or negative time, so a text takes the place of
    // the number.
    for (const double rate : {0.0, -1.0})
        EXPECT_EQ(S::FormatTimeToLevel(1000, 0, rate),
                  TextTable::FormatWith(S::kTimeLineFormat, TextTable::GetText(Txt::GfTimeToLevel),
                                        TextTable::GetText(Txt::GfNoProgress)));
}

TEST_F(GfSetPanel, OpenShowsTheTechniqueAndNothingGivenAtLevelZero) {
    auto gf = Studied(2, 3);
    gf->SetZiChuang(true);
    SetJade(10);
    panel().OpenFor(gf);
    h.Frame();
    EXPECT_TRUE(panel().IsOpen());
    EXPECT_EQ(TextOf(S::kNamePath),
              TextTable::FormatWith(S::kNameLineFormat, gf->GetName(), GfManager::GetProficiencyText(0)));
    EXPECT_EQ(TextOf(S::kDesPath), GfListUI::GetGfDes(*gf));
    // The technique has rolls, but at proficiency level 0 it gives nothing yet, and the line says
    // so instead of staying blank.
    EXPECT_EQ(TextOf(S::kAttrPath), TextTable::Format(Txt::GfGivesNow, TextTable::GetText(Txt::GfGivesNothing)));
    EXPECT_TRUE(Active(S::kZiChuangPath));
    EXPECT_TRUE(Active(S::kBuyLevelPath));
    EXPECT_FALSE(Interactable(S::kBuyLevelPath));  // 10 jade is short of 200

    // With proficiency the attribute lines show what the technique gives.
    gf->GetProficiency().SetLvl(3);
    // Changing the technique does not repaint the open panel, so the new level shows only after
    // Refresh.
    panel().Refresh();
    AttrDict attrs;
    gf->CollectAttrs(attrs);
    // Guards the comparison below: with no attributes it would hold without showing that the lines
    // are filled.
    ASSERT_FALSE(attrs.empty());
    EXPECT_EQ(TextOf(S::kAttrPath), TextTable::Format(Txt::GfGivesNow, S::FormatAttrLines(attrs)));
}

TEST_F(GfSetPanel, BuyingALevelFillsItWithAHundredthMoreAndTheLastLevelExactly) {
    auto gf = Studied(0, 2);
    // A reference into the technique, so the checks below read what the purchase has changed.
    LvlExpTrack& track = gf->GetProficiency();
    track.SetLvl(3);
    // Read before buying, because the need belongs to the current level and the carry-over is
    // measured against level 3, not level 4.
    const double need = track.GetLvlNeed().need;
    const int64_t price = S::CalcBuyLevelCost(0, 3);
    SetJade(price * 3);
    panel().OpenFor(gf);
    ASSERT_EQ(Tap(S::kBuyLevelPath), "");
    EXPECT_EQ(track.GetLvl(), 4);
    // The purchase fills the level and leaves a hundredth of its need as experience in the next
    // one, but at least 10. A level needing 500 would leave 10, one needing 2000 would leave 20.
    EXPECT_DOUBLE_EQ(track.GetExp(), std::max(need * 0.01, 10.0));
    EXPECT_EQ(Jade(), price * 2);

    // The last level ends full, and a full level has nothing to buy.
    track.SetLvl(S::kLastLvl);
    // Clears the experience carried over by the purchase above, so that the last level has
    // something left to fill.
    track.SetExp(0);
    const int64_t last = S::CalcBuyLevelCost(0, S::kLastLvl);
    SetJade(last * 2);
    // Level and jade were set behind the panel's back, so the button must be repainted before it
    // can take the tap.
    panel().Refresh();
    ASSERT_EQ(Tap(S::kBuyLevelPath), "");
    EXPECT_EQ(track.GetLvl(), S::kLastLvl);
    // There is no next level to carry into, so the level number stays and the bar ends exactly
    // full.
    EXPECT_TRUE(track.IsExpFull());
    EXPECT_EQ(Jade(), last);
    EXPECT_FALSE(Active(S::kBuyLevelPath));
    // The button is hidden by now, so the handler is called directly: it must refuse a full level
    // itself and charge nothing.
    panel().BuyLevel();
    EXPECT_EQ(Jade(), last);

    // Short of jade: the shortfall notice, nothing bought.
    track.SetLvl(1);
    track.SetExp(0);
    SetJade(0);
    panel().BuyLevel();
    EXPECT_EQ(track.GetLvl(), 1);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::ShortOfNotice, TextTable::GetCurrencyName(CurrencyType::xianyu)));

    Kill();
    SetJade(1000000);
    // The jade would cover the price many times over, so the refusal comes from the player's death
    // alone.
    panel().BuyLevel();
    EXPECT_EQ(track.GetLvl(), 1);
}

TEST_F(GfSetPanel, RenamingPaysByGradeAndStoppingEndsTheStudy) {
    auto gf = Studied(4, 2);
    gf->GetProficiency().SetLvl(5);
    panel().OpenFor(gf);
    SetJade(100);
    ASSERT_EQ(Tap(S::kRenamePath), "");
    auto& dialog = h.gm().GetPanelAs<InputNameUI>(PanelId::inputnameui);
    ASSERT_TRUE(dialog.IsOpen());
    EXPECT_EQ(dialog.GetPrice(), 25);
    // The input field and the confirm button both sit below the dialog's content node, so their
    // paths share this start.
    const std::string box = dialog.node().Path() + "/" + InputNameUI::kContentPath + "/";
    ASSERT_EQ(h.canvas->Type(box + InputNameUI::kNameInputPath, "青木长生诀"), "");
    ASSERT_EQ(h.canvas->Tap(box + InputNameUI::kSurePath), "");
    EXPECT_FALSE(dialog.IsOpen());
    // 100 less the 25 that renaming costs at grade 4.
    EXPECT_EQ(Jade(), 75);
    EXPECT_EQ(gf->GetName(), "青木长生诀");
    EXPECT_EQ(TextOf(S::kNamePath),
              TextTable::FormatWith(S::kNameLineFormat, "青木长生诀", GfManager::GetProficiencyText(5)));

    ASSERT_EQ(Tap(S::kUnequipPath), "");
    EXPECT_EQ(Box().GetTipsInfo().des, TextTable::Format(Txt::GfUnequipQuestion, gf->GetName()));
    // Button 1 declines and the study goes on; button 0 ends it.
    Box().OnTipsButton(1);
    EXPECT_TRUE(player().IsGfEquipped(gf->GetId()));
    ASSERT_EQ(Tap(S::kUnequipPath), "");
    Box().OnTipsButton(0);
    EXPECT_FALSE(player().IsGfEquipped(gf->GetId()));
    // Ending the study throws away the proficiency, 5 levels here, while the technique itself
    // stays owned.
    EXPECT_EQ(gf->GetProficiency().GetLvl(), 0);
    EXPECT_TRUE(Owned(gf));
    EXPECT_FALSE(panel().IsOpen());
}

TEST_F(GfSetPanel, HelpExplainsTheRateAndTheRerollRepaintsOnClose) {
    auto gf = Studied(0, 1);
    panel().OpenFor(gf);
    ASSERT_EQ(Tap(S::kHelpPath), "");
    HelpUI& help = h.gm().GetHelpUI();
    EXPECT_TRUE(help.IsOpen());
    // The expected text is built from the rate the player object works out for this technique, so
    // the test follows the formula instead of repeating it.
    const ResAddRateConfig r = player().CalcGfRate(*gf);
    EXPECT_EQ(TextOf(&help.node(), HelpUI::kTextPath),
              TextTable::Format(Txt::GfRateHelp, Util::FormatNum(r.gf_cur_an), Util::FormatNum(r.gf_init_an),
                                GfManager::FormatAttrValue(r.gf_rate, false), Util::FormatNum(r.lg_xiaolv),
                                Util::FormatNum(r.lh_addrate), Util::FormatNum(r.zcrate)));
    help.Close();

    ASSERT_EQ(Tap(S::kXiLianPath), "");
    auto& xilian = h.gm().GetPanelAs<GfXiLianUI>(PanelId::gfxilianui);
    ASSERT_TRUE(xilian.IsOpen());
    EXPECT_EQ(xilian.GetGf(), gf);
    // Changed directly on the technique with no Refresh, so the new name can reach the label only
    // through the repaint when the reroll panel closes.
    gf->SetCustomName("改");
    ASSERT_EQ(h.canvas->Tap(xilian.node().Path() + "/" + BaseUI::kClosePath), "");
    EXPECT_FALSE(xilian.IsOpen());
    EXPECT_EQ(TextOf(S::kNamePath), TextTable::FormatWith(S::kNameLineFormat, "改", GfManager::GetProficiencyText(0)));
}

// ---- reroll ----------------------------------------------------------------------------

using X = GfXiLianUI;
class GfXiLianPanel : public test::GfPanelTest<GfXiLianUI, PanelId::gfxilianui> {};

TEST(GfXiLianRules, PricesFollowTheGradeTable) {
    struct Case {
        int32_t grade;
        int64_t p;
        int64_t p2;
    };
    for (const Case c : {Case{0, 50, 60}, Case{1, 100, 120}, Case{6, 800, 960}, Case{8, 1500, 1800},
                         Case{10, 2500, 3000}, Case{12, 3500, 4200}}) {
        // The first price is for the full reroll, the second for the attributes alone. Keeping the
        // quality costs a fifth more: 50 against 60 at grade 0.
        const auto [currency, p, p2] = X::CalcXiLianCost(c.grade);
        EXPECT_EQ(currency, CurrencyType::xianyu);
        EXPECT_EQ(p, c.p) << c.grade;
        EXPECT_EQ(p2, c.p2) << c.grade;
    }
}

TEST_F(GfXiLianPanel, RerollsDrawANewSeedAndOnlyTheFullOneANewQuality) {
    auto gf = Gf(0, 4);
    gf->SetPerfect(true);
    gf->GetProficiency().SetLvl(2);
    // Enough for one attributes-only reroll at 60 and then one full reroll at 50, with nothing
    // left over.
    SetJade(60 + 50);
    panel().OpenFor(gf);
    EXPECT_TRUE(Interactable(X::kQualityPath));
    EXPECT_TRUE(Interactable(X::kAttrsPath));
    EXPECT_EQ(TextOf(std::string(X::kAttrsPath) + "/" + X::kCostChild),
              TextTable::FormatCost(CurrencyType::xianyu, BigNum::FromLong(60), BigNum::FromLong(110)));

    const int32_t seed = gf->GetSeed();
    // Fixes the random state so that the draws below come out the same on each run.
    eng::Random::InitState(3);
    ASSERT_EQ(Tap(X::kAttrsPath), "");
    EXPECT_EQ(Jade(), 50);
    EXPECT_EQ(gf->GetQuality(), 4);
    EXPECT_NE(gf->GetSeed(), seed);
    EXPECT_TRUE(gf->IsPerfect());
    EXPECT_EQ(gf->GetProficiency().GetLvl(), 2);
    // The new seed draws new rolls, but the perfect flag survives and holds each value at the top
    // of the range, 0.5.
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(gf->GetRolls().Get(k).second, 0.5);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::GfXiLianDone));
    EXPECT_EQ(Progress(AchieveType::xilian_gf), 1);
    EXPECT_FALSE(Interactable(X::kAttrsPath));  // 50 left is short of 60

    ASSERT_EQ(Tap(X::kQualityPath), "");
    EXPECT_EQ(Jade(), 0);
    // The full reroll may draw the old quality again, so only the range 1 to 4 is checked, not a
    // change.
    EXPECT_GE(gf->GetQuality(), 1);
    EXPECT_LE(gf->GetQuality(), 4);
    EXPECT_EQ(Progress(AchieveType::xilian_gf), 2);

    // Short of jade: the shortfall notice and the technique unchanged.
    const int32_t kept = gf->GetSeed();
    // Called directly with no jade left: the handler itself must refuse before it touches the seed
    // or the achievement count.
    panel().XiLian(0);
    EXPECT_EQ(gf->GetSeed(), kept);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::ShortOfNotice, TextTable::GetCurrencyName(CurrencyType::xianyu)));
    EXPECT_EQ(Progress(AchieveType::xilian_gf), 2);
}

TEST_F(GfXiLianPanel, CloseCallsTheOpenersCallbackOnce) {
    auto gf = Gf(0, 1);
    panel().OpenFor(gf);
    std::vector<int> calls;
    // The opener sets its callback after OpenFor, with the panel already open.
    panel().onCloseCallBack = [&](int v) { calls.push_back(v); };
    ASSERT_EQ(Tap(BaseUI::kClosePath), "");
    EXPECT_FALSE(panel().IsOpen());
    EXPECT_EQ(calls, (std::vector<int>{0}));
    // The callback is dropped after its call, so a later close does not call this opener again.
    EXPECT_FALSE(panel().onCloseCallBack);
    EXPECT_EQ(LastSound(), "audio/back");
}

// ---- study slots -----------------------------------------------------------------------

using T = StudyGfUI;
class StudyGfPanel : public test::GfPanelTest<StudyGfUI, PanelId::studygfui> {
protected:
    // Builds the path of one child inside a slot. Slots are numbered from zero, so Slot(1, ...)
    // looks into the second one.
    std::string Slot(int k, const char* child) {
        return std::string(T::kGridPath) + "/slot_" + std::to_string(k) + "/" + child;
    }
};

TEST_F(StudyGfPanel, SlotsOpenWithTheRealm) {
    player().SetLvl(0, 1);
    panel().Open();
    h.Frame();
    for (int k = 0; k < T::kSlotCount; ++k) ASSERT_FALSE(panel().GetSlotButton(k)->Interactable()) << k;
    // The closed slot names the stage that opens it: the first slot opens at stage 2 of big level
    // 0, one stage above the player's.
    EXPECT_EQ(TextOf(Slot(0, T::kSlotLock)), TextTable::FormatWith(T::kLockFormat, PeoManager::GetJingjieInfo(0, 2).name,
                                                                   TextTable::GetText(Txt::UnlocksSuffix)));
    EXPECT_FALSE(Active(Slot(0, T::kSlotName)));

    player().SetLvl(0, 2);
    // The level changes while the panel is open, and the tick refresh is what notices it and
    // repaints the slots.
    EXPECT_TRUE(panel().RefreshOnTick());
    EXPECT_TRUE(panel().GetSlotButton(0)->Interactable());
    EXPECT_FALSE(panel().GetSlotButton(1)->Interactable());
    // The same label serves both states: it names the needed stage while the slot is closed and
    // says that the slot is empty once it opens.
    EXPECT_EQ(TextOf(Slot(0, T::kSlotLock)), TextTable::GetText(Txt::GfSlotEmpty));

    // A closed slot does nothing beyond the sound.
    panel().OnSlotClick(1);
    EXPECT_FALSE(List().IsOpen());
}

TEST_F(StudyGfPanel, APickIsStudiedOnlyWithTheRealmAndEveryElement) {
    player().SetLvl(4, 1);
    player().SetLinggenPoint(ElementType::jin, 10);
    // With the others at zero, jin is the one element of this group the player can meet.
    for (ElementType e : {ElementType::mu, ElementType::shui, ElementType::huo, ElementType::tu, ElementType::feng,
                          ElementType::lei, ElementType::guang})
        player().SetLinggenPoint(e, 0);
    auto jinLei = Gf(2, 3);
    // New techniques come with elements of their own. They are cleared so that each case below
    // fails or passes for the one reason set here.
    jinLei->ClearElements();
    jinLei->AddElement(ElementType::jin);
    jinLei->AddElement(ElementType::lei);
    // Grade 5 is above big level 4 and its one element is met, so the realm alone stands in the
    // way.
    auto grade5 = Gf(5, 3);
    grade5->ClearElements();
    grade5->AddElement(ElementType::jin);
    auto jin = Gf(1, 2, true);
    jin->ClearElements();
    jin->AddElement(ElementType::jin);

    panel().Open();
    ASSERT_EQ(Tap(std::string(T::kGridPath) + "/slot_1"), "");
    ASSERT_TRUE(List().IsOpen());
    ASSERT_TRUE(List().onGfSelEvent);
    // A slot takes one technique, so the list opens for a single pick and a click on a row reports
    // at once.
    EXPECT_FALSE(List().IsSelectMode());

    // The answer 1 tells the list to stay open so that another technique can be picked. jinLei has
    // jin covered, but one missing element is enough to refuse it.
    EXPECT_EQ(List().onGfSelEvent({jinLei}), 1);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::GfMissingElement, GfManager::GetElementName(ElementType::lei)));
    EXPECT_EQ(List().onGfSelEvent({grade5}), 1);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::GfStudyRealm, PeoManager::GetJingjieName(5)));
    EXPECT_TRUE(List().IsOpen());
    EXPECT_FALSE(player().IsGfEquipped(jinLei->GetId()));

    // Picked in the list as the player taps it: studied, and the list closes.
    List().OnGradeRowClick(*List().GetGradeListView()->Rows()[3]);  // grade 1
    // At big level 4 the grade rows run 4, 3, 2, 1, 0, so index 3 is grade 1. The list shows one
    // grade at a time, so jin can be picked only after this change.
    Pick(jin);
    EXPECT_FALSE(List().IsOpen());
    // The technique goes into the slot that was tapped, although slot 0 is empty too.
    EXPECT_EQ(player().GetEquippedGf(1), jin);
    EXPECT_EQ(TextOf(Slot(1, T::kSlotName)), jin->GetName());
    EXPECT_EQ(TextOf(Slot(1, T::kSlotInfo)),
              TextTable::FormatWith(T::kInfoFormat, TextTable::GetText(Txt::GfZiChuangTag),
                                    GfManager::GetGradeQualityText(1, 2), GfManager::GetProficiencyText(0)));

    // Already studied: refused in another slot.
    EXPECT_EQ(panel().OnGfPicked(2, {4, 1}, jin), 1);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::GfAlreadyStudied));

    // A filled slot opens the technique's detail.
    ASSERT_EQ(Tap(std::string(T::kGridPath) + "/slot_1"), "");
    auto& detail = h.gm().GetPanelAs<GfSetUI>(PanelId::gfsetui);
    EXPECT_TRUE(detail.IsOpen());
    // The same tap that opened the list for the empty slot now leads to the detail panel, because
    // the slot is filled.
    EXPECT_EQ(detail.GetGf(), jin);
}

// ---- self-created technique ------------------------------------------------------------

using Z = ZiChuangGfUI;
class ZiChuangPanel : public test::GfPanelTest<ZiChuangGfUI, PanelId::zichuanggfui> {
protected:
    // Goes from a grade row to the technique list in select mode. It is void because ASSERT
    // returns without a value, so a failure here ends the helper but not the test.
    void OpenGrade(int32_t grade) {
        panel().Open();
        h.Frame();
        ClickRow(grade, 0);
        ASSERT_TRUE(List().IsOpen());
        ASSERT_TRUE(List().IsSelectMode());
    }
    void Confirm() { ASSERT_EQ(h.canvas->Tap(List().node().Path() + "/" + GfListUI::kConfirmPath), ""); }
};

TEST_F(ZiChuangPanel, RowsListTheGradesAndTheExplanationNamesTheBonuses) {
    player().SetLvl(2, 1);
    panel().Open();
    h.Frame();
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{2, 1, 0}));
    EXPECT_EQ(TextOf(&Cell(1)->node(), Z::kCellText), TextTable::Format(Txt::ZiChuangGrade, GfManager::GetGradeName(1)));
    EXPECT_EQ(TextOf(Z::kDesPath), TextTable::Format(Txt::ZiChuangDes, 3, "30", 2, "30"));
}

TEST_F(ZiChuangPanel, TheFirstPickBecomesSelfCreatedAndTheOthersAreConsumed) {
    auto a = Gf(0, 1);
    auto b = Gf(0, 1);
    auto c = Gf(0, 1);
    auto d = Gf(0, 4);
    OpenGrade(0);
    // The limit equals the number of techniques self-creating needs, so a full selection is just
    // enough.
    EXPECT_EQ(List().GetMaxSelect(), 3);
    Pick(a);
    Pick(b);
    Pick(c);
    Pick(a);  // deselected: B, C, D remain in that order
    Pick(d);
    Confirm();
    // After a is deselected, b, c and d hold orders 1, 2 and 3. The first pick is therefore the
    // lowest order still selected, not the one with order 0.
    EXPECT_TRUE(b->IsZiChuang());
    EXPECT_FALSE(Owned(c));
    EXPECT_FALSE(Owned(d));
    // A technique that was picked and let go again is neither changed nor consumed.
    EXPECT_TRUE(Owned(a));
    EXPECT_FALSE(a->IsZiChuang());
    // Three techniques take part, but the achievement counts the one created.
    EXPECT_EQ(Progress(AchieveType::zc_gf), 1);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::ZiChuangDone));
    // The list stays open with the selection cleared.
    EXPECT_TRUE(List().IsOpen());
    EXPECT_FALSE(b->IsSelected());
}

TEST_F(ZiChuangPanel, ASelfCreatedFirstPickIsRefusedButMayBeConsumed) {
    auto zc = Gf(0, 4, true);
    auto x = Gf(0, 2);
    auto y = Gf(0, 3);
    OpenGrade(0);
    Pick(zc);
    Pick(x);
    Pick(y);
    Confirm();
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::ZiChuangFirstIsSelfMade));
    EXPECT_TRUE(Owned(x));
    EXPECT_TRUE(Owned(y));
    EXPECT_EQ(Progress(AchieveType::zc_gf), 0);

    // The refusal cleared the selection. Without that, these clicks would deselect the techniques
    // picked before instead of picking them anew.
    Pick(x);
    Pick(zc);
    Pick(y);
    Confirm();
    EXPECT_TRUE(x->IsZiChuang());
    // Being self-created bars a technique from the first place only. Picked second, it is used up
    // like the others, even at quality 4.
    EXPECT_FALSE(Owned(zc));
    EXPECT_FALSE(Owned(y));

    // Fewer than three: refused.
    auto p = Gf(0, 1);
    auto q = Gf(0, 1);
    // Hands two techniques to the handler directly; the 1 it returns would keep the list open for
    // another choice.
    EXPECT_EQ(panel().OnGfsPicked({p, q}), 1);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::ZiChuangNeedThree, 3));
    EXPECT_TRUE(Owned(p));
    EXPECT_FALSE(p->IsZiChuang());
}

// ---- natal technique -------------------------------------------------------------------

using B = BenMingUI;
class BenMingPanel : public test::GfPanelTest<BenMingUI, PanelId::benmingui> {
protected:
    // Returns the player's own track, so setting experience through it changes what the panel
    // reads.
    LvlExpTrack& Track() { return player().GetGfDevourTrack(); }
    // Leaves room for n more techniques at the natal level.
    void Room(int32_t n) { Track().SetExp(Track().GetLvlNeed().need - n); }
    std::string Detail(const char* child) { return std::string(B::kDetailPath) + "/" + child; }
};

TEST_F(BenMingPanel, DevourAllTakesTheFirstCandidatesUpToTheRoom) {
    std::vector<std::shared_ptr<GfData>> gfs;
    // Qualities run 1, 2, 3, 4, 1 and so on, so the order of creation differs from the order of
    // quality.
    for (int k = 0; k < 10; ++k) gfs.push_back(Gf(0, 1 + k % 4));
    auto studied = Gf(0, 4);
    player().EquipGf(0, studied->GetId());
    Gf(1, 4);  // another grade
    Room(3);
    const double before = Track().GetExp();
    panel().Open();
    // Twelve techniques exist. The studied one and the one of grade 1 drop out, which leaves ten.
    EXPECT_EQ(B::GetCandidates(player()).size(), 10u);
    EXPECT_EQ(TextOf(Detail(B::kAllPath) + "/" + B::kCountChild),
              TextTable::FormatWith(TextTable::GetLabelFormat(), TextTable::GetText(Txt::BenMingCandidates), "10"));

    ASSERT_EQ(Tap(Detail(B::kAllPath)), "");
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(Owned(gfs[static_cast<size_t>(k)])) << k;
    // Those with qualities 1, 2 and 3 went because they were created first. The next one has
    // quality 4 and stays, so quality does not decide.
    for (int k = 3; k < 10; ++k) EXPECT_TRUE(Owned(gfs[static_cast<size_t>(k)])) << k;
    EXPECT_TRUE(Owned(studied));
    // Each devoured technique adds exactly 1 experience, which is why the room left is also the
    // number that can be taken.
    EXPECT_DOUBLE_EQ(Track().GetExp(), before + 3);
    EXPECT_EQ(Progress(AchieveType::tunshi_gf), 3);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::BenMingDevoured, int64_t{3}));
    AttrDict bonus;
    player().AddGfDevourAttrs(bonus);
    EXPECT_FALSE(bonus.empty());

    // A full bar: the devour buttons rest and nothing more is taken.
    EXPECT_FALSE(Interactable(Detail(B::kAllPath)));
    // Goes past the disabled button: with a full bar the handler must take nothing.
    panel().DevourAuto(true);
    EXPECT_TRUE(Owned(gfs[3]));
    // A devour the bar refuses keeps the technique.
    panel().DevourGfs({gfs[4]});
    EXPECT_TRUE(Owned(gfs[4]));
}

TEST_F(BenMingPanel, DevourSelfMadeTakesOnlySelfCreatedTopQuality) {
    auto plain = Gf(0, 4);
    auto zcLow = Gf(0, 3, true);
    auto zcTop = Gf(0, 4, true);
    // Room for five exceeds the three techniques, so what is left over is spared by the selection
    // rule and not for lack of room.
    Room(5);
    panel().Open();
    ASSERT_EQ(Tap(Detail(B::kSelfMadePath)), "");
    EXPECT_FALSE(Owned(zcTop));
    EXPECT_TRUE(Owned(plain));
    EXPECT_TRUE(Owned(zcLow));
    ASSERT_EQ(Tap(Detail(B::kSelfMadePath)), "");
    // There is still room for four, but neither technique left is both self-created and of quality
    // 4.
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::BenMingNothingToDevour));
}

TEST_F(BenMingPanel, PickingOpensTheListForTheNatalGradeUpToTheRoom) {
    auto a = Gf(0, 2);
    auto b = Gf(0, 3);
    Room(2);
    panel().Open();
    ASSERT_EQ(Tap(Detail(B::kPickPath)), "");
    ASSERT_TRUE(List().IsOpen());
    EXPECT_TRUE(List().IsSelectMode());
    // The limit is the room left in the bar, so the player cannot select more than can be
    // devoured.
    EXPECT_EQ(List().GetMaxSelect(), 2);
    // Natal level 0 devours grade 0, and the list opens fixed on that grade.
    EXPECT_EQ(List().GetSelectedGrade(), 0);
    Pick(b);
    ASSERT_EQ(h.canvas->Tap(List().node().Path() + "/" + GfListUI::kConfirmPath), "");
    // The list closes after a devour, whereas after self-creating it stays open for the next
    // choice.
    EXPECT_FALSE(List().IsOpen());
    EXPECT_FALSE(Owned(b));
    EXPECT_TRUE(Owned(a));
}

TEST_F(BenMingPanel, LevelUpNeedsAFullBarAndTheNextRealmAndCostsFromLevelZero) {
    SetJade(0);
    player().SetMoney(CurrencyType::lingshi, BigNum::FromLong(0));
    Room(0);
    // The fifth stage is still big level 0, and the level-up asks for the next big level, not for
    // a higher stage.
    player().SetLvl(0, 5);
    panel().Open();
    // Full at big level 0: the next realm is needed, in the button and in the handler.
    EXPECT_FALSE(Interactable(Detail(B::kLvlUpPath)));
    EXPECT_EQ(TextOf(Detail(B::kLvlUpPath) + "/" + B::kStatusChild),
              TextTable::Emphasize(TextTable::Format(Txt::UnlocksAtRealm, PeoManager::GetJingjieName(1))));
    // The button is disabled, so the direct call checks that the handler holds to the realm rule
    // as well.
    panel().LevelUp();
    EXPECT_EQ(Track().GetLvl(), 0);

    // Level 0 costs a tenth of the realm's spirit stones.
    player().SetLvl(1, 1);
    const BigNum price = B::CalcLevelUpCost(0, h.data());
    // The expected price is worked out in single precision like this so that rounding cannot set
    // the two apart.
    EXPECT_EQ(price, Util::ToBigNum(static_cast<float>(h.data().peoManager.GetRealmLingshi(0)) * 0.1f));
    // A price above zero is needed for the next step, where having no spirit stones must lead to a
    // refusal.
    EXPECT_LT(BigNum(), price);
    panel().LevelUp();
    EXPECT_EQ(Track().GetLvl(), 0);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::ShortOfNotice, TextTable::GetCurrencyName(CurrencyType::lingshi)));
    // Exactly the price: paying is allowed when the money just covers it, and the zero left below
    // confirms the amount taken.
    player().SetMoney(CurrencyType::lingshi, price);
    // The money was set directly on the player, so the button stays disabled until the panel is
    // repainted.
    panel().Refresh();
    ASSERT_EQ(Tap(Detail(B::kLvlUpPath)), "");
    EXPECT_EQ(Track().GetLvl(), 1);
    EXPECT_EQ(Lingshi(), 0);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::BenMingLvlUpDone));
    // Not full: the button waits.
    EXPECT_FALSE(Interactable(Detail(B::kLvlUpPath)));
    EXPECT_EQ(TextOf(Detail(B::kLvlUpPath) + "/" + B::kStatusChild),
              TextTable::Emphasize(TextTable::GetText(Txt::BenMingNotFull)));
}

}  // namespace
}  // namespace lingtai
