/*
 * Declares a panel with two lists, realms and the opponents of the selected realm, plus the
 * handlers for challenging, rerolling and collecting rewards. Row data sits in realmRows and
 * opponentRows, and the figures painted in opponent rows come from opponentUnits. A fight in
 * progress is held apart in fight until its end handler runs. The static methods take their inputs
 * as arguments and need no panel instance.
 */
#pragma once
// The ranking ladder: ten named cultivators per realm, ranks 10 down to 1,
// climbed one at a time for spirit stones. Beating rank 1 pays pills and a
// lasting bonus of the realm, whose kind can be redrawn for immortal jade.
// The opponents are generated again from fixed seeds each time they show.
#include "game/battles/RankOpponent.h"
#include "game/characters/BattleUnit.h"
#include "game/shell/BigNum.h"
#include "game/shell/ui/ListPanel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace lingtai {

// Forward declarations are enough because this header uses these types only through pointers,
// references and shared_ptr. BattleUnit is stored by value below, so its full header has to be
// included.
class ListCell;
class ListItemData;
class ListView;
class PeoManager;

class XianBangListUI : public ListPanel {
public:
    static constexpr int32_t kOpponentCount = 10;
    // The bonus kind of a realm that has none.
    static constexpr int32_t kNoBonus = 8;

    static constexpr const char* kBackPath = "box/back";
    static constexpr const char* kBonusPath = "box/bonus";
    static constexpr const char* kTotalsFirstPath = "box/totals/first";
    static constexpr const char* kTotalsSecondPath = "box/totals/second";
    static constexpr const char* kRerollPath = "box/reroll";
    static constexpr const char* kRerollTitleChild = "title";
    static constexpr const char* kRerollCostChild = "cost";
    static constexpr const char* kCostPath = "box/cost";
    static constexpr const char* kRealmListPath = "box/realms";
    static constexpr const char* kRealmRowPath = "box/realmRow";
    static constexpr const char* kOpponentListPath = "box/opponents";
    static constexpr const char* kOpponentRowPath = "box/opponentRow";
    static constexpr const char* kRealmNameChild = "name";
    static constexpr const char* kRealmRankChild = "rank";
    static constexpr const char* kRealmMarkChild = "mark";
    static constexpr const char* kOppLockChild = "lock";
    static constexpr const char* kOppBeatenChild = "beaten";
    static constexpr const char* kOppStateChild = "state";
    static constexpr const char* kOppGender0Child = "gender0";
    static constexpr const char* kOppGender1Child = "gender1";
    static constexpr const char* kOppMainChild = "main";
    // Both row layouts use the child name "rank". The names are meant to be looked up from a row's
    // own root, so the two don't clash.
    static constexpr const char* kOppRankChild = "rank";
    static constexpr const char* kOppFiguresChild = "figures";

    static constexpr std::string_view kTotalsFourFormat = "{0}  {1}  {2}  {3}";
    static constexpr std::string_view kTotalsThreeFormat = "{0}  {1}  {2}";
    static constexpr std::string_view kBonusFormat = "{0}: {1}";
    static constexpr std::string_view kMainFormat = "{0}\n{1}";
    // Takes nine values: four lines of two and a last line of one.
    static constexpr std::string_view kFiguresFormat = "{0}  {1}\n{2}  {3}\n{4}  {5}\n{6}  {7}\n{8}";
    static constexpr std::string_view kBattleTitleFormat = "{0} {1} {2}";
    // Placeholder 0 comes before a line break, so it can carry the text built so far: "A", "pill"
    // and 3 give "A", then "pill x3" on the next line.
    static constexpr std::string_view kRewardLineFormat = "{0}\n{1} x{2}";
    static constexpr std::string_view kRewardFormat = "{0}{1}";
    static constexpr std::string_view kBoxFormat = "{0}\n\n{1}";
    static constexpr std::string_view kNewBonusFormat = "{0}: {1}";
    static constexpr std::string_view kBoxRerollFormat = "{0} ({1} {2})";

    static std::string GetRankText(int32_t position);
    static int32_t GetOpponentCount() { return kOpponentCount; }
    static void MakeRankOpponents(int32_t big, std::vector<std::shared_ptr<RankOpponent>>& list);
    static BattleUnit MakeRankOpponentUnit(const RankOpponent& o);
    static float GetOpponentRate(int32_t big);
    // The price is a BigNum and the roster is an input, unlike the reroll price below, a plain
    // int64_t whose only argument is big.
    static BigNum GetChallengeCost(int32_t big, PeoManager& roster);
    static int64_t GetRerollCost(int32_t big);

    PanelId GetPanelId() override { return PanelId::xianbanglistui; }
    void Init() override;
    void Open() override;
    // Returns true without repainting, so a tick changes nothing in this panel.
    bool RefreshOnTick() override { return true; }

    void Refresh();
    void RefreshBonus();
    void RefreshOpponents(bool scrollToTop);
    void SelectRealmAt(int index);
    void SelectRealm(ListItemData& row);
    void BindRow(ListCell& cell) override;
    void FillRealmCell(ListCell& cell, ListItemData& row);
    void FillOpponentCell(ListCell& cell, ListItemData& row);
    void OnRealmClick(ListCell& cell, ListItemData& row);
    void OnOpponentClick(ListCell& cell, ListItemData& row);
    void OnRerollClick();
    void OnBackClick();
    int32_t RerollBonus();
    // Receives only the tally. Which realm and position were fought has to come from the stored
    // Fight.
    void OnLadderBattleEnd(int wins, int count);
    int32_t OnRewardBoxClick(int32_t button, int32_t keptBig);

    int32_t GetSelectedRealm() const;
    const std::string& GetBoxText() const { return boxText; }
    ListView* GetRealmList() const { return realmList; }
    ListView* GetOpponentList() const { return opponentList; }
    // Returns the same list as GetOpponentList, never the realm list.
    ListView* GetListView() const { return opponentList; }

private:
    // Holds both fighters by value, so rebuilding the rows or opponentUnits during a fight leaves
    // these copies unchanged.
    struct Fight {
        int32_t position = 0;
        int32_t realm = 0;
        BattleUnit player;
        BattleUnit enemy;
    };
    // BindRow serves both lists but receives only a cell, so this value tells the two row layouts
    // apart.
    enum class Binding { realm, opponent };

    void PayTopReward(int32_t realm);

    Binding binding = Binding::realm;
    // These widget pointers are null until bound, so nothing may paint through them before that.
    eng::Text* bonusText = nullptr;
    eng::Text* totalsFirst = nullptr;
    eng::Text* totalsSecond = nullptr;
    eng::Button* rerollButton = nullptr;
    eng::Text* rerollTitle = nullptr;
    eng::Text* rerollCost = nullptr;
    eng::Text* costText = nullptr;
    ListView* realmList = nullptr;
    ListView* opponentList = nullptr;
    std::vector<std::shared_ptr<ListItemData>> realmRows;
    std::vector<std::shared_ptr<ListItemData>> opponentRows;
    // The listed opponents' fighters, built once a list (a row paints from these).
    std::map<const RankOpponent*, BattleUnit> opponentUnits;
    // Shares ownership with realmRows, so the row object survives when that vector is refilled. It
    // is then no longer the object in the list until a new selection is made.
    std::shared_ptr<ListItemData> selectedRealm;
    // Null when no fight is held.
    std::unique_ptr<Fight> fight;
    std::string rewardText;
    std::string boxText;
};

}  // namespace lingtai
