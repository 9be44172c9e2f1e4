#pragma once
// The tier level-up block of the talent and spirit-root panels: the level-up
// button with its caption and cost line, and the button that buys level-up
// items through the quantity dialog.
#include "game/items/ItemTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace lingtai {

class BaseUI;
class ItemManager;

// What one tier level-up costs: a count of one bag item.
struct LvlUpCost {
    ItemId item = ItemId::NULL_;
    int32_t lvl = 0;
    int64_t count = 0;
};

class TierLvlUpBlock {
public:
    // Child names of the block in the panel's layout.
    static constexpr const char* kLvlUpPath = "lvlUp";
    static constexpr const char* kLvlUpCaptionChild = "caption";
    static constexpr const char* kLvlUpCostChild = "cost";
    static constexpr const char* kBuyPath = "buy";
    static constexpr const char* kBuyCaptionChild = "caption";
    static constexpr std::string_view kBuyCaptionFormat = "{0}{1}";
    static constexpr std::string_view kCostLineFormat = "{0}  {1}";

    // Binds the block's children in the panel's layout.
    void Bind(BaseUI& panel, std::function<void()> onLvlUp, std::function<void()> onBuy);

    // The step up from tier lvl at realm big. The cost line reads notFullText
    // until the tier's points are full, the items held and needed while the
    // realm allows the step (then the items can be bought, and the button
    // works once the bag holds them), else the realm it waits for.
    void Show(const LvlUpCost& cost, bool full, int32_t lvl, int32_t big, const ItemManager& bag,
              const std::string& caption, const std::string& notFullText);

    // Takes the cost from the bag when it holds all of it.
    static bool Pay(ItemManager& bag, const LvlUpCost& cost);
    // Opens the quantity dialog for the item at `price` jade each; what is
    // bought goes into the bag, then onBought runs.
    static void BuyThroughDialog(ItemId item, int32_t lvl, int64_t price, std::function<void()> onBought);

private:
    eng::Button* lvlUpButton = nullptr;
    eng::Text* lvlUpCaption = nullptr;
    eng::Text* lvlUpCost = nullptr;
    eng::Button* buyButton = nullptr;
    eng::Text* buyCaption = nullptr;
};

}  // namespace lingtai
