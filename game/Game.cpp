/*
 * Builds the game's scene on a canvas and takes it down again. The constructor registers the
 * layout types, loads the layouts and instantiates the root, then makes a node for each row of the
 * panel table and attaches that panel's component. GameManager is added last, when the panels
 * exist, and becomes the port of the game state. Layout failures collect in one error string and
 * don't stop the build. Destruction removes the nodes first, then clears the tweens and clock
 * sources, which are static and would outlive the object.
 */
#include "game/Game.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Node.h"
#include "game/shell/ui/AppLifecycle.h"
#include "game/shell/ui/AptitudeRadar.h"
#include "game/shell/ui/LinggenBar.h"
#include "game/shell/ui/RadarMap.h"
#include "game/shell/ui/FloatTips.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/NetClock.h"
#include "game/shell/SoundManager.h"
#include "game/battles/ui/BattleUI.h"
#include "game/battles/ui/BossUI.h"
#include "game/battles/ui/MiJingUI.h"
#include "game/battles/ui/SectDaBiUI.h"
#include "game/battles/ui/SectDaDianUI.h"
#include "game/battles/ui/SectWuZiUI.h"
#include "game/battles/ui/ShaoDangUI.h"
#include "game/battles/ui/ShiJianTaUI.h"
#include "game/battles/ui/TianJieCuiTiUI.h"
#include "game/battles/ui/TianJieRecordUI.h"
#include "game/battles/ui/TianJieUI.h"
#include "game/battles/ui/XianBangListUI.h"
#include "game/battles/ui/ZmListUI.h"
#include "game/characters/ui/AddLinggenListUI.h"
#include "game/characters/ui/AddTianfuListUI.h"
#include "game/characters/ui/BenmingEqmUI.h"
#include "game/characters/ui/JingMaiListUI.h"
#include "game/characters/ui/LingHuanUI.h"
#include "game/characters/ui/LingMaiUI.h"
#include "game/characters/ui/LunHuiUI.h"
#include "game/characters/ui/TuPoRecordListUI.h"
#include "game/characters/ui/TuPoUI.h"
#include "game/items/ui/BagListUI.h"
#include "game/items/ui/BenMingUI.h"
#include "game/items/ui/EqmListUI.h"
#include "game/items/ui/FangShiListUI.h"
#include "game/items/ui/GfListUI.h"
#include "game/items/ui/GfSetUI.h"
#include "game/items/ui/GfXiLianUI.h"
#include "game/items/ui/LianZhiUI.h"
#include "game/items/ui/StudyGfUI.h"
#include "game/items/ui/ZiChuangGfUI.h"
#include "game/screens/ui/AdsManager.h"
#include "game/screens/ui/ArchieveListUI.h"
#include "game/screens/ui/BuffListUI.h"
#include "game/screens/ui/GameBeiSuUI.h"
#include "game/screens/ui/GameSetUI.h"
#include "game/screens/ui/GuaJiSetUI.h"
#include "game/screens/ui/HelpUI.h"
#include "game/screens/ui/InitBaseSdkUI.h"
#include "game/screens/ui/InitPeoInfoUI.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/screens/ui/MainUI.h"
#include "game/screens/ui/PlayAdsUI.h"
#include "game/shell/ui/InputNameUI.h"
#include "game/shell/ui/InputNumUI.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/shell/ui/XinShouHelpUI.h"
#include "game/state/GameData.h"

