/*
 * Passes single-enemy fights to the shared battle panel, or simulates one at once without showing
 * it.
 */
#include "game/battles/ui/ChallengeBattle.h"

#include "game/battles/ui/BattleUI.h"
#include "game/characters/PeoManager.h"
#include "game/shell/ui/GameManager.h"

#include <vector>

namespace lingtai {

void ChallengeBattle::Start(const std::string& title, const BattleUnit& player, const BattleUnit& enemy, bool timed, Result onFinish,
                            Result onClose) {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    auto& battle = gm->GetPanelAs<BattleUI>(PanelId::battleui);
    // StartBattle relies on the timed flag being set beforehand and clears OnCloseEvent, so the
    // flag goes first and the callback last.
    battle.TimedMode = timed;
    if (!battle.StartBattle(title, player, std::vector<BattleUnit>{enemy}, std::move(onFinish))) return;
    battle.OnCloseEvent = std::move(onClose);
}

bool ChallengeBattle::QuickDuel(BattleUnit player, BattleUnit enemy) {
    std::vector<HurtInfo> hits;
    // Works on its own copies, and the hits are dropped.
    return PeoManager::SimulateDuel(player, enemy, hits);
}

double ChallengeBattle::GetBossDamage() {
    auto* gm = GameManager::Instance();
    return gm ? gm->GetPanelAs<BattleUI>(PanelId::battleui).GetBossDamage() : 0.0;
}

}  // namespace lingtai
