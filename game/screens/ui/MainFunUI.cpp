/*
 * Paints the main screen from the current game state and sends its buttons on to other panels.
 * Init binds the widgets and gives each row of the routing table a click handler that ends in
 * OpenRoute, which opens the panel or shows what realm it needs. Open paints before it shows the
 * screen, and every refresh tick runs the same full repaint. Badges are not part of that repaint:
 * they are set on Open and switched off when their panel is opened. The help texts and the summary
 * of a battle unit are built here too.
 */
#include "game/screens/ui/MainFunUI.h"

#include "engine/ui/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Node.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battles/DungeonData.h"
#include "game/battles/DungeonManager.h"
#include "game/battles/ui/BossUI.h"
#include "game/characters/EnemyGenerator.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/EqmData.h"
#include "game/items/EqmManager.h"
#include "game/items/GfManager.h"
#include "game/characters/AttrBonusSet.h"
#include "game/characters/ResAddRateConfig.h"
#include "game/items/ui/EqmListUI.h"
#include "game/items/ui/GfListUI.h"
#include "game/items/ui/LianZhiUI.h"
#include "game/screens/ui/HelpUI.h"
#include "game/screens/ui/PlayAdsUI.h"
#include "game/shell/ui/AptitudeRadar.h"
#include "game/shell/ui/CurrentPlayer.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/LinggenBar.h"
#include "game/shell/TextTable.h"
#include "game/shell/TickManager.h"
#include "game/shell/Util.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/state/GameData.h"

#include <cmath>
#include <map>

#include <fmt/format.h>
#include <string>

