/*
 * Carries a tribulation from the button press to the payout and repaints the panel around it. The
 * challenge and quick handlers check the countdown and meet in StartTianjie, which builds both
 * fighters, spends the pills and either resolves the duel at once or hands it to the battle panel.
 * Both routes end in OnTianjieResult, which pays and advances the stage after a win or shows the
 * defeat box. The static rules at the top work from their arguments and read no panel state. The
 * handlers fetch the player afresh from the current game data instead of keeping a pointer between
 * calls.
 */
#include "game/battles/ui/TianJieUI.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/battles/ui/ChallengeBattle.h"
#include "game/characters/EnemyGenerator.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/items/GfManager.h"
#include "game/items/ItemManager.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/TipsBoxInfo.h"
#include "game/shell/Util.h"
#include "game/shell/ui/CurrentPlayer.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/state/GameData.h"

#include <algorithm>
#include <cmath>

namespace lingtai {

namespace {

// The first-stage gift and the stage reward both add this item at level 0, so they count towards
// the same item and level.
constexpr ItemId kStone = ItemId::stuff_tjct;

struct PillRow {
    AttrType attr;
    ItemId item;
};
// The row index is the slot number. ApplyTianjieItems switches on the same numbers, so moving a
// row here without changing that switch would make a pill raise a different value from the one its
// button names.
constexpr std::array<PillRow, TianJieUI::kItemSlots> kPills = {{
    {AttrType::hp, ItemId::dy_tj_hp},
    {AttrType::atk, ItemId::dy_tj_att},
    {AttrType::def, ItemId::dy_tj_def},
    {AttrType::sudu, ItemId::dy_tj_sudu},
    {AttrType::baoji, ItemId::dy_tj_baoji},
    {AttrType::rengxing, ItemId::dy_tj_rx},
    {AttrType::shanbi, ItemId::dy_tj_sb},
    {AttrType::mingzhong, ItemId::dy_tj_mz},
}};

GameData* Data() { return CurrentGameData(); }

}  // namespace

// ---- static rules ----------------------------------------------------------------

TianJieUI::TianjieItem TianJieUI::GetTianjieItem(int32_t slot, int32_t big) {
    // The empty result carries ItemId::NULL_, which Refresh and OnItemClick test to keep a slot
    // from being used. The range check also has to come before the table is indexed.
    if (slot < 0 || slot >= kItemSlots || big < PeoManager::GetTianjieStartLvl()) return {};
    const PillRow& row = kPills[static_cast<size_t>(slot)];
    // The pill's level is the player's realm, so stock is counted per realm: at realm 9 the level
    // 9 pills count and those of level 8 do not.
    return {row.attr, kItemRate, row.item, big};
}

// Adds the second figure of GetCuiTiNeed for each level below the first tribulation realm. With a
// start level of 3 and figures of 10, 20 and 30, the gift would be 60.
int64_t TianJieUI::GetFirstStageGift() {
    int64_t g = 0;
    for (int32_t lvl = 0; lvl < PeoManager::GetTianjieStartLvl(); ++lvl) g += GetCuiTiNeed(lvl).second;
    return g;
}

// Uses one of two builds. Stages below the realm's own count k scale a generated enemy by small
// level and rate; later stages collect several sets of attributes in one dictionary and make the
// unit from that.
BattleUnit TianJieUI::MakeTianjieEnemy(int32_t big, int32_t stage) {
    const int32_t k = JingjieInfo::GetJingjieRow(big).stages;
    const int32_t c = JingjieInfo::kSmallLvlCount;
    // The same realm and stage give the same seed, so a retry meets an enemy built from the same
    // number. Realm 8, stage 3 gives 400008 + 2463 = 402471. The unsigned arithmetic lets large
    // products wrap instead of overflowing a signed int.
    const int32_t seed = static_cast<int32_t>(static_cast<uint32_t>(big) * 50001u + static_cast<uint32_t>(stage) * 821u);
    const float fk = static_cast<float>(k - 1);
    const float fs = static_cast<float>(stage);
    if (stage < k) {
        // Spreads the small levels evenly over the stages, from 1 at stage 0 to c at stage k - 1,
        // and the cast drops the fraction. With k = 19 and c = 10, stage 9 gives 5.5 and so small
        // level 5.
        const int32_t small = static_cast<int32_t>(Util::Lerp(0.0f, 1.0f, fk, static_cast<float>(c), fs));
        // The strongest rate a realm's own stages reach: 0.8 at realm 8, 0.88 at realm 10 and 1.0
        // at realm 13, where the min holds it for higher realms.
        const float cap = std::min(Util::Lerp(8.0f, 0.8f, 13.0f, 1.0f, static_cast<float>(big)), 1.0f);
        // Within the realm the rate climbs from 0.1 at the first stage to cap at the last.
        const float rate = Util::Lerp(0.0f, 0.1f, fk, cap, fs);
        return EnemyGenerator::MakeEnemy(big, std::max(small, 1), seed, rate);
    }

    // Past the realm's own stages: a full cultivator of the realm carrying the
    // growth of the later stages.
    const int32_t j = stage - k - 1;
    // Later stages advance in blocks of twenty: q counts full blocks, each lifting the reference
    // realm t by one, and r is the place within the block. For stage k + 21, j is 20, so q is 1, r
    // is 0, t is big + 2 and p starts again at 1.
    const int32_t q = j / 20;
    const int32_t r = j - 20 * q;
    const int32_t t = big + 1 + q;
    const float p = Util::Lerp(0.0f, 1.0f, 19.0f, static_cast<float>(c), static_cast<float>(r));
    AttrDict dict;
    EnemyGenerator::AddEnemyAttrBonus(dict, big, c, seed, 1.0f);
    PeoManager::AddJingMaiRefAttrs(t, p, 1.0f, dict);

    // Totals i + base stones over the stages from k up to this one, as the budget for the enemy's
    // body tempering. With base 20, k = 10 and stage 12 that is 30 + 31 + 32 = 93.
    const int64_t base = GetStageStoneReward(big).first;
    int64_t stones = 0;
    for (int64_t i = k; i <= stage; ++i) stones += i + base;
    int32_t m = big + 1;
    int64_t u = GetCuiTiNeed(m).second;
    // Spends the budget level by level from big + 1 until the rest no longer exceeds the next
    // need. With 220 stones and needs of 100 and 150, the first level is paid and 120 stay towards
    // the second. The u > 0 test ends the loop at a level without a need, where it would otherwise
    // never finish.
    while (stones > u && u > 0) {
        stones -= u;
        ++m;
        u = GetCuiTiNeed(m).second;
    }
    // The share of level m that the remaining stones cover, 120 / 150 = 0.8 in that case. The loop
    // has left no more than u, so the share does not pass 1, and a level without a need gives 0
    // instead of a division by zero.
    const float v = u > 0 ? static_cast<float>(stones) / static_cast<float>(u) : 0.0f;
    PeoManager::AddCuiTiRefAttrs(m, v, 1.0f, dict);
    PeoManager::AddTianjieStageAttrsTo(big, stage + 1, dict);

    const int32_t w = static_cast<int32_t>(std::nearbyint(v));
    const LunhuiRates rates = PeoManager::GetEnemyLunhuiRates(t, w);
    BattleUnit unit = PeoManager::MakeEnemyUnit(big, c, rates.lvlRate, rates.ageRate, dict);
    eng::LogInfo("tribulation enemy {} stage {}: t {} p {} m {} v {} rates {} {} {}", PeoManager::GetJingjieName(big),
                 stage, t, p, m, v, rates.lvlRate, rates.ageRate, rates.sum);
    return unit;
}

void TianJieUI::ApplyTianjieItems(const PeoInfo& peo, BattleUnit& unit) {
    const int32_t big = peo.GetBigLvl();
    for (int slot = 0; slot < kItemSlots; ++slot) {
        // The use count serves as a yes or no here: a count above one raises the value no further
        // than a single pill.
        if (peo.GetTianjieItemUses(slot) <= 0) continue;
        const TianjieItem row = GetTianjieItem(slot, big);
        // Falls back to the fixed rate when GetTianjieItem gives an empty row, as it does below
        // the first tribulation realm, so a recorded use still multiplies by 1.5.
        const double f = 1.0 + (row.item == ItemId::NULL_ ? kItemRate : row.rate);
        switch (slot) {
            case 0:
                unit.maxHp *= f;
                // Current health is set to the new maximum, so a fighter with 1000 health enters
                // the fight with 1500 of 1500, not 1000 of 1500.
                unit.hp = unit.maxHp;
                break;
            case 1: unit.attack *= f; break;
            case 2: unit.defense *= f; break;
            case 3: unit.sudu *= f; break;
            case 4: unit.baoji *= f; break;
            case 5: unit.renxing *= f; break;
            case 6: unit.shanbi *= f; break;
            default: unit.mingzhong *= f; break;
        }
    }
}

// ---- set-up ----------------------------------------------------------------------

void TianJieUI::Init() {
    titleText = Bind<eng::Text>(kTitlePath);
    subtitleText = Bind<eng::Text>(kSubtitlePath);
    hintText = Bind<eng::Text>(kHintPath);
    BindButton(kBackPath, [this] { OnBackClick(); });
    challengeButton = BindButton(kChallengePath, [this] { OnChallengeClick(); });
    // The caption is looked up beneath the button's node, so the button has to be bound first.
    challengeCaption = Bind<eng::Text>(challengeButton->node(), kButtonLabelChild);
    quickGroup = Bind(kQuickGroupPath);
    quickLabel = Bind<eng::Text>(kQuickLabelPath);
    BindButton(kQuickPath, [this] { OnQuickClick(); });
    BindButton(kQuickExtendPath, [this] { OnQuickExtendClick(); });
    BindButton(kRecordsPath, [this] { OnRecordClick(); });
    eng::Node* box = Bind(kItemsPath);
    for (int slot = 0; slot < kItemSlots; ++slot) {
        ItemButton& b = items[static_cast<size_t>(slot)];
        const std::string name = TextTable::FormatWith(kItemNameFormat, slot);
        // The slot is captured by value because the loop variable is gone by the time a click
        // arrives.
        b.button = BindButton(*box, name, [this, slot] { OnItemClick(slot); });
        b.attr = Bind<eng::Text>(b.button->node(), kItemAttrChild);
        b.stock = Bind<eng::Text>(b.button->node(), kItemStockChild);
    }
    Close();
}

// Painting comes before showing, so the panel does not appear with the texts of an earlier visit.
void TianJieUI::Open() {
    Refresh();
    BaseUI::Open();
}

bool TianJieUI::RefreshOnTick() {
    Refresh();
    return false;
}

// ---- repaint -----------------------------------------------------------------------

void TianJieUI::Refresh() {
    GameData* data = Data();
    auto player = data ? data->GetPlayer() : nullptr;
    // Without a player the panel keeps what it last showed. Past this point data is known to be
    // non-null as well, since the player came from it.
    if (!player) return;
    const PeoInfo& p = *player;
    const int32_t big = p.GetBigLvl();
    const int32_t stage = p.GetTianjieStage();
    const auto [nameId, subtitleId] = PeoManager::GetTianjieNameIds(big);
    titleText->SetText(TextTable::FormatWith(kTitleFormat, PeoManager::GetJingjieName(big),
                                             TextTable::GetText(nameId), PeoManager::GetTianjieStageText(stage)));
    subtitleText->SetText(TextTable::GetText(subtitleId));
    hintText->SetText(TextTable::GetText(Txt::TianjieHint));

    const int64_t countdown = p.GetTianjieCountdown();
    // A countdown below 1 means the tribulation is due. The challenge button and the quick group
    // are switched in opposite directions, and OnChallengeClick and QuickChallenge test the same
    // limit.
    if (countdown < 1) {
        challengeCaption->SetText(TextTable::GetText(Txt::TianjieArrived));
        challengeButton->SetInteractable(true);
        quickGroup->SetActive(false);
    } else {
        const YearDay left = Util::SplitYearDay(countdown);
        challengeCaption->SetText(TextTable::Format(Txt::TianjieCountdown, TextTable::FormatYearDay(left.year, left.day)));
        challengeButton->SetInteractable(false);
        quickGroup->SetActive(true);
        quickLabel->SetText(TextTable::GetText(Txt::TianjieQuickLabel));
    }

    for (int slot = 0; slot < kItemSlots; ++slot) {
        const TianjieItem row = GetTianjieItem(slot, big);
        const int32_t uses = p.GetTianjieItemUses(slot);
        const int64_t stock = data->itemManager.GetItemCount(row.item, row.lvl);
        ItemButton& b = items[static_cast<size_t>(slot)];
        // The bonus reads as zero until the slot's pill has been taken, then as the row's rate.
        b.attr->SetText(TextTable::FormatWith(kItemAttrFormat, GfManager::GetAttrName(row.attr),
                                              GfManager::FormatAttrValue(uses > 0 ? row.rate : 0.0, true)));
        b.stock->SetText(TextTable::FormatWith(kItemStockFormat, ItemManager::GetItemConfig(row.item, row.lvl).GetName(),
                                               TextTable::FormatHaveNeed(static_cast<double>(stock), 1.0)));
        // A slot can be pressed while it has a pill for this realm, at least one in stock and no
        // use pending for the next fight.
        b.button->SetInteractable(row.item != ItemId::NULL_ && stock > 0 && uses <= 0);
    }
}

// ---- handlers ----------------------------------------------------------------------

void TianJieUI::OnItemClick(int slot) {
    PlaySound(SoundId::btn);
    GameData* data = Data();
    auto player = data ? data->GetPlayer() : nullptr;
    if (!player) return;
    const TianjieItem row = GetTianjieItem(slot, player->GetBigLvl());
    if (row.item == ItemId::NULL_) return;
    // Repeats the conditions of the button state against current data, since stock or use may have
    // changed after the last repaint. Without it a second press could take another pill for no
    // gain.
    if (player->GetTianjieItemUses(slot) > 0 || data->itemManager.GetItemCount(row.item, row.lvl) <= 0) return;
    player->UseTianjieItem(slot);
    data->itemManager.TakeItem(row.item, row.lvl, 1);
    Notice(TextTable::Format(Txt::TianjiePillTaken, ItemManager::GetItemConfig(row.item, row.lvl).GetName()));
    Refresh();
}

void TianJieUI::OnChallengeClick() {
    auto* gm = BeginAction();
    if (!gm) return;
    auto player = gm->GetGameData().GetPlayer();
    // The button is enabled only when the tribulation is due; a tap that still
    // reaches here early only repaints.
    if (!player || player->GetTianjieCountdown() >= 1) {
        Refresh();
        return;
    }
    StartTianjie(false, false);
}

void TianJieUI::OnQuickClick() { QuickChallenge(false); }

void TianJieUI::OnQuickExtendClick() { QuickChallenge(true); }

// Shared by both quick buttons, which differ in how the countdown is set after a win: extended or
// reset.
void TianJieUI::QuickChallenge(bool extend) {
    auto* gm = BeginAction();
    if (!gm) return;
    auto player = gm->GetGameData().GetPlayer();
    // The quick fights are for a tribulation not yet due; once it is, only a repaint.
    if (!player || player->GetTianjieCountdown() < 1) {
        Refresh();
        return;
    }
    StartTianjie(true, extend);
}

void TianJieUI::OnRecordClick() {
    PlaySound(SoundId::btn);
    if (auto* gm = GameManager::Instance()) gm->GetPanel(PanelId::tianjie_record).Open();
}

void TianJieUI::OnBackClick() { CloseAndRefreshBelow(); }

// ---- fights ------------------------------------------------------------------------

void TianJieUI::StartTianjie(bool quick, bool extend) {
    GameData* data = Data();
    auto player = data ? data->GetPlayer() : nullptr;
    if (!player || player->IsDead()) return;
    // Built in a local pointer first, so the quick route can use and drop it without disturbing
    // the context held in fight.
    auto ctx = std::make_unique<FightContext>();
    ctx->extend = extend;
    const int32_t big = player->GetBigLvl();
    const int32_t stage = player->GetTianjieStage();
    ctx->player = PeoManager::MakeBattleUnit(*player);
    // Has to run before the pill uses are cleared below, because it reads them from the player.
    ApplyTianjieItems(*player, ctx->player);
    ctx->enemy = MakeTianjieEnemy(big, stage);
    ctx->enemy.side = BattleSide::right;
    ctx->enemy.name = TextTable::GetText(PeoManager::GetTianjieNameIds(big).first);
    ctx->enemy.realmName = PeoManager::GetTianjieStageText(stage);
    ctx->title = TextTable::FormatWith(kNameRealmFormat, ctx->enemy.name, ctx->enemy.realmName);
    // The pills are spent on this fight, won or lost.
    player->ClearTianjieItemUses();

    // The quick duel returns its outcome directly, so the fighters need not outlive this call. A
    // loss is recorded and saved before the result box opens.
    if (quick) {
        const bool won = ChallengeBattle::QuickDuel(ctx->player, ctx->enemy);
        if (!won) {
            player->RecordDeath();
            data->Save();
        }
        const std::string title = ctx->title;
        OnTianjieResult(won, extend, title);
        return;
    }
    // The member owns the context while the battle panel works with its fighters; f is the plain
    // pointer the callbacks share. Starting another shown fight replaces the context and destroys
    // this one.
    fight = std::move(ctx);
    FightContext* f = fight.get();
    ChallengeBattle::Start(
        TextTable::FormatWith(kBattleTitleFormat, TextTable::GetText(Txt::BattleChallenge), f->title), f->player,
        f->enemy, false,
        // The outcome is settled as soon as the duel is simulated, before the playback.
        [this, f](int wins, int count) {
            // A win needs every counted round. On anything less the death is recorded and saved
            // here, so leaving during the playback does not undo it.
            if (wins != count) {
                if (GameData* d = Data()) {
                    if (auto p = d->GetPlayer()) p->RecordDeath();
                    d->Save();
                }
            } else {
                f->won = true;
            }
        },
        [this, f](int, int) {
            // Compares the address before reading through f, because a newer fight may have
            // replaced and freed this context. The result is shown for the fight the panel still
            // holds.
            if (fight.get() != f) return;
            const bool won = f->won;
            const bool ext = f->extend;
            const std::string title = f->title;
            OnTianjieResult(won, ext, title);
        });
}

void TianJieUI::OnTianjieResult(bool won, bool extend, const std::string& title) {
    GameData* data = Data();
    auto player = data ? data->GetPlayer() : nullptr;
    if (!player) return;
    // A defeat leaves stage, stones and countdown as they are; the death itself was already
    // recorded in StartTianjie.
    if (!won) {
        ShowBox(TextTable::Emphasize(TextTable::Format(Txt::TianjieLost, title)), true);
        return;
    }
    // Realm and stage are read before AddTianjieStage, so the gift, the reward and the choice of
    // message below all refer to the stage just won.
    const int32_t big = player->GetBigLvl();
    const int32_t stage = player->GetTianjieStage();
    const std::string stoneName = ItemManager::GetItemConfig(kStone, 0).GetName();

    std::string gift;
    if (stage == 0 && big == PeoManager::GetTianjieStartLvl()) {
        const int64_t g = GetFirstStageGift();
        data->itemManager.AddItem(kStone, 0, g);
        gift = TextTable::Format(Txt::TianjieStoneGift, stoneName, g);
    }
    const auto [base, step] = GetStageStoneReward(big);
    // The reward grows by step per stage: with base 20 and step 2, stage 3 pays 26. Widening the
    // stage first makes the product 64-bit.
    const int64_t n = static_cast<int64_t>(stage) * step + base;
    data->itemManager.AddItem(kStone, 0, n);
    const std::string reward = TextTable::Format(Txt::TianjieStoneReward, stoneName, n);

    player->AddTianjieStage();
    player->RecordTianjieStage();
    if (extend) {
        player->ExtendTianjieCountdown();
    } else {
        player->ResetTianjieCountdown();
    }
    data->achieveManager.AddAchieveProgress(AchieveType::tianjie_sucesscount, 1);

    // Stages 0 to 9 of the first tribulation realm get a box to confirm; later wins get a passing
    // notice. The gift text belongs to stage 0 of that realm, so it can be shown in the box branch
    // alone.
    if (big > PeoManager::GetTianjieStartLvl() || stage > 9) {
        Notice(TextTable::FormatWith(kLinesFormat, TextTable::Format(Txt::TianjieStagePassed, title), reward));
        Refresh();
        return;
    }
    std::string body = TextTable::FormatWith(kLinesFormat, TextTable::Format(Txt::TianjieStageWonBox, title),
                                             TextTable::Emphasize(reward));
    if (!gift.empty()) body = TextTable::FormatWith(kLinesFormat, body, TextTable::Emphasize(gift));
    // Repainted before the box opens, so the panel behind it already shows the next stage and
    // countdown.
    Refresh();
    ShowBox(body, false);
}

void TianJieUI::ShowBox(const std::string& body, bool closePanel) {
    auto* gm = GameManager::Instance();
    TipsBoxUI* box = gm ? gm->GetTipsBox() : nullptr;
    if (!box) return;
    TipsBoxInfo info;
    info.des = body;
    info.btnTitle[0] = TextTable::GetText(Txt::ButtonConfirm);
    // Confirming closes the panel after a defeat and repaints it after a win. The handler runs
    // later, so it asks for the game manager again, and it answers 1 to the other buttons without
    // acting.
    info.onClickEvent = [this, closePanel](int32_t button) {
        if (button != 0) return 1;
        if (closePanel) {
            Close();
            if (auto* m = GameManager::Instance()) m->RefreshTopPanels();
        } else {
            Refresh();
        }
        return 0;
    };
    box->ShowTips(info);
}

}  // namespace lingtai
