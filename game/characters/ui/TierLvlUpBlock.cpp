/*
 * Paints the level-up button, its cost line and the buy button, and handles paying for a step and
 * buying its item. Bind must run first, because Show writes through the pointers it stores. Pay
 * and BuyThroughDialog are static and touch none of those widgets, so a new Show is needed to
 * bring a changed bag on screen.
 */
#include "game/characters/ui/TierLvlUpBlock.h"

#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/characters/PeoManager.h"
#include "game/items/ItemManager.h"
#include "game/shell/ui/BaseUI.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/InputNumUI.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"

namespace lingtai {

void TierLvlUpBlock::Bind(BaseUI& panel, std::function<void()> onLvlUp, std::function<void()> onBuy) {
    lvlUpButton = panel.BindButton(kLvlUpPath, std::move(onLvlUp));
    lvlUpCaption = panel.Bind<eng::Text>(lvlUpButton->node(), kLvlUpCaptionChild);
    lvlUpCost = panel.Bind<eng::Text>(lvlUpButton->node(), kLvlUpCostChild);
    buyButton = panel.BindButton(kBuyPath, std::move(onBuy));
    buyCaption = panel.Bind<eng::Text>(buyButton->node(), kBuyCaptionChild);
}

void TierLvlUpBlock::Show(const LvlUpCost& cost, bool full, int32_t lvl, int32_t big, const ItemManager& bag,
                          const std::string& caption, const std::string& notFullText) {
    lvlUpCaption->SetText(caption);
    const std::string itemName = ItemManager::GetItemConfig(cost.item, cost.lvl).GetName();
    bool canLvlUp = false;
    bool showBuy = false;
    std::string costLine;
    if (!full) {
        costLine = notFullText;
    } else if (lvl < big) {
        const int64_t have = bag.GetItemCount(cost.item, cost.lvl);
        showBuy = true;
        costLine = TextTable::FormatWith(
            kCostLineFormat, itemName,
            TextTable::FormatHaveNeed(static_cast<double>(have), static_cast<double>(cost.count)));
        // Holding exactly the cost is enough: with a cost of 5, a bag of 5 turns the button on and
        // a bag of 4 leaves it off.
        canLvlUp = have >= cost.count;
    } else {
        // The step waits for realm lvl + 1: with lvl 3 and big 3 the line names realm 4. The sum
        // is made in 64 bits and then clamped, so the largest lvl cannot overflow.
        costLine = TextTable::Format(Txt::UnlocksAtRealm, PeoManager::GetJingjieName(Util::ClampToInt(int64_t{lvl} + 1)));
    }
    lvlUpCost->SetText(costLine);
    lvlUpButton->SetInteractable(canLvlUp);
    buyButton->node().SetActive(showBuy);
    if (showBuy)
        buyCaption->SetText(TextTable::FormatWith(kBuyCaptionFormat, TextTable::GetText(Txt::Buy), itemName));
}

bool TierLvlUpBlock::Pay(ItemManager& bag, const LvlUpCost& cost) {
    // The check comes before the take, so a bag that is short loses nothing.
    if (bag.GetItemCount(cost.item, cost.lvl) < cost.count) return false;
    bag.TakeItem(cost.item, cost.lvl, cost.count);
    return true;
}

void TierLvlUpBlock::BuyThroughDialog(ItemId item, int32_t lvl, int64_t price, std::function<void()> onBought) {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    auto& dialog = gm->GetPanelAs<InputNumUI>(PanelId::inputnumui);
    dialog.OpenInputNum(price, ItemManager::GetItemConfig(item, lvl).GetName());
    // Runs later, when the dialog reports a purchase, so it keeps its own copies of the arguments
    // and looks the manager up again. Counts below 1 add nothing.
    dialog.onBuyEvent = [item, lvl, onBought = std::move(onBought)](int32_t n) {
        auto* g = GameManager::Instance();
        if (!g || n < 1) return;
        g->GetGameData().itemManager.AddItem(item, lvl, n);
        if (onBought) onBought();
    };
}

}  // namespace lingtai