namespace lingtai {

namespace {

// One step of the pulse takes a second, so shrinking and growing back take two, and 999999999
// rounds of that last about 63 years; in practice a pulse runs until SetBadge kills it.
constexpr double kBadgePulseSeconds = 1.0;
constexpr float kBadgePulseScale = 0.8f;
constexpr int kBadgePulseLoops = 999999999;

// Byte length of the first `n` code points of a UTF-8 text.
size_t CodePointPrefix(std::string_view s, size_t n) {
    size_t i = 0;
    while (i < s.size() && n > 0) {
        // A code point is a lead byte and the continuation bytes after it, those of the form
        // 10xxxxxx. Two three-byte characters give 6, and a text with fewer than n characters
        // gives its full length, which is still a valid position for substr.
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        --n;
    }
    return i;
}

}  // namespace

// ---- routing table --------------------------------------------------------

namespace {
constexpr int kNoBadge = -1;
}

// The columns are child path, sound, lowest big level, idle wording of the lock notice, panel,
// badge to put out, and an argument. The argument's meaning depends on the panel: the currency for
// adverts, a LianZhiMode for lianzhiui, the type for HelpCLick. Rows that go to OpenPlayAds,
// OpenLianZhi or HelpCLick leave their sound, level and badge columns unread, so a change to those
// rules has to be made in the handlers.
const std::vector<MainFunUI::Route>& MainFunUI::Routes() {
    using P = PanelId;
    using S = SoundId;
    // Built on the first call and const from then on, so pointers to its rows stay valid while the
    // program runs.
    static const std::vector<Route> routes = {
        {"top/lingshi/ads", S::btn, 0, false, P::playadsui, static_cast<int>(BadgeId::ads_ls), 0},
        {"top/xianyu/ads", S::btn, 0, false, P::playadsui, static_cast<int>(BadgeId::ads_xy), 1},
        {"calendar/speed", S::btn, 0, false, P::gamebeisuui, kNoBadge, -1},
        {"scroll/Viewport/Content/card", S::btn, 0, false, P::tuporecordlistui, kNoBadge, -1},
        {"scroll/Viewport/Content/aptitude", S::btn, 0, false, P::addtianfulistui, kNoBadge, -1},
        {"scroll/Viewport/Content/linggen", S::btn, 0, false, P::addlingggenlistui, kNoBadge, -1},
        {"scroll/Viewport/Content/tupo", S::btn, 0, false, P::tupoui, kNoBadge, -1},
        {"scroll/Viewport/Content/tianjie", S::btn, 0, false, P::tianjieui, kNoBadge, -1},
        {"scroll/Viewport/Content/gifts/alchemy", S::btn_func, 0, false, P::lianzhiui, kNoBadge, static_cast<int>(LianZhiMode::liandan)},
        {"scroll/Viewport/Content/gifts/jingmai", S::btn, 0, false, P::jingmailistui, kNoBadge, -1},
        {"scroll/Viewport/Content/gifts/cuiti", S::btn_func, 8, false, P::tianjiecuitiui, kNoBadge, -1},
        {"scroll/Viewport/Content/gifts/lunhui", S::btn_func, JingjieInfo::kLunhuiStartLvl, false, P::lunhuiui,
         kNoBadge, -1},
        {"scroll/Viewport/Content/dungeonHelp", S::btn, 0, false, P::helpui, kNoBadge, 0},
        {"scroll/Viewport/Content/ringPanel", S::btn, 0, false, P::linghuanui, kNoBadge, -1},
        {"scroll/Viewport/Content/attrHelp", S::btn, 0, false, P::helpui, kNoBadge, 1},
        {"scroll/Viewport/Content/buffList", S::btn, 0, false, P::bufflistui, kNoBadge, 2},
        {"scroll/Viewport/Content/gf/gfList", S::btn, 0, false, P::gflistui, kNoBadge, -1},
        {"scroll/Viewport/Content/gf/studyGf", S::btn, 0, false, P::studygfui, kNoBadge, -1},
        {"scroll/Viewport/Content/gf/benmingGf", S::btn_func, 0, false, P::benmingui, kNoBadge, -1},
        {"scroll/Viewport/Content/gf/zichuangGf", S::btn_func, 0, false, P::zichuanggfui, kNoBadge, -1},
        {"scroll/Viewport/Content/eqm/eqmList", S::btn, 0, false, P::eqmlistui, kNoBadge, -1},
        {"scroll/Viewport/Content/eqm/benmingEqm", S::btn_func, 0, false, P::benmingeqm, kNoBadge, -1},
        {"scroll/Viewport/Content/eqm/forge", S::btn_func, 1, false, P::lianzhiui, kNoBadge,
         static_cast<int>(LianZhiMode::lianqi)},
        {"bottom/fangshi", S::btn, 0, false, P::fangshilistui, kNoBadge, -1},
        {"bottom/bag", S::btn_func, 0, false, P::baglistui, kNoBadge, -1},
        {"bottom/xianbang", S::btn, 0, false, P::xianbanglistui, kNoBadge, -1},
        {"bottom/lingmai", S::btn, 0, false, P::lingmaiui, kNoBadge, -1},
        {"bottom/sect", S::btn_func, 1, false, P::zmlistui, kNoBadge, -1},
        {"bottom/guaji", S::btn_func, 4, true, P::guajisetui, kNoBadge, -1},
        {"bottom/shijianta", S::btn_func, 0, false, P::shijianta, kNoBadge, -1},
        {"bottom/boss", S::btn_func, 1, false, P::bossui, static_cast<int>(BadgeId::boss), -1},
        {"bottom/achieve", S::btn, 0, false, P::archievelistui, kNoBadge, -1},
        {"bottom/settings", S::btn, 0, false, P::gamesetui, kNoBadge, -1},
    };
    return routes;
}

// ---- set-up -----------------------------------------------------------------

void MainFunUI::Init() {
    // The repaint uses these pointers without a null check, so Init has to run before the first
    // Open and each path has to exist in the layout.
    versionText = Bind<eng::Text>(kVersionPath);
    lingshiText = Bind<eng::Text>(kLingshiTextPath);
    xianyuText = Bind<eng::Text>(kXianyuTextPath);
    daySlider = Bind<eng::Slider>(kDaySliderPath);
    dateText = Bind<eng::Text>(kDatePath);
    runningMark = Bind(kRunningPath);
    haltedMark = Bind(kHaltedPath);
    ticksText = Bind<eng::Text>(kTicksPath);
    speedLineText = Bind<eng::Text>(kSpeedLinePath);
    gender0 = Bind(kGender0Path);
    gender1 = Bind(kGender1Path);
    summaryText = Bind<eng::Text>(kSummaryPath);
    xiuweiBar = BindProgressBar(*this, node(), kXiuweiBarPath);
    battleExpBar = BindProgressBar(*this, node(), kBattleExpBarPath);
    deadMark = Bind(kDeadPath);
    reviveButton = Bind(kRevivePath);
    linggenQualityText = Bind<eng::Text>(kLinggenQualityPath);
    tupoButton = Bind(kTupoPath);
    tianjieButton = Bind(kTianjiePath);
    tianjieTitleText = Bind<eng::Text>(kTianjieTitlePath);
    tianjieStageText = Bind<eng::Text>(kTianjieStagePath);
    tianjieCountdownText = Bind<eng::Text>(kTianjieCountdownPath);
    dungeonHeaderText = Bind<eng::Text>(kDungeonHeaderPath);
    exploreButton = Bind<eng::Button>(kExplorePath);
    exploreNameText = Bind<eng::Text>(kExploreNamePath);
    exploreCooldownText = Bind<eng::Text>(kExploreCooldownPath);
    trialButton = Bind<eng::Button>(kTrialPath);
    trialTitleText = Bind<eng::Text>(kTrialTitlePath);
    trialCostText = Bind<eng::Text>(kTrialCostPath);
    ringRollButton = Bind<eng::Button>(kRingRollPath);
    ringCostText = Bind<eng::Text>(kRingCostPath);
    ringRangeText = Bind<eng::Text>(kRingRangePath);
    ratesText = Bind<eng::Text>(kRatesPath);
    attrHeaderText = Bind<eng::Text>(kAttrHeaderPath);
    attrText0 = Bind<eng::Text>(kAttr0Path);
    attrText1 = Bind<eng::Text>(kAttr1Path);

    // The charts come with the layout.
    aptitudeRadar = Bind<AptitudeRadar>(kRadarPath);
    aptitudeRadar->Setup();
    linggenBar = Bind<LinggenBar>(kLinggenBarPath);
    linggenBar->Setup();

    // Routing buttons.
    for (const Route& r : Routes()) {
        // The handler keeps a pointer to the table's row, which outlives this loop because the
        // table is static.
        const Route* route = &r;
        BindButton(r.path, [this, route] { OpenRoute(*route); });
    }
    // The day slider's start/stop button.
    BindButton(kPausePath, [this] { TogglePause(); });
    // Dungeon actions, revival and the slot picks come with their own rules.
    BindButton(kExplorePath, [this] { ExploreDungeon(); });
    BindButton(kTrialPath, [this] { ChallengeTrial(); });
    BindButton(kRingRollPath, [this] { RollLingHuan(); });
    BindButton(kRevivePath, [this] { AskRevive(); });

    slotGrid = Bind<eng::GridLayoutGroup>(kSlotGridPath);
    for (int s = 0; s < kSlotCount; ++s) {
        SlotWidgets& w = slots[static_cast<size_t>(s)];
        // The slot number goes into the child's name and is also cast to EqmSlot, so the layout's
        // numbering has to follow the enum's order.
        const std::string name = TextTable::FormatWith(kSlotNameFormat, s);
        w.button = BindButton(slotGrid->node(), name, [this, s] { PickEqmSlot(static_cast<EqmSlot>(s)); });
        w.label = Bind<eng::Text>(w.button->node(), kSlotLabelChild);
        w.name = Bind<eng::Text>(w.button->node(), kSlotItemNameChild);
        w.lock = Bind<eng::Text>(w.button->node(), kSlotLockChild);
    }

    badges.clear();
    // No handler is passed: these calls are made for the button pointers, which SetBadge looks up
    // by id.
    badges[BadgeId::archive] = BindButton(kAchievePath, nullptr);
    badges[BadgeId::fansghi] = BindButton(kFangshiPath, nullptr);
    badges[BadgeId::ads_ls] = BindButton(kAdsLingshiPath, nullptr);
    badges[BadgeId::ads_xy] = BindButton(kAdsXianyuPath, nullptr);
    badges[BadgeId::boss] = BindButton(kBossPath, nullptr);
    Close();
}

void MainFunUI::Open() {
    // Painted first, so the screen does not appear with old texts. The grid is fitted after
    // opening, as the fit reads the grid's current width.
    RefreshMainFun();
    BaseUI::Open();
    FitGridCellWidth(*slotGrid);
    RefreshBadges();
    // A badge switched on while the screen was hidden lost its pulse; start it again.
    for (auto& [id, button] : badges) {
        // A missing button or badge child is passed over. RefreshBadges sets just the two advert
        // badges and the boss badge, so this loop is what restarts the pulse of the achievement
        // and market ones.
        eng::Node* badge = button ? button->node().Find(kBadgeChild) : nullptr;
        if (badge && badge->ActiveSelf()) SetBadge(id, true);
    }
}

bool MainFunUI::RefreshOnTick() {
    RefreshMainFun();
    // false lets the refresh walk go on to the panels beneath.
    return false;
}

// ---- widget plumbing -----------------------------------------------------------

void MainFunUI::FitGridCellWidth(eng::GridLayoutGroup& grid) {
    // Shares the grid's width out among its columns, preferring a fixed column count when one is
    // set. A width of 660 with 3 columns, spacing 10 and left padding 20 gives (660 - 20 - 40) / 3
    // = 200; the left padding is counted for both sides.
    const int columns = grid.ConstraintCount() > 0 ? grid.ConstraintCount() : grid.Columns();
    if (columns <= 0) return;
    const float width = grid.node().Rect().Width();
    const float cell =
        (width - grid.Spacing().x * static_cast<float>(columns - 1) - 2.f * grid.GetPadding().left) /
        static_cast<float>(columns);
    // A grid with no usable width would give a zero or negative cell, so the old size stays. The
    // height is never changed.
    if (cell > 0) grid.SetCellSize({cell, grid.CellSize().y});
}

// The label is looked up under the slider's own node, so each bar in a layout needs that child.
// The panel is a parameter because the bindings are made through it.
MainFunUI::ProgressBar MainFunUI::BindProgressBar(BaseUI& panel, eng::Node& root, std::string_view path) {
    ProgressBar bar;
    bar.slider = panel.Bind<eng::Slider>(root, path);
    bar.label = panel.Bind<eng::Text>(bar.slider->node(), kBarLabelChild);
    return bar;
}

void MainFunUI::SetProgressBar(const ProgressBar& bar, TxtId<0> textId, double current, double maximum) {
    // An empty need shows an empty bar rather than dividing by zero.
    const double t = maximum > 0 ? current / maximum : 0.0;
    // Set without notifying, so painting does not count as input; 30 of 120 gives 0.25. The ratio
    // is not clamped here, and the label shows both numbers in any case.
    bar.slider->SetValueWithoutNotify(static_cast<float>(t));
    bar.label->SetText(Label(TextTable::GetText(textId), TextTable::FormatWith(TextTable::kPairFormat,
                                                                               Util::FormatNum(current),
                                                                               Util::FormatNum(maximum))));
}

// ---- handlers -------------------------------------------------------------------

void MainFunUI::OpenRoute(const Route& route) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // These panels need an argument or rules of their own, so they leave before the common sound,
    // level gate and badge step.
    switch (route.panel) {
        case PanelId::playadsui: OpenPlayAds(route.arg); return;
        case PanelId::lianzhiui: OpenLianZhi(static_cast<LianZhiMode>(route.arg)); return;
        case PanelId::helpui:
        case PanelId::bufflistui: HelpCLick(route.arg); return;
        case PanelId::gflistui:
            // The list in browse mode over every grade.
            PlaySound(route.sound);
            gm->GetPanelAs<GfListUI>(PanelId::gflistui).OpenGfList("", false, 1, -1);
            return;
        default: break;
    }
    PlaySound(route.sound);
    auto player = gm->GetGameData().GetPlayer();
    // Without a player the level counts as 0, so gated routes stay shut while the others still
    // open.
    const int32_t big = player ? player->GetBigLvl() : 0;
    // A minimum of 0 means no gate. The idle route asks for 4: at big level 3 it shows the notice
    // and returns with nothing opened, at 4 it goes on.
    if (route.minBigLvl > 0 && big < route.minBigLvl) {
        const std::string realm = PeoManager::GetJingjieName(route.minBigLvl);
        Notice(route.idleNotice ? TextTable::FormatWith(kRealmNoticeFormat, realm,
                                                        TextTable::GetText(Txt::UnlocksSuffix))
                                : TextTable::Format(Txt::UnlocksAtRealm, realm));
        return;
    }
    if (route.panel == PanelId::eqmlistui)
        gm->GetPanelAs<EqmListUI>(PanelId::eqmlistui).OpenEqmList("", 0, 1, EqmSlot::count, -1);
    else
        gm->GetPanel(route.panel).Open();
    // Of the rows that get this far, the boss row is the one with a badge. It goes out once the
    // panel has been opened, and RefreshBadges lights it again on the next Open if tries are left.
    if (route.badgeOff != kNoBadge) gm->SetBadge(static_cast<BadgeId>(route.badgeOff), false);
}

