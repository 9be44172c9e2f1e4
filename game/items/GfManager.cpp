#include "game/items/GfManager.h"

namespace lingtai {

GfManager::GfManager() = default;

}  // namespace lingtai
