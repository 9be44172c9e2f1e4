#pragma once
// The recycling list: a vertical scroll view showing rows in one or more
// columns, with only as many cell objects as are visible at once. A shown
// cell is named after its row's place (row_0, row_1 ...), a hidden one idles.
#include "engine/ui/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace eng {
class RectTransform;
class ScrollRect;
}  // namespace eng

namespace lingtai {

class ListCell;
class ListItemData;

struct Needshowinfo {
    int32_t dataindex = 0;
    eng::Vec2 pos;
};

class ListView : public eng::Component {
public:
    using RowList = std::vector<std::shared_ptr<ListItemData>>;
    using UpdateFn = std::function<void(ListCell&, ListItemData&)>;
    using ClickFn = std::function<void(ListCell&, ListItemData&, int32_t)>;
    using CellFn = std::function<void(ListCell&)>;

    // The cell template (a node carrying a ListCell); set before Setup.
    void SetTemplate(ListCell* cell) { listcelltemplate = cell; }
    ListCell* GetTemplate() const { return listcelltemplate; }

    void Setup();
    void SetData(const RowList& rows, bool scrollToTop);
    void RefreshVisibleCells();
    void RefreshCell(ListCell& cell);
    void OnScroll(eng::Vec2 ignored);
    void UpdateVisible(float scrollOffset);
    ListCell* GetFreeCell(int32_t rowIndex);
    void HideAllCells();
    void SetRows(const RowList& rows);

    std::pair<int32_t, int32_t> GetCellSize() const { return cellSize; }
    void SetCellSize(std::pair<int32_t, int32_t> s) { cellSize = s; }
    int32_t GetRowGap() const { return rowGap; }
    void SetRowGap(int32_t g) { rowGap = g; }
    int32_t GetTopPad() const { return topPad; }
    void SetTopPad(int32_t p) { topPad = p; }
    int32_t GetColumns() const { return columns; }
    void SetColumns(int32_t c) { columns = c; }

    const std::vector<ListCell*>& CellPool() const { return cellPool; }
    const std::map<int32_t, int32_t>& ShowMap() const { return showMap; }
    const RowList& Rows() const { return rowList; }

    // A new cell, made from the template, before its first paint.
    CellFn onCellMade;
    UpdateFn onUpdateEvent;
    ClickFn onClickEvent;

    const char* Kind() const override { return "ListView"; }

private:
    ListCell* listcelltemplate = nullptr;
    eng::ScrollRect* scrollRect = nullptr;
    eng::RectTransform* viewRect = nullptr;
    eng::RectTransform* contentRect = nullptr;
    std::vector<ListCell*> cellPool;
    RowList rowList;
    std::map<int32_t, int32_t> showMap;
    std::pair<int32_t, int32_t> cellSize{0, 0};
    int32_t rowGap = 10;
    int32_t topPad = 5;
    int32_t columns = 1;
    bool columnsFitted = false;
    // Reused while placing rows, so scrolling does not allocate.
    std::vector<Needshowinfo> needShow;
    std::vector<char> visibleMark;
};

}  // namespace lingtai
