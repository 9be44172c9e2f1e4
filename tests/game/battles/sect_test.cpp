/*
 * Checks the sect rules below the panels: the tables per office, the player's membership record,
 * the attribute bonus and the save element. A membership is created by the registry's JoinSect,
 * collects contribution through salary, spends it, and is emptied by LeaveSect while the record
 * itself stays in the registry. The save tests write a registry to XML, read it back and compare
 * both text and values. The bonus tests also touch two pieces of global state, the random
 * generator and the clock source, which have to be left usable for the tests after them.
 */
#include "game/battles/SectManager.h"
#include "game/battles/SectMemberData.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/characters/JingjieInfo.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "tests/support/LogCaptureTest.h"
#include "tests/support/SaveFixtures.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

namespace lingtai {
namespace {

class SectTest : public test::LogCaptureTest {
protected:
    // One test below installs a fixed clock. The source is global, so it is taken out after each
    // test, even one that stopped at a failed ASSERT; otherwise later tests would run on the
    // frozen time.
    void TearDown() override {
        LogCaptureTest::TearDown();
        Util::SetClockTicksSource(nullptr);
    }
};

// ---- tables -----------------------------------------------------------------------

TEST_F(SectTest, SectTableAndAttributeList) {
    std::vector<AttrType> list;
    SectManager::GetSectAttrList(list);
    const std::vector<AttrType> expected = {AttrType::hp,         AttrType::atk,           AttrType::def,
                                            AttrType::sudu,       AttrType::baoji,         AttrType::rengxing,
                                            AttrType::shanbi,     AttrType::mingzhong,     AttrType::lingshidudu,
                                            AttrType::xiuweisudu, AttrType::battleexpsudu, AttrType::gf_sudu};
    EXPECT_EQ(list, expected);
    ASSERT_EQ(SectManager::GetSectCount(), 12);
    // The last two are out of sequence on purpose of the table: row 10 has text 980 and row 11 has
    // 979, so a name id can't be computed as 969 plus the index.
    const int names[] = {969, 970, 971, 972, 973, 974, 975, 976, 977, 978, 980, 979};
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(SectManager::GetSectConfig(k).nameid.Value(), names[k]) << k;
        // Row k favours the attribute at place k of the list above, so reordering either one
        // changes which bonus a saved sect index gives.
        EXPECT_EQ(SectManager::GetSectConfig(k).sc_effect, expected[static_cast<size_t>(k)]) << k;
    }
    // A sect index from a damaged save reads row 0 instead of past the table.
    EXPECT_EQ(SectManager::GetSectConfig(40).nameid.Value(), 969);
    EXPECT_EQ(SectManager::GetSectConfig(-1).nameid.Value(), 969);
}

TEST_F(SectTest, OfficeNamesFactorsAndNeeds) {
    // Offices 0 to 5 have texts of their own, 845 plus the office. From office 6 on, text 851 is a
    // template filled with the realm name of the same rank, which is why it alone needs a
    // placeholder here.
    ASSERT_EQ(test::LoadNumberedTexts(900, {{851, "T851-{0}"}}), 0);
    EXPECT_EQ(SectManager::GetOfficeName(0), "T845");
    EXPECT_EQ(SectManager::GetOfficeName(5), "T850");
    EXPECT_EQ(SectManager::GetOfficeName(6), "T851-" + JingjieInfo::GetJingjieName(6));

    struct FactorCase { int rank; int64_t factor; };
    // Both ends are clamped: a rank below zero counts as factor 1, and from rank 14 on the factor
    // stays at 5000.
    for (const FactorCase c : {FactorCase{-1, 1}, {0, 1}, {3, 10}, {8, 100}, {13, 2000}, {14, 5000}, {15, 5000},
                               {47, 5000}}) {
        EXPECT_EQ(SectManager::GetOfficeFactor(c.rank), c.factor) << c.rank;
    }

    struct GongxianCase { int rank; int64_t need; };
    for (const GongxianCase c : {GongxianCase{0, 0}, {1, 6100}, {2, 29100}, {3, 110200}, {4, 288900}}) {
        EXPECT_EQ(SectManager::GetGongxianNeed(c.rank), c.need) << c.rank;
    }
    // Ranks run well past the 48 realms, so the need must go on without dropping even where no
    // realm row exists. It may stay level between two ranks, and it comes in whole hundreds, as in
    // 6100 or 29100.
    for (int rank = 1; rank < 100; ++rank) {
        const int64_t need = SectManager::GetGongxianNeed(rank);
        EXPECT_GE(need, SectManager::GetGongxianNeed(rank - 1)) << rank;
        EXPECT_EQ(need % 100, 0) << rank;
    }

    std::map<SectOfficeField, int64_t> r0, r1;
    // The maps are compared whole, so an extra key fails as well. Rank 0 has no office before it
    // and must leave front_sectoffice out, while rank 1 names office 0 there.
    SectManager::GetSectOfficeNeeds(0, r0);
    EXPECT_EQ(r0, (std::map<SectOfficeField, int64_t>{
                      {SectOfficeField::biglvl, 0}, {SectOfficeField::fenglu, 100}, {SectOfficeField::gongxian, 0}}));
    SectManager::GetSectOfficeNeeds(1, r1);
    EXPECT_EQ(r1, (std::map<SectOfficeField, int64_t>{{SectOfficeField::biglvl, 1},
                                                      {SectOfficeField::fenglu, 200},
                                                      {SectOfficeField::gongxian, 6100},
                                                      {SectOfficeField::front_sectoffice, 0}}));
    EXPECT_EQ(SectManager::GetBasePrice(4), 500);
    EXPECT_EQ(SectManager::GetRealmCount(), 48);
}

// ---- membership ---------------------------------------------------------------------

TEST_F(SectTest, SalaryComesOncePerPeriod) {
    struct Case { int office; int64_t countdown, ticks, earned, after; };
    // One batch of ticks may span several periods. With 360 left and 1000 ticks, the first payment
    // uses 360, the second another 360, and the remaining 280 leave 360 - 280 = 80. The period
    // grows with the office factor: office 8 waits 360 * 100 = 36000 ticks and then gets 900 * 100
    // = 90000. A batch that ends exactly on the period pays and starts a full new countdown.
    for (const Case c : {
             Case{0, 360, 1000, 200, 80},              // two payments of 100
             Case{0, 360, 359, 0, 1},
             Case{0, 0, 1, 100, 359},                  // a countdown never set pays on the next batch
             Case{8, 36000, 36000, 90000, 36000},      // factor 100, fenglu 900
             Case{8, 36000, 72001, 180000, 35999},
         }) {
        SectMemberData m(1);
        m.SetOffice(c.office);
        m.SetSalaryCountdown(c.countdown);
        m.TickSalary(c.ticks);
        EXPECT_EQ(m.GetEarnedGongxian(), c.earned) << c.office << "/" << c.ticks;
        EXPECT_EQ(m.GetSalaryCountdown(), c.after) << c.office << "/" << c.ticks;
    }
    SectMemberData m(1);
    m.SetOffice(3);
    // Office 3 has a fenglu of 400 and a factor of 10, so two payments make 8000.
    EXPECT_EQ(m.PaySalary(2), 400 * 2 * 10);
    EXPECT_EQ(m.GetQuickSalaryCost(), 50);
}

TEST_F(SectTest, SpendingUsesOnlyTheFreeContribution) {
    SectMemberData m(1);
    m.PaySalary(3);  // 300
    // Spending leaves the earned total alone; free is earned minus spent. 300 - 120 leaves 180, a
    // request for 181 is refused whole, and one for exactly 180 passes and brings free to 0.
    EXPECT_TRUE(m.SpendGongxian(120, false));
    EXPECT_EQ(m.GetFreeGongxian(), 180);
    EXPECT_FALSE(m.SpendGongxian(181, true));  // no controller: no notice, no crash
    EXPECT_EQ(m.GetFreeGongxian(), 180);
    EXPECT_TRUE(m.SpendGongxian(180, false));
    EXPECT_EQ(m.GetFreeGongxian(), 0);
    EXPECT_EQ(m.GetEarnedGongxian(), 300);
}

TEST_F(SectTest, JoinLeaveJoinKeepsOneMembership) {
    SectManager sects;
    EXPECT_EQ(sects.GetPlayerSect(), nullptr);
    sects.JoinSect(4);
    // The pointer is kept across leaving and joining again, to show that the same record is
    // emptied and reused rather than replaced.
    std::shared_ptr<SectMemberData> m = sects.GetPlayerSect();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetId(), 1);
    EXPECT_EQ(sects.GetNextId(), 2);
    EXPECT_EQ(m->GetSectId(), 4);
    EXPECT_EQ(m->GetSalaryCountdown(), 360);

