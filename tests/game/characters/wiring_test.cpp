// The character rules reaching the rest of a running game.
#include "game/characters/PeoInfo.h"
#include "game/shell/GameEvent.h"
#include "game/shell/TextTable.h"
#include "tests/game/shell/shell_test_support.h"

#include <gtest/gtest.h>

namespace lingtai {
namespace {

std::vector<std::string> QueuedMessages(GameData& data) {
    std::vector<std::string> out;
    for (const auto& e : data.eventManager.Queue())
        if (auto* t = dynamic_cast<TextTipsEvent*>(e.get())) out.push_back(t->GetMessage());
    return out;
}

// A fresh 18-year-old with a lifespan of 100 lives 82 years of ticks: the
// first year ends on tick 361, so the hundredth birthday is tick 82 × 360 + 1.
TEST(WiringLifespan, NewPlayerLivesEightyTwoYears) {
    test::GameHarness h;
    h.EnterNewGame();
    auto p = h.data().GetPlayer();
    ASSERT_TRUE(p);
    p->SetLinggenPoint(ElementType::jin, 1);
    const int64_t life = 82 * 360;
    for (int64_t done = 0; done < life;) {
        const int64_t n = std::min<int64_t>(220, life - done);
        h.data().AdvanceTicks(n);
        done += n;
        ASSERT_FALSE(p->IsDead()) << "died after " << done << " ticks at age " << p->GetAge();
    }
    EXPECT_EQ(p->GetAge(), 99);
    EXPECT_EQ(p->GetDay(), 360);
    EXPECT_FALSE(h.data().tickManager.halted);
    const auto death = TextTable::GetText(514);
    for (const auto& m : QueuedMessages(h.data())) EXPECT_NE(m, death);

    h.data().AdvanceTicks(1);
    EXPECT_EQ(p->GetAge(), 100);
    EXPECT_TRUE(p->IsDead());
    EXPECT_TRUE(h.data().tickManager.halted);
    const auto queued = QueuedMessages(h.data());
    EXPECT_NE(std::find(queued.begin(), queued.end(), death), queued.end());
}

}  // namespace
}  // namespace lingtai
