/*
 * Shows a long list of rows through a small pool of reused cells. SetData stores the rows, sizes
 * the content and calls OnScroll, which also runs when the scroll view moves; UpdateVisible then
 * works out the rows in view, releases cells that left and fills cells for rows that entered.
 * showMap links a row index to a position in cellPool, and a cell without an entry there is free.
 * The template, Setup and the callbacks must be in place before the first SetData, since
 * onCellMade runs only when a cell is made.
 */
#include "game/shell/ui/ListView.h"

#include "engine/core/Log.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ListItemData.h"

#include <algorithm>
#include <cmath>

namespace lingtai {

void ListView::Setup() {
    scrollRect = node().GetComponent<eng::ScrollRect>();
    viewRect = &node().Rect();
    if (scrollRect && scrollRect->Content()) {
        contentRect = &scrollRect->Content()->Rect();
        // Each Setup adds another listener, so it is meant to run once per list.
        scrollRect->onValueChanged.AddListener([this](eng::Vec2 p) { OnScroll(p); });
    } else {
        eng::LogError("list {}: no scroll view with content", node().Name());
    }
    if (!listcelltemplate) {
        eng::LogError("list {}: no cell template", node().Name());
    } else {
        const auto& r = listcelltemplate->node().Rect();
        cellSize = {static_cast<int32_t>(r.Width()), static_cast<int32_t>(r.Height())};
    }
    rowGap = 10;
    topPad = 5;
    columns = 1;
}

void ListView::SetData(const RowList& rows, bool scrollToTop) {
    // Emptying showMap first makes each shown cell take its row anew; a cell still mapped would be
    // repainted with the row it already holds.
    HideAllCells();
    SetRows(rows);
    if (scrollToTop && scrollRect) scrollRect->SetNormalizedPosition({0.f, 1.f});
    // Called directly so the cells are filled even if the scroll position did not change.
    OnScroll({});
}

void ListView::RefreshVisibleCells() {
    for (auto [row, pool] : showMap) RefreshCell(*cellPool[static_cast<size_t>(pool)]);
}

void ListView::RefreshCell(ListCell& cell) {
    if (onUpdateEvent && cell.GetRow()) onUpdateEvent(cell, *cell.GetRow());
}

void ListView::OnScroll(eng::Vec2) {
    if (!contentRect) return;
    UpdateVisible(contentRect->AnchoredPosition().y);
}

void ListView::HideAllCells() {
    showMap.clear();
    for (ListCell* c : cellPool) {
        c->SetVisible(false);
        c->SetIndex(-1);
    }
}

void ListView::SetRows(const RowList& rows) {
    rowList = rows;
    const float W = viewRect ? viewRect->Width() : 0.f;
    const float H = viewRect ? viewRect->Height() : 0.f;
    // Fitted once per list. With a width of 700, cells of 200 and 3 columns, the gaps take 40 and
    // 660 / 200 fits 3, so the cells widen to 220. With 2 columns the gaps take 20 and 680 / 200
    // fits 3, so the list goes to 3 columns and keeps the cell width.
    if (columns > 1 && !columnsFitted) {
        columnsFitted = true;
        const float gaps = static_cast<float>((columns - 1) * 20);
        const float cellW = static_cast<float>(cellSize.first);
        if (cellW > 0.f && gaps + static_cast<float>(columns) * cellW < W) {
            const int32_t fit = static_cast<int32_t>((W - gaps) / cellW);
            if (fit == columns)
                cellSize.first = static_cast<int32_t>((W - gaps) / static_cast<float>(columns));
            else
                columns = fit;
        }
    }
    if (!contentRect) return;
    const int32_t c = std::max(columns, 1);
    const float n = static_cast<float>(rowList.size());
    const float rowsNeeded = std::ceil(n / static_cast<float>(c));
    // Seven rows in 2 columns need 4 lines; with cells 90 high, a gap of 10 and a top pad of 5
    // that is 4 * 100 + 5 + 20 = 425, or the view's height if larger.
    const float height =
        std::max(H, rowsNeeded * static_cast<float>(cellSize.second + rowGap) + static_cast<float>(topPad) + 20.f);
    contentRect->SetSizeWithCurrentAnchors(eng::Axis::Vertical, height);
    contentRect->ForceRebuild();
}

void ListView::UpdateVisible(float s) {
    if (!viewRect) return;
    const float W = viewRect->Width();
    const float H = viewRect->Height();
    const int32_t w = cellSize.first;
    const int32_t h = cellSize.second;
    const int32_t c = std::max(columns, 1);
    const int32_t n = static_cast<int32_t>(rowList.size());

    const float pitchRows = std::trunc((s - static_cast<float>(topPad)) / static_cast<float>(h + rowGap));
    int32_t f = c * (static_cast<int32_t>(pitchRows) - 1);
    f = std::min(f, n - 1);
    f = std::max(f, 0);
    // Distance between column centres. For a width of 600 and 3 cells of 200 it is 200, which puts
    // the columns at x = -200, 0 and 200 from the content's centre.
    const float p = c >= 2 ? ((W - static_cast<float>(c * w)) / static_cast<float>(c)) + static_cast<float>(w) : 0.f;

    needShow.clear();
    visibleMark.assign(static_cast<size_t>(n), 0);
    for (int32_t k = f; k < n; ++k) {
        const float y = static_cast<float>(-(topPad + (h + rowGap) * (k / c)));
        const float x = c >= 2 ? p * (static_cast<float>(k % c) + 0.5f) - W * 0.5f : 0.f;
        // Rows only go further down from here, so the first one below the view's bottom edge ends
        // the search.
        if (y < -s - H) break;
        needShow.push_back({k, {x, y}});
        visibleMark[static_cast<size_t>(k)] = 1;
    }
    // Released before any row is filled, so the loop below can reuse these cells instead of making
    // new ones.
    for (auto it = showMap.begin(); it != showMap.end();) {
        const int32_t row = it->first;
        if (row >= 0 && row < n && visibleMark[static_cast<size_t>(row)]) {
            ++it;
        } else {
            ListCell* c = cellPool[static_cast<size_t>(it->second)];
            c->SetVisible(false);
            c->SetIndex(-1);
            it = showMap.erase(it);
        }
    }
    for (const Needshowinfo& info : needShow) {
        auto found = showMap.find(info.dataindex);
        if (found != showMap.end()) {
            // Rows that stay in view are repainted on every scroll step, so onUpdateEvent should
            // stay cheap.
            RefreshCell(*cellPool[static_cast<size_t>(found->second)]);
            continue;
        }
        ListCell* cell = GetFreeCell(info.dataindex);
        if (!cell) continue;
        // The row has to be set before RefreshCell, which does nothing for a cell without one.
        cell->SetRow(rowList[static_cast<size_t>(info.dataindex)]);
        cell->SetIndex(info.dataindex);
        RefreshCell(*cell);
        cell->SetVisible(true);
        auto& r = cell->node().Rect();
        r.SetSizeDelta({static_cast<float>(w), static_cast<float>(h)});
        r.SetAnchoredPosition(info.pos);
    }
}

// Takes the first pool cell that showMap does not use, or makes a new one, and claims it for row k
// at once so the next call cannot hand it out again. On failure it returns null and leaves showMap
// as it was, so the row stays blank until a later update tries again.
ListCell* ListView::GetFreeCell(int32_t k) {
    for (size_t i = 0; i < cellPool.size(); ++i) {
        bool used = false;
        for (auto [row, pool] : showMap)
            if (pool == static_cast<int32_t>(i)) {
                used = true;
                break;
            }
        if (!used) {
            showMap[k] = static_cast<int32_t>(i);
            return cellPool[i];
        }
    }
    if (!listcelltemplate || !contentRect) return nullptr;
    eng::Node* inst = eng::Node::Instantiate(listcelltemplate->node(), scrollRect->Content());
    if (!inst) return nullptr;
    ListCell* cell = inst->GetComponent<ListCell>();
    if (!cell) {
        eng::LogError("list {}: the cell template has no ListCell", node().Name());
        eng::Node::Destroy(inst);
        return nullptr;
    }
    // ListCell's copy constructor carries over no list, row or parts, so these are hooked up here,
    // and onCellMade binds the parts before the first paint needs them.
    cell->SetListView(this);
    cell->BindButtons();
    if (onCellMade) onCellMade(*cell);
    // Cells are placed from the top centre of the content.
    auto& r = inst->Rect();
    r.SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    r.SetPivot({0.5f, 1.f});
    r.SetLocalScale({1.f, 1.f});
    cellPool.push_back(cell);
    showMap[k] = static_cast<int32_t>(cellPool.size() - 1);
    return cell;
}

}  // namespace lingtai
