// The main screen's direct actions: the trial stage (paid, saved, fought on
// the battle panel, rewarded on a win), the spirit-ring roll, revival and the
// choice of the piece worn in a slot.
#include "engine/ui/Button.h"
#include "game/battles/DungeonData.h"
#include "game/battles/DungeonManager.h"
#include "game/battles/ui/BattleUI.h"
#include "game/characters/PeoManager.h"
#include "game/items/EqmData.h"
#include "game/items/EqmManager.h"
#include "game/items/GfManager.h"
#include "game/items/ui/EqmListUI.h"
#include "game/screens/AchieveData.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/state/GlobalData.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lingtai {
namespace {

// Runs the main panel's actions directly on the shared harness and reads their effects from the
// player, the bag, the dungeon and the tips box. Costs are paid from real balances, so each test
// first sets the money it needs.
class MainActions : public test::PanelTest<MainFunUI, PanelId::mainfunui> {
protected:
    // The clock source is shared by the whole process. Left in place, it would freeze the clock at
    // one seed for the tests that follow.
    ~MainActions() override { Util::SetClockTicksSource(nullptr); }

    // The price of a roll comes from rules that reseed the shared generator
    // from the clock: the clock gives the seed too.
    void SeedNextDraw(const std::function<bool(float)>& want) {
        // Hides the base version and extends it: the base finds a seed whose next draw satisfies
        // the condition, and the fixed clock then makes every reseed start from that seed as well.
        // It stays in force until the next call or the end of the test.
        const int seed = PanelTest::SeedNextDraw(want);
        Util::SetClockTicksSource([seed] { return static_cast<int64_t>(seed); });
    }
    DungeonData& Dungeon() { return h.data().dungeonManager.GetCurDungeon(); }
    BattleUI& battle() { return h.gm().GetPanelAs<BattleUI>(PanelId::battleui); }
    TipsBoxUI& box() { return *h.gm().GetTipsBox(); }
    std::string BoxText() { return test::TextOf(&box().node(), TipsBoxUI::kBodyPath); }
    // Button 0 is the one that agrees and button 1 the one that cancels, as the revival tests use
    // them.
    std::string TapBox(int i) { return h.canvas->Tap(box().GetButton(i)->node().Path()); }
    void SetStones(int64_t v) { player().SetMoney(CurrencyType::lingshi, BigNum::FromLong(v)); }
    // Goes through the printed form, so it works only for amounts that print as plain digits and
    // fit into 64 bits.
    int64_t Stones() { return std::stoll(player().GetMoney(CurrencyType::lingshi).ToString()); }
    int64_t Count(ItemId item) { return bag().GetItemCount(item, 0); }
    int64_t Progress(AchieveType k) { return h.data().achieveManager.GetProgress(k); }
};

// ---- trial stage ------------------------------------------------------------------

TEST_F(MainActions, TrialStageSavesPaysAndFightsTheStageBeast) {
    SetStones(1000000);
    // The price is read before the challenge, while the dungeon is still in the state that the
    // challenge will charge for.
    const int64_t cost = std::stoll(Dungeon().GetChallengeCost().ToString());
    // Any save left over in this slot is removed, so the file found afterwards can only have been
    // written by the challenge.
    std::filesystem::remove(GlobalData::GetSlotPath(h.data().slotIndex));
    panel().ChallengeTrial();
    EXPECT_TRUE(std::filesystem::exists(GlobalData::GetSlotPath(h.data().slotIndex))) << "saved before paying";
    EXPECT_EQ(Stones(), 1000000 - cost);
    ASSERT_TRUE(battle().IsOpen());
    // The info counts the stages already beaten, while the title names the one being fought, hence
    // beaten + 1: with none beaten, the title shows stage 1.
    const auto [id, beaten, layers] = Dungeon().GetTrialInfo();
    EXPECT_EQ(test::TextOf(&battle().node(), BattleUI::kTitlePath),
              TextTable::FormatWith(MainFunUI::kBattleChallengeFormat, TextTable::GetText(Txt::BattleChallenge),
                                    DungeonManager::GetStageTitle(id, beaten + 1, layers)));
    EXPECT_EQ(battle().EnemyCount(), 1u);
    EXPECT_EQ(battle().GetCurrentEnemy().name, Dungeon().GetConfig().yaoshou_name);
    ASSERT_TRUE(battle().OnCloseEvent) << "the screen hears the result";
}

TEST_F(MainActions, WonTrialPaysTheStageRewardsAndRaisesTheStage) {
    SetStones(1000000);
    panel().ChallengeTrial();
    ASSERT_TRUE(battle().OnCloseEvent);
    // The stage and its reward rows are taken before the result is reported. The win moves the
    // dungeon on by one, and reading them later would describe the next stage.
    const int32_t beaten = Dungeon().GetTrialLayer();
    const auto rows = MainFunUI::GetTrialRewardRows(Dungeon().GetDungeonId(), beaten);
    const int64_t before = Progress(AchieveType::tiaozhan_ll);
    // Reports the result by calling the battle panel's callback, with no fight played out. A first
    // argument of 1 is a win; the losing test passes 0.
    battle().OnCloseEvent(1, 1);

    EXPECT_EQ(Dungeon().GetTrialLayer(), beaten + 1);
    EXPECT_EQ(Progress(AchieveType::tiaozhan_ll), before + 1);
    // Five rows are expected: the first three vary within the stage's range, and the last two have
    // amounts fixed by the dungeon and stage.
    ASSERT_EQ(rows.size(), 5u);
    const auto [lo, hi] = DungeonManager::GetStageStuffRange(Dungeon().GetDungeonId(), beaten);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_GE(Count(rows[i].item), lo);
        EXPECT_LE(Count(rows[i].item), hi);
    }
    EXPECT_EQ(Count(ItemId::stuff_gfqh), GfManager::GetGfqhReward(Dungeon().GetDungeonId(), beaten).first);
    EXPECT_EQ(Count(ItemId::stuff_eqmqh), EqmManager::GetEqmqhReward(Dungeon().GetDungeonId(), beaten).first);
    ASSERT_TRUE(box().IsOpen());
    const std::string text = BoxText();
    // A reverse search limited to position 0 can match only at the very start, so this asks
    // whether the text begins with the heading. The lines below may stand anywhere after it.
    EXPECT_EQ(text.rfind(TextTable::GetText(Txt::TrialWonRewards), 0), 0u) << text;
    for (const auto& row : rows)
        EXPECT_NE(text.find(TextTable::FormatWith(MainFunUI::kRewardLineFormat,
                                                  ItemManager::GetItemConfig(row.item, 0).GetName(), Count(row.item))),
                  std::string::npos)
            << text;
    EXPECT_EQ(TapBox(0), "");
    EXPECT_FALSE(box().IsOpen());
}

