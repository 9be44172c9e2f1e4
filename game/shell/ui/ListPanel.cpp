/*
 * Holds the helpers panels share and wires a scroll view to a ListView. A panel makes a hidden
 * template with one of the RowTemplateFrom methods and hands it to AddListView, which sets the
 * list up and routes binding, painting and clicks to callbacks. The rows themselves are given to
 * the list afterwards through its SetData.
 */
#include "game/shell/ui/ListPanel.h"

#include "engine/core/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "game/shell/ListItemData.h"
#include "game/shell/ui/FloatTips.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "game/shell/SoundManager.h"
#include "game/shell/TextTable.h"

#include <string>
#include <utility>

namespace lingtai {

namespace {
constexpr const char* kRowTemplateName = "row_template";
}  // namespace

void ListPanel::BindRow(ListCell&) {}

void ListPanel::OnUpdateRow(ListCell&, ListItemData&) {}

void ListPanel::OnRowClick(ListCell&, ListItemData&, int32_t) {}

void ListPanel::PlaySound(SoundId id) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(id);
}

std::string ListPanel::Label(std::string_view name, std::string_view value) {
    return TextTable::FormatWith(TextTable::GetLabelFormat(), name, value);
}

GameManager* ListPanel::BeginAction() {
    // Played before the check, so the click is heard even when the handler gets null and must
    // stop.
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    return gm && !gm->CheckPlayerDead(true) ? gm : nullptr;
}

void ListPanel::ShowNotice(std::string_view text, float seconds) const {
    auto* gm = GameManager::Instance();
    if (FloatTips* tips = gm ? gm->GetFloatTips() : nullptr)
        tips->ShowFloatTips(text, seconds);
    else
        eng::LogError("panel {}: notice not shown: {}", node().Name(), text);
}

ListCell& ListPanel::RowTemplateFromLayout(const char* layout, eng::Node* parent) {
    eng::Node& under = parent ? *parent : node();
    std::string error;
    eng::Node* tmpl = eng::LayoutLoader::Main().Instantiate(layout, &under, &error);
    if (!tmpl) {
        ReportBindError("panel " + node().Name() + ": no row layout '" + layout + "': " + error);
        tmpl = under.AddChild(kRowTemplateName);
    }
    tmpl->SetName(kRowTemplateName);
    tmpl->SetActive(false);
    return tmpl->AddComponent<ListCell>();
}

ListCell& ListPanel::RowTemplateFromChild(std::string_view path) {
    eng::Node& row = *Bind(path);
    row.SetActive(false);
    // A ListCell already on the child is reused, so the node does not end up with two.
    ListCell* cell = row.GetComponent<ListCell>();
    return cell ? *cell : row.AddComponent<ListCell>();
}

ListView& ListPanel::AddListView(eng::ScrollRect& scroll, ListCell& tmpl, int32_t rowGap) {
    // The lambdas hold a bare this, so the panel must stay alive as long as the list can call
    // them.
    return AddListView(
        scroll, tmpl, rowGap, [this](ListCell& c) { BindRow(c); },
        [this](ListCell& c, ListItemData& r) { OnUpdateRow(c, r); },
        [this](ListCell& c, ListItemData& r, int32_t type) { OnRowClick(c, r, type); });
}

ListView& ListPanel::AddListView(eng::ScrollRect& scroll, ListCell& tmpl, int32_t rowGap,
                                 std::function<void(ListCell&)> bindRow,
                                 std::function<void(ListCell&, ListItemData&)> updateRow,
                                 std::function<void(ListCell&, ListItemData&, int32_t)> rowClick) {
    auto& list = scroll.node().AddComponent<ListView>();
    // Setup reads the cell size from the template, so the template is set first. Setup also resets
    // the columns to 1 and the gap to 10, so a gap set before it would be lost.
    list.SetTemplate(&tmpl);
    list.Setup();
    list.SetColumns(1);
    list.SetRowGap(rowGap);
    // The template is bound before the function is moved into the list; after the move bindRow
    // could no longer be relied on.
    bindRow(tmpl);
    list.onCellMade = std::move(bindRow);
    list.onUpdateEvent = std::move(updateRow);
    list.onClickEvent = std::move(rowClick);
    return list;
}

std::vector<std::shared_ptr<ListItemData>> ListPanel::IdRows(int64_t first, int64_t last) {
    std::vector<std::shared_ptr<ListItemData>> rows;
    const int64_t step = first <= last ? 1 : -1;
    // IdRows(3, 1) gives 3, 2, 1, and equal ends give one row, so the result is never empty.
    // Testing for the last id before stepping keeps id from running past it, even at the limit of
    // int64_t.
    for (int64_t id = first;; id += step) {
        auto row = std::make_shared<ListItemData>();
        row->SetId(id);
        rows.push_back(std::move(row));
        if (id == last) break;
    }
    return rows;
}

}  // namespace lingtai
