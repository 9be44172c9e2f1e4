#pragma once
// The main screen: the hub under every other panel. It shows the player's
// currencies, calendar, summary, bars, aptitudes, spirit roots, the dungeon
// of the current realm, the attributes and the equipped pieces, and carries
// the buttons that open the other panels.
#include "game/characters/AttrBonusSet.h"
#include "game/characters/BattleUnit.h"
#include "game/items/ItemTypes.h"
#include "game/shell/ui/ListPanel.h"
#include "game/shell/ShellTypes.h"
#include "game/shell/Txt.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Button;
class GridLayoutGroup;
class Node;
class Slider;
class Text;
}  // namespace eng

namespace lingtai {

class AptitudeRadar;
class EqmData;
class LinggenBar;
class PeoInfo;

class MainFunUI : public ListPanel {
public:
    // One button that opens a panel, optionally behind a big-level guard.
    struct Route {
        const char* path;      // the button under the panel's node
        SoundId sound;
        int32_t minBigLvl;     // 0: no guard; else the big level needed
        bool idleNotice;       // the idle-settings form of the guard's notice
        PanelId panel;
        int badgeOff;          // BadgeId switched off after opening, or -1
        int arg;               // currency, workshop mode or help type of the special handlers; else -1
    };
    // Every plain or guarded routing button, in screen order.
    static const std::vector<Route>& Routes();

    static constexpr const char* kBadgeChild = "badge";
    static constexpr int kSlotCount = 8;
    static constexpr int64_t kLunhuiAgeCap = 2700;

    // Child paths the repaint and the tests look up.
    static constexpr const char* kVersionPath = "version";
    static constexpr const char* kLingshiTextPath = "top/lingshi/amount";
    static constexpr const char* kXianyuTextPath = "top/xianyu/amount";
    static constexpr const char* kDaySliderPath = "calendar/day";
    static constexpr const char* kDatePath = "calendar/day/date";
    static constexpr const char* kRunningPath = "calendar/day/running";
    static constexpr const char* kHaltedPath = "calendar/day/halted";
    static constexpr const char* kPausePath = "calendar/day/pause";
    static constexpr const char* kTicksPath = "calendar/speed/ticks";
    static constexpr const char* kSpeedLinePath = "calendar/speed/line";
    static constexpr const char* kContentPath = "scroll/Viewport/Content";
    static constexpr const char* kCardPath = "scroll/Viewport/Content/card";
    static constexpr const char* kSummaryPath = "scroll/Viewport/Content/card/summary";
    static constexpr const char* kGender0Path = "scroll/Viewport/Content/card/gender0";
    static constexpr const char* kGender1Path = "scroll/Viewport/Content/card/gender1";
    static constexpr const char* kDeadPath = "scroll/Viewport/Content/card/dead";
    static constexpr const char* kRevivePath = "scroll/Viewport/Content/card/revive";
    static constexpr const char* kXiuweiBarPath = "scroll/Viewport/Content/card/xiuwei";
    static constexpr const char* kBattleExpBarPath = "scroll/Viewport/Content/card/battleexp";
    static constexpr const char* kRadarPath = "scroll/Viewport/Content/aptitude/radar";
    static constexpr const char* kLinggenBarPath = "scroll/Viewport/Content/linggen/bar";
    static constexpr const char* kLinggenQualityPath = "scroll/Viewport/Content/linggen/quality";
    static constexpr const char* kTupoPath = "scroll/Viewport/Content/tupo";
    static constexpr const char* kTianjiePath = "scroll/Viewport/Content/tianjie";
    static constexpr const char* kTianjieTitlePath = "scroll/Viewport/Content/tianjie/title";
    static constexpr const char* kTianjieStagePath = "scroll/Viewport/Content/tianjie/stage";
    static constexpr const char* kTianjieCountdownPath = "scroll/Viewport/Content/tianjie/countdown";
    static constexpr const char* kDungeonHeaderPath = "scroll/Viewport/Content/dungeonHeader";
    static constexpr const char* kExplorePath = "scroll/Viewport/Content/explore";
    static constexpr const char* kExploreNamePath = "scroll/Viewport/Content/explore/name";
    static constexpr const char* kExploreCooldownPath = "scroll/Viewport/Content/explore/cooldown";
    static constexpr const char* kTrialPath = "scroll/Viewport/Content/trial";
    static constexpr const char* kTrialTitlePath = "scroll/Viewport/Content/trial/title";
    static constexpr const char* kTrialCostPath = "scroll/Viewport/Content/trial/cost";
    static constexpr const char* kRingRollPath = "scroll/Viewport/Content/ringRoll";
    static constexpr const char* kRingCostPath = "scroll/Viewport/Content/ringRoll/cost";
    static constexpr const char* kRingRangePath = "scroll/Viewport/Content/ringRange";
    static constexpr const char* kRatesPath = "scroll/Viewport/Content/rates";
    static constexpr const char* kAttrHeaderPath = "scroll/Viewport/Content/attrHeader";
    static constexpr const char* kAttr0Path = "scroll/Viewport/Content/attr0";
    static constexpr const char* kAttr1Path = "scroll/Viewport/Content/attr1";
    static constexpr const char* kSlotGridPath = "scroll/Viewport/Content/slots";
    static constexpr const char* kSlotNameFormat = "slot_{0}";
    static constexpr const char* kSlotLabelChild = "label";
    static constexpr const char* kSlotItemNameChild = "name";
    static constexpr const char* kSlotLockChild = "lock";
    // The buttons that carry a badge.
    static constexpr const char* kAchievePath = "bottom/achieve";
    static constexpr const char* kFangshiPath = "bottom/fangshi";
    static constexpr const char* kAdsLingshiPath = "top/lingshi/ads";
    static constexpr const char* kAdsXianyuPath = "top/xianyu/ads";
    static constexpr const char* kBossPath = "bottom/boss";
    // The label inside a progress bar.
    static constexpr const char* kBarLabelChild = "label";

