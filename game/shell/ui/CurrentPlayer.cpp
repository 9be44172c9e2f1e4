/*
 * Both lookups ask GameManager::Instance() afresh on each call; the state pointer is borrowed from
 * the controller and must not outlive it.
 */
#include "game/shell/ui/CurrentPlayer.h"

#include "game/shell/ui/GameManager.h"
#include "game/state/GameData.h"

namespace lingtai {

std::shared_ptr<PeoInfo> CurrentPlayer() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GetGameData().GetPlayer() : nullptr;
}

GameData* CurrentGameData() {
    GameManager* gm = GameManager::Instance();
    return gm ? &gm->GetGameData() : nullptr;
}

}  // namespace lingtai
