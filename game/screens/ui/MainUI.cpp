#include "game/screens/ui/MainUI.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Node.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/ui/AdsManager.h"
#include "game/screens/ui/SaveSlotItem.h"
#include "game/shell/ui/FloatTips.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/SoundManager.h"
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
void PlayButtonSound() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundId::btn);
}

template <typename T>
T* ComponentAt(eng::Node* parent, std::string_view path) {
    eng::Node* n = parent ? parent->Find(path) : nullptr;
    return n ? n->GetComponent<T>() : nullptr;
}

void SetTextAt(eng::Node& parent, std::string_view path, std::string_view text) {
    if (auto* t = ComponentAt<eng::Text>(&parent, path))
        t->SetText(text);
    else
        eng::LogError("slot row: no text '{}'", path);
}

void SetActiveAt(eng::Node& parent, std::string_view path, bool active) {
    if (eng::Node* n = parent.Find(path))
        n->SetActive(active);
    else
        eng::LogError("slot row: no child '{}'", path);
}
}  // namespace

void MainUI::Init() {
    titleText = ComponentAt<eng::Text>(FindChild(kTitlePath), "");
    versionText = ComponentAt<eng::Text>(FindChild(kVersionPath), "");
    listHolder = FindChild(kListHolderPath);
    slider = ComponentAt<eng::Slider>(FindChild(kSliderPath), "");
    percentText = ComponentAt<eng::Text>(FindChild(kPercentPath), "");
    if (eng::Node* listNode = FindChild(kListPath)) {
        listView = &listNode->AddComponent<ListView>();
        std::string error;
        eng::Node* tmpl = eng::LayoutLoader::Main().Instantiate(kRowLayout, listHolder, &error);
        if (tmpl) {
            tmpl->SetName("row_template");
            tmpl->SetActive(false);
            listView->SetTemplate(&tmpl->AddComponent<ListCell>());
        } else {
            eng::LogError("title screen: no slot row layout: {}", error);
        }
        listView->Setup();
        listView->SetColumns(1);
        listView->SetRowGap(kListRowGap);
        listView->onUpdateEvent = [this](ListCell& cell, ListItemData& row) { PaintSlotRow(cell, row); };
        listView->onClickEvent = [this](ListCell& cell, ListItemData& row, int32_t type) {
            OnSlotClick(cell, row, type);
        };
    }
    if (!titleText || !versionText || !listHolder || !listView || !slider || !percentText)
        eng::LogError("title screen: its layout is incomplete");
    Close();
}

void MainUI::Open() {
    if (titleText) titleText->SetText(TextTable::GetText(Txt::GameTitle));
    if (versionText) versionText->SetText(Util::GetVersionText());
    BaseUI::Open();
    StartRoutine(LoadingRoutine());
}

void MainUI::RequestNetTime() {
    eng::LogInfo("title: asking for the network time");
    gotNetTime = false;
    NetClock* clock = GameManager::GetNetClock();
    if (!clock) {
        eng::LogError("title: no network clock");
        return;
    }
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
            gotNetTime = true;
            break;
        case TimeRequestResult::init:
            eng::LogInfo("title: network time result init");
            break;
    }
}

void MainUI::ShowStep(int32_t step) {
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(step));
    if (percentText) percentText->SetText(TextTable::FormatWith(kPercentFormat, step));
}