// The currency just picks the badge to put out, 0 for lingshi and anything else for xianyu; the
// panel is opened the same way for both.
void MainFunUI::OpenPlayAds(int currency) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->GetPanel(PanelId::playadsui).Open();
    PlaySound(SoundId::btn);
    gm->SetBadge(currency == 0 ? BadgeId::ads_ls : BadgeId::ads_xy, false);
}

void MainFunUI::OpenLianZhi(LianZhiMode mode) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    PlaySound(SoundId::btn_func);
    auto player = gm->GetGameData().GetPlayer();
    // The forge's gate is kept here, as the level in its table row is not read on this path. Big
    // level 1 is enough, a missing player is refused, and the liandan mode has no gate.
    if (mode == LianZhiMode::lianqi && (!player || player->GetBigLvl() <= 0)) {
        Notice(TextTable::Format(Txt::UnlocksAtRealm, PeoManager::GetJingjieName(1)));
        return;
    }
    gm->GetPanelAs<LianZhiUI>(PanelId::lianzhiui).OpenLianZhi(mode);
}

void MainFunUI::HelpCLick(int type) {
    GameManager* gm = GameManager::Instance();
    PlaySound(SoundId::btn);
    if (!gm) return;
    // Type 2 opens the buff list. Types 0 and 1 need a player for their figures and show nothing
    // without one; other values just play the click.
    if (type == 2) {
        gm->GetPanel(PanelId::bufflistui).Open();
    } else if (type == 0 || type == 1) {
        auto player = gm->GetGameData().GetPlayer();
        if (!player) return;
        HelpUI::ShowHelp(type == 0 ? GainHelpText(*player) : BattleHelpText(*player));
    }
}

