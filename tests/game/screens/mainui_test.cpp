// The title screen: waiting for the network time, the loading bar, the slot
// rows with the newest mark, deleting and unlocking slots, and what each
// load result does.
#include "engine/ads/ScriptedRewardedVideoSdk.h"
#include "engine/core/DataFolder.h"
#include "engine/core/System.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/ui/AdsManager.h"
#include "game/screens/ui/MainUI.h"
#include "game/screens/ui/SaveSlotItem.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/FloatTips.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/state/GlobalData.h"
#include "game/state/SecurityUtil.h"
#include "tests/support/FullDisk.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace lingtai {
namespace {

using Step = eng::ScriptedRewardedVideoSdk::PlayStep;

// Prefix for the path of a list cell. It ends in a slash so that a name such as "row_2" can be
// appended as it stands; a lookup of the content node itself has to cut that slash off first.
constexpr const char* kRows = "Game/uiRoot/panels/MainUI/box/slots/list/Viewport/Content/";

// Shared setup: a game harness, a scripted video SDK and helpers that tap and read the title
// screen by node path. The members are built before the constructor body runs, so the SDK and the
// time answer are installed after the harness exists but before a test runs its first frame. Pass
// false to start without a time answer and set another response before running frames.
struct TitleWorld {
    explicit TitleWorld(bool timeAnswers = true) {
        eng::RewardedVideoSdk::SetMain(sdk);
        if (timeAnswers) AnswerTime();
    }
    ~TitleWorld() {
        // The game goes first, while the SDK is still installed and alive. Members are destroyed
        // in reverse order, so without this reset the game inside h would outlive both the
        // installed SDK and the sdk member.
        h.game.reset();
        eng::RewardedVideoSdk::SetMain(nullptr);
    }
    // The reply carries only a Date header, which is enough for the title to get its time. As the
    // default response it stays in force for later requests too, until a test replaces it.
    void AnswerTime() { h.http->SetDefaultResponse(eng::FakeHttpClient::Ok({{"Date", "Wed, 01 Jan 2025 10:00:00 GMT"}})); }
    MainUI& title() { return h.gm().GetPanelAs<MainUI>(PanelId::mainui); }
    bool ListShown() { return title().GetListHolder()->ActiveInHierarchy(); }
    // Frames until the slot list shows (the loading bar takes about 101 frames).
    void LoadToList() {
        // The cap of 400 frames is roughly four times the normal loading time, so a list that
        // never shows ends in a failed assertion and not in an endless loop. ASSERT_TRUE leaves
        // only this helper; the calling test carries on with its next line.
        for (int i = 0; i < 400 && !ListShown(); ++i) h.Frame();
        ASSERT_TRUE(ListShown());
    }
    eng::Node* Cell(const std::string& name) { return h.canvas->Root().Find(kRows + name); }
    // Returns what the canvas reports for the tap; the tests take an empty string as a tap that
    // reached its target.
    std::string TapRow(const std::string& cell, const std::string& child) {
        return h.canvas->Tap(kRows + cell + "/" + child);
    }
    std::string RowText(const std::string& cell, const std::string& child) {
        eng::Node* n = Cell(cell + "/" + child);
        auto* t = n ? n->GetComponent<eng::Text>() : nullptr;
        return t ? t->GetText() : "<none>";
    }
    // A cell that doesn't exist also counts as not shown, so a false result alone doesn't prove
    // that the row is there.
    bool RowShows(const std::string& cell, const std::string& child) {
        eng::Node* n = Cell(cell + "/" + child);
        return n && n->ActiveInHierarchy();
    }
    std::vector<std::shared_ptr<SaveSlotItem>> Rows() {
        std::vector<std::shared_ptr<SaveSlotItem>> out;
        // The cast gives a null entry for a row of another type. Callers index and dereference the
        // result without checking, so this relies on the list holding SaveSlotItem rows only.
        for (auto& r : title().GetListView()->Rows()) out.push_back(std::dynamic_pointer_cast<SaveSlotItem>(r));
        return out;
    }
    // A slot file whose content does not matter, written at base + seconds.
    void WriteSlot(int slot, int seconds, const std::string& text = "x") {
        const std::string name = GlobalData::GetSlotFileName(slot);
        ASSERT_TRUE(eng::DataFolder::Main().WriteText(name, text));
        // Writing stamps the file with the current time, so the wanted time has to be set
        // afterwards. Two slots given the same seconds get exactly equal times, which the tie case
        // needs.
        std::filesystem::last_write_time(eng::DataFolder::Main().Root() / name,
                                         base + std::chrono::seconds(seconds));
    }
    // A real save of a fresh character in `slot`.
    void SaveCharacter(int slot, const std::string& surname) {
        // This works on the live game data, not on a copy: slotIndex and the current player remain
        // those of the saved character afterwards.
        GameData& d = h.data();
        d.slotIndex = slot;
        auto p = d.peoManager.CreatePeo(false);
        p->SetSurname(surname);
        p->SetGivenName("玄");
        p->SetLvl(0, 1);
        p->SetAge(18);
        p->SetLifespan(100);
        d.StartNewGame();
        ASSERT_TRUE(d.WriteSlot());
    }
    // Texts of the notices now in the layer, in child order, which is why the tests read back() as
    // the latest one. Children without a text are skipped.
    std::vector<std::string> Notices() {
        std::vector<std::string> out;
        eng::Node& layer = h.gm().GetFloatTips()->node();
        for (size_t i = 0; i < layer.ChildCount(); ++i) {
            eng::Node* n = layer.Child(i)->Find(FloatTips::kTextChild);
            if (auto* t = n ? n->GetComponent<eng::Text>() : nullptr) out.push_back(t->GetText());
        }
        return out;
    }
    TipsBoxUI& box() { return *h.gm().GetTipsBox(); }
    // Buttons are named by their index: 0 is confirm or retry, 1 is cancel.
    std::string TapBox(int i) { return h.canvas->Tap("Game/uiRoot/panels/TipsBoxUI/box/btns/" + std::to_string(i)); }

