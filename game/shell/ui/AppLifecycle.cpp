/*
 * Passes app events on to the running game's data: each frame ticks its clock, and going to the
 * background or quitting saves it.
 */
#include "game/shell/ui/AppLifecycle.h"

#include "engine/core/Log.h"
#include "game/shell/ui/GameManager.h"
#include "game/state/GameData.h"

namespace lingtai {

// Also false while no GameManager exists, so the hooks can use Instance() unchecked once this
// returns true.
bool AppLifecycle::IsInGame() const {
    auto* gm = GameManager::Instance();
    return gm && gm->IsInGame();
}

void AppLifecycle::Update(double) {
    if (IsInGame()) GameManager::Instance()->GetGameData().tickManager.Tick();
}

void AppLifecycle::OnBackground() {
    if (!IsInGame()) return;
    eng::LogInfo("app: to the background");
    GameManager::Instance()->GetGameData().Save();
}

void AppLifecycle::OnForeground() {
    if (!IsInGame()) return;
    eng::LogInfo("app: back in the foreground");
}

void AppLifecycle::OnQuit() {
    if (!IsInGame()) return;
    GameManager::Instance()->GetGameData().Save();
    eng::LogInfo("app: quit");
}

}  // namespace lingtai
