/*
 * Follows XML text on its way to a drawn node tree: a theme is loaded, layouts are registered by
 * name, Instantiate builds one under a canvas root, and the tests read back nodes, colours, meshes
 * and messages. The fixture loads the theme before each test body, so the styles and colour names
 * in the inline layouts have something to resolve against. Failures arrive as text: an empty
 * string from LoadTheme or AddLayout means success, while a failed Instantiate returns null and
 * fills the caller's error string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "UiTestSupport.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TickMark.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace eng;

namespace {

// Stands in for a component the loader has to be told about; the value field shows whether an
// attribute reached it.
struct Marker : Component {
    int value = 0;
};

// Copies the whole stream buffer into a string. A path that cannot be opened gives an empty string
// and no error, so the problem shows only where the text is used.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct LoaderTest : ::testing::Test {
    uitest::CleanRunners clean;
    LayoutLoader loader;
    Canvas canvas;
    std::vector<std::string> captured;
    void SetUp() override {
        // Registration goes through the class, not this loader instance, and is repeated because
        // SetUp runs for each test. The 0 is the fallback handed over for an element without a
        // value attribute.
        LayoutLoader::RegisterComponent("Marker", [](Node& n, LayoutAttrs& a) {
            n.AddComponent<Marker>().value = a.Int("value", 0);
        });
        // The asset system is asked first; the directory compiled into the test is the fallback
        // when it returns nothing.
        auto theme = Assets::ReadText("ui/theme.xml");
        if (!theme) theme = ReadFile(std::string(LINGTAI_TEST_ASSETS_DIR) + "/ui/theme.xml");
        ASSERT_EQ(loader.LoadTheme(*theme, "ui/theme.xml"), "");
        // Capture starts after the theme has loaded, so the vector holds only what is logged from
        // the test body onwards.
        Log::SetCapture(&captured);
    }
    // The log holds a pointer to a member of this fixture, so it must be dropped before the
    // fixture is destroyed.
    void TearDown() override { Log::SetCapture(nullptr); }
    // The name serves both as file name and as layout name. A failed ASSERT here leaves only this
    // helper; the calling test carries on.
    void AddFixture(const std::string& name) {
        std::string text = ReadFile(std::string(LINGTAI_TEST_SOURCE_DIR) + "/engine/ui/fixtures/" + name + ".xml");
        ASSERT_EQ(loader.AddLayout(name, text), "");
    }
    // The error for a one-element layout body.
    std::string ErrorOf(const std::string& body) {
        EXPECT_EQ(loader.AddLayout("Bad", "<Layout>\n" + body + "\n</Layout>"), "");
        std::string err;
        EXPECT_EQ(loader.Instantiate("Bad", &canvas.Root(), &err), nullptr);
        return err;
    }
};

TEST_F(LoaderTest, BuildsAThemedPanelWithWidgetsAndTemplates) {
    AddFixture("TestCell");
    AddFixture("TestPanel");
    std::string err;
    Node* panel = loader.Instantiate("TestPanel", &canvas.Root(), &err);
    ASSERT_NE(panel, nullptr) << err;
    EXPECT_EQ(panel->Name(), "TestPanel");
    const Theme& theme = loader.GetTheme();

    // Expected colours and font sizes are looked up in the theme, not written as literals, so a
    // palette change does not break this test.
    Text* title = panel->Find("box/title")->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "提示");
    EXPECT_EQ(title->FontSize(), theme.FindFontSize("title"));
    EXPECT_EQ(title->GetColor(), theme.FindColor("gold"));
    EXPECT_EQ(panel->Find("box")->GetComponent<Image>()->GetColor(), theme.FindColor("parchment"));

    Node* ok = panel->Find("box/ok");
    EXPECT_EQ(ok->GetComponent<Image>()->GetColor(), theme.FindColor("jade"));
    EXPECT_EQ(ok->GetComponent<Button>()->Label()->GetText(), "确定");
    EXPECT_GE(ok->Rect().Height(), 120);

    auto* sr = panel->Find("box/list")->GetComponent<ScrollRect>();
    ASSERT_NE(sr, nullptr);
    // Comparing pointers shows that the scroll rect is wired to the very node found at that path,
    // not merely to one like it.
    EXPECT_EQ(sr->Content(), panel->Find("box/list/Viewport/Content"));
    EXPECT_NE(panel->Find("box/list/Viewport/Content/grid"), nullptr);
    EXPECT_FLOAT_EQ(sr->Content()->Rect().Height(), 2000);

    auto* b = panel->Find("box/tabs/b")->GetComponent<Toggle>();
    EXPECT_EQ(b->Group(), panel->Find("box/tabs")->GetComponent<ToggleGroup>());
    EXPECT_TRUE(panel->Find("box/tabs/a")->GetComponent<Toggle>()->IsOn());
    EXPECT_EQ(panel->Find("box/field")->GetComponent<InputField>()->CharacterLimit(), 8);

    Node* cell = panel->Find("box/cell");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetComponent<Marker>()->value, 7);
    EXPECT_EQ(cell->Rect().SizeDelta(), (Vec2{300, 120}));
    // The backdrop is drawn first and covers the screen, the box over it.
    EXPECT_EQ(canvas.Tap("TestPanel/box/ok"), "");
    // Neither building the panel nor tapping the button may log anything.
    EXPECT_TRUE(captured.empty());
}

TEST_F(LoaderTest, ErrorsNameTheFileAndLine) {
    struct Case {
        std::string body, expect;
    } cases[] = {
        {"<Text name=\"t\" colr=\"gold\"/>", "ui/Bad.xml:2: <Text> unknown attribute 'colr'"},
        {"<Texxt name=\"t\"/>", "ui/Bad.xml:2: unknown element <Texxt>"},
        {"<Node>\n<Image color=\"nocolour\"/></Node>", "ui/Bad.xml:3: <Image> attribute 'color': 'nocolour'"},
        {"<Image size=\"a,b\"/>", "ui/Bad.xml:2: <Image> attribute 'size' needs \"x,y\""},
        {"<Image style=\"nostyle\"/>", "ui/Bad.xml:2: <Image> unknown style 'nostyle'"},
        {"<Use layout=\"Nowhere\"/>", "ui/Bad.xml:2: <Use> unknown layout 'Nowhere'"},
        {"<Node><Component type=\"Nothing\"/></Node>", "unknown component type 'Nothing'"},
        {"<Toggle group=\"tabs\"/>", "no ToggleGroup named 'tabs'"},
        {"<Text anchor=\"middle-ish\"/>", "unknown anchor 'middle-ish'"},
    };
    for (const Case& c : cases) {
        std::string err = ErrorOf(c.body);
        EXPECT_NE(err.find(c.expect), std::string::npos) << "got: " << err;
    }
    EXPECT_EQ(canvas.Root().ChildCount(), 0u);  // nothing half-built is left behind
    // A style's attribute that the element does not take is blamed on the theme's line.
    std::string err = ErrorOf("<Image style=\"title\"/>");
    EXPECT_NE(err.find("ui/theme.xml:"), std::string::npos) << err;
}

TEST_F(LoaderTest, ParseErrorsAndSelfUseAreReported) {
    std::string err = loader.AddLayout("Broken", "<Layout>\n<Node>\n</Layout>");
    EXPECT_NE(err.find("ui/Broken.xml:3"), std::string::npos) << err;
    EXPECT_NE(loader.AddLayout("NoRoot", "<Panel/>").find("root element must be <Layout>"), std::string::npos);
    // A layout that uses itself is accepted when added, since the name is followed only during
    // instantiation. There a depth limit ends the recursion with an error.
    ASSERT_EQ(loader.AddLayout("Loop", "<Layout><Use layout=\"Loop\"/></Layout>"), "");
    EXPECT_EQ(loader.Instantiate("Loop", &canvas.Root(), &err), nullptr);
    EXPECT_NE(err.find("nest too deep"), std::string::npos);
    EXPECT_EQ(loader.Instantiate("Missing", &canvas.Root(), &err), nullptr);
    EXPECT_NE(err.find("no layout named 'Missing'"), std::string::npos);
}

TEST_F(LoaderTest, ThemeErrorsKeepThePreviousTheme) {
    Theme t;
    // Works on a separate Theme, leaving the fixture's loader alone. After one good load come two
    // bad ones, a malformed colour and an unknown element; "a" must still be found afterwards,
    // with alpha 255 because #102030 gives only three channels.
    ASSERT_EQ(t.Load("<Theme><Color name=\"a\" value=\"#102030\"/></Theme>"), "");
    EXPECT_NE(t.Load("<Theme>\n<Color name=\"b\" value=\"red\"/></Theme>").find("theme.xml:2"), std::string::npos);
    EXPECT_NE(t.Load("<Theme><Colour name=\"b\"/></Theme>").find("unknown theme entry"), std::string::npos);
    EXPECT_EQ(t.FindColor("a"), (Color{0x10, 0x20, 0x30, 255}));
}

TEST_F(LoaderTest, ShippedThemeHasTheGamesLook) {
    const Theme& t = loader.GetTheme();
    for (const char* c : {"ink", "parchment", "gold", "jade", "cinnabar", "text", "dim"})
        EXPECT_TRUE(t.FindColor(c).has_value()) << c;
    // These sizes are pinned as literals, so changing them in the theme file means changing them
    // here too.
    EXPECT_EQ(t.FindFontSize("body"), 40.f);
    EXPECT_EQ(t.FindFontSize("small"), 32.f);
    EXPECT_EQ(t.FindFontSize("title"), 56.f);
    for (const char* s : {"panel", "title", "confirm", "cancel", "warn"}) EXPECT_NE(t.FindStyle(s), nullptr) << s;
}

// Colour distance of a graphic drawn over a ground: how strongly it stands out.
float Contrast(Color c, Color ground) {
    // Blends the colour over the ground by its alpha, then takes the straight-line RGB distance to
    // the bare ground. Opaque black on white gives about 442; with alpha 128 it gives about 222,
    // and with alpha 0 nothing.
    const float a = c.a / 255.f;
    auto over = [&](uint8_t fg, uint8_t bg) { return fg * a + bg * (1 - a); };
    const float dr = over(c.r, ground.r) - ground.r, dg = over(c.g, ground.g) - ground.g,
                db = over(c.b, ground.b) - ground.b;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

// The spread between the strongest and weakest channel, from 0 for any grey to 255; alpha is
// ignored. For example, (200, 50, 100) gives 150.
float Saturation(Color c) {
    return static_cast<float>(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}));
}

TEST_F(LoaderTest, ButtonsThatCannotBePressedAreMutedNeverStronger) {
    ASSERT_EQ(loader.AddLayout("Btns", R"(<Layout>
      <Button name="confirm" style="confirm" text="同意"/>
      <Button name="warn" style="warn" text="删除" interactable="false"/>
      <Button name="cancel" style="cancel" text="返回"/>
      <Button name="plain" style="plain" text="服至上限"/>
    </Layout>)"), "");
    Node* root = loader.Instantiate("Btns", &canvas.Root());
    ASSERT_NE(root, nullptr);
    const Theme& t = loader.GetTheme();
    // Both lookups are dereferenced unchecked, so the theme must define these two colours.
    const Color grounds[] = {*t.FindColor("ink"), *t.FindColor("parchment")};
    for (const char* name : {"confirm", "warn", "cancel", "plain"}) {
        Button* b = root->Find(name)->GetComponent<Button>();
        Image* bg = root->Find(name)->GetComponent<Image>();
        // "warn" is built non-interactable, so the live state is forced first to get a true
        // baseline for each button.
        b->SetInteractable(true);
        const Color liveBg = bg->DrawColor(), liveLabel = b->Label()->DrawColor();
        b->SetInteractable(false);
        const Color mutedBg = bg->DrawColor(), mutedLabel = b->Label()->DrawColor();
        EXPECT_NE(mutedBg, liveBg) << name;
        EXPECT_NE(mutedLabel, liveLabel) << name;
        // The extra 1 lets a grey button pass: its spread is 0 both live and muted, and 0 < 0
        // would fail.
        EXPECT_LT(Saturation(mutedBg), Saturation(liveBg) + 1) << name;
        // Both grounds are tried because a faded colour could lose contrast on one and gain it on
        // the other.
        for (const Color ground : grounds) {
            EXPECT_LT(Contrast(mutedBg, ground), Contrast(liveBg, ground)) << name;
            EXPECT_LT(Contrast(mutedLabel, ground), Contrast(liveLabel, ground)) << name;
        }
        // Going back must restore the exact colours, so muting cannot be something that
        // accumulates in the stored colour.
        b->SetInteractable(true);
        EXPECT_EQ(bg->DrawColor(), liveBg) << name;
        EXPECT_EQ(b->Label()->DrawColor(), liveLabel) << name;
    }
    // The theme says how much colour and opacity is kept.
    EXPECT_EQ(root->Find("warn")->GetComponent<Button>()->GetMutedLook(), t.DisabledLook());
    // Only the saturation of 2 is out of range here; the opacity of 0.5 lies within it.
    EXPECT_NE(loader.LoadTheme("<Theme><Disabled saturation=\"2\" opacity=\"0.5\"/></Theme>").find("from 0 to 1"),
              std::string::npos);
}

TEST_F(LoaderTest, ABoxBesideItsLabelShowsATickWhenOn) {
    // Three ways to choose the mark: "agree" has neither text nor mark and gets a tick, "male" has
    // its own text, and "filled" asks for a fill.
    ASSERT_EQ(loader.AddLayout("Ticks", R"(<Layout>
      <Toggle name="agree" size="80,80"/>
      <Toggle name="male" size="268,120" text="男" checkInset="0"/>
      <Toggle name="filled" size="80,80" mark="fill"/>
    </Layout>)"), "");
    Node* root = loader.Instantiate("Ticks", &canvas.Root());
    ASSERT_NE(root, nullptr);
    Toggle* agree = root->Find("agree")->GetComponent<Toggle>();
    Node* check = agree->Checkmark();
    ASSERT_NE(check, nullptr);
    auto* tick = check->GetComponent<TickMark>();
    ASSERT_NE(tick, nullptr) << "a box beside its label takes a tick";
    EXPECT_EQ(tick->GetColor(), *loader.GetTheme().FindColor("tick"));
    // The toggle starts off, and its state shows as the check node being active or not.
    EXPECT_FALSE(check->ActiveInHierarchy());
    agree->SetIsOn(true);
    EXPECT_TRUE(check->ActiveInHierarchy());
    canvas.Layout();
    uitest::RecordingRenderer r;
    canvas.Render(r);
    const auto mesh = std::find_if(r.calls.begin(), r.calls.end(), [](const auto& c) { return c.kind == "mesh"; });
    ASSERT_NE(mesh, r.calls.end());
    // Each stroke is a quad of two triangles, so 2 strokes x 2 triangles x 3 indices = 12.
    EXPECT_EQ(mesh->indices.size(), 12u);  // two strokes
    // Inside the box.
    const RectF box = Graphic::ToScreen(check->Rect().WorldRect(), static_cast<float>(canvas.ScreenHeight()));
    // The box was converted to screen space with the canvas height so that it can be compared with
    // the recorded vertices; half a unit of slack absorbs rounding.
    for (const MeshVertex& v : mesh->verts) {
        EXPECT_TRUE(v.pos.x >= box.x - 0.5f && v.pos.x <= box.x + box.w + 0.5f) << v.pos.x;
        EXPECT_TRUE(v.pos.y >= box.y - 0.5f && v.pos.y <= box.y + box.h + 0.5f) << v.pos.y;
    }
    // A toggle with its own text lights up whole; so does one that asks.
    for (const char* name : {"male", "filled"}) {
        Node* c = root->Find(name)->GetComponent<Toggle>()->Checkmark();
        EXPECT_EQ(c->GetComponent<TickMark>(), nullptr) << name;
        EXPECT_NE(c->GetComponent<Image>(), nullptr) << name;
    }
    EXPECT_NE(ErrorOf(R"(<Toggle name="x" mark="cross"/>)").find("mark must be tick or fill"), std::string::npos);
    // No mark is given and there is no text, so this toggle defaults to a tick, and a sprite for
    // it is refused.
    EXPECT_NE(ErrorOf(R"(<Toggle name="x" checkSprite="tick"/>)").find("a tick has no sprite"), std::string::npos);
}

}  // namespace
