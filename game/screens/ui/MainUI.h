#pragma once
// The title screen. On opening it waits for the network time (offering a
// retry when every time source failed), counts its loading bar from 0 to 100
// (reading the install-wide file and starting the ad service on the way) and
// then lists the save slots: a filled slot loads and enters the game, an
// empty one opens character creation, a filled one can be deleted, and one
// more slot can be unlocked with a rewarded video.
#include "engine/core/Routine.h"
#include "game/shell/ui/ListPanel.h"
#include "game/shell/ui/ListView.h"
#include "game/shell/ui/NetClock.h"

#include <cstdint>
#include <memory>
#include <string>

namespace eng {
class Node;
class Slider;
class Text;
}  // namespace eng

namespace lingtai {

class ListCell;
class ListItemData;
class SaveSlotItem;

class MainUI : public ListPanel {
public:
    // Child names of the panel.
    static constexpr const char* kTitlePath = "box/title";
    static constexpr const char* kVersionPath = "box/version";
    static constexpr const char* kListHolderPath = "box/slots";
    static constexpr const char* kListPath = "box/slots/list";
    static constexpr const char* kSliderPath = "box/loading/bar";
    static constexpr const char* kPercentPath = "box/loading/percent";
    // Layout of one row, and the row's children.
    static constexpr const char* kRowLayout = "SaveSlotItem";
    static constexpr const char* kRowAddPath = "add";
    static constexpr const char* kRowAddLabelPath = "add/label";
    static constexpr const char* kRowNumberPath = "badge/num";
    static constexpr const char* kRowStatusPath = "status";
    static constexpr const char* kRowRightPath = "right";
    static constexpr const char* kRowNewestPath = "newest";
    static constexpr const char* kRowDeletePath = "delete";
    static constexpr const char* kPercentFormat = "{0}%";
    static constexpr const char* kMissingFileFormat = "{0}\n{1}";
    static constexpr int kDeleteButtonType = -1;
    static constexpr int kListRowGap = 20;
    static constexpr double kLoadingStepSeconds = 0.01;

    static constexpr int MaxSaveSlots() { return 20; }

    PanelId GetPanelId() override { return PanelId::mainui; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override { return true; }

    void RequestNetTime();
    void OnTimeResult(TimeRequestResult result);
    void RefreshSlotList(bool scrollToTop);
    // n + 1 slot rows in slot order, then the add-slot row while n < max - 1.
    static void BuildSlotRows(ListView::RowList& list, int n, int max);
    void BindRow(ListCell& cell) override;
    // Paints a slot row or the add-slot row.
    void OnUpdateRow(ListCell& cell, ListItemData& row) override;
    void OnRowClick(ListCell& cell, ListItemData& row, int32_t buttonType) override;
    int32_t DeleteSlot(int32_t index);
    void AddSlot();
    void OpenCreation();

    eng::Routine LoadingRoutine();
    eng::Routine TimeFailRoutine();

    // List position of the filled slot written last; -1 when none is filled.
    int32_t GetMostRecentRow() const { return mostRecentRow; }
    bool GotNetTime() const { return gotNetTime; }
    int32_t GetLoadingStep() const { return loadingStep; }
    ListView* GetListView() const { return listView; }
    eng::Node* GetListHolder() const { return listHolder; }
    const std::shared_ptr<SaveSlotItem>& GetClickedRow() const { return clickedRow; }

private:
    void ShowStep(int32_t step);

    eng::Text* titleText = nullptr;
    eng::Text* versionText = nullptr;
    eng::Node* listHolder = nullptr;
    ListView* listView = nullptr;
    eng::Slider* slider = nullptr;
    eng::Text* percentText = nullptr;

    std::shared_ptr<SaveSlotItem> clickedRow;
    int32_t mostRecentRow = -1;
    bool gotNetTime = false;
    int32_t loadingStep = 0;
};

}  // namespace lingtai
