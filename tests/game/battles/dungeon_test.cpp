// Dungeon records: the figures of a level, trial progress and prices, entries
// over game time, the run state, the material drop roll and the save element.
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/battles/DungeonManager.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"
#include "tests/support/SaveFixtures.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

namespace lingtai {
namespace {

// Tests the dungeon rules from fixed figures up to saved state. The DungeonConfigs tests call
// static functions of a level, floor or grade; the fixture tests work on records held by the
// manager in a GameData. A record is made on demand for the player's realm, gains entries through
// Tick, spends them through StartRun or StartSweep, and goes out to XML and back. Log lines are
// captured, because a skipped reward or an unknown save attribute shows itself there.
class DungeonTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetCapture(&log_);
        player = data.peoManager.CreatePeo(false);
        data.StartNewGame();
        data.itemManager.Bind(data);
        data.dungeonManager.Bind(data);
    }
    // The logger holds a pointer to log_, which dies with the fixture, so it must be cleared
    // before the next test logs anything.
    void TearDown() override { eng::Log::SetCapture(nullptr); }
    bool Load(const std::string& xml) {
        pugi::xml_document doc;
        // Unparsable text also gives false, so a test that expects a refusal must pass well-formed
        // XML, or it would not reach LoadXml.
        if (!doc.load_string(xml.c_str())) return false;
        return dungeons().LoadXml(doc.document_element());
    }
    bool Logged(const std::string& part) const {
        for (const auto& line : log_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    DungeonManager& dungeons() { return data.dungeonManager; }

    std::vector<std::string> log_;
    GameData data;
    std::shared_ptr<PeoInfo> player;
};

TEST(DungeonConfigs, FiguresOfALevel) {
    eng::Assets::SetRoot(LINGTAI_TEST_ASSETS_DIR);
    TextTable::LoadLanguage(LanguageId::cn);
    struct Case {
        int32_t l;
        int32_t layers;
        int64_t add;
    };
    // Layers are 19 + l. The gains start at 50 and grow by 19, 20, 21 and so on: 50, 69, 89, 110,
    // which reaches 285 at level 10 and 2024 at level 47.
    for (const Case c : {Case{0, 19, 50}, Case{1, 20, 69}, Case{2, 21, 89}, Case{3, 22, 110}, Case{10, 29, 285},
                         Case{47, 66, 2024}}) {
        const DungeonConfig cfg = DungeonManager::GetDungeonConfig(c.l);
        EXPECT_EQ(cfg.ll_layers, c.layers) << c.l;
        EXPECT_EQ(cfg.addxiuwei, c.add) << c.l;
        EXPECT_EQ(cfg.addbattleexp, c.add) << c.l;
        EXPECT_EQ(cfg.addlingshi, c.add) << c.l;
        EXPECT_EQ(cfg.addgf, 0);
        EXPECT_EQ(cfg.row, 10);
        EXPECT_EQ(cfg.col, 8);
        EXPECT_EQ(cfg.mj_layers, 4);
        const JingjieRow row = JingjieInfo::GetJingjieRow(c.l);
        EXPECT_EQ(cfg.mj_opencount, row.openings);
        // A period is the realm's years per opening times 360: 5 * 360 = 1800 for realm 0 and 30 *
        // 360 = 10800 for realm 3.
        EXPECT_EQ(cfg.mj_opencd, row.realmYears / row.openings * 360) << c.l;
        EXPECT_FALSE(cfg.ll_name.empty());
        EXPECT_FALSE(cfg.yaoshou_name.empty());
    }
    EXPECT_EQ(DungeonManager::GetDungeonConfig(0).mj_opencount, 10);
    EXPECT_EQ(DungeonManager::GetDungeonConfig(0).mj_opencd, 1800);
    EXPECT_EQ(DungeonManager::GetDungeonConfig(3).mj_opencount, 14);
    EXPECT_EQ(DungeonManager::GetDungeonConfig(3).mj_opencd, 10800);
    // Every realm has names of its own; levels beyond the table share the last.
    EXPECT_NE(DungeonManager::GetDungeonConfig(0).mj_name, DungeonManager::GetDungeonConfig(1).mj_name);
    EXPECT_EQ(DungeonManager::GetDungeonConfig(48).mj_name, DungeonManager::GetDungeonConfig(47).mj_name);
    EXPECT_EQ(DungeonManager::GetDungeonConfig(500).ll_name, DungeonManager::GetDungeonConfig(47).ll_name);
    EXPECT_EQ(DungeonManager::GetDungeonConfig(-1).ll_name, DungeonManager::GetDungeonConfig(0).ll_name);
    // The text table is static and would carry its language into later tests.
    TextTable::Clear();
    // Only the names are held to the table's ends. The layer count follows the formula below zero
    // as well: 19 - 1 = 18.
    EXPECT_EQ(DungeonManager::GetDungeonConfig(-1).ll_layers, 18);
}

TEST(DungeonConfigs, FloorRatesAndStageMaterials) {
    struct Rates {
        int32_t floor;
        float item, monster;
    };
    // Floor -1 gets floor 0's rates. The monster rate grows by 0.01 a floor up to 0.05; the item
    // rate stands at 0.9 from floor 5 on.
    for (const Rates r : {Rates{-1, 0.5f, 0.01f}, Rates{0, 0.5f, 0.01f}, Rates{3, 0.8f, 0.04f}, Rates{4, 0.85f, 0.05f},
                          Rates{5, 0.9f, 0.05f}, Rates{40, 0.9f, 0.05f}}) {
        // The floats are compared exactly, so the rates must come out as the very values of these
        // literals, without accumulated rounding.
        EXPECT_EQ(DungeonManager::GetFloorRates(r.floor), std::make_pair(r.item, r.monster)) << r.floor;
    }
    EXPECT_EQ(DungeonManager::GetFloorStamina(), 50);

    // The multipliers are not simply g + 1: the row skips 3 and 9.
    const int32_t m[] = {1, 2, 4, 5, 6, 7, 8, 10, 11, 12};
    for (int32_t g = 0; g < 10; ++g) {
        // Stage s gives from (s + 1) * m to (s + 2) * m, so stage 0 gives m to 2m and stage 5
        // gives 6m to 7m.
        EXPECT_EQ(DungeonManager::GetStageStuffRange(g, 0), std::make_pair(m[g], 2 * m[g])) << g;
        EXPECT_EQ(DungeonManager::GetStageStuffRange(g, 5), std::make_pair(6 * m[g], 7 * m[g])) << g;
        // m (level + 18)(level + 23) / 2
        EXPECT_EQ(DungeonManager::GetStageStuffTotal(g), int64_t{m[g]} * (g + 18) * (g + 23) / 2) << g;
    }
    // By the formula above, 1 * 18 * 23 / 2 = 207 for grade 0 and 2 * 19 * 24 / 2 = 456 for grade
    // 1.
    EXPECT_EQ(DungeonManager::GetStageStuffTotal(0), 207);
    EXPECT_EQ(DungeonManager::GetStageStuffTotal(1), 456);
    // A total too large for 64 bits stops at INT64_MAX; wrapping round would give a wrong or
    // negative amount.
    EXPECT_EQ(DungeonManager::GetStageStuffTotal(INT32_MAX - 100), INT64_MAX);
    EXPECT_EQ(DungeonManager::GetLayerStep(4, 99), 5);
}

TEST(DungeonConfigs, DropWeightsAndPiecesOfGradeZero) {
    DungeonManager::StuffWeights w;
    const auto [item, pieces] = DungeonManager::RollStuffDrop(0, &w, 0, nullptr);
    // 26640 / 1612 is about 16.5 and is cut to 16. The weights listed below add up to that 26640.
    EXPECT_EQ(pieces, 16);  // 26640 weight over 1612 entry drops
    const DungeonManager::StuffWeights expected = {
        {ItemId::stuff_1, 504},      {ItemId::stuff_7, 5700},     {ItemId::stuff_8, 5700},
        {ItemId::stuff_9, 5700},     {ItemId::stuff_2, 504},      {ItemId::stuff_3, 504},
        {ItemId::stuff_4, 504},      {ItemId::stuff_5, 504},      {ItemId::stuff_6, 2520},
        {ItemId::stuff_20, 330},     {ItemId::stuff_21, 330},     {ItemId::stuff_19_1, 120},
        {ItemId::stuff_19_01, 960},  {ItemId::stuff_19_02, 960},  {ItemId::stuff_19_03, 960},
        {ItemId::stuff_19_2, 120},   {ItemId::stuff_19_3, 120},   {ItemId::stuff_19_4, 120},
        {ItemId::stuff_19_5, 120},   {ItemId::stuff_19_6, 120},   {ItemId::stuff_19_7, 120},
        {ItemId::stuff_19_8, 120},
    };
    EXPECT_EQ(w, expected);
    // No seed is set here, so the drawn item can differ; the test asks only that it is one of the
    // weighted entries.
    bool drawnIsIngredient = false;
    for (const auto& [id, weight] : w) drawnIsIngredient = drawnIsIngredient || id == item;
    EXPECT_TRUE(drawnIsIngredient);
}

TEST(DungeonConfigs, DrawsRepeatForTheSameSeed) {
    const auto roll = [](int seed, int32_t grade) {
        // Seeding inside the lambda restarts the generator for each roll; without it the second
        // roll would continue the first one's sequence.
        eng::Random::InitState(seed);
        std::vector<ItemId> ids;
        const auto first = DungeonManager::RollStuffDrop(grade, nullptr, 20, &ids);
        // The main draw is returned and the 20 extra ones go into ids, so putting it in front
        // gives 21 items in draw order.
        ids.insert(ids.begin(), first.first);
        return ids;
    };
    for (int32_t grade : {0, 7, 30}) {
        const auto a = roll(5, grade);
        EXPECT_EQ(a.size(), 21u);
        EXPECT_EQ(roll(5, grade), a);
        EXPECT_NE(roll(6, grade), a);
    }
}

TEST_F(DungeonTest, CurrentRecordIsMadeForThePlayersRealm) {
    // FindRecord only looks and returns null for a missing record, while GetCurDungeon makes it.
    EXPECT_EQ(dungeons().FindRecord(0), nullptr);
    DungeonData& d = dungeons().GetCurDungeon();
    EXPECT_EQ(d.GetDungeonId(), 0);
    EXPECT_EQ(d.GetEntries(), (std::pair<int64_t, int64_t>(0, 2)));
    EXPECT_EQ(d.GetEntryCooldown(), 1800);
    EXPECT_EQ(d.GetTrialLayer(), 0);
    player->SetBigLvl(3);
    EXPECT_EQ(dungeons().GetCurDungeon().GetDungeonId(), 3);
    EXPECT_EQ(dungeons().GetCurDungeon().GetEntryCooldown(), 10800);
    // False means that the record was there already; the count of two below confirms that no
    // duplicate was added.
    EXPECT_FALSE(dungeons().EnsureRecord(0));
    EXPECT_EQ(dungeons().Records().size(), 2u);
}

TEST_F(DungeonTest, EntriesComeBackOnlyInTheCurrentRealm) {
    dungeons().EnsureRecord(0);
    dungeons().EnsureRecord(1);
    // 5000 covers two periods of 1800, worth two entries each, and 1400 of a third, which leaves
    // 1800 - 1400 = 400 on the cooldown.
    dungeons().Tick(5000, 0);
    DungeonData& d0 = *dungeons().FindRecord(0);
    EXPECT_EQ(d0.GetEntries().first, 4);
    EXPECT_EQ(d0.GetEntryCooldown(), 400);
    EXPECT_EQ(dungeons().FindRecord(1)->GetEntryCooldown(), DungeonManager::GetDungeonConfig(1).mj_opencd);
    dungeons().Tick(399, 0);
    EXPECT_EQ(d0.GetEntries().first, 4);
    EXPECT_EQ(d0.GetEntryCooldown(), 1);
    data.tickManager.offlineRunning = true;
    // The last unit brings the cooldown to exactly 0, which pays at once and starts a full period.
    // The offline flag set above does not stop this.
    dungeons().Tick(1, 0);
    EXPECT_EQ(d0.GetEntries().first, 6);
    EXPECT_EQ(d0.GetEntryCooldown(), 1800);
    dungeons().Tick(100, 9);  // no record of realm 9: nothing made
    EXPECT_EQ(dungeons().FindRecord(9), nullptr);
    // The tick's arguments are remembered even though realm 9 has no record to advance.
    EXPECT_EQ(dungeons().LastTicks(), 100);
    EXPECT_EQ(dungeons().LastBigLvl(), 9);
}

TEST_F(DungeonTest, TrialProgressAndPrices) {
    DungeonData& d = dungeons().GetCurDungeon();
    const int32_t layers = d.GetConfig().ll_layers;
    // The first stage is priced at small level 1, never below 200.
    const double need = PeoManager::GetResAddRate(JingjieInfo::GetJingjieInfo(0, 1)).lingshi_set_sn;
    // Realm 0 has 19 layers, so the need is divided by 269, and the result is raised to 200 if it
    // is lower.
    EXPECT_EQ(d.GetChallengeCost(), Util::ToBigNum(std::max(200.0, need / (layers + 250.0))));
    EXPECT_GE(d.GetChallengeCost(), BigNum::FromInt(200));
    EXPECT_EQ(d.GetLingHuanCost(), d.GetChallengeCost());

    const auto [lo, hi] = JingjieInfo::GetLinghuanRange(0);
    EXPECT_EQ(d.GetLingHuanRange().first, lo);
    // Layers count from 0 and the trial is cleared at layers - 1, so of 19 layers 18 steps are
    // needed; this loop stops one short.
    for (int i = 0; i < layers - 2; ++i) d.NextTrialLayer();
    EXPECT_FALSE(d.IsTrialCleared());
    EXPECT_LE(d.GetLingHuanRange().second, hi);
    d.NextTrialLayer();
    EXPECT_TRUE(d.IsTrialCleared());
    EXPECT_EQ(d.GetTrialInfo(), std::make_tuple(0, layers - 1, layers));
    // The last stage reaches the ring maximum exactly.
    EXPECT_EQ(d.GetLingHuanRange().second, hi);

    // Realm 5 at its last priced small level.
    player->SetBigLvl(5);
    DungeonData& d5 = dungeons().GetCurDungeon();
    // Thirty steps run past realm 5's 24 layers. The price must then stay at small level 10 and
    // not ask for a level beyond it.
    for (int i = 0; i < 30; ++i) d5.NextTrialLayer();
    const double need5 = PeoManager::GetResAddRate(JingjieInfo::GetJingjieInfo(5, 10)).lingshi_set_sn;
    EXPECT_EQ(d5.GetChallengeCost(), Util::ToBigNum(std::max(200.0, need5 / (24 + 250.0))));
}

TEST_F(DungeonTest, RunsSweepsAndFloors) {
    DungeonData& d = dungeons().GetCurDungeon();
    // A single sweep takes at most 100 entries, however many are saved up; below that the entries
    // themselves are the limit.
    d.SetEntries(250);
    EXPECT_EQ(d.GetSweepCount(), 100);
    d.SetEntries(3);
    EXPECT_EQ(d.GetSweepCount(), 3);

    d.StartRun();
    EXPECT_EQ(d.GetEntries().first, 2);
    EXPECT_EQ(d.GetRunCount(), 1);
    // A cell code is floor * 50000 + row * 1000 + column, so 9007 is row 9, column 7 of floor 0,
    // the last cell of the 10 by 8 grid.
    EXPECT_EQ(d.GetCurrentCell(), 9007);
    EXPECT_TRUE(d.IsVisited(9007));
    EXPECT_EQ(d.GetStamina(), 50);
    d.SpendStamina(3);
    EXPECT_EQ(d.GetStamina(), 47);

    d.VisitCell(8007, ItemId::stuff_4, 0, 6);
    d.VisitCell(8007, ItemId::stuff_4, 0, 6);  // nothing twice for one cell
    EXPECT_EQ(data.itemManager.GetItemCount(ItemId::stuff_4, 0), 6);
    EXPECT_EQ(d.GetRunLoot(), 6);
    EXPECT_TRUE(Logged("8007"));

    EXPECT_TRUE(d.NextFloor());
    EXPECT_TRUE(d.NextFloor());
    EXPECT_EQ(d.GetCurrentCell(), 2 * 50000 + 9 * 1000 + 7);
    // The 3 stamina spent on the first floor are back: each new floor starts with the full 50.
    EXPECT_EQ(d.GetStamina(), 50);
    EXPECT_EQ(d.GetFloorInfo(), (std::pair<int64_t, int32_t>(2, 4)));
    EXPECT_FALSE(d.IsLastFloor());
    EXPECT_TRUE(d.NextFloor());
    EXPECT_TRUE(d.IsLastFloor());
    // Kept so that the refused NextFloor on the last floor can be shown to leave the position
    // alone.
    const int64_t cell = d.GetCurrentCell();
    EXPECT_FALSE(d.NextFloor());
    EXPECT_EQ(d.GetCurrentCell(), cell);
    EXPECT_EQ(DungeonData::SplitCellCode(cell), (std::tuple<int64_t, int64_t, int64_t>(3, 9, 7)));

    // Two entries remain after the run above. The sweep spends both, adds 2 to the run count, and
    // clears the loot and visited cells of the old run.
    d.StartSweep(2);
    EXPECT_EQ(d.GetEntries().first, 0);
    EXPECT_EQ(d.GetRunCount(), 3);
    EXPECT_EQ(d.GetRunLoot(), 0);
    EXPECT_FALSE(d.IsVisited(8007));
    const auto bounds = d.GetGridBounds();
    // The pair holds the highest row and column first and the lowest second.
    EXPECT_EQ(bounds.first, std::make_pair(9, 7));
    EXPECT_EQ(bounds.second, std::make_pair(0, 0));
}

TEST_F(DungeonTest, TextsOfAStage) {
    eng::Assets::SetRoot(LINGTAI_TEST_ASSETS_DIR);
    TextTable::LoadLanguage(LanguageId::cn);
    // Stages are stored from 0 and shown from 1, so index 2 reads as 3.
    EXPECT_EQ(DungeonManager::GetStageText(2, 19), TextTable::Format(Txt::DungeonStage, 3, 19));
    const std::string title = DungeonManager::GetStageTitle(1, 2, 20);
    EXPECT_EQ(title.find(DungeonManager::GetDungeonConfig(1).ll_name), 0u);
    EXPECT_NE(title.find(TextTable::Format(Txt::DungeonStage, 3, 20)), std::string::npos);
}

TEST_F(DungeonTest, SaveElementRoundTrips) {
    DungeonData& d = dungeons().GetCurDungeon();
    d.SetEntries(7);
    d.NextTrialLayer();
    // Starting the run takes one of the 7 entries, which is why the saved element says 6 entries
    // and 1 run.
    d.StartRun();
    player->SetBigLvl(2);
    dungeons().GetCurDungeon().sweepUnlocked = true;
    const std::string xml = test::XmlOf(dungeons());
    // The exact text matters: the realm 2 record has no layer attribute while its layer is 0, and
    // the realm 0 record has no sweep attribute while the sweep is locked.
    EXPECT_EQ(xml,
              "<dungeons><list><dungeon id=\"0\" cd=\"1800\" layer=\"1\" ext=\"0\" runs=\"1\" entries=\"6\"/>"
              "<dungeon id=\"2\" cd=\"" +
                  std::to_string(DungeonManager::GetDungeonConfig(2).mj_opencd) +
                  "\" ext=\"0\" runs=\"0\" entries=\"0\" sweep=\"1\"/></list></dungeons>");
    ASSERT_TRUE(Load(xml));
    // Writing again after reading must give the same text, which catches a field that is saved but
    // not restored.
    EXPECT_EQ(test::XmlOf(dungeons()), xml);
    EXPECT_TRUE(dungeons().FindRecord(2)->sweepUnlocked);
    EXPECT_EQ(dungeons().FindRecord(0)->GetTrialLayer(), 1);

    // No records: an element without a list.
    GameData fresh;
    EXPECT_EQ(test::XmlOf(fresh.dungeonManager), "<dungeons/>");
}

TEST_F(DungeonTest, ReaderRepairsOldAndOddRecords) {
    ASSERT_TRUE(Load("<dungeons mood=\"x\"><list>"
                     "<dungeon id=\"0\" cd=\"0\" sweep=\"0\"/>"
                     "<dungeon entries=\"5\" used=\"1\" id=\"1\" colour=\"red\"><note/></dungeon>"
                     "<dungeon id=\"3\" cd=\"-4\" used=\"2\" entries=\"5\"/>"
                     "</list><other/></dungeons>"));
    const DungeonData& a = *dungeons().FindRecord(0);
    EXPECT_EQ(a.GetEntryCooldown(), 1800);  // a spent cooldown starts a full period
    // The presence of the attribute opens the sweep, whatever its value, so sweep="0" counts as
    // unlocked.
    EXPECT_TRUE(a.sweepUnlocked);
    // Both entries and used supply the count, and the results follow the later one in the element:
    // entries 5 then used 1 gives 1, used 2 then entries 5 gives 5.
    EXPECT_EQ(dungeons().FindRecord(1)->GetEntries().first, 1);
    EXPECT_EQ(dungeons().FindRecord(3)->GetEntries().first, 5);
    EXPECT_EQ(dungeons().FindRecord(3)->GetEntryCooldown(), 10800);
    // Unknown attributes and child elements are reported in the log but do not fail the read.
    for (const char* name : {"\"mood\"", "\"colour\"", "<note>", "<other>"}) EXPECT_TRUE(Logged(name)) << name;
}

TEST_F(DungeonTest, MalformedOrRepeatedRecordsFailTheRead) {
    // Each text is well-formed XML, so the refusal comes from the reader: a non-number, a
    // fraction, an empty value, a bad used, and a repeated id.
    for (const char* xml : {"<dungeons><list><dungeon id=\"a\"/></list></dungeons>",
                            "<dungeons><list><dungeon id=\"1\" cd=\"3.5\"/></list></dungeons>",
                            "<dungeons><list><dungeon id=\"1\" entries=\"\"/></list></dungeons>",
                            "<dungeons><list><dungeon id=\"1\" used=\"x\"/></list></dungeons>",
                            "<dungeons><list><dungeon id=\"1\"/><dungeon id=\"1\"/></list></dungeons>"}) {
        EXPECT_FALSE(Load(xml)) << xml;
    }
}

}  // namespace
}  // namespace lingtai
