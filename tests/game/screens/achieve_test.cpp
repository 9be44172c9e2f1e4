// Achievements: ladders, progress, claims in order, texts and the save element.
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/characters/JingjieInfo.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/TextTable.h"
#include "game/state/GameData.h"
#include "tests/support/SaveFixtures.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <climits>
#include <string>
#include <vector>

namespace lingtai {
namespace {

// The game has one player and the achievement manager is bound to it, so claims pay into that
// player's money. The log is captured from before the player is made, which lets tests look for
// lines about skipped content.
class AchieveTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetCapture(&log_);
        player = data.peoManager.CreatePeo(false);
        data.StartNewGame();
        data.achieveManager.Bind(data);
    }
    void TearDown() override { eng::Log::SetCapture(nullptr); }
    // Reads into the game's own manager, so records from an earlier step of the test are present
    // when the read begins. False means either text that is not XML or an element the manager
    // refuses.
    bool Load(const std::string& xml) {
        pugi::xml_document doc;
        if (!doc.load_string(xml.c_str())) return false;
        return achieves().LoadXml(doc.document_element());
    }
    bool Logged(const std::string& part) const {
        for (const auto& line : log_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    AchieveManager& achieves() { return data.achieveManager; }
    // Returns a copy of the balance, so a value taken before a claim can be compared with the one
    // after it.
    BigNum Jade() const { return player->GetMoney(CurrencyType::xianyu); }

    std::vector<std::string> log_;
    GameData data;
    std::shared_ptr<PeoInfo> player;
};

TEST(AchieveLadders, StagesOfTheKinds) {
    struct Case {
        AchieveType kind;
        int64_t first, last, firstReward, lastReward;
    };
    // Each stage pairs a threshold in v1 with a reward in v2. The cases fix the first and last
    // stage of a ladder, and the loop below checks that the thresholds in between rise strictly,
    // so a progress value has one highest reached stage.
    for (const Case c : {Case{AchieveType::ads, 5, 50000, 100, 200000},
                         Case{AchieveType::tiaozhan_ll, 10, 1990, 300, 200000},
                         Case{AchieveType::playerlvl, 14, 460, 500, 300000},
                         Case{AchieveType::jm_lvl, 2, 50, 500, 400000},
                         Case{AchieveType::tunshi_eqm, 70, 367290, 2000, 300000},
                         Case{AchieveType::use_battleexpdan, 10, 270000000, 1000, 500000},
                         Case{AchieveType::xy_cost, 100000, 120000000, 20000, 20000000}}) {
        const TaskConfig t = AchieveManager::GetAchieveLadder(c.kind);
        ASSERT_EQ(t.processlist.size(), 8u);
        EXPECT_EQ(t.rewardtype, RewardType::xianyu);
        EXPECT_EQ(t.processlist.front(), Data_2(c.first, c.firstReward)) << static_cast<int>(c.kind);
        EXPECT_EQ(t.processlist.back(), Data_2(c.last, c.lastReward)) << static_cast<int>(c.kind);
        for (size_t i = 1; i < 8; ++i) EXPECT_LT(t.processlist[i - 1].v1, t.processlist[i].v1);
    }
    // These two kinds share one ladder.
    EXPECT_EQ(AchieveManager::GetAchieveLadder(AchieveType::use_xiuweidan).processlist,
              AchieveManager::GetAchieveLadder(AchieveType::use_battleexpdan).processlist);
    for (AchieveType k : {AchieveType::zc_gf, AchieveType::battle_sjboss}) {
        const auto& stages = AchieveManager::GetAchieveLadder(k).processlist;
        // Rewards, unlike thresholds, may repeat: the third and fourth stages of these ladders
        // both pay 10000.
        EXPECT_EQ(stages[2].v2, 10000);
        EXPECT_EQ(stages[3].v2, 10000);
    }
    EXPECT_EQ(AchieveManager::GetStageCount(), 8);
}

TEST(AchieveLadders, ReachedStagesAndClampedLookups) {
    const TaskConfig t = AchieveManager::GetAchieveLadder(AchieveType::rank_top10);  // 1, 5, 12, 15, 19, 20, 30, 45
    struct Case {
        int64_t progress;
        int reached;
    };
    // The result is the zero-based index of the highest threshold reached, or -1 below the first.
    // With 44 the threshold 30 is met and 45 is not, so the answer is 6. Both int64 limits are
    // included.
    for (const Case c : {Case{INT64_MIN, -1}, Case{0, -1}, Case{1, 0}, Case{4, 0}, Case{5, 1}, Case{44, 6}, Case{45, 7},
                         Case{INT64_MAX, 7}}) {
        EXPECT_EQ(t.GetReachedStage(c.progress), c.reached) << c.progress;
    }
    // A stage index outside the ladder is moved to the nearest end: -3 gives the first stage and
    // 12 the last.
    EXPECT_EQ(t.GetStage(-3), std::make_tuple(int64_t{1}, RewardType::xianyu, int64_t{2000}));
    EXPECT_EQ(t.GetStage(12), std::make_tuple(int64_t{45}, RewardType::xianyu, int64_t{300000}));

    // Kind 40 has no ladder. The lookups must cope with an empty list: no stage is ever reached,
    // and the stage returned has zero for threshold and reward.
    const TaskConfig none = AchieveManager::GetAchieveLadder(static_cast<AchieveType>(40));
    EXPECT_TRUE(none.processlist.empty());
    EXPECT_EQ(none.GetReachedStage(INT64_MAX), -1);
    EXPECT_EQ(none.GetStage(0), std::make_tuple(int64_t{0}, RewardType::xianyu, int64_t{0}));
}

TEST_F(AchieveTest, ReportingMakesEveryRecordOnce) {
    // Asking for progress creates nothing. The first report is what makes the records, and it
    // makes all 33 at once, ordered so that a record's index equals its kind.
    EXPECT_EQ(achieves().GetProgress(AchieveType::ads), 0);
    EXPECT_TRUE(achieves().Records().empty());
    achieves().AddAchieveProgress(AchieveType::liandannum, 3);
    achieves().AddAchieveProgress(AchieveType::liandannum, 4);
    // Set replaces and Add sums: 6 followed by 2 leaves 2, while 3 followed by 4 gives 7.
    achieves().SetAchieveProgress(AchieveType::tf_lvl, 6);
    achieves().SetAchieveProgress(AchieveType::tf_lvl, 2);
    ASSERT_EQ(achieves().Records().size(), 33u);
    for (int k = 0; k < 33; ++k) EXPECT_EQ(static_cast<int>(achieves().Records()[k]->GetKind()), k);
    EXPECT_EQ(achieves().GetProgress(AchieveType::liandannum), 7);
    EXPECT_EQ(achieves().GetProgress(AchieveType::tf_lvl), 2);

    AchieveManager::RowList rows;
    // A repeated call lists the existing records for the screen and makes no second set.
    achieves().EnsureRecords(&rows);
    EXPECT_EQ(rows.size(), 33u);
    EXPECT_EQ(achieves().Records().size(), 33u);

    achieves().AddAchieveProgress(AchieveType::xy_cost, INT64_MAX - 1);
    // The sum would pass the int64 limit, so progress stops at the maximum instead of wrapping to
    // a negative number.
    achieves().AddAchieveProgress(AchieveType::xy_cost, 100);
    EXPECT_EQ(achieves().GetProgress(AchieveType::xy_cost), INT64_MAX);
}

TEST_F(AchieveTest, StagesAreClaimedOneByOneInOrder) {
    // The report must come before FindRecord, because it creates the record that the reference is
    // bound to.
    achieves().AddAchieveProgress(AchieveType::kill_mj_boss, 800);  // thresholds 2, 50, 800 reached
    AchieveData& r = *achieves().FindRecord(AchieveType::kill_mj_boss);
    const BigNum before = Jade();
    // Reaching three stages at once does not pay them together. Each claim pays the lowest
    // unclaimed stage only, 300, then 1000, then 5000, which adds up to the 6300 checked below.
    for (int64_t reward : {300, 1000, 5000}) {
        ASSERT_TRUE(r.IsClaimable());
        const BigNum had = Jade();
        r.ClaimStage(false);
        EXPECT_EQ(Jade(), had + BigNum::FromLong(reward));
    }
    EXPECT_FALSE(r.IsClaimable());
    EXPECT_EQ(r.GetClaimed(), 3);
    // The tuple is the current progress, the threshold of the next unclaimed stage, the currency
    // and that stage's reward.
    EXPECT_EQ(r.GetStageInfo(), std::make_tuple(int64_t{800}, int64_t{3000}, RewardType::xianyu, int64_t{20000}));
    EXPECT_EQ(Jade(), before + BigNum::FromLong(6300));

    // The threshold counts as reached when progress equals it: 800 plus 2199 is one short of 3000,
    // and one more makes the stage claimable.
    r.AddProgress(2199);  // 2999: still short of 3000
    EXPECT_FALSE(r.IsClaimable());
    r.AddProgress(1);
    EXPECT_TRUE(r.IsClaimable());
}

TEST_F(AchieveTest, LoweringALevelTakesNothingBackAndAFullLadderStaysDone) {
    achieves().SetAchieveProgress(AchieveType::lg_lvl, 15);  // 2, 5, 12, 15
    AchieveData& r = *achieves().FindRecord(AchieveType::lg_lvl);
    for (int i = 0; i < 4; ++i) r.ClaimStage(false);
    // Progress of 3 would reach only the first stage, yet the four claims stay counted. Nothing
    // becomes claimable until progress passes the fifth threshold, so stages already paid cannot
    // be paid again.
    achieves().SetAchieveProgress(AchieveType::lg_lvl, 3);
    EXPECT_EQ(r.GetClaimed(), 4);
    EXPECT_FALSE(r.IsClaimable());
    achieves().SetAchieveProgress(AchieveType::lg_lvl, 18);
    EXPECT_TRUE(r.IsClaimable());

    // 1000 lies beyond the last threshold of 45, so the loop claims the remaining four stages and
    // then has to end.
    achieves().SetAchieveProgress(AchieveType::lg_lvl, 1000);
    while (r.IsClaimable()) r.ClaimStage(false);
    EXPECT_TRUE(r.IsAllClaimed());
    EXPECT_EQ(r.GetClaimed(), 8);
    // A finished ladder keeps showing its last stage rather than an index past the end.
    EXPECT_EQ(std::get<1>(r.GetStageInfo()), 45);
    EXPECT_EQ(std::get<3>(r.GetStageInfo()), 300000);
    achieves().AddAchieveProgress(AchieveType::lg_lvl, 1000);
    EXPECT_FALSE(r.IsClaimable());
    // The pair is the number of finished ladders and the number of records.
    EXPECT_EQ(achieves().CountCompleted(), std::make_pair(1, 33));
}

TEST_F(AchieveTest, GrantsBothCurrencies) {
    AchieveManager::GrantCurrency(RewardType::lingshi, 250, false, data);
    AchieveManager::GrantCurrency(RewardType::xianyu, 40, false, data);
    // A reward type without a currency is ignored: the 999 appears in neither balance below.
    AchieveManager::GrantCurrency(static_cast<RewardType>(7), 999, false, data);
    EXPECT_EQ(player->GetMoney(CurrencyType::lingshi), BigNum::FromInt(250));
    EXPECT_EQ(Jade(), BigNum::FromInt(40));
}

TEST_F(AchieveTest, ValueTextsAndPanelTexts) {
    // The names and titles come from the language table, so the assets folder and the language
    // must be set before any text is asked for.
    eng::Assets::SetRoot(LINGTAI_TEST_ASSETS_DIR);
    TextTable::LoadLanguage(LanguageId::cn);
    // A player level splits into tens and units: 14 is realm 1, level 4.
    EXPECT_EQ(AchieveManager::GetValueText(AchieveType::playerlvl, 14), JingjieInfo::GetJingjieInfo(1, 4).name);
    EXPECT_EQ(AchieveManager::GetValueText(AchieveType::lianyaoshilvl, 3), JingjieInfo::GetLianDanLvlName(3));
    EXPECT_EQ(AchieveManager::GetValueText(AchieveType::lianqishilvl, 3), JingjieInfo::GetLianQiLvlName(3));
    for (AchieveType k : {AchieveType::tf_lvl, AchieveType::lg_lvl, AchieveType::jm_lvl, AchieveType::tjct_uplvl})
        EXPECT_EQ(AchieveManager::GetValueText(k, 5), JingjieInfo::GetJingjieName(5));
    // A kind without names of its own shows its value as plain digits, with no grouping or
    // shortening.
    EXPECT_EQ(AchieveManager::GetValueText(AchieveType::xy_cost, 120000000), "120000000");
    EXPECT_EQ(AchieveManager::GetRewardName(RewardType::lingshi), TextTable::GetText(Txt::CurrencyLingshi));
    EXPECT_EQ(AchieveManager::GetRewardName(RewardType::xianyu), TextTable::GetText(Txt::CurrencyXianyu));

    // The title stands alone, while the threshold 121 is put into the description as text.
    const auto [title, des] = AchieveManager::GetTexts(AchieveType::shilianta, 121);
    EXPECT_EQ(title, TextTable::GetText(Txt::AchieveShiliantaTitle));
    EXPECT_EQ(des, TextTable::Format(Txt::AchieveShiliantaDes, "121"));
}

TEST_F(AchieveTest, SaveElementKeepsRecordsWithProgress) {
    EXPECT_EQ(test::XmlOf(achieves()), "<achieves/>");
    // Records with no progress exist in memory but are not written, so the element looks the same
    // as for a new manager.
    achieves().EnsureRecords();
    EXPECT_EQ(test::XmlOf(achieves()), "<achieves/>");
    achieves().AddAchieveProgress(AchieveType::lianqinum, 25);
    achieves().FindRecord(AchieveType::lianqinum)->ClaimStage(false);
    achieves().SetAchieveProgress(AchieveType::playerlvl, 54);
    const std::string xml = test::XmlOf(achieves());
    // Records appear in order of kind, and claimed is left out while it is 0, as for kind 8.
    EXPECT_EQ(xml,
              "<achieves><list><achieve kind=\"2\" claimed=\"1\" progress=\"25\"/>"
              "<achieve kind=\"8\" progress=\"54\"/></list></achieves>");
    ASSERT_TRUE(Load(xml));
    // Loading replaces the 33 records in memory with the two in the text. The missing ones are not
    // made again by the read itself.
    EXPECT_EQ(achieves().Records().size(), 2u);
    EXPECT_EQ(test::XmlOf(achieves()), xml);
    // The first claim was loaded with the progress, so the record offers its second stage and not
    // the first one again.
    EXPECT_TRUE(achieves().FindRecord(AchieveType::lianqinum)->IsClaimable());
    EXPECT_EQ(achieves().FindRecord(AchieveType::lianqinum)->GetClaimed(), 1);

    // Both forms mean "no records" and must clear what the previous load left behind.
    for (const char* empty : {"<achieves/>", "<achieves><list/></achieves>"}) {
        ASSERT_TRUE(Load(empty));
        EXPECT_TRUE(achieves().Records().empty()) << empty;
    }
}

TEST_F(AchieveTest, ReaderSkipsTheUnknownAndKeepsStrangeKinds) {
    // The second record has its attributes in reverse order and unknown content inside it. Unknown
    // names are logged and skipped, attributes in quotes and children in angle brackets, without
    // failing the read.
    ASSERT_TRUE(Load("<achieves ver=\"3\"><list><achieve kind=\"50\" progress=\"9\" claimed=\"2\"/>"
                     "<achieve progress=\"7\" kind=\"0\" mood=\"x\"><star/></achieve></list><extra/></achieves>"));
    for (const char* name : {"\"ver\"", "\"mood\"", "<star>", "<extra>"}) EXPECT_TRUE(Logged(name)) << name;
    EXPECT_EQ(achieves().GetProgress(AchieveType::ads), 7);
    AchieveData* odd = achieves().FindRecord(static_cast<AchieveType>(50));
    ASSERT_NE(odd, nullptr);
    // Kind 50 has no ladder, so its progress can never earn a claim.
    EXPECT_FALSE(odd->IsClaimable());
    AchieveManager::RowList rows;
    // The screen list holds the 33 known kinds, while the manager also keeps the strange one. That
    // makes 34 records in the total below, none of them complete, although kind 50 has claims.
    achieves().EnsureRecords(&rows);
    EXPECT_EQ(rows.size(), 33u);
    EXPECT_EQ(achieves().CountCompleted(), std::make_pair(0, 34));
    // The strange record is written back with its values, so loading and saving does not lose it.
    EXPECT_NE(test::XmlOf(achieves()).find("<achieve kind=\"50\" claimed=\"2\" progress=\"9\"/>"), std::string::npos);
}

TEST_F(AchieveTest, MalformedOrRepeatedRecordsFailTheRead) {
    // In turn: a word for a number, a fraction, a number too large for int64, and the same kind
    // twice. Unlike unknown names, these refuse the whole read.
    for (const char* xml : {"<achieves><list><achieve kind=\"one\"/></list></achieves>",
                            "<achieves><list><achieve kind=\"1\" claimed=\"2.0\"/></list></achieves>",
                            "<achieves><list><achieve kind=\"1\" progress=\"99999999999999999999\"/></list></achieves>",
                            "<achieves><list><achieve kind=\"1\"/><achieve kind=\"1\"/></list></achieves>"}) {
        EXPECT_FALSE(Load(xml)) << xml;
    }
}

}  // namespace
}  // namespace lingtai
