#pragma once
// The bag: the player's item stacks as a grid, one selected at a time with
// its name and description below, and the selected stack sold whole for
// spirit stones. Also the main-attribute range line of an equipment recipe,
// which the forging workshop shows.
#include "game/items/ItemTypes.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListPanel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Text;
}  // namespace eng

namespace lingtai {

class BagItemData;
class ListItemData;
class ListView;

class BagListUI : public ListPanel {
public:
    static constexpr int32_t kColumns = 6;
    static constexpr int32_t kRowGap = 20;

    // Child names of the layout.
    static constexpr const char* kTotalPath = "total";
    static constexpr const char* kListPath = "list";
    static constexpr const char* kRowPath = "cell";
    static constexpr const char* kEmptyPath = "empty";
    static constexpr const char* kDetailPath = "detail";
    static constexpr const char* kDetailTextPath = "detail/text";
    static constexpr const char* kSellPath = "detail/sell";
    static constexpr const char* kBackPath = "back";
    // Children of a cell.
    static constexpr const char* kCellName = "name";
    static constexpr const char* kCellCount = "count";
    static constexpr const char* kCellSelected = "selected";

    // Fixed formats of the panel's composed texts.
    static constexpr std::string_view kCountFormat = "×{0}";
    static constexpr std::string_view kDetailFormat = "{0}\n{1}";
    static constexpr std::string_view kRangeFormat = "{0} {1}~{2}";
    static constexpr std::string_view kRangeLineFormat = "{0}";

    PanelId GetPanelId() override { return PanelId::baglistui; }
    void Init() override;
    void Open() override;
    // Repaints only after its own actions; ends the walk here.
    bool RefreshOnTick() override { return true; }

    // The main attribute of the equipment item's slot, from the lowest roll of
    // quality 1 to the highest of the best quality at the grade.
    static std::string RecipeAttrRangeText(ItemId item, int32_t grade);
    static std::string FormatRange(std::string_view name, double low, double high);
    // Items that cannot be sold: the level-up and enhancement materials.
    static bool IsUnsellable(ItemId item);

    void LoadBag(bool scrollToTop);
    void SellStack();
    void OnCloseClick();
    void BindRow(ListCell& cell) override;
    void OnUpdateRow(ListCell& cell, ListItemData& row) override;
    void OnRowClick(ListCell& cell, ListItemData& row, int32_t type) override;

    ListView* GetListView() const { return listView; }
    const std::shared_ptr<BagItemData>& GetSelected() const { return selected; }

private:
    struct Cell : ListCell::Parts {
        eng::Text* name = nullptr;
        eng::Text* count = nullptr;
        eng::Node* selected = nullptr;
    };

    void SelectIndex(size_t i);
    void SelectRow(const std::shared_ptr<BagItemData>& stack);
    void ShowDetail();
    void ShowTotal();

    eng::Text* total = nullptr;
    eng::Node* empty = nullptr;
    eng::Node* detail = nullptr;
    eng::Text* detailText = nullptr;
    ListView* listView = nullptr;
    std::shared_ptr<BagItemData> selected;
};

}  // namespace lingtai