    test::GameHarness h;
    std::shared_ptr<eng::ScriptedRewardedVideoSdk> sdk = std::make_shared<eng::ScriptedRewardedVideoSdk>();
    // An hour in the past, so the offsets of up to 60 seconds used here still give times before
    // now.
    std::filesystem::file_time_type base = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
};

TEST(TitleScreen, SlotRowsFollowTheExtraSlotCount) {
    TitleWorld w;
    w.LoadToList();
    struct Case {
        int extra, slotRows;
        bool addRow;
    };
    // Slot rows are one plus the extra count, held between 1 and 20: −3 counts as 0 and 40 gives
    // 20. The unlock row follows while there are fewer than 20 slots, so 18 gives 19 + 1 rows and
    // 19 gives 20 slots with no unlock row.
    for (Case c : {Case{-3, 1, true}, Case{0, 1, true}, Case{5, 6, true}, Case{18, 19, true}, Case{19, 20, false},
                   Case{40, 20, false}}) {
        SCOPED_TRACE(c.extra);
        w.h.data().globalData.extraSlots = c.extra;
        w.title().RefreshSlotList(true);
        auto rows = w.Rows();
        ASSERT_EQ(rows.size(), static_cast<size_t>(c.slotRows + (c.addRow ? 1 : 0)));
        for (int k = 0; k < c.slotRows; ++k) {
            EXPECT_TRUE(rows[k]->slotRow);
            EXPECT_EQ(rows[k]->slotNumber, k);
            EXPECT_TRUE(rows[k]->empty);
        }
        if (c.addRow) {
            EXPECT_FALSE(rows.back()->slotRow);
            EXPECT_TRUE(rows.back()->empty);
            // The unlock row carries the number of the last slot, not of the next one: with 5
            // extra slots it sits at index 6 and holds 5.
            EXPECT_EQ(rows.back()->slotNumber, c.slotRows - 1);
        }
    }
}

TEST(TitleScreen, RowsOfAScrolledListAreFoundByTheirSlot) {
    TitleWorld w;
    w.h.data().globalData.extraSlots = 19;
    w.LoadToList();
    auto* scroll = w.title().GetListView()->node().GetComponent<eng::ScrollRect>();
    // Bottom, top, then middle, so each turn has to bring in a cell from a distant part of the
    // list.
    for (int slot : {19, 0, 12}) {
        SCOPED_TRACE(slot);
        // Position 1 is the top and 0 the bottom, so slot 0 maps to 1, slot 19 to 0 and slot 12 to
        // about 0.37. The frame that follows lets the list place its cells before the tap.
        scroll->SetNormalizedPosition({0.f, 1.f - static_cast<float>(slot) / 19.f});
        w.h.Frame();
        ASSERT_EQ(w.TapRow("row_" + std::to_string(slot), "main"), "");
        EXPECT_EQ(w.h.data().slotIndex, slot);
        ASSERT_TRUE(w.h.gm().GetPanel(PanelId::initpeoinfo).IsOpen());
        // Creation has to be closed again so that the next turn can reach the list.
        ASSERT_EQ(w.h.canvas->Tap(test::GameHarness::PanelPath("InitPeoInfoUI", "box/close")), "");
        // Each slot names at most one shown cell.
        std::vector<std::string> shown;
        eng::Node& content = *w.h.canvas->Root().Find(std::string(kRows).substr(0, std::string(kRows).size() - 1));
        for (size_t i = 0; i < content.ChildCount(); ++i)
            if (content.Child(i)->ActiveSelf()) shown.push_back(content.Child(i)->Name());
        // adjacent_find compares neighbours only, so equal names must be sorted next to each other
        // first.
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end());
    }
}

