// A forged slot on the whole game: every number of a rich save at its limit,
// with a correct digest. The title loads it (the time away settled), time
// runs on the main screen, the slot is saved when the app leaves the
// foreground, and the next start loads that save. The journeys run under the
// sanitizers, which must find nothing on the way.
#include "engine/app/FrameLoop.h"
#include "engine/core/DataFolder.h"
#include "game/Game.h"
#include "game/shell/BigNum.h"
#include "game/shell/ui/GameManager.h"
#include "game/state/GameData.h"
#include "game/state/GlobalData.h"
#include "game/state/SecurityUtil.h"
#include "tests/support/ForgedSave.h"
#include "tests/support/JourneyHarness.h"
#include "tests/support/RichGame.h"

#include <gtest/gtest.h>

#include <string>

namespace lingtai {
namespace {

using test::kTitleRows;

class ForgedJourney : public test::JourneyTest, public ::testing::WithParamInterface<test::Extreme> {
protected:
    // The forged slot 0, written before the app starts.
    void PlantSlot() {
        std::string body;
        {
            GameData rich;
            rich.Reset();
            rich.peoManager.CreatePeo(true);
            test::BuildRichGame(rich);
            body = test::ForgeExtremes(test::SlotBody(rich), GetParam()).body;
        }
        const auto cipher = SecurityUtil::DesEncrypt(test::SealSlot(body), SecurityUtil::Keys().slotKey);
        ASSERT_TRUE(cipher);
        eng::DataFolder folder(dir.Path());
        ASSERT_TRUE(folder.WriteText(GlobalData::GetSlotFileName(0), *cipher));
    }
    void LoadSlotZero() {
        ASSERT_NO_FATAL_FAILURE(WaitForSlots());
        ASSERT_EQ(Tap(std::string(kTitleRows) + "row_0/main"), "");
        ASSERT_TRUE(gm().IsInGame());
    }
    // Frames as the loop runs them: a currency past the big-number limit
    // abandons the phase in progress, which the loop logs and goes on from.
    void Frames(int n) { loop->RunFrames(n); }
};

TEST_P(ForgedJourney, LoadPlaySaveAndLoadAgain) {
    ASSERT_NO_FATAL_FAILURE(PlantSlot());
    ASSERT_NO_FATAL_FAILURE(Boot(eng::SystemLanguage::Other));
    ASSERT_NO_FATAL_FAILURE(LoadSlotZero());
    Frames(90);
    loop->Background();
    ASSERT_TRUE(eng::DataFolder::Main().Exists(GlobalData::GetSlotFileName(0)));
    Shutdown();
    ASSERT_NO_FATAL_FAILURE(Boot(eng::SystemLanguage::Other));
    ASSERT_NO_FATAL_FAILURE(LoadSlotZero());
    Frames(30);
}

INSTANTIATE_TEST_SUITE_P(Extremes, ForgedJourney, ::testing::Values(test::Extreme::high, test::Extreme::low),
                         [](const auto& info) { return info.param == test::Extreme::high ? "High" : "Low"; });

}  // namespace
}  // namespace lingtai
