#include "game/battles/ui/ChallengeBattle.h"

#include "game/characters/PeoManager.h"

#include <vector>

namespace lingtai {

namespace {
double lastBossDamage = 0;
}  // namespace

void ChallengeBattle::Start(const std::string&, BattleUnit& player, BattleUnit& enemy, bool timed, Result onFinish,
                            Result onClose) {
    // Decided at once until the playback panel takes the fight over.
    std::vector<HurtInfo> hits;
    bool won = false;
    if (timed) {
        const TimedDuelResult r = PeoManager::SimulateTimedDuel(player, enemy, hits);
        lastBossDamage = r.total;
        won = r.killed;
    } else {
        won = PeoManager::SimulateDuel(player, enemy, hits);
    }
    player.hp = player.maxHp;
    enemy.hp = enemy.maxHp;
    const int wins = won ? 1 : 0;
    if (onFinish) onFinish(wins, 1);
    if (onClose) onClose(wins, 1);
}

double ChallengeBattle::GetBossDamage() { return lastBossDamage; }

}  // namespace lingtai
