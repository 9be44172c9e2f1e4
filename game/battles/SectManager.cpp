#include "game/battles/SectManager.h"

namespace lingtai {

SectManager::SectManager() = default;

}  // namespace lingtai