TEST_F(MainActions, RewardCountsCoverTheWholeRange) {
    const auto [lo, hi] = DungeonManager::GetStageStuffRange(0, 0);
    ASSERT_LT(lo, hi);
    // One slot for each possible count, both ends included: a range of 2 to 5 gives four slots,
    // and a reward of 4 marks slot 4 - 2 = 2.
    std::vector<bool> seen(static_cast<size_t>(hi - lo + 1));
    // Sixty wins leave little to chance. With four equally likely counts, a given one would be
    // missed about three times in a hundred million runs.
    for (int i = 0; i < 60; ++i) {
        const int64_t had = Count(ItemId::stuff_tf_uplvl);
        // Calls the result handler with dungeon 0 and stage 0 every time, so the range stays the
        // same however many wins are reported. The bag keeps filling, which is why each reward is
        // measured as a difference.
        panel().OnTrialBattleClosed(0, 0, 1, 1);
        const int64_t got = Count(ItemId::stuff_tf_uplvl) - had;
        ASSERT_GE(got, lo);
        ASSERT_LE(got, hi);
        seen[static_cast<size_t>(got - lo)] = true;
    }
    for (size_t k = 0; k < seen.size(); ++k) EXPECT_TRUE(seen[k]) << "count " << lo + static_cast<int64_t>(k);
}

