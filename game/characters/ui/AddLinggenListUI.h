#pragma once
// The spirit-root panel: the player's element points, raised one point at a
// time by spirit-root pills of the current spirit-root level (only elements
// that already hold points), and the spirit-root level, raised with spirit
// fruit once the points fill the level's total cap. Spirit fruit can be
// bought here for immortal jade. The panel shows the spirit-root bar, the
// efficiency and the bonuses the elements give.
#include "game/characters/ui/AddTianfuListUI.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/ui/TierLvlUpBlock.h"
#include "game/items/ItemTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class Text;
}  // namespace eng

namespace lingtai {

class LinggenBar;
class ListCell;
class ListItemData;
class ListView;

class AddLinggenListUI : public ListPanel {
public:
    // What a pill acts on: the element's points, the total of all points,
    // the total cap and the spirit-root level.
    struct ElementInfo {
        int32_t points = 0;
        int32_t total = 0;
        int32_t cap = 0;
        int32_t lvl = 0;
    };

    static constexpr int64_t kLvlUpItemPrice = 80;
    static constexpr int32_t kRowGap = 20;
    static constexpr int kPillRefused = AddTianfuListUI::kPillRefused;
    static constexpr int kPillSuccess = AddTianfuListUI::kPillSuccess;
    static constexpr int kPillFailure = AddTianfuListUI::kPillFailure;

    // Child names of the layout.
    static constexpr const char* kRowLayout = "AddLinggenListCell";
    static constexpr const char* kLvlPath = "lvl";
    static constexpr const char* kBarPath = "bar";
    static constexpr const char* kEfficiencyPath = "efficiency";
    static constexpr const char* kAttr0Path = "attrs/attr0";
    static constexpr const char* kAttr1Path = "attrs/attr1";
    static constexpr const char* kListPath = "list";
    static constexpr const char* kLvlUpPath = TierLvlUpBlock::kLvlUpPath;
    static constexpr const char* kLvlUpCaptionChild = TierLvlUpBlock::kLvlUpCaptionChild;
    static constexpr const char* kLvlUpCostChild = TierLvlUpBlock::kLvlUpCostChild;
    static constexpr const char* kBuyPath = TierLvlUpBlock::kBuyPath;
    static constexpr const char* kBuyCaptionChild = TierLvlUpBlock::kBuyCaptionChild;
    static constexpr const char* kHelpPath = "help";
    static constexpr const char* kBackPath = "back";
    // Children of a row; the pill button sends click type 0, the
    // "until refused" button type 1.
    static constexpr const char* kCellTitle = "title";
    static constexpr const char* kCellDes = "des";
    static constexpr const char* kCellRate = "rate";
    static constexpr const char* kCellPill = "pill";
    static constexpr const char* kCellPillCaption = "pill/caption";
    static constexpr const char* kCellPillAll = "pillAll";

    // Fixed formats of the panel's composed texts.
    static constexpr std::string_view kRowTitleFormat = "{0}  {1}";
    static constexpr std::string_view kPillCaptionFormat = "{0}\n{1}";
    static constexpr std::string_view kBuyCaptionFormat = TierLvlUpBlock::kBuyCaptionFormat;
    static constexpr std::string_view kCostLineFormat = TierLvlUpBlock::kCostLineFormat;
    static constexpr std::string_view kAttr5Format = "{0}\n{1}\n{2}\n{3}\n{4}";
    static constexpr std::string_view kAttr4Format = "{0}\n{1}\n{2}\n{3}";

    PanelId GetPanelId() override { return PanelId::addlingggenlistui; }
    void Init() override;
    void Open() override;
    // Shows fresh values only after its own actions; ends the walk here.
    bool RefreshOnTick() override { return true; }

    // Handlers.
    void OnBack();
    void OnHelp();
    void BuyLvlUpItem();
    void LvlUp();
    void OnRowClick(ListCell& cell, ListItemData& row, int32_t type) override;

    void Refresh(bool scrollToTop);
    void BindRow(ListCell& cell) override;
    void OnUpdateRow(ListCell& cell, ListItemData& row) override;
    // One pill on element k: kPillRefused, kPillSuccess or kPillFailure.
    int UsePill(ElementType k, bool notify);
    ElementInfo GetElementInfo(ElementType k) const;

    // The spirit-root pill of the level; the element does not matter.
    static std::pair<ItemId, int32_t> GetElementPill(ElementType k, int32_t level);
    static LvlUpCost GetLvlUpCost(int32_t lvl);

    ListView* GetListView() const { return listView; }

private:

    eng::Text* lvlText = nullptr;
    LinggenBar* linggenBar = nullptr;
    eng::Text* efficiencyText = nullptr;
    eng::Text* attr0Text = nullptr;
    eng::Text* attr1Text = nullptr;
    TierLvlUpBlock lvlUpBlock;
    ListView* listView = nullptr;
    // Reused by each repaint.
    std::vector<int32_t> points;
};

}  // namespace lingtai
