#include "game/screens/ui/InitBaseSdkUI.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/System.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Toggle.h"
#include "game/shell/SoundManager.h"
#include "game/shell/Util.h"

namespace lingtai {

namespace {
void PlayButtonSound() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundId::btn);
}

eng::Button* ButtonAt(eng::Node* n) { return n ? n->GetComponent<eng::Button>() : nullptr; }
}  // namespace

void InitBaseSdkUI::Init() {
    box = FindChild(kBoxPath);
    eng::Node* t = FindChild(kTogglePath);
    toggle = t ? t->GetComponent<eng::Toggle>() : nullptr;
    agreeButton = ButtonAt(FindChild(kAgreePath));
    if (toggle) toggle->onValueChanged.AddListener([this](bool) { OnToggleClick(); });
    if (agreeButton) agreeButton->onClick.AddListener([this] { OnAgreeChoice(true); });
    if (auto* no = ButtonAt(FindChild(kDisagreePath))) no->onClick.AddListener([this] { OnAgreeChoice(false); });
    for (int i = 0; i < 2; ++i)
        if (auto* link = ButtonAt(FindChild(kLinkPaths[i]))) link->onClick.AddListener([this, i] { OpenDocument(i); });
    if (!box || !toggle || !agreeButton) eng::LogError("agreement panel: its layout is incomplete");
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
        if (box) box->SetActive(false);
        eng::LogInfo("agreement: accepted before");
        Finish();
        return;
    }
    if (box) box->SetActive(true);
    if (toggle) toggle->SetIsOnWithoutNotify(false);
    if (agreeButton) agreeButton->SetInteractable(false);
}

bool InitBaseSdkUI::IsAgreementNeeded() {
    const int flag = eng::Settings::Main().GetInt(kConsentKey, 0);
    if (flag != 0) eng::LogInfo("agreement: consent stored");
    return flag == 0;
}

void InitBaseSdkUI::OnToggleClick() {
    PlayButtonSound();
    if (agreeButton && toggle) agreeButton->SetInteractable(toggle->IsOn());
}

void InitBaseSdkUI::OnAgreeChoice(bool agree) {
    PlayButtonSound();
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
        auto fn = std::move(OnInitFinishEvent);
        OnInitFinishEvent = nullptr;
        fn();
    }
    Close();
}

}  // namespace lingtai
