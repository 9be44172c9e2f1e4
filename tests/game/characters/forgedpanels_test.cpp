// The growth panels on a forged slot whose levels sit at the 32-bit limit:
// each opens and paints (the sanitizers watch the level arithmetic), and the
// spirit rings list stays as long as the rules walk.
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/ui/LingHuanUI.h"
#include "game/shell/ListItemData.h"
#include "game/shell/ui/BaseUI.h"
#include "game/shell/ui/ListView.h"
#include "game/state/SlotFile.h"
#include "tests/support/ForgedSave.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RichGame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace lingtai {
namespace {

// Loads a slot whose saved numbers were pushed to their upper extremes and opens the growth panels
// on it. SetUp builds a rich game, turns it into slot text, forges and seals that text, and loads
// it over a newly entered game. The tests then rely on the big, talent and spirit-root levels
// standing at the 32-bit maximum.
class ForgedLevelPanels : public ::testing::Test {
protected:
    void SetUp() override {
        std::string body;
        {
            // This game lives just long enough to be written out; the block hands on nothing but
            // the text in body.
            GameData rich;
            rich.Reset();
            rich.peoManager.CreatePeo(true);
            test::BuildRichGame(rich);
            body = test::ForgeExtremes(test::SlotBody(rich), test::Extreme::high).body;
        }
        h.Frame();
        h.EnterNewGame();
        // Sealing follows forging, so the seal is made for the changed text, and a result of 0
        // means the slot was accepted.
        ASSERT_EQ(SlotFile::LoadText(test::SealSlot(body), h.data()), 0);
        h.Frame();
    }
    PeoInfo& player() { return *h.data().GetPlayer(); }

    test::GameHarness h;
};

TEST_F(ForgedLevelPanels, GrowthPanelsOpenAtTheLevelLimit) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // These checks stop the test if the forged levels did not arrive, since the panels below would
    // then open on ordinary values and prove nothing.
    ASSERT_EQ(player().GetBigLvl(), kMax);
    ASSERT_EQ(player().GetTianfuLvl(), kMax);
    ASSERT_EQ(player().GetLinggenLvl(), kMax);
    for (PanelId id : {PanelId::tupoui, PanelId::addtianfulistui, PanelId::addlingggenlistui, PanelId::jingmailistui,
                       PanelId::linghuanui}) {
        BaseUI& panel = h.gm().GetPanel(id);
        panel.Open();
        // The frame between Open and Close gives the panel a chance to paint.
        h.Frame();
        EXPECT_TRUE(panel.IsOpen()) << PanelIdName(id);
        panel.Close();
    }
}

TEST_F(ForgedLevelPanels, SpiritRingRowsStopWhereTheRulesStopWalking) {
    auto& rings = h.gm().GetPanelAs<LingHuanUI>(PanelId::linghuanui);
    rings.Open();
    const auto& rows = rings.GetListView()->Rows();
    // Rows run from kMaxWalkLvl down to 0, hence the extra one. The count follows this bound and
    // not the player's level of 2147483647.
    ASSERT_EQ(rows.size(), static_cast<size_t>(JingjieInfo::kMaxWalkLvl) + 1);
    EXPECT_EQ(rows.front()->GetId(), JingjieInfo::kMaxWalkLvl);
    EXPECT_EQ(rows.back()->GetId(), 0);
}

}  // namespace
}  // namespace lingtai
