#include "game/battles/ui/SectPanel.h"

#include "game/battles/SectManager.h"
#include "game/characters/PeoInfo.h"
#include "game/shell/TextTable.h"
#include "game/shell/ui/CurrentPlayer.h"
#include "game/state/GameData.h"

namespace lingtai {

GameData* SectPanel::Data() { return CurrentGameData(); }

std::shared_ptr<PeoInfo> SectPanel::Player() { return CurrentPlayer(); }

std::shared_ptr<SectMemberData> SectPanel::Member() {
    GameData* data = Data();
    return data ? data->sectManager.GetPlayerSect() : nullptr;
}

std::string SectPanel::MaybeEmphasized(const std::string& text, bool emphasize) {
    return emphasize ? TextTable::Emphasize(text) : text;
}

}  // namespace lingtai