eng::Routine MainUI::LoadingRoutine() {
    if (listHolder) listHolder->SetActive(false);
    RequestNetTime();
    while (!gotNetTime) co_await eng::NextFrame();
    eng::LogInfo("title: network time arrived");
    co_await eng::NextFrame();
    eng::LogInfo("title: loading");
    for (loadingStep = 0; loadingStep <= 100; ++loadingStep) {
        ShowStep(loadingStep);
        if (loadingStep == 10) {
            if (auto* gm = GameManager::Instance()) gm->GetGameData().globalData.Load();
            if (versionText) versionText->SetText(Util::GetVersionText());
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
    for (int32_t k = 0; k <= MaxSaveSlots(); ++k) GlobalData::DeleteOldSlotFile(k);
    RefreshSlotList(true);
    if (listHolder) listHolder->SetActive(true);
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
    info.onClickEvent = [this](int32_t) {
        RequestNetTime();
        return 0;
    };
    box->ShowTips(info);
}

void MainUI::RefreshSlotList(bool scrollToTop) {
    if (versionText) versionText->SetText(Util::GetVersionText());
    auto* gm = GameManager::Instance();
    const int n = gm ? std::clamp<int32_t>(gm->GetGameData().globalData.extraSlots, 0, MaxSaveSlots() - 1) : 0;
    ListView::RowList list;
    BuildSlotRows(list, n, MaxSaveSlots());
    mostRecentRow = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& row = static_cast<const SaveSlotItem&>(*list[i]);
        if (!row.slotRow || row.empty) continue;
        if (mostRecentRow == -1 ||
            row.lastWriteTime > static_cast<const SaveSlotItem&>(*list[static_cast<size_t>(mostRecentRow)]).lastWriteTime)
            mostRecentRow = static_cast<int32_t>(i);
    }
    if (listView) listView->SetData(list, scrollToTop);
}

void MainUI::BuildSlotRows(ListView::RowList& list, int n, int max) {
    auto& folder = eng::DataFolder::Main();
    for (int k = 0; k <= n; ++k) {
        auto row = SaveSlotItem::MakeAddSlotRow();
        row->slotRow = true;
        const std::string name = GlobalData::GetSlotFileName(k);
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
    if (n < max - 1) {
        auto add = SaveSlotItem::MakeAddSlotRow();
        add->slotNumber = n;
        list.push_back(std::move(add));
    }
}

void MainUI::NameCell(ListCell& cell, const std::string& name) {
    // A recycled cell may still carry the name; only the painted one keeps it.
    if (listView)
        for (ListCell* other : listView->CellPool())
            if (other != &cell && other->node().Name() == name) other->node().SetName(kIdleCellName);
    cell.node().SetName(name);
}

void MainUI::PaintSlotRow(ListCell& cell, ListItemData& data) {
    auto* row = dynamic_cast<SaveSlotItem*>(&data);
    if (!row) return;
    eng::Node& n = cell.node();
    if (!row->slotRow) {
        NameCell(cell, kAddCellName);
        SetActiveAt(n, kRowAddPath, true);
        SetTextAt(n, kRowAddLabelPath, TextTable::GetText(Txt::SaveSlotOpen));
        return;
    }
    NameCell(cell, TextTable::FormatWith(kSlotCellFormat, row->slotNumber));
    SetActiveAt(n, kRowAddPath, false);
    SetActiveAt(n, kRowNewestPath, false);
    SetActiveAt(n, kRowDeletePath, false);
    SetTextAt(n, kRowNumberPath, std::to_string(row->slotNumber));
    if (row->empty) {
        SetTextAt(n, kRowStatusPath, TextTable::GetText(Txt::SaveSlotEmpty));
        SetTextAt(n, kRowRightPath, "");
        return;
    }
    SetActiveAt(n, kRowDeletePath, true);
    SetTextAt(n, kRowStatusPath,
              TextTable::FormatWith(TextTable::GetLabelFormat(), TextTable::GetText(Txt::SaveSlotLastSaved),
                                    row->timeText));
    SetTextAt(n, kRowRightPath, TextTable::GetText(Txt::SaveSlotOpen));
    if (mostRecentRow == row->slotNumber) SetActiveAt(n, kRowNewestPath, true);
}

void MainUI::OnSlotClick(ListCell& cell, ListItemData& data, int32_t buttonType) {
    auto row = std::dynamic_pointer_cast<SaveSlotItem>(cell.GetRow());
    if (!row || row.get() != &data) return;
    clickedRow = row;
    PlayButtonSound();
    auto* gm = GameManager::Instance();
    if (!gm) return;
    if (!row->slotRow) {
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
    state.slotIndex = row->slotNumber;
    if (row->empty) {
        OpenCreation();
        return;
    }
    const int r = state.LoadSlot();
    eng::LogInfo("title: slot {} loaded with result {}", row->slotNumber, r);
    if (r == 0) {
        Close();
        state.tickManager.AnchorRealTime();
        state.tickManager.ApplyOfflineProgress();
        gm->EnterGame();
    } else if (r == -1) {
        TipsBoxInfo info;
        info.des = TextTable::Emphasize(TextTable::FormatWith(kMissingFileFormat, Util::PickWeightedText()));
        info.btnTitle[0] = TextTable::GetText(Txt::ButtonConfirm);
        info.onClickEvent = [](int32_t) {
            Util::QuitApp();
            return 0;
        };
        if (auto* box = gm->GetTipsBox()) box->ShowTips(info);
    } else if (auto* tips = gm->GetFloatTips()) {
        tips->ShowFloatTips(TextTable::GetText(Txt::SaveLoadFailed), kNoticeSeconds);
    }
}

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
    if (auto* tips = gm->GetFloatTips()) tips->ShowFloatTips(TextTable::GetText(Txt::SaveSlotUnlocked), kNoticeSeconds);
    GlobalData& global = gm->GetGameData().globalData;
    global.extraSlots = global.extraSlots + 1;
    global.Save();
    RefreshSlotList(false);
}

void MainUI::OpenCreation() {
    PlayButtonSound();
    if (auto* gm = GameManager::Instance()) gm->GetPanel(PanelId::initpeoinfo).Open();
}

}  // namespace lingtai
