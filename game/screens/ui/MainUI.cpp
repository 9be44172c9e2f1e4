/*
 * Drives the title screen from a loading routine that polls gotNetTime, which the network clock's
 * callback sets, and that shows the slot list only once the install-wide data is loaded. A failed
 * time request opens a retry box beside the waiting routine, so a later success lets the same
 * routine go on. The list is rebuilt from the slot files after loading, after a deletion and after
 * a slot is added. A click stores its row in clickedRow, which the answer to the delete box reads
 * later, and sets the slot index before a save is loaded or creation opens.
 */
#include "game/screens/ui/MainUI.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/ui/AdsManager.h"
#include "game/screens/ui/SaveSlotItem.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/TextTable.h"
#include "game/shell/TipsBoxInfo.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"
#include "game/state/GlobalData.h"

#include <algorithm>
#include <string>

namespace lingtai {

namespace {

// The widgets of a slot row.
struct SlotRow : ListCell::Parts {
    // One layout serves both kinds of row: the add part for the add-slot row and the rest for a
    // save slot. OnUpdateRow switches between them.
    eng::Node* add = nullptr;
    eng::Text* addLabel = nullptr;
    eng::Text* number = nullptr;
    eng::Text* status = nullptr;
    eng::Text* right = nullptr;
    eng::Node* newest = nullptr;
    eng::Node* del = nullptr;
};

}  // namespace

void MainUI::Init() {
    titleText = Bind<eng::Text>(kTitlePath);
    versionText = Bind<eng::Text>(kVersionPath);
    listHolder = Bind(kListHolderPath);
    slider = Bind<eng::Slider>(kSliderPath);
    percentText = Bind<eng::Text>(kPercentPath);
    // The row template comes from listHolder, so the holder must be bound before the list view is
    // made.
    listView = &AddListView(*Bind<eng::ScrollRect>(kListPath), RowTemplateFromLayout(kRowLayout, listHolder),
                            kListRowGap);
    Close();
}

void MainUI::BindRow(ListCell& cell) {
    // OnUpdateRow fetches these parts again with GetParts, so both places must name the same type.
    auto& row = cell.MakeParts<SlotRow>();
    eng::Node& root = cell.node();
    row.add = Bind(root, kRowAddPath);
    row.addLabel = Bind<eng::Text>(root, kRowAddLabelPath);
    row.number = Bind<eng::Text>(root, kRowNumberPath);
    row.status = Bind<eng::Text>(root, kRowStatusPath);
    row.right = Bind<eng::Text>(root, kRowRightPath);
    row.newest = Bind(root, kRowNewestPath);
    row.del = Bind(root, kRowDeletePath);
}

void MainUI::Open() {
    titleText->SetText(TextTable::GetText(Txt::GameTitle));
    versionText->SetText(Util::GetVersionText());
    BaseUI::Open();
    StartRoutine(LoadingRoutine());
}

void MainUI::RequestNetTime() {
    eng::LogInfo("title: asking for the network time");
    // Cleared before each request, so LoadingRoutine waits for an answer to this one and not to an
    // earlier one.
    gotNetTime = false;
    NetClock* clock = GameManager::GetNetClock();
    if (!clock) {
        eng::LogError("title: no network clock");
        return;
    }
    // The callback is in place before the request goes out, so even an immediate answer is
    // received.
    clock->onTimeReqCallBack = [this](TimeRequestResult r) { OnTimeResult(r); };
    clock->RequestTime();
}

void MainUI::OnTimeResult(TimeRequestResult result) {
    switch (result) {
        case TimeRequestResult::fail:
            eng::LogInfo("title: network time result fail");
            StartRoutine(TimeFailRoutine());
            break;
        case TimeRequestResult::sucess:
            eng::LogInfo("title: network time result sucess");
            // This flag is all that LoadingRoutine waits for; nothing else has to wake it.
            gotNetTime = true;
            break;
        case TimeRequestResult::init:
            eng::LogInfo("title: network time result init");
            break;
    }
}

void MainUI::ShowStep(int32_t step) {
    // The raw step is the slider value, and the change is made without raising the slider's own
    // change event.
    slider->SetValueWithoutNotify(static_cast<float>(step));
    percentText->SetText(TextTable::FormatWith(kPercentFormat, step));
}

eng::Routine MainUI::LoadingRoutine() {
    listHolder->SetActive(false);
    RequestNetTime();
    while (!gotNetTime) co_await eng::NextFrame();
    eng::LogInfo("title: network time arrived");
    co_await eng::NextFrame();
    eng::LogInfo("title: loading");
    // The loop makes 101 steps of 0.01 seconds, so the bar takes at least about one second.
    // loadingStep is left at 101 when it ends.
    for (loadingStep = 0; loadingStep <= 100; ++loadingStep) {
        ShowStep(loadingStep);
        if (loadingStep == 10) {
            // Must come before RefreshSlotList below, which reads extraSlots from this data to
            // know how many rows to build.
            if (auto* gm = GameManager::Instance()) gm->GetGameData().globalData.Load();
            versionText->SetText(Util::GetVersionText());
            eng::LogInfo("title: install-wide records read; starting the ad service");
            if (auto* ads = AdsManager::Instance())
                ads->InitAdsSdk();
            else
                eng::LogError("title: no ad service");
        }
        co_await eng::WaitSeconds(kLoadingStepSeconds);
    }
    eng::LogInfo("title: loading done");
    if (auto* ads = AdsManager::Instance()) ads->LoadAds();
    // Covers numbers 0 to 20 inclusive and runs before the list is built from the files on disk.
    for (int32_t k = 0; k <= MaxSaveSlots(); ++k) GlobalData::DeleteOldSlotFile(k);
    RefreshSlotList(true);
    listHolder->SetActive(true);
}

eng::Routine MainUI::TimeFailRoutine() {
    co_await eng::NextFrame();
    eng::LogError("title: no network time; offering a retry");
    auto* gm = GameManager::Instance();
    TipsBoxUI* box = gm ? gm->GetTipsBox() : nullptr;
    if (!box) co_return;
    TipsBoxInfo info;
    info.des = TextTable::GetText(Txt::NetTimeFailed);
    info.btnTitle[0] = TextTable::GetText(Txt::ButtonRetry);
    // The box has a single button, so the index is not looked at. Asking again is enough, because
    // LoadingRoutine is still waiting on gotNetTime.
    info.onClickEvent = [this](int32_t) {
        RequestNetTime();
        return 0;
    };
    box->ShowTips(info);
}

void MainUI::RefreshSlotList(bool scrollToTop) {
    versionText->SetText(Util::GetVersionText());
    auto* gm = GameManager::Instance();
    // The clamp keeps n between 0 and 19 whatever the stored number is: 25 extra slots give n =
    // 19, which is 20 slot rows and no add-slot row.
    const int n = gm ? std::clamp<int32_t>(gm->GetGameData().globalData.extraSlots, 0, MaxSaveSlots() - 1) : 0;
    ListView::RowList list;
    BuildSlotRows(list, n, MaxSaveSlots());
    mostRecentRow = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& row = static_cast<const SaveSlotItem&>(*list[i]);
        if (!row.slotRow || row.empty) continue;
        // The comparison is strict, so of two slots written at the same time the lower one stays
        // the newest.
        if (mostRecentRow == -1 ||
            row.lastWriteTime > static_cast<const SaveSlotItem&>(*list[static_cast<size_t>(mostRecentRow)]).lastWriteTime)
            mostRecentRow = static_cast<int32_t>(i);
    }
    listView->SetData(list, scrollToTop);
}