    m->SetOffice(2);
    m->PaySalary(1);
    m->SpendGongxian(100, false);
    m->AddWin(2, 7);
    m->AddPurchase(SectGoodsKind::item, 3);
    // Fewer ticks than a period, so nothing is paid and the countdown goes from 360 to 355.
    m->TickSalary(5);
    sects.LeaveSect();
    // The record still exists, but with sect id -1 it no longer counts as a membership, so callers
    // get null between two sects.
    EXPECT_EQ(sects.GetPlayerSect(), nullptr);
    EXPECT_EQ(m->GetSectId(), -1);
    EXPECT_EQ(m->GetOffice(), 0);
    EXPECT_EQ(m->GetEarnedGongxian(), 0);
    EXPECT_EQ(m->GetFreeGongxian(), 0);
    EXPECT_TRUE(m->GetWins().empty());
    EXPECT_EQ(m->GetPurchaseCount(SectGoodsKind::item, 3), 0);
    EXPECT_EQ(m->GetSalaryCountdown(), 355) << "leaving keeps the countdown";

    sects.JoinSect(9);
    ASSERT_EQ(sects.GetPlayerSect(), m);
    EXPECT_EQ(m->GetSectId(), 9);
    // Joining starts a full period again, so the 355 left over from the last sect is not carried
    // on.
    EXPECT_EQ(m->GetSalaryCountdown(), 360);
    EXPECT_EQ(sects.GetCount(), 1);
    EXPECT_EQ(sects.GetNextId(), 2);
}

