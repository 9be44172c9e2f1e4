#pragma once
// The sect shop: pills for free contribution, generated from the member's
// office (the eight alchemy pills of its level, from office 8 on the eight
// tribulation pills too), each row with a limit per office tenure.
#include "game/battles/ui/SectPanel.h"
#include "game/battles/ui/SectWuZiItem.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {
class Text;
}  // namespace eng

namespace lingtai {

class ListCell;
class ListItemData;
class ListView;

class SectWuZiUI : public SectPanel {
public:
    static constexpr int32_t kRowGap = 20;
    static constexpr int32_t kBuyClick = 0;

    // Child names of the layout.
    static constexpr const char* kListPath = "box/list";
    static constexpr const char* kRowPath = "box/row";
    static constexpr const char* kCellName = "name";
    static constexpr const char* kCellDes = "des";
    static constexpr const char* kCellBuy = "buy";
    static constexpr const char* kCellPrice = "buy/price";
    static constexpr const char* kCellCount = "buy/count";

    // Purchases left of the limit.
    static constexpr std::string_view kCountFormat = "{0}/{1}";

    PanelId GetPanelId() override { return PanelId::sect_wuzi; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override;

    void RefreshView();
    void BindRow(ListCell& cell) override;
    void OnUpdateRow(ListCell& cell, ListItemData& row) override;
    // Handlers.
    void OnRowClick(ListCell& cell, ListItemData& row, int32_t type) override;
    void OnCloseClick() { CloseAndRefreshBelow(); }

    // The goods of office rank a.
    static void MakeWuZiGoods(int32_t a, std::vector<SectWuZiItem>& goods);
    // Row i of the goods shown; a placeholder that cannot be bought outside them.
    SectWuZiItem GetGoods(int32_t i) const;
    // a cut down to a multiple of step, at least step.
    static int64_t FloorToStep(int64_t a, int64_t step);

    const std::vector<SectWuZiItem>& Goods() const { return goods; }
    ListView* GetListView() const { return listView; }

private:
    ListView* listView = nullptr;
    std::vector<SectWuZiItem> goods;
};

}  // namespace lingtai
