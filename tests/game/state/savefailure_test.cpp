// A save that cannot be written (the disk full): the player is told each
// time, and the files already there stay as they were.
#include "engine/core/DataFolder.h"
#include "game/characters/PeoInfo.h"
#include "game/shell/TextTable.h"
#include "game/state/GameData.h"
#include "game/state/GlobalData.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PanelReads.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>
#include <sys/resource.h>

namespace lingtai {
namespace {

// Files of this process cannot grow past a few bytes while it lives, as on a
// full disk (also for root, whom folder permissions do not stop).
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &saved);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = saved;
        tiny.rlim_cur = 8;
        ok = setrlimit(RLIMIT_FSIZE, &tiny) == 0;
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool ok = false;

private:
    rlimit saved{};
    void (*previous)(int) = nullptr;
};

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
        FullDisk full;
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
