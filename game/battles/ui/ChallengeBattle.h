#pragma once
// How a fight against one enemy goes on the battle panel (the trial stages,
// the secret realm's beasts and bosses, the solo challenges, the sect's
// duels): the title, the player's fighter and one enemy,
// the timed rule for the boss, a callback as soon as the duel is decided and
// one when the player closes the panel. The fighters are the caller's and
// are copied by the battle panel.
#include "game/characters/BattleUnit.h"

#include <functional>
#include <string>

namespace lingtai {

class ChallengeBattle {
public:
    using Result = std::function<void(int wins, int count)>;

    ChallengeBattle() = delete;

    static void Start(const std::string& title, const BattleUnit& player, const BattleUnit& enemy, bool timed, Result onFinish,
                      Result onClose);
    // A quick fight with no playback: true when the player won.
    static bool QuickDuel(BattleUnit player, BattleUnit enemy);
    // The damage of the last timed fight.
    static double GetBossDamage();
};

}  // namespace lingtai
