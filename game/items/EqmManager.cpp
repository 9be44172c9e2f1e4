#include "game/items/EqmManager.h"

namespace lingtai {

EqmManager::EqmManager() = default;

}  // namespace lingtai