void MainUI::BuildSlotRows(ListView::RowList& list, int n, int max) {
    auto& folder = eng::DataFolder::Main();
    for (int k = 0; k <= n; ++k) {
        // The same maker is used for both kinds of row; setting slotRow is what turns this one
        // into a save slot.
        auto row = SaveSlotItem::MakeAddSlotRow();
        row->slotRow = true;
        const std::string name = GlobalData::GetSlotFileName(k);
        // A slot counts as filled only if its file exists and a write time can be read.
        const auto written = folder.Exists(name) ? folder.LastWriteTime(name) : std::nullopt;
        if (written) {
            row->empty = false;
            row->lastWriteTime = *written;
            row->timeText = SaveSlotItem::FormatWriteTime(*written);
        } else {
            row->empty = true;
        }
        row->slotNumber = k;
        list.push_back(std::move(row));
    }
    // With max at 20, n = 18 gives 19 slots and the add-slot row, while n = 19 has reached the
    // limit and gets none.
    if (n < max - 1) {
        auto add = SaveSlotItem::MakeAddSlotRow();
        add->slotNumber = n;
        list.push_back(std::move(add));
    }
}

void MainUI::OnUpdateRow(ListCell& cell, ListItemData& data) {
    auto* row = dynamic_cast<SaveSlotItem*>(&data);
    if (!row) return;
    SlotRow& r = cell.GetParts<SlotRow>();
    if (!row->slotRow) {
        r.add->SetActive(true);
        r.addLabel->SetText(TextTable::GetText(Txt::SaveSlotOpen));
        return;
    }
    // The cell may have been painted for another row before, so the optional parts are all hidden
    // first and switched on again only where they apply.
    r.add->SetActive(false);
    r.newest->SetActive(false);
    r.del->SetActive(false);
    r.number->SetText(std::to_string(row->slotNumber));
    if (row->empty) {
        r.status->SetText(TextTable::GetText(Txt::SaveSlotEmpty));
        r.right->SetText("");
        return;
    }
    r.del->SetActive(true);
    r.status->SetText(TextTable::FormatWith(TextTable::GetLabelFormat(), TextTable::GetText(Txt::SaveSlotLastSaved),
                                            row->timeText));
    r.right->SetText(TextTable::GetText(Txt::SaveSlotOpen));
    // A list position can be compared with a slot number because BuildSlotRows puts slot k at
    // position k.
    if (mostRecentRow == row->slotNumber) r.newest->SetActive(true);
}

