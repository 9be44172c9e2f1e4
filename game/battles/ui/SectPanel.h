#pragma once
// Base of the sect panels: the running game's state, its player and the
// player's sect membership, and the summary line three of them show.
#include "game/shell/ui/ListPanel.h"
#include "game/shell/ui/ListView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Text;
}  // namespace eng

namespace lingtai {

class GameData;
class PeoInfo;
class SectMemberData;

class SectPanel : public ListPanel {
public:
    // The member's contribution and office at the top of the hall, the
    // competition and the shop.
    static constexpr const char* kSummaryPath = "box/summary";
    void RefreshSummary();

protected:
    void BindSummary();
    // Null when there is no running game.
    static GameData* Data();
    static std::shared_ptr<PeoInfo> Player();
    // The player's membership; null outside a sect.
    static std::shared_ptr<SectMemberData> Member();
    // The text in the warning colour when `emphasize`, as it stands otherwise.
    static std::string MaybeEmphasized(const std::string& text, bool emphasize);

private:
    eng::Text* summaryText = nullptr;
};

}  // namespace lingtai
