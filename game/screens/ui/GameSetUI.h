#pragma once
// The settings panel: UI sounds on or off, how large numbers are shown, gift
// codes redeemed once per slot for currency, and a save on demand. Gift codes
// are kept only as SHA-256 digests: the typed text is hashed and compared
// exactly, so a code can neither be read out of the program nor matched by a
// near miss.
#include "game/shell/ShellTypes.h"
#include "game/shell/ui/ListPanel.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace eng {
class InputField;
class Text;
class Toggle;
}  // namespace eng

namespace lingtai {

class GameSetUI : public ListPanel {
public:
    static constexpr const char* kSoundOnPath = "box/content/sound/on";
    static constexpr const char* kSoundOffPath = "box/content/sound/off";
    static constexpr const char* kKxjsPath = "box/content/number/kxjs";
    static constexpr const char* kYiPath = "box/content/number/yi";
    static constexpr const char* kNoHandlePath = "box/content/number/nohandle";
    static constexpr const char* kGiftRowPath = "box/content/gift";
    static constexpr const char* kCodePath = "box/content/gift/code";
    static constexpr const char* kRedeemPath = "box/content/gift/sure";
    static constexpr const char* kSavePath = "box/content/save";
    static constexpr const char* kInfoPath = "box/content/info";
    static constexpr const char* kVersionPath = "box/content/version";

    // One gift code: the SHA-256 of its text and what it grants.
    struct GiftCode {
        std::string_view digest;
        CurrencyType currency;
        int64_t amount;
    };
    static constexpr int32_t kGiftCodeCount = 7;
    static const std::array<GiftCode, kGiftCodeCount>& GiftCodes();
    // The index of the code whose digest the text has, or -1.
    static int32_t FindGiftCode(std::string_view text);

    PanelId GetPanelId() override { return PanelId::gamesetui; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override { return true; }

    void Refresh();
    void SetSoundOn(bool on);
    void SetNumberFormat(NumberFormat format);
    void RedeemGiftCode();
    void OnSaveClick();
    // Called after a successful breakthrough; nothing to do here.
    static void TupoHook() {}

private:
    eng::Toggle* soundOn = nullptr;
    eng::Toggle* soundOff = nullptr;
    std::array<eng::Toggle*, 3> formatToggles{};
    eng::Node* giftRow = nullptr;
    eng::InputField* codeInput = nullptr;
    eng::Text* infoText = nullptr;
    eng::Text* versionText = nullptr;
};

}  // namespace lingtai
