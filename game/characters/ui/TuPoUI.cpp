/*
 * Shows the player's next breakthrough and carries out the attempt. Refresh reads everything anew
 * from the player and the bag, and the handlers change that state and then repaint, so the panel
 * itself keeps only its widgets, the two pill steps and a scratch list of terms. TryTuPo does not
 * rely on what was painted: it fetches the terms and the odds again before it rolls. Boost slots 0
 * and 1 count the boost items used and slot 2 counts failures; all three feed the odds. Init has
 * to run before any repaint, since it binds the widgets.
 */
#include "game/characters/ui/TuPoUI.h"

#include "game/battles/ui/XianBangListUI.h"

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/characters/TuPoRecordData.h"
#include "game/items/ItemManager.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"

#include <fmt/format.h>

namespace lingtai {

namespace {

// Always prints two decimals, so 0.5 becomes "0.50".
std::string RateNumber(float v) {
    return fmt::format(fmt::runtime(TuPoUI::kRateNumberFormat), v);
}

// The pill of a pill button.
ItemId PillItem(int which) { return which == 0 ? ItemId::dy_other_xiuwei : ItemId::dy_other_battleexp; }

}  // namespace

// ---- set-up ----------------------------------------------------------------------

void TuPoUI::Init() {
    curLvlText = Bind<eng::Text>(kCurLvlPath);
    nextLvlText = Bind<eng::Text>(kNextLvlPath);
    termsTitleText = Bind<eng::Text>(kTermsTitlePath);
    termsSummaryText = Bind<eng::Text>(kTermsSummaryPath);
    eng::Node& rows = *Bind(kTermRowsPath);
    // Binds the fixed rows row_0 to row_8; FillTermRows later shows as many as there are terms.
    for (int i = 0; i < kTermRows; ++i) {
        TermRow& r = termRows[static_cast<size_t>(i)];
        r.row = Bind(rows, TextTable::FormatWith(kTermRowFormat, i));
        r.text = Bind<eng::Text>(*r.row, kRowTextChild);
        r.done = Bind(*r.row, kRowDoneChild);
    }
    for (int which = 0; which < 2; ++which) {
        BoostBox& b = boosts[static_cast<size_t>(which)];
        // The index is captured by value, because the press comes long after this loop variable is
        // gone.
        b.button = BindButton(TextTable::FormatWith(kBoostBoxFormat, which), [this, which] { UseBoostItem(which); });
        eng::Node& box = b.button->node();
        b.value = Bind<eng::Text>(box, kBoostValueChild);
        b.des = Bind<eng::Text>(box, kBoostDesChild);
        b.item = Bind<eng::Text>(box, kBoostItemChild);
        b.count = Bind<eng::Text>(box, kBoostCountChild);

        PillButton& p = pills[static_cast<size_t>(which)];
        p.button = BindButton(TextTable::FormatWith(kPillFormat, which), [this, which] { UsePills(which); });
        eng::Node& pill = p.button->node();
        p.name = Bind<eng::Text>(pill, kPillNameChild);
        p.count = Bind<eng::Text>(pill, kPillCountChild);
        p.amount = Bind<eng::Text>(pill, kPillAmountChild);
        // The step button sits inside the pill button's node and has its own handler, so changing
        // the amount is separate from using the pills. Its pointer is not kept, as later repaints
        // only touch the amount text below it.
        BindButton(pill, kPillStepChild, [this, which] { CyclePillStep(which); });
    }
    failCountText = Bind<eng::Text>(kFailCountPath);
    tupoButton = BindButton(kTupoPath, [this] { TryTuPo(); });
    BindButton(kBackPath, [this] { OnBackClick(); });
    Close();
}

void TuPoUI::Open() {
    Refresh();
    BaseUI::Open();
}

// Does the full repaint, so changes made elsewhere to experience or the bag show up while the
// panel is open.
bool TuPoUI::RefreshOnTick() {
    Refresh();
    return false;
}

// ---- repaint -------------------------------------------------------------------

void TuPoUI::Refresh() {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    // Without a player the widgets keep their last texts.
    if (!player) return;
    PeoInfo& p = *player;
    const ItemManager& bag = gm->GetGameData().itemManager;

    const auto [big, small] = p.GetLvlPair();
    // The step is taken on the single total level and split again, so the code here needs no
    // special case for a step that leads into the next realm. Adding in 64 bits and clamping keeps
    // the largest total from overflowing.
    const auto [nextBig, nextSmall] = PeoManager::SplitTotalLvl(Util::ClampToInt(int64_t{PeoManager::ToTotalLvl(big, small)} + 1));
    curLvlText->SetText(Label(MainFunUI::RealmTierTitle(big), p.GetJingjie().name));
    nextLvlText->SetText(Label(MainFunUI::RealmTierTitle(nextBig), PeoManager::GetJingjieInfo(nextBig, nextSmall).name));
    termsTitleText->SetText(TextTable::GetText(Txt::TuPoTermsTitle));

    // Clearing keeps the vector's storage, so frequent repaints need not allocate it again.
    terms.clear();
    const DuJieTermCounts counts = PeoManager::GetDujieTerms(terms, p);
    termsSummaryText->SetText(TextTable::FormatWith(kSummaryFormat, TextTable::GetText(Txt::TuPoRequired),
                                                    counts.requiredMet,
                                                    counts.required, TextTable::GetText(Txt::TuPoOptional),
                                                    counts.optionalMet,
                                                    counts.optional));
    FillTermRows(terms, big);
    // Only required terms hold the button back: 3 of 3 required with 0 of 1 optional turns it on,
    // while 2 of 3 leaves it off. TryTuPo tests the same counts again.
    tupoButton->SetInteractable(counts.requiredMet >= counts.required);

    // The same call with the same three boost counts is made in TryTuPo, so the odds on screen
    // match the roll as long as the level and boosts have not changed in between.
    const TupoRates odds = PeoManager::GetTupoRates(big, small, p.GetTupoBoost(0), p.GetTupoBoost(1), p.GetTupoBoost(2));
    ShowBoostBox(boosts[0], 0, big,
                 Label(TextTable::GetText(Txt::TuPoSuccessRate),
                       TextTable::Format(Txt::TuPoSuccessValue, TextTable::FormatPercent(odds.finalSuccess),
                                         RateNumber(odds.baseSuccess), RateNumber(odds.successGain),
                                         RateNumber(odds.failBonus))),
                 p.GetTupoBoost(0));
    ShowBoostBox(boosts[1], 1, big,
                 Label(TextTable::GetText(Txt::TuPoLoss),
                       TextTable::Format(Txt::TuPoLossValue, TextTable::FormatPercent(odds.finalLoss),
                                         RateNumber(odds.baseLoss), RateNumber(odds.lossCut))),
                 p.GetTupoBoost(1));
    failCountText->SetText(TextTable::Format(Txt::TuPoFailStreak, p.GetTupoBoost(2)));

    // Pills are held at item level 0, the level UsePills also takes them from.
    ShowPillButton(pills[0], 0, xiuweiPillStep, bag.GetItemCount(PillItem(0), 0));
    ShowPillButton(pills[1], 1, battleExpPillStep, bag.GetItemCount(PillItem(1), 0));
}

void TuPoUI::FillTermRows(const std::vector<DuJieTermInfo>& list, int32_t big) {
    // Walks the rows and not the terms, so rows left over from a longer list are hidden again:
    // with 4 terms, rows 0 to 3 show and 4 to 8 do not. Terms beyond the ninth would have no row,
    // though the summary would still count them.
    for (size_t i = 0; i < termRows.size(); ++i) {
        const TermRow& r = termRows[i];
        const bool shown = i < list.size();
        r.row->SetActive(shown);
        if (!shown) continue;
        r.text->SetText(GetTermText(list[i], big));
        r.done->SetActive(list[i].isfinish);
    }
}

std::string TuPoUI::GetRankText(int32_t position) { return XianBangListUI::GetRankText(position); }

std::string TuPoUI::GetTermText(const DuJieTermInfo& term, int32_t big) {
    const std::string pair = TextTable::FormatHaveNeed(term.curv, term.needv);
    switch (term.type) {
        case DuJieTermType::lvlexp: return Label(TextTable::GetText(Txt::Xiuwei), pair);
        case DuJieTermType::battleexp: return Label(TextTable::GetText(Txt::BattleExp), pair);
        case DuJieTermType::zdl: return Label(TextTable::GetText(Txt::CombatPower), pair);
        case DuJieTermType::wulinggen: return Label(TextTable::GetText(Txt::ItemDyOtherWxlyName), pair);
        case DuJieTermType::linghuan: {
            // Only the unmet state is emphasized; the current and needed points follow it in
            // either case.
            const std::string state =
                term.isfinish ? TextTable::GetText(Txt::TuPoTermMet)
                              : TextTable::Emphasize(TextTable::GetText(Txt::TuPoTermNotMet));
            return Label(TextTable::Format(Txt::TuPoLinghuanTerm, PeoManager::GetJingjieName(big)),
                         state + TextTable::Format(Txt::TuPoLinghuanValue, Util::FormatDouble(term.curv),
                                                   Util::FormatDouble(term.needv),
                                                   TextTable::GetText(Txt::PointsUnit)));
        }
        // Here curv carries a ladder position instead of an amount, and a negative one means no
        // place, which is emphasized. The value is labelled optional and does not use the
        // have/need pair.
        case DuJieTermType::xianbang: {
            std::string rank = GetRankText(static_cast<int32_t>(term.curv));
            if (term.curv < 0) rank = TextTable::Emphasize(rank);
            return Label(TextTable::Format(Txt::TuPoXianbangTerm, PeoManager::GetJingjieName(big)),
                         TextTable::Format(Txt::TuPoXianbangValue, rank, TextTable::GetText(Txt::TuPoOptional)));
        }
    }
    // Reached only by a type without a case above; it gives such a term a label with empty parts.
    return Label("", "");
}

// The item's level is the realm itself, so the item changes with the realm: at realm 3 only the
// level 3 item is shown and used, and at realm 4 the level 4 one.
std::pair<ItemId, int32_t> TuPoUI::GetBoostItem(int32_t big, int which) {
    return {which == 0 ? ItemId::dy_dj : ItemId::dy_jh, big};
}

void TuPoUI::ShowBoostBox(const BoostBox& box, int which, int32_t big, const std::string& value, int32_t used) {
    auto* gm = GameManager::Instance();
    const auto [item, lvl] = GetBoostItem(big, which);
    const int64_t have = gm ? gm->GetGameData().itemManager.GetItemCount(item, lvl) : 0;
    box.value->SetText(value);
    box.des->SetText((which == 0 ? TextTable::GetText(Txt::TuPoBoostPoJingDes)
                                 : TextTable::GetText(Txt::TuPoBoostHuYuanDes)));
    // The need is fixed at 1 because UseBoostItem takes one item per press.
    box.item->SetText(TextTable::FormatWith(kItemLineFormat, ItemManager::GetItemConfig(item, lvl).GetName(),
                                            TextTable::FormatHaveNeed(static_cast<double>(have), 1)));
    box.count->SetText(which == 0 ? TextTable::Format(Txt::TuPoBoostPoJingUsed, used)
                                  : TextTable::Format(Txt::TuPoBoostHuYuanUsed, used));
}

std::pair<int64_t, std::string> TuPoUI::GetPillAmount(int step) {
    // Brings any step into 0 to 5, negative ones too, since % keeps the sign in C++: -1 gives (-1
    // + 6) % 6 = 5, and 6 gives 0.
    const int entry = ((step % 6) + 6) % 6;
    const int64_t amount = kPillAmounts[entry];
    // The amount 0 stands for the whole bag; ShowPillButton and UsePills each replace it with the
    // actual count.
    if (amount == 0) return {0, TextTable::GetText(Txt::TuPoAllPills)};
    return {amount, TextTable::FormatWith(kAmountFormat, amount)};
}

void TuPoUI::ShowPillButton(const PillButton& pill, int which, int step, int64_t bagCount) {
    const auto [amount, label] = GetPillAmount(step);
    const int64_t need = amount == 0 ? bagCount : amount;
    // The second test matters for the "all" step, where need equals the bag count and an empty bag
    // would pass 0 >= 0. With 50 pills, the step of 99 turns the button off and "all" needs 50 and
    // turns it on.
    pill.button->SetInteractable(bagCount >= need && bagCount > 0);
    pill.name->SetText(ItemManager::GetItemConfig(PillItem(which), 0).GetName());
    pill.count->SetText(TextTable::FormatHaveNeed(static_cast<double>(bagCount), static_cast<double>(need)));
    pill.amount->SetText(label);
}

// ---- handlers ------------------------------------------------------------------

void TuPoUI::OnBackClick() { CloseAndRefreshBelow(); }

void TuPoUI::UseBoostItem(int which) {
    auto* gm = BeginAction();
    if (!gm) return;
    auto player = gm->GetGameData().GetPlayer();
    if (!player) return;
    ItemManager& bag = gm->GetGameData().itemManager;
    const auto [item, lvl] = GetBoostItem(player->GetBigLvl(), which);
    // ShowBoostBox leaves the button on even when the bag has none, so an empty-handed press
    // arrives here and is answered with a notice.
    if (bag.GetItemCount(item, lvl) <= 0) {
        Notice(TextTable::Format(Txt::ShortOfNotice, ItemManager::GetItemConfig(item, lvl).GetName()));
        return;
    }
    bag.TakeItem(item, lvl, 1);
    // The box index is also the boost slot, so the count goes straight into the next odds and the
    // "used" line that Refresh paints.
    player->AddTupoBoost(which);
    Refresh();
}

void TuPoUI::UsePills(int which) {
    auto* gm = BeginAction();
    if (!gm) return;
    auto player = gm->GetGameData().GetPlayer();
    if (!player) return;
    GameData& data = gm->GetGameData();
    const ItemId item = PillItem(which);
    const int64_t count = data.itemManager.GetItemCount(item, 0);
    if (count <= 0) return;
    int64_t n = GetPillAmount(GetPillStep(which)).first;
    if (n == 0) n = count;
    // The button is off while the bag holds fewer; a press that still comes
    // through takes nothing.
    if (n > count) return;
    LvlExpTrack& track = which == 0 ? player->GetXiuweiTrack() : player->GetBattleExpTrack();
    // The gain grows in step with the pill count: with a rate of 2 and a scale of 3, 10 pills give
    // 2 × 3 × 10 = 60.
    const double gain = track.GetRate() * static_cast<double>(Util::GetRateScale()) * static_cast<double>(n);
    track.AddExp(gain);
    data.itemManager.TakeItem(item, 0, n);
    Notice(TextTable::Format(Txt::PillGainNotice,
                             TextTable::Format(Txt::TuPoPillUsed, ItemManager::GetItemConfig(item, 0).GetName(), n),
                             (which == 0 ? TextTable::GetText(Txt::Xiuwei) : TextTable::GetText(Txt::BattleExp)),
                             Util::FormatDouble(gain)));
    // Progress counts pills, not presses: one press that takes 99 adds 99.
    data.achieveManager.AddAchieveProgress(which == 0 ? AchieveType::use_xiuweidan : AchieveType::use_battleexpdan,
                                           n);
    Refresh();
}

void TuPoUI::CyclePillStep(int which) {
    PlaySound(SoundId::btn);
    int& step = which == 0 ? xiuweiPillStep : battleExpPillStep;
    // Only the entry (step mod 6) matters; wrap before the counter could overflow.
    step = step % 6 + 1;
    Refresh();
}

void TuPoUI::TryTuPo() {
    auto* gm = BeginAction();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    auto player = data.GetPlayer();
    if (!player) return;
    PeoInfo& p = *player;

    std::vector<DuJieTermInfo> list;
    const DuJieTermCounts counts = PeoManager::GetDujieTerms(list, p);
    // Nothing has been spent or recorded at this point, so an attempt with unmet terms leaves no
    // trace.
    if (counts.requiredMet < counts.required) return;
    // Spirit liquid for five-element roots is spent before the roll, whatever it brings.
    for (const DuJieTermInfo& t : list) {
        if (t.type != DuJieTermType::wulinggen) continue;
        const int64_t n = static_cast<int64_t>(t.needv);
        // The bag is asked again right before the take, and a shortage ends the attempt before any
        // roll.
        if (data.itemManager.GetItemCount(ItemId::dy_other_wxly, 0) < n) return;
        data.itemManager.TakeItem(ItemId::dy_other_wxly, 0, n);
    }

    // The boosts, age and levels are read before the roll because both outcomes change the player.
    // The record and the odds must describe the attempt as it began.
    const int32_t b0 = p.GetTupoBoost(0), b1 = p.GetTupoBoost(1), b2 = p.GetTupoBoost(2);
    const int64_t age = p.GetAge();
    const auto [big, small] = p.GetLvlPair();
    const auto [nextBig, nextSmall] = PeoManager::SplitTotalLvl(Util::ClampToInt(int64_t{PeoManager::ToTotalLvl(big, small)} + 1));
    const TupoRates odds = PeoManager::GetTupoRates(big, small, b0, b1, b2);

    const float r = eng::Random::Value();
    // The comparison is strict: with odds of 0.35 a roll of 0.34 succeeds and 0.35 fails, and odds
    // of 0 never succeed on a roll of 0 or more.
    if (r < odds.finalSuccess) {
        p.AddTuPoRecord(TuPoRecordData(TuPoRecordType::tuposucess, age, nextBig, nextSmall));
        // Read before Tupo() so that the notice can show the difference: a lifespan going from 100
        // to 150 is reported as 50.
        const int64_t lifespanBefore = p.GetLifespan();
        const bool rose = p.Tupo();
        if (rose && !p.IsTianjieStage())
            Notice(TextTable::Format(Txt::TuPoSuccessRealm, p.GetJingjie().bigname, p.GetLifespan() - lifespanBefore));
        else
            Notice(TextTable::GetText(Txt::TuPoSuccess));
        Close();
    } else {
        // The loss is applied first because its amounts go into both the record and the notice.
        const TupoLoss loss = p.TupoFailLoss(odds.finalLoss);
        TuPoRecordData record(TuPoRecordType::tupofail, age, nextBig, nextSmall);
        record.SetXiuweiLoss(loss.xiuwei);
        record.SetBattleExpLoss(loss.battleexp);
        p.AddTuPoRecord(record);
        Notice(TextTable::Format(Txt::TuPoFailNotice, Util::FormatDouble(loss.xiuwei),
                                 Util::FormatDouble(loss.battleexp)));
        // Counted after the roll, so this failure affects the next attempt's odds and not its own.
        // Refresh comes after it to show the new streak.
        p.AddTupoBoost(2);
        Refresh();
    }
    // Both outcomes are saved before the other panels repaint; the early returns above do not get
    // here.
    data.Save();
    gm->RefreshTopPanels();
}

}  // namespace lingtai
