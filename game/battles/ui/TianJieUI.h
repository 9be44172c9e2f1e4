#pragma once
// The tribulation panel: the next stage with its countdown, the challenge once
// the countdown has run out, two quick fights while it still runs, and eight
// tribulation pills that each raise one battle value by half for one fight. A
// won stage pays tempering stones and restarts the countdown; a lost one kills.
#include "game/characters/BattleUnit.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/PeoManager.h"
#include "game/items/ItemTypes.h"
#include "game/shell/ui/ListPanel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace lingtai {

class PeoInfo;

class TianJieUI : public ListPanel {
public:
    static constexpr int kItemSlots = 8;
    static constexpr double kItemRate = 0.5;

    static constexpr const char* kTitlePath = "box/title";
    static constexpr const char* kSubtitlePath = "box/subtitle";
    static constexpr const char* kHintPath = "box/hint";
    static constexpr const char* kBackPath = "box/back";
    static constexpr const char* kChallengePath = "box/challenge";
    static constexpr const char* kQuickGroupPath = "box/quick";
    static constexpr const char* kQuickLabelPath = "box/quick/label";
    static constexpr const char* kQuickPath = "box/quick/go";
    static constexpr const char* kQuickExtendPath = "box/quick/extend";
    static constexpr const char* kRecordsPath = "box/records";
    static constexpr const char* kItemsPath = "box/items";
    static constexpr std::string_view kItemNameFormat = "item_{0}";
    static constexpr const char* kItemAttrChild = "attr";
    static constexpr const char* kItemStockChild = "stock";

    static constexpr std::string_view kTitleFormat = "{0} {1} {2}";
    static constexpr std::string_view kNameRealmFormat = "{0} {1}";
    static constexpr std::string_view kBattleTitleFormat = "{0}: {1}";
    static constexpr std::string_view kItemAttrFormat = "{0} {1}";
    static constexpr std::string_view kItemStockFormat = "{0} {1}";
    static constexpr std::string_view kLinesFormat = "{0}\n{1}";

    // One tribulation pill: the value it raises, by how much, and the pill.
    struct TianjieItem {
        AttrType attr = AttrType::count;
        double rate = 0;
        ItemId item = ItemId::NULL_;
        int32_t lvl = 0;
    };

    // Static rules of the tribulation, shared with body tempering.
    static std::pair<int32_t, int32_t> GetCuiTiNeed(int32_t lvl) { return PeoManager::GetCuiTiNeed(lvl); }
    static std::pair<int32_t, int32_t> GetStageStoneReward(int32_t lvl) {
        return PeoManager::GetStageStoneReward(lvl);
    }
    // The pill of a slot for a player of big level `big` (nothing below the
    // tribulation stage or outside 0..7).
    static TianjieItem GetTianjieItem(int32_t slot, int32_t big);
    // The right-side fighter of stage s of realm R.
    static BattleUnit MakeTianjieEnemy(int32_t big, int32_t stage);
    // The pills taken raise the player's fighter.
    static void ApplyTianjieItems(const PeoInfo& peo, BattleUnit& unit);
    // The stones given once, with the first stage of the tribulation stage.
    static int64_t GetFirstStageGift();

    PanelId GetPanelId() override { return PanelId::tianjieui; }
    void Init() override;
    void Open() override;
    // Repaints the countdown and lets the walk go on below.
    bool RefreshOnTick() override;

    void Refresh();
    void StartTianjie(bool quick, bool extend);
    void OnTianjieResult(bool won, bool extend, const std::string& title);

    void OnItemClick(int slot);
    void OnChallengeClick();
    void OnQuickClick();
    void OnQuickExtendClick();
    void OnRecordClick();
    void OnBackClick();

private:
    struct ItemButton {
        eng::Button* button = nullptr;
        eng::Text* attr = nullptr;
        eng::Text* stock = nullptr;
    };
    // One started tribulation: the fighters stay alive while the battle panel shows them.
    struct FightContext {
        bool extend = false;
        bool won = false;
        std::string title;
        BattleUnit player;
        BattleUnit enemy;
    };

    void QuickChallenge(bool extend);
    void ShowBox(const std::string& body, bool closePanel);

    eng::Text* titleText = nullptr;
    eng::Text* subtitleText = nullptr;
    eng::Text* hintText = nullptr;
    eng::Button* challengeButton = nullptr;
    eng::Text* challengeCaption = nullptr;
    eng::Node* quickGroup = nullptr;
    eng::Text* quickLabel = nullptr;
    std::array<ItemButton, kItemSlots> items{};
    std::unique_ptr<FightContext> fight;
};

}  // namespace lingtai
