/*
 * Turns a floor number into an enemy and a payout, lists the floors the player has passed plus the
 * next one, and settles the fights. A row click and the quick button both lead to StartFloorFight,
 * which hands the outcome to OnFloorResult: at once for a quick duel, through a callback for a
 * shown battle. The passed floor stored on the player decides what is listed and what may be
 * fought, so a settled result ends in a Refresh. Init has to come before Refresh, which writes
 * through the bound widgets without null checks.
 */
#include "game/battles/ui/ShiJianTaUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/battles/ui/ChallengeBattle.h"
#include "game/characters/EnemyGenerator.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/ListItemData.h"
#include "game/shell/TextTable.h"
#include "game/shell/TipsBoxInfo.h"
#include "game/shell/Util.h"
#include "game/shell/ui/CurrentPlayer.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/state/GameData.h"

#include <algorithm>
#include <cmath>

namespace lingtai {

namespace {

// Widgets of one list cell, looked up once in BindRow and fetched again in OnUpdateRow through
// GetParts, so repainting does not search the node tree.
struct FloorRow : ListCell::Parts {
    eng::Text* name = nullptr;
    eng::Text* reward = nullptr;
    eng::Node* passed = nullptr;
    eng::Node* locked = nullptr;
};

GameData* Data() { return CurrentGameData(); }

// Zero-based realm of a floor. Floors start at 1, so one is subtracted first: floor 20 gives 19 /
// 20 = 0 and floor 21 gives 20 / 20 = 1. Callers clamp the floor to at least 1 beforehand.
int32_t FloorRealm(int32_t f) { return (f - 1) / ShiJianTaUI::kFloorsPerRealm; }

// Positions 0..19 of a realm fight small levels 1, 1, 2, 2, … 10, 10.
int32_t FloorSmallLvl(int32_t f) {
    const int32_t d = (f - 1) % ShiJianTaUI::kFloorsPerRealm;
    const int32_t c = JingjieInfo::kSmallLvlCount;
    // Spreads positions 0..19 evenly over 1..c and rounds to the nearest level. With c = 10,
    // position 1 gives 1.47 and so 1, while position 2 gives 1.95 and so 2.
    const float small = Util::Lerp(0.0f, 1.0f, 19.0f, static_cast<float>(c), static_cast<float>(d));
    return std::clamp(static_cast<int32_t>(std::nearbyint(small)), 1, c);
}

}  // namespace

// ---- rules -------------------------------------------------------------------------

int32_t ShiJianTaUI::GetFloorCount() { return PeoManager::GetJingjieCount() * kFloorsPerRealm; }

// Computes the payout without changing the player; OnUpdateRow uses it for the row label and
// OnFloorResult for the actual payment, so both agree on which floors carry jade. Floors below 1
// are treated as floor 1.
ShiJianTaUI::FloorInfo ShiJianTaUI::GetFloorInfo(int32_t floor, PeoManager& roster) {
    static const std::vector<float> kJade = {2,  4,  6,  8,  10, 15, 20,  25,  30,  35,  40,
                                             45, 50, 60, 70, 80, 90, 100, 120, 140, 160, 180};
    FloorInfo info;
    const int32_t f = std::max(floor, 1);
    info.realm = FloorRealm(f);
    const int32_t d = (f - 1) % kFloorsPerRealm;
    info.small = FloorSmallLvl(f);
    // The payout grows by a thousandth of the realm's amount per position: the first floor of a
    // realm pays 0.1 percent of it, the tenth 1 percent and the twentieth 2 percent.
    info.lingshi = Util::ToBigNum(roster.GetRealmLingshi(info.realm) / 1000.0 * (d + 1));
    info.mod = f % kFloorsPerRealm;
    // A remainder of zero marks the last floor of a realm, such as 20 or 40. On other floors
    // xianyu keeps its default, and callers test it with IsZero.
    if (info.mod == 0) {
        const float x = Util::LookupExtended(info.realm, 20.0f, kJade) * 1000.0f;
        info.xianyu = BigNum::FromLong(static_cast<int64_t>(x));
    }
    return info;
}

float ShiJianTaUI::GetFloorRate(int32_t floor) {
    const int32_t f = std::max(floor, 1);
    const int32_t r = FloorRealm(f);
    const int32_t m = f % kFloorsPerRealm;
    // The upper strength rate climbs by 0.02 per realm and is held at 0.95. Realm 0 gives 0.76,
    // realm 5 gives 0.86, and realm 10 would give 0.96 and is cut to 0.95.
    const float cap = std::min(Util::Lerp(0.0f, 0.76f, 11.0f, 0.98f, static_cast<float>(r)), 0.95f);
    return Util::Lerp(1.0f, 0.28f, 20.0f, cap, static_cast<float>(m));
}

// The seed depends only on realm and small level, so a retry uses the same one. Floors 1 and 2
// share seed 7, and floor 21 gets 7 + 321 = 328. With ten small levels the first term stays at or
// below 70, so seeds of different realms do not collide.
int32_t ShiJianTaUI::GetFloorSeed(int32_t floor) {
    const int32_t f = std::max(floor, 1);
    return FloorSmallLvl(f) * 7 + FloorRealm(f) * 321;
}

// Both the quick duel and the shown battle take their enemy from here, so they face the same
// realm, level, seed and rate. The generated unit is then moved to the right side and relabelled
// with the floor and the guard's realm text.
BattleUnit ShiJianTaUI::MakeFloorEnemy(int32_t floor) {
    const int32_t f = std::max(floor, 1);
    BattleUnit unit = EnemyGenerator::MakeEnemy(FloorRealm(f), FloorSmallLvl(f), GetFloorSeed(f), GetFloorRate(f));
    unit.side = BattleSide::right;
    unit.name = TextTable::Format(Txt::TowerFloor, f);
    unit.realmName = TextTable::GetText(Txt::TowerGuardRealm);
    return unit;
}

// Either condition is enough: big 6 qualifies at any lunhuiLvl, while big 5 needs lunhuiLvl 60.
// Refresh uses this to show the button and OnQuickClick checks it again before fighting.
bool ShiJianTaUI::HasQuickFight(int32_t big, int32_t lunhuiLvl) { return big > 5 || lunhuiLvl >= 60; }

// ---- set-up ------------------------------------------------------------------------

void ShiJianTaUI::Init() {
    BindButton(kBackPath, [this] { OnBackClick(); });
    headerText = Bind<eng::Text>(kHeaderPath);
    quickButton = BindButton(kQuickPath, [this] { OnQuickClick(); });
    listView = &AddListView(*Bind<eng::ScrollRect>(kListPath), RowTemplateFromChild(kRowPath), kRowGap);
    listView->SetColumns(kColumns);
    Close();
    SetPausesTick(true);
}

void ShiJianTaUI::BindRow(ListCell& cell) {
    auto& r = cell.MakeParts<FloorRow>();
    eng::Node& root = cell.node();
    r.name = Bind<eng::Text>(root, kRowNameChild);
    r.reward = Bind<eng::Text>(root, kRowRewardChild);
    r.passed = Bind(root, kRowPassedChild);
    r.locked = Bind(root, kRowLockedChild);
}

void ShiJianTaUI::Open() {
    Refresh();
    BaseUI::Open();
}

// Returns 0 without a player, the same value as for a player who has not won a floor, so the next
// floor is then 1.
int32_t ShiJianTaUI::GetPassedFloor() const {
    auto player = Data() ? Data()->GetPlayer() : nullptr;
    return player ? player->GetShiJianTaFloor() : 0;
}

// ---- repaint -----------------------------------------------------------------------

void ShiJianTaUI::Refresh() {
    auto player = Data() ? Data()->GetPlayer() : nullptr;
    if (!player) return;
    const int32_t p = player->GetShiJianTaFloor();
    // Lists one floor beyond the passed ones, but not past the top. With 5 floors passed the ids
    // run from 6 down to 1, which puts the floor to fight first.
    const int32_t n = std::min(p + 1, GetFloorCount());
    rows = IdRows(n, 1);
    listView->SetData(rows, true);
    headerText->SetText(Label(TextTable::GetText(Txt::ProgressLabel),
                              TextTable::FormatWith(kCountFormat, p, GetFloorCount())));
    quickButton->node().SetActive(HasQuickFight(player->GetBigLvl(), player->GetLunhuiLvl()));
}

void ShiJianTaUI::OnUpdateRow(ListCell& cell, ListItemData& row) {
    GameData* data = Data();
    if (!data) return;
    const int32_t f = static_cast<int32_t>(row.GetId());
    const int32_t p = GetPassedFloor();
    FloorRow& r = cell.GetParts<FloorRow>();
    r.name->SetText(TextTable::Format(Txt::TowerFloor, f));
    // The next floor, p + 1, shows neither marker: lower floors are passed and higher ones locked.
    r.passed->SetActive(f < p + 1);
    r.locked->SetActive(f > p + 1);
    const FloorInfo info = GetFloorInfo(f, data->peoManager);
    // An empty text is written on floors without jade, so that a cell that showed another floor
    // before does not keep its old reward line.
    r.reward->SetText(info.xianyu.IsZero()
                          ? std::string()
                          : TextTable::Format(Txt::TowerJadeFloor, PeoManager::GetJingjieName(info.realm)));
}

// ---- handlers ----------------------------------------------------------------------

void ShiJianTaUI::OnRowClick(ListCell&, ListItemData& row, int32_t type) {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    if (type != 0 || !gm || gm->CheckPlayerDead(true)) return;
    const int32_t f = static_cast<int32_t>(row.GetId());
    // Only the floor right after the last passed one starts a fight. Passed floors cannot be
    // replayed for their reward, and none can be skipped.
    if (f != GetPassedFloor() + 1) return;
    StartFloorFight(f, false);
}

void ShiJianTaUI::OnQuickClick() {
    auto* gm = BeginAction();
    if (!gm) return;
    auto player = gm->GetGameData().GetPlayer();
    if (!player || !HasQuickFight(player->GetBigLvl(), player->GetLunhuiLvl())) return;
    StartFloorFight(GetPassedFloor() + 1, true);
}

void ShiJianTaUI::OnBackClick() { CloseAndRefreshBelow(); }

// Builds both units before choosing the path. A quick duel is resolved on the local Fight and
// leaves the fight member alone; a shown battle moves it into the member, which keeps the units
// and title alive until the callback.
void ShiJianTaUI::StartFloorFight(int32_t floor, bool quick) {
    auto player = Data() ? Data()->GetPlayer() : nullptr;
    if (!player) return;
    auto f = std::make_unique<Fight>();
    f->floor = floor;
    f->player = PeoManager::MakeBattleUnit(*player);
    f->enemy = MakeFloorEnemy(floor);
    f->title = TextTable::Format(Txt::TowerFloor, floor);
    if (quick) {
        OnFloorResult(floor, ChallengeBattle::QuickDuel(f->player, f->enemy), f->title);
        return;
    }
    fight = std::move(f);
    Fight* shown = fight.get();
    ChallengeBattle::Start(
        TextTable::FormatWith(kBattleTitleFormat, TextTable::GetText(Txt::TowerBattleTitle), shown->title),
        shown->player, shown->enemy, false, nullptr, [this, shown](int wins, int count) {
            // Starting another shown battle replaces the fight and destroys the old one. The
            // pointer comparison comes before any access through shown, so a late callback from a
            // replaced battle is dropped without touching freed memory.
            if (fight.get() != shown) return;
            const std::string title = shown->title;
            // The floor counts as won only when every round was won. The title is passed as a
            // copy, so it does not depend on how long the Fight lives.
            OnFloorResult(shown->floor, wins == count, title);
        });
}

void ShiJianTaUI::OnFloorResult(int32_t floor, bool won, const std::string& title) {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    auto player = data.GetPlayer();
    if (!player) return;
    // A loss changes neither progress nor money; it only shows a notice and repaints.
    if (!won) {
        ShowNotice(TextTable::FormatWith(kNoticeJadeFormat, title, TextTable::GetText(Txt::TowerLost)), kNoticeSeconds);
        Refresh();
        return;
    }
    // Progress moves one floor on from the stored value, while the reward below is worked out from
    // the floor argument. Both callers start fights at the passed floor plus one.
    player->PassShiJianTaFloor(player->GetShiJianTaFloor() + 1);
    data.achieveManager.AddAchieveProgress(AchieveType::shilianta, 1);

    FloorInfo info = GetFloorInfo(floor, data.peoManager);
    const std::string lingshiLine =
        Label(TextTable::GetCurrencyName(CurrencyType::lingshi), Util::FormatBigNumText(info.lingshi));
    player->AddMoney(CurrencyType::lingshi, info.lingshi);
    std::string message = TextTable::FormatWith(kTwoLineFormat, TextTable::Format(Txt::TowerWonHead, floor), lingshiLine);
    std::string jadeLine;
    if (!info.xianyu.IsZero()) {
        // The jade is for a player whose realm is not above the floor's.
        if (info.realm < player->GetBigLvl()) {
            // The amount is set to zero instead of skipping the block, so the message still has
            // its jade line, with a zero amount, next to the rule that explains it.
            info.xianyu = BigNum();
        } else {
            player->AddMoney(CurrencyType::xianyu, info.xianyu);
        }
        jadeLine = Label(TextTable::GetCurrencyName(CurrencyType::xianyu), Util::FormatBigNumText(info.xianyu));
        message = TextTable::FormatWith(kThreeLineFormat, message, jadeLine,
                                        TextTable::Format(Txt::TowerJadeRule, PeoManager::GetJingjieName(info.realm)));
    }

    // The test includes kBoxedFloors itself: floors 1 to 21 use the message box, and floor 22 is
    // the first to use the notice.
    if (floor < kBoxedFloors + 1) {
        if (TipsBoxUI* box = gm->GetTipsBox()) {
            TipsBoxInfo tips;
            tips.des = message;
            tips.btnTitle[0] = TextTable::GetText(Txt::ButtonConfirm);
            tips.onClickEvent = [this](int32_t button) {
                if (button != 0) return 1;
                Refresh();
                return 0;
            };
            box->ShowTips(tips);
        }
        Refresh();
        return;
    }
    std::string notice =
        TextTable::FormatWith(kNoticeFormat, title, TextTable::GetText(Txt::TowerWon), lingshiLine);
    if (!jadeLine.empty()) notice = TextTable::FormatWith(kNoticeJadeFormat, notice, jadeLine);
    ShowNotice(notice, kNoticeSeconds);
    Refresh();
}

}  // namespace lingtai
