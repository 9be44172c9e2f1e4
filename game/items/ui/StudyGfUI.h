#pragma once
// The player's 48 technique study slots. A slot opens at a fixed realm level
// and holds one technique, which the character practises while idle and
// whose attributes count for the character. An empty open slot picks a
// technique from the technique list; a filled one opens the technique's
// detail, where it can be taken out again.
#include "game/shell/ui/ListPanel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

namespace eng {
class Button;
class GridLayoutGroup;
class Node;
class Slider;
class Text;
}  // namespace eng

namespace lingtai {

class GfData;

class StudyGfUI : public ListPanel {
public:
    static constexpr int kSlotCount = 48;
    // Child names of the layout.
    static constexpr const char* kGridPath = "scroll/Viewport/Content/grid";
    static constexpr std::string_view kSlotNameFormat = "slot_{0}";
    static constexpr const char* kSlotLock = "lock";
    static constexpr const char* kSlotName = "name";
    static constexpr const char* kSlotInfo = "info";
    static constexpr const char* kSlotBar = "bar";
    static constexpr const char* kBrowsePath = "browse";
    static constexpr const char* kBackPath = "back";
    // Fixed formats.
    static constexpr std::string_view kLockFormat = "{0}\n{1}";
    static constexpr std::string_view kInfoFormat = "{0}{1}\n{2}";

    PanelId GetPanelId() override { return PanelId::studygfui; }
    void Init() override;
    void Open() override;
    // Repaints the slots and ends the walk here.
    bool RefreshOnTick() override;

    void RefreshSlots();
    // Handlers.
    void OnCloseClick();
    void OnBrowseClick();
    void OnSlotClick(int32_t slot);
    // The technique list's pick for the slot, with the player's level pair
    // as it was at the tap: 0 when studied (the list closes), 1 when refused.
    int OnGfPicked(int32_t slot, std::pair<int32_t, int32_t> lvl, const std::shared_ptr<GfData>& gf);

    eng::Button* GetSlotButton(int32_t slot) const { return slots[static_cast<size_t>(slot)].button; }

private:
    struct Slot {
        eng::Button* button = nullptr;
        eng::Text* lock = nullptr;
        eng::Text* name = nullptr;
        eng::Text* info = nullptr;
        eng::Slider* bar = nullptr;
    };

    eng::GridLayoutGroup* grid = nullptr;
    std::array<Slot, kSlotCount> slots{};
};

}  // namespace lingtai
