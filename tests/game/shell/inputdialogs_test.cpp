// The rename and quantity dialogs: what they show, how the count is held in
// range, what is paid and when, and the name filter on the way in.
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/PeoInfo.h"
#include "game/screens/ui/InitPeoInfoUI.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/ui/InputNameUI.h"
#include "game/shell/ui/InputNumUI.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace lingtai {
namespace {

class InputDialogs : public test::PanelTest<InputNameUI, PanelId::inputnameui> {
protected:
    InputNumUI& num() { return dialog(); }
    InputNameUI& rename() { return panel(); }
    std::string Path(eng::Node& panel, const char* child) {
        return panel.Path() + "/box/" + child;
    }
    static std::string Label(int64_t amount) {
        return TextTable::FormatWith(TextTable::GetLabelFormat(), TextTable::GetCurrencyName(CurrencyType::xianyu),
                                     Util::FormatLongText(amount));
    }
    std::string MainJadeText() {
        eng::Node* n = h.gm().GetMainFun()->node().Find(MainFunUI::kXianyuTextPath);
        return n ? n->GetComponent<eng::Text>()->GetText() : "";
    }
};

// ---- quantity dialog -------------------------------------------------------------

TEST_F(InputDialogs, QuantityOpensAtOneWithTheUnitPriceAsTotal) {
    SetJade(500);
    num().OpenInputNum(120, "破境丹");
    h.Frame();
    EXPECT_TRUE(num().IsOpen());
    EXPECT_FALSE(num().PausesTick());
    EXPECT_EQ(num().GetNumInput()->GetText(), "1");
    EXPECT_EQ(num().GetNumSlider()->Value(), 1.f);
    EXPECT_EQ(num().GetTitleText()->GetText(), TextTable::Format(Txt::BuyTitle, "破境丹", 1));
    EXPECT_EQ(num().GetBuyBtnText()->GetText(), Label(120));
    EXPECT_TRUE(num().GetBuyBtn()->Interactable());
    EXPECT_EQ(num().GetMoneyText()->GetText(),
              TextTable::FormatWith(TextTable::GetLabelFormat(), TextTable::GetCurrencyName(CurrencyType::xianyu),
                                    Util::FormatBigNumText(BigNum::FromLong(500))));
}

TEST_F(InputDialogs, SliderValueBecomesAWholeCountInRange) {
    num().OpenInputNum(1, "丹");
    eng::Slider& slider = *num().GetNumSlider();
    slider.SetRange(0, 20000);  // wider than the layout's, to reach both clamps
    slider.SetWholeNumbers(false);
    struct Case {
        float value;
        const char* field;
    };
    for (const Case& c : {Case{0.f, "1"}, Case{1.9f, "1"}, Case{37.f, "37"}, Case{9999.f, "9999"},
                          Case{12000.f, "9999"}, Case{5.f, "5"}}) {
        slider.SetValue(c.value);
        EXPECT_EQ(num().GetNumInput()->GetText(), c.field) << c.value;
    }
    EXPECT_EQ(num().GetTitleText()->GetText(), TextTable::Format(Txt::BuyTitle, "丹", 5));
}

TEST_F(InputDialogs, TypedCountIsHeldBetweenOneAnd9999) {
    SetJade(100000);
    num().OpenInputNum(3, "丹");
    h.Frame();
    struct Case {
        const char* typed;
        const char* field;
    };
    // The field holds four characters, so "99999" arrives as 9999.
    for (const Case& c : {Case{"250", "250"}, Case{"0", "1"}, Case{"abc", "1"}, Case{"-5", "1"},
                          Case{"99999", "9999"}, Case{"", "1"}, Case{"42", "42"}}) {
        // Start from another value so the slider would report no change.
        num().GetNumSlider()->SetValue(1);
        num().GetNumInput()->SetText("");
        EXPECT_EQ(h.canvas->Type(Path(num().node(), "num"), c.typed), "") << c.typed;
        EXPECT_EQ(num().GetNumInput()->GetText(), c.field) << c.typed;
        EXPECT_EQ(num().GetCount(), std::stoi(c.field));
        EXPECT_EQ(num().GetNumSlider()->Value(), std::stof(c.field)) << c.typed;
    }
    EXPECT_EQ(num().GetBuyBtnText()->GetText(), Label(3 * 42));
}

TEST_F(InputDialogs, CountReadsOnlyWholeNumbers) {
    num().OpenInputNum(1, "丹");
    eng::InputField& field = *num().GetNumInput();
    struct Case {
        const char* text;
        int32_t count;
    };
    for (const Case& c : {Case{"17", 17}, Case{"+8", 8}, Case{"-3", -3}, Case{"", 0}, Case{"12x", 0},
                          Case{"1.5", 0}, Case{"99999999999999999999", std::numeric_limits<int32_t>::max()}}) {
        field.SetCharacterLimit(0);
        field.SetText(c.text);
        EXPECT_EQ(num().GetCount(), c.count) << c.text;
    }
}

TEST_F(InputDialogs, ExactTotalIsPaidAndOneUnitMoreIsNot) {
    SetJade(21);
    std::vector<int32_t> bought;
    num().OpenInputNum(7, "护元丹");
    num().onBuyEvent = [&](int32_t n) { bought.push_back(n); };
    num().GetNumInput()->SetText("4");
    num().Refresh();
    EXPECT_FALSE(num().GetBuyBtn()->Interactable());
    EXPECT_EQ(num().GetBuyBtnText()->GetText(), TextTable::Emphasize(Label(28)));
    num().OnBuy();  // a press that still gets through pays nothing
    EXPECT_TRUE(num().IsOpen());
    EXPECT_EQ(Jade(), 21);
    EXPECT_TRUE(bought.empty());

    num().GetNumInput()->SetText("3");
    num().Refresh();
    EXPECT_TRUE(num().GetBuyBtn()->Interactable());
    EXPECT_EQ(h.canvas->Tap(Path(num().node(), "buy")), "");
    EXPECT_EQ(LastSound(), "audio/btn");
    EXPECT_EQ(Jade(), 0);
    EXPECT_EQ(bought, std::vector<int32_t>{3});
    EXPECT_FALSE(num().IsOpen());
    ASSERT_FALSE(Notices().empty());
    EXPECT_EQ(Notices().back(), TextTable::Format(Txt::BuyDone, "护元丹", 3));
}

TEST_F(InputDialogs, RefusedPurchasesKeepTheDialogOpenAndTheJade) {
    SetJade(1000);
    int calls = 0;
    struct Case {
        const char* name;
        int64_t unit;
        const char* field;
    };
    // A product past 64 bits must never wrap into a small price: (2^62 + 1) × 4 would wrap to 4.
    for (const Case& c : {Case{"count 0", 5, "0"}, Case{"no number", 5, ""}, Case{"free item", 0, "3"},
                          Case{"negative price", -5, "3"}, Case{"overflowing total", (int64_t{1} << 62) + 1, "4"},
                          Case{"above the cap", 1, "10000"}}) {
        num().OpenInputNum(c.unit, "丹");
        num().onBuyEvent = [&](int32_t) { ++calls; };
        num().GetNumInput()->SetCharacterLimit(0);
        num().GetNumInput()->SetText(c.field);
        num().Refresh();
        num().OnBuy();
        EXPECT_TRUE(num().IsOpen()) << c.name;
        EXPECT_EQ(Jade(), 1000) << c.name;
    }
    EXPECT_EQ(calls, 0);
    // The overflowing total is shown in full and cannot be bought.
    num().OpenInputNum((int64_t{1} << 62) + 1, "丹");
    num().GetNumInput()->SetText("4");
    num().Refresh();
    EXPECT_FALSE(num().GetBuyBtn()->Interactable());
    EXPECT_NE(num().GetBuyBtnText()->GetText().find(Util::FormatBigNumText(BigNum::Multiply(
                  BigNum::FromLong((int64_t{1} << 62) + 1), BigNum::FromLong(4)))),
              std::string::npos);
}

TEST_F(InputDialogs, QuantityWithoutHandlerOnlyClosesAndOpeningClearsTheHandler) {
    SetJade(100);
    int calls = 0;
    num().OpenInputNum(10, "丹");
    num().onBuyEvent = [&](int32_t) { ++calls; };
    num().OpenInputNum(10, "丹");  // a new use, no handler set
    num().OnBuy();
    EXPECT_FALSE(num().IsOpen());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Jade(), 100);
}

