// The main screen's actions that change the game directly: the trial stage
// fought on the battle panel, the spirit-ring roll, revival and the choice of
// the piece worn in an equipment slot.
#include "game/screens/ui/MainFunUI.h"

#include "engine/core/Random.h"
#include "game/battles/DungeonData.h"
#include "game/battles/DungeonManager.h"
#include "game/battles/ui/ChallengeBattle.h"
#include "game/battles/ui/ShaoDangUI.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/EqmData.h"
#include "game/items/EqmManager.h"
#include "game/items/GfManager.h"
#include "game/items/ItemManager.h"
#include "game/items/ui/EqmListUI.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/TipsBoxInfo.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace lingtai {

namespace {

// The game manager and a living player, or null (the dead-player guard has
// then told the player why).
GameManager* LivingPlayerAction() {
    GameManager* gm = GameManager::Instance();
    // A non-null result also proves that a player exists, so callers dereference GetPlayer()
    // without checking it again.
    if (!gm || !gm->GetGameData().GetPlayer()) return nullptr;
    if (gm->CheckPlayerDead(true)) return nullptr;
    return gm;
}

}  // namespace

// ---- secret realm ----------------------------------------------------------------

void MainFunUI::ExploreDungeon() {
    PlaySound(SoundId::btn);
    GameManager* gm = LivingPlayerAction();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    DungeonData& d = data.dungeonManager.GetCurDungeon();
    // The first half of the entry pair is tested before the save, so a press with no entries left
    // only shows a notice and neither saves nor starts a run.
    if (d.GetEntries().first <= 0) {
        Notice(TextTable::GetText(Txt::NoEntriesLeft));
        return;
    }
    // Saving comes before both branches, so the stored state is the one from before the sweep or
    // run began.
    data.Save();
    if (d.sweepUnlocked) {
        // The count is read once, so the report and the sweep itself work on the same n. The sweep
        // path stays off the dungeon panel, which is opened only for a run fought by hand.
        const int64_t n = d.GetSweepCount();
        gm->GetPanelAs<ShaoDangUI>(PanelId::shaodangui).ShowSweepReport(d, n);
        d.StartSweep(n);
    } else {
        d.StartRun();
        gm->GetPanel(PanelId::mijingui).Open();
    }
}

// ---- trial stage ---------------------------------------------------------------

void MainFunUI::ChallengeTrial() {
    PlaySound(SoundId::btn);
    GameManager* gm = LivingPlayerAction();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    PeoInfo& p = *data.GetPlayer();
    DungeonData& d = data.dungeonManager.GetCurDungeon();
    // A cleared trial ends here silently, ahead of the save and the payment, so the press costs
    // nothing.
    if (d.IsTrialCleared()) return;
    // Saved before anything is paid: a crash in the fight loses nothing.
    data.Save();
    // The fight is built only after the payment went through; a refused payment returns with
    // nothing started.
    if (!p.SpendMoney(CurrencyType::lingshi, d.GetChallengeCost(), true)) return;

    // beaten counts the stages already won, so the one to fight is beaten + 1: with beaten at 4,
    // the enemy and the title are both made for stage 5.
    const auto [id, beaten, layers] = d.GetTrialInfo();
    BattleUnit player = PeoManager::MakeBattleUnit(p);
    player.side = BattleSide::left;
    BattleUnit enemy = MakeStageEnemy(id, layers, beaten + 1);
    enemy.name = d.GetConfig().yaoshou_name;
    const std::string title = TextTable::FormatWith(kBattleChallengeFormat, TextTable::GetText(Txt::BattleChallenge),
                                                    DungeonManager::GetStageTitle(id, beaten + 1, layers));
    // id and beaten are copied into the callback, so the result is credited to the stage that was
    // paid for even if the current dungeon has changed by then. The callback also keeps a bare
    // this, so the panel must still exist when the battle closes.
    ChallengeBattle::Start(title, player, enemy, false, nullptr, [this, id = id, beaten = beaten](int wins, int count) {
        OnTrialBattleClosed(id, beaten, wins, count);
    });
}

// Builds the reward rows from the count before the win, beaten and not beaten + 1. The three stuff
// rows share one range whose top is one past hi: lo 3 and hi 5 give a row of 3 to 6. The other two
// rows carry equal bounds, which marks a fixed amount. The + 1 is done in 64 bits so that the
// largest hi cannot overflow.
std::vector<MainFunUI::RewardRow> MainFunUI::GetTrialRewardRows(int32_t id, int32_t beaten) {
    const auto [lo, hi] = DungeonManager::GetStageStuffRange(id, beaten);
    const int32_t gfqh = GfManager::GetGfqhReward(id, beaten).first;
    const int32_t eqmqh = EqmManager::GetEqmqhReward(id, beaten).first;
    const int32_t top = Util::ClampToInt(int64_t{hi} + 1);
    return {{ItemId::stuff_tf_uplvl, lo, top},
            {ItemId::stuff_lg_uplvl, lo, top},
            {ItemId::stuff_jm_uplvl, lo, top},
            {ItemId::stuff_gfqh, gfqh, gfqh},
            {ItemId::stuff_eqmqh, eqmqh, eqmqh}};
}

