#include "game/screens/AchieveManager.h"

namespace lingtai {

AchieveManager::AchieveManager() = default;

}  // namespace lingtai