namespace {
// A rate or a factor that the help shows as a plain number.
std::string Plain(double v) { return fmt::format("{:.4g}", v); }
}  // namespace

// One rate calculation feeds every line, so the figures agree with each other. The argument order
// has to match the placeholders of each text. Plain keeps four significant digits: 1.23456 shows
// as 1.235 and 123456 as 1.235e+05.
std::string MainFunUI::GainHelpText(PeoInfo& p) {
    const ResAddRateConfig r = p.CalcResAddRate(true);
    auto n = [](double v) { return Util::FormatNum(v); };
    auto a = [](double v) { return GfManager::FormatAttrValue(v, false); };
    return TextTable::Format(
        Txt::HelpGainJoin,
        TextTable::Format(Txt::HelpGainLingshi, n(r.lingshi_cur_an), n(r.lingshi_init_an), r.ll_layer_step,
                          a(r.lingshi_rate), Plain(r.lh_addrate), Plain(r.card_addlingshirate)),
        TextTable::Format(Txt::HelpGainXiuwei, n(r.xiuwei_cur_an), n(r.xiuwei_init_an), r.ll_layer_step,
                          a(r.xiuwei_rate), Plain(r.lg_xiaolv), Plain(r.lh_addrate)),
        TextTable::Format(Txt::HelpGainBattleExp, n(r.battleexp_cur_an), n(r.battleexp_init_an), r.ll_layer_step,
                          a(r.battleexp_rate), Plain(r.lg_xiaolv), Plain(r.lh_addrate)),
        TextTable::Format(Txt::HelpGainLunhui, Plain(r.lh_lvlrate), Plain(r.lh_agerate)),
        TextTable::Format(Txt::HelpGainCard, Plain(r.card_addlingshirate)));
}

