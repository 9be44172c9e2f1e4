#pragma once
// Base of the sect panels: the running game's state, its player and the
// player's sect membership, and the floating notices the panels show.
#include "game/shell/ui/ListPanel.h"
#include "game/shell/ui/ListView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace lingtai {

class GameData;
class PeoInfo;
class SectMemberData;

class SectPanel : public ListPanel {
protected:
    // Null when there is no running game.
    static GameData* Data();
    static std::shared_ptr<PeoInfo> Player();
    // The player's membership; null outside a sect.
    static std::shared_ptr<SectMemberData> Member();
    // The text in the warning colour when `emphasize`, as it stands otherwise.
    static std::string MaybeEmphasized(const std::string& text, bool emphasize);
};

}  // namespace lingtai
