#include <gtest/gtest.h>

#include <sstream>

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace eng;
using uitest::Box;

namespace {

// Canvas at the reference size: layout units are screen pixels (y up inside,
// y down for pointer input).
struct InputTest : ::testing::Test {
    uitest::CleanRunners clean;
    Canvas canvas{1080, 1920};
    Vec2 Screen(Vec2 worldUp) const { return {worldUp.x, 1920 - worldUp.y}; }
    void Click(Vec2 worldUp) {
        canvas.PointerDown(Screen(worldUp));
        canvas.PointerUp(Screen(worldUp));
    }
    Button& MakeButton(Node& parent, const std::string& name, RectF r, const std::string& label, int* clicks) {
        Node* n = Box(parent, name, r);
        auto& b = n->AddComponent<Button>();
        Node* l = n->AddChild("Label");
        l->AddComponent<Text>().SetText(label);
        b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(InputTest, TopmostRaycastTargetTakesTheClick) {
    int below = 0;
    MakeButton(canvas.Root(), "btn", {100, 100, 200, 100}, "OK", &below);
    Click({150, 150});
    EXPECT_EQ(below, 1);
    // A later sibling covers the button: it swallows the click.
    Node* cover = Box(canvas.Root(), "cover", {0, 0, 1080, 1920});
    Click({150, 150});
    EXPECT_EQ(below, 1);
    // Not a raycast target: clicks pass through.
    cover->GetComponent<Image>()->SetRaycastTarget(false);
    Click({150, 150});
    EXPECT_EQ(below, 2);
    // A press that is released elsewhere is no click.
    canvas.PointerDown(Screen({150, 150}));
    canvas.PointerUp(Screen({900, 900}));
    EXPECT_EQ(below, 2);
}

TEST_F(InputTest, NonInteractableButtonDropsClicksAndScriptsSayWhy) {
    int clicks = 0;
    Button& b = MakeButton(canvas.Root(), "btn", {100, 100, 200, 100}, "OK", &clicks);
    b.SetInteractable(false);
    Click({150, 150});
    b.Click();
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(canvas.Tap("btn").find("not interactable"), std::string::npos);
    b.SetInteractable(true);
    EXPECT_EQ(canvas.Tap("btn"), "");
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ScriptTapsGoThroughTheHitTest) {
    int clicks = 0, covered = 0;
    MakeButton(canvas.Root(), "btn", {100, 100, 200, 100}, "开始", &clicks);
    EXPECT_EQ(canvas.Tap("btn"), "");
    EXPECT_EQ(canvas.TapText("开始"), "");
    EXPECT_EQ(clicks, 2);
    EXPECT_NE(canvas.Tap("nope").find("no node"), std::string::npos);
    EXPECT_NE(canvas.TapText("结束").find("no interactable button"), std::string::npos);

    Node* panel = Box(canvas.Root(), "panel", {0, 0, 1080, 1920});
    std::string err = canvas.Tap("btn");
    EXPECT_NE(err.find("taken by 'panel'"), std::string::npos) << err;
    EXPECT_EQ(clicks, 2);
    // The panel's own button with the same label is the topmost one.
    MakeButton(*panel, "ok", {500, 500, 200, 100}, "开始", &covered);
    EXPECT_EQ(canvas.TapText("开始"), "");
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(clicks, 2);
    panel->SetActive(false);
    EXPECT_NE(canvas.Tap("panel/ok").find("not active"), std::string::npos);
}

TEST_F(InputTest, ThrowingClickHandlerIsLoggedAndInputGoesOn) {
    std::vector<std::string> captured;
    Log::SetCapture(&captured);
    int clicks = 0;
    Button& b = MakeButton(canvas.Root(), "btn", {100, 100, 200, 100}, "OK", &clicks);
    b.onClick.AddListener([] { throw std::runtime_error("handler broke"); });
    EXPECT_EQ(canvas.Tap("btn"), "");
    EXPECT_EQ(canvas.Tap("btn"), "");
    Log::SetCapture(nullptr);
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(captured.size(), 2u);
    EXPECT_NE(captured[0].find("handler broke"), std::string::npos);
}

TEST_F(InputTest, InputFieldEndsItsEditBeforeTheTapThatTookFocus) {
    std::vector<std::string> order;
    Node* fn = Box(canvas.Root(), "name", {100, 1000, 600, 120});
    auto& field = fn->AddComponent<InputField>();
    field.SetCharacterLimit(4);
    field.onEndEdit.AddListener([&](const std::string& t) { order.push_back("end:" + t); });
    Node* bn = Box(canvas.Root(), "ok", {100, 100, 200, 100});
    bn->AddComponent<Button>().onClick.AddListener([&] { order.push_back("click"); });

    field.SetText("from code");  // cut to the limit, fires nothing
    EXPECT_EQ(field.GetText(), "from");
    EXPECT_TRUE(order.empty());
    field.SetText("");
    canvas.TextInput("ignored");  // nothing focused
    Click({200, 1050});
    EXPECT_EQ(canvas.Focused(), &field);
    canvas.TextInput("道友你好呀");  // five characters, limit four
    EXPECT_EQ(field.GetText(), "道友你好");
    canvas.Backspace();
    EXPECT_EQ(field.GetText(), "道友你");
    Click({150, 150});
    EXPECT_EQ(order, (std::vector<std::string>{"end:道友你", "click"}));
    EXPECT_EQ(canvas.Focused(), nullptr);

    order.clear();
    EXPECT_EQ(canvas.Type("name", "ab"), "");  // replaces what the player left
    EXPECT_EQ(field.GetText(), "ab");
    EXPECT_EQ(order, (std::vector<std::string>{"end:ab"}));
    EXPECT_NE(canvas.Type("ok", "x").find("not an input field"), std::string::npos);
}

TEST_F(InputTest, ScriptTypingReplacesAPrefilledField) {
    Node* fn = Box(canvas.Root(), "given", {100, 1000, 600, 120});
    auto& field = fn->AddComponent<InputField>();
    field.SetCharacterLimit(3);
    std::vector<std::string> ends, values;
    field.onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    field.onValueChanged.AddListener([&](const std::string& t) { values.push_back(t); });

    field.SetText("慕容雪");  // drawn by the game, at the limit
    EXPECT_EQ(canvas.Type("given", "青玄"), "");
    EXPECT_EQ(field.GetText(), "青玄");
    EXPECT_EQ(ends, (std::vector<std::string>{"青玄"}));
    // Deleted a character at a time, then typed: the field's own events, no more.
    EXPECT_EQ(values, (std::vector<std::string>{"慕容", "慕", "", "青玄"}));
    EXPECT_EQ(canvas.Focused(), nullptr);

    ends.clear();
    EXPECT_EQ(canvas.Type("given", "道友你好"), "");  // the limit still holds
    EXPECT_EQ(field.GetText(), "道友你");
    EXPECT_EQ(ends, (std::vector<std::string>{"道友你"}));
    ends.clear();
    EXPECT_EQ(canvas.Type("given", ""), "");  // typing nothing empties it
    EXPECT_EQ(field.GetText(), "");
    EXPECT_EQ(ends, (std::vector<std::string>{""}));
}

TEST_F(InputTest, ScriptTypingSurvivesHandlersThatFightTheClearing) {
    Node* fn = Box(canvas.Root(), "name", {100, 1000, 600, 120});
    auto& field = fn->AddComponent<InputField>();
    // A field that never lets itself be empty: no endless loop, the typing
    // goes after what is left.
    auto refill = field.onValueChanged.AddListener([&](const std::string& t) {
        if (t.empty()) field.SetText("无");
    });
    field.SetText("林");
    EXPECT_EQ(canvas.Type("name", "名"), "");
    EXPECT_EQ(field.GetText(), "无名");
    field.onValueChanged.RemoveListener(refill);

    // A handler that hides the field while it is cleared: a failure, not success.
    field.onValueChanged.AddListener([&](const std::string&) { fn->SetActive(false); });
    EXPECT_NE(canvas.Type("name", "x").find("lost the focus"), std::string::npos);
    EXPECT_EQ(field.GetText().find('x'), std::string::npos);
}

TEST_F(InputTest, BackKeyGoesToTheNewestLiveHandler) {
    std::vector<int> got;
    Node* owner = canvas.Root().AddChild("panel");
    canvas.AddBackHandler([&] { got.push_back(1); return true; });
    int second = canvas.AddBackHandler([&] { got.push_back(2); return false; });
    canvas.AddBackHandler([&] { got.push_back(3); return true; }, owner);
    EXPECT_TRUE(canvas.BackKey());
    EXPECT_EQ(got, (std::vector<int>{3}));
    owner->SetActive(false);  // its handler sleeps
    got.clear();
    EXPECT_TRUE(canvas.BackKey());
    EXPECT_EQ(got, (std::vector<int>{2, 1}));
    canvas.RemoveBackHandler(second);
    Node::Destroy(owner);
    got.clear();
    EXPECT_TRUE(canvas.BackKey());
    EXPECT_EQ(got, (std::vector<int>{1}));
}

TEST_F(InputTest, DragScrollsAndCancelsTheClick) {
    Node* view = Box(canvas.Root(), "list", {0, 400, 1000, 1000});
    auto& sr = view->AddComponent<ScrollRect>();
    Node* content = view->AddChild("content");
    content->Rect().SetAnchors({0, 1}, {1, 1});
    content->Rect().SetPivot({0.5f, 1});
    content->Rect().SetSizeDelta({0, 3000});
    sr.SetContent(content);
    int clicks = 0;
    Node* cell = Box(*content, "cell", {0, 2800, 1000, 200});
    cell->AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    std::vector<Vec2> moves;
    sr.onValueChanged.AddListener([&](Vec2 p) { moves.push_back(p); });

    EXPECT_FLOAT_EQ(sr.VerticalNormalizedPosition(), 1.f);  // at the top
    canvas.PointerDown(Screen({500, 1300}));
    canvas.PointerMove(Screen({500, 1400}));
    canvas.PointerMove(Screen({500, 1600}));
    canvas.PointerUp(Screen({500, 1600}));
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(content->Rect().AnchoredPosition().y, 300);
    EXPECT_NEAR(sr.VerticalNormalizedPosition(), 1 - 300.f / 2000.f, 1e-5);
    EXPECT_EQ(moves.size(), 2u);

    sr.SetVerticalNormalizedPosition(0);  // the bottom
    EXPECT_FLOAT_EQ(content->Rect().AnchoredPosition().y, 2000);
    sr.ScrollBy({0, 5000});  // clamped at the end
    EXPECT_FLOAT_EQ(content->Rect().AnchoredPosition().y, 2000);
    EXPECT_EQ(moves.size(), 3u);
    // Outside the viewport the cells cannot be hit.
    sr.SetVerticalNormalizedPosition(1);
    canvas.Layout();
    EXPECT_EQ(canvas.HitTest(Screen({500, 1450})), nullptr);
    // Content that shrinks below the view snaps back to the top and reports it.
    sr.SetVerticalNormalizedPosition(0);
    content->Rect().SetSizeDelta({0, 500});
    canvas.Update(0);
    EXPECT_FLOAT_EQ(content->Rect().AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(moves.back().y, 1.f);
}

// The mouse wheel scrolls the scroll view under the pointer: a list inside a
// panel that scrolls too takes it first, the outer one when the list is at its
// end; a cover above the list, or a point beside it, takes it from nobody.
TEST_F(InputTest, TheWheelScrollsTheListUnderThePointer) {
    auto makeList = [](Node& parent, const std::string& name, RectF r, float contentHeight) {
        Node* view = Box(parent, name, r);
        view->GetComponent<Image>()->SetColor({0, 0, 0, 0});
        auto& sr = view->AddComponent<ScrollRect>();
        Node* content = view->AddChild("content");
        content->Rect().SetAnchors({0, 1}, {1, 1});
        content->Rect().SetPivot({0.5f, 1});
        content->Rect().SetSizeDelta({0, contentHeight});
        sr.SetContent(content);
        return &sr;
    };
    ScrollRect* outer = makeList(canvas.Root(), "page", {0, 0, 1080, 1920}, 2400);
    ScrollRect* list = makeList(*outer->Content(), "list", {40, 1000, 600, 800}, 2000);
    Box(*list->Content(), "cell", {0, 1800, 600, 200});
    canvas.Layout();
    const Vec2 overList = Screen({300, 1300});
    const float step = Canvas::kWheelStep;

    EXPECT_TRUE(canvas.Wheel(overList, {0, -1}));  // one notch toward the player: down the list
    EXPECT_FLOAT_EQ(list->Content()->Rect().AnchoredPosition().y, step);
    EXPECT_FLOAT_EQ(outer->Content()->Rect().AnchoredPosition().y, 0);
    EXPECT_TRUE(canvas.Wheel(overList, {0, 0.5f}));  // half a notch back (a touchpad)
    EXPECT_FLOAT_EQ(list->Content()->Rect().AnchoredPosition().y, step / 2);
    // At the list's top the page takes the wheel; at the page's top nobody does.
    EXPECT_TRUE(canvas.Wheel(overList, {0, -100}));
    EXPECT_FLOAT_EQ(list->Content()->Rect().AnchoredPosition().y, 1200);  // clamped at its end
    EXPECT_TRUE(canvas.Wheel(overList, {0, -1}));
    EXPECT_FLOAT_EQ(outer->Content()->Rect().AnchoredPosition().y, step);
    outer->SetVerticalNormalizedPosition(1);
    list->SetVerticalNormalizedPosition(1);
    EXPECT_FALSE(canvas.Wheel(overList, {0, 1}));
    // Beside the list the page scrolls; a sideways wheel moves no vertical list.
    EXPECT_TRUE(canvas.Wheel(Screen({900, 1300}), {0, -1}));
    EXPECT_FLOAT_EQ(list->Content()->Rect().AnchoredPosition().y, 0);
    outer->SetVerticalNormalizedPosition(1);
    EXPECT_FALSE(canvas.Wheel(overList, {-2, 0}));
    // A panel over the list swallows the wheel, as it swallows taps.
    Box(canvas.Root(), "cover", {0, 0, 1080, 1920});
    EXPECT_FALSE(canvas.Wheel(overList, {0, -1}));
    EXPECT_FLOAT_EQ(list->Content()->Rect().AnchoredPosition().y, 0);
}

// A new screen size or safe area reaches the components once, and the
// canvas spans the new screen.
TEST_F(InputTest, ResizingTheScreenTellsTheComponents) {
    struct Listener : Component {
        int resized = 0;
        void OnScreenResized() override { ++resized; }
    };
    auto& l = canvas.Root().AddChild("listener")->AddComponent<Listener>();
    canvas.SetScreenSize(1080, 1920);
    EXPECT_EQ(l.resized, 0) << "the same size";
    canvas.SetScreenSize(720, 1280);
    EXPECT_EQ(l.resized, 1);
    canvas.SetSafeArea({0, 40, 720, 1200});
    canvas.SetSafeArea({0, 40, 720, 1200});
    EXPECT_EQ(l.resized, 2);
    canvas.Layout();
    const RectF root = canvas.Root().Rect().WorldRect();
    EXPECT_FLOAT_EQ(root.w, 720);
    EXPECT_FLOAT_EQ(root.h, 1280);
}

TEST_F(InputTest, SliderClampsAndReportsOnlyChanges) {
    Node* n = Box(canvas.Root(), "s", {0, 0, 1000, 50});
    auto& s = n->AddComponent<Slider>();
    Node* fill = n->AddChild("fill");
    s.SetFillRect(fill);
    std::vector<float> seen;
    s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    s.SetRange(0, 10);
    s.SetValue(4);
    s.SetValue(4);
    s.SetValue(99);
    s.SetValue(-1);
    s.SetValueWithoutNotify(5);
    EXPECT_EQ(seen, (std::vector<float>{4, 10, 0}));
    EXPECT_FLOAT_EQ(fill->Rect().AnchorMax().x, 0.5f);
    s.SetRange(10, 20);  // the value follows into the new range
    EXPECT_FLOAT_EQ(s.Value(), 10);
    Click({750, 25});
    EXPECT_FLOAT_EQ(s.Value(), 17.5f);
    s.SetInteractable(false);
    Click({250, 25});
    EXPECT_FLOAT_EQ(s.Value(), 17.5f);
}

TEST_F(InputTest, ToggleGroupKeepsOneOn) {
    Node* g = canvas.Root().AddChild("g");
    g->Rect().SetAnchors({0, 0}, {1, 1});
    g->Rect().SetSizeDelta({0, 0});
    auto& group = g->AddComponent<ToggleGroup>();
    Toggle* t[3];
    for (int i = 0; i < 3; ++i) {
        Node* n = Box(*g, "t" + std::to_string(i), {100.f + i * 300, 100, 200, 100});
        t[i] = &n->AddComponent<Toggle>();
        t[i]->SetCheckmark(n->AddChild("check"));
        t[i]->SetGroup(&group);
    }
    int changes = 0;
    t[0]->onValueChanged.AddListener([&](bool) { ++changes; });
    t[0]->SetIsOn(true);
    Click({450, 150});
    EXPECT_FALSE(t[0]->IsOn());
    EXPECT_TRUE(t[1]->IsOn());
    EXPECT_FALSE(t[0]->Checkmark()->ActiveSelf());
    EXPECT_EQ(changes, 2);
    Click({450, 150});  // the one that is on stays on
    EXPECT_TRUE(t[1]->IsOn());
    group.SetAllowSwitchOff(true);
    Click({450, 150});
    EXPECT_EQ(group.ActiveToggle(), nullptr);
}

TEST_F(InputTest, GridPlacesActiveChildrenRowByRow) {
    Node* n = Box(canvas.Root(), "grid", {0, 0, 1000, 800});
    auto& grid = n->AddComponent<GridLayoutGroup>();
    grid.SetCellSize({300, 100});
    grid.SetSpacing({20, 10});
    grid.SetPadding({10, 10, 5, 5});
    grid.SetConstraintCount(3);
    std::vector<Node*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(n->AddChild(std::to_string(i)));
    cells[1]->SetActive(false);  // skipped, the rest close up
    canvas.Layout();
    auto at = [](Node* c) { return c->Rect().WorldRect(); };
    EXPECT_EQ(at(cells[0]), (RectF{10, 800 - 5 - 100, 300, 100}));
    EXPECT_EQ(at(cells[2]), (RectF{330, 695, 300, 100}));
    EXPECT_EQ(at(cells[3]), (RectF{650, 695, 300, 100}));
    EXPECT_EQ(at(cells[4]), (RectF{10, 585, 300, 100}));
    EXPECT_FLOAT_EQ(grid.PreferredHeight(), 5 + 100 + 10 + 100 + 5);
    grid.SetCellSize({450, 100});  // a new width relays at once
    EXPECT_EQ(at(cells[2]).x, 480);
    grid.SetChildAlignment(TextAlign::UpperCenter);
    grid.SetConstraintCount(1);
    EXPECT_EQ(at(cells[0]).x, 275);
}

TEST_F(InputTest, DumpTreeListsActiveNodes) {
    int clicks = 0;
    MakeButton(canvas.Root(), "btn", {100, 100, 200, 100}, "确定", &clicks).SetInteractable(false);
    canvas.Root().AddChild("hidden")->SetActive(false);
    std::ostringstream out;
    canvas.DumpTree(out);
    EXPECT_EQ(out.str(), "btn\tButton\t\"确定\"\tnot-interactable\nbtn/Label\tText\t\"确定\"\t-\n");
}

}  // namespace