std::string MainFunUI::BattleHelpText(const PeoInfo& p) {
    std::map<BonusSource, AttrBonusSet> sets;
    AttrDict totals;
    // The call fills the bonuses by source as well as their totals; the rates below are computed
    // from the totals.
    PeoManager::CollectAttrBonus(p, sets, totals);
    const LunhuiRates lh = p.GetLunhuiRates();
    const JingjieInfo j = p.GetJingjie();
    // Results and the factors behind them come from one call, so each help line explains the very
    // number it shows.
    const BattleAddRateInfo i = PeoManager::CalcBattleRates(j.biglvl, j.smalllvl, lh.lvlRate, lh.ageRate, totals);
    const BaseBattleInfo b = PeoManager::GetBaseBattleInfo();
    auto n = [](double v) { return Util::FormatNum(v); };
    auto a = [](double v) { return GfManager::FormatAttrValue(v, false); };
    const std::string sum = Plain(lh.sum);
    return TextTable::Format(
        Txt::HelpBattleJoin,
        TextTable::Format(Txt::HelpBattleHp, n(i.hp), Plain(b.hp), a(i.lvl_hprate), a(i.other_hprate), sum),
        TextTable::Format(Txt::HelpBattleAttack, n(i.attack), Plain(b.attack), a(i.lvl_attackrate),
                          a(i.other_attackrate), sum),
        TextTable::Format(Txt::HelpBattleDefense, n(i.defense), Plain(b.defense), a(i.lvl_defenserate),
                          Plain(i.other_defenserate), sum),
        TextTable::Format(Txt::HelpBattleSpeed, n(i.sudu), Plain(b.sudu), a(i.other_sudu), sum),
        TextTable::Format(Txt::HelpBattleCrit, n(i.baoji), Plain(b.baoji), a(i.other_baoji), sum),
        TextTable::Format(Txt::HelpBattleToughness, n(i.renxing), Plain(b.renxing), a(i.other_renxing), sum),
        TextTable::Format(Txt::HelpBattleDodge, n(i.shanbi), Plain(b.shanbi), a(i.other_shanbi), sum),
        // The hit line shows the base speed as its base, as the rules have it.
        TextTable::Format(Txt::HelpBattleHit, n(i.mingzhong), Plain(b.sudu), a(i.other_mingzhong), sum),
        TextTable::Format(Txt::HelpBattleLunhui, Plain(lh.lvlRate), Plain(lh.ageRate)));
}

// Flips the clock except when time must not run: with a dead player or a due tianjie, halted is
// set to true rather than flipped, so repeated presses cannot start time. Death is tested first
// and goes through CheckPlayerDead, while the tianjie gets a notice. Without a player the clock
// still flips.
void MainFunUI::TogglePause() {
    PlaySound(SoundId::btn);
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    auto player = data.GetPlayer();
    if (player && player->IsDead()) {
        gm->CheckPlayerDead(true);
        data.tickManager.halted = true;
    } else if (player && player->IsTianjieDue()) {
        Notice(TextTable::GetText(Txt::TianjieBlocksTime));
        data.tickManager.halted = true;
    } else {
        data.tickManager.halted = !data.tickManager.halted;
        // Repaints at once, so the running and halted marks follow the press.
        RefreshMainFun();
    }
}

// ---- badges ---------------------------------------------------------------------

eng::Button* MainFunUI::GetBadgeButton(BadgeId id) const {
    // Looked up with find, which adds no entry; an id with no button gives null, and SetBadge then
    // does nothing.
    auto it = badges.find(id);
    return it == badges.end() ? nullptr : it->second;
}

void MainFunUI::SetBadge(BadgeId id, bool on) {
    eng::Button* button = GetBadgeButton(id);
    if (!button) return;
    eng::Node* badge = button->node().Find(kBadgeChild);
    if (!badge) return;
    badge->SetActive(on);
    // The button's node name is the tween id, so badge buttons need different names, or switching
    // one badge would stop another's pulse.
    const std::string& tweenId = button->node().Name();
    // An earlier pulse is stopped first, or switching a badge on twice would run two tweens on one
    // node. The scale is reset next because the kill can leave it anywhere between 0.8 and 1.
    eng::Tweens::Kill(tweenId);
    badge->Rect().SetLocalScale({1.f, 1.f});
    if (!on) return;  // a hidden badge needs no pulse
    // Shrinks to 0.8 in one second and returns to 1 in the next, so each round ends where the
    // following one starts.
    eng::Tween::Sequence()
        .Append(eng::Tween::ScaleTo(*badge, kBadgePulseScale, kBadgePulseSeconds))
        .Append(eng::Tween::ScaleTo(*badge, 1.f, kBadgePulseSeconds))
        .SetLoops(kBadgePulseLoops)
        .SetId(tweenId)
        .Play();
}

