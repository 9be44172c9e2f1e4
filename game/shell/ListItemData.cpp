/*
 * Supplies the fallback display name, so id 42 reads "42".
 */
#include "game/shell/ListItemData.h"

namespace lingtai {

std::string ListItemData::GetName() const {
    return std::to_string(id);
}

}  // namespace lingtai
