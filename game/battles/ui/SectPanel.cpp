/*
 * Looks up the running game, the player and the membership anew on each call, keeping nothing
 * between calls but the bound summary text. A panel binds that text once with BindSummary, then
 * repaints it through RefreshSummary.
 */
#include "game/battles/ui/SectPanel.h"

#include "engine/ui/Text.h"
#include "game/battles/SectManager.h"
#include "game/battles/ui/SectDaBiUI.h"
#include "game/characters/PeoInfo.h"
#include "game/shell/TextTable.h"
#include "game/shell/ui/CurrentPlayer.h"
#include "game/state/GameData.h"

namespace lingtai {

GameData* SectPanel::Data() { return CurrentGameData(); }

std::shared_ptr<PeoInfo> SectPanel::Player() { return CurrentPlayer(); }

std::shared_ptr<SectMemberData> SectPanel::Member() {
    // No running game and no sect both come out as null, so callers need a single check.
    GameData* data = Data();
    return data ? data->sectManager.GetPlayerSect() : nullptr;
}

void SectPanel::BindSummary() { summaryText = Bind<eng::Text>(kSummaryPath); }

void SectPanel::RefreshSummary() {
    if (!summaryText) return;  // the sect list has no summary line
    if (const auto m = Member()) summaryText->SetText(SectDaBiUI::GetSummaryText(*m));
}

std::string SectPanel::MaybeEmphasized(const std::string& text, bool emphasize) {
    return emphasize ? TextTable::Emphasize(text) : text;
}

}  // namespace lingtai
