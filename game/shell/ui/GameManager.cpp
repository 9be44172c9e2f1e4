/*
 * Wires the interface together at start-up and then routes calls between the game state, the
 * panels and the notices. Awake finds the nodes, registers each panel under its id and initialises
 * them; Start opens the agreement panel, whose finish event leads to the main panel. Afterwards
 * the open panels are ordered by their open order, which decides who repaints first and who gets
 * the back key. Services that depend on an optional widget check its pointer first, so a layout
 * without it loses that service but keeps running.
 */
#include "game/shell/ui/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Node.h"
#include "game/screens/ui/HelpUI.h"
#include "game/screens/ui/InitBaseSdkUI.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/ui/AppLifecycle.h"
#include "game/shell/ui/BaseUI.h"
#include "game/shell/ui/FloatTips.h"
#include "game/shell/ui/NetClock.h"
#include "game/shell/TextTable.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/state/GameData.h"

#include <algorithm>
#include <string>

namespace lingtai {

GameManager* GameManager::instance = nullptr;
NetClock* GameManager::netClock = nullptr;

// Restarts the open order count, so panels opened under this controller are numbered from the
// beginning again.
GameManager::GameManager() : language(LanguageId::cn), gameData(std::make_unique<GameData>()) {
    BaseUI::openCounter = 0;
}

GameManager::~GameManager() {
    // Only the controller that is current clears the shared pointers; destroying one that has been
    // replaced leaves its successor's in place.
    if (instance == this) {
        instance = nullptr;
        netClock = nullptr;
    }
}

void GameManager::Awake() {
    inGame = false;
    uiRoot = node().Find(kUiRootName);
    panelRoot = uiRoot ? uiRoot->Find(kPanelRootName) : nullptr;
    topLayer = uiRoot ? uiRoot->Find(kTopLayerName) : nullptr;
    if (!uiRoot || !panelRoot || !topLayer)
        eng::LogError("game controller: the layout lacks {}/{} or {}/{}", kUiRootName, kPanelRootName, kUiRootName,
                      kTopLayerName);
    eng::Time::SetTargetFrameRate(kFrameRate);
    // Published before the clock, the notices and the panels are set up, so code they run can
    // already reach the controller through Instance().
    instance = this;
    FitScreen();
    language = LanguageId::cn;
    TextTable::LoadLanguage(language);
    netClock = node().GetComponent<NetClock>();
    if (netClock)
        netClock->Init();
    else
        eng::LogError("game controller: no network clock on {}", node().Name());
    if (auto* life = node().GetComponent<AppLifecycle>()) life->Init();
    eng::Node* tipsNode = topLayer ? topLayer->Find(kFloatTipsName) : nullptr;
    floatTips = tipsNode ? tipsNode->GetComponent<FloatTips>() : nullptr;
    if (floatTips)
        floatTips->Setup();
    else
        eng::LogError("game controller: no floating notices under {}", kTopLayerName);
    if (panelRoot) {
        eng::Node* box = panelRoot->Find(kTipsBoxName);
        tipsBox = box ? box->GetComponent<TipsBoxUI>() : nullptr;
        eng::Node* main = panelRoot->Find(kMainFunName);
        mainFun = main ? main->GetComponent<MainFunUI>() : nullptr;
        // Registration walks a copy: panels may reorder their siblings in Init.
        std::vector<eng::Node*> children;
        for (size_t i = 0; i < panelRoot->ChildCount(); ++i) children.push_back(panelRoot->Child(i));
        for (eng::Node* child : children) {
            if (auto* panel = child->GetComponent<BaseUI>())
                RegisterPanel(*panel);
            else
                eng::LogError("game controller: '{}' under the panel root is not a panel", child->Name());
        }
    }
    // A second pass, after all panels are registered: a panel's Init can look up any other panel,
    // whatever their order in the layout.
    for (BaseUI* panel : registrationOrder) panel->Init();
    eng::LogInfo("game controller: {} panels ready", registrationOrder.size());
    // The first back handler: a playing advert's, added later, comes before it.
    if (eng::Canvas* canvas = node().GetCanvas()) canvas->AddBackHandler([this] { return OnBackKey(); }, &node());
    // The state is reset last, when the panels are bound and the port can already reach them.
    gameData->Reset();
}

void GameManager::Start() {
    eng::LogInfo("game controller: first frame");
    auto& agreement = GetPanelAs<InitBaseSdkUI>(PanelId::initbasesdkui);
    // The event is set before the panel opens, so a finish reported during Open is not lost.
    agreement.OnInitFinishEvent = [this] { OnInitFinish(); };
    agreement.Open();
}

BaseUI& GameManager::GetPanel(PanelId id) const {
    auto it = panels.find(id);
    if (it == panels.end())
        throw PanelError("no panel registered for id " + std::string(PanelIdName(id)) + " (" +
                         std::to_string(static_cast<int>(id)) + ")");
    return *it->second;
}

HelpUI& GameManager::GetHelpUI() const { return GetPanelAs<HelpUI>(PanelId::helpui); }

void GameManager::RegisterPanel(BaseUI& panel) {
    const PanelId id = panel.GetPanelId();
    // The id is claimed before the panel joins the ordered list; a duplicate throws here and
    // leaves both containers unchanged.
    if (!panels.emplace(id, &panel).second)
        throw PanelError("two panels report the id " + std::string(PanelIdName(id)) + " (" +
                         std::to_string(static_cast<int>(id)) + "): " + panel.node().Name());
    registrationOrder.push_back(&panel);
}

void GameManager::RefreshTopPanels() {
    // A repaint may walk again; the inner walk then works on its own list.
    std::vector<BaseUI*> open = std::move(refreshScratch);
    open.clear();
    // The list is fixed before the first repaint, so panels opened or closed by a repaint do not
    // alter this walk. Panels that want no refresh are left out and cannot end it.
    for (auto& [id, panel] : panels)
        if (panel->IsOpen() && panel->WantsTickRefresh()) open.push_back(panel);
    // Newest first: open orders 3, 7 and 5 are visited as 7, 5, 3, and if the panel with 5 returns
    // true, the one with 3 is not repainted.
    std::sort(open.begin(), open.end(), PanelOpenOrderComparer{});
    for (BaseUI* panel : open)
        if (panel->RefreshOnTick()) break;
    refreshScratch = std::move(open);
}

BaseUI* GameManager::GetTopPanel() const {
    BaseUI* top = nullptr;
    for (const auto& [id, panel] : panels)
        if (panel->IsOpen() && (!top || panel->GetOpenOrder() > top->GetOpenOrder())) top = panel;
    return top;
}

bool GameManager::OnBackKey() {
    BaseUI* top = GetTopPanel();
    const bool acted = top && top->OnBackKey();
    if (acted) eng::LogInfo("back key: {}", top->node().Name());
    return acted;
}

// True means the caller should stop, as the rename and purchase dialogs do before paying. Without
// a player the answer is false, and the notice appears only on request.
bool GameManager::CheckPlayerDead(bool showNotice) {
    auto player = gameData->GetPlayer();
    if (!player || !player->IsDead()) return false;
    if (showNotice && floatTips) floatTips->ShowFloatTips(TextTable::GetText(Txt::DeadNotice), kDeadNoticeSeconds);
    return true;
}

bool GameManager::IsTickHalted() { return gameData->tickManager.IsTickHalted(); }

bool GameManager::IsPausingPanelOpen() {
    for (auto& [id, panel] : panels)
        if (panel->IsOpen() && panel->PausesTick()) return true;
    return false;
}

void GameManager::AdvanceTicks(int64_t n) { gameData->AdvanceTicks(n); }

void GameManager::RecalcPlayerRates() { gameData->RecalcPlayerRates(); }

void GameManager::EnterGame() {
    inGame = true;
    if (mainFun)
        mainFun->Open();
    else
        eng::LogError("game controller: no main screen to open");
}

void GameManager::OnInitFinish() { GetPanel(PanelId::mainui).Open(); }

void GameManager::SetBadge(BadgeId id, bool on) {
    if (mainFun) mainFun->SetBadge(id, on);
}

void GameManager::RefreshBadges() {
    if (mainFun) mainFun->RefreshBadges();
}

// Repaints the main screen directly, outside the walk, so its return value has nothing to stop.
void GameManager::RefreshMainFun() {
    if (mainFun) mainFun->RefreshOnTick();
}

void GameManager::ShowNotice(std::string_view text, float seconds) {
    if (floatTips) floatTips->ShowFloatTips(text, seconds);
}

// False tells the caller that no box was shown, so it can handle the message otherwise.
bool GameManager::ShowMessageBox(const TipsBoxInfo& info) {
    if (!tipsBox) return false;
    tipsBox->ShowTips(info);
    return true;
}

// An unregistered id is ignored here, whereas GetPanel would throw.
void GameManager::OpenPanel(PanelId id) {
    if (HasPanel(id)) GetPanel(id).Open();
}

// Empty until the clock has obtained a time, so callers must handle its absence.
std::optional<DateTime> GameManager::GetNetworkTime() const {
    if (!netClock || !netClock->GotTime()) return std::nullopt;
    return netClock->GetTime();
}

float GameManager::MatchFactor(int width, int height) {
    const float ratio = static_cast<float>(height) / static_cast<float>(width) - 1.7777778f;
    // Screens at least as tall as 16:9 match by width: 1080 by 2400 gives 2.222 - 1.778 = 0.444,
    // hence 0. The small tolerance keeps an exact 16:9 screen in this branch despite rounding.
    if (ratio >= -0.001f) return 0.f;
    return static_cast<float>(std::max(width / 1080, height / 1920));
}

// Turns pixels into fractions of the screen height: bottom 120 and height 2160 on a 2400 screen
// give anchors 0.05 and 0.95.
std::pair<float, float> GameManager::SafeAreaAnchors(float safeBottom, float safeHeight, float screenHeight) {
    return {safeBottom / screenHeight, (safeBottom + safeHeight) / screenHeight};
}

void GameManager::FitScreen() {
    eng::Canvas* canvas = node().GetCanvas();
    if (!canvas) {
        eng::LogError("game controller: not on a canvas; the screen is not fitted");
        return;
    }
    const int w = canvas->ScreenWidth();
    const int h = canvas->ScreenHeight();
    // A window without an area keeps its last fit; the ratio and the anchors below divide by these
    // sizes.
    if (w <= 0 || h <= 0) return;
    canvas->Scaler().SetMatchWidthOrHeight(MatchFactor(w, h));
    if (uiRoot) {
        const eng::RectF safe = canvas->SafeArea();
        auto [y0, y1] = SafeAreaAnchors(safe.y, safe.h, static_cast<float>(h));
        auto& r = uiRoot->Rect();
        r.SetAnchors({0.f, y0}, {1.f, y1});
        // With both offsets at zero the root fills exactly the area between its anchors.
        r.SetOffsetMin({0.f, 0.f});
        r.SetOffsetMax({0.f, 0.f});
    }
}

}  // namespace lingtai