// Settles a trial once its battle closes. Only a full set of wins counts, so wins must equal
// count; anything else pays no reward and leaves the layer where it was.
void MainFunUI::OnTrialBattleClosed(int32_t id, int32_t beaten, int wins, int count) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    if (wins == count) {
        std::string lines;
        for (const RewardRow& row : GetTrialRewardRows(id, beaten)) {
            int64_t n = row.low;
            // Equal bounds mean a fixed amount, so n stays at row.low and no random draw is made.
            if (row.low < row.high) n = eng::Random::Range(row.low, row.high);
            data.itemManager.AddItem(row.item, 0, n);
            const std::string line = TextTable::FormatWith(kRewardLineFormat,
                                                           ItemManager::GetItemConfig(row.item, 0).GetName(), n);
            // The first line stands alone and each later one is joined behind the separator, so
            // the list neither starts nor ends with one.
            lines = lines.empty() ? line : TextTable::FormatWith(kRewardSeparatorFormat, lines, line);
        }
        TipsBoxInfo info;
        info.des = TextTable::FormatWith(kRewardBoxFormat, TextTable::GetText(Txt::TrialWonRewards), lines);
        info.btnTitle[0] = TextTable::GetText(Txt::ButtonConfirm);
        info.onClickEvent = [this](int32_t button) {
            if (button == 0) RefreshMainFun();
            return 0;
        };
        gm->ShowMessageBox(info);
        // The record is looked up by the id kept from the start of the fight, not taken from the
        // current dungeon. If it is not found, the layer does not advance, but the rewards and the
        // achievement still count.
        if (DungeonData* d = data.dungeonManager.FindRecord(id)) d->NextTrialLayer();
        data.achieveManager.AddAchieveProgress(AchieveType::tiaozhan_ll, 1);
    } else {
        Notice(TextTable::GetText(Txt::TrialLost));
    }
    // Runs after a win and after a loss; on a win the screen is refreshed now and again when the
    // reward box is confirmed.
    RefreshMainFun();
}

// ---- spirit ring ----------------------------------------------------------------

void MainFunUI::RollLingHuan() {
    PlaySound(SoundId::btn);
    GameManager* gm = LivingPlayerAction();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    PeoInfo& p = *data.GetPlayer();
    DungeonData& d = data.dungeonManager.GetCurDungeon();
    const int32_t id = d.GetDungeonId();
    // The cost is paid before the draw, so it is spent even when the roll does not raise the ring.
    if (!p.SpendMoney(CurrencyType::lingshi, d.GetLingHuanCost(), true)) return;

    const auto [lo, hi] = d.GetLingHuanRange();
    // Drawing up to hi + 1 and cutting the fraction gives hi a full share of the range: with 10 to
    // 20, a draw of 20.7 becomes 20. The outer min turns a draw of exactly 21 back into 20, and
    // SatAdd keeps the largest hi from wrapping.
    const float drawn = eng::Random::Range(static_cast<float>(lo), static_cast<float>(Util::SatAdd(hi, 1)));
    int64_t v = std::min(Util::SaturateToLong(std::trunc(static_cast<double>(drawn))), hi);
    const int64_t fill = p.GetLinghuanFill(id);
    const std::string note = TextTable::Format(Txt::LingHuanBonusNote, kLingHuanBonus);
    // A draw below the present fill is not wasted: it is replaced by the fill plus the bonus,
    // capped at hi. With a fill of 80 and hi at 100, a draw of 30 ends at 80 + kLingHuanBonus, or
    // at 100 if that is less.
    if (v < fill) v = std::min(Util::SatAdd(fill, kLingHuanBonus), hi);
    const bool rose = p.SetLinghuanFill(id, v);
    const std::string a = TextTable::Format(Txt::LingHuanRolled, v);
    std::string message;
    if (rose) {
        message = TextTable::FormatWith(kRingRoseFormat, a, TextTable::Emphasize(TextTable::GetText(Txt::LingHuanRose)),
                                        note);
        // Tested only when the fill rose, so rolls that leave a full ring unchanged add nothing to
        // the achievement.
        if (v == PeoManager::GetLinghuanRange(id).second)
            data.achieveManager.AddAchieveProgress(AchieveType::linghuan_full, 1);
    } else {
        message = TextTable::FormatWith(kRingKeptFormat, a, note);
    }
    Notice(message);
}

// ---- revival --------------------------------------------------------------------