TEST_F(InputDialogs, DeadPlayerCannotBuyOrRename) {
    SetJade(100);
    player().RecordDeath();
    int calls = 0;
    num().OpenInputNum(10, "丹");
    num().onBuyEvent = [&](int32_t) { ++calls; };
    num().OnBuy();
    rename().OpenInputName(10, "旧名");
    rename().onSureEvent = [&](const std::string&) { ++calls; };
    rename().GetNameInput()->SetText("新名");
    rename().OnSure();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Jade(), 100);
    EXPECT_TRUE(num().IsOpen());
    EXPECT_TRUE(rename().IsOpen());
    ASSERT_FALSE(Notices().empty());
    EXPECT_EQ(Notices().back(), TextTable::GetText(Txt::DeadNotice));
}

TEST_F(InputDialogs, CancelRepaintsBeneathOnlyForTheRenameDialog) {
    SetJade(5);
    num().OpenInputNum(1, "丹");
    SetJade(77);
    EXPECT_EQ(h.canvas->Tap(Path(num().node(), "cancel")), "");
    EXPECT_EQ(LastSound(), "audio/back");
    EXPECT_FALSE(num().IsOpen());
    EXPECT_EQ(MainJadeText().find("77"), std::string::npos) << MainJadeText();

    rename().OpenInputName(1, "旧名");
    EXPECT_EQ(h.canvas->Tap(Path(rename().node(), "cancel")), "");
    EXPECT_EQ(LastSound(), "audio/back");
    EXPECT_FALSE(rename().IsOpen());
    EXPECT_NE(MainJadeText().find("77"), std::string::npos) << MainJadeText();
}

