/*
 * Binds the cell's widgets, then repaints them and passes taps on to whoever set onClickEvent.
 * Setup has to succeed first, since it fills the pointers that SetVisited and SetItem use; without
 * them both leave the cell as it is.
 */
#include "game/battles/ui/MijingGridCell.h"

#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/items/ItemManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/TextTable.h"

namespace lingtai {

bool MijingGridCell::Setup() {
    eng::Node* button = node().Find(kButtonChild);
    cover = node().Find(kCoverChild);
    eng::Node* name = node().Find(kNameChild);
    eng::Node* amount = node().Find(kAmountChild);
    nameText = name ? name->GetComponent<eng::Text>() : nullptr;
    amountText = amount ? amount->GetComponent<eng::Text>() : nullptr;
    auto* b = button ? button->GetComponent<eng::Button>() : nullptr;
    if (!b || !cover || !nameText || !amountText) return false;
    // Each successful call adds a listener, so a second Setup on the same cell would make one tap
    // fire twice.
    b->onClick.AddListener([this] { GridCLickEvent(); });
    return true;
}

void MijingGridCell::GridCLickEvent() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundId::cell);
    if (onClickEvent) onClickEvent(*this);
}

void MijingGridCell::SetVisited(bool visited) {
    if (cover) cover->SetActive(!visited);
}

void MijingGridCell::SetItem(std::optional<ItemId> item, int32_t level, int64_t n) {
    if (!nameText || !amountText) return;
    // An empty optional and NULL_ both mean nothing was found, and both texts are then hidden
    // rather than cleared.
    const bool show = item.has_value() && *item != ItemId::NULL_;
    nameText->node().SetActive(show);
    amountText->node().SetActive(show);
    if (!show) return;
    nameText->SetText(ItemManager::GetItemConfig(*item, level).GetName());
    amountText->SetText(TextTable::FormatWith(kAmountFormat, n));
}

}  // namespace lingtai
