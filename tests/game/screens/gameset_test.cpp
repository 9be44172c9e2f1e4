// The settings panel: sound and number-format toggles, gift codes once per
// slot with near misses refused, and a save button that says what happened.
#include "engine/core/Settings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "game/screens/ui/GameSetUI.h"
#include "game/shell/SoundManager.h"
#include "game/shell/Util.h"
#include "game/state/GlobalData.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace lingtai {
namespace {

// The seven codes, in table order.
const char* const kCodes[GameSetUI::kGiftCodeCount] = {"lingtai888",  "xianyu150k", "lingshi100w", "xianyu200k",
                                                       "lingshi500w", "xianyu250k", "xianyu500k"};

// Works the settings panel with taps and typed text, then reads each result from where it is kept:
// the sound manager, the player's money, the slot data or the slot file. The constructor opens the
// panel, so a test starts on a painted screen, and a setting changed behind the panel needs a
// Refresh to show.
class Settings : public test::PanelTest<GameSetUI, PanelId::gamesetui> {
protected:
    Settings() { panel().Open(); }
    // The cached number format is static and outlives the fixture; left in place, a format chosen
    // in one test could be read by the next.
    ~Settings() override { SoundManager::ResetNumberFormatCacheForTests(); }

    bool On(const char* path) { return panel().node().Find(path)->GetComponent<eng::Toggle>()->IsOn(); }
    // Returns the first error from typing or tapping, and an empty text when both went through.
    // That does not tell whether the code was accepted; callers read this from the last notice.
    std::string Redeem(const std::string& code) {
        const std::string box = panel().node().Path() + "/";
        // Empties the box first, so that text from an earlier call cannot mix with the new code.
        panel().node().Find(GameSetUI::kCodePath)->GetComponent<eng::InputField>()->SetText("");
        // The canvas wants the full node path, hence the panel's path in front, while Tap takes
        // one relative to the panel.
        std::string err = h.canvas->Type(box + GameSetUI::kCodePath, code);
        if (err.empty()) err = Tap(GameSetUI::kRedeemPath);
        return err;
    }
    std::string Money(CurrencyType c) { return player().GetMoney(c).ToString(); }
};

TEST_F(Settings, SoundTogglesFollowTheSettingAndTheLeavingSettingDecidesTheTapSound) {
    ASSERT_TRUE(SoundManager::Instance()->IsSoundOn());
    EXPECT_TRUE(On(GameSetUI::kSoundOnPath));
    EXPECT_FALSE(On(GameSetUI::kSoundOffPath));

    // Cleared before each of the two taps, so that a count covers one tap only.
    h.audio->ClearCalls();
    ASSERT_EQ(Tap(GameSetUI::kSoundOffPath), "");
    EXPECT_FALSE(SoundManager::Instance()->IsSoundOn());
    EXPECT_EQ(Sounds().size(), 1u);  // switching off still sounds once
    EXPECT_FALSE(On(GameSetUI::kSoundOnPath));
    EXPECT_TRUE(On(GameSetUI::kSoundOffPath));

    h.audio->ClearCalls();
    ASSERT_EQ(Tap(GameSetUI::kSoundOnPath), "");
    EXPECT_TRUE(SoundManager::Instance()->IsSoundOn());
    EXPECT_TRUE(Sounds().empty());  // switching on is silent
    EXPECT_TRUE(On(GameSetUI::kSoundOnPath));
}

TEST_F(Settings, NumberFormatTogglesSetTheFormatAndAnUnknownStoredValueShowsTheDefault) {
    struct Case {
        const char* tap;
        NumberFormat format;
    };
    // Starts with yi because kxjs is the default, so each tap changes the format. It ends on kxjs,
    // the one tapped a second time below.
    for (const Case& c : {Case{GameSetUI::kYiPath, NumberFormat::yi}, Case{GameSetUI::kNoHandlePath, NumberFormat::nohandle},
                          Case{GameSetUI::kKxjsPath, NumberFormat::kxjs}}) {
        SCOPED_TRACE(c.tap);
        ASSERT_EQ(Tap(c.tap), "");
        EXPECT_EQ(SoundManager::GetNumberFormat(), c.format);
        // All three toggles are read after each tap, and only the tapped one may be on. The
        // std::string makes the comparison go by characters and not by pointer.
        for (const char* p : {GameSetUI::kKxjsPath, GameSetUI::kYiPath, GameSetUI::kNoHandlePath})
            EXPECT_EQ(On(p), std::string(p) == c.tap) << p;
    }
    // Tapping the chosen one again keeps it chosen.
    ASSERT_EQ(Tap(GameSetUI::kKxjsPath), "");
    EXPECT_TRUE(On(GameSetUI::kKxjsPath));

    // A stored value the game does not know reads as the default.
    eng::Settings::Main().SetInt(SoundManager::kNumberFormatKey, 7);
    // The taps left kxjs as the format, which is also the default. Without dropping the cache, the
    // checks below could pass without the stored 7 being read at all.
    SoundManager::ResetNumberFormatCacheForTests();
    panel().Refresh();
    EXPECT_TRUE(On(GameSetUI::kKxjsPath));
    EXPECT_FALSE(On(GameSetUI::kYiPath));
    EXPECT_FALSE(On(GameSetUI::kNoHandlePath));
}

TEST_F(Settings, EachGiftCodePaysItsRowOncePerSlot) {
    const auto& table = GameSetUI::GiftCodes();
    // The index picks the typed code, the table row and the used flag alike, so kCodes has to keep
    // the order of the table.
    for (int i = 0; i < GameSetUI::kGiftCodeCount; ++i) {
        SCOPED_TRACE(kCodes[i]);
        const auto& row = table[static_cast<size_t>(i)];
        // From zero, the balance after redeeming equals the reward itself. It is not reset before
        // the second try, so the same balance again shows that nothing was paid twice.
        player().SetMoney(row.currency, BigNum::FromLong(0));
        ASSERT_EQ(Redeem(kCodes[i]), "");
        EXPECT_EQ(Money(row.currency), std::to_string(row.amount));
        EXPECT_EQ(LastNotice(), TextTable::Format(Txt::GiftCodeNotice, TextTable::GetText(Txt::GiftCodeRedeemed),
                                                  TextTable::GetCurrencyName(row.currency),
                                                  Util::FormatLongText(row.amount)));
        EXPECT_TRUE(h.data().IsGiftCodeUsed(i));
        ASSERT_EQ(Redeem(kCodes[i]), "");
        EXPECT_EQ(Money(row.currency), std::to_string(row.amount));
        EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::GiftCodeUsed));
    }
    // The loop takes its amounts from the table and would accept a wrong one there, so one row,
    // that of lingshi500w, is pinned with fixed values.
    EXPECT_EQ(table[4].currency, CurrencyType::lingshi);
    EXPECT_EQ(table[4].amount, 5000000);
}