TEST_F(SectTest, WinsAndPurchasesUseTheirKeys) {
    // A purchase key is the kind's block of ten thousand plus the row: item row 3 gives 10003. A
    // win key is (tier + 1) * 1000 + slot, so tier 2 slot 7 gives 3007. These numbers are stored
    // in saves, so changing the scheme would make old entries point at other goods or bouts.
    EXPECT_EQ(SectMemberData::PurchaseKey(SectGoodsKind::item, 3), 10003);
    EXPECT_EQ(SectMemberData::PurchaseKey(SectGoodsKind::eqm, 0), 30000);
    EXPECT_EQ(SectMemberData::WinKey(2, 7), 3007);
    SectMemberData m(1);
    for (int slot = 0; slot < 10; ++slot) {
        if (slot != 4) {
            EXPECT_TRUE(m.AddWin(1, slot));
        }
    }
    // A repeated win returns false, which lets a caller tell a first victory from a later one.
    EXPECT_FALSE(m.AddWin(1, 0));
    for (int slot = 0; slot < 10; ++slot) m.AddWin(2, slot);
    EXPECT_FALSE(m.IsTierCleared(1)) << "slot 4 of tier 1 is missing";
    EXPECT_TRUE(m.IsTierCleared(2));
    EXPECT_TRUE(m.HasWon(1, 9));
    m.AddPurchase(SectGoodsKind::item, 3);
    m.AddPurchase(SectGoodsKind::item, 3);
    EXPECT_EQ(m.GetPurchaseCount(SectGoodsKind::item, 3), 2);
    // The same row number under another kind is counted apart.
    EXPECT_EQ(m.GetPurchaseCount(SectGoodsKind::gf, 3), 0);
    m.ClearPurchases();
    EXPECT_EQ(m.GetPurchaseCount(SectGoodsKind::item, 3), 0);
}

// ---- attribute bonus ----------------------------------------------------------------

