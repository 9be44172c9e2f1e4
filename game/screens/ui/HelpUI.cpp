/*
 * Shows a help text in the popup and fits the popup to it: the text is measured at the frame's
 * width, then the text, the frame and the box get their heights from that one figure.
 */
#include "game/screens/ui/HelpUI.h"

#include "engine/ui/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shell/ui/GameManager.h"

#include <algorithm>

namespace lingtai {

void HelpUI::Init() {
    box = Bind(kBoxPath);
    frame = Bind(kFramePath);
    helpText = Bind<eng::Text>(kTextPath);
    BindCloseButton(kClosePath);
    Close();
}

void HelpUI::ShowHelp(std::string_view text) {
    HelpUI& ui = GameManager::Instance()->GetHelpUI();
    ui.BaseUI::Open();
    ui.SetHelpText(text);
}

void HelpUI::SetHelpText(std::string_view text) {
    helpText->SetText(text);
    // The text wraps at the frame's width; measure it there now.
    frame->Rect().ForceRebuild();
    const float textHeight = helpText->PreferredHeight();
    helpText->node().Rect().SetSizeWithCurrentAnchors(eng::Axis::Vertical, textHeight);
    // A text 150 high needs 170 and is raised to the 200 minimum, with a box of 628; a text 300
    // high gives 320 and 748.
    const float frameHeight = std::max(textHeight + 2 * kTextPadding, kMinFrameHeight);
    frame->Rect().SetSizeWithCurrentAnchors(eng::Axis::Vertical, frameHeight);
    box->Rect().SetSizeWithCurrentAnchors(eng::Axis::Vertical, frameHeight + kBoxChrome);
    box->Rect().ForceRebuild();
}

float HelpUI::FrameHeight() const { return frame->Rect().Height(); }

}  // namespace lingtai