TEST(TitleScreen, NewestMarkGoesToTheLatestWriteAndMovesWhenItIsDeleted) {
    TitleWorld w;
    w.h.data().globalData.extraSlots = 3;
    w.LoadToList();
    // −1 means that no slot has a file, so no row gets the mark.
    EXPECT_EQ(w.title().GetMostRecentRow(), -1);
    EXPECT_FALSE(w.RowShows("row_0", "newest"));
    EXPECT_FALSE(w.RowShows("row_0", "delete"));
    EXPECT_EQ(w.RowText("row_0", "status"), TextTable::GetText(Txt::SaveSlotEmpty));
    EXPECT_EQ(w.RowText("row_0", "right"), "");

    w.WriteSlot(0, 0);
    w.WriteSlot(2, 60);
    w.WriteSlot(1, 60);  // as late as slot 2: the lower slot wins
    // The files were written behind the title's back; the rows show them only after a refresh.
    w.title().RefreshSlotList(false);
    EXPECT_EQ(w.title().GetMostRecentRow(), 1);
    EXPECT_FALSE(w.RowShows("row_0", "newest"));
    EXPECT_TRUE(w.RowShows("row_1", "newest"));
    EXPECT_FALSE(w.RowShows("row_2", "newest"));
    EXPECT_FALSE(w.RowShows("row_3", "newest"));
    // The badge shows the slot number as counted from 0, and so does the delete question below.
    EXPECT_EQ(w.RowText("row_2", "badge/num"), "2");
    const auto rows = w.Rows();
    EXPECT_EQ(w.RowText("row_2", "status"),
              TextTable::FormatWith(TextTable::GetLabelFormat(), TextTable::GetText(Txt::SaveSlotLastSaved),
                                    rows[2]->timeText));
    EXPECT_EQ(rows[2]->timeText, SaveSlotItem::FormatWriteTime(w.base + std::chrono::seconds(60)));
    EXPECT_EQ(w.RowText("row_2", "right"), TextTable::GetText(Txt::SaveSlotOpen));
    EXPECT_TRUE(w.RowShows("row_2", "delete"));

    // Cancelling the box keeps the file; confirming deletes it and the mark moves on.
    ASSERT_EQ(w.TapRow("row_1", "delete"), "");
    ASSERT_TRUE(w.box().IsOpen());
    EXPECT_EQ(w.box().GetTipsInfo().des, TextTable::Emphasize(TextTable::Format(Txt::SaveSlotDeleteQuestion, 1)));
    EXPECT_EQ(w.box().GetTipsInfo().btnTitle[0], TextTable::GetText(Txt::ButtonConfirm));
    EXPECT_EQ(w.box().GetTipsInfo().btnTitle[1], TextTable::GetText(Txt::ButtonCancel));
    EXPECT_EQ(w.TapBox(1), "");
    EXPECT_FALSE(w.box().IsOpen());
    EXPECT_TRUE(eng::DataFolder::Main().Exists(GlobalData::GetSlotFileName(1)));
    EXPECT_EQ(w.h.data().slotIndex, 0);  // deleting chooses no slot

    ASSERT_EQ(w.TapRow("row_1", "delete"), "");
    EXPECT_EQ(w.TapBox(0), "");
    EXPECT_FALSE(w.box().IsOpen());
    EXPECT_FALSE(eng::DataFolder::Main().Exists(GlobalData::GetSlotFileName(1)));
    // Slots 0 and 2 remain, written at 0 and 60 seconds, so the mark goes to 2. The test calls no
    // refresh here: confirming the deletion has to update the rows by itself.
    EXPECT_EQ(w.title().GetMostRecentRow(), 2);
    EXPECT_TRUE(w.RowShows("row_2", "newest"));
    EXPECT_FALSE(w.RowShows("row_1", "newest"));
    EXPECT_FALSE(w.RowShows("row_1", "delete"));
    EXPECT_EQ(w.RowText("row_1", "status"), TextTable::GetText(Txt::SaveSlotEmpty));
}

