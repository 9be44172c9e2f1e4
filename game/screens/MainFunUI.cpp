/*
 * Set-up just closes the page, and badge changes are ignored here.
 */
#include "game/screens/MainFunUI.h"

#include "engine/ui/Node.h"

namespace lingtai {

void MainFunUI::Init() { Close(); }

void MainFunUI::SetBadge(BadgeId, bool) {}

}  // namespace lingtai
