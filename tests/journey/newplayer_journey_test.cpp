// A new player's road, headless, with a temporary data folder and a time
// server on the loopback address: agreement, title, creation, the main
// screen with time running, the save on going to the background, and the
// next start of the app loading the same character. The same road also runs
// through the built program with the scripts beside this file.
#include "engine/core/DataFolder.h"
#include "engine/app/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"
#include "game/Game.h"
#include "game/characters/PeoInfo.h"
#include "game/screens/ui/InitPeoInfoUI.h"
#include "game/screens/ui/MainUI.h"
#include "game/shell/BigNum.h"
#include "game/shell/ui/GameManager.h"
#include "game/state/GameData.h"
#include "game/state/GlobalData.h"
#include "tests/support/JourneyHarness.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace lingtai {
namespace {

using test::kPanels;
constexpr const char* kRows = test::kTitleRows;

class NewPlayerJourney : public test::JourneyTest {
protected:
    void Boot() { JourneyTest::Boot(eng::SystemLanguage::ChineseSimplified); }
    // Empties the field with the back key and types the text, as a player does.
    void TypeName(const std::string& field, const std::string& text) {
        const std::string path = std::string(kPanels) + "InitPeoInfoUI/" + field;
        ASSERT_EQ(canvas().Tap(path), "");
        auto* input = canvas().Root().Find(path)->GetComponent<eng::InputField>();
        ASSERT_EQ(canvas().Focused(), input);
        for (int i = 0; i < 16 && !input->GetText().empty(); ++i) canvas().Backspace();
        canvas().TextInput(text);
        canvas().Submit();
        loop->RunFrames(1);
    }
};

TEST_F(NewPlayerJourney, CreatePlaySaveAndLoadAgain) {
    Boot();
    loop->RunFrames(3);
    ASSERT_NO_FATAL_FAILURE(Agree());
    WaitForSlots();
    EXPECT_TRUE(title().GotNetTime());
    EXPECT_FALSE(Shows(std::string(kRows) + "row_0/delete"));
    EXPECT_EQ(title().GetMostRecentRow(), -1);

    ASSERT_EQ(canvas().Tap(std::string(kRows) + "row_0/main"), "");
    auto& creation = gm().GetPanelAs<InitPeoInfoUI>(PanelId::initpeoinfo);
    ASSERT_TRUE(creation.IsOpen());
    TypeName("box/surname", "林");
    TypeName("box/given", "青玄");
    ASSERT_EQ(canvas().Tap(std::string(kPanels) + "InitPeoInfoUI/box/reroll"), "");
    EXPECT_EQ(creation.GetRerollsLeft(), 5);
    ASSERT_EQ(canvas().Tap(std::string(kPanels) + "InitPeoInfoUI/box/confirm"), "");

    ASSERT_TRUE(gm().IsInGame());
    ASSERT_TRUE(gm().GetPanel(PanelId::mainfunui).IsOpen());
    EXPECT_FALSE(title().IsOpen());
    auto player = data().GetPlayer();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->GetName(), "林青玄");
    EXPECT_EQ(data().GetYear(), 0);
    EXPECT_EQ(data().GetDay(), 0);
    EXPECT_EQ(player->GetMoney(CurrencyType::lingshi), BigNum::FromInt(2000));
    EXPECT_EQ(player->GetAge(), 18);
    EXPECT_EQ(player->GetLifespan(), 100);
    EXPECT_NE(Dump().find("林青玄"), std::string::npos);  // the main screen shows the new name
    const auto realm = player->GetLvlPair();

    loop->RunFrames(30);
    EXPECT_EQ(data().GetYear(), 0);
    EXPECT_EQ(data().GetDay(), 220);
    EXPECT_FALSE(eng::DataFolder::Main().Exists(GlobalData::GetSlotFileName(0)));
    loop->Background();
    EXPECT_TRUE(eng::DataFolder::Main().Exists(GlobalData::GetSlotFileName(0)));
    Shutdown();

    // The next start: no agreement, slot 0 filled and newest.
    Boot();
    WaitForSlots();
    EXPECT_FALSE(gm().GetPanel(PanelId::initbasesdkui).IsOpen());
    EXPECT_TRUE(Shows(std::string(kRows) + "row_0/delete"));
    EXPECT_TRUE(Shows(std::string(kRows) + "row_0/newest"));
    EXPECT_EQ(title().GetMostRecentRow(), 0);
    ASSERT_EQ(canvas().Tap(std::string(kRows) + "row_0/main"), "");
    ASSERT_TRUE(gm().IsInGame());
    ASSERT_TRUE(gm().GetPanel(PanelId::mainfunui).IsOpen());
    auto loaded = data().GetPlayer();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetName(), "林青玄");
    EXPECT_EQ(loaded->GetLvlPair(), realm);
    EXPECT_EQ(data().GetYear(), 0);
    EXPECT_EQ(data().GetDay(), 220);
}

// ---- the same road through the program ----

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The program's lines other than information, for a failure message.
std::string ErrorLines(const std::filesystem::path& log) {
    std::string out;
    for (const auto& l : ReadLines(log))
        if (l.find(" I ") == std::string::npos) out += l + "\n";
    return out;
}

