#pragma once
// The battle panel: every fight of the game is shown here. A challenge hands
// over the player's unit and its opponents; the panel has each duel simulated
// whole, then plays its hits back on the frame loop (log lines, hit-point bars,
// floating numbers) at a speed the player can raise, and reports the number
// of won duels when the player closes it. Game time stands still meanwhile.
//
//   auto& battle = gm.GetPanelAs<BattleUI>(PanelId::battleui);
//   battle.StartBattle(title, PeoManager::MakeBattleUnit(player), {enemy}, nullptr);
//   battle.OnCloseEvent = [](int wins, int count) { ... };
#include "engine/core/Routine.h"
#include "game/characters/BattleUnit.h"
#include "game/shell/ui/ListPanel.h"
#include "game/shell/Txt.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Button;
class Node;
class ScrollRect;
class Slider;
class Text;
}  // namespace eng

namespace lingtai {

class BattleUI : public ListPanel {
public:
    // (wins, count): duels won and the number of opponents (at least 1).
    using ResultCallback = std::function<void(int, int)>;

    // Child names of the layout.
    static constexpr const char* kTitlePath = "title";
    static constexpr const char* kTimedMarkPath = "timed";
    static constexpr const char* kWinsPath = "wins";
    static constexpr const char* kChancePath = "chance";
    static constexpr const char* kLeftPath = "left";
    static constexpr const char* kRightPath = "right";
    static constexpr const char* kUnitNameChild = "name";
    static constexpr const char* kUnitHpChild = "hp";
    static constexpr const char* kUnitHpTextChild = "hp/label";
    static constexpr const char* kUnitAttr1Child = "attr1";
    static constexpr const char* kUnitAttr2Child = "attr2";
    static constexpr const char* kLogViewPath = "log";
    static constexpr const char* kLogTextPath = "log/Viewport/Content/text";
    static constexpr const char* kClosePath = "close";
    static constexpr const char* kSpeedPath = "speed";
    // The floating-number template, one layout of its own.
    static constexpr const char* kFloatTemplate = "BattleFloatNum";
    static constexpr const char* kFloatTextChild = "text";

    // Fixed formats of the panel's composed texts.
    static constexpr std::string_view kBlankText = "";
    static constexpr std::string_view kMaskText = "--";
    static constexpr std::string_view kNameFormat = "{0}  {1}";
    static constexpr std::string_view kHpFormat = "{0}/{1}";
    static constexpr std::string_view kAttr1Format = "{0}   {1}   {2}   {3}";
    static constexpr std::string_view kAttr2Format = "{0}   {1}   {2}";
    static constexpr std::string_view kPlayerLabelFormat = "<color=#3e9a78>{0}</color>";
    static constexpr std::string_view kEnemyLabelFormat = "<color=#c23b2c>{0}</color>";
    static constexpr std::string_view kCriticalFormat = "{0} ";
    static constexpr std::string_view kDodgeFloatFormat = "{0} {1}";
    static constexpr std::string_view kDodgeLogFormat = "{0}{1}";
    static constexpr std::string_view kFloatFormat = "{0}-{1}";
    static constexpr std::string_view kChanceFormat = "{0} {1}%/{2}%";
    static constexpr std::string_view kChanceLineFormat = "{0}      {1}";

    static constexpr double kFirstWaitSeconds = 1.0;
    static constexpr double kHitSeconds = 0.5;
    static constexpr float kFloatRise = 160.f;
    // Speeding up opens at this total level or reincarnation level.
    static constexpr int32_t kSpeedMinLvl = 10;
    static constexpr std::array<int32_t, 3> kSpeedFactors = {1, 2, 10};

    // Callers set this before StartBattle for the timed rule (the opponent's
    // figures stay hidden); every Close clears it.
    bool TimedMode = false;
    // Called once when the player closes the panel, before it closes.
    // StartBattle clears it: assign it right after the call.
    ResultCallback OnCloseEvent;

