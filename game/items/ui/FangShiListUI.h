#pragma once
// The market: the buy board or the sell board, chosen by two tabs, as a list
// of goods. A good is bought whole for spirit stones (or all affordable goods
// at once) or, on the sell board, the asked units are sold from the bag for
// its price. Immortal jade refreshes a board early or unlocks one more slot.
#include "game/items/FangShiMarket.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListPanel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Button;
class GridLayoutGroup;
class Text;
class Toggle;
}  // namespace eng

namespace lingtai {

class BagItemData;
class ListItemData;
class ListView;

class FangShiListUI : public ListPanel {
public:
    static constexpr int32_t kRowGap = 15;
    static constexpr int kTabCount = 2;
    // Click types of a row.
    static constexpr int32_t kClickGoods = 1;
    static constexpr int32_t kClickUnlock = 2;

    // Child names of the layout; the tabs are the tab bar's children "0" and "1".
    static constexpr const char* kCurrencyPath = "currency";
    static constexpr const char* kTabsPath = "tabGroup/tabs";
    static constexpr const char* kRefreshPath = "refresh";
    static constexpr const char* kRefreshCostPath = "refresh/cost";
    static constexpr const char* kRefreshTimerPath = "timer";
    static constexpr const char* kBuyAllPath = "buyAll";
    static constexpr const char* kListPath = "list";
    static constexpr const char* kRowPath = "row";
    static constexpr const char* kBackPath = "back";
    // Children of a row.
    static constexpr const char* kCellName = "name";
    static constexpr const char* kCellCount = "count";
    static constexpr const char* kCellPrice = "price";
    static constexpr const char* kCellOwned = "owned";
    static constexpr const char* kCellGoods = "goods";
    static constexpr const char* kCellGoodsLabel = "goods/Label";
    static constexpr const char* kCellOverlay = "overlay";
    static constexpr const char* kCellSold = "overlay/sold";
    static constexpr const char* kCellUnlock = "overlay/unlock";
    static constexpr const char* kCellUnlockCaption = "overlay/unlock/caption";

    // Fixed formats of the panel's composed texts.
    static constexpr std::string_view kCurrencyFormat = "{0}    {1}";
    static constexpr std::string_view kCountFormat = "×{0}";
    static constexpr std::string_view kUnlockFormat = "{0}\n{1}";
    static constexpr std::string_view kTradeNoticeFormat = "{0}{1}×{2}";

    PanelId GetPanelId() override { return PanelId::fangshilistui; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override;

    int GetTab() const;
    void SetTabs(int i);
    void SelectTab(int i);
    void LoadTab();
    void Refresh();
    void BuyAll();
    void RefreshGoods();
    void OnCloseClick();
    void BindRow(ListCell& cell) override;
    void OnUpdateRow(ListCell& cell, ListItemData& row) override;
    void OnRowClick(ListCell& cell, ListItemData& row, int32_t type) override;

    ListView* GetListView() const { return listView; }
    FangShiMarket* GetBoard() const { return board; }

private:
    struct Row : ListCell::Parts {
        eng::Text* name = nullptr;
        eng::Text* count = nullptr;
        eng::Text* price = nullptr;
        eng::Text* owned = nullptr;
        eng::Button* goods = nullptr;
        eng::Text* goodsLabel = nullptr;
        eng::Node* overlay = nullptr;
        eng::Node* sold = nullptr;
        eng::Button* unlock = nullptr;
        eng::Text* unlockCaption = nullptr;
    };


    eng::Text* currency = nullptr;
    eng::GridLayoutGroup* tabBar = nullptr;
    std::array<eng::Toggle*, kTabCount> tabs{};
    eng::Button* refresh = nullptr;
    eng::Text* refreshCost = nullptr;
    eng::Text* refreshTimer = nullptr;
    eng::Node* buyAll = nullptr;
    ListView* listView = nullptr;
    FangShiMarket* board = nullptr;
    std::shared_ptr<BagItemData> clicked;
};

}  // namespace lingtai