TEST_F(SectTest, BonusFavoursOneAttributeByOneFifth) {
    // The plain value every attribute gets at rank 6; the favoured one gets 1.2 times as much. The
    // 10 passed below corresponds to the 1.0 used here.
    const double v = 0.4 * JingjieInfo::LerpGradeValue(6, 1.0);
    AttrDict d;
    SectManager::AddSectAttrBonus(6, 10, AttrType::def, 1, d);
    EXPECT_EQ(d.size(), 12u);
    for (const auto& [a, value] : d) EXPECT_DOUBLE_EQ(value, a == AttrType::def ? v * 1.2 : v);

    SectMemberData m(1);
    // Sect 11 favours gf_sudu, the last entry of the attribute list, so the member's own path must
    // find the favourite through the sect table.
    m.JoinSect(11);
    m.SetOffice(6);
    AttrDict own;
    m.AddSectAttrs(own);
    EXPECT_DOUBLE_EQ(own.Get(AttrType::gf_sudu), v * 1.2);
    EXPECT_DOUBLE_EQ(own.Get(AttrType::hp), v);
    EXPECT_DOUBLE_EQ(SectManager::GetSectAttrValue(6, 1.0), v);
}

TEST_F(SectTest, SeededBonusDrawsTheSameFavouriteAndReseedsFromTheClock) {
    // The clock is frozen so that the seed taken from it after the draw can be worked out below.
    Util::SetClockTicksSource([] { return int64_t{123456789012}; });
    auto favourite = [](int seed) {
        AttrDict d;
        // AttrType::count names no attribute, so the favourite is drawn from the seed instead of
        // being given.
        SectManager::AddSectAttrBonus(3, 4, AttrType::count, seed, d);
        AttrType best = AttrType::count;
        double top = 0;
        int topCount = 0;
        for (const auto& [a, value] : d) {
            // The small tolerance treats values equal but for rounding as a tie. Ties raise
            // topCount, so a result of 1 means exactly one attribute stands out.
            if (value > top + 1e-12) {
                top = value;
                best = a;
                topCount = 1;
            } else if (value > top - 1e-12) {
                ++topCount;
            }
        }
        EXPECT_EQ(topCount, 1);
        return best;
    };
    for (int seed : {0, 3000, 77777}) {
        const AttrType first = favourite(seed);
        // Whatever the shared generator held before, the seed decides.
        eng::Random::InitState(seed + 5);
        eng::Random::Range(0, 100);
        EXPECT_EQ(favourite(seed), first) << seed;
    }
    // Afterwards the shared generator continues from the clock.
    favourite(1);
    const int next = eng::Random::Range(0, 1000000);
    // 123456789012 % 987654321 is 987653208. The modulus keeps the result within a 32-bit int, so
    // the cast loses nothing.
    eng::Random::InitState(static_cast<int>(int64_t{123456789012} % 987654321));
    EXPECT_EQ(next, eng::Random::Range(0, 1000000));
}

// ---- save element -----------------------------------------------------------------

