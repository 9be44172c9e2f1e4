#pragma once
// The bonus list: one row per bonus source and a row of totals, one column per
// attribute, each cell what the source adds (a placeholder where it adds
// nothing), under the player's summary and the reincarnation rates. The table
// is worked out when the list opens and not repainted while it is on top.
#include "game/characters/AttrBonusSet.h"
#include "game/characters/CharacterTypes.h"
#include "game/shell/ui/ListPanel.h"

#include <cstdint>
#include <map>
#include <utility>

namespace eng {
class Text;
}

namespace lingtai {

class ListCell;
class ListItemData;
class ListView;

class BuffListUI : public ListPanel {
public:
    static constexpr const char* kSummaryPath = "box/summary";
    static constexpr const char* kRatesPath = "box/rates";
    static constexpr const char* kVersionPath = "box/version";
    static constexpr const char* kTablePath = "box/table";
    static constexpr const char* kHeaderPath = "box/table/Viewport/Content/head";
    static constexpr const char* kRowPath = "box/row";
    static constexpr const char* kCellNameFormat = "c_{0}";
    static constexpr int32_t kColumnCount = 21;
    static constexpr int32_t kRowGap = 15;
    // The rows start below the header row.
    static constexpr int32_t kRowsTop = 96;

    // (attribute of the column, column count); column 0, the source names, carries count.
    static std::pair<AttrType, int32_t> GetColumnAttr(int32_t column);

    PanelId GetPanelId() override { return PanelId::bufflistui; }
    void Init() override;
    void Open() override;
    // The walk stops here and the table stays as it was opened.
    bool RefreshOnTick() override { return true; }

    void Refresh(bool scrollToTop);
    void BindRow(ListCell& cell) override;
    void OnUpdateRow(ListCell& cell, ListItemData& row) override;

    ListView* GetListView() const { return listView; }

private:
    std::map<BonusSource, AttrBonusSet> bonusSets;
    eng::Text* summaryText = nullptr;
    eng::Text* ratesText = nullptr;
    eng::Text* versionText = nullptr;
    eng::Node* header = nullptr;
    ListView* listView = nullptr;
};

}  // namespace lingtai
