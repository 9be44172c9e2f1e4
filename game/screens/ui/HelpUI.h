#pragma once
// The help popup: one text in a frame whose height follows the text, inside a
// titled box with a close button. The main screen's two explanations and the
// help buttons of other panels show their texts in it.
#include "game/shell/ui/BaseUI.h"

#include <string_view>

namespace eng {
class Text;
class RectTransform;
}  // namespace eng

namespace lingtai {

class HelpUI : public BaseUI {
public:
    static constexpr const char* kBoxPath = "box";
    static constexpr const char* kFramePath = "box/frame";
    static constexpr const char* kTextPath = "box/frame/text";
    // Space around the text inside its frame, above and below.
    static constexpr float kTextPadding = 10.f;
    // The frame is never lower than this.
    static constexpr float kMinFrameHeight = 200.f;
    // The box's title above the frame and the close button below it.
    static constexpr float kBoxChrome = 428.f;

    PanelId GetPanelId() override { return PanelId::helpui; }
    void Init() override;
    // The refresh walk goes on to the panels beneath.
    bool RefreshOnTick() override { return false; }

    // Opens the running game's help popup showing the text.
    static void ShowHelp(std::string_view text);
    // Sets the text and sizes the frame to it at once: max(text + 20, 200).
    void SetHelpText(std::string_view text);

    float FrameHeight() const;

private:
    eng::Node* box = nullptr;
    eng::Node* frame = nullptr;
    eng::Text* helpText = nullptr;
};

}  // namespace lingtai
