/*
 * Lists the sects, lets the player join or leave one, and opens the building panels for a member.
 * Init has to run first, because it stores the widgets that the refresh methods write through.
 * Membership is not cached here: refreshes and handlers ask for it again, so a handler that
 * changes it calls RefreshView afterwards. BindRow finds a cell's widgets once and OnUpdateRow
 * fills them for the row shown.
 */
#include "game/battles/ui/ZmListUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/battles/SectManager.h"
#include "game/battles/SectMemberData.h"
#include "game/items/GfManager.h"
#include "game/shell/ListItemData.h"
#include "game/shell/TextTable.h"
#include "game/shell/TipsBoxInfo.h"
#include "game/shell/ui/BaseUI.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/state/GameData.h"

#include <array>
#include <memory>

namespace lingtai {

namespace {

// Kept in the cell so that OnUpdateRow need not search the node tree again. Of join and joined,
// exactly one is active after an update.
struct SectRow : ListCell::Parts {
    eng::Text* name = nullptr;
    eng::Text* des = nullptr;
    eng::Node* join = nullptr;
    eng::Node* joined = nullptr;
};

// The order must match the building buttons: "box/buildings/1" opens entry 1, sect_dabi. Raising
// kBuildingCount without adding an entry here would leave a zero PanelId at the end.
constexpr std::array<PanelId, ZmListUI::kBuildingCount> kBuildings = {PanelId::sect_dadian, PanelId::sect_dabi,
                                                                    PanelId::sect_wuzi};

}  // namespace

void ZmListUI::Init() {
    BindButton(kClosePath, [this] { OnCloseClick(); });
    headerText = Bind<eng::Text>(kHeaderPath);
    buildings = Bind(kBuildingsPath);
    // The index is captured by value because the loop variable is gone when the click arrives.
    for (int i = 0; i < kBuildingCount; ++i) BindButton(BuildingPath(i), [this, i] { OpenBuilding(i); });
    BindButton(kLeavePath, [this] { OnLeaveClick(); });
    listView = &AddListView(*Bind<eng::ScrollRect>(kListPath), RowTemplateFromChild(kRowPath), kRowGap);
    Close();
}

void ZmListUI::Open() {
    // The second argument is the last id, not a count: twelve sects give ids 0 to 11.
    listView->SetData(IdRows(0, SectManager::GetSectCount() - 1), true);
    RefreshView();
    BaseUI::Open();
}

// Cells are not repainted here. A membership change made elsewhere reaches the header on the next
// tick, but the join marks only when the cells are painted again.
bool ZmListUI::RefreshOnTick() {
    RefreshHeader();
    return true;
}

void ZmListUI::RefreshView() {
    listView->RefreshVisibleCells();
    RefreshHeader();
}

void ZmListUI::RefreshHeader() {
    const std::shared_ptr<SectMemberData> m = Member();
    const std::string sect = m ? m->GetName() : TextTable::GetText(Txt::SectNone);
    const std::string office = m ? SectManager::GetOfficeName(m->GetOffice()) : TextTable::GetText(Txt::SectNone);
    // The leave button lies under this node, so hiding it removes the doors and the way to leave
    // together.
    buildings->SetActive(m != nullptr);
    headerText->SetText(TextTable::FormatWith(kHeaderFormat, Label(TextTable::GetText(Txt::SectLabel), sect),
                                              Label(TextTable::GetText(Txt::SectOfficeLabel), office)));
}

void ZmListUI::BindRow(ListCell& cell) {
    auto& row = cell.MakeParts<SectRow>();
    eng::Node& root = cell.node();
    row.name = Bind<eng::Text>(root, kCellName);
    row.des = Bind<eng::Text>(root, kCellDes);
    row.join = &Bind<eng::Button>(root, kCellJoin)->node();
    row.joined = Bind(root, kCellJoined);
}

void ZmListUI::OnUpdateRow(ListCell& cell, ListItemData& row) {
    const auto k = static_cast<int32_t>(row.GetId());
    const ScetConfig c = SectManager::GetSectConfig(k);
    SectRow& r = cell.GetParts<SectRow>();
    r.name->SetText(c.GetName());
    r.des->SetText(TextTable::Format(Txt::SectFavours, GfManager::GetAttrName(c.sc_effect)));
    const std::shared_ptr<SectMemberData> m = Member();
    const bool member = m && m->GetSectId() == k;
    r.joined->SetActive(member);
    r.join->SetActive(!member);
}

// ---- handlers --------------------------------------------------------------------

void ZmListUI::OnRowClick(ListCell&, ListItemData& row, int32_t type) {
    // BeginAction is tested first, so it runs for any row click, not just a join.
    if (!BeginAction() || type != kJoinClick) return;
    GameData* data = Data();
    if (!data) return;
    // A player holds one sect at a time and must leave it before joining another.
    if (data->sectManager.GetPlayerSect()) {
        Notice(TextTable::GetText(Txt::SectAlreadyJoined));
        return;
    }
    const auto k = static_cast<int32_t>(row.GetId());
    if (k < 0 || k >= SectManager::GetSectCount()) return;
    // Joining comes before the refresh, which reads the new membership.
    data->sectManager.JoinSect(k);
    RefreshView();
    Notice(TextTable::Format(Txt::SectJoined, SectManager::GetSectConfig(k).GetName()));
}

void ZmListUI::OnLeaveClick() {
    GameManager* gm = BeginAction();
    if (!gm) return;
    const std::shared_ptr<SectMemberData> m = Member();
    TipsBoxUI* box = gm->GetTipsBox();
    if (!m || !box) return;
    TipsBoxInfo info;
    info.des = TextTable::Format(Txt::SectLeaveQuestion, TextTable::Emphasize(m->GetName()));
    // Title 0 belongs to button 0, the one OnLeaveConfirm treats as yes; swapping the titles would
    // make Cancel leave the sect.
    info.btnTitle[0] = TextTable::GetText(Txt::SectLeave);
    info.btnTitle[1] = TextTable::GetText(Txt::ButtonCancel);
    info.onClickEvent = [this](int32_t button) { return OnLeaveConfirm(button); };
    box->ShowTips(info);
}

int32_t ZmListUI::OnLeaveConfirm(int32_t button) {
    GameData* data = Data();
    // The answer comes later than the question, so the game data is fetched and tested again.
    if (button == 0 && data) {
        data->sectManager.LeaveSect();
        RefreshView();
    }
    return 0;
}

void ZmListUI::OpenBuilding(int index) {
    // Plays before the checks, so a refused click is heard too.
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    // The doors stand only for members.
    if (!gm || index < 0 || index >= kBuildingCount || !Member()) return;
    gm->GetPanel(kBuildings[static_cast<size_t>(index)]).Open();
}

}  // namespace lingtai
