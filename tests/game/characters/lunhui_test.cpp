// The reincarnation panel: the records raised when it opens (and saved once),
// the age cap of the next life, and what the three rows show.
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/ui/LunHuiUI.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/shell/TextTable.h"
#include "game/state/GlobalData.h"
#include "tests/support/LookCheck.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace lingtai {
namespace {

// Narrows the double rates to float before formatting, so the expected texts are built in one way
// throughout the tests.
std::string Rate(double r) { return TextTable::FormatPercent(static_cast<float>(r)); }

class LunHuiPanel : public test::PanelTest<LunHuiUI, PanelId::lunhuiui> {
protected:
    // The records belong to the global data, not to the player, and so can differ from what this
    // life has inherited.
    GlobalData& records() { return h.data().globalData; }
    // Clears both files so that their existence afterwards proves a write by the panel. Removing a
    // file that does not exist is no error here.
    void RemoveSaves() {
        std::filesystem::remove(GlobalData::GetGlobalPath());
        std::filesystem::remove(GlobalData::GetSlotPath(h.data().slotIndex));
    }
    bool SavesWritten() {
        return std::filesystem::exists(GlobalData::GetGlobalPath()) &&
               std::filesystem::exists(GlobalData::GetSlotPath(h.data().slotIndex));
    }
};

TEST_F(LunHuiPanel, AFirstLifeInheritsNothing) {
    player().SetLvl(0, 1);
    panel().Open();
    const std::string first = JingjieInfo::GetJingjieInfo(0, 1).name;
    EXPECT_EQ(TextOf("box/rows/lvl/cur"), TextTable::Format(Txt::LunHuiLvlValue, first, Rate(0)));
    EXPECT_EQ(TextOf("box/rows/age/cur"), TextTable::Format(Txt::LunHuiAgeValue, 0, Rate(0)));
    EXPECT_EQ(TextOf("box/rows/tianjie/cur"), TextTable::Format(Txt::LunHuiTianjieValue, 0));
    EXPECT_EQ(TextOf("box/rows/lvl/label"), TextTable::GetText(Txt::LunHuiBonus));
    EXPECT_EQ(TextOf("box/rows/age/label"), TextTable::GetText(Txt::LunHuiBonus));
    EXPECT_EQ(TextOf("box/rows/tianjie/label"), TextTable::GetText(Txt::LunHuiTianjieRecord));
    // Level records join realm and small level as realm × 10 + level: 0/1 gives 1, and 12/4 in the
    // next test gives 124.
    EXPECT_EQ(records().GetLhLvl(), 1);
}

TEST_F(LunHuiPanel, OpeningRaisesTheBestLevelAndSavesOnce) {
    // The old record of 90 lies below 124, so opening the panel has something to raise.
    records().RaiseLhLvl(90);
    player().SetLvl(12, 4);
    RemoveSaves();
    panel().Open();
    EXPECT_EQ(records().GetLhLvl(), 124);
    EXPECT_TRUE(SavesWritten());
    const double rate = PeoManager::CalcLunhuiLvlRate(124);
    // Without this check a rate of zero on both sides would let the text comparison below pass
    // unnoticed.
    EXPECT_GT(rate, 0);
    EXPECT_EQ(TextOf("box/rows/lvl/next"),
              TextTable::Format(Txt::LunHuiLvlValue, JingjieInfo::GetJingjieInfo(12, 4).name, Rate(rate)));

    // The second opening finds nothing to raise and writes nothing.
    panel().Close();
    RemoveSaves();
    panel().Open();
    // The two files are checked one by one: a negated SavesWritten() would also hold if just one
    // of them were missing.
    EXPECT_FALSE(std::filesystem::exists(GlobalData::GetGlobalPath()));
    EXPECT_FALSE(std::filesystem::exists(GlobalData::GetSlotPath(h.data().slotIndex)));
}

TEST_F(LunHuiPanel, AgeRecordOfThisLifeAndTheCapOfTheNext) {
    player().SetLunhuiAge(7);
    player().SetAge(2'500'000);
    panel().Open();
    // The 9 fits the inherited 7 plus the two whole millions in an age of 2,500,000; the remaining
    // half million adds nothing.
    EXPECT_EQ(records().GetLhAge(), 9);
    // The current row pairs the raised record, 9, with the rate of the inherited 7. The next row
    // uses 9 for both.
    EXPECT_EQ(TextOf("box/rows/age/cur"),
              TextTable::Format(Txt::LunHuiAgeValue, 9, Rate(PeoManager::CalcLunhuiAgeRate(7))));
    EXPECT_EQ(TextOf("box/rows/age/next"),
              TextTable::Format(Txt::LunHuiAgeValue, 9, Rate(PeoManager::CalcLunhuiAgeRate(9))));

    // A record above the cap is shown and used as 2700, and kept as it is.
    panel().Close();
    records().RaiseLhAge(5000);
    panel().Open();
    EXPECT_EQ(records().GetLhAge(), 5000);
    EXPECT_EQ(TextOf("box/rows/age/next"), TextTable::Format(Txt::LunHuiAgeValue, 2700, Rate(270)));
    EXPECT_NE(TextOf("box/summary").find(Rate(270)), std::string::npos) << TextOf("box/summary");
}

TEST_F(LunHuiPanel, TribulationTotalIsRaisedOnlyHere) {
    player().SetLunhuiTianjie(3);
    player().SetLvl(9, 2);
    // The four stages are counted first and then recorded; the total that the panel reads is
    // checked before it opens, so a wrong setup stops the test here.
    for (int i = 0; i < 4; ++i) player().AddTianjieStage();
    player().RecordTianjieStage();
    ASSERT_EQ(player().GetTianjieStageTotal(), 4);
    records().RaiseLhTianjie(2);
    panel().Open();
    EXPECT_EQ(records().GetLhTianjie(), 4);
    // The current row keeps the inherited 3, while the next row shows the record just raised from
    // 2 to 4.
    EXPECT_EQ(TextOf("box/rows/tianjie/cur"), TextTable::Format(Txt::LunHuiTianjieValue, 3));
    EXPECT_EQ(TextOf("box/rows/tianjie/next"), TextTable::Format(Txt::LunHuiTianjieValue, 4));
    EXPECT_EQ(TextOf("box/summary"),
              TextTable::Format(Txt::LunHuiSummary, Rate(PeoManager::CalcLunhuiLvlRate(92)),
                                Rate(PeoManager::CalcLunhuiAgeRate(0)), 4));
    // While open it does not repaint and lets the walk go on.
    EXPECT_FALSE(panel().RefreshOnTick());
}

TEST_F(LunHuiPanel, EveryTextFitsWithLongRealmNamesAndLargeRecords) {
    struct Case {
        int32_t big, small, inherited;
        int64_t bestAge;
        const char* shot;
    };
    // The second case takes long values and an age record above the 2700 cap. It has no picture
    // name, so only the first case is rendered.
    for (const Case& c : {Case{12, 4, 62, 30, "lunhui"}, Case{47, 10, 470, 5000, nullptr}}) {
        player().SetLunhuiLvl(c.inherited);
        player().SetLunhuiAge(c.bestAge);
        player().SetLunhuiTianjie(120);
        player().SetLvl(c.big, c.small);
        records().RaiseLhAge(c.bestAge);
        records().RaiseLhTianjie(150);
        panel().Open();
        h.Frame();
        // Comparing with an empty list makes a failure print the texts that were cut off, together
        // with the realm.
        EXPECT_EQ(test::CutOffTexts(panel().node()), std::vector<std::string>{}) << c.big;
        if (c.shot) test::RenderShot(*h.canvas, c.shot);
        panel().Close();
    }
}

}  // namespace
}  // namespace lingtai