void MainUI::OnRowClick(ListCell& cell, ListItemData& data, int32_t buttonType) {
    auto row = std::dynamic_pointer_cast<SaveSlotItem>(cell.GetRow());
    // The click counts only if the cell still holds the row it was reported for.
    if (!row || row.get() != &data) return;
    clickedRow = row;
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    if (!gm) return;
    if (!row->slotRow) {
        // The slot is not added here but in the reward callback, so pressing the row alone unlocks
        // nothing.
        if (auto* ads = AdsManager::Instance())
            ads->PlayRewardAd([this] { AddSlot(); });
        else
            eng::LogError("title: no ad service for an extra slot");
        return;
    }
    if (buttonType == kDeleteButtonType) {
        TipsBoxInfo info;
        info.des = TextTable::Emphasize(TextTable::Format(Txt::SaveSlotDeleteQuestion, row->slotNumber));
        info.btnTitle[0] = TextTable::GetText(Txt::ButtonConfirm);
        info.btnTitle[1] = TextTable::GetText(Txt::ButtonCancel);
        info.onClickEvent = [this](int32_t index) { return DeleteSlot(index); };
        if (auto* box = gm->GetTipsBox()) box->ShowTips(info);
        return;
    }
    GameData& state = gm->GetGameData();
    // Set before either path, since LoadSlot takes no slot number as an argument.
    state.slotIndex = row->slotNumber;
    if (row->empty) {
        OpenCreation();
        return;
    }
    // 0 enters the game, -1 shows a box whose button quits the app, and any other result leaves
    // the player on the title screen with a notice.
    const int r = state.LoadSlot();
    eng::LogInfo("title: slot {} loaded with result {}", row->slotNumber, r);
    if (r == 0) {
        Close();
        // Real time is anchored first and offline progress applied next, so the game is entered
        // with that progress already in place.
        state.tickManager.AnchorRealTime();
        state.tickManager.ApplyOfflineProgress();
        gm->EnterGame();
    } else if (r == -1) {
        TipsBoxInfo info;
        // The file stays as it is: the player may still copy it away.
        info.des = TextTable::Emphasize(TextTable::FormatWith(
            kMissingFileFormat, TextTable::Format(Txt::SaveUnreadable, row->slotNumber), Util::PickWeightedText()));
        info.btnTitle[0] = TextTable::GetText(Txt::ButtonConfirm);
        info.onClickEvent = [](int32_t) {
            Util::QuitApp();
            return 0;
        };
        if (auto* box = gm->GetTipsBox()) box->ShowTips(info);
    } else {
        ShowNotice(TextTable::GetText(Txt::SaveLoadFailed), kNoticeSeconds);
    }
}

// Only button 0 deletes. The number of unlocked slots is not touched, so the slot comes back as an
// empty row and the list is not sent to the top.
int32_t MainUI::DeleteSlot(int32_t index) {
    if (index == 0 && clickedRow) {
        GlobalData::DeleteSlotFile(clickedRow->slotNumber);
        RefreshSlotList(false);
    }
    return 0;
}

void MainUI::AddSlot() {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    ShowNotice(TextTable::GetText(Txt::SaveSlotUnlocked), kNoticeSeconds);
    GlobalData& global = gm->GetGameData().globalData;
    // The count belongs to the install-wide data, not to a save slot. It is raised in memory
    // first, so the new row appears even when saving fails and the player is told so.
    global.extraSlots = global.extraSlots + 1;
    if (!global.Save()) ShowNotice(TextTable::GetText(Txt::SaveFailed), GameData::kSaveFailedSeconds);
    RefreshSlotList(false);
}

void MainUI::OpenCreation() {
    PlaySound(SoundId::btn);
    if (auto* gm = GameManager::Instance()) gm->GetPanel(PanelId::initpeoinfo).Open();
}

}  // namespace lingtai
