// The help popup: the frame follows its text, never lower than its floor,
// and the close button closes it.
#include "engine/ui/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/ui/HelpUI.h"
#include "game/shell/SoundManager.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <string>

namespace lingtai {
namespace {

class HelpPopup : public test::PanelTest<HelpUI, PanelId::helpui> {
protected:
    float BoxHeight() { return panel().node().Find(HelpUI::kBoxPath)->Rect().Height(); }
    eng::Text& Text() { return *panel().node().Find(HelpUI::kTextPath)->GetComponent<eng::Text>(); }
};

TEST_F(HelpPopup, ShortTextKeepsTheFloorAndLongTextGrowsTheBox) {
    HelpUI::ShowHelp("短");
    ASSERT_TRUE(panel().IsOpen());
    EXPECT_EQ(TextOf(HelpUI::kTextPath), "短");
    EXPECT_FLOAT_EQ(panel().FrameHeight(), HelpUI::kMinFrameHeight);
    EXPECT_FLOAT_EQ(BoxHeight(), HelpUI::kMinFrameHeight + HelpUI::kBoxChrome);

    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "灵石每日所得由本源、层数与轮回加成相乘而来。\n";
    HelpUI::ShowHelp(longText);
    const float textHeight = Text().PreferredHeight();
    ASSERT_GT(textHeight + 2 * HelpUI::kTextPadding, HelpUI::kMinFrameHeight);
    EXPECT_FLOAT_EQ(panel().FrameHeight(), textHeight + 2 * HelpUI::kTextPadding);
    EXPECT_FLOAT_EQ(BoxHeight(), panel().FrameHeight() + HelpUI::kBoxChrome);
    // The whole text sits inside its frame, nothing cut off below.
    EXPECT_FLOAT_EQ(Text().node().Rect().Height(), textHeight);

    // Shorter again: the box shrinks back to its floor.
    HelpUI::ShowHelp("短");
    EXPECT_FLOAT_EQ(panel().FrameHeight(), HelpUI::kMinFrameHeight);
}

TEST_F(HelpPopup, StaysOutOfTheRefreshWalkAndClosesOnItsButton) {
    HelpUI::ShowHelp("说明");
    EXPECT_FALSE(panel().RefreshOnTick());
    ASSERT_EQ(Tap(BaseUI::kClosePath), "");
    EXPECT_FALSE(panel().IsOpen());
    EXPECT_EQ(LastSound(), SoundManager::ClipPath(SoundId::back));
}

}  // namespace
}  // namespace lingtai
