#pragma once
// The meridians panel: eight meridians trained with spirit stones or immortal
// jade, each adding one attribute. They share a tier: when all eight are full
// the player breaks through with tier items, which the panel also sells and
// buys back for jade.
#include "game/shell/BigNum.h"
#include "game/shell/ui/ListPanel.h"
#include "game/shell/ShellTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class Button;
class Slider;
class Text;
class Toggle;
}  // namespace eng

namespace lingtai {

class ListCell;
class ListItemData;
class ListView;
class PeoManager;

class JingMaiListUI : public ListPanel {
public:
    static constexpr int kMeridians = 8;
    static constexpr int64_t kTierItemPrice = 40;
    static constexpr int64_t kTierItemBuyBack = 30;
    // Buy-back is offered above this tier.
    static constexpr int32_t kBuyBackFromTier = 10;
    static constexpr int32_t kRowGap = 20;

    // Child names of the layout.
    static constexpr const char* kBackPath = "box/back";
    static constexpr const char* kMoneyPath = "box/money";
    static constexpr const char* kTierPath = "box/tier";
    static constexpr const char* kTierUpPath = "box/tierUp";
    static constexpr const char* kRequirePath = "box/require";
    static constexpr const char* kBuyPath = "box/buy";
    static constexpr const char* kRecyclePath = "box/recycle";
    static constexpr const char* kTrainAllPath = "box/trainAll";
    static constexpr const char* kCurrencyLabelPath = "box/currency/label";
    static constexpr const char* kLingshiTogglePath = "box/currency/lingshi";
    static constexpr const char* kXianyuTogglePath = "box/currency/xianyu";
    static constexpr const char* kListPath = "box/list";
    static constexpr const char* kRowPath = "box/row";
    static constexpr const char* kCaptionChild = "Label";
    static constexpr const char* kRowNameChild = "name";
    static constexpr const char* kRowAttrChild = "attr";
    static constexpr const char* kRowBarChild = "bar";
    static constexpr const char* kRowTrainChild = "train";
    // Click types of a row's buttons.
    static constexpr int32_t kClickTrainOnce = 0;
    static constexpr int32_t kClickTrainFull = 1;

    // Fixed formats of the panel's composed texts.
    static constexpr std::string_view kMoneyFormat = "{0}    {1}";
    static constexpr std::string_view kBuyCaptionFormat = "{0}{1}";
    static constexpr std::string_view kRequireFormat = "{0}  {1}";

    PanelId GetPanelId() override { return PanelId::jingmailistui; }
    void Init() override;
    void Open() override;
    // Repaints and ends the refresh walk here.
    bool RefreshOnTick() override;

    // Handlers.
    void OnBackClick();
    void SelectCurrency(int k);
    void OnRowClick(ListCell& cell, ListItemData& row, int32_t type) override;
    void OnTrainAllClick();
    void OnTierUpClick();
    void OnBuyClick();
    void OnBuyConfirmed(int32_t n);
    void OnRecycleClick();
    int32_t OnRecycleAnswer(int32_t button);

    void Refresh();
    void BindRow(ListCell& cell) override;
    void OnUpdateRow(ListCell& cell, ListItemData& row) override;
    // One training of meridian k in the chosen currency; false when full or unpaid.
    bool TrainOnce(int k, bool showNotices);
    // (chosen currency, its price for one training at level L).
    std::pair<CurrencyType, BigNum> GetTrainCost(int32_t lvl) const;
    CurrencyType GetCurrency() const { return currency; }

    // One training at level L; lingshi prices follow the roster's realm income.
    static BigNum TrainPrice(CurrencyType currency, int32_t lvl, PeoManager& roster);
    static int64_t GetTierItemNeed(int32_t tier);
    static int32_t GetMaxTier();
    static std::string GetTierItemName();

    ListView* GetListView() const { return listView; }

private:

    CurrencyType currency = CurrencyType::lingshi;

    eng::Text* moneyText = nullptr;
    eng::Text* tierText = nullptr;
    eng::Button* tierUpButton = nullptr;
    eng::Text* tierUpCaption = nullptr;
    eng::Text* requireText = nullptr;
    eng::Button* buyButton = nullptr;
    eng::Text* buyCaption = nullptr;
    eng::Button* recycleButton = nullptr;
    std::array<eng::Toggle*, 2> toggles{};
    ListView* listView = nullptr;
    std::vector<std::shared_ptr<ListItemData>> rows;
};

}  // namespace lingtai
