// The back key (Escape, the phone's back): it presses the top panel's back or
// close button, with its sound and handler, and does nothing where the top
// panel has none (the title, the main screen).
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"
#include "game/shell/PanelId.h"
#include "game/shell/ui/BaseUI.h"
#include "game/shell/ui/InputNameUI.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PanelReads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lingtai {
namespace {

// The constructor runs one frame, which brings up the title. GoogleTest builds a new fixture for
// each test, so no panel or sound carries over.
class BackKey : public ::testing::Test {
protected:
    BackKey() { h.Frame(); }
    BaseUI& Panel(PanelId id) { return h.gm().GetPanel(id); }
    // Comparing this count before and after a key press shows whether the press made a sound.
    size_t SoundCount() { return test::Sounds(*h.audio).size(); }
    // Every panel that is open, by name.
    std::vector<std::string> OpenPanels() {
        std::vector<std::string> open;
        for (int i = 0; i < static_cast<int>(PanelId::count); ++i) {
            const auto id = static_cast<PanelId>(i);
            // HasPanel is asked first because not every id has a panel, and GetPanel returns a
            // reference, which leaves no way to say "none".
            if (h.gm().HasPanel(id) && Panel(id).IsOpen()) open.push_back(std::string(PanelIdName(id)));
        }
        return open;
    }

    test::GameHarness h;
};

TEST_F(BackKey, DoesNothingOnTheTitleNorOnTheMainScreen) {
    ASSERT_EQ(h.gm().GetTopPanel(), &Panel(PanelId::mainui));
    std::vector<std::string> before = OpenPanels();
    size_t sounds = SoundCount();
    // BackKey returns true only when it pressed a button, so false here means that the key found
    // nothing to press.
    EXPECT_FALSE(h.canvas->BackKey());
    EXPECT_EQ(OpenPanels(), before);
    EXPECT_EQ(SoundCount(), sounds);

    h.EnterNewGame();
    h.Frame();
    ASSERT_EQ(h.gm().GetTopPanel(), &Panel(PanelId::mainfunui));
    // Both readings are taken again, since entering the game has itself changed the open panels
    // and may have played sounds.
    before = OpenPanels();
    sounds = SoundCount();
    EXPECT_FALSE(h.canvas->BackKey());
    h.Frame();
    EXPECT_EQ(OpenPanels(), before);
    EXPECT_EQ(SoundCount(), sounds);
    EXPECT_TRUE(h.gm().IsInGame());
}

TEST_F(BackKey, ClosesTheTopPanelOnlyWithItsSound) {
    h.EnterNewGame();
    h.Frame();
    BaseUI& bag = Panel(PanelId::baglistui);
    BaseUI& rings = Panel(PanelId::linghuanui);
    bag.Open();
    // Opened second, the rings panel lies on top, so the first key press must close it and leave
    // the bag open beneath.
    rings.Open();
    h.Frame();
    ASSERT_EQ(h.gm().GetTopPanel(), &rings);
    EXPECT_TRUE(h.canvas->BackKey());
    EXPECT_FALSE(rings.IsOpen());
    EXPECT_TRUE(bag.IsOpen());
    EXPECT_EQ(test::LastSound(*h.audio), "audio/back");
    EXPECT_TRUE(h.canvas->BackKey());
    EXPECT_FALSE(bag.IsOpen());
    EXPECT_TRUE(Panel(PanelId::mainfunui).IsOpen());
    // The main screen is on top again: the key stops there.
    EXPECT_FALSE(h.canvas->BackKey());
    EXPECT_TRUE(Panel(PanelId::mainfunui).IsOpen());
}

TEST_F(BackKey, CancelsADialogAndLeavesAHiddenBackButtonAlone) {
    h.EnterNewGame();
    h.Frame();
    auto& rename = h.gm().GetPanelAs<InputNameUI>(PanelId::inputnameui);
    rename.OpenInputName(10, "旧名");
    ASSERT_EQ(h.gm().GetTopPanel(), &rename);
    EXPECT_TRUE(h.canvas->BackKey());
    EXPECT_FALSE(rename.IsOpen());

    BaseUI& rings = Panel(PanelId::linghuanui);
    EXPECT_EQ(rings.GetBackButton(), nullptr) << "a closed panel shows no way back";
    rings.Open();
    eng::Button* back = rings.GetBackButton();
    ASSERT_NE(back, nullptr);
    // Hiding the button's node makes GetBackButton return null, so the key has nothing to press
    // even though the panel is open.
    back->node().SetActive(false);
    EXPECT_EQ(rings.GetBackButton(), nullptr);
    EXPECT_FALSE(h.canvas->BackKey());
    EXPECT_TRUE(rings.IsOpen());
    // The button is disabled while still hidden and shown afterwards, so the next press meets a
    // button that is visible but disabled. The pointer kept from before is needed here, as
    // GetBackButton gives null for a hidden button.
    back->SetInteractable(false);
    back->node().SetActive(true);
    EXPECT_FALSE(h.canvas->BackKey()) << "a disabled way back is not pressed";
    EXPECT_TRUE(rings.IsOpen());
    back->SetInteractable(true);
    EXPECT_TRUE(h.canvas->BackKey());
    EXPECT_FALSE(rings.IsOpen());
}

// Every page opened over the main screen that has a way back leaves on the key.
TEST_F(BackKey, EveryPageWithABackOrCloseButtonLeavesOnTheKey) {
    h.EnterNewGame();
    h.Frame();
    int pages = 0;
    for (int i = 0; i < static_cast<int>(PanelId::count); ++i) {
        const auto id = static_cast<PanelId>(i);
        // The main screen is the base that the other pages open over and that each press must
        // return to, so it is not a page to leave.
        if (!h.gm().HasPanel(id) || id == PanelId::mainfunui) continue;
        BaseUI& page = Panel(id);
        page.Open();
        h.Frame();
        // Skips a page that did not stay open, is not on top or shows no way back. It is closed by
        // hand so that the next page again starts over the main screen.
        if (!page.IsOpen() || h.gm().GetTopPanel() != &page || !page.GetBackButton()) {
            page.Close();
            continue;
        }
        ++pages;
        EXPECT_TRUE(h.canvas->BackKey()) << PanelIdName(id);
        h.Frame();
        EXPECT_FALSE(page.IsOpen()) << PanelIdName(id);
        // The page must uncover the main screen, not leave some other panel behind on top.
        EXPECT_EQ(h.gm().GetTopPanel(), &Panel(PanelId::mainfunui)) << PanelIdName(id);
    }
    // Without a lower bound the test would pass even if the loop skipped every page.
    EXPECT_GE(pages, 24);
}

}  // namespace
}  // namespace lingtai
