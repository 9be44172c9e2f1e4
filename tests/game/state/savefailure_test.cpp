// A save that cannot be written (the disk full): the player is told each
// time, and the files already there stay as they were.
#include "engine/core/DataFolder.h"
#include "game/characters/PeoInfo.h"
#include "game/shell/TextTable.h"
#include "game/state/GameData.h"
#include "game/state/GlobalData.h"
#include "tests/support/FullDisk.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PanelReads.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lingtai {
namespace {

TEST(SaveFailure, EveryFailedSaveTellsThePlayerAndKeepsTheOldFiles) {
    test::GameHarness h;
    h.Frame();
    h.EnterNewGame();
    h.Frame();
    ASSERT_TRUE(h.data().Save());
    EXPECT_TRUE(test::Notices(*h.game).empty());
    const std::string slotName = GlobalData::GetSlotFileName(h.data().slotIndex);
    const std::optional<std::string> slotBefore = eng::DataFolder::Main().ReadText(slotName);
    ASSERT_TRUE(slotBefore);

    h.data().GetPlayer()->SetSurname("改");
    {
        test::FullDisk full;
        ASSERT_TRUE(full.ok);
        EXPECT_FALSE(h.data().Save());
        EXPECT_FALSE(h.data().Save());
    }
    const std::string failed = TextTable::GetText(Txt::SaveFailed);
    EXPECT_EQ(test::Notices(*h.game), (std::vector<std::string>{failed, failed}));
    EXPECT_EQ(eng::DataFolder::Main().ReadText(slotName), slotBefore);

    // Once there is room again the save goes through, with no notice.
    EXPECT_TRUE(h.data().Save());
    EXPECT_EQ(test::Notices(*h.game).size(), 2u);
    EXPECT_NE(eng::DataFolder::Main().ReadText(slotName), slotBefore);
}

}  // namespace
}  // namespace lingtai