TEST_F(MainActions, LostTrialKeepsThePriceAndTheStage) {
    SetStones(1000000);
    panel().ChallengeTrial();
    // Read after the price has been paid, so the later comparison shows that a loss gives nothing
    // back and takes nothing more.
    const int64_t after = Stones();
    const int32_t beaten = Dungeon().GetTrialLayer();
    battle().OnCloseEvent(0, 1);
    EXPECT_EQ(Dungeon().GetTrialLayer(), beaten);
    EXPECT_EQ(Stones(), after);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::TrialLost));
    EXPECT_EQ(Count(ItemId::stuff_tf_uplvl), 0);
    EXPECT_FALSE(box().IsOpen());
}

TEST_F(MainActions, TrialRefusedWhenShortOfStonesOrDead) {
    SetStones(0);
    panel().ChallengeTrial();
    EXPECT_FALSE(battle().IsOpen());
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::ShortOfNotice, TextTable::GetCurrencyName(CurrencyType::lingshi)));

    // With plenty of stones, the only reason left to refuse is death. The unchanged balance shows
    // that this is settled before any payment.
    SetStones(1000000);
    Kill();
    panel().ChallengeTrial();
    EXPECT_FALSE(battle().IsOpen());
    EXPECT_EQ(Stones(), 1000000);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::DeadNotice));
}

// ---- spirit ring -------------------------------------------------------------------

TEST_F(MainActions, RingRollRaisesTheFillOrLandsAboveIt) {
    // A realm whose first stage's range is wide enough to land inside.
    for (int32_t big = 0; big < 48; ++big) {
        player().SetLvl(big, 1);
        const auto [lo, hi] = Dungeon().GetLingHuanRange();
        // Leaves the player at the first realm whose range is wide enough. The range is read again
        // below, and the assertion there catches the case where no realm qualified.
        if (hi - lo > 300) break;
    }
    const int32_t id = Dungeon().GetDungeonId();
    const auto [lo, hi] = Dungeon().GetLingHuanRange();
    ASSERT_LT(lo + 300, hi);

    SetStones(1000000000000);
    // A low roll below the fill lands 100 above the fill instead.
    player().SetLinghuanFill(id, lo + 50);
    SeedNextDraw([](float r) { return r < 0.01f; });
    // With a range starting at 10 and a fill of 60, a roll close to 10 falls short of the fill, so
    // the fill rises by the bonus of 100 to 160, which is the start plus 150.
    panel().RollLingHuan();
    EXPECT_EQ(player().GetLinghuanFill(id), lo + 150);
    EXPECT_EQ(LastNotice(),
              TextTable::FormatWith(MainFunUI::kRingRoseFormat, TextTable::Format(Txt::LingHuanRolled, lo + 150),
                                    TextTable::Emphasize(TextTable::GetText(Txt::LingHuanRose)),
                                    TextTable::Format(Txt::LingHuanBonusNote, 100)));
    // A high roll above the fill is taken as it is.
    SeedNextDraw([](float r) { return r > 0.99f; });
    panel().RollLingHuan();
    // The roll itself becomes the new fill here. No bonus is added, because the roll was already
    // above the old value.
    EXPECT_GT(player().GetLinghuanFill(id), hi - 10);
    // Near the top the bonus is capped at the range's top.
    player().SetLinghuanFill(id, hi - 5);
    SeedNextDraw([](float r) { return r < 0.01f; });
    panel().RollLingHuan();
    // From 5 below the top, the bonus of 100 would overshoot by 95, so the fill stops exactly at
    // the top.
    EXPECT_EQ(player().GetLinghuanFill(id), hi);

    // A full ring stays full and says so without the rise.
    player().SetLinghuanFill(id, hi);
    panel().RollLingHuan();
    EXPECT_EQ(player().GetLinghuanFill(id), hi);
    EXPECT_EQ(LastNotice(), TextTable::FormatWith(MainFunUI::kRingKeptFormat, TextTable::Format(Txt::LingHuanRolled, hi),
                                                  TextTable::Format(Txt::LingHuanBonusNote, 100)));
}

