/*
 * Tests a key-value store kept as settings.xml in a data folder, using real files in temporary
 * folders. Several tests write through one Settings object and read through a new one on the same
 * folder, so the values must come from disk. Settings and DataFolder also have process-wide main
 * instances, which the last test swaps and finally sets back to null.
 */
#include "engine/core/Settings.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using eng::DataFolder;
using eng::Settings;
using lingtai::test::TempDir;

TEST(Settings, EverySetPersistsAtOnce) {
    TempDir dir;
    DataFolder folder(dir.Path());
    {
        // Save is not called here; the setters alone have to get the values into the folder before
        // the second store loads it.
        Settings s(folder);
        s.SetInt("music", 0);
        // The smallest int, written as a subtraction because 2147483648 does not fit in an int
        // literal.
        s.SetInt("numberFormat", -2147483647 - 1);
        s.SetString("agreement", "同意 <\"&'>\n第二行");
        s.SetString("gone", "x");
        s.DeleteKey("gone");
    }
    Settings s(folder);
    EXPECT_EQ(s.GetInt("music", 1), 0);
    EXPECT_EQ(s.GetInt("numberFormat", 0), -2147483647 - 1);
    EXPECT_EQ(s.GetString("agreement", ""), "同意 <\"&'>\n第二行");
    EXPECT_FALSE(s.HasKey("gone"));
    EXPECT_EQ(s.GetInt("sound", 7), 7);
}

TEST(Settings, KindsDoNotMix) {
    TempDir dir;
    DataFolder folder(dir.Path());
    Settings s(folder);
    // A key holds one kind at a time. Reading it as the other kind gives the caller's default,
    // without converting even a text such as "12", and setting it again replaces the earlier kind.
    s.SetString("k", "12");
    EXPECT_EQ(s.GetInt("k", -1), -1);
    s.SetInt("k", 12);
    EXPECT_EQ(s.GetString("k", "def"), "def");
    EXPECT_EQ(s.GetInt("k", -1), 12);
}

TEST(Settings, DamagedFilesLoadWhatTheyCan) {
    struct Case {
        const char* text;
        int music;  // -1: missing
    };
    // An unknown element is skipped and the entry after it still loads, while a wrong root element
    // or a malformed number leaves music missing.
    const Case cases[] = {
        {"<settings><int key=\"music\" value=\"1\"", -1},  // cut off
        {"not xml at all", -1},
        {"<other><int key=\"music\" value=\"1\"/></other>", -1},
        {"<settings><int key=\"music\" value=\"x1\"/><int key=\"sound\" value=\"1\"/></settings>", -1},
        {"<settings><bool key=\"b\" value=\"1\"/><int key=\"music\" value=\"1\"/></settings>", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TempDir dir;
        DataFolder folder(dir.Path());
        ASSERT_TRUE(folder.WriteText("settings.xml", c.text));
        std::vector<std::string> log;
        // Capture starts before the constructor, because that is where the file is read and the
        // error logged.
        eng::Log::SetCapture(&log);
        Settings s(folder);
        eng::Log::SetCapture(nullptr);
        EXPECT_EQ(s.GetInt("music", -1), c.music);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log[0].substr(0, 2), "E ");
        // The store keeps working and writes a sound file again.
        s.SetInt("sound", 0);
        // A new store with default 1 returns 0 only if the repaired file was written and can be
        // parsed.
        EXPECT_EQ(Settings(folder).GetInt("sound", 1), 0);
    }
}

TEST(Settings, SaveReportsAFailedWrite) {
    TempDir dir;
    DataFolder folder(dir / "data");
    Settings s(folder);
    // The folder disappears after the store has been built on it, so later writes have nowhere to
    // go. SetInt only logs this; Save also returns false.
    std::filesystem::remove_all(dir / "data");
    std::vector<std::string> log;
    eng::Log::SetCapture(&log);
    s.SetInt("music", 1);
    EXPECT_FALSE(s.Save());
    eng::Log::SetCapture(nullptr);
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(s.GetInt("music", 0), 1);  // kept in memory
}

TEST(Settings, MainFollowsTheMainDataFolder) {
    TempDir a, b;
    DataFolder::SetMain(std::make_shared<DataFolder>(a.Path()));
    // With no store set explicitly, Main() serves one that belongs to the current main data
    // folder.
    Settings::SetMain(nullptr);
    Settings::Main().SetInt("music", 3);
    DataFolder::SetMain(std::make_shared<DataFolder>(b.Path()));
    // Switching the folder must not carry over the 3 stored in the first one.
    EXPECT_FALSE(Settings::Main().HasKey("music"));
    Settings::Main().SetInt("music", 4);
    EXPECT_EQ(Settings(DataFolder::Main()).GetInt("music", 0), 4);
    DataFolder folderA(a.Path());
    EXPECT_EQ(Settings(folderA).GetInt("music", 0), 3);

    auto own = std::make_shared<Settings>(folderA);
    Settings::SetMain(own);
    // An explicitly set store wins over the main data folder, which is still b here.
    EXPECT_EQ(&Settings::Main(), own.get());
    Settings::SetMain(nullptr);
    DataFolder::SetMain(nullptr);
}

}  // namespace
