#pragma once
// The player of the running game, for panels and widgets: null before the
// controller exists or before a character was created or loaded.
#include <memory>

namespace lingtai {

class GameData;
class PeoInfo;

std::shared_ptr<PeoInfo> CurrentPlayer();
// The state of the running game; null before the controller exists.
GameData* CurrentGameData();

}  // namespace lingtai