void MainFunUI::RefreshBadges() {
    // The achievements and the market light their own badges as their state
    // changes; the advert boxes show whether today's claims are left, the
    // world boss whether today's tries are.
    SetBadge(BadgeId::ads_ls, PlayAdsUI::CanWatchAd(CurrencyType::lingshi));
    SetBadge(BadgeId::ads_xy, PlayAdsUI::CanWatchAd(CurrencyType::xianyu));
    // Without game data the tries cannot be counted, and the boss badge keeps its state.
    if (GameData* data = CurrentGameData()) SetBadge(BadgeId::boss, BossUI::HasTriesLeft(*data));
}

// ---- texts ------------------------------------------------------------------------

std::string MainFunUI::RealmTierTitle(int32_t bigLvl) { return TextTable::GetText(Txt::RealmTierTitles, bigLvl / 8); }

// Describes the unit with the current player's name, age, realm and elements; with no game or
// player the text is empty.
std::string MainFunUI::FormatUnitSummary(const BattleUnit& unit) {
    GameData* data = CurrentGameData();
    auto player = data ? data->GetPlayer() : nullptr;
    if (!player) return std::string();
    return FormatUnitSummary(unit, *player);
}

// The combat power comes from the unit and everything else from the character, so the caller has
// to pass two that belong together.
std::string MainFunUI::FormatUnitSummary(const BattleUnit& unit, const PeoInfo& p) {
    const JingjieInfo j = p.GetJingjie();
    const std::string nameLine = Label(TextTable::GetText(Txt::CardName), p.GetName());
    // In the tianjie stage the age stands alone, without the lifespan.
    const std::string age = p.IsTianjieStage()
                                ? TextTable::FormatWith(kOneSlotFormat, p.GetAge())
                                : TextTable::FormatWith(kAgeNowMaxFormat, p.GetAge(), p.GetLifespan());
    const std::string ageLine = Label(TextTable::GetText(Txt::CardAge), age);
    // The tier title is picked by bigLvl / 8 in whole numbers: big levels 0 to 7 share title 0,
    // and 8 starts title 1.
    const std::string realmLine = Label(RealmTierTitle(j.biglvl), j.name);
    const std::string powerLine = Label(TextTable::GetText(Txt::CombatPower), Util::FormatNum(PeoInfo::GetZdl(unit)));
    const std::string s = TextTable::FormatWith(kFourLineFormat, nameLine, ageLine, realmLine, powerLine);

    // The strongest element; a tie goes to the later one.
    int strongest = 0;
    // Starts from element 0 and is replaced on equal points too: 3, 7, 7 followed by zeros picks
    // the third, and a character without points ends on the last element.
    int32_t best = p.GetLinggenPoint(static_cast<ElementType>(0));
    for (int e = 1; e < LinggenBar::kElementCount; ++e) {
        const int32_t v = p.GetLinggenPoint(static_cast<ElementType>(e));
        if (v >= best) {
            best = v;
            strongest = e;
        }
    }
    const eng::Color c = LinggenBar::GetElementStyle(strongest);
    return TextTable::FormatWith(kElementStyleFormat, c.r, c.g, c.b, s);
}

// ---- repaint ----------------------------------------------------------------------