void MainFunUI::AskRevive() {
    PlaySound(SoundId::btn);
    GameManager* gm = GameManager::Instance();
    auto p = gm ? gm->GetGameData().GetPlayer() : nullptr;
    // LivingPlayerAction cannot serve here, as it turns away the dead player this action is meant
    // for. A living player gets no box.
    if (!p || !p->IsDead()) return;
    const ReviveCost cost = p->GetReviveCost(p->GetBigLvl());
    TipsBoxInfo info;
    info.des = TextTable::Format(Txt::ReviveAsk, cost.revivals);
    info.btnTitle[0] = TextTable::FormatWith(kReviveCaptionFormat, TextTable::GetText(Txt::ReviveButton),
                                             TextTable::FormatCost(CurrencyType::xianyu, BigNum::FromLong(cost.cost),
                                                                   p->GetMoney(CurrencyType::xianyu)));
    info.btnTitle[1] = TextTable::GetText(Txt::ButtonCancel);
    info.onClickEvent = [this](int32_t button) { return OnReviveChoice(button); };
    gm->ShowMessageBox(info);
}

// Button 0 is the paid revival and any other button changes nothing. The result is 1 only when the
// payment is refused, and 0 on every other path.
int32_t MainFunUI::OnReviveChoice(int32_t button) {
    if (button != 0) return 0;
    GameManager* gm = GameManager::Instance();
    auto p = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!p) return 0;
    // Already revived (a second press of a box left open): nothing more to pay.
    if (!p->IsDead()) return 0;
    // The cost is worked out again at the press, so the charge follows the player's state now and
    // not the figure shown on the button.
    const ReviveCost cost = p->GetReviveCost(p->GetBigLvl());
    if (!p->SpendMoney(CurrencyType::xianyu, BigNum::FromLong(cost.cost), true)) return 1;
    // Reached only after the payment succeeded, so a refused payment leaves the player dead.
    p->Revive();
    Notice(TextTable::GetText(Txt::Revived));
    RefreshMainFun();
    return 0;
}

// ---- equipment slots -----------------------------------------------------------

void MainFunUI::PickEqmSlot(EqmSlot slot) {
    PlaySound(SoundId::btn);
    GameManager* gm = GameManager::Instance();
    auto p = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!p) return;
    const auto [big, small] = p->GetLvlPair();
    const auto [ub, us] = EqmManager::GetSlotUnlockLvl(slot);
    // Both level pairs are turned into total levels, so one comparison covers the big and the
    // small level together. A slot still locked is ignored without a notice.
    if (PeoManager::ToTotalLvl(big, small) < PeoManager::ToTotalLvl(ub, us)) return;
    auto worn = p->GetEquippedEqm(static_cast<int32_t>(slot));
    // The id of the piece worn now is kept for the callback, with kNoPiece for an empty slot;
    // OnEqmPicked compares the choice with it.
    const int32_t wornId = worn ? worn->GetId() : kNoPiece;
    auto& list = gm->GetPanelAs<EqmListUI>(PanelId::eqmlistui);
    list.OpenEqmList(TextTable::Format(Txt::EqmPickTitle, EqmManager::GetSlotName(slot)), 0, 1, slot, -1);
    list.onEqmSelEvent = [this, slot, wornId](const EqmListUI::EqmList& picked) {
        return OnEqmPicked(slot, wornId, picked);
    };
}

// Applies the choice from the list. With piece 7 worn, picking 7 takes it off and picking 9 swaps
// it for 9; with an empty slot the pick is simply put on. Only the first entry is used, and an
// empty selection changes nothing.
int32_t MainFunUI::OnEqmPicked(EqmSlot slot, int32_t wornId, const std::vector<std::shared_ptr<EqmData>>& list) {
    GameManager* gm = GameManager::Instance();
    auto p = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!p || list.empty() || !list.front()) return 0;
    const EqmData& x = *list.front();
    const std::string n = EqmManager::GetSlotName(slot);
    const auto s = static_cast<int32_t>(slot);
    // Checked before anything is unequipped, so a piece of another slot leaves the worn one in
    // place.
    if (x.GetSlot() != slot) {
        Notice(TextTable::Format(Txt::EqmWrongSlot, n));
        return 1;
    }
    if (wornId != kNoPiece) {
        if (wornId == x.GetId()) {
            Notice(TextTable::Format(Txt::EqmTakenOff, n));
            p->UnequipEqm(s);
            RefreshMainFun();
            return 0;
        }
        Notice(TextTable::Format(Txt::EqmReplaced, n));
        // The old piece leaves the slot before the shared EquipEqm call below puts the new one in.
        p->UnequipEqm(s);
    } else {
        Notice(TextTable::Format(Txt::EqmPutOn, n));
    }
    p->EquipEqm(s, x.GetId());
    RefreshMainFun();
    return 0;
}

}  // namespace lingtai
