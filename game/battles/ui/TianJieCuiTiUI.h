#pragma once
// Body tempering: eight parts of the body, each filled step by step with
// spirit stones and tempering stones and giving one attribute. When all
// eight are full the rank is raised with immortal jade and every part moves
// to the next level.
#include "game/items/ItemTypes.h"
#include "game/shell/BigNum.h"
#include "game/shell/ShellTypes.h"
#include "game/shell/ui/ListPanel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace lingtai {

class ListCell;
class ListItemData;
class ListView;
class PeoManager;

class TianJieCuiTiUI : public ListPanel {
public:
    static constexpr int kParts = 8;
    static constexpr int32_t kRowGap = 20;
    static constexpr int32_t kClickOneStep = 0;
    static constexpr int32_t kClickAllSteps = 1;

    static constexpr const char* kBackPath = "box/back";
    static constexpr const char* kMoneyPath = "box/money";
    static constexpr const char* kRankPath = "box/rank";
    static constexpr const char* kRankUpPath = "box/rankUp";
    static constexpr const char* kRankUpTitleChild = "title";
    static constexpr const char* kRankUpCostChild = "cost";
    static constexpr const char* kListPath = "box/list";
    static constexpr const char* kRowPath = "box/row";
    static constexpr const char* kRowNameChild = "name";
    static constexpr const char* kRowBonusChild = "bonus";
    static constexpr const char* kRowBarChild = "bar";
    static constexpr const char* kRowUpChild = "up";

    static constexpr std::string_view kMoneyFormat = "{0}    {1}";
    static constexpr std::string_view kCaptionFormat = "{0}\n{1}";
    static constexpr std::string_view kStoneFormat = "{0} {1}";

    struct PartUpCost {
        CurrencyType currency = CurrencyType::lingshi;
        BigNum price;
        ItemId stone = ItemId::stuff_tjct;
        int64_t per = 1;
    };

    static int32_t GetRankCap();
    // One step of a part at level L.
    static PartUpCost GetPartUpCost(int32_t lvl, PeoManager& roster);
    // The jade that raises rank r.
    static std::pair<CurrencyType, int64_t> GetRankUpCost(int32_t rank);

    PanelId GetPanelId() override { return PanelId::tianjiecuitiui; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override;

    void Refresh();
    void BindRow(ListCell& cell) override;
    void OnUpdateRow(ListCell& cell, ListItemData& row) override;
    void OnRowClick(ListCell& cell, ListItemData& row, int32_t type) override;
    // steps > 0 buys that many steps; steps <= 0 as many as the level still
    // needs and money and stones allow.
    void UpgradePart(int part, int64_t steps);
    void OnRankUpClick();
    void OnBackClick();

    ListView* GetListView() const { return listView; }

private:
    eng::Text* moneyText = nullptr;
    eng::Text* rankText = nullptr;
    eng::Button* rankUpButton = nullptr;
    eng::Text* rankUpTitle = nullptr;
    eng::Text* rankUpCost = nullptr;
    ListView* listView = nullptr;
    std::vector<std::shared_ptr<ListItemData>> rows;
};

}  // namespace lingtai