TEST(TitleScreen, LoadResultsEnterTheGameOfferOnlyQuitOrShowANotice) {
    TitleWorld w;
    w.h.data().globalData.extraSlots = 3;
    // The saves are made before loading, so the first listing already includes them.
    w.SaveCharacter(1, "甲");
    const std::string good = *eng::DataFolder::Main().ReadText(GlobalData::GetSlotFileName(1));
    // The same save with one character changed: its digest no longer matches.
    std::string plain = SecurityUtil::DesDecrypt(good, SecurityUtil::Keys().slotKey);
    ASSERT_NE(plain.find("甲"), std::string::npos);
    plain.replace(plain.find("甲"), std::string("甲").size(), "乙");
    // Encrypted again with the same key, so the text still decrypts and the load fails at the
    // digest. Slot 3 below fails earlier, since its content is no save at all.
    w.WriteSlot(2, 0, *SecurityUtil::DesEncrypt(plain, SecurityUtil::Keys().slotKey));
    w.WriteSlot(3, 0, "not a save at all");
    w.LoadToList();

    // Empty slot first: creation opens for it; closing it leaves the title.
    ASSERT_EQ(w.TapRow("row_0", "main"), "");
    EXPECT_EQ(w.h.data().slotIndex, 0);
    ASSERT_TRUE(w.h.gm().GetPanel(PanelId::initpeoinfo).IsOpen());
    ASSERT_EQ(w.h.canvas->Tap(test::GameHarness::PanelPath("InitPeoInfoUI", "box/close")), "");
    EXPECT_TRUE(w.title().IsOpen());

    // −2: a notice, the title stays.
    ASSERT_EQ(w.TapRow("row_2", "main"), "");
    EXPECT_EQ(w.h.data().slotIndex, 2);
    EXPECT_EQ(w.Notices(), std::vector<std::string>{TextTable::GetText(Txt::SaveLoadFailed)});
    EXPECT_TRUE(w.title().IsOpen());
    EXPECT_FALSE(w.h.gm().IsInGame());
    EXPECT_FALSE(w.box().IsOpen());

    // −1: a box whose one button quits.
    ASSERT_EQ(w.TapRow("row_3", "main"), "");
    ASSERT_TRUE(w.box().IsOpen());
    EXPECT_EQ(w.box().GetTipsInfo().btnTitle[0], TextTable::GetText(Txt::ButtonConfirm));
    EXPECT_EQ(w.box().GetTipsInfo().btnTitle[1], "");
    // It says the save cannot be read and that its file is kept.
    EXPECT_EQ(w.box().GetTipsInfo().des,
              TextTable::Emphasize(TextTable::FormatWith(MainUI::kMissingFileFormat,
                                                         TextTable::Format(Txt::SaveUnreadable, 3),
                                                         Util::PickWeightedText())));
    EXPECT_EQ(eng::DataFolder::Main().ReadText(GlobalData::GetSlotFileName(3)), "not a save at all");
    // Showing the box must not quit yet; only the button does.
    EXPECT_FALSE(eng::System::QuitRequested());
    EXPECT_EQ(w.TapBox(0), "");
    EXPECT_TRUE(eng::System::QuitRequested());
    EXPECT_FALSE(w.h.gm().IsInGame());
    // The quit request is static state that outlives this world, so it is cleared before the game
    // goes on and before other tests run.
    eng::System::ClearQuit();

    // 0: the title closes and the game is entered with the slot's character.
    w.h.data().GetPlayer()->SetSurname("changed");
    ASSERT_EQ(w.TapRow("row_1", "main"), "");
    EXPECT_EQ(w.h.data().slotIndex, 1);
    EXPECT_FALSE(w.title().IsOpen());
    EXPECT_TRUE(w.h.gm().IsInGame());
    EXPECT_TRUE(w.h.gm().GetPanel(PanelId::mainfunui).IsOpen());
    EXPECT_EQ(w.h.data().GetPlayer()->GetSurname(), "甲");
}

