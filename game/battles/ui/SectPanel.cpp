#include "game/battles/ui/SectPanel.h"

#include "game/battles/SectManager.h"
#include "game/characters/PeoInfo.h"
#include "game/shell/TextTable.h"
#include "game/shell/ui/GameManager.h"
#include "game/state/GameData.h"

namespace lingtai {

GameData* SectPanel::Data() {
    auto* gm = GameManager::Instance();
    return gm ? &gm->GetGameData() : nullptr;
}

std::shared_ptr<PeoInfo> SectPanel::Player() {
    GameData* data = Data();
    return data ? data->GetPlayer() : nullptr;
}

std::shared_ptr<SectMemberData> SectPanel::Member() {
    GameData* data = Data();
    return data ? data->sectManager.GetPlayerSect() : nullptr;
}

std::string SectPanel::MaybeEmphasized(const std::string& text, bool emphasize) {
    return emphasize ? TextTable::Emphasize(text) : text;
}

}  // namespace lingtai
