#pragma once
// Character creation for a new game in the slot the title screen chose: one
// new character with random names and gender, the fixed start (first realm,
// age 18, 2000 spirit stones) and rolled aptitudes and spirit roots; the
// player edits the names, picks the gender and rerolls a few times (more
// after a rewarded video), then confirms to enter the game.
#include "game/characters/CharacterTypes.h"
#include "game/shell/Txt.h"
#include "game/shell/ui/ListPanel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Button;
class InputField;
class Node;
class Text;
class Toggle;
}  // namespace eng

namespace lingtai {

class AptitudeRadar;
class LinggenBar;
class PeoInfo;

class InitPeoInfoUI : public ListPanel {
public:
    // Child names of the panel.
    static constexpr const char* kSurnamePath = "box/surname";
    static constexpr const char* kSurnameRandomPath = "box/surname_random";
    static constexpr const char* kGivenNamePath = "box/given";
    static constexpr const char* kGivenNameRandomPath = "box/given_random";
    static constexpr const char* kGenderPaths[2] = {"box/gender/male", "box/gender/female"};
    static constexpr const char* kRadarPath = "box/radar";
    static constexpr const char* kLinggenPath = "box/linggen";
    static constexpr const char* kQualityPath = "box/quality";
    static constexpr const char* kLunhuiPath = "box/lunhui";
    static constexpr const char* kDesPath = "box/desview/Viewport/Content/des";
    static constexpr const char* kHeaderPath = "box/header";
    static constexpr const char* kRerollPath = "box/reroll";
    static constexpr const char* kAdsPath = "box/ads";
    static constexpr const char* kSinglePath = "box/single";
    static constexpr const char* kConfirmPath = "box/confirm";

    // Fixed formats and texts.
    static constexpr const char* kDesFormat = "{0}\n{1}\n{2}";
    static constexpr const char* kAdsCaptionFormat = "{0}+{1}";
    static constexpr const char* kNameMask = "*";
    // Name parts that open or close an element of the save text, the marks
    // that open and close the texts' colour and weight tags, and line breaks
    // and tabs: dropped from typed names. Other characters (& " ') stay; the
    // save's writer escapes them.
    static constexpr std::string_view kStrippedNameParts[7] = {"</", "/>", "<", ">", "\n", "\r", "\t"};
    static constexpr std::string_view kStrippedNameReplacement = "";
    static constexpr int kNameGap = 2;

    static constexpr int64_t kStartRerolls = 6;
    static constexpr int64_t kAdRerolls = 99;
    static constexpr int32_t kStartAge = 18;
    static constexpr int32_t kStartLingshi = 2000;

    PanelId GetPanelId() override { return PanelId::initpeoinfo; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override { return true; }

    void CreatePlayer();
    void Refresh();
    void RollAttributes(bool single);
    void ShowRerolls();
    void SetGender(bool gender);
    void OnRandomClick(int what);
    void OnSingleRollClick();
    void WatchRerollAd();
    void OnRerollAdReward();
    void EndSurNameEdit();
    void OnGivenNameEdit();
    void CheckFullName();
    void OnConfirm();

    // The name with the banned words masked; returns whether one was found.
    static bool FilterName(std::string_view name, std::string& filtered);
    static std::string StripNameChars(std::string_view name);
    // Why a name cannot be kept: blank once every kind of space is trimmed
    // from its ends, or holding a character the game's font cannot draw.
    enum class NameFault { none, blank, undrawable };
    // The name as it is kept (trimmed) goes to `kept`.
    static NameFault CheckName(std::string_view name, std::string& kept);
    // The notice that tells the player about a fault (none: empty).
    static std::string NameFaultNotice(NameFault fault);

    // One line of the description: an aptitude's or an element's name with
    // the attributes it raises.
    static std::string DescribeAptitude(AptitudeType a);
    static std::string DescribeElement(ElementType e);

    const std::shared_ptr<PeoInfo>& GetPlayer() const { return player; }
    int64_t GetRerollsLeft() const { return rerollsLeft; }
    int32_t GetLastSingleElement() const { return lastSingleElement; }
    eng::InputField* GetSurnameField() const { return surnameField; }
    eng::InputField* GetGivenNameField() const { return givenNameField; }
    eng::Toggle* GetGenderToggle(int i) const { return genderToggles[i == 0 ? 0 : 1]; }

private:
    void Notice(TxtId<0> textId) const;

    eng::InputField* surnameField = nullptr;
    eng::InputField* givenNameField = nullptr;
    eng::Toggle* genderToggles[2] = {nullptr, nullptr};
    AptitudeRadar* radar = nullptr;
    LinggenBar* linggenBar = nullptr;
    eng::Text* qualityText = nullptr;
    eng::Text* lunhuiText = nullptr;
    eng::Text* desText = nullptr;
    eng::Text* headerText = nullptr;
    eng::Button* rerollButton = nullptr;
    eng::Text* rerollCaption = nullptr;
    eng::Button* adsButton = nullptr;
    eng::Text* adsCaption = nullptr;
    eng::Button* singleButton = nullptr;

    std::shared_ptr<PeoInfo> player;
    int64_t rerollsLeft = 0;
    int32_t lastSingleElement = -1;
};

}  // namespace lingtai
