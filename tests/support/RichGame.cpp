/*
 * Fills a GameData through its managers with varied values for tests that need a well-used state.
 * Person 0 must already exist, since the player is fetched without a check. Records are made
 * before they are looked up, and things are owned before they are worn. Some values are set twice,
 * and the later call decides.
 */
#include "tests/support/RichGame.h"

#include "game/shell/BigNum.h"
#include "game/state/GameData.h"

#include <gtest/gtest.h>

namespace lingtai::test {

// A game well into play, built through the game's own operations: a player
// high up with a logged road, techniques and equipment worn, a bag, both
// market boards, dungeon records, a claimed achievement stage, a sect, the
// clock's timers and idle options.
void BuildRichGame(GameData& data) {
    data.AdvanceTicks(1000);
    for (int i = 0; i < 3; ++i) data.AddBossCount();
    for (int32_t code : kRichGiftCodes) data.MarkGiftCodeUsed(code);
    data.tickManager.SetTimer(TimerKey::lingshi, 300);
    data.tickManager.SetTimer(TimerKey::beisu, 7200);
    data.tickManager.SetSpeedLevel(2);
    data.tickManager.AddIdleOption(GuaJiOption::mijing);
    data.tickManager.AddIdleOption(GuaJiOption::life);
    data.tickManager.AddIdleOption(GuaJiOption::autobuy);
    data.tickManager.SetDailyCount(CurrencyType::xianyu, 4);
    data.tickManager.halted = true;
    data.tickManager.idleArmed = true;

    PeoInfo& player = *data.peoManager.Get(0);
    // Angle brackets, an ampersand and both kinds of quote must be escaped in XML, so a writer
    // that skips escaping shows up; the given name adds rich-text markup.
    player.SetSurname("<李&\"'>");
    player.SetGivenName("<color=#ff0000>青</color>");
    player.SetLvl(9, 4);
    // Thirty digits, more than a 64-bit integer or a double can hold exactly.
    player.SetMoney(CurrencyType::lingshi, *BigNum::Parse("123456789012345678901234567890"));
    TuPoRecordData fail(TuPoRecordType::tupofail, 40, 3, 7);
    fail.SetXiuweiLoss(12.5);
    // As a double this sum is 0.30000000000000004, not 0.3, so it reads back equal only if enough
    // digits are written.
    fail.SetBattleExpLoss(0.1 + 0.2);
    player.AddTuPoRecord(TuPoRecordData(TuPoRecordType::tuposucess, 20, 1, 2));
    player.AddTuPoRecord(fail);
    player.AddTuPoRecord(TuPoRecordData(TuPoRecordType::rank, 41, 3, 7));
    player.AddTuPoRecord(TuPoRecordData(TuPoRecordType::tuposucess, 90, 9, 4));
    player.AddGfDevourSum(PeoInfo::MakeDevourKey(2, AttrType::atk), 12.34);
    player.AddEqmDevourSum(PeoInfo::MakeDevourKey(1, AttrType::hp), 0.5);
    player.SetGender(true);
    player.SetAptitude(AptitudeType::wx, 8);
    player.SetLinggenPoint(ElementType::lei, 3);
    player.SetTupoBoost(1, 2);
    // Level and age are set again further down, to 12 and 300.
    player.SetLunhuiLvl(4);
    player.SetLunhuiAge(5000000000LL);
    player.SetXianbangBest(3, 2);
    player.SetXianbangBonus(3, 1);
    player.SetLinghuanFill(2, 1234);

    for (int32_t grade : {5, 9}) {
        auto gf = data.gfManager.CreateGf(grade);
        player.AddOwnedGf(gf->GetId());
        // Grade 5 goes to index 0 and grade 9 to index 1; only the latter is customised here.
        player.EquipGf(grade == 5 ? 0 : 1, gf->GetId());
        if (grade == 9) {
            // A raw tab or line break in an XML attribute is read back as a space, so this name
            // survives there only if both are written as character references.
            gf->SetCustomName("\t<天&\"剑\">\n");
            gf->SetPerfect(true);
            gf->GetProficiency().SetLvl(3);
            gf->GetProficiency().SetExp(17.25);
        }
    }
    for (int i = 0; i < 2; ++i) {
        auto eqm = data.eqmManager.CreateEqm(true);
        player.AddOwnedEqm(eqm->GetId());
        // The slot comes from the created piece, so this code does not fix which slots are filled.
        player.EquipEqm(static_cast<int32_t>(eqm->GetSlot()), eqm->GetId());
    }
    data.eqmManager.CreateEqm(true);  // in the store, not worn

    data.itemManager.AddItem(ItemId::stuff_1, 3, 50);
    data.itemManager.AddItem(ItemId::stuff_2, 1, 7);
    data.itemManager.Learn(ItemId::stuff_1, 3);
    for (FangShiKind kind : {FangShiKind::buy, FangShiKind::sell}) {
        FangShiMarket& board = data.itemManager.GetBoard(kind);
        board.RefillGoods();
        board.AddOneGoods(kind);
    }
    data.AdvanceTicks(10);

    // FindRecord's result is used unchecked, so the records must be ensured first. Record 5 stays
    // as created, while 3 is changed here and again below.
    data.dungeonManager.EnsureRecord(3);
    data.dungeonManager.EnsureRecord(5);
    data.dungeonManager.FindRecord(3)->SetEntries(2);
    data.achieveManager.AddAchieveProgress(AchieveType::ads, 1000000);
    AchieveData& ads = *data.achieveManager.FindRecord(AchieveType::ads);
    // EXPECT does not stop the function: the claim is tried even when the progress was not enough.
    EXPECT_TRUE(ads.IsClaimable());
    ads.ClaimStage(false);
    // Needed before GetPlayerSect below, whose result is used unchecked.
    data.sectManager.JoinSect(2);

    // Every per-realm record, tier track and inherited value, so that each
    // reader of the save has something to read.
    player.SetXianbangBest(9, 3);
    player.SetXianbangBonus(9, 1);
    player.SetLinghuanFill(9, 5000);
    player.SetDeathRecord(true, 9, 1);
    player.UseTianjieItem(1);
    player.AddTianjieStage();
    player.RecordTianjieStage();
    player.SetTianjieCountdown(360 * 50);
    player.AddTupoBoost(0);
    player.PassLingMai(3);
    player.PassShiJianTaFloor(2);
    player.SetLunhuiLvl(12);
    player.SetLunhuiTianjie(4);
    player.SetLunhuiAge(300);
    // The loops rely on enumerators 0 to 4 and 0 to 7. The values run from 55 to 59 and from 40 to
    // 47, all different, so two swapped entries would be noticed.
    for (int a = 0; a < 5; ++a) player.SetAptitude(static_cast<AptitudeType>(a), 55 + a);
    for (int e = 0; e < 8; ++e) player.SetLinggenPoint(static_cast<ElementType>(e), 40 + e);
    player.JingMaiTierUp();
    player.CuiTiRankUp();
    player.BenmingLvlUp();
    player.AddEqmDevourSum(PeoInfo::MakeDevourKey(3, AttrType::atk), 2.5);
    for (const auto& [id, gf] : data.gfManager.GetAll()) {
        if (gf->GetGrade() == 9) continue;  // keeps its name of tabs, line breaks and markup
        gf->SetCustomName("太虚<剑>&\"诀\"");
        gf->SetPerfect(true);
        gf->SetZiChuang(true);
        gf->GetProficiency().SetLvl(3);
        // 12.5, like 17.25 above, is exact in binary, so it can be compared without tolerance.
        gf->GetProficiency().SetExp(12.5);
    }
    data.dungeonManager.FindRecord(3)->NextTrialLayer();
    data.dungeonManager.FindRecord(3)->sweepUnlocked = true;
    auto sect = data.sectManager.GetPlayerSect();
    sect->SetOffice(1);
    sect->PaySalary(3);
    sect->SpendGongxian(1, false);
    // Counts differ between the indexes, 1 win for 0 and 4 for 1, so a mix-up of the two is
    // visible.
    sect->AddWin(0, 1);
    sect->AddPurchase(SectGoodsKind::item, 2);
    sect->AddWin(1, 4);
    sect->AddPurchase(SectGoodsKind::gf, 2);
}

}  // namespace lingtai::test