    // Fixed formats of the screen's composed texts.
    static constexpr std::string_view kOneSlotFormat = "{0}";
    static constexpr std::string_view kTwoLineFormat = "{0}\n{1}";
    static constexpr std::string_view kFourLineFormat = "{0}\n{1}\n{2}\n{3}";
    static constexpr std::string_view kAgeNowMaxFormat = "{0}/{1}";
    static constexpr std::string_view kElementStyleFormat = "<color=#{0:02x}{1:02x}{2:02x}>{3}</color>";
    static constexpr std::string_view kTianjieTitleFormat = "<b>{0}</b>{1}";
    static constexpr std::string_view kTwoPartFormat = "{0} {1}";
    static constexpr std::string_view kExploreNameFormat = "{0}  {1}";
    static constexpr std::string_view kRealmNoticeFormat = "{0}{1}";
    static constexpr std::string_view kLockFormat = "{0}\n{1}";
    static constexpr std::string_view kSlotLabelFormat = "{0}";
    static constexpr std::string_view kEmptyText = "";
    static constexpr std::string_view kBattleChallengeFormat = "{0}·{1}";
    static constexpr std::string_view kRewardLineFormat = "{0} ×{1}";
    static constexpr std::string_view kRewardSeparatorFormat = "{0}\n{1}";
    static constexpr std::string_view kRewardBoxFormat = "{0}\n{1}";
    static constexpr std::string_view kRingRoseFormat = "{0} {1}{2}";
    static constexpr std::string_view kRingKeptFormat = "{0}{1}";
    static constexpr std::string_view kReviveCaptionFormat = "{0} {1}";
    // A roll below the ring's fill lands this far above it instead.
    static constexpr int64_t kLingHuanBonus = 100;
    // No piece in the slot.
    static constexpr int32_t kNoPiece = -1;

    PanelId GetPanelId() override { return PanelId::mainfunui; }
    void Init() override;
    void Open() override;
    // Repaints, then lets the walk go on to the panels beneath.
    bool RefreshOnTick() override;

    void RefreshMainFun();
    void RefreshExplore();
    void SetBadge(BadgeId id, bool on);
    void RefreshBadges();

    // The player's four-line summary, wrapped in the style of the strongest element.
    static std::string FormatUnitSummary(const BattleUnit& unit);
    static std::string FormatUnitSummary(const BattleUnit& unit, const PeoInfo& player);
    // Title of the tier of eight big realms that holds the level.
    static std::string RealmTierTitle(int32_t bigLvl);
    static int64_t LunhuiAgeCap() { return kLunhuiAgeCap; }

    // A progress bar and its label, bound once.
    struct ProgressBar {
        eng::Slider* slider = nullptr;
        eng::Text* label = nullptr;
    };
    static ProgressBar BindProgressBar(BaseUI& panel, eng::Node& root, std::string_view path);
    // current of maximum on the bar and in its label, the label named by the text id.
    static void SetProgressBar(const ProgressBar& bar, TxtId<0> textId, double current, double maximum);
    static void FitGridCellWidth(eng::GridLayoutGroup& grid);