// ---- rename dialog -------------------------------------------------------------

TEST_F(InputDialogs, RenameOpensBlankWithTitleAndPrice) {
    SetJade(50);
    rename().GetNameInput()->SetText("上次的字");
    rename().OpenInputName(80, "青云诀");
    EXPECT_TRUE(rename().IsOpen());
    EXPECT_TRUE(rename().PausesTick());
    EXPECT_EQ(rename().GetInputText(), "");
    EXPECT_EQ(rename().GetTitleText()->GetText(), TextTable::Format(Txt::RenameTitle, "青云诀"));
    EXPECT_FALSE(rename().GetSureBtn()->Interactable());
    EXPECT_EQ(rename().GetSureBtnText()->GetText(), TextTable::Emphasize(Label(80)));
    SetJade(80);
    rename().Refresh();
    EXPECT_TRUE(rename().GetSureBtn()->Interactable());
    EXPECT_EQ(rename().GetSureBtnText()->GetText(), Label(80));
}

TEST_F(InputDialogs, RenamePaysAndHandsOverTheName) {
    SetJade(80);
    std::vector<std::string> names;
    rename().OpenInputName(80, "青云诀");
    rename().onSureEvent = [&](const std::string& n) { names.push_back(n); };
    EXPECT_EQ(h.canvas->Type(Path(rename().node(), "name"), "太虚剑诀"), "");
    EXPECT_EQ(rename().GetInputText(), "太虚剑诀");
    EXPECT_EQ(h.canvas->Tap(Path(rename().node(), "sure")), "");
    EXPECT_EQ(names, std::vector<std::string>{"太虚剑诀"});
    EXPECT_EQ(Jade(), 0);
    EXPECT_FALSE(rename().IsOpen());
    ASSERT_FALSE(Notices().empty());
    EXPECT_EQ(Notices().back(), TextTable::GetText(Txt::RenameDone));
}

