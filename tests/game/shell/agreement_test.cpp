// The first-start agreement: who sees it, the consent toggle, agreeing,
// refusing, the documents.
#include "engine/core/Settings.h"
#include "engine/core/System.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Toggle.h"
#include "game/screens/ui/InitBaseSdkUI.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace lingtai {
namespace {

using test::GameHarness;

// GetPanelAs hands back a reference into the harness's game, so the result must not outlive h.
InitBaseSdkUI& Agreement(GameHarness& h) { return h.gm().GetPanelAs<InitBaseSdkUI>(PanelId::initbasesdkui); }
bool TitleOpen(GameHarness& h) { return h.gm().GetPanel(PanelId::mainui).IsOpen(); }
std::string Path(const char* child) { return GameHarness::PanelPath("InitBaseSdkUI", child); }

// Each language gets its own harness, and one frame is enough for the title to open. The missing
// key shows that passing without the box is not recorded as consent.
TEST(Agreement, OtherLanguagesPassAtOnceAndStoreNothing) {
    for (auto lang : {eng::SystemLanguage::Other, eng::SystemLanguage::ChineseTraditional}) {
        GameHarness h(lang);
        h.Frame();
        EXPECT_FALSE(Agreement(h).IsOpen());
        EXPECT_TRUE(TitleOpen(h));
        EXPECT_FALSE(eng::Settings::Main().HasKey(InitBaseSdkUI::kConsentKey));
    }
}

// Walks the whole path in one game: agree is locked, the toggle unlocks and locks it again, the
// documents open, then consent is given and stored.
TEST(Agreement, ToggleEnablesAgreeAndAgreeingLeadsToTheTitle) {
    GameHarness h(eng::SystemLanguage::ChineseSimplified);
    std::vector<std::string> opened;
    // The opener records addresses instead of opening them. It holds a reference to the local
    // vector, which is why it is reset at the end of the test.
    eng::System::SetUrlOpener([&](std::string_view u) { opened.emplace_back(u); });
    h.Frame();
    InitBaseSdkUI& a = Agreement(h);
    ASSERT_TRUE(a.IsOpen());
    EXPECT_TRUE(a.GetBox()->ActiveSelf());
    EXPECT_FALSE(TitleOpen(h));
    EXPECT_FALSE(a.GetAgreeButton()->Interactable());
    // Tap returns an empty string when the tap went through and a non-empty one when it was
    // refused.
    EXPECT_NE(h.canvas->Tap(Path("box/agree")), "");  // refused while disabled
    EXPECT_EQ(h.canvas->Tap(Path("box/toggle")), "");
    EXPECT_TRUE(a.GetAgreeButton()->Interactable());
    EXPECT_EQ(h.canvas->Tap(Path("box/toggle")), "");
    EXPECT_FALSE(a.GetAgreeButton()->Interactable());

    // The links are tapped in reverse order, so the expected list also proves that each one opens
    // its own document and not just the next in turn.
    EXPECT_EQ(h.canvas->Tap(Path("box/toggle/label/link1")), "");
    EXPECT_EQ(h.canvas->Tap(Path("box/toggle/label/link0")), "");
    EXPECT_EQ(opened, (std::vector<std::string>{InitBaseSdkUI::kDocumentUrls[1], InitBaseSdkUI::kDocumentUrls[0]}));
    EXPECT_TRUE(a.IsOpen());
    // The links sit below the toggle in the node tree; a tap on one must not count as a tap on the
    // toggle and switch consent on.
    EXPECT_FALSE(a.GetToggle()->IsOn());

    EXPECT_EQ(h.canvas->Tap(Path("box/toggle")), "");
    EXPECT_EQ(h.canvas->Tap(Path("box/agree")), "");
    EXPECT_FALSE(a.IsOpen());
    EXPECT_TRUE(TitleOpen(h));
    EXPECT_EQ(eng::Settings::Main().GetInt(InitBaseSdkUI::kConsentKey, 0), 1);
    eng::System::SetUrlOpener(nullptr);
}

TEST(Agreement, RefusingQuitsWithoutStoring) {
    GameHarness h(eng::SystemLanguage::ChineseSimplified);
    h.Frame();
    EXPECT_EQ(h.canvas->Tap(Path("box/disagree")), "");
    EXPECT_TRUE(eng::System::QuitRequested());
    EXPECT_FALSE(TitleOpen(h));
    EXPECT_FALSE(eng::Settings::Main().HasKey(InitBaseSdkUI::kConsentKey));
}

TEST(Agreement, StoredConsentSkipsTheBox) {
    GameHarness h(eng::SystemLanguage::ChineseSimplified);
    // The consent is written before the first frame, because by the end of that frame the box has
    // been either shown or skipped.
    eng::Settings::Main().SetInt(InitBaseSdkUI::kConsentKey, 1);
    h.Frame();
    EXPECT_FALSE(Agreement(h).IsOpen());
    EXPECT_FALSE(Agreement(h).GetBox()->ActiveSelf());
    EXPECT_TRUE(TitleOpen(h));
}

}  // namespace
}  // namespace lingtai
