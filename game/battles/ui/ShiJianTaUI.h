#pragma once
// The trial tower: 960 floors, twenty for each realm, climbed one at a time.
// Every won floor pays spirit stones of its realm, every twentieth immortal
// jade while the player's realm is not above it. Time stands still while the
// tower is open.
#include "game/characters/BattleUnit.h"
#include "game/shell/BigNum.h"
#include "game/shell/ui/ListPanel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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

class ShiJianTaUI : public ListPanel {
public:
    static constexpr int32_t kFloorsPerRealm = 20;
    static constexpr int32_t kColumns = 4;
    static constexpr int32_t kRowGap = 20;
    // Floors up to here report a win in a message box, later ones in a notice.
    static constexpr int32_t kBoxedFloors = 21;

    static constexpr const char* kBackPath = "box/back";
    static constexpr const char* kHeaderPath = "box/header";
    static constexpr const char* kQuickPath = "box/quick";
    static constexpr const char* kListPath = "box/list";
    static constexpr const char* kRowPath = "box/row";
    static constexpr const char* kRowNameChild = "name";
    static constexpr const char* kRowRewardChild = "reward";
    static constexpr const char* kRowPassedChild = "passed";
    static constexpr const char* kRowLockedChild = "locked";

    static constexpr std::string_view kCountFormat = "{0}/{1}";
    static constexpr std::string_view kBattleTitleFormat = "{0}: {1}";
    static constexpr std::string_view kTwoLineFormat = "{0}\n{1}";
    static constexpr std::string_view kThreeLineFormat = "{0}\n{1}\n{2}";
    static constexpr std::string_view kNoticeFormat = "{0} {1} {2}";
    static constexpr std::string_view kNoticeJadeFormat = "{0} {1}";

    struct FloorInfo {
        int32_t realm = 0;
        int32_t small = 1;
        BigNum lingshi;
        BigNum xianyu;
        int32_t mod = 0;
    };

    static int32_t GetFloorCount();
    static FloorInfo GetFloorInfo(int32_t floor, PeoManager& roster);
    static float GetFloorRate(int32_t floor);
    static int32_t GetFloorSeed(int32_t floor);
    static BattleUnit MakeFloorEnemy(int32_t floor);
    static bool HasQuickFight(int32_t big, int32_t lunhuiLvl);

    PanelId GetPanelId() override { return PanelId::shijianta; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override { return true; }

    int32_t GetPassedFloor() const;
    void Refresh();
    void BindRow(ListCell& cell) override;
    void OnUpdateRow(ListCell& cell, ListItemData& row) override;
    void OnRowClick(ListCell& cell, ListItemData& row, int32_t type) override;
    void OnQuickClick();
    void OnBackClick();
    void StartFloorFight(int32_t floor, bool quick);
    void OnFloorResult(int32_t floor, bool won, const std::string& title);

    ListView* GetListView() const { return listView; }

private:
    struct Fight {
        int32_t floor = 0;
        std::string title;
        BattleUnit player;
        BattleUnit enemy;
    };

    eng::Text* headerText = nullptr;
    eng::Button* quickButton = nullptr;
    ListView* listView = nullptr;
    std::vector<std::shared_ptr<ListItemData>> rows;
    std::unique_ptr<Fight> fight;
};

}  // namespace lingtai
