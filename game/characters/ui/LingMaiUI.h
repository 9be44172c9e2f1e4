#pragma once
// The spirit veins panel: veins taken one after the other by beating each
// vein's guardian, a fighter of the level whose total level is the vein's
// number. Every vein held raises the spirit-stone speed.
#include "game/characters/BattleUnit.h"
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

class LingMaiUI : public ListPanel {
public:
    static constexpr int32_t kRowGap = 10;

    static constexpr const char* kTitlePath = "box/title";
    static constexpr const char* kBonusPath = "box/bonus";
    static constexpr const char* kQuickPath = "box/quick";
    static constexpr const char* kBackPath = "box/back";
    static constexpr const char* kListPath = "box/list";
    static constexpr const char* kRowPath = "box/row";
    static constexpr const char* kRowNameChild = "name";
    static constexpr const char* kRowTakenChild = "taken";
    static constexpr const char* kRowChallengeChild = "challenge";

    static constexpr std::string_view kBattleTitleFormat = "{0}: {1}";

    // The last vein that has a level: the total level of the last playable level.
    static int32_t GetVeinLimit();
    // The guardian of vein v (right side), named and with its realm.
    static BattleUnit MakeGuardian(int32_t vein);
    static int32_t GetGuardianSeed(int32_t vein);
    static float GetGuardianRate(int32_t vein);
    static std::string GetVeinName(int32_t vein);
    // The quick challenge: from big level 6 on or with reincarnation level 60.
    static bool HasQuickChallenge(int32_t big, int32_t lunhuiLvl);

    PanelId GetPanelId() override { return PanelId::lingmaiui; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override { return true; }

    void Refresh(bool scrollToTop);
    void BindRow(ListCell& cell) override;
    void OnUpdateRow(ListCell& cell, ListItemData& row) override;
    void OnRowClick(ListCell& cell, ListItemData& row, int32_t type) override;
    void QuickChallenge();
    void ChallengeVein(int32_t vein, bool quick);
    void OnChallengeResult(bool won, const std::string& veinName);
    void OnBack();

    ListView* GetListView() const { return listView; }

private:
    struct Fight {
        std::string veinName;
        BattleUnit player;
        BattleUnit guardian;
    };

    eng::Text* bonusText = nullptr;
    eng::Button* quickButton = nullptr;
    ListView* listView = nullptr;
    std::vector<std::shared_ptr<ListItemData>> rows;
    std::unique_ptr<Fight> fight;
};

}  // namespace lingtai