TEST_F(MainActions, RingFilledToTheRealmMaximumCountsTheAchievement) {
    // The last trial stage opens the ring's top range.
    DungeonData& d = Dungeon();
    while (d.GetTrialLayer() + 1 < d.GetConfig().ll_layers) d.NextTrialLayer();
    const int32_t id = d.GetDungeonId();
    const int64_t top = PeoManager::GetLinghuanRange(id).second;
    // A precondition for the rest: the top of this stage's range must be the top of the whole
    // realm, or a ring full for the stage would not count as full for the achievement.
    ASSERT_EQ(d.GetLingHuanRange().second, top);
    SetStones(1000000000);
    player().SetLinghuanFill(id, top - 1);
    // A roll below the fill adds the bonus, which lands on the top (a roll equal to it adds nothing).
    const auto lo = static_cast<float>(d.GetLingHuanRange().first);
    // Repeats the roll's own mapping from a draw to a value, with top + 1 as the open upper end.
    // For a range of 100 to 200 the value is 100 + 101 * v, and v below about 0.98 keeps it under
    // the fill of 199. If the mapping in the game changes, this line has to follow.
    SeedNextDraw([&](float v) { return lo + (static_cast<float>(top) + 1 - lo) * v < static_cast<float>(top - 1); });
    const int64_t before = Progress(AchieveType::linghuan_full);
    panel().RollLingHuan();
    EXPECT_EQ(player().GetLinghuanFill(id), top);
    EXPECT_EQ(Progress(AchieveType::linghuan_full), before + 1);
    panel().RollLingHuan();  // already full: no rise, no count
    EXPECT_EQ(Progress(AchieveType::linghuan_full), before + 1);
}

TEST_F(MainActions, RingRollRefusedWhenShortOfStones) {
    SetStones(0);
    panel().RollLingHuan();
    // The new player's ring starts at 0, and a refused roll must leave it there.
    EXPECT_EQ(player().GetLinghuanFill(Dungeon().GetDungeonId()), 0);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::ShortOfNotice, TextTable::GetCurrencyName(CurrencyType::lingshi)));
}

// ---- revival -------------------------------------------------------------------------

TEST_F(MainActions, ReviveAsksThenPaysOrKeepsTheBoxOpen) {
    panel().AskRevive();
    EXPECT_FALSE(box().IsOpen()) << "the living need no revival";

    Kill();
    // The cost is worked out for the current realm and also carries the number of revivals that
    // the question shows.
    const ReviveCost cost = player().GetReviveCost(player().GetBigLvl());
    ASSERT_GT(cost.cost, 0);
    // One jade short is the closest miss. The box must survive the refused tap, since the same
    // button is tapped again once the jade is there.
    SetJade(cost.cost - 1);
    panel().AskRevive();
    ASSERT_TRUE(box().IsOpen());
    EXPECT_EQ(BoxText(), TextTable::Format(Txt::ReviveAsk, cost.revivals));
    EXPECT_EQ(TapBox(0), "");
    EXPECT_TRUE(box().IsOpen()) << "short of jade: the box stays";
    EXPECT_TRUE(player().IsDead());
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::ShortOfNotice, TextTable::GetCurrencyName(CurrencyType::xianyu)));

    SetJade(cost.cost);
    EXPECT_EQ(TapBox(0), "");
    EXPECT_FALSE(box().IsOpen());
    EXPECT_FALSE(player().IsDead());
    // The player had exactly the price, so an empty balance proves that it was charged once and in
    // full.
    EXPECT_EQ(Jade(), 0);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::Revived));
}