TEST(TitleScreen, NoNetworkTimeKeepsTheListHiddenAndOffersRetries) {
    TitleWorld w(false);
    w.h.http->SetDefaultResponse(eng::FakeHttpClient::Failure("no route"));
    // Obsolete second files of slots 0..20 go once the list shows; 21 is no slot number.
    for (int k : {0, 20, 21}) ASSERT_TRUE(eng::DataFolder::Main().WriteText(GlobalData::GetOldSlotFileName(k), "old"));
    w.h.Frames(10);
    EXPECT_FALSE(w.ListShown());
    EXPECT_FALSE(w.title().GotNetTime());
    ASSERT_TRUE(w.box().IsOpen());
    EXPECT_EQ(w.box().GetTipsInfo().des, TextTable::GetText(Txt::NetTimeFailed));
    EXPECT_EQ(w.box().GetTipsInfo().btnTitle[0], TextTable::GetText(Txt::ButtonRetry));
    EXPECT_EQ(w.title().node().Find(MainUI::kSliderPath)->GetComponent<eng::Slider>()->Value(), 0.f);
    EXPECT_EQ(w.title().node().Find(MainUI::kPercentPath)->GetComponent<eng::Text>()->GetText(), "");
    EXPECT_TRUE(eng::DataFolder::Main().Exists(GlobalData::GetOldSlotFileName(0)));

    // A retry that fails again brings the box back.
    const size_t asked = w.h.http->Requests().size();
    EXPECT_EQ(w.TapBox(0), "");
    EXPECT_GT(w.h.http->Requests().size(), asked);
    w.h.Frames(10);
    EXPECT_TRUE(w.box().IsOpen());
    EXPECT_FALSE(w.ListShown());

    // Changing the response does nothing by itself while the box is open; the next retry is what
    // asks again.
    w.AnswerTime();
    EXPECT_EQ(w.TapBox(0), "");
    w.LoadToList();
    EXPECT_TRUE(w.title().GotNetTime());
    EXPECT_FALSE(w.box().IsOpen());
    EXPECT_EQ(w.title().GetLoadingStep(), 101);
    EXPECT_EQ(w.title().node().Find(MainUI::kPercentPath)->GetComponent<eng::Text>()->GetText(), "100%");
    EXPECT_FALSE(eng::DataFolder::Main().Exists(GlobalData::GetOldSlotFileName(0)));
    EXPECT_FALSE(eng::DataFolder::Main().Exists(GlobalData::GetOldSlotFileName(20)));
    EXPECT_TRUE(eng::DataFolder::Main().Exists(GlobalData::GetOldSlotFileName(21)));
}

