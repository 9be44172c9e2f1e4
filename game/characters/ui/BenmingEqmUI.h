#pragma once
// The natal equipment: eight devour tracks, one per equipment slot. Spare
// pieces of a slot at the track's level are devoured (picked through the
// equipment list, or the best quality at once); each adds a point to its
// track and its rolled attributes to the natal bonus. With all eight tracks
// full, spirit stones raise the natal level, all tracks together.
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/BigNum.h"
#include "game/shell/ShellTypes.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListPanel.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace lingtai {

class EqmData;
class ListItemData;
class ListView;

class BenmingEqmUI : public ListPanel {
public:
    using EqmList = std::vector<std::shared_ptr<EqmData>>;

    static constexpr int32_t kRowGap = 20;
    static constexpr int32_t kBestQuality = 4;
    // Click types of a row.
    static constexpr int32_t kClickPick = 0;
    static constexpr int32_t kClickBest = 1;

    // Child names of the layout.
    static constexpr const char* kCurrencyPath = "currency";
    static constexpr const char* kLvlPath = "lvl";
    static constexpr const char* kAttr0Path = "attrs/attr0";
    static constexpr const char* kAttr1Path = "attrs/attr1";
    static constexpr const char* kLvlUpPath = "lvlUp";
    static constexpr const char* kLvlUpCaptionPath = "lvlUp/caption";
    static constexpr const char* kLvlUpCostPath = "lvlUp/cost";
    static constexpr const char* kListPath = "list";
    static constexpr const char* kRowPath = "row";
    static constexpr const char* kBackPath = "back";
    // Children of a row.
    static constexpr const char* kCellName = "name";
    static constexpr const char* kCellDevour = "devour";
    static constexpr const char* kCellDevourCaption = "devour/caption";
    static constexpr const char* kCellDevourCount = "devour/count";
    static constexpr const char* kCellBest = "best";
    static constexpr const char* kCellBestCount = "best/count";
    static constexpr const char* kCellBar = "bar";

    // Fixed formats of the panel's composed texts.
    static constexpr std::string_view kCurrencyFormat = "{0}    {1}";
    static constexpr std::string_view kLvlFormat = "{0}";
    static constexpr std::string_view kAttrFormat = "{0}\n{1}\n{2}\n{3}";
    static constexpr std::string_view kCountFormat = "{0} {1}";

    PanelId GetPanelId() override { return PanelId::benmingeqm; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override {
        Refresh();
        return true;
    }

    static std::pair<CurrencyType, BigNum> CalcLevelUpCost(int32_t level);

    void Refresh();
    void OnBack();
    void LevelUp();
    void DevourEqms(const EqmList& pieces);
    int OnDevourPicked(const EqmList& pieces);
    void BindRow(ListCell& cell) override;
    void OnUpdateRow(ListCell& cell, ListItemData& row) override;
    void OnRowClick(ListCell& cell, ListItemData& row, int32_t type) override;

    ListView* GetListView() const { return listView; }

private:
    struct Row : ListCell::Parts {
        eng::Text* name = nullptr;
        eng::Button* devour = nullptr;
        eng::Text* devourCaption = nullptr;
        eng::Text* devourCount = nullptr;
        eng::Text* bestCount = nullptr;
        MainFunUI::ProgressBar bar;
    };


    eng::Text* currency = nullptr;
    eng::Text* lvlText = nullptr;
    eng::Text* attr0 = nullptr;
    eng::Text* attr1 = nullptr;
    eng::Button* lvlUp = nullptr;
    eng::Text* lvlUpCaption = nullptr;
    eng::Text* lvlUpCost = nullptr;
    ListView* listView = nullptr;
};

}  // namespace lingtai