void MainFunUI::RefreshMainFun() {
    // Without a game or a player the repaint returns before it touches a widget, so whatever was
    // painted last stays.
    GameData* data = CurrentGameData();
    if (!data) return;
    auto player = data->GetPlayer();
    if (!player) return;
    PeoInfo& p = *player;
    TickManager& clock = data->tickManager;

    versionText->SetText(TipsBoxUI::VersionSlotLine());
    const int32_t day = data->GetDay();
    dateText->SetText(TextTable::Format(Txt::CalendarDate, data->GetYear(), day, Util::GetDaysPerYear()));
    // Divided as floats, since whole numbers would give 0 for any day before the last; day 90 of a
    // 360-day year would give 0.25.
    daySlider->SetValueWithoutNotify(static_cast<float>(day) / static_cast<float>(Util::GetDaysPerYear()));
    haltedMark->SetActive(clock.halted);
    runningMark->SetActive(!clock.halted);
    ticksText->SetText(TextTable::Format(Txt::TicksPerSecond, clock.GetTickSpeed(true).first));
    speedLineText->SetText(TextTable::FormatWith(kOneSlotFormat, TextTable::GetText(Txt::SpeedUp)));

    const JingjieInfo j = p.GetJingjie();
    gender0->SetActive(!p.GetGender());
    gender1->SetActive(p.GetGender());
    const bool dead = p.IsDead();
    deadMark->SetActive(dead);
    reviveButton->SetActive(dead);
    const int n = PeoManager::GetJingjieCount();
    // Hidden when no higher level is left: with 10 realms it still shows at big level 9 below the
    // highest small level, hides at that level, and is hidden from 10 up.
    tupoButton->SetActive(j.biglvl < n && !(j.biglvl == n - 1 && j.smalllvl == JingjieInfo::kSmallLvlCount));

    // The rates and the battle unit are computed once per repaint and shared by the bars and texts
    // below, so these cannot disagree.
    const ResAddRateConfig r = p.CalcResAddRate(false);
    const BattleUnit u = PeoManager::MakeBattleUnit(p);
    summaryText->SetText(FormatUnitSummary(u, p));

    aptitudeRadar->ShowAptitudes(p, p.GetTianfuLvl());
    // The list is a member so its storage is reused from tick to tick, and it is emptied first so
    // no points of the last repaint remain.
    linggenScratch.clear();
    const int32_t elements = p.GetLinggenPoints(linggenScratch);
    linggenBar->ShowPoints(linggenScratch, JingjieInfo::GetLinggenTotalCap(p.GetLinggenLvl()));
    linggenQualityText->SetText(
        TextTable::FormatWith(kOneSlotFormat, JingjieInfo::GetLinggenQualityText(j.biglvl, elements)));

    const bool tianjieStage = p.IsTianjieStage();
    tianjieButton->SetActive(tianjieStage);
    if (tianjieStage) {
        const std::string& t = TextTable::GetText(PeoManager::GetTianjieNameIds(j.biglvl).first);
        // Cuts by characters, since a cut inside a UTF-8 character would break it. A name of four
        // Chinese characters at three bytes each is 12 bytes long and is cut at 6; a name of two
        // or fewer leaves the second part empty.
        const size_t cut = CodePointPrefix(t, 2);
        tianjieTitleText->SetText(
            TextTable::FormatWith(kTianjieTitleFormat, std::string_view(t).substr(0, cut),
                                  std::string_view(t).substr(cut)));
        tianjieStageText->SetText(PeoManager::GetTianjieStageText(p.GetTianjieStage()));
        const int64_t countdown = p.GetTianjieCountdown();
        // A countdown of 1 or more is split into years and days; 0 and below show the arrival
        // text.
        if (countdown >= 1) {
            const YearDay yd = Util::SplitYearDay(countdown);
            tianjieCountdownText->SetText(TextTable::Format(Txt::TianjieCountdown,
                                                            TextTable::FormatYearDay(yd.year, yd.day)));
        } else {
            tianjieCountdownText->SetText(TextTable::FormatWith(kOneSlotFormat,
                                                                TextTable::GetText(Txt::TianjieArrived)));
        }
    }

    dungeonHeaderText->SetText(Label(TextTable::GetText(Txt::MijingHeader), kEmptyText));
    DungeonData& d = data->dungeonManager.GetCurDungeon();
    const auto [id, beaten, layers] = d.GetTrialInfo();
    // The maximum of each bar comes from the rates computed above; a need of 0 paints an empty
    // bar.
    SetProgressBar(xiuweiBar, Txt::Xiuwei, p.GetXiuweiTrack().GetExp(), r.xiuwei_set_sn);
    SetProgressBar(battleExpBar, Txt::BattleExp, p.GetBattleExpTrack().GetExp(), r.battleexp_set_sn);

    ratesText->SetText(
        TextTable::FormatWith(kFourLineFormat,
                              Label(TextTable::GetText(Txt::TrialProgress),
                                    DungeonManager::GetStageTitle(id, beaten, layers)),
                              Label(TextTable::GetText(Txt::CurrencyLingshi), TextTable::FormatRate(r.lingshi_cur_an)),
                              Label(TextTable::GetText(Txt::Xiuwei), TextTable::FormatRate(r.xiuwei_cur_an)),
                              Label(TextTable::GetText(Txt::BattleExp), TextTable::FormatRate(r.battleexp_cur_an))));

    const BigNum& lingshi = p.GetMoney(CurrencyType::lingshi);
    const bool cleared = d.IsTrialCleared();
    trialButton->node().SetActive(!cleared);
    // A cleared trial hides its button, and the next layer's title and cost are not asked for.
    if (!cleared) {
        // beaten counts finished layers, so the one on offer is beaten + 1: after 4 the title
        // names layer 5.
        trialTitleText->SetText(TextTable::FormatWith(kTwoPartFormat, TextTable::GetText(Txt::TrialChallenge),
                                                      DungeonManager::GetStageText(beaten + 1, layers)));
        const BigNum cost = d.GetChallengeCost();
        trialCostText->SetText(TextTable::FormatCost(CurrencyType::lingshi, cost, lingshi));
        // Tested as not less than, so holding exactly the cost is enough; the ring roll below uses
        // the same test.
        trialButton->SetInteractable(!(lingshi < cost));
    }
    const BigNum ringCost = d.GetLingHuanCost();
    ringCostText->SetText(TextTable::FormatCost(CurrencyType::lingshi, ringCost, lingshi));
    ringRollButton->SetInteractable(!(lingshi < ringCost));
    const auto [ringLo, ringHi] = d.GetLingHuanRange();
    ringRangeText->SetText(TextTable::Format(Txt::LingHuanRange, ringLo, ringHi));

    attrHeaderText->SetText(Label(TextTable::GetText(Txt::AttrHeader), kEmptyText));
    auto num = [](double v) { return Util::FormatDouble(v); };
    attrText0->SetText(TextTable::FormatWith(kFourLineFormat, Label(TextTable::GetText(Txt::AttrHp), num(u.hp)),
                                             Label(TextTable::GetText(Txt::AttrAtk), num(u.attack)),
                                             Label(TextTable::GetText(Txt::AttrDef), num(u.defense)),
                                             Label(TextTable::GetText(Txt::AttrSudu), num(u.sudu))));
    attrText1->SetText(TextTable::FormatWith(kFourLineFormat, Label(TextTable::GetText(Txt::AttrBaoji), num(u.baoji)),
                                             Label(TextTable::GetText(Txt::AttrRengxing), num(u.renxing)),
                                             Label(TextTable::GetText(Txt::AttrShanbi), num(u.shanbi)),
                                             Label(TextTable::GetText(Txt::AttrMingzhong), num(u.mingzhong))));

    lingshiText->SetText(Label(TextTable::GetCurrencyName(CurrencyType::lingshi), Util::FormatBigNum(lingshi)));
    xianyuText->SetText(Label(TextTable::GetCurrencyName(CurrencyType::xianyu),
                              Util::FormatBigNumText(p.GetMoney(CurrencyType::xianyu))));

    RefreshExplore();
    RefreshSlots(p);
}

