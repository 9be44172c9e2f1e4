/*
 * Runs a chain of duels in which each win adds one vein to the player's count. That count drives
 * the panel: Refresh lists the held veins and the next one, OnUpdateRow compares row ids with it,
 * and both challenge handlers check or derive their target from it. The two routes meet in
 * ChallengeVein, which builds the fighters and either settles the duel at once or starts a shown
 * battle that reports back later. OnChallengeResult then records the outcome and repaints. A
 * guardian's level, seed and rate depend on the vein number alone.
 */
#include "game/characters/ui/LingMaiUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/battles/ui/ChallengeBattle.h"
#include "game/characters/EnemyGenerator.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/characters/ui/AddTianfuListUI.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/ListItemData.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "game/state/GameData.h"

#include <algorithm>

namespace lingtai {

namespace {

struct VeinRow : ListCell::Parts {
    eng::Text* name = nullptr;
    eng::Node* taken = nullptr;
    eng::Button* challenge = nullptr;
    eng::Text* caption = nullptr;
};

}  // namespace

// ---- rules -------------------------------------------------------------------------

int32_t LingMaiUI::GetVeinLimit() {
    const int32_t last = PeoManager::GetJingjieCount() - 1;
    return PeoManager::ToTotalLvl(last, JingjieInfo::kSmallLvlCount);
}

int32_t LingMaiUI::GetGuardianSeed(int32_t vein) {
    const auto [b, s] = PeoManager::SplitTotalLvl(vein);
    // Unsigned arithmetic makes a large product wrap instead of overflowing a signed integer,
    // which would be undefined. Level pair (2, 3) gives 2 * 88434 + 3 * 200 = 177468, and the same
    // vein yields the same seed on every attempt.
    return static_cast<int32_t>(static_cast<uint32_t>(b) * 88434u + static_cast<uint32_t>(s) * 200u);
}

float LingMaiUI::GetGuardianRate(int32_t vein) {
    const auto [b, s] = PeoManager::SplitTotalLvl(vein);
    const float y = std::min(Util::Lerp(0.0f, 0.8f, 12.0f, 1.0f, static_cast<float>(b)), 1.0f);
    return Util::Lerp(1.0f, 0.4f, static_cast<float>(JingjieInfo::kSmallLvlCount), y, static_cast<float>(s));
}

BattleUnit LingMaiUI::MakeGuardian(int32_t vein) {
    const auto [b, s] = PeoManager::SplitTotalLvl(vein);
    BattleUnit unit = EnemyGenerator::MakeEnemy(b, s, GetGuardianSeed(vein), GetGuardianRate(vein));
    unit.side = BattleSide::right;
    unit.name = TextTable::Format(Txt::LingMaiGuardian, vein);
    unit.realmName = PeoManager::GetJingjieInfo(b, s).name;
    return unit;
}

std::string LingMaiUI::GetVeinName(int32_t vein) { return TextTable::Format(Txt::LingMaiVeinName, vein); }

bool LingMaiUI::HasQuickChallenge(int32_t big, int32_t lunhuiLvl) { return big > 5 || lunhuiLvl >= 60; }

// ---- set-up ------------------------------------------------------------------------

void LingMaiUI::Init() {
    bonusText = Bind<eng::Text>(kBonusPath);
    quickButton = BindButton(kQuickPath, [this] { QuickChallenge(); });
    BindButton(kBackPath, [this] { OnBack(); });
    listView = &AddListView(*Bind<eng::ScrollRect>(kListPath), RowTemplateFromChild(kRowPath), kRowGap);
    Close();
}

void LingMaiUI::BindRow(ListCell& cell) {
    auto& r = cell.MakeParts<VeinRow>();
    eng::Node& root = cell.node();
    r.name = Bind<eng::Text>(root, kRowNameChild);
    r.taken = Bind(root, kRowTakenChild);
    r.challenge = Bind<eng::Button>(root, kRowChallengeChild);
    r.caption = Bind<eng::Text>(r.challenge->node(), kButtonLabelChild);
}

void LingMaiUI::Open() {
    Refresh(true);
    BaseUI::Open();
}

// ---- repaint -----------------------------------------------------------------------

void LingMaiUI::Refresh(bool scrollToTop) {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player) return;
    const int32_t v = player->GetLingMaiCount();
    // With 4 veins held the list has 5 rows, the fifth being the one to challenge. At the limit
    // the min drops that extra row, so each row shown is already taken.
    const int32_t top = std::min(GetVeinLimit(), v + 1);
    rows = IdRows(top, 1);
    listView->SetData(rows, scrollToTop);

