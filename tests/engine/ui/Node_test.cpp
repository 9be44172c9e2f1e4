/*
 * Pins down how the node tree behaves: lookup, lifecycle callbacks, deferred destruction, sibling
 * order, copying and exceptions in Update. Probe components append "tag:callback" entries to a
 * vector reached through a file-level pointer, which the fixture sets before each test and clears
 * afterwards, so callback order can be compared as one list. Time moves only when a test calls the
 * canvas's Update, which starts components, updates them and finally frees destroyed nodes.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace eng;

namespace {

std::vector<std::string>* gLog = nullptr;

struct Probe : Component {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    // The null check keeps a Probe harmless when a callback runs while no test log is set.
    void Say(const std::string& what) { if (gLog) gLog->push_back(tag + ":" + what); }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update(double) override { Say("Update"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
    void OnBackground() override { Say("OnBackground"); }
    void OnForeground() override { Say("OnForeground"); }
    void OnQuit() override { Say("OnQuit"); }
};

struct NodeTest : ::testing::Test {
    uitest::CleanRunners clean;
    std::vector<std::string> log;
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
};

TEST_F(NodeTest, FindByPathAndTypedComponents) {
    Canvas canvas;
    Node* a = canvas.Root().AddChild("a");
    Node* b = a->AddChild("b");
    Node* c = b->AddChild("c");
    c->AddComponent<Image>();
    c->AddComponent<Text>();
    EXPECT_EQ(canvas.Find("a/b/c"), c);
    EXPECT_EQ(canvas.Find("a/x/c"), nullptr);
    // An empty path means the node itself, whereas a missing segment in the middle of a path gives
    // null.
    EXPECT_EQ(a->Find(""), a);
    // The canvas root is left out of the path, so the result can be passed straight back to the
    // canvas's Find.
    EXPECT_EQ(c->Path(), "a/b/c");
    EXPECT_NE(c->GetComponent<Text>(), nullptr);
    EXPECT_NE(c->GetComponent<Graphic>(), nullptr);  // base type lookup
    EXPECT_EQ(c->GetComponent<Toggle>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Text>(), c->GetComponent<Text>());
    EXPECT_EQ(c->GetCanvas(), &canvas);
}

TEST_F(NodeTest, LifecycleOrder) {
    Canvas canvas;
    Node* n = canvas.Root().AddChild("n");
    // Start waits for the first Update and runs just before it, once only.
    n->AddComponent<Probe>();
    canvas.Update(0.1);
    canvas.Update(0.1);
    n->SetActive(false);
    canvas.Update(0.1);  // inactive: no update
    // Reactivation brings another OnEnable but no second Awake or Start.
    n->SetActive(true);
    canvas.Background();
    canvas.Foreground();
    canvas.Quit();
    // OnDisable and OnDestroy run inside this call, as no Update follows before the log is
    // compared.
    Node::Destroy(n);
    EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:Update", "p:OnDisable",
                                             "p:OnEnable", "p:OnBackground", "p:OnForeground", "p:OnQuit",
                                             "p:OnDisable", "p:OnDestroy"}));
}

TEST_F(NodeTest, ChildUnderInactiveParentIsInactiveAndDestroyIsDeferred) {
    Canvas canvas;
    Node* parent = canvas.Root().AddChild("parent");
    parent->SetActive(false);
    Node* child = parent->AddChild("child");
    // A node's own flag stays true under an inactive parent; only the combined state changes.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_TRUE(child->ActiveInHierarchy());

    NodeRef ref = child->Ref();
    Node::Destroy(parent);
    EXPECT_FALSE(ref);                          // gone for every handle at once
    EXPECT_EQ(canvas.Find("parent"), nullptr);  // and for lookups
    EXPECT_EQ(canvas.Root().ChildCount(), 1u);  // memory released at the frame's end
    // A zero-length frame is enough to release the node.
    canvas.Update(0);
    EXPECT_EQ(canvas.Root().ChildCount(), 0u);
}

TEST_F(NodeTest, SiblingOrderIsDrawOrder) {
    Canvas canvas;
    Node* a = canvas.Root().AddChild("a");
    Node* b = canvas.Root().AddChild("b");
    EXPECT_EQ(b->SiblingIndex(), 1);
    // Moves a from index 0 to 1, which shifts b to 0.
    a->SetAsLastSibling();
    EXPECT_EQ(canvas.Root().Child(1), a);
    EXPECT_EQ(a->SiblingIndex(), 1);
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), b);
    EXPECT_EQ(canvas.Root().ChildCount(), 1u);
    // At this point a is already a child of b, so accepting this would cut both off from the root.
    b->SetParent(a);  // a cycle is refused
    EXPECT_EQ(b->Parent(), &canvas.Root());
}

TEST_F(NodeTest, InstantiateCopiesTheTreeAndPointsReferencesAtTheCopy) {
    Canvas canvas;
    Node* tpl = canvas.Root().AddChild("tpl");
    tpl->Rect().SetSizeDelta({300, 120});
    auto& sr = tpl->AddComponent<ScrollRect>();
    Node* content = tpl->AddChild("content");
    // The content and checkmark references point inside the template, so a plain pointer copy
    // would leave the new tree tied to the old one.
    sr.SetContent(content);
    Node* t = tpl->AddChild("toggle");
    auto& tog = t->AddComponent<Toggle>();
    Node* check = t->AddChild("check");
    tog.SetCheckmark(check);
    tpl->AddChild("label")->AddComponent<Text>().SetText("hello");
    tpl->AddComponent<Probe>("copy");

    // Adding the Probe to the template already logged entries with the same tag; they must go
    // before the copy is made.
    log.clear();
    Node* copy = Node::Instantiate(*tpl, &canvas.Root());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Rect().SizeDelta(), (Vec2{300, 120}));
    EXPECT_EQ(copy->GetComponent<ScrollRect>()->Content(), copy->Find("content"));
    EXPECT_EQ(copy->Find("toggle")->GetComponent<Toggle>()->Checkmark(), copy->Find("toggle/check"));
    EXPECT_EQ(copy->Find("label")->GetComponent<Text>()->GetText(), "hello");
    // No frame has run since the copy was made, so there is no Start yet.
    EXPECT_EQ(log, (std::vector<std::string>{"copy:Awake", "copy:OnEnable"}));
    // Changing the copy leaves the original alone.
    copy->Find("label")->GetComponent<Text>()->SetText("other");
    EXPECT_EQ(tpl->Find("label")->GetComponent<Text>()->GetText(), "hello");
}

TEST_F(NodeTest, ThrowingUpdateIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update(double) override { throw std::runtime_error("boom"); }
    };
    std::vector<std::string> captured;
    Log::SetCapture(&captured);
    Canvas canvas;
    // "bad" is added before "good", so an exception that escaped its update would keep the Probe
    // from running.
    canvas.Root().AddChild("bad")->AddComponent<Thrower>();
    canvas.Root().AddChild("good")->AddComponent<Probe>();
    log.clear();
    canvas.Update(0.1);
    // Capture is switched off before the assertions: the vector is local, and a failing ASSERT
    // would return with the log still pointing at it.
    Log::SetCapture(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"p:Start", "p:Update"}));
    ASSERT_FALSE(captured.empty());
    EXPECT_NE(captured.back().find("boom"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // "E " prefix.
    EXPECT_EQ(captured.back().rfind("E ", 0), 0u);
}

}  // namespace