void MainFunUI::RefreshExplore() {
    GameData* data = CurrentGameData();
    if (!data || !data->GetPlayer()) return;
    DungeonData& d = data->dungeonManager.GetCurDungeon();
    const auto [left, perPeriod] = d.GetEntries();
    exploreNameText->SetText(
        TextTable::FormatWith(kExploreNameFormat, d.GetMijingName(), TextTable::Format(Txt::ExploreLeft, left)));
    const YearDay yd = Util::SplitYearDay(d.GetEntryCooldown());
    exploreCooldownText->SetText(TextTable::Format(Txt::ExploreRecovery, TextTable::FormatYearDay(yd.year, yd.day),
                                                   perPeriod));
    // With no entries left the button is off, while the line above still tells the time to the
    // next recovery.
    exploreButton->SetInteractable(left > 0);
}

void MainFunUI::RefreshSlots(const PeoInfo& p) {
    const auto [big, small] = p.GetLvlPair();
    // Big and small level are folded into one total here and for each slot's requirement, so a
    // single comparison decides the unlock.
    const int32_t have = PeoManager::ToTotalLvl(big, small);
    for (int s = 0; s < kSlotCount; ++s) {
        SlotWidgets& w = slots[static_cast<size_t>(s)];
        const auto slot = static_cast<EqmSlot>(s);
        const std::string slotName = EqmManager::GetSlotName(slot);
        w.label->node().SetActive(true);
        w.label->SetText(TextTable::FormatWith(kSlotLabelFormat, slotName));
        const auto [ub, us] = EqmManager::GetSlotUnlockLvl(slot);
        // The lock text and the pair of name and label exclude each other. Each branch below calls
        // this, so a slot that changed since the last repaint drops its old texts.
        auto show = [&](bool lock) {
            w.lock->node().SetActive(lock);
            w.name->node().SetActive(!lock);
            w.label->node().SetActive(!lock);
        };
        // A locked slot ends here, with its button off and without a look at what is equipped.
        if (have < PeoManager::ToTotalLvl(ub, us)) {
            w.lock->SetText(TextTable::FormatWith(kLockFormat, PeoManager::GetJingjieInfo(ub, us).name,
                                                  TextTable::GetText(Txt::UnlocksSuffix)));
            show(true);
            w.button->SetInteractable(false);
            continue;
        }
        if (auto e = p.GetEquippedEqm(s)) {
            show(false);
            // A perfect item's name gets its own format, and the plain slot name in the label
            // gives way to a title made from grade, quality and slot.
            w.name->SetText(e->IsPerfect() ? GfListUI::FormatPerfectName(e->GetName()) : e->GetName());
            w.label->SetText(TextTable::FormatWith(kSlotLabelFormat,
                                                   EqmManager::GetEqmTitle(e->GetGrade(), e->GetQuality(), slot)));
        } else {
            // The lock text also serves an empty slot, but the button stays on so the slot can be
            // pressed.
            w.lock->SetText(TextTable::Format(Txt::EqmSlotEmpty, slotName));
            show(true);
        }
        // Switched on explicitly, since an earlier repaint may have turned it off while the slot
        // was locked.
        w.button->SetInteractable(true);
    }
}

// ---- generated opponents ----------------------------------------------------------

BattleUnit MainFunUI::MakeStageEnemy(int32_t big, int32_t stages, int32_t stage) {
    // This function and the three after it pass their arguments on unchanged, so the rules for
    // generated opponents are to be changed in EnemyGenerator.
    return EnemyGenerator::MakeStageEnemy(big, stages, stage);
}

BattleUnit MainFunUI::MakeEnemy(int32_t big, int32_t small, int32_t seed, float addrate) {
    return EnemyGenerator::MakeEnemy(big, small, seed, addrate);
}

void MainFunUI::AddEnemyAttrBonus(AttrDict& attrs, int32_t big, int32_t small, int32_t seed, float addrate) {
    EnemyGenerator::AddEnemyAttrBonus(attrs, big, small, seed, addrate);
}

void MainFunUI::AddEnemyRealmBonus(AttrDict& attrs, int32_t big, int32_t small, float addrate) {
    EnemyGenerator::AddEnemyRealmBonus(attrs, big, small, addrate);
}

}  // namespace lingtai
