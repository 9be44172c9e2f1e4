#pragma once
// The list of the player's equipment pieces, slot by slot. Three ways of use:
// browse (from the main screen: sell, sell in bulk, enhance), a single pick
// for one equipment slot (the opener's callback gets the tapped piece), and
// select mode, where the player marks up to a maximum of unequipped pieces
// and confirms (natal equipment). The opener sets onEqmSelEvent after
// OpenEqmList; a result of 0 closes the list.
#include "game/items/ItemTypes.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListPanel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace lingtai {

class EqmData;
class ListItemData;
class ListView;

// What enhancing one piece takes: the material, its item level and the count.
struct EqmEnhanceCost {
    ItemId item = ItemId::stuff_eqmqh;
    int32_t lvl = 0;
    int64_t count = 0;
};

class EqmListUI : public ListPanel {
public:
    using EqmList = std::vector<std::shared_ptr<EqmData>>;
    using SelectFn = std::function<int(const EqmList&)>;

    static constexpr int32_t kRowGap = 16;
    // Click types of a piece row.
    static constexpr int32_t kClickRow = 0;
    static constexpr int32_t kClickSell = 10;
    static constexpr int32_t kClickEnhance = 20;
    // Pieces of this quality or below make the first sell-all choice.
    static constexpr int32_t kSellAllLowQuality = 3;

    // Child names of the layout.
    static constexpr const char* kHeaderPath = "header";
    static constexpr const char* kSlotListPath = "slots";
    static constexpr const char* kSlotRowPath = "slotRow";
    static constexpr const char* kListPath = "list";
    static constexpr const char* kRowPath = "row";
    static constexpr const char* kEmptyPath = "empty";
    static constexpr const char* kSellAllPath = "sellAll";
    static constexpr const char* kConfirmPath = "confirm";
    static constexpr const char* kBackPath = "back";
    // Children of a slot row.
    static constexpr const char* kSlotName = "name";
    static constexpr const char* kSlotCount = "count";
    static constexpr const char* kSlotSelected = "selected";
    // Children of a piece row.
    static constexpr const char* kCellName = "name";
    static constexpr const char* kCellGrade = "grade";
    static constexpr const char* kCellAttrs = "attrs";
    static constexpr const char* kCellEquipped = "equipped";
    static constexpr const char* kCellSelected = "selected";
    static constexpr const char* kCellSell = "sell";
    static constexpr const char* kCellEnhance = "enhance";
    static constexpr const char* kCellEnhanceCaption = "enhance/caption";

    // Fixed formats of the panel's composed texts.
    static constexpr std::string_view kHeaderFormat = "{0}·{1}";
    static constexpr std::string_view kCountFormat = "{0}";
    static constexpr std::string_view kAttrsFormat = "{0}\n{1}";
    static constexpr std::string_view kSubAttrsFormat = "{0}  {1}";
    static constexpr std::string_view kConfirmFormat = "{0} ({1}/{2})";
    static constexpr std::string_view kEnhanceFormat = "{0}\n{1}";
    static constexpr std::string_view kSaleFormat = "{0}+{1}";

    PanelId GetPanelId() override { return PanelId::eqmlistui; }
    void Init() override;
    void Close() override;
    // Repaints only after its own actions; ends the walk here.
    bool RefreshOnTick() override { return true; }

    // Opens the list: slot count lists all eight slots, another slot only that
    // one; grade -1 lists every grade. Clears the callback.
    void OpenEqmList(std::string_view title, int selectMode, int maxSelect, EqmSlot slot, int grade);

    // The main roll and the two others of a piece, two labelled lines.
    static std::string GetEqmAttrsText(const EqmData& piece);
    static EqmEnhanceCost GetEnhanceCost(int32_t grade);
    // Higher grade and quality first, then the larger main roll, then the newer piece.
    static bool CompareEqm(const std::shared_ptr<EqmData>& a, const std::shared_ptr<EqmData>& b);

    // Handlers.
    void OnCloseClick();
    void ConfirmSelection();
    void SellAllPrompt();
    void OnSlotRowClick(ListItemData& row);
    void OnEqmCellClick(ListCell& cell, EqmData& piece, int32_t type);
    void SellEqms(const EqmList& list);

    // The selection callback; none outside a pick.
    SelectFn onEqmSelEvent;

    ListView* GetListView() const { return eqmList; }
    ListView* GetSlotListView() const { return slotList; }
    EqmSlot GetSelectedSlot() const;
    bool IsSelectMode() const { return selectMode; }
    const std::shared_ptr<EqmData>& GetCurrent() const { return current; }

private:
    struct SlotRow : ListCell::Parts {
        eng::Text* name = nullptr;
        eng::Text* count = nullptr;
        eng::Node* selected = nullptr;
    };
    struct EqmRow : ListCell::Parts {
        eng::Text* name = nullptr;
        eng::Text* grade = nullptr;
        eng::Text* attrs = nullptr;
        eng::Node* equipped = nullptr;
        eng::Node* selected = nullptr;
        eng::Button* sell = nullptr;
        eng::Button* enhance = nullptr;
        eng::Text* enhanceCaption = nullptr;
    };

    void BindSlotRow(ListCell& cell);
    void BindEqmRow(ListCell& cell);
    void OnUpdateSlotRow(ListCell& cell, ListItemData& row);
    void OnUpdateEqmRow(ListCell& cell, ListItemData& row);
    void SelectSlot(ListItemData& row);
    void RefreshItems(bool top, bool clearSelection);
    void RefreshCells();
    void UpdateConfirmButton();
    void EnhancePrompt(const std::shared_ptr<EqmData>& piece);
    // A selection callback's answer: 0 clears it and closes the list.
    void Deliver(const EqmList& chosen);
    int32_t SelectedCount() const;

    eng::Text* header = nullptr;
    eng::Node* empty = nullptr;
    eng::Button* sellAll = nullptr;
    eng::Text* sellAllLabel = nullptr;
    eng::Button* confirm = nullptr;
    eng::Text* confirmLabel = nullptr;
    ListView* slotList = nullptr;
    ListView* eqmList = nullptr;
    std::shared_ptr<ListItemData> selectedSlot;
    std::shared_ptr<EqmData> current;
    int grade = -1;
    bool selectMode = false;
    int maxSelect = 1;
};

}  // namespace lingtai