TEST(TitleScreen, LoadingReadsTheInstallWideFileBeforeListing) {
    TitleWorld w;
    // A separate object writes the file, so the game's own data still has 0 extra slots until
    // loading reads it.
    GlobalData stored;
    stored.extraSlots = 2;
    ASSERT_TRUE(stored.Save());
    EXPECT_EQ(w.h.data().globalData.extraSlots, 0);
    w.LoadToList();
    EXPECT_EQ(w.h.data().globalData.extraSlots, 2);
    // Two extra slots make three slot rows, plus the unlock row.
    EXPECT_EQ(w.Rows().size(), 4u);
    EXPECT_EQ(w.sdk->initCount, 1);
}

TEST(TitleScreen, AVideoUnlocksOneMoreSlotAndNoVideoUnlocksNothing) {
    TitleWorld w;
    w.LoadToList();
    // No video has loaded yet: the service's notice, nothing added.
    ASSERT_EQ(w.TapRow("row_1", "main"), "");
    EXPECT_EQ(w.Notices(), std::vector<std::string>{TextTable::GetText(Txt::AdNoVideo)});
    EXPECT_EQ(w.h.data().globalData.extraSlots, 0);

    w.sdk->ready = true;
    w.sdk->FinishStart(true, "ok");
    // Delivers pending video loads until none is left, so a video is ready for the next tap.
    while (w.sdk->DeliverLoad()) {
    }
    ASSERT_EQ(w.TapRow("row_1", "main"), "");
    auto ad = w.sdk->LastShown();
    ASSERT_TRUE(ad);
    ad->Play({Step::show, Step::rewardValid, Step::close});
    w.h.Frames(3);
    EXPECT_EQ(w.h.data().globalData.extraSlots, 1);
    EXPECT_EQ(w.Notices().back(), TextTable::GetText(Txt::SaveSlotUnlocked));
    auto rows = w.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[1]->slotRow);
    EXPECT_FALSE(rows[2]->slotRow);
    EXPECT_EQ(rows[2]->slotNumber, 1);
    // Only the install-wide file was written, and it holds the new count.
    GlobalData reread;
    EXPECT_EQ(reread.Load(), 0);
    EXPECT_EQ(reread.extraSlots, 1);
    EXPECT_FALSE(eng::DataFolder::Main().Exists(GlobalData::GetSlotFileName(0)));

    // A slot unlocked on a full disk: the player hears that it was not saved.
    while (w.sdk->DeliverLoad()) {
    }
    // The first unlock turned row_1 into a slot, so the unlock row is now row_2.
    ASSERT_EQ(w.TapRow("row_2", "main"), "");
    ad = w.sdk->LastShown();
    ASSERT_TRUE(ad);
    {
        // The disk is full only inside this block, which covers the reward and the save it
        // triggers; the file is read again after the block ends.
        test::FullDisk full;
        ASSERT_TRUE(full.ok);
        ad->Play({Step::show, Step::rewardValid, Step::close});
        w.h.Frames(3);
    }
    // The slot stays unlocked in memory although the save failed: 2 here, while the file below
    // still holds 1.
    EXPECT_EQ(w.h.data().globalData.extraSlots, 2);
    EXPECT_EQ(w.Notices().back(), TextTable::GetText(Txt::SaveFailed));
    EXPECT_EQ(reread.Load(), 0);
    EXPECT_EQ(reread.extraSlots, 1);
}

}  // namespace
}  // namespace lingtai
