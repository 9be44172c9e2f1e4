#pragma once
// The secret-realm map of one run: a floor of cells walked one step per tap
// from the bottom-right corner towards the boss in the top-left, with
// materials and beasts on the way. Beating a boss gives a technique and leads
// down to the next floor; beating the last one opens the realm's sweep. Game
// time stands still while the map is open.
#include "engine/core/Routine.h"
#include "game/characters/CharacterTypes.h"
#include "game/items/ItemTypes.h"
#include "game/shell/ui/ListPanel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {
class Button;
class GridLayoutGroup;
class Node;
class ScrollRect;
class Text;
}  // namespace eng

namespace lingtai {

class DungeonData;
class MijingGridCell;
class PeoInfo;

class MiJingUI : public ListPanel {
public:
    // Child names of the layout.
    static constexpr const char* kTitlePath = "title";
    static constexpr const char* kRatesPath = "rates";
    static constexpr const char* kStaminaPath = "stamina";
    static constexpr const char* kMapPath = "map";
    static constexpr const char* kGridPath = "map/Viewport/Content/cells";
    static constexpr const char* kBossMarkerPath = "map/Viewport/Content/boss";
    static constexpr const char* kPlayerMarkerPath = "map/Viewport/Content/player";
    static constexpr const char* kLoadingPath = "loading";
    static constexpr const char* kLeavePath = "leave";
    // The cell template, a layout of its own; cells are named by place.
    static constexpr const char* kCellTemplate = "MijingGridCell";
    static constexpr std::string_view kCellNameFormat = "cell_{0}_{1}";

    // Fixed formats of the panel's composed texts.
    static constexpr std::string_view kTitleFormat = "{0}  {1}";
    static constexpr std::string_view kStaminaFormat = "{0}/{1}";
    static constexpr std::string_view kBattleTitleFormat = "{0}·{1}";
    static constexpr std::string_view kBossNameFormat = "{0}{1}";
    static constexpr std::string_view kGradeQualityFormat = "{0}";
    static constexpr std::string_view kBossBoxFormat = "{0}\n{1}\n{2}\n{3}";
    static constexpr std::string_view kBossBoxExtraFormat = "{0}\n{1}";
    static constexpr std::string_view kWxlyLineFormat = "{0}{1}×{2}";

    static constexpr float kBossHpRate = 1.01f;
    // The realm whose bosses also give five-element pills, and the last realm
    // whose first boss's technique takes the player's own element.
    static constexpr int32_t kWxlyRealm = 4;
    static constexpr int32_t kOwnElementLastRealm = 3;

    PanelId GetPanelId() override { return PanelId::mijingui; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override { return true; }

    void OnCellClick(MijingGridCell& cell);
    void OnFightClosed(int wins, int count);
    void OnLeaveClick();
    void CloseMap();
    // The answer to the boss's reward box of floor f.
    void OnBossRewardAnswer(int64_t floor);

    // The highest element in which the player has spirit-root points (0 when none).
    static ElementType GetLastElement(const PeoInfo& player);
    // Small level of the opponent of a cell fight on floor f of `floors`:
    // roll is the uniform draw of a beast cell (ignored for the boss).
    static int32_t GetEnemySmallLvl(int64_t floor, int32_t floors, bool boss, int32_t roll);
    // (lowest, one past the highest) small level a beast of floor f may draw.
    static std::pair<int32_t, int32_t> GetBeastLvlRange(int64_t floor, int32_t floors);
    static float GetEnemyRate(int32_t big, int32_t small);

    // Reads for the tests and the screenshots.
    MijingGridCell* GetCurrentCell() const { return curCell; }
    MijingGridCell* FindCell(int64_t y, int64_t x) const;
    bool IsLoading() const;

private:
    void ResetPool();
    void BuildFloor();
    eng::Routine BuildFloorRoutine();
    MijingGridCell* TakeCell();
    void ShowCell(MijingGridCell& cell, bool visited, std::optional<ItemId> item, int32_t level, int64_t n);
    void PlaceBossMarker(MijingGridCell& cell);
    void MoveMarker(MijingGridCell& cell);
    void PlaceOn(eng::Node& marker, MijingGridCell& cell);
    void ShowStamina();
    void StartFight(MijingGridCell& cell);
    DungeonData* Record() const;

    // Widgets, bound once in Init.
    eng::Text* titleText = nullptr;
    eng::Text* ratesText = nullptr;
    eng::Text* staminaText = nullptr;
    eng::ScrollRect* mapView = nullptr;
    eng::GridLayoutGroup* grid = nullptr;
    eng::Node* bossMarker = nullptr;
    eng::Node* playerMarker = nullptr;
    eng::Node* loadingCover = nullptr;
    std::unique_ptr<eng::Node> cellTemplate;

    std::unordered_map<int64_t, MijingGridCell*> cells;
    std::vector<MijingGridCell*> pool;
    MijingGridCell* curCell = nullptr;
    int routineId = 0;
};

}  // namespace lingtai