TEST_F(SectTest, RegistryRoundTrips) {
    SectManager sects;
    sects.JoinSect(7);
    std::shared_ptr<SectMemberData> m = sects.GetPlayerSect();
    m->SetOffice(3);
    m->PaySalary(4);
    m->SpendGongxian(50, false);
    m->AddWin(3, 0);
    m->AddWin(0, 9);
    m->AddPurchase(SectGoodsKind::item, 2);
    m->AddPurchase(SectGoodsKind::item, 2);
    m->AddPurchase(SectGoodsKind::item, 5);

    const std::string text = test::XmlOf(sects);
    SectManager back;
    ASSERT_TRUE(Load(back, text)) << text;
    // Writing the loaded registry again also covers what isn't checked one by one below, such as
    // the purchase of row 5.
    EXPECT_EQ(test::XmlOf(back), text);
    const std::shared_ptr<SectMemberData> r = back.GetPlayerSect();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetSectId(), 7);
    EXPECT_EQ(r->GetOffice(), 3);
    EXPECT_EQ(r->GetEarnedGongxian(), m->GetEarnedGongxian());
    EXPECT_EQ(r->GetFreeGongxian(), m->GetFreeGongxian());
    EXPECT_EQ(r->GetSalaryCountdown(), 360);
    // Wins keep the order in which they were added: tier 3 slot 0 as 4000, then tier 0 slot 9 as
    // 1009. They are not sorted.
    EXPECT_EQ(r->GetWins(), (std::vector<int32_t>{4000, 1009}));
    EXPECT_EQ(r->GetPurchaseCount(SectGoodsKind::item, 2), 2);
    EXPECT_EQ(back.GetNextId(), 2);
    // A logged line here would mean the reader doesn't know something the writer puts out.
    EXPECT_TRUE(log_.empty());

    // Zeros and empty lists are left out; the three ids always written.
    SectManager fresh;
    // Made without joining a sect, so every optional value is still at its default.
    fresh.CreateMember(true);
    const std::string plain = test::XmlOf(fresh);
    for (const char* absent : {SectMemberData::kAttrSpent, SectMemberData::kAttrEarned,
                               SectMemberData::kAttrCountdown, SectMemberData::kWinsTag,
                               SectMemberData::kPurchasesTag}) {
        EXPECT_EQ(plain.find(absent), std::string::npos) << absent << " in " << plain;
    }
    EXPECT_NE(plain.find("office=\"0\""), std::string::npos) << plain;

    SectManager none;
    const std::string empty = test::XmlOf(none);
    EXPECT_EQ(empty.find(SectManager::kListTag), std::string::npos);
    // The target still holds the member from the round trip, so this also shows that loading
    // replaces the old content instead of adding to it.
    ASSERT_TRUE(Load(back, empty));
    EXPECT_EQ(back.GetCount(), 0);
    EXPECT_EQ(back.GetNextId(), 0);
}

TEST_F(SectTest, ReaderSkipsUnknownsAndFailsOnDamage) {
    SectManager sects;
    // Two unknown attributes and two unknown elements, spread over the root and the member, each
    // give one log line and don't stop the load. The win 1001 stands for tier 0, slot 1.
    ASSERT_TRUE(Load(sects, "<sects nextid=\"2\" mood=\"calm\"><list>"
                            "<member id=\"1\" office=\"2\" grade=\"4\"><wins>1000,1001</wins><banner/></member>"
                            "</list><hall/></sects>"));
    const std::shared_ptr<SectMemberData> m = sects.GetPlayerSect();
    ASSERT_TRUE(m) << "a membership without the sect attribute is in sect 0";
    EXPECT_EQ(m->GetSectId(), 0);
    EXPECT_EQ(m->GetOffice(), 2);
    EXPECT_TRUE(m->HasWon(0, 1));
    EXPECT_EQ(log_.size(), 4u);
    for (const char* name : {"mood", "grade", "banner", "hall"}) {
        bool found = false;
        for (const std::string& line : log_) found = found || line.find(name) != std::string::npos;
        EXPECT_TRUE(found) << name;
    }

    // Unlike unknown names, a known field with an unreadable value fails the whole load: numbers
    // must be whole, one bad entry spoils its list, and two members may not share an id.
    for (const char* xml : {
             "<sects nextid=\"two\"/>",
             "<sects nextid=\"2\"><list><member id=\"1\" earned=\"12.5\"/></list></sects>",
             "<sects nextid=\"2\"><list><member id=\"1\" sect=\"\"/></list></sects>",
             "<sects nextid=\"2\"><list><member id=\"1\"><wins>1000,x</wins></member></list></sects>",
             "<sects nextid=\"2\"><list><member id=\"1\"><buys><e k=\"1\" v=\"z\"/></buys></member></list></sects>",
             "<sects nextid=\"2\"><list><member id=\"1\"/><member id=\"1\"/></list></sects>",
         }) {
        SectManager bad;
        // Joined first, so the null below proves that a failed load also drops the membership held
        // before it.
        bad.JoinSect(1);
        EXPECT_FALSE(Load(bad, xml)) << xml;
        EXPECT_EQ(bad.GetPlayerSect(), nullptr) << xml;
    }
}

}  // namespace
}  // namespace lingtai
