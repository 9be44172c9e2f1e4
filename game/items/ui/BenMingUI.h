#pragma once
// The natal technique: a level track of the player that grows by devouring
// techniques of its grade. Each devoured technique gives one point of
// experience and leaves its rolls as a permanent bonus; a full bar rises a
// level for spirit stones once the player's big realm is past the natal level.
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/ui/ListPanel.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace lingtai {

class BigNum;
class GameData;
class GfData;
class PeoInfo;

class BenMingUI : public ListPanel {
public:
    using GfList = std::vector<std::shared_ptr<GfData>>;
    // Child names of the layout.
    static constexpr const char* kLingshiPath = "lingshi";
    static constexpr const char* kDetailPath = "scroll/Viewport/Content/detail";
    static constexpr const char* kTitlePath = "title";
    static constexpr const char* kLvlPath = "lvl";
    static constexpr const char* kDevourLabelPath = "devourLabel";
    static constexpr const char* kBarPath = "bar";
    static constexpr const char* kPickPath = "pick";
    static constexpr const char* kSelfMadePath = "selfMade";
    static constexpr const char* kAllPath = "all";
    static constexpr const char* kCaptionChild = "caption";
    static constexpr const char* kCountChild = "count";
    static constexpr const char* kBonusLabelPath = "bonusLabel";
    static constexpr const char* kBonusPath = "bonusBox/bonus";
    static constexpr const char* kLvlUpPath = "lvlUp";
    static constexpr const char* kStatusChild = "status";
    static constexpr const char* kBackPath = "back";
    // Fixed formats.
    static constexpr std::string_view kGradeCaptionFormat = "{0}{1}";
    static constexpr std::string_view kBonusFormat = "{0}    {1}\n{2}    {3}\n{4}    {5}\n{6}    {7}";

    PanelId GetPanelId() override { return PanelId::benmingui; }
    void Init() override;
    void Open() override;
    bool RefreshOnTick() override;

    void Refresh();
    // Devours the techniques in order while the bar has room.
    void DevourGfs(const GfList& list);
    // Devour all (true) or only the self-created ones of top quality (false).
    void DevourAuto(bool all);
    void OnDevourSelfMadeClick() { DevourAuto(false); }
    void OnDevourAllClick() { DevourAuto(true); }
    void PickToDevour();
    int OnDevourPicked(const GfList& list);
    void LevelUp();
    void OnCloseClick();

    // The spirit stones a level-up from natal level g costs.
    static BigNum CalcLevelUpCost(int32_t g, GameData& data);
    // Experience the bar can still take at its level.
    static int32_t GetRoom(const PeoInfo& player);
    // Techniques of the natal grade the player may devour, in owned order.
    static GfList GetCandidates(const PeoInfo& player);

private:
    struct DevourButton {
        eng::Button* button = nullptr;
        eng::Text* caption = nullptr;
        eng::Text* count = nullptr;
    };
    DevourButton BindDevourButton(eng::Node& root, const char* path, std::function<void()> action);
    void FillDetail(PeoInfo& player, GameData& data);

    eng::Text* lingshiText = nullptr;
    eng::Text* titleText = nullptr;
    eng::Text* lvlText = nullptr;
    eng::Text* devourLabel = nullptr;
    MainFunUI::ProgressBar bar;
    DevourButton pick;
    DevourButton selfMade;
    DevourButton all;
    eng::Text* bonusLabel = nullptr;
    eng::Text* bonusText = nullptr;
    eng::Button* lvlUpBtn = nullptr;
    eng::Text* lvlUpCaption = nullptr;
    eng::Text* lvlUpStatus = nullptr;
};

}  // namespace lingtai