// The dump line of the node at `path` ("" when absent).
std::string LineOf(const std::vector<std::string>& lines, const std::string& path) {
    for (const auto& l : lines)
        if (l.rfind(path + "\t", 0) == 0) return l;
    return {};
}

// The quoted text of a dump line.
std::string TextOf(const std::string& line) {
    const size_t a = line.find('"');
    const size_t b = line.rfind('"');
    return a == std::string::npos || b <= a ? std::string() : line.substr(a + 1, b - a - 1);
}

// Dump lines of the main screen that hold `needle`.
std::set<std::string> MainScreenLinesWith(const std::vector<std::string>& lines, const std::string& needle) {
    std::set<std::string> out;
    for (const auto& l : lines)
        if (l.rfind(std::string(kPanels) + "MainFunUI/", 0) == 0 && l.find(needle) != std::string::npos)
            out.insert(l);
    return out;
}

int RunProgram(const std::filesystem::path& cwd, const std::string& timeUrl, const char* script) {
    const std::string command = "cd '" + cwd.string() + "' && LANGUAGE=zh_CN LC_ALL=zh_CN.UTF-8 LANG=zh_CN.UTF-8 '" +
                                std::string(LINGTAI_BINARY_PATH) + "' --headless --data-dir data --time-source " +
                                timeUrl + " --script '" + LINGTAI_TEST_SOURCE_DIR + "/journey/" + script +
                                "' > '" + script + ".log' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(NewPlayerProgram, TheScriptedJourneyPlaysThroughTheBuiltProgram) {
    test::TempDir dir;
    test::LoopbackTimeServer server{"Wed, 01 Jan 2025 16:30:00 GMT"};
    const auto cwd = dir.Path();
    ASSERT_EQ(RunProgram(cwd, server.Url(), "newplayer.script"), 0) << ErrorLines(cwd / "newplayer.script.log");

    const auto title = ReadLines(cwd / "title.txt");
    EXPECT_NE(LineOf(title, std::string(kRows) + "row_0/main"), "");
    EXPECT_EQ(LineOf(title, std::string(kRows) + "row_0/delete"), "");
    // Typing replaces the drawn names.
    const auto creation = ReadLines(cwd / "creation.txt");
    const std::string surname = TextOf(LineOf(creation, std::string(kPanels) + "InitPeoInfoUI/box/surname"));
    const std::string given = TextOf(LineOf(creation, std::string(kPanels) + "InitPeoInfoUI/box/given"));
    ASSERT_EQ(surname, "林");
    ASSERT_EQ(given, "青玄");
    const std::string name = surname + given;

    const auto day0 = ReadLines(cwd / "day0.txt");
    const auto day220 = ReadLines(cwd / "day220.txt");
    EXPECT_NE(LineOf(day0, std::string(kPanels) + "MainFunUI"), "");
    // A new character: year 0 day 0, 2000 spirit stones, age 18 of 100.
    for (const char* shown : {"第0年 第0/360日", "灵石：2000", "年岁：18/100"})
        EXPECT_FALSE(MainScreenLinesWith(day0, shown).empty()) << shown;
    const auto named = MainScreenLinesWith(day220, name);
    EXPECT_FALSE(named.empty());
    EXPECT_FALSE(MainScreenLinesWith(day220, "第0年 第220/360日").empty());
    EXPECT_NE(MainScreenLinesWith(day0, "220"), MainScreenLinesWith(day220, "220"));  // the calendar moved

    ASSERT_EQ(RunProgram(cwd, server.Url(), "newplayer_reload.script"), 0)
        << ErrorLines(cwd / "newplayer_reload.script.log");
    const auto again = ReadLines(cwd / "title_again.txt");
    EXPECT_EQ(LineOf(again, std::string(kPanels) + "InitBaseSdkUI"), "");
    EXPECT_NE(LineOf(again, std::string(kRows) + "row_0/delete"), "");
    EXPECT_NE(LineOf(again, std::string(kRows) + "row_0/newest"), "");
    const auto loaded = ReadLines(cwd / "loaded.txt");
    EXPECT_EQ(LineOf(loaded, std::string(kPanels) + "MainUI"), "");
    EXPECT_EQ(MainScreenLinesWith(loaded, name), named);
    for (const auto& line : MainScreenLinesWith(day220, "220"))
        EXPECT_NE(std::find(loaded.begin(), loaded.end(), line), loaded.end()) << line;

    // The save itself holds the same character on the same day.
    eng::DataFolder::SetMain(std::make_shared<eng::DataFolder>(cwd / "data"));
    {
        GameData saved;
        saved.slotIndex = 0;
        ASSERT_EQ(saved.LoadSlot(), 0);
        ASSERT_TRUE(saved.GetPlayer());
        EXPECT_EQ(saved.GetPlayer()->GetSurname(), surname);
        EXPECT_EQ(saved.GetPlayer()->GetGivenName(), given);
        EXPECT_EQ(saved.GetDay(), 220);
        EXPECT_EQ(saved.GetYear(), 0);
    }
    eng::DataFolder::SetMain(nullptr);
}

}  // namespace
}  // namespace lingtai
