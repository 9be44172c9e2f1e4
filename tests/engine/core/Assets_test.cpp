/*
 * Checks how asset names become files under one root folder, and that names leading out of it are
 * refused. The fixture builds a small tree in a temp folder and makes it the root for each test.
 * The root is process-wide, so the old one is saved and put back. The last test covers how the
 * default root is chosen from the program's path.
 */
#include "engine/core/Assets.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using eng::Assets;

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Assets::Root();
        fs::create_directories(dir_ / "fonts");
        fs::create_directories(dir_ / "text/cn");
        // b.ttf is created before a.ttf, so the order checked later doesn't simply follow
        // creation.
        for (const char* f : {"fonts/b.ttf", "fonts/a.ttf", "fonts/c.ttc", "fonts/readme", "text/cn/main.txt"}) {
            std::ofstream(dir_ / f) << "content of " << f;
        }
        fs::create_directories(dir_ / "fonts/sub.ttf");  // a folder, not a font
        Assets::SetRoot(dir_.Path());
    }
    void TearDown() override { Assets::SetRoot(saved_); }

    lingtai::test::TempDir dir_;
    fs::path saved_;
};

TEST_F(AssetsTest, ReadsAndListsByExtension) {
    EXPECT_EQ(Assets::ReadText("text/cn/main.txt"), "content of text/cn/main.txt");
    EXPECT_EQ(Assets::ReadText("text/cn/none.txt"), std::nullopt);
    // The result is sorted, holds bare names and leaves out the folder sub.ttf. The next check
    // shows that the dot of the extension may be omitted.
    EXPECT_EQ(Assets::List("fonts", ".ttf"), (std::vector<std::string>{"a.ttf", "b.ttf"}));
    EXPECT_EQ(Assets::List("fonts", "ttc"), (std::vector<std::string>{"c.ttc"}));
    // An empty extension matches all files, here the three fonts and readme, but still not the
    // folder.
    EXPECT_EQ(Assets::List("fonts", "").size(), 4u);
    EXPECT_TRUE(Assets::List("missing", ".xml").empty());
    EXPECT_EQ(Assets::PathOf("fonts/a.ttf"), dir_ / "fonts/a.ttf");
}

TEST_F(AssetsTest, RefusesPathsOutsideTheRoot) {
    // The file really exists next to the root, so a nullopt for it means the path was refused and
    // not that nothing was there.
    std::ofstream(dir_ / "../lingtai-outside.txt") << "secret";
    for (const char* p : {"../lingtai-outside.txt", "fonts/../../lingtai-outside.txt", "/etc/hostname", "..\\x"}) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(Assets::PathOf(p).empty());
        EXPECT_EQ(Assets::ReadText(p), std::nullopt);
    }
    EXPECT_TRUE(Assets::List("..", "").empty());
    fs::remove(dir_ / "../lingtai-outside.txt");
}

TEST(AssetsDefaultRoot, FallsBackToTheSourceTree) {
    // The test binary has no assets folder beside it.
    EXPECT_EQ(Assets::FindDefaultRoot("/nonexistent/bin/lingtai"), fs::path(LINGTAI_SOURCE_ASSETS_DIR));
    lingtai::test::TempDir dir;
    fs::create_directories(dir / "assets");
    // The file "lingtai" is never created; the assets folder beside that path is enough.
    EXPECT_EQ(Assets::FindDefaultRoot((dir / "lingtai").c_str()), dir / "assets");
}

}  // namespace
