#pragma once
// The one long-lived controller of the running game. It sits on the game's
// root node beside AppLifecycle and NetClock, owns the state root of the
// current slot and the registry of panels, and offers the services every
// panel calls: panel lookup, the refresh walk, the dead-player check. It is
// also the port through which the rules of its state reach the screen.
#include "engine/ui/Component.h"
#include "game/shell/GamePort.h"
#include "game/shell/PanelId.h"
#include "game/shell/ShellTypes.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace eng {
class Node;
}

namespace lingtai {

class BaseUI;
class FloatTips;
class GameData;
class HelpUI;
class MainFunUI;
class NetClock;
class TipsBoxUI;

// A panel lookup or registration that the interface layout does not allow.
class PanelError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class GameManager : public eng::Component, public GamePort {
public:
    // Child names that set-up looks up.
    static constexpr const char* kUiRootName = "uiRoot";
    static constexpr const char* kPanelRootName = "panels";
    static constexpr const char* kTopLayerName = "top";
    static constexpr const char* kFloatTipsName = "floatTips";
    static constexpr const char* kTipsBoxName = "TipsBoxUI";
    static constexpr const char* kMainFunName = "MainFunUI";
    static constexpr int kFrameRate = 30;
    static constexpr float kDeadNoticeSeconds = 2.6f;

    GameManager();
    ~GameManager() override;

    // The live controller, or null.
    static GameManager* Instance() { return instance; }

    // Set-up (the children must exist when the component is added).
    void Awake() override;
    // First frame: the agreement panel, then the title screen.
    void Start() override;

    // Throws PanelError for an id without a registered panel.
    BaseUI& GetPanel(PanelId id) const;
    template <typename T>
    T& GetPanelAs(PanelId id) const {
        auto* p = dynamic_cast<T*>(&GetPanel(id));
        if (!p) throw PanelError("panel of another class");
        return *p;
    }
    bool HasPanel(PanelId id) const { return panels.count(id) != 0; }
    HelpUI& GetHelpUI() const;
    // Throws PanelError when the id is taken.
    void RegisterPanel(BaseUI& panel);
    void RefreshTopPanels();
    // The open panel opened last; null when none is open.
    BaseUI* GetTopPanel() const;
    // The back key goes to the top panel (which may ignore it); true when it acted.
    bool OnBackKey();
    bool CheckPlayerDead(bool showNotice);
    bool IsTickHalted();
    bool IsPausingPanelOpen() override;
    void AdvanceTicks(int64_t n);
    void RecalcPlayerRates();
    void EnterGame();
    void SetInGame(bool v) { inGame = v; }
    bool IsInGame() const { return inGame; }
    void OnInitFinish();
    LanguageId GetLanguage() const override { return LanguageId::cn; }
    void SetBadge(BadgeId id, bool on) override;
    void RefreshBadges();
    void RefreshMainFun();

    // ---- the port of the game's state ----
    void ShowNotice(std::string_view text, float seconds) override;
    bool ShowMessageBox(const TipsBoxInfo& info) override;
    void OpenPanel(PanelId id) override;
    void RefreshPanels() override { RefreshTopPanels(); }
    std::optional<DateTime> GetNetworkTime() const override;

    GameData& GetGameData() const { return *gameData; }
    FloatTips* GetFloatTips() const { return floatTips; }
    TipsBoxUI* GetTipsBox() const { return tipsBox; }
    MainFunUI* GetMainFun() const { return mainFun; }
    static NetClock* GetNetClock() { return netClock; }
    static void SetNetClock(NetClock* clock) { netClock = clock; }

    // The match factor and the vertical anchors of the interface for a screen.
    static float MatchFactor(int width, int height);
    // Safe area as bottom and height in pixels from the screen's bottom edge.
    static std::pair<float, float> SafeAreaAnchors(float safeBottom, float safeHeight, float screenHeight);
    void FitScreen();
    // A resized window or new safe area: fitted again.
    void OnScreenResized() override { FitScreen(); }

    eng::Node* GetUiRoot() const { return uiRoot; }
    eng::Node* GetPanelRoot() const { return panelRoot; }
    const std::vector<BaseUI*>& RegistrationOrder() const { return registrationOrder; }

    const char* Kind() const override { return "GameManager"; }

private:
    static GameManager* instance;
    static NetClock* netClock;

    eng::Node* uiRoot = nullptr;
    eng::Node* panelRoot = nullptr;
    eng::Node* topLayer = nullptr;
    LanguageId language = LanguageId::cn;
    bool inGame = false;
    FloatTips* floatTips = nullptr;
    TipsBoxUI* tipsBox = nullptr;
    MainFunUI* mainFun = nullptr;
    std::map<PanelId, BaseUI*> panels;
    std::vector<BaseUI*> registrationOrder;
    std::unique_ptr<GameData> gameData;
    // Reused by the refresh walk, so it does not allocate.
    std::vector<BaseUI*> refreshScratch;
};

}  // namespace lingtai
