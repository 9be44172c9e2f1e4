#pragma once
// The first-start agreement. On a Chinese-language device it asks once per
// install for consent to the user agreement and the privacy policy; anywhere
// else, and once consent is stored, it completes at once.
#include "game/shell/ui/ListPanel.h"

#include <functional>

namespace eng {
class Button;
class Node;
class Toggle;
}  // namespace eng

namespace lingtai {

class InitBaseSdkUI : public ListPanel {
public:
    static constexpr const char* kConsentKey = "agreement_accepted";
    static constexpr const char* kBoxPath = "box";
    static constexpr const char* kTogglePath = "box/toggle";
    static constexpr const char* kAgreePath = "box/agree";
    static constexpr const char* kDisagreePath = "box/disagree";
    static constexpr const char* kLinkPaths[2] = {"box/toggle/label/link0", "box/toggle/label/link1"};
    static constexpr const char* kDocumentUrls[2] = {"https://lingtai.example.com/agreement.html",
                                                     "https://lingtai.example.com/privacy.html"};

    PanelId GetPanelId() override { return PanelId::initbasesdkui; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override { return true; }

    void CheckAgreement();
    bool IsAgreementNeeded();
    void OnToggleClick();
    void OnAgreeChoice(bool agree);
    void OpenDocument(int which);
    void Finish();

    // Invoked once, when the agreement is done with; then cleared.
    std::function<void()> OnInitFinishEvent;

    eng::Node* GetBox() const { return box; }
    eng::Toggle* GetToggle() const { return toggle; }
    eng::Button* GetAgreeButton() const { return agreeButton; }

private:
    eng::Node* box = nullptr;
    eng::Toggle* toggle = nullptr;
    eng::Button* agreeButton = nullptr;
};

}  // namespace lingtai
