/*
 * Runs the world-boss panel: it counts the day's attempts, builds a boss from the player's own
 * figures and turns the damage dealt into a reward. StartBossFight uses up an attempt and hands
 * both fighters to ChallengeBattle under the timed rule; closing the battle panel leads to
 * OnFightClosed. That reads the damage back from the battle panel, and CalcBossReward places it
 * between the thresholds of BuildDamageTiers and interpolates the payouts. The fight member must
 * outlast the battle, since the result text reads the realm stored in it.
 */
#include "game/battles/ui/BossUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/battles/ui/ChallengeBattle.h"
#include "game/characters/EnemyGenerator.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/EqmManager.h"
#include "game/items/GfManager.h"
#include "game/items/ItemManager.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/TipsBoxInfo.h"
#include "game/shell/Util.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/state/GameData.h"

#include <algorithm>
#include <cmath>

namespace lingtai {

namespace {

constexpr float kLingshiFactor = 1.0f / 350.0f;
constexpr double kStoneShare = 0.02;

// Takes the point u of the way from lo to hi, keeps 2 percent of it and cuts that to a whole
// number, with 1 as the least. For lo 100, hi 220 and u 0.5 that is 160, then 3.2, so 3.
int64_t StoneCount(float u, int64_t lo, int64_t hi) {
    const float v = (u * static_cast<float>(hi - lo) + static_cast<float>(lo)) * static_cast<float>(kStoneShare);
    const int64_t n = static_cast<int64_t>(v);
    return v < 2.0f ? 1 : n;
}

}  // namespace

// ---- rules -------------------------------------------------------------------------

bool BossUI::HasTriesLeft(const GameData& data) { return data.GetBossCount() < kDailyFights; }

// Later calls return the list filled by the first, so the thresholds stay fixed for the run. Index
// k is the realm number, which CalcBossReward reuses as the tier.
const std::vector<double>& BossUI::BuildDamageTiers() {
    static std::vector<double> tiers;
    if (!tiers.empty()) return tiers;
    const int32_t c = JingjieInfo::kSmallLvlCount;
    for (int32_t k = 0; k < PeoManager::GetJingjieCount(); ++k) {
        tiers.push_back(10.0 * EnemyGenerator::MakeEnemy(k, c, c + 821 * k, 1.0f).attack);
    }
    return tiers;
}

std::pair<float, int64_t> BossUI::GetTierRate(int32_t tier) { return {kLingshiFactor, 400 + 100 * int64_t{tier}}; }

BossFaillInfo BossUI::CalcBossReward(double damage, PeoManager& roster) {
    const std::vector<double>& t = BuildDamageTiers();
    const int32_t n = static_cast<int32_t>(t.size());
    // Searches from the top for the highest threshold the damage reaches. The negated comparison
    // also steps past a damage that is not a number, which then ends at -1 and gets the minimum
    // reward.
    int32_t i = n - 1;
    while (i >= 0 && !(t[static_cast<size_t>(i)] <= damage)) --i;
    if (i < 0) return {BigNum::FromLong(1), 1, 1, 1, -1};
    const double lo = t[static_cast<size_t>(i)];
    // The top realm has no next threshold, so its span runs to twice its own. With lo 1000, hi
    // 3000 and damage 1500, u is 0.25; the cap at 1 keeps damage beyond the top span at that
    // span's upper payout.
    const double hi = i < n - 1 ? t[static_cast<size_t>(i + 1)] : 2 * lo;
    const float u = static_cast<float>(std::min((damage - lo) / (hi - lo), 1.0));
    const double f = static_cast<double>(GetTierRate(i).first);
    const double l0 = std::trunc(roster.GetRealmLingshi(i) * f);
    const int64_t g0 = GfManager::GetGfqhReward(i, 1).second;
    const int64_t e0 = EqmManager::GetEqmqhReward(i, 1).second;
    // For the top realm the upper payouts are double its own, matching the doubled threshold.
    double l1 = 2 * l0;
    int64_t g1 = 2 * g0;
    int64_t e1 = 2 * e0;
    if (i < n - 1) {
        l1 = std::trunc(roster.GetRealmLingshi(i + 1) * f);
        g1 = GfManager::GetGfqhReward(i + 1, 1).second;
        e1 = EqmManager::GetEqmqhReward(i + 1, 1).second;
    }
    const int64_t x0 = GetTierRate(i).second;
    // Valid for the top tier too, because GetTierRate is a formula and not a table. Tier 2 at u
    // 0.25 pays 600 + 0.25 * 100 = 625.
    const int64_t x1 = GetTierRate(i + 1).second;
    BossFaillInfo r;
    r.ls = Util::ToBigNum(static_cast<double>(u * static_cast<float>(l1 - l0) + static_cast<float>(l0)));
    r.xy = static_cast<int64_t>(u * static_cast<float>(x1 - x0) + static_cast<float>(x0));
    r.gf_qh_sp = StoneCount(u, g0, g1);
    r.eqm_qh_sp = StoneCount(u, e0, e1);
    r.hurtlvl = i;
    return r;
}

// Starts from an enemy of the top realm and overwrites its combat figures from the player's, so
// the boss scales with the challenger. A player with attack 500 and defense 80 meets 5,000,000 hit
// points and an attack of 81.
BattleUnit BossUI::MakeBoss(const BattleUnit& player) {
    const int32_t l = PeoManager::GetJingjieCount() - 1;
    const int32_t c = JingjieInfo::kSmallLvlCount;
    BattleUnit b = EnemyGenerator::MakeEnemy(l, c, 821 * (l + 1) + c - 821, 1.0f);
    b.side = BattleSide::right;
    b.name = TextTable::GetText(Txt::BossName);
    b.maxHp = player.attack * 10000;
    b.hp = b.maxHp;
    b.attack = player.defense + 1;
    b.defense = 1;
    b.baoji = 1;
    return b;
}

// ---- set-up ------------------------------------------------------------------------

void BossUI::Init() {
    BindButton(kBackPath, [this] { OnBackClick(); });
    triesText = Bind<eng::Text>(kTriesPath);
    extraText = Bind<eng::Text>(kExtraTriesPath);
    fightButton = BindButton(kFightPath, [this] { StartBossFight(); });
    fightCaption = Bind<eng::Text>(fightButton->node(), kButtonLabelChild);
    versionText = Bind<eng::Text>(kVersionPath);
    SetPausesTick(true);
    Close();
}

void BossUI::Open() {
    Refresh();
    BaseUI::Open();
}

void BossUI::Refresh() {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    triesText->SetText(TextTable::Format(Txt::BossTries, kTries));
    extraText->SetText(TextTable::Format(Txt::BossExtraTries, kExtraTries, Util::PickWeightedText()));
    const int32_t used = data.GetBossCount();
    fightCaption->SetText(TextTable::FormatWith(kFightFormat, TextTable::GetText(Txt::BossFight), used, kDailyFights));
    fightButton->SetInteractable(used < kDailyFights);
    versionText->SetText(TipsBoxUI::VersionSlotLine());
}

// ---- fights ------------------------------------------------------------------------

void BossUI::StartBossFight() {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    auto player = data.GetPlayer();
    if (!player || !HasTriesLeft(data)) return;
    // The attempt is spent before the fight begins, so it counts however the fight ends.
    data.AddBossCount();
    auto f = std::make_unique<Fight>();
    f->player = PeoManager::MakeBattleUnit(*player);
    f->jingjie = player->GetJingjie();
    f->boss = MakeBoss(f->player);
    fight = std::move(f);
    // The callback uses this address only for comparison, so a close belonging to a fight since
    // replaced pays nothing.
    Fight* shown = fight.get();
    ChallengeBattle::Start(TextTable::FormatWith(kBattleTitleFormat, TextTable::GetText(Txt::BattleChallenge), shown->boss.name),
                           shown->player, shown->boss, true, nullptr, [this, shown](int, int) {
                               if (fight.get() == shown) OnFightClosed();
                           });
}

void BossUI::OnFightClosed() {
    auto* gm = GameManager::Instance();
    if (!gm || !fight) return;
    GameData& data = gm->GetGameData();
    auto player = data.GetPlayer();
    if (!player) return;
    const double damage = ChallengeBattle::GetBossDamage();
    const BossFaillInfo r = CalcBossReward(damage, data.peoManager);
    player->AddMoney(CurrencyType::lingshi, r.ls);
    player->AddMoney(CurrencyType::xianyu, BigNum::FromLong(r.xy));
    std::string lines;
    // Each pass puts the text so far in front of a line break and the new item, so the list begins
    // with a break.
    for (auto [item, count] : {std::pair{ItemId::stuff_gfqh, r.gf_qh_sp}, {ItemId::stuff_eqmqh, r.eqm_qh_sp}}) {
        data.itemManager.AddItem(item, 0, count);
        lines = TextTable::FormatWith(kItemLineFormat, lines, ItemManager::GetItemConfig(item, 0).GetName(), count);
    }
    if (TipsBoxUI* box = gm->GetTipsBox()) {
        TipsBoxInfo info;
        info.des = TextTable::Format(Txt::BossResult, fight->jingjie.name, Util::FormatDouble(damage),
                                     PeoManager::GetJingjieName(r.hurtlvl), Util::FormatBigNum(r.ls), r.xy, lines);
        info.btnTitle[0] = TextTable::GetText(Txt::ButtonConfirm);
        info.onClickEvent = [this](int32_t button) {
            if (button != 0) return 1;
            Refresh();
            return 0;
        };
        box->ShowTips(info);
    }
    data.achieveManager.AddAchieveProgress(AchieveType::battle_sjboss, 1);
    Refresh();
}

void BossUI::OnBackClick() { CloseAndRefreshBelow(); }

}  // namespace lingtai