TEST_F(Settings, NearMissesMatchNoCode) {
    const std::string lingshi = Money(CurrencyType::lingshi);
    const std::string xianyu = Money(CurrencyType::xianyu);
    // Most entries are lingshi500w with one change: a space before or after, other letter case, or
    // a last character dropped or added. The empty entry covers a tap with nothing typed.
    for (const char* typed : {" lingshi500w", "lingshi500w ", "LINGSHI500W", "Lingshi500w", "lingshi500", "", "lingshi500w0"}) {
        SCOPED_TRACE(std::string("'") + typed + "'");
        ASSERT_EQ(Redeem(typed), "");
        EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::GiftCodeInvalid));
    }
    EXPECT_EQ(Money(CurrencyType::lingshi), lingshi);
    EXPECT_EQ(Money(CurrencyType::xianyu), xianyu);
    // Index 4 is the code that the entries imitate; a refused try must not use it up.
    EXPECT_FALSE(h.data().IsGiftCodeUsed(4));
}

TEST_F(Settings, SaveButtonReportsSuccessAndFailure) {
    const std::filesystem::path slot = h.dir / GlobalData::GetSlotFileName(h.data().slotIndex);
    ASSERT_EQ(Tap(GameSetUI::kSavePath), "");
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::SetSaved));
    EXPECT_TRUE(std::filesystem::exists(slot));

    // A folder where the slot file should go: the slot cannot be written.
    std::filesystem::remove(slot);
    std::filesystem::create_directory(slot);
    // The file inside keeps the folder from being empty, so a plain remove cannot clear the way
    // for the save.
    std::ofstream(slot / "keep") << "x";
    auto successes = [&] {
        const auto n = Notices();
        return std::count(n.begin(), n.end(), TextTable::GetText(Txt::SetSaved));
    };
    // The first save has already left a success notice, so the count is compared before and after
    // the second one instead of being expected to be zero.
    const auto before = successes();
    ASSERT_EQ(Tap(GameSetUI::kSavePath), "");
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::SaveFailed));
    EXPECT_EQ(successes(), before);
}

TEST_F(Settings, InfoAndVersionLinesAreFilled) {
    EXPECT_NE(TextOf(GameSetUI::kInfoPath), "");
    // The slot text and the game version share one line, so each is searched for on its own.
    EXPECT_NE(TextOf(GameSetUI::kVersionPath).find(h.data().GetSlotText()), std::string::npos);
    EXPECT_NE(TextOf(GameSetUI::kVersionPath).find(Util::GetVersionText()), std::string::npos);
}

}  // namespace
}  // namespace lingtai
