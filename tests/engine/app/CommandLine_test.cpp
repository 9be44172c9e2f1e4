/*
 * Checks which AppConfig ParseCommandLine builds from a list of arguments and what it says about a
 * bad one. Both tests go through a helper that puts the program name in front, so their lists hold
 * only what a user would type. One reads the defaults and then a long list of flags into the same
 * config; the other walks a table of bad lists, each paired with words the error has to contain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/FrameLoop.h"

namespace eng {
namespace {

// The name goes in before the pointers are taken, because inserting moves the strings. They point
// into `args`, which lives until the parse returns.
bool Parse(std::vector<std::string> args, AppConfig& cfg, std::string& error) {
    args.insert(args.begin(), "lingtai");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), cfg, error);
}

TEST(CommandLineTest, DefaultsAndEveryFlag) {
    AppConfig cfg;
    std::string error;
    ASSERT_TRUE(Parse({}, cfg, error)) << error;
    EXPECT_EQ(cfg.width, 540);
    EXPECT_EQ(cfg.height, 960);
    EXPECT_FALSE(cfg.headless);
    EXPECT_FALSE(cfg.frames.has_value());
    EXPECT_EQ(cfg.argv0, "lingtai");

    // Mixes the two spellings, "--flag value" and "--flag=value". Zero frames is a real value,
    // distinct from the unset default, and a repeated --time-source adds to the list in order.
    ASSERT_TRUE(Parse({"--data-dir", "/tmp/d", "--assets=/tmp/a", "--window", "300x200", "--headless", "--frames", "0",
                       "--script", "s.txt", "--screenshot", "o.png", "--dump-ui", "u.txt", "--time-source",
                       "https://a.example/t", "--time-source", "http://b.example/"},
                      cfg, error))
        << error;
    EXPECT_EQ(cfg.dataDir, "/tmp/d");
    EXPECT_EQ(cfg.assetsDir, "/tmp/a");
    EXPECT_EQ(cfg.width, 300);
    EXPECT_EQ(cfg.height, 200);
    EXPECT_TRUE(cfg.headless);
    EXPECT_EQ(cfg.frames, 0);
    EXPECT_EQ(cfg.script, "s.txt");
    EXPECT_EQ(cfg.screenshot, "o.png");
    EXPECT_EQ(cfg.dumpUi, "u.txt");
    EXPECT_EQ(cfg.timeSources, (std::vector<std::string>{"https://a.example/t", "http://b.example/"}));
}

TEST(CommandLineTest, BadFlagsSayWhat) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // One source more than the limit of four; each address is fine by itself.
    const std::vector<std::string> five = {"--time-source", "http://a/", "--time-source", "http://b/",
                                           "--time-source", "http://c/", "--time-source", "http://d/",
                                           "--time-source", "http://e/"};
    const Case cases[] = {
        {{"--bogus"}, "unknown flag --bogus"},
        {{"stray"}, "unexpected argument"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--window", "0x960"}, "--window"},
        {{"--window", "540"}, "--window"},
        {{"--window", "540x960x2"}, "--window"},
        {{"--window", "99999x10"}, "--window"},
        {{"--time-source", "ftp://a/"}, "--time-source"},
        {{"--time-source", "http://a b/"}, "--time-source"},
        {five, "at most 4"},
        {{"--headless=yes"}, "takes no value"},
        {{"--data-dir="}, "non-empty"},
    };
    for (const auto& c : cases) {
        AppConfig cfg;
        // Differs from the default of 540, so a parse that resets the config before failing is
        // caught too.
        cfg.width = 123;
        std::string error;
        EXPECT_FALSE(Parse(c.args, cfg, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(cfg.width, 123) << "a failed parse leaves the config alone";
    }
}

}  // namespace
}  // namespace eng