    AttrDict dict;
    player->AddLingMaiAttrs(dict);
    bonusText->SetText(TextTable::Format(Txt::LingMaiBonus, v, AddTianfuListUI::AttrText(AttrType::lingshidudu, dict)));
    quickButton->node().SetActive(HasQuickChallenge(player->GetBigLvl(), player->GetLunhuiLvl()));
}

void LingMaiUI::OnUpdateRow(ListCell& cell, ListItemData& row) {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player) return;
    const int32_t vein = static_cast<int32_t>(row.GetId());
    VeinRow& r = cell.GetParts<VeinRow>();
    r.name->SetText(GetVeinName(vein));
    const bool taken = vein <= player->GetLingMaiCount();
    r.taken->SetActive(taken);
    r.challenge->node().SetActive(!taken);
    if (!taken) {
        const auto [b, s] = PeoManager::SplitTotalLvl(vein);
        r.caption->SetText(Label(TextTable::GetText(Txt::LingMaiChallenge), PeoManager::GetJingjieInfo(b, s).name));
    }
}

// ---- handlers ----------------------------------------------------------------------

void LingMaiUI::OnRowClick(ListCell&, ListItemData& row, int32_t) {
    auto* gm = BeginAction();
    if (!gm) return;
    auto player = gm->GetGameData().GetPlayer();
    if (!player) return;
    // Only the next vein carries a challenge button; a tap on a held vein does nothing.
    const int32_t vein = static_cast<int32_t>(row.GetId());
    if (vein != player->GetLingMaiCount() + 1) return;
    ChallengeVein(vein, false);
}

void LingMaiUI::QuickChallenge() {
    auto* gm = BeginAction();
    if (!gm) return;
    auto player = gm->GetGameData().GetPlayer();
    // Tests the condition again although Refresh hides the button by it, so the call itself also
    // enforces the rule.
    if (!player || !HasQuickChallenge(player->GetBigLvl(), player->GetLunhuiLvl())) return;
    ChallengeVein(player->GetLingMaiCount() + 1, true);
}

void LingMaiUI::ChallengeVein(int32_t vein, bool quick) {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player) return;
    auto f = std::make_unique<Fight>();
    f->player = PeoManager::MakeBattleUnit(*player);
    f->guardian = MakeGuardian(vein);
    f->veinName = GetVeinName(vein);
    if (quick) {
        OnChallengeResult(ChallengeBattle::QuickDuel(f->player, f->guardian), f->veinName);
        return;
    }
    // The quick path above can let its fight die on return, but a shown battle ends later, so the
    // member takes ownership. The raw pointer is read from the member because f is null after the
    // move.
    fight = std::move(f);
    Fight* shown = fight.get();
    ChallengeBattle::Start(TextTable::FormatWith(kBattleTitleFormat, TextTable::GetText(Txt::LingMaiBattleTitle),
                                                 shown->veinName),
                           shown->player, shown->guardian, false, nullptr, [this, shown](int wins, int count) {
                               // A later challenge replaces the member, and the result of the
                               // earlier battle is then dropped here instead of counting for the
                               // wrong vein.
                               if (fight.get() != shown) return;
                               const std::string name = shown->veinName;
                               // The two numbers have to be equal: 2 wins out of 3 count as a
                               // loss.
                               OnChallengeResult(wins == count, name);
                           });
}

void LingMaiUI::OnChallengeResult(bool won, const std::string& veinName) {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    auto player = data.GetPlayer();
    if (!player) return;
    if (won) {
        ShowNotice(TextTable::Format(Txt::LingMaiWon, veinName), kNoticeSeconds);
        // The new number comes from the count held now; the name passed in serves the notice only.
        player->PassLingMai(player->GetLingMaiCount() + 1);
        data.achieveManager.AddAchieveProgress(AchieveType::zhanling_kuangmai, 1);
    } else {
        ShowNotice(TextTable::GetText(Txt::LingMaiLost), kNoticeSeconds);
    }
    // Runs after the count has changed, so a win turns the row to taken and brings up the next
    // vein, if there is one.
    Refresh(false);
}

void LingMaiUI::OnBack() { CloseAndRefreshBelow(); }

}  // namespace lingtai
