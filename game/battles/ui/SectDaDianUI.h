#pragma once
// The sect hall: the bonus the sect gives the member, the salary countdown
// with one salary at once for immortal jade, and the ladder of offices with
// their salary and requirements. The next office is won in a duel against its
// guard on the battle panel.
#include "game/battles/ui/SectPanel.h"
#include "game/characters/BattleUnit.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace lingtai {

class ListCell;
class ListItemData;
class ListView;

class SectDaDianUI : public SectPanel {
public:
    // What the promotion duel's result acts on.
    struct PromotionContext {
        std::shared_ptr<SectMemberData> member;
        int32_t target = 0;
    };

    static constexpr int32_t kRowGap = 20;

    // Child names of the layout.
    static constexpr const char* kAttr0Path = "box/attrs/attr0";
    static constexpr const char* kAttr1Path = "box/attrs/attr1";
    static constexpr const char* kSalaryPath = "box/salary";
    static constexpr const char* kSalaryCostPath = "box/salary/cost";
    static constexpr const char* kSalaryCountdownPath = "box/salary/countdown";
    static constexpr const char* kSalaryYearsPath = "box/salary/years";
    static constexpr const char* kListPath = "box/list";
    static constexpr const char* kRowPath = "box/row";
    static constexpr const char* kCellName = "name";
    static constexpr const char* kCellDes = "des";
    static constexpr const char* kCellPromote = "promote";
    static constexpr const char* kCellPromoteCaption = "promote/caption";
    static constexpr const char* kCellCurrent = "current";

    // Fixed formats of the composed texts.
    static constexpr std::string_view kAttrsFormat = "{0}\n{1}\n{2}\n{3}\n{4}\n{5}";
    static constexpr std::string_view kPairFormat = "{0} {1}";
    static constexpr std::string_view kTierNeedFormat = "{0}{1} {2}";
    static constexpr std::string_view kNeedsFormat = "{0}\n{1}";
    static constexpr std::string_view kDesFormat = "{0}\n{1}";
    static constexpr std::string_view kDuelTitleFormat = "{0} {1}";

    PanelId GetPanelId() override { return PanelId::sect_dadian; }
    void Init() override;
    void Open() override;
    // The summary line only; ends the walk here.
    bool RefreshOnTick() override;

    void Refresh();
    void BindRow(ListCell& cell) override;
    void OnUpdateRow(ListCell& cell, ListItemData& row) override;

    // Handlers.
    void OnRowClick(ListCell& cell, ListItemData& row, int32_t type) override;
    void OnQuickSalaryClick();
    void OnOfficeBattleEnd(const PromotionContext& context, int32_t wins, int32_t count);
    void OnCloseClick();

    // Whether the player meets every requirement of office rank t (the next one).
    static bool CanPromote(const SectMemberData& m, int32_t playerBigLvl, int32_t t);
    // The guard of office rank r, fighting on the right.
    static BattleUnit MakeGuard(const SectMemberData& m, int32_t r);
    static float GetGuardRate(int32_t big);
    // Years of the current salary still missing for the next office.
    static int64_t GetYearsToPromotion(const SectMemberData& m);

    ListView* GetListView() const { return listView; }

private:
    void StartPromotionDuel(const PromotionContext& context, const PeoInfo& p);

    eng::Text* attr0Text = nullptr;
    eng::Text* attr1Text = nullptr;
    eng::Button* salaryButton = nullptr;
    eng::Text* salaryCostText = nullptr;
    eng::Text* salaryCountdownText = nullptr;
    eng::Text* salaryYearsText = nullptr;
    ListView* listView = nullptr;
};

}  // namespace lingtai