TEST_F(MainActions, ReviveCancelledChangesNothing) {
    Kill();
    // Enough jade for a revival, so that only the cancel button can be what keeps the player dead.
    SetJade(1000000);
    panel().AskRevive();
    EXPECT_EQ(TapBox(1), "");
    EXPECT_FALSE(box().IsOpen());
    EXPECT_TRUE(player().IsDead());
    EXPECT_EQ(Jade(), 1000000);
}

// ---- equipment slots ------------------------------------------------------------------

TEST_F(MainActions, SlotPickPutsOnReplacesTakesOffOrRefuses) {
    EqmManager& eqms = h.data().eqmManager;
    // Creation picks a slot by itself, so the helper overwrites it to get pieces for known slots.
    const auto piece = [&](EqmSlot slot) {
        auto e = eqms.CreateEqm(true);
        e->SetSlot(slot);
        return e;
    };
    auto sword = piece(EqmSlot::wuqi);
    auto blade = piece(EqmSlot::wuqi);
    auto helm = piece(EqmSlot::toukui);
    const std::string n = EqmManager::GetSlotName(EqmSlot::wuqi);
    const int32_t s = static_cast<int32_t>(EqmSlot::wuqi);

    // Another slot's piece: refused, the list stays open.
    EXPECT_EQ(panel().OnEqmPicked(EqmSlot::wuqi, MainFunUI::kNoPiece, {helm}), 1);
    // A result of 1 keeps the list open for another choice, while 0 ends it. The slot must still
    // be empty after a refusal.
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::EqmWrongSlot, n));
    EXPECT_EQ(player().GetEquippedEqm(s), nullptr);

    // An empty slot takes the piece.
    EXPECT_EQ(panel().OnEqmPicked(EqmSlot::wuqi, MainFunUI::kNoPiece, {sword}), 0);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::EqmPutOn, n));
    ASSERT_NE(player().GetEquippedEqm(s), nullptr);
    EXPECT_EQ(player().GetEquippedEqm(s)->GetId(), sword->GetId());

    // Another piece replaces it.
    EXPECT_EQ(panel().OnEqmPicked(EqmSlot::wuqi, sword->GetId(), {blade}), 0);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::EqmReplaced, n));
    // The second argument of the call is the id of the piece now worn. When the picked piece has
    // another id it replaces the worn one; when the ids match, as below, the pick takes it off.
    EXPECT_EQ(player().GetEquippedEqm(s)->GetId(), blade->GetId());

    // The worn piece takes it off.
    EXPECT_EQ(panel().OnEqmPicked(EqmSlot::wuqi, blade->GetId(), {blade}), 0);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::EqmTakenOff, n));
    EXPECT_EQ(player().GetEquippedEqm(s), nullptr);
}

TEST_F(MainActions, SlotButtonOpensTheSlotsListOnceUnlocked) {
    auto& list = h.gm().GetPanelAs<EqmListUI>(PanelId::eqmlistui);
    // Realm 0 keeps the slots locked even at its first level; the same call works below, after
    // nothing but the realm has changed.
    player().SetLvl(0, 1);
    panel().PickEqmSlot(EqmSlot::wuqi);
    EXPECT_FALSE(list.IsOpen()) << "a locked slot does nothing";

    player().SetLvl(1, 1);
    panel().PickEqmSlot(EqmSlot::wuqi);
    ASSERT_TRUE(list.IsOpen());
    ASSERT_TRUE(list.onEqmSelEvent);
    auto sword = h.data().eqmManager.CreateEqm(true);
    sword->SetSlot(EqmSlot::wuqi);
    // Picks through the callback that the button installed on the list, which shows that the list
    // was opened for this slot and leads to the same handler as the direct calls above.
    EXPECT_EQ(list.onEqmSelEvent({sword}), 0);
    ASSERT_NE(player().GetEquippedEqm(static_cast<int32_t>(EqmSlot::wuqi)), nullptr);
    EXPECT_EQ(player().GetEquippedEqm(static_cast<int32_t>(EqmSlot::wuqi))->GetId(), sword->GetId());
}

}  // namespace
}  // namespace lingtai
