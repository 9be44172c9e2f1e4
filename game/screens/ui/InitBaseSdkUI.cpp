/*
 * Decides on each opening whether consent must be asked for, and runs the finish callback when it
 * need not be or once it is given. Refusing quits the app without storing anything, so the
 * question comes back at the next start.
 */
#include "game/screens/ui/InitBaseSdkUI.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/System.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Toggle.h"
#include "game/shell/Util.h"

namespace lingtai {

void InitBaseSdkUI::Init() {
    box = Bind(kBoxPath);
    toggle = Bind<eng::Toggle>(kTogglePath);
    toggle->onValueChanged.AddListener([this](bool) { OnToggleClick(); });
    agreeButton = BindButton(kAgreePath, [this] { OnAgreeChoice(true); });
    BindButton(kDisagreePath, [this] { OnAgreeChoice(false); });
    for (int i = 0; i < 2; ++i) BindButton(kLinkPaths[i], [this, i] { OpenDocument(i); });
    Close();
}

void InitBaseSdkUI::Open() {
    BaseUI::Open();
    CheckAgreement();
}

void InitBaseSdkUI::CheckAgreement() {
    if (!Util::IsChineseSystemLanguage()) {
        Finish();
        return;
    }
    if (!IsAgreementNeeded()) {
        box->SetActive(false);
        eng::LogInfo("agreement: accepted before");
        Finish();
        return;
    }
    box->SetActive(true);
    // Reset without notifying, so no click sound plays; the agree button starts off and from then
    // on follows the toggle in OnToggleClick.
    toggle->SetIsOnWithoutNotify(false);
    agreeButton->SetInteractable(false);
}

bool InitBaseSdkUI::IsAgreementNeeded() {
    const int flag = eng::Settings::Main().GetInt(kConsentKey, 0);
    if (flag != 0) eng::LogInfo("agreement: consent stored");
    return flag == 0;
}

void InitBaseSdkUI::OnToggleClick() {
    PlaySound(SoundId::btn);
    agreeButton->SetInteractable(toggle->IsOn());
}

void InitBaseSdkUI::OnAgreeChoice(bool agree) {
    PlaySound(SoundId::btn);
    if (!agree) {
        Util::QuitApp();
        return;
    }
    eng::Settings::Main().SetInt(kConsentKey, 1);
    eng::LogInfo("agreement: accepted");
    Finish();
}

void InitBaseSdkUI::OpenDocument(int which) {
    eng::System::OpenUrl(kDocumentUrls[which == 1 ? 1 : 0]);
}

void InitBaseSdkUI::Finish() {
    if (OnInitFinishEvent) {
        // The callback is taken out and cleared before it runs, so a nested Finish cannot run it
        // twice and a new callback set from inside it is kept.
        auto fn = std::move(OnInitFinishEvent);
        OnInitFinishEvent = nullptr;
        fn();
    }
    Close();
}

}  // namespace lingtai