TEST_F(InputDialogs, BannedNameIsReplacedWhenEditingEndsAndAgainOnConfirm) {
    const std::string replacement(TextTable::GetText(Txt::Nameless));
    SetJade(100);
    std::vector<std::string> names;
    rename().OpenInputName(10, "青云诀");
    rename().onSureEvent = [&](const std::string& n) { names.push_back(n); };
    EXPECT_EQ(h.canvas->Type(Path(rename().node(), "name"), "贱人剑"), "");
    EXPECT_EQ(rename().GetInputText(), replacement);
    rename().OnSure();
    // Text put into the field without an end of edit is filtered on confirm too.
    rename().OpenInputName(10, "青云诀");
    rename().onSureEvent = [&](const std::string& n) { names.push_back(n); };
    rename().GetNameInput()->SetText("贱人剑");
    rename().OnSure();
    EXPECT_EQ(names, (std::vector<std::string>{replacement, replacement}));
    EXPECT_EQ(Jade(), 80);
}

TEST_F(InputDialogs, BlankAndUndrawableRenamesAreRefusedWithANotice) {
    SetJade(30);
    int calls = 0;
    const std::pair<const char*, std::string> cases[] = {
        {"", TextTable::GetText(Txt::NameBlank)},
        {"\u3000 \u3000", TextTable::GetText(Txt::NameBlank)},
        {"剑\U0010FFFD", TextTable::GetText(Txt::NameUndrawable)},
    };
    for (const auto& [typed, notice] : cases) {
        rename().OpenInputName(10, "旧名");
        rename().onSureEvent = [&](const std::string&) { ++calls; };
        rename().GetNameInput()->SetText(typed);
        rename().OnSure();
        EXPECT_TRUE(rename().IsOpen()) << typed;
        ASSERT_FALSE(Notices().empty()) << typed;
        EXPECT_EQ(Notices().back(), notice) << typed;
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Jade(), 30);
    // The kept name is trimmed and holds no tag marks.
    std::vector<std::string> names;
    rename().OpenInputName(10, "旧名");
    rename().onSureEvent = [&](const std::string& n) { names.push_back(n); };
    rename().GetNameInput()->SetText("\u3000<b>太虚</b> ");
    rename().OnSure();
    EXPECT_EQ(names, std::vector<std::string>{"b太虚b"});
}

TEST_F(InputDialogs, RefusedRenamesKeepTheDialogOpenAndTheJade) {
    SetJade(30);
    int calls = 0;
    struct Case {
        const char* name;
        int64_t price;
        const char* text;
    };
    for (const Case& c : {Case{"blank name", 10, ""}, Case{"free rename", 0, "新名"},
                          Case{"negative price", -4, "新名"}, Case{"too dear", 31, "新名"}}) {
        rename().OpenInputName(c.price, "旧名");
        rename().onSureEvent = [&](const std::string&) { ++calls; };
        rename().GetNameInput()->SetText(c.text);
        rename().OnSure();
        EXPECT_TRUE(rename().IsOpen()) << c.name;
        EXPECT_EQ(Jade(), 30) << c.name;
    }
    EXPECT_EQ(calls, 0);
    // Without a handler the button only closes the dialog.
    rename().OpenInputName(10, "旧名");
    rename().GetNameInput()->SetText("新名");
    rename().OnSure();
    EXPECT_FALSE(rename().IsOpen());
    EXPECT_EQ(Jade(), 30);
}

}  // namespace
}  // namespace lingtai
