#pragma once
// One cell of the secret-realm map: where it lies, whether it holds the
// floor's boss, the cover of an unexplored cell and what was found there.
#include "engine/ui/Component.h"
#include "game/items/ItemTypes.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace eng {
class Node;
class Text;
}  // namespace eng

namespace lingtai {

class MijingGridCell : public eng::Component {
public:
    // Child names of the cell's layout.
    static constexpr const char* kButtonChild = "cell";
    static constexpr const char* kCoverChild = "cover";
    static constexpr const char* kNameChild = "name";
    static constexpr const char* kAmountChild = "amount";
    static constexpr std::string_view kAmountFormat = "×{0}";

    bool inUse = false;
    int64_t floor = 0;
    int64_t y = 0;
    int64_t x = 0;
    int64_t code = 0;
    bool boss = false;
    std::function<void(MijingGridCell&)> onClickEvent;

    // Finds the children and wires the tap; false when the layout lacks one.
    bool Setup();
    void GridCLickEvent();
    // The cover shows exactly while the cell is unexplored.
    void SetVisited(bool visited);
    // What was found: the item's name and count, or nothing.
    void SetItem(std::optional<ItemId> item, int32_t level, int64_t n);

    const char* Kind() const override { return "MijingGridCell"; }

private:
    eng::Node* cover = nullptr;
    eng::Text* nameText = nullptr;
    eng::Text* amountText = nullptr;
};

}  // namespace lingtai
