/*
 * Shows the sect's attribute bonuses, the salary and the list of offices, and handles promotion
 * and the paid early salary. Refresh repaints everything from the member and player records, so
 * the handlers change those records first and call it afterwards. CanPromote is the one rule for
 * promotion: it enables a row's button and is asked again when the tap arrives. A permitted tap
 * leads to a duel with a guard built for the target office, and the duel's callback raises the
 * office once the win is confirmed.
 */
#include "game/battles/ui/SectDaDianUI.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/battles/SectManager.h"
#include "game/battles/SectMemberData.h"
#include "game/battles/ui/ChallengeBattle.h"
#include "game/battles/ui/SectDaBiUI.h"
#include "game/characters/AttrBonusSet.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/characters/ui/AddTianfuListUI.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/BigNum.h"
#include "game/shell/ListItemData.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "game/state/GameData.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace lingtai {

namespace {

// Widgets of one office row, found once in BindRow; promote and current are never shown together.
struct OfficeRow : ListCell::Parts {
    eng::Text* name = nullptr;
    eng::Text* des = nullptr;
    eng::Button* promote = nullptr;
    eng::Text* caption = nullptr;
    eng::Node* current = nullptr;
};

using Needs = std::map<SectOfficeField, int64_t>;

// Collects the office's requirements afresh on each call. Entries read with at() must exist for
// the rank or it throws; front_sectoffice may be missing, and callers test for it.
Needs OfficeNeeds(int32_t rank) {
    Needs needs;
    SectManager::GetSectOfficeNeeds(rank, needs);
    return needs;
}

// Both columns go through the same format, so the argument order alone decides which attribute
// stands on which line.
std::string AttrColumn(std::string_view format, const AttrDict& b, AttrType a0, AttrType a1, AttrType a2, AttrType a3,
                       AttrType a4, AttrType a5) {
    return TextTable::FormatWith(format, AddTianfuListUI::AttrText(a0, b), AddTianfuListUI::AttrText(a1, b),
                                 AddTianfuListUI::AttrText(a2, b), AddTianfuListUI::AttrText(a3, b),
                                 AddTianfuListUI::AttrText(a4, b), AddTianfuListUI::AttrText(a5, b));
}

}  // namespace

// ---- rules -----------------------------------------------------------------------

bool SectDaDianUI::CanPromote(const SectMemberData& m, int32_t playerBigLvl, int32_t t) {
    const Needs needs = OfficeNeeds(t);
    const auto front = needs.find(SectOfficeField::front_sectoffice);
    // An office with no front office cannot be reached by promotion at all.
    if (front == needs.end() || front->second != m.GetOffice()) return false;
    return playerBigLvl >= needs.at(SectOfficeField::biglvl) &&
           m.GetEarnedGongxian() >= needs.at(SectOfficeField::gongxian) && m.IsTierCleared(t - 1);
}

// Rises evenly from 0.75 at realm 0 to 0.96 at realm 11 and stays at 0.96 above that.
float SectDaDianUI::GetGuardRate(int32_t big) {
    return std::min(Util::Lerp(0, 0.75f, 11, 0.96f, static_cast<float>(big)), 0.96f);
}

// The guard stands at small level 1 of the realm the office requires.
BattleUnit SectDaDianUI::MakeGuard(const SectMemberData& m, int32_t r) {
    const auto big = static_cast<int32_t>(OfficeNeeds(r).at(SectOfficeField::biglvl));
    // Derived from the member's seed, so repeated duels for one office use the same number, while
    // each office gets another: with seed 5000, office 3 uses 4970 and office 4 uses 4960.
    const int32_t seed = m.GetSeed() - 10 * r;
    BattleUnit unit = MainFunUI::MakeEnemy(big, 1, seed, GetGuardRate(big));
    unit.side = BattleSide::right;
    unit.name = SectManager::GetOfficeName(r);
    unit.realmName = PeoManager::GetJingjieInfo(big, 1).name;
    return unit;
}

// Years of the present salary needed to cover the missing contribution, rounded up: 250 missing at
// 100 a year gives 3. Enough contribution makes the difference negative, and the result is then 0.
// Since the need of office e + 1 is looked up, Refresh calls this only below the top office.
int64_t SectDaDianUI::GetYearsToPromotion(const SectMemberData& m) {
    const int32_t e = m.GetOffice();
    const auto missing = static_cast<float>(Util::SatSub(SectManager::GetGongxianNeed(e + 1), m.GetEarnedGongxian()));
    const float years = std::ceil(missing / static_cast<float>(SectManager::GetFenglu(e)));
    return std::max<int64_t>(0, Util::SaturateToLong(years));
}

// ---- set-up ----------------------------------------------------------------------

