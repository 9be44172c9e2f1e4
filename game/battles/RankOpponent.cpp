/*
 * Turns an opponent's seed into its surname, gender and given name.
 */
#include "game/battles/RankOpponent.h"

#include "engine/core/Random.h"
#include "game/shell/TextTable.h"

namespace lingtai {

std::string RankOpponent::GetName() const { return surname + givenName; }

void RankOpponent::DrawIdentity() {
    eng::Random::InitState(seed);
    surname = TextTable::GetSurname(TextTable::RandomSurname());
    // Must come before the given name, whose draw and lookup both take the gender.
    gender = eng::Random::Range(0, 100) < 50;
    givenName = TextTable::GetGivenName(gender, TextTable::RandomGivenName(gender));
}

}  // namespace lingtai
