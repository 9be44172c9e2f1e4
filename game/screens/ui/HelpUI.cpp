#include "game/screens/ui/HelpUI.h"

#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace lingtai {

void HelpUI::Init() {
    helpText = Bind<eng::Text>(kTextPath);
    BindCloseButton(kClosePath);
    Close();
}

void HelpUI::ShowHelp(std::string_view text) {
    helpText->SetText(text);
    Open();
}

}  // namespace lingtai