void SectDaDianUI::Init() {
    BindButton(kClosePath, [this] { OnCloseClick(); });
    BindSummary();
    attr0Text = Bind<eng::Text>(kAttr0Path);
    attr1Text = Bind<eng::Text>(kAttr1Path);
    salaryButton = BindButton(kSalaryPath, [this] { OnQuickSalaryClick(); });
    salaryCostText = Bind<eng::Text>(kSalaryCostPath);
    salaryCountdownText = Bind<eng::Text>(kSalaryCountdownPath);
    salaryYearsText = Bind<eng::Text>(kSalaryYearsPath);
    listView = &AddListView(*Bind<eng::ScrollRect>(kListPath), RowTemplateFromChild(kRowPath), kRowGap);
    Close();
}

// Both records are checked before the panel is shown; Refresh would otherwise return early and
// leave the widgets unfilled.
void SectDaDianUI::Open() {
    // The hall stands only for members.
    if (!Member() || !Player()) {
        eng::LogError("sect hall: opened outside a sect");
        return;
    }
    BaseUI::Open();
    Refresh();
}

bool SectDaDianUI::RefreshOnTick() {
    RefreshSummary();
    return true;
}

// ---- repaint ---------------------------------------------------------------------

void SectDaDianUI::Refresh() {
    const auto m = Member();
    const auto p = Player();
    if (!m || !p) return;
    RefreshSummary();

    AttrDict b;
    m->AddSectAttrs(b);
    attr0Text->SetText(AttrColumn(kAttrsFormat, b, AttrType::hp, AttrType::atk, AttrType::def, AttrType::sudu,
                                  AttrType::baoji, AttrType::rengxing));
    attr1Text->SetText(AttrColumn(kAttrsFormat, b, AttrType::shanbi, AttrType::mingzhong, AttrType::lingshidudu,
                                  AttrType::xiuweisudu, AttrType::battleexpsudu, AttrType::gf_sudu));

    // The cost is worked out on each refresh, and the same value serves the price text and the
    // button's state below.
    const BigNum cost = BigNum::FromLong(m->GetQuickSalaryCost());
    const BigNum& jade = p->GetMoney(CurrencyType::xianyu);
    salaryCostText->SetText(TextTable::FormatCost(CurrencyType::xianyu, cost, jade));
    const YearDay left = Util::SplitYearDay(m->GetSalaryCountdown());
    salaryCountdownText->SetText(
        TextTable::Format(Txt::SectSalaryCountdown, TextTable::FormatYearDay(left.year, left.day)));

    // The realm count also bounds the offices. With 8 realms the last office is 7: a member of
    // office 3 sees rows up to 4, one of office 7 sees none beyond 7.
    const int32_t last = SectManager::GetRealmCount() - 1;
    const int32_t top = std::min(m->GetOffice() + 1, last);
    // Listing no more than one office above the member's own means at most one row offers a
    // promotion.
    listView->SetData(IdRows(std::max(top, 0), 0), false);

    // At the top office there is no next requirement to look up, so a fixed text takes the place
    // of the estimate.
    salaryYearsText->SetText(m->GetOffice() < last
                                 ? TextTable::Format(Txt::SectYearsToPromotion, GetYearsToPromotion(*m))
                                 : TextTable::GetText(Txt::SectTopOffice));
    // Only greys the button out; OnQuickSalaryClick still depends on SpendMoney to refuse.
    salaryButton->SetInteractable(jade >= cost);
    listView->RefreshVisibleCells();
}

void SectDaDianUI::BindRow(ListCell& cell) {
    auto& row = cell.MakeParts<OfficeRow>();
    eng::Node& root = cell.node();
    row.name = Bind<eng::Text>(root, kCellName);
    row.des = Bind<eng::Text>(root, kCellDes);
    row.promote = Bind<eng::Button>(root, kCellPromote);
    row.caption = Bind<eng::Text>(root, kCellPromoteCaption);
    row.current = Bind(root, kCellCurrent);
}

