/*
 * Carries a button's type number from a cell to its list's onClickEvent and keeps the node's name
 * in step with the row index.
 */
#include "game/shell/ui/ListCell.h"

#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "game/shell/ListItemData.h"
#include "game/shell/ui/ListView.h"

#include <fmt/format.h>

#include <vector>

namespace lingtai {

void ListCell::OnClickEvent(int32_t type) {
    if (listView && listView->onClickEvent && row) listView->onClickEvent(*this, *row, type);
}

void ListCell::SetVisible(bool visible) { node().SetActive(visible); }

void ListCell::SetIndex(int32_t i) {
    if (i == index) return;
    index = i;
    node().SetName(i < 0 ? std::string(kIdleName) : fmt::format(fmt::runtime(kNameFormat), i));
}

void ListCell::BindButtons() {
    std::vector<eng::Button*> buttons;
    node().GetComponentsInChildren<eng::Button>(buttons, true);
    for (eng::Button* b : buttons) {
        // Read once at binding, so a later change of the button's param does not alter the type it
        // reports.
        const int type = b->Param();
        b->onClick.AddListener([this, type] { OnClickEvent(type); });
    }
}

}  // namespace lingtai
