#include "game/screens/ui/HelpUI.h"

#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace lingtai {

void HelpUI::Init() {
    eng::Node* t = FindChild(kTextPath);
    helpText = t ? t->GetComponent<eng::Text>() : nullptr;
    BindCloseButton("box/close");
    Close();
}

void HelpUI::ShowHelp(std::string_view text) {
    if (helpText) helpText->SetText(text);
    Open();
}

}  // namespace lingtai
