// Message box, floating notices and scheduled events on the whole game.
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/shell/GameEvent.h"
#include "game/shell/Util.h"
#include "game/shell/ui/FloatTips.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace lingtai {
namespace {

using test::GameHarness;

// Holds one whole game per test. The helpers fetch the box anew on each call and reach its buttons
// by index, both directly and through their layout path.
class MessageTest : public ::testing::Test {
protected:
    // One frame up front, so the canvas has been updated and laid out before a test starts.
    void SetUp() override { h.Frame(); }
    TipsBoxUI& box() { return *h.gm().GetTipsBox(); }
    // The buttons are named by their index in the layout. The tests expect an empty string from a
    // tap that reached its button.
    std::string Tap(int button) {
        return h.canvas->Tap(GameHarness::PanelPath("TipsBoxUI", ("box/btns/" + std::to_string(button)).c_str()));
    }
    // Fills the first captions and leaves the rest empty. An empty caption means a hidden button,
    // so the number passed is also the number of buttons shown.
    static TipsBoxInfo Info(int captions) {
        TipsBoxInfo info;
        info.des = "问";
        for (int i = 0; i < captions; ++i) info.btnTitle[static_cast<size_t>(i)] = "键" + std::to_string(i);
        return info;
    }
    int VisibleButtons() {
        int n = 0;
        for (int i = 0; i < TipsBoxInfo::btnSize; ++i) n += box().GetButton(i)->node().ActiveSelf();
        return n;
    }
    GameHarness h;
};

TEST_F(MessageTest, CaptionsDecideButtonsAndCellWidth) {
    struct Case {
        int captions, visible;
        float width;
    };
    // Up to four buttons use the wide cell, and from five on the narrow one. The cases sit on both
    // sides of that step.
    for (Case c : {Case{0, 0, 950}, Case{4, 4, 950}, Case{5, 5, 450}, Case{8, 8, 450}}) {
        box().ShowTips(Info(c.captions));
        EXPECT_EQ(VisibleButtons(), c.visible) << c.captions;
        EXPECT_EQ(box().GetGrid()->CellSize().x, c.width) << c.captions;
    }
    // A caption alone at index 3 shows only the fourth button.
    TipsBoxInfo info;
    // The previous case left eight buttons showing, so this also proves that seven of them are
    // hidden again. The caption keeps its own index and does not move to the first button.
    info.btnTitle[3] = "唯一";
    box().ShowTips(info);
    EXPECT_EQ(VisibleButtons(), 1);
    EXPECT_TRUE(box().GetButton(3)->node().ActiveSelf());
    EXPECT_EQ(box().GetButton(3)->Label()->GetText(), "唯一");
    EXPECT_EQ(box().GetTitleText()->GetText(), "提示");
}

TEST_F(MessageTest, BoxWithoutButtonsStaysOpenAndPausesTheClock) {
    h.EnterNewGame();
    box().ShowTips(Info(0));
    // Two seconds pass without a day going by, and the box does not time out.
    h.Frames(60);
    EXPECT_TRUE(box().IsOpen());
    EXPECT_EQ(h.data().GetDay(), 0);
    box().Close();
    h.Frames(30);
    // An exact count after one second, so a change to the pace of the clock changes this number
    // too.
    EXPECT_EQ(h.data().GetDay(), 220);
}

TEST_F(MessageTest, HandlerResultKeepsOrClosesTheBox) {
    std::vector<int> calls;
    TipsBoxInfo info = Info(2);
    info.onClickEvent = [&](int32_t i) {
        calls.push_back(i);
        // A result of 1 keeps the box open and 0 closes it, so the first tap below leaves it there
        // for the second.
        return i == 1 ? 1 : 0;
    };
    box().ShowTips(info);
    h.Frame();
    EXPECT_EQ(Tap(1), "");
    EXPECT_TRUE(box().IsOpen());
    EXPECT_EQ(Tap(0), "");
    EXPECT_FALSE(box().IsOpen());
    EXPECT_EQ(calls, (std::vector<int>{1, 0}));
    int buttonSounds = 0;
    for (const auto& c : h.audio->Calls()) buttonSounds += c.assetPath.find("btn") != std::string::npos;
    // The tap that kept the box open must sound as well as the one that closed it.
    EXPECT_GE(buttonSounds, 2);

    box().ShowTips(Info(1));  // no handler: any button closes
    h.Frame();
    EXPECT_EQ(Tap(0), "");
    EXPECT_FALSE(box().IsOpen());
}

TEST_F(MessageTest, ANewRequestReplacesTheOpenOne) {
    int first = 0, second = 0;
    TipsBoxInfo a = Info(1);
    // The comma operator counts the call and then returns 0, which closes the box.
    a.onClickEvent = [&](int32_t) { return ++first, 0; };
    TipsBoxInfo b = Info(1);
    b.des = "新";
    b.onClickEvent = [&](int32_t) { return ++second, 0; };
    box().ShowTips(a);
    box().ShowTips(b);
    h.Frame();
    EXPECT_EQ(box().GetDesText()->GetText(), "新");
    EXPECT_EQ(Tap(0), "");
    // The replaced request is dropped silently: its handler is not called, not even as a cancel.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(MessageTest, VersionLineNamesTheSlotOnlyInGame) {
    box().ShowTips(Info(1));
    const std::string outside = box().GetVersionText()->GetText();
    EXPECT_EQ(outside, Util::GetVersionText());
    h.EnterNewGame();
    box().ShowTips(Info(1));
    EXPECT_EQ(box().GetVersionText()->GetText(), TipsBoxUI::VersionSlotLine());
    // A new game reports slot 0.
    EXPECT_NE(box().GetVersionText()->GetText().find("存档0"), std::string::npos);
}

TEST_F(MessageTest, NoticesGrowWithTheirTextAndLeaveAfterTheirTime) {
    FloatTips& tips = *h.gm().GetFloatTips();
    eng::Node& layer = tips.node();
    tips.ShowFloatTips("", 2.6f);
    tips.ShowFloatTips("一条很长很长很长很长很长很长的提示文字", 2.6f);
    ASSERT_EQ(layer.ChildCount(), 2u);
    // Even an empty notice keeps a minimum size, and longer text widens it.
    EXPECT_EQ(layer.Child(0)->Rect().SizeDelta(), eng::Vec2(200, 60));
    EXPECT_GT(layer.Child(1)->Rect().SizeDelta().x, 400.f);
    EXPECT_TRUE(layer.ActiveSelf());
    // Showing a notice leaves the layer as the last child of its parent.
    EXPECT_EQ(layer.SiblingIndex(), static_cast<int>(layer.Parent()->ChildCount()) - 1);
    // At 30 frames a second, 70 frames are about 2.33 seconds, still below 2.6. The next 15 bring
    // it to about 2.83, past the limit, so both notices are gone.
    h.Frames(70);
    EXPECT_EQ(layer.ChildCount(), 2u);
    h.Frames(15);
    EXPECT_EQ(layer.ChildCount(), 0u);
}

TEST_F(MessageTest, DeadPlayerGetsTheNotice) {
    h.EnterNewGame();
    h.data().GetPlayer()->RecordDeath();
    // The notice is added within the call itself, so no frame is needed before looking for it.
    EXPECT_TRUE(h.gm().CheckPlayerDead(true));
    eng::Node& layer = h.gm().GetFloatTips()->node();
    ASSERT_EQ(layer.ChildCount(), 1u);
    EXPECT_EQ(layer.Child(0)->Find("text")->GetComponent<eng::Text>()->GetText(), "你已身死道消，无法再做此事");
}

TEST_F(MessageTest, EventsAreShownOneAtATimeInPostingOrder) {
    // No character: only the calendar and the queue move.
    h.gm().EnterGame();
    // Events due on day 0 wait for the last day of the first year.
    h.data().AdvanceTicks(359);
    // Both events are overdue by day number, yet at tick 359 nothing opens. The one tick added
    // further down completes 360 and releases the first.
    auto& events = h.data().eventManager;
    events.AddEvent(std::make_shared<TextTipsEvent>(0, "其一"));
    events.AddEvent(std::make_shared<TextTipsEvent>(0, "其二"));
    h.Frame();
    EXPECT_FALSE(box().IsOpen());
    h.data().AdvanceTicks(1);
    h.Frame();
    ASSERT_TRUE(box().IsOpen());
    EXPECT_EQ(box().GetDesText()->GetText(), "其一");
    const int64_t day = h.data().GetAbsDay();
    h.Frames(40);
    EXPECT_EQ(h.data().GetAbsDay(), day);  // no batch while it is shown
    // The event on display still counts as queued. It leaves the queue after its button is tapped,
    // which is why the count reads 1 while the second is shown.
    EXPECT_EQ(events.GetCount(), 2);
    EXPECT_EQ(Tap(0), "");
    h.Frame();
    ASSERT_TRUE(box().IsOpen());
    EXPECT_EQ(box().GetDesText()->GetText(), "其二");
    EXPECT_EQ(events.GetCount(), 1);
    EXPECT_EQ(Tap(0), "");
    // Slightly over one second, enough for the calendar to move again now that the queue is empty.
    h.Frames(31);
    EXPECT_FALSE(box().IsOpen());
    EXPECT_EQ(events.GetCount(), 0);
    EXPECT_GT(h.data().GetAbsDay(), day);
}

TEST(EventQueue, DueDaysDoneEventsAndPlainEvents) {
    EventManager events;
    GamePort port;
    EXPECT_FALSE(events.RunDueEvent(100, port));
    auto plain = std::make_shared<GameEvent>(0);
    events.AddEvent(plain);
    EXPECT_FALSE(events.RunDueEvent(100, port));  // never fires, stays queued
    EXPECT_EQ(events.GetCount(), 1);
    auto done = std::make_shared<TextTipsEvent>(0, "x");
    done->MarkDone();
    events.AddEvent(done);
    EXPECT_FALSE(events.HasPendingKind(EventKind::event_tips));
    // The result is false because nothing fired, but the finished event is removed on the way. The
    // one left in the count is the plain event.
    EXPECT_FALSE(events.RunDueEvent(100, port));
    EXPECT_EQ(events.GetCount(), 1);
    auto later = std::make_shared<TipsEvent>(5);
    // Due on day 5 and asked on day 4.
    EXPECT_FALSE(later->TryFire(4, port));  // before its day: not even tried
    EXPECT_EQ(later->GetPriority(), EventPriority::low);
    EXPECT_EQ(TextTipsEvent().GetPriority(), EventPriority::high);
}

}  // namespace
}  // namespace lingtai