// Fills one row from the current records. Each unmet requirement is emphasized by the same
// comparison that CanPromote makes, so the two have to be changed together.
void SectDaDianUI::OnUpdateRow(ListCell& cell, ListItemData& row) {
    const auto m = Member();
    const auto p = Player();
    if (!m || !p) return;
    const auto f = static_cast<int32_t>(row.GetId());
    const int32_t big = p->GetBigLvl();
    const int32_t e = m->GetOffice();
    const int64_t earned = m->GetEarnedGongxian();
    const Needs needs = OfficeNeeds(f);
    const int64_t needBig = needs.at(SectOfficeField::biglvl);
    const int64_t needGongxian = needs.at(SectOfficeField::gongxian);
    const std::string gongxian = TextTable::GetText(Txt::SectGongxian);

    OfficeRow& r = cell.GetParts<OfficeRow>();
    r.name->SetText(SectManager::GetOfficeName(f));
    const std::string salary =
        Label(TextTable::GetText(Txt::SectSalary),
              TextTable::FormatWith(kPairFormat, Util::FormatLong(needs.at(SectOfficeField::fenglu)), gongxian));
    std::string require = Label(
        TextTable::GetText(Txt::SectOfficeNeeds),
        TextTable::FormatWith(
            kPairFormat,
            MaybeEmphasized(PeoManager::GetJingjieName(static_cast<int32_t>(needBig)), big < needBig),
            MaybeEmphasized(TextTable::FormatWith(kPairFormat, Util::FormatLong(needGongxian), gongxian),
                            earned < needGongxian)));
    // Only an office with one in front of it asks for a cleared tier, namely the tier of the
    // office below: the row of office 3 names tier 2.
    if (needs.count(SectOfficeField::front_sectoffice) != 0) {
        const std::string tier =
            TextTable::FormatWith(kTierNeedFormat, TextTable::GetText(Txt::SectClearTier),
                                  TextTable::GetText(Txt::SectDaBi), SectManager::GetOfficeName(f - 1));
        require = TextTable::FormatWith(kNeedsFormat, require, MaybeEmphasized(tier, !m->IsTierCleared(f - 1)));
    }
    r.des->SetText(TextTable::FormatWith(kDesFormat, salary, require));

    // Offices above the member's show the button, the one held shows the current mark, and lower
    // ones show neither. Both widgets are set in either branch because a cell can be filled again
    // for a different row.
    if (f > e) {
        r.current->SetActive(false);
        r.promote->node().SetActive(true);
        r.caption->SetText(TextTable::Format(Txt::SectPromote, SectManager::GetOfficeName(f - 1)));
        r.promote->SetInteractable(CanPromote(*m, big, f));
    } else {
        r.promote->node().SetActive(false);
        r.current->SetActive(f == e);
    }
}

// ---- handlers --------------------------------------------------------------------

void SectDaDianUI::OnRowClick(ListCell&, ListItemData& row, int32_t type) {
    if (type != 0) return;
    if (!BeginAction()) return;
    const auto m = Member();
    const auto p = Player();
    const auto t = static_cast<int32_t>(row.GetId());
    // The row's button shows the requirements; a tap that reaches here anyway
    // fights only when every one is met.
    if (!m || !p || !CanPromote(*m, p->GetBigLvl(), t)) return;
    StartPromotionDuel({m, t}, *p);
}

// Expects the caller to have checked CanPromote, as nothing here tests the requirements.
void SectDaDianUI::StartPromotionDuel(const PromotionContext& context, const PeoInfo& p) {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    BattleUnit me = PeoManager::MakeBattleUnit(p);
    me.side = BattleSide::left;
    const std::string title = TextTable::FormatWith(kDuelTitleFormat, TextTable::GetText(Txt::SectPromotionDuel),
                                                    SectManager::GetOfficeName(context.target));
    // The context is captured by value, so the result applies to the office that was fought for,
    // even if the list has been rebuilt meanwhile.
    ChallengeBattle::Start(title, me, MakeGuard(*context.member, context.target), false, nullptr,
                           [this, context](int wins, int count) { OnOfficeBattleEnd(context, wins, count); });
}

void SectDaDianUI::OnOfficeBattleEnd(const PromotionContext& context, int32_t wins, int32_t count) {
    // Every round has to be won; a loss leaves office, salary and purchases untouched.
    if (wins != count) {
        Notice(TextTable::GetText(Txt::BattleLost));
        return;
    }
    SectMemberData& m = *context.member;
    // A won duel promotes from the office below its target only, and once.
    if (m.GetOffice() != context.target - 1) return;
    Notice(TextTable::GetText(Txt::BattleWon));
    m.SetOffice(context.target);
    m.RestartSalary();
    m.ClearPurchases();
    // Runs after the office has changed, so the list gains the next office and the current mark
    // moves up.
    Refresh();
    eng::LogInfo("sect hall: promoted to office {}", context.target);
}

void SectDaDianUI::OnQuickSalaryClick() {
    if (!BeginAction()) return;
    const auto m = Member();
    const auto p = Player();
    if (!m || !p) return;
    // The price is read again at the tap instead of taken from the label, and nothing is paid out
    // unless the spending succeeds.
    if (!p->SpendMoney(CurrencyType::xianyu, BigNum::FromLong(m->GetQuickSalaryCost()), true)) return;
    // Pays one salary; the amount returned is what the notice reports.
    const int64_t d = m->PaySalary(1);
    // The salary is restarted after the early payment, just as it is after a promotion.
    m->RestartSalary();
    Notice(TextTable::Format(Txt::SectQuickSalaryDone, Util::FormatLong(d)));
    Refresh();
}

void SectDaDianUI::OnCloseClick() {
    PlaySound(SoundId::back);
    Close();
}

}  // namespace lingtai