    // Handlers.
    void OpenRoute(const Route& route);
    void OpenPlayAds(int currency);
    void OpenLianZhi(LianZhiMode mode);
    void HelpCLick(int type);
    // The two explanations of the help buttons: how the per-tick gains and
    // how the battle attributes are made up.
    static std::string GainHelpText(PeoInfo& p);
    static std::string BattleHelpText(const PeoInfo& p);
    void TogglePause();
    void ExploreDungeon();
    void ChallengeTrial();
    // The battle panel's close callback of a trial stage fought with `beaten`
    // stages beaten in realm `id`.
    void OnTrialBattleClosed(int32_t id, int32_t beaten, int wins, int count);
    void RollLingHuan();
    void AskRevive();
    int32_t OnReviveChoice(int32_t button);
    void PickEqmSlot(EqmSlot slot);
    // The equipment list's pick for `slot`, worn `wornId` (kNoPiece: empty)
    // when the list opened; 0 closes the list.
    int32_t OnEqmPicked(EqmSlot slot, int32_t wornId, const std::vector<std::shared_ptr<EqmData>>& list);

    // One material reward of a won trial stage: a count drawn from [low, high), or low when equal.
    struct RewardRow {
        ItemId item;
        int32_t low;
        int32_t high;
    };
    static std::vector<RewardRow> GetTrialRewardRows(int32_t id, int32_t beaten);

    // Generated opponents, for the panels that fight them.
    static BattleUnit MakeStageEnemy(int32_t big, int32_t stages, int32_t stage);
    static BattleUnit MakeEnemy(int32_t big, int32_t small, int32_t seed, float addrate);
    static void AddEnemyAttrBonus(AttrDict& attrs, int32_t big, int32_t small, int32_t seed, float addrate);
    static void AddEnemyRealmBonus(AttrDict& attrs, int32_t big, int32_t small, float addrate);

    eng::Button* GetBadgeButton(BadgeId id) const;

private:
    void RefreshSlots(const PeoInfo& player);

    // Widgets, bound once in Init.
    eng::Text* versionText = nullptr;
    eng::Text* lingshiText = nullptr;
    eng::Text* xianyuText = nullptr;
    eng::Slider* daySlider = nullptr;
    eng::Text* dateText = nullptr;
    eng::Node* runningMark = nullptr;
    eng::Node* haltedMark = nullptr;
    eng::Text* ticksText = nullptr;
    eng::Text* speedLineText = nullptr;
    eng::Node* gender0 = nullptr;
    eng::Node* gender1 = nullptr;
    eng::Text* summaryText = nullptr;
    ProgressBar xiuweiBar;
    ProgressBar battleExpBar;
    eng::Node* deadMark = nullptr;
    eng::Node* reviveButton = nullptr;
    AptitudeRadar* aptitudeRadar = nullptr;
    LinggenBar* linggenBar = nullptr;
    eng::Text* linggenQualityText = nullptr;
    eng::Node* tupoButton = nullptr;
    eng::Node* tianjieButton = nullptr;
    eng::Text* tianjieTitleText = nullptr;
    eng::Text* tianjieStageText = nullptr;
    eng::Text* tianjieCountdownText = nullptr;
    eng::Text* dungeonHeaderText = nullptr;
    eng::Button* exploreButton = nullptr;
    eng::Text* exploreNameText = nullptr;
    eng::Text* exploreCooldownText = nullptr;
    eng::Button* trialButton = nullptr;
    eng::Text* trialTitleText = nullptr;
    eng::Text* trialCostText = nullptr;
    eng::Button* ringRollButton = nullptr;
    eng::Text* ringCostText = nullptr;
    eng::Text* ringRangeText = nullptr;
    eng::Text* ratesText = nullptr;
    eng::Text* attrHeaderText = nullptr;
    eng::Text* attrText0 = nullptr;
    eng::Text* attrText1 = nullptr;
    eng::GridLayoutGroup* slotGrid = nullptr;
    struct SlotWidgets {
        eng::Button* button = nullptr;
        eng::Text* label = nullptr;
        eng::Text* name = nullptr;
        eng::Text* lock = nullptr;
    };
    std::array<SlotWidgets, kSlotCount> slots{};
    std::map<BadgeId, eng::Button*> badges;
    std::vector<int32_t> linggenScratch;
};

}  // namespace lingtai