namespace lingtai {

// Maps each panel's name to a function that adds its component to a node. The name serves twice,
// as the layout to instantiate and as the node's name, so a row must match its layout. A new panel
// needs its header included and a row here; row order is the order in which the nodes are created.
// The static table is built once, on the first call, so the returned reference stays valid.
const std::vector<Game::PanelEntry>& Game::Panels() {
    static const std::vector<PanelEntry> entries = {
        {"MainUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<MainUI>(); }},
        {"TipsBoxUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<TipsBoxUI>(); }},
        {"MainFunUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<MainFunUI>(); }},
        {"BagListUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<BagListUI>(); }},
        {"TuPoUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<TuPoUI>(); }},
        {"BattleUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<BattleUI>(); }},
        {"MiJingUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<MiJingUI>(); }},
        {"GfListUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<GfListUI>(); }},
        {"AddTianfuListUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<AddTianfuListUI>(); }},
        {"AddLinggenListUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<AddLinggenListUI>(); }},
        {"GfSetUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<GfSetUI>(); }},
        {"InitPeoInfoUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<InitPeoInfoUI>(); }},
        {"LianZhiUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<LianZhiUI>(); }},
        {"TuPoRecordListUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<TuPoRecordListUI>(); }},
        {"JingMaiListUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<JingMaiListUI>(); }},
        {"GfXiLianUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<GfXiLianUI>(); }},
        {"EqmListUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<EqmListUI>(); }},
        {"FangShiListUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<FangShiListUI>(); }},
        {"XianBangListUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<XianBangListUI>(); }},
        {"PlayAdsUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<PlayAdsUI>(); }},
        {"InitBaseSdkUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<InitBaseSdkUI>(); }},
        {"ArchieveListUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<ArchieveListUI>(); }},
        {"GameBeiSuUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<GameBeiSuUI>(); }},
        {"GameSetUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<GameSetUI>(); }},
        {"TianJieUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<TianJieUI>(); }},
        {"InputNumUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<InputNumUI>(); }},
        {"ShaoDangUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<ShaoDangUI>(); }},
        {"LingHuanUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<LingHuanUI>(); }},
        {"BenMingUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<BenMingUI>(); }},
        {"GuaJiSetUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<GuaJiSetUI>(); }},
        {"LingMaiUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<LingMaiUI>(); }},
        {"ZmListUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<ZmListUI>(); }},
        {"BenmingEqmUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<BenmingEqmUI>(); }},
        {"ShiJianTaUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<ShiJianTaUI>(); }},
        {"InputNameUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<InputNameUI>(); }},
        {"TianJieCuiTiUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<TianJieCuiTiUI>(); }},
        {"XinShouHelpUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<XinShouHelpUI>(); }},
        {"BossUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<BossUI>(); }},
        {"ZiChuangGfUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<ZiChuangGfUI>(); }},
        {"SectDaDianUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<SectDaDianUI>(); }},
        {"SectDaBiUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<SectDaBiUI>(); }},
        {"SectWuZiUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<SectWuZiUI>(); }},
        {"TianJieRecordUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<TianJieRecordUI>(); }},
        {"BuffListUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<BuffListUI>(); }},
        {"StudyGfUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<StudyGfUI>(); }},
        {"HelpUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<HelpUI>(); }},
        {"LunHuiUI", [](eng::Node& n) -> BaseUI& { return n.AddComponent<LunHuiUI>(); }},
    };
    return entries;
}

// The steps depend on their order: time sources and layout types go in before anything is
// instantiated, and panels before the manager. The sources are set ahead of the NetClock component
// added further down.
Game::Game(eng::Canvas& c, std::vector<std::string> timeSources) : canvas(c) {
    // Reuses a SoundManager that already exists; only one made here is owned through sound and
    // goes away with this object.
    if (!SoundManager::Instance()) sound = std::make_unique<SoundManager>();
    NetClock::SetConfiguredEndpoints(std::move(timeSources));

    // Game widgets that layouts name by type.
    RadarMap::RegisterLayoutType();
    AptitudeRadar::RegisterLayoutType();
    LinggenBar::RegisterLayoutType();

    // The widget types must be registered by now, since layouts refer to them by name.
    auto& loader = eng::LayoutLoader::Main();
    errors = loader.LoadAssets();
    // Load errors are logged but not fatal; the root layout and the panels are still tried.
    if (!errors.empty()) eng::LogError("layouts: {}", errors);
    std::string error;
    root = loader.Instantiate(kRootLayout, &canvas.Root(), &error);
    if (!root) {
        errors += error;
        // A bare node takes the place of the layout, so that root is non-null for the lookups and
        // components below.
        root = canvas.Root().AddChild(kRootLayout);
    }
    // Both lookups follow a slash-separated path down from root; a null result skips only the part
    // that needs that node.
    eng::Node* panels = root->Find(std::string(GameManager::kUiRootName) + "/" + GameManager::kPanelRootName);
    eng::Node* tips = root->Find(std::string(GameManager::kUiRootName) + "/" + GameManager::kTopLayerName + "/" +
                                 GameManager::kFloatTipsName);
    if (panels) {
        for (const PanelEntry& e : Panels()) {
            eng::Node* n = loader.Instantiate(e.name, panels, &error);
            if (!n) {
                // A panel whose layout fails is recorded and skipped, so the others still get
                // built.
                errors += error + "\n";
                continue;
            }
            // Set here so the node carries the table name whatever the layout calls its top node.
            n->SetName(e.name);
            e.attach(*n);
        }
    }
    if (tips) tips->AddComponent<FloatTips>();
    root->AddComponent<NetClock>();
    root->AddComponent<AdsManager>();
    root->AddComponent<AppLifecycle>();
    // Added after the panels because its set-up is what makes them bind their children; the bind
    // errors gathered below are complete only after this line.
    manager = &root->AddComponent<GameManager>();
    // The rules of the game's state tell the screen through the controller.
    manager->GetGameData().SetPort(manager);
    // The panels bound their children as the controller set them up.
    for (const BaseUI* panel : manager->RegistrationOrder())
        for (const std::string& e : panel->BindErrors()) errors += e + "\n";
}

// The canvas must still be alive here, as root hangs below its root node. sound is a member and is
// destroyed after this body, so a SoundManager owned here outlasts the nodes.
Game::~Game() {
    eng::Node::Destroy(root);
    // Carries out the destruction now instead of leaving it queued.
    eng::Node::FlushDestroyed();
    // Stops every tween in the process, not just those on this root, and drops callbacks that may
    // have captured objects of this game.
    eng::Tweens::Reset();
    // The setting is static, so the list given to the constructor has to be cleared by hand.
    NetClock::SetConfiguredEndpoints({});
}

}  // namespace lingtai
