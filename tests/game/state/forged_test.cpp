// Forged slots: a correct digest over the numbers of a rich game pushed to
// the limits the loader takes. Loading, playing and saving such a slot must
// stay within the sanitizers (this suite runs under them), and what the game
// then saves must load again.
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/shell/DateTime.h"
#include "game/state/GameData.h"
#include "game/state/GlobalData.h"
#include "game/state/SlotFile.h"
#include "tests/support/ForgedSave.h"
#include "tests/support/RecordingPort.h"
#include "tests/support/RichGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace lingtai {
namespace {

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

class ForgedSlotTest : public ::testing::TestWithParam<test::Extreme> {
protected:
    void SetUp() override {
        eng::Time::Reset();
        folder = std::make_shared<eng::DataFolder>(dir.Path());
        eng::DataFolder::SetMain(folder);
        eng::Log::SetCapture(&log);
        // The start-up network time, which the time away is settled against.
        port.networkTime = MakeDateTime(2025, 1, 1, 18, 0, 0);
    }
    void TearDown() override {
        eng::Log::SetCapture(nullptr);
        eng::DataFolder::SetMain(nullptr);
    }

    static std::string RichBody() {
        GameData data;
        data.Reset();
        data.peoManager.CreatePeo(true);
        test::BuildRichGame(data);
        return test::SlotBody(data);
    }

    // Loads the body as slot 0 as the title does (the time away settled),
    // plays it as the clock does (rates every half second, a batch of ticks
    // at the slot's speed; then a day, a year and `longTicks` more), saves,
    // and loads what was saved. `files`: the save goes through the slot
    // file; otherwise only through its text (the many slots of a sweep
    // would each wait for the disk).
    ::testing::AssertionResult PlayAndSave(const std::string& body, int batches, int64_t longTicks, bool files) {
        log.clear();
        {
            std::ofstream out(dir / GlobalData::GetSlotFileName(0), std::ios::binary | std::ios::trunc);
            out << test::SealSlot(body);
        }
        GameData game;
        game.SetPort(&port);
        game.Reset();
        if (game.LoadSlot() != 0 || !game.GetPlayer())
            return ::testing::AssertionFailure() << "did not load\n" << Join(log);
        // A currency past the big-number limit abandons the action in
        // progress, as the frame loop lets it; the next one goes on.
        auto act = [](auto&& action) {
            try {
                action();
            } catch (const BigNumOverflow&) {
            }
        };
        game.tickManager.AnchorRealTime();
        act([&] { game.tickManager.ApplyOfflineProgress(); });
        for (int i = 0; i < batches; ++i) {
            act([&] { game.RecalcPlayerRates(); });
            act([&] { game.AdvanceTicks(game.tickManager.GetTickSpeed(true).first); });
        }
        for (int64_t n : {int64_t{1}, int64_t{360}, longTicks}) act([&] { game.AdvanceTicks(n); });
        act([&] { game.tickManager.GetOfflineLimits(); });
        act([&] { game.RecalcPlayerRates(); });
        GameData again;
        again.SetPort(&port);
        again.Reset();
        if (files) {
            if (!game.WriteSlot()) return ::testing::AssertionFailure() << "not saved\n" << Join(log);
            if (again.LoadSlot() != 0 || !again.GetPlayer())
                return ::testing::AssertionFailure() << "its save does not load\n" << Join(log);
        } else {
            const std::string text = SlotFile::ToSaveText(game);
            if (text.empty() || SlotFile::LoadText(text, again) != 0)
                return ::testing::AssertionFailure() << "its save does not load\n" << Join(log);
        }
        return ::testing::AssertionSuccess();
    }

    test::TempDir dir;
    std::shared_ptr<eng::DataFolder> folder;
    std::vector<std::string> log;
    test::RecordingPort port;
};

// Every number at once.
TEST_P(ForgedSlotTest, AllNumbersAtTheirLimits) {
    const test::ForgedSlot forged = test::ForgeExtremes(RichBody(), GetParam());
    // Nearly every number takes a limit; the few the loader refuses at
    // every limit (ids the save refers to) keep the rich game's value.
    EXPECT_GT(forged.forged.size(), 150u);
    EXPECT_LT(forged.kept.size(), 10u) << Join(forged.kept);
    EXPECT_TRUE(PlayAndSave(forged.body, 20, 360 * 1000, true));
}

// One number at a time, in a game that is otherwise sound (its player
// alive and cultivating), so each reaches the rules that use it.
TEST_P(ForgedSlotTest, EachNumberAloneAtItsLimit) {
    const std::vector<test::OneForged> slots = test::ForgeEachAlone(RichBody(), GetParam());
    EXPECT_GT(slots.size(), 150u);
    for (const test::OneForged& one : slots) EXPECT_TRUE(PlayAndSave(one.body, 3, 3600, false)) << one.where;
}

INSTANTIATE_TEST_SUITE_P(Extremes, ForgedSlotTest, ::testing::Values(test::Extreme::high, test::Extreme::low),
                         [](const auto& info) { return info.param == test::Extreme::high ? "High" : "Low"; });

}  // namespace
}  // namespace lingtai
