#include "game/Game.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Node.h"
#include "game/shell/AppLifecycle.h"
#include "game/shell/AptitudeRadar.h"
#include "game/shell/LinggenBar.h"
#include "game/shell/RadarMap.h"
#include "game/shell/FloatTips.h"
#include "game/shell/GameManager.h"
#include "game/shell/NetClock.h"
#include "game/shell/SoundManager.h"
#include "game/battles/BattleUI.h"
#include "game/battles/BossUI.h"
#include "game/battles/MiJingUI.h"
#include "game/battles/SectDaBiUI.h"
#include "game/battles/SectDaDianUI.h"
#include "game/battles/SectWuZiUI.h"
#include "game/battles/ShaoDangUI.h"
#include "game/battles/ShiJianTaUI.h"
#include "game/battles/TianJieCuiTiUI.h"
#include "game/battles/TianJieRecordUI.h"
#include "game/battles/TianJieUI.h"
#include "game/battles/XianBangListUI.h"
#include "game/battles/ZmListUI.h"
#include "game/characters/AddLinggenListUI.h"
#include "game/characters/AddTianfuListUI.h"
#include "game/characters/BenmingEqmUI.h"
#include "game/characters/JingMaiListUI.h"
#include "game/characters/LingHuanUI.h"
#include "game/characters/LingMaiUI.h"
#include "game/characters/LunHuiUI.h"
#include "game/characters/TuPoRecordListUI.h"
#include "game/characters/TuPoUI.h"
#include "game/items/BagListUI.h"
#include "game/items/BenMingUI.h"
#include "game/items/EqmListUI.h"
#include "game/items/FangShiListUI.h"
#include "game/items/GfListUI.h"
#include "game/items/GfSetUI.h"
#include "game/items/GfXiLianUI.h"
#include "game/items/LianZhiUI.h"
#include "game/items/StudyGfUI.h"
#include "game/items/ZiChuangGfUI.h"
#include "game/screens/AdsManager.h"
#include "game/screens/ArchieveListUI.h"
#include "game/screens/BuffListUI.h"
#include "game/screens/GameBeiSuUI.h"
#include "game/screens/GameSetUI.h"
#include "game/screens/GuaJiSetUI.h"
#include "game/screens/HelpUI.h"
#include "game/screens/InitBaseSdkUI.h"
#include "game/screens/InitPeoInfoUI.h"
#include "game/screens/MainFunUI.h"
#include "game/screens/MainUI.h"
#include "game/screens/PlayAdsUI.h"
#include "game/shell/InputNameUI.h"
#include "game/shell/InputNumUI.h"
#include "game/shell/TipsBoxUI.h"
#include "game/shell/XinShouHelpUI.h"

namespace lingtai {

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

Game::Game(eng::Canvas& c, std::vector<std::string> timeSources) : canvas(c) {
    if (!SoundManager::Instance()) sound = std::make_unique<SoundManager>();
    NetClock::SetConfiguredEndpoints(std::move(timeSources));

    // Game widgets that layouts name by type.
    RadarMap::RegisterLayoutType();
    AptitudeRadar::RegisterLayoutType();
    LinggenBar::RegisterLayoutType();

    auto& loader = eng::LayoutLoader::Main();
    errors = loader.LoadAssets();
    if (!errors.empty()) eng::LogError("layouts: {}", errors);
    std::string error;
    root = loader.Instantiate(kRootLayout, &canvas.Root(), &error);
    if (!root) {
        errors += error;
        root = canvas.Root().AddChild(kRootLayout);
    }
    eng::Node* panels = root->Find(std::string(GameManager::kUiRootName) + "/" + GameManager::kPanelRootName);
    eng::Node* tips = root->Find(std::string(GameManager::kUiRootName) + "/" + GameManager::kTopLayerName + "/" +
                                 GameManager::kFloatTipsName);
    if (panels) {
        for (const PanelEntry& e : Panels()) {
            eng::Node* n = loader.Instantiate(e.name, panels, &error);
            if (!n) {
                errors += error + "\n";
                continue;
            }
            n->SetName(e.name);
            e.attach(*n);
        }
    }
    if (tips) tips->AddComponent<FloatTips>();
    root->AddComponent<NetClock>();
    root->AddComponent<AdsManager>();
    root->AddComponent<AppLifecycle>();
    manager = &root->AddComponent<GameManager>();
}

Game::~Game() {
    eng::Node::Destroy(root);
    eng::Node::FlushDestroyed();
    eng::Tweens::Reset();
    NetClock::SetConfiguredEndpoints({});
}

}  // namespace lingtai
