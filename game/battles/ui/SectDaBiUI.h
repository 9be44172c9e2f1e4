#pragma once
// The sect competition: one tier per office up to the member's own, ten
// opponents a tier drawn from a seed (the same people every time), bouts for
// a fee in contribution in the tier of the office held, and a reward for the
// first victory over each opponent. Beating all ten of one's tier opens the
// next office in the hall. Its summary line (free and earned contribution,
// office) heads every sect building.
#include "game/battles/RankOpponent.h"
#include "game/battles/ui/SectPanel.h"
#include "game/characters/BattleUnit.h"
#include "game/items/ItemTypes.h"
#include "game/shell/BigNum.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Button;
class Node;
class Text;
}  // namespace eng

namespace lingtai {

class ListCell;
class ListItemData;
class ListView;
class PeoManager;
class SectMemberData;

class SectDaBiUI : public SectPanel {
public:
    static constexpr int32_t kRowGap = 20;
    static constexpr int kSlotCount = 10;

    // What a bout's result acts on.
    struct DaBiContext {
        std::shared_ptr<SectMemberData> member;
        int32_t tier = 0;
        int32_t slot = 0;
    };
    // The first victory's reward of a tier: spirit stones and the text of all of it.
    struct DaBiRewards {
        BigNum lingshi;
        std::string text;
    };

    // Child names of the layout.
    static constexpr const char* kInfoPath = "box/info/text";
    // Slot k is the button "box/slots/Viewport/Content/k".
    static constexpr const char* kSlotsPath = "box/slots/Viewport/Content";
    static constexpr const char* kSlotMalePortrait = "portrait/male";
    static constexpr const char* kSlotFemalePortrait = "portrait/female";
    static constexpr const char* kSlotName = "name";
    static constexpr const char* kSlotBeaten = "beaten";
    static constexpr const char* kTierListPath = "box/tiers";
    static constexpr const char* kTierRowPath = "box/tierRow";
    static constexpr const char* kTierName = "name";
    static constexpr const char* kTierSelected = "selected";

    // Fixed formats of the composed texts.
    static constexpr std::string_view kSummaryFormat = "{0}\n{1}";
    static constexpr std::string_view kTierFormat = "{0}\n{1}";
    static constexpr std::string_view kInfoFormat = "{0}\n{1}";
    static constexpr std::string_view kItemLineFormat = "{0}×{1}";
    static constexpr std::string_view kBoutTitleFormat = "{0} {1} {2}";

    PanelId GetPanelId() override { return PanelId::sect_dabi; }
    void Init() override;
    void Open() override;
    // The summary line only; ends the walk here.
    bool RefreshOnTick() override;

    void RefreshAll();
    void SelectIndex(size_t i);
    void SelectRow(const std::shared_ptr<ListItemData>& row);
    void ShowTier();
    void BindRow(ListCell& cell) override;
    void OnUpdateRow(ListCell& cell, ListItemData& row) override;

    // Handlers.
    void OnRowClick(ListCell& cell, ListItemData& row, int32_t type) override;
    void OnSlotClick(int32_t slot);
    void OnDaBiBattleEnd(const DaBiContext& context, int32_t wins, int32_t count);
    void OnCloseClick() { CloseAndRefreshBelow(); }

    // The tier shown, -1 when none.
    int32_t GetSelectedTier() const;
    // The opponent of the slot in the tier shown.
    RankOpponent MakeDaBiOpponent(int32_t slot) const;
    // The opponent of a slot of a sect's tier, drawn from its seed.
    static RankOpponent MakeDaBiOpponent(int32_t sect, int32_t tier, int32_t slot);
    static BattleUnit MakeOpponentUnit(const RankOpponent& o);
    static float GetOpponentRate(int32_t big, int32_t small);
    static int64_t GetDaBiFee(int32_t tier);
    // Fills items (empty on entry) with the pills of the reward.
    static DaBiRewards GetDaBiRewards(PeoManager& peoManager, int32_t tier, std::map<ItemId, int64_t>& items);
    static std::string GetSummaryText(const SectMemberData& m);
    static std::string SlotPath(int32_t slot) { return std::string(kSlotsPath) + "/" + std::to_string(slot); }

    ListView* GetListView() const { return listView; }

private:
    struct SlotWidgets {
        eng::Node* male = nullptr;
        eng::Node* female = nullptr;
        eng::Text* name = nullptr;
        eng::Node* beaten = nullptr;
    };

    eng::Text* infoText = nullptr;
    std::array<SlotWidgets, kSlotCount> slots{};
    ListView* listView = nullptr;
    std::shared_ptr<ListItemData> selectedRow;
};

}  // namespace lingtai