    PanelId GetPanelId() override { return PanelId::battleui; }
    void Init() override;
    void Open() override;
    void Close() override;
    // The walk stops here: nothing beneath repaints during a fight.
    bool RefreshOnTick() override { return true; }

    // Starts a series of duels, the player against each enemy in turn (at
    // least one), and opens the panel. onFinish (may be empty) is called as
    // soon as the last duel has been simulated, before it is played back.
    // The panel keeps its own copies of the units. False (and nothing
    // changes) when the list is empty.
    bool StartBattle(std::string_view title, const BattleUnit& player, const std::vector<BattleUnit>& enemies,
                     ResultCallback onFinish);

    static int32_t GetSpeedFactor(int32_t step);
    double GetBossDamage() const { return bossDamage; }

    // Handlers.
    void OnSpeedClick();
    void OnCloseClick();

    // Reads for the tests and the screenshots.
    int64_t GetWinCount() const { return winCount; }
    int64_t GetDuelIndex() const { return duelIndex; }
    int32_t GetHitsPlayed() const { return hitsPlayed; }
    int32_t GetSpeedStep() const { return speedStep; }
    size_t EnemyCount() const { return enemies.size(); }
    const BattleUnit& GetPlayerUnit() const { return player; }
    const BattleUnit& GetCurrentEnemy() const;
    bool IsPlaying() const;
    // Hits still to be played in the current duel.
    size_t QueuedHits() const { return hits.size(); }
    // Rounds of a series of h hits: two hits make a round.
    static int32_t RoundsOf(int32_t h) { return h / 2 + h % 2; }
    // "text a%/b%" with each ratio cut to a whole percent (a ratio that is not
    // a number shows 0).
    static std::string FormatChance(TxtId<0> textId, double a, double b);
    // A long text in a scroll view (the log, a report): the text and its
    // content grow to fit it, and the view shows its end.
    static void ShowTextAtEnd(eng::ScrollRect& view, eng::Text& text, std::string_view value);
    static constexpr float kScrollTextPadding = 24.f;

private:
    struct UnitWidgets {
        eng::Node* root = nullptr;
        eng::Text* name = nullptr;
        eng::Slider* hp = nullptr;
        eng::Text* hpText = nullptr;
        eng::Text* attr1 = nullptr;
        eng::Text* attr2 = nullptr;
    };
    void BindUnit(UnitWidgets& w, const char* path);

    void BeginSeries();
    bool NextDuel();
    eng::Routine UpdateBattleInfo();
    void EndSeries();
    void PlayHit();
    void ShowUnit(BattleSide side);
    void ShowHitChances();
    void ShowWins();
    void ShowSpeed(int32_t step);
    void SpawnFloatingText(eng::Node& parent, float x, float y, float toY, double seconds, std::string_view text);
    void AppendLog(std::string_view line);
    void SetLog(std::string_view text);
    BattleUnit& CurrentEnemy();

    // Widgets, bound once in Init.
    eng::Text* titleText = nullptr;
    eng::Node* timedMark = nullptr;
    eng::Text* winsText = nullptr;
    eng::Text* chanceText = nullptr;
    UnitWidgets leftUnit;
    UnitWidgets rightUnit;
    eng::ScrollRect* logView = nullptr;
    eng::Text* logText = nullptr;
    eng::Button* closeButton = nullptr;
    eng::Text* closeCaption = nullptr;
    eng::Text* speedCaption = nullptr;
    std::unique_ptr<eng::Node> floatTemplate;

    // The series being shown.
    BattleUnit player;
    std::vector<BattleUnit> enemies;
    size_t currentEnemy = 0;
    std::deque<HurtInfo> hits;
    std::vector<HurtInfo> simulated;  // scratch of one duel's simulation
    int64_t duelIndex = 0;
    int64_t winCount = 0;
    int32_t hitsPlayed = 0;
    bool firstWait = false;
    int32_t speedStep = 0;  // kept from battle to battle
    double bossDamage = 0;
    ResultCallback onFinish;
    int routineId = 0;
    std::string log;
};

}  // namespace lingtai
