#pragma once
// The tribulation records: for every realm of the tribulation stage the most
// stages passed there, the bonus they give and a day's figure of how far the
// record reaches, with the sums.
#include "game/shell/ui/ListPanel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Text;
}  // namespace eng

namespace lingtai {

class ListCell;
class ListItemData;
class ListView;

class TianJieRecordUI : public ListPanel {
public:
    static constexpr int32_t kRowGap = 20;

    static constexpr const char* kBackPath = "box/back";
    static constexpr const char* kRecordSumPath = "box/sums/records";
    static constexpr const char* kBonusSumPath = "box/sums/bonus";
    static constexpr const char* kVersionPath = "box/version";
    static constexpr const char* kListPath = "box/list";
    static constexpr const char* kRowPath = "box/row";
    static constexpr const char* kRowNameChild = "name";
    static constexpr const char* kRowRecordChild = "record";
    static constexpr const char* kRowPercentChild = "percent";
    static constexpr const char* kRowBonusChild = "bonus";

    static constexpr std::string_view kPercentFormat = "{0:.2f}%";
    static constexpr std::string_view kRecordSumFormat = "{0}{1}";
    static constexpr std::string_view kRecordFormat = "{0}";

    // The day's figure of record b in realm R, as a percentage text; the
    // same realm, record and day (year × 10000 + month × 100 + day) always
    // give the same figure.
    static std::string GetPercentText(int32_t big, int32_t record, int dayNumber);
    static float GetPercent(int32_t big, int32_t record, int dayNumber);

    PanelId GetPanelId() override { return PanelId::tianjie_record; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override { return true; }

    void Refresh(bool scrollToTop);
    void BindRow(ListCell& cell) override;
    void OnUpdateRow(ListCell& cell, ListItemData& row) override;
    void OnRowClick(ListCell& cell, ListItemData& row, int32_t type) override;
    void OnBackClick();

    ListView* GetListView() const { return listView; }

private:
    int Today() const;

    eng::Text* recordSumText = nullptr;
    eng::Text* bonusSumText = nullptr;
    eng::Text* versionText = nullptr;
    ListView* listView = nullptr;
    std::vector<std::shared_ptr<ListItemData>> rows;
};

}  // namespace lingtai
