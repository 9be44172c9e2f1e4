#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace eng {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::SetRoot(LINGTAI_TEST_ASSETS_DIR);
        ASSERT_TRUE(Fonts::EnsureLoaded()) << "the CJK font must be installed";
    }
    static constexpr float kSize = 40.f;
    static float Adv(char32_t c, bool bold = false) { return static_cast<float>(Fonts::Advance(c, 40, bold)); }
    static std::u32string LineText(const TextLine& line) {
        std::u32string s;
        for (const auto& r : line.runs) s += r.glyphs;
        return s;
    }
    static std::vector<std::u32string> Lines(const TextLayoutResult& r) {
        std::vector<std::u32string> out;
        for (const auto& l : r.lines) out.push_back(LineText(l));
        return out;
    }
};

TEST_F(TextLayoutTest, WidthIsSumOfAdvancesAndHeightCountsLines) {
    const float cjk = Adv(U'灵');
    ASSERT_GT(cjk, 0.f);
    const float lh = static_cast<float>(Fonts::LineHeight(40));
    EXPECT_EQ(MeasureText("灵台", kSize, 0), Vec2(Adv(U'灵') + Adv(U'台'), lh));
    EXPECT_EQ(MeasureText("ab\n灵", kSize, 0), Vec2(std::max(Adv('a') + Adv('b'), cjk), 2 * lh));
    EXPECT_EQ(MeasureText("a\n", kSize, 0).y, 2 * lh);  // a trailing break opens a line
    EXPECT_EQ(MeasureText("", kSize, 0), Vec2());
    EXPECT_EQ(MeasureText("<b></b>", kSize, 0), Vec2());
    // Fractional sizes use the nearest whole pixel size.
    EXPECT_EQ(MeasureText("灵台", 39.6f, 0), MeasureText("灵台", 40.f, 0));
}

TEST_F(TextLayoutTest, CjkWrapsAtAnyCodePoint) {
    const float cjk = Adv(U'一');
    const auto r = LayoutText("一二三四五六七", kSize, cjk * 3.5f);
    EXPECT_EQ(Lines(r), (std::vector<std::u32string>{U"一二三", U"四五六", U"七"}));
    EXPECT_FLOAT_EQ(r.size.x, Adv(U'一') + Adv(U'二') + Adv(U'三'));
    EXPECT_LE(r.size.x, cjk * 3.5f);
}

TEST_F(TextLayoutTest, LatinWrapsAtSpacesAndCutsOverlongWords) {
    const float hello = MeasureText("hello world", kSize, 0).x;
    auto r = LayoutText("hello world again", kSize, hello + 1.f);
    EXPECT_EQ(Lines(r), (std::vector<std::u32string>{U"hello world", U"again"}));
    // The space at the break is dropped from the line's width.
    r = LayoutText("hello world", kSize, MeasureText("hello w", kSize, 0).x);
    EXPECT_EQ(Lines(r), (std::vector<std::u32string>{U"hello", U"world"}));
    EXPECT_FLOAT_EQ(r.lines[0].width, MeasureText("hello", kSize, 0).x);
    // A word wider than the line is cut where it no longer fits.
    r = LayoutText("abcdefgh", kSize, MeasureText("abc", kSize, 0).x);
    EXPECT_EQ(Lines(r), (std::vector<std::u32string>{U"abc", U"def", U"gh"}));
    // Latin next to CJK may break at the boundary.
    r = LayoutText("level五", kSize, MeasureText("level", kSize, 0).x + 1.f);
    EXPECT_EQ(Lines(r), (std::vector<std::u32string>{U"level", U"五"}));
    // Narrower than one glyph: one glyph per line, never an empty line.
    r = LayoutText("天地", kSize, 1.f);
    EXPECT_EQ(Lines(r), (std::vector<std::u32string>{U"天", U"地"}));
}

TEST_F(TextLayoutTest, PunctuationStaysWithItsNeighbourAtABreak) {
    struct Case {
        const char* text;
        int fits;  // the line holds the first `fits` code points (+ half a pixel)
        std::vector<std::u32string> lines;
    };
    const Case cases[] = {
        {"一二三。四五", 3, {U"一二", U"三。四", U"五"}},        // no line starts with 。
        {"一二（三四", 3, {U"一二", U"（三四"}},                 // no line ends with （
        {"一二三」。四", 3, {U"一二", U"三」。", U"四"}},         // two closing marks in a row
        {"一二“三四", 3, {U"一二", U"“三四"}},
        {"abc”", 3, {U"ab", U"c”"}},                              // a cut inside a word too
        {"天。", 1, {U"天", U"。"}},                              // one glyph can't fit more: cut as before
        {"灵台。", 2, {U"灵", U"台。"}},
    };
    for (const auto& c : cases) {
        std::u32string text;
        size_t i = 0;
        const std::string_view sv = c.text;
        char32_t cp = 0;
        while (i < sv.size() && NextUtf8(sv, i, cp)) text += cp;
        float width = 0.5f;
        for (int k = 0; k < c.fits; ++k) width += Adv(text[static_cast<size_t>(k)]);
        const auto r = LayoutText(c.text, kSize, width);
        EXPECT_EQ(Lines(r), c.lines) << c.text;
        for (const auto& line : r.lines) EXPECT_LE(line.width, width) << c.text;
        // Measuring follows the same breaks.
        EXPECT_EQ(MeasureText(c.text, kSize, width), r.size) << c.text;
        EXPECT_FLOAT_EQ(r.size.y, r.lineHeight * static_cast<float>(c.lines.size())) << c.text;
    }
}

TEST_F(TextLayoutTest, MarkupMakesRunsWithColourAndWeight) {
    const Color base{10, 20, 30, 255};
    const auto r = LayoutText("境界<color=#ff0000>筑基</color><b>期</b>!", kSize, 0, base);
    ASSERT_EQ(r.lines.size(), 1u);
    const auto& runs = r.lines[0].runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].glyphs, U"境界");
    EXPECT_EQ(runs[0].color, base);
    EXPECT_EQ(runs[1].glyphs, U"筑基");
    EXPECT_EQ(runs[1].color, (Color{255, 0, 0, 255}));
    EXPECT_EQ(runs[2].glyphs, U"期");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[3].glyphs, U"!");
    EXPECT_FALSE(runs[3].bold);
    EXPECT_EQ(runs[3].color, base);
    EXPECT_FLOAT_EQ(runs[2].x, runs[1].x + runs[1].width);
    EXPECT_FLOAT_EQ(runs[2].width, Adv(U'期', true));
    // Nesting and alpha: the inner colour wins, the outer comes back.
    const auto n = LayoutText("<color=#00ff0080>a<color=#0000ff>b</color>c</color>", kSize, 0, base);
    ASSERT_EQ(n.lines[0].runs.size(), 3u);
    EXPECT_EQ(n.lines[0].runs[0].color, (Color{0, 255, 0, 128}));
    EXPECT_EQ(n.lines[0].runs[1].color, (Color{0, 0, 255, 255}));
    EXPECT_EQ(n.lines[0].runs[2].color, (Color{0, 255, 0, 128}));
}

TEST_F(TextLayoutTest, WhatIsNotOurMarkupStaysText) {
    struct Case {
        const char* markup;
        const char32_t* shown;
    };
    const Case cases[] = {
        {"<i>x</i>", U"<i>x</i>"},
        {"a</color>b", U"a</color>b"},
        {"a</b>", U"a</b>"},
        {"<color=red>x", U"<color=red>x"},
        {"<color=#ff0000", U"<color=#ff0000"},
        {"1 < 2", U"1 < 2"},
        {"<b>unclosed", U"unclosed"},
    };
    for (const auto& c : cases) {
        const auto r = LayoutText(c.markup, kSize, 0);
        ASSERT_EQ(r.lines.size(), 1u) << c.markup;
        EXPECT_EQ(LineText(r.lines[0]), c.shown) << c.markup;
    }
}

TEST_F(TextLayoutTest, MalformedUtf8BecomesReplacementGlyphs) {
    struct Case {
        std::string bytes;
        std::u32string decoded;
    };
    const Case cases[] = {
        {"\xff\xfe", U"\uFFFD\uFFFD"},
        {"a\xe4\xb8", U"a\uFFFD\uFFFD"},             // cut-off sequence
        {"\xc0\xaf", U"\uFFFD\uFFFD"},               // overlong '/'
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},     // surrogate
        {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xe7\x81\xb5\xf0\x9f\x98\x80", U"灵\U0001F600"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded);
        const auto r = LayoutText(c.bytes, kSize, 1.f);
        std::u32string all;
        for (const auto& l : r.lines) all += LineText(l);
        EXPECT_EQ(all, c.decoded);
    }
    std::string round;
    for (char32_t c : std::u32string(U"a灵\U0001F600\u00e9")) AppendUtf8(round, c);
    EXPECT_EQ(round, "a\xe7\x81\xb5\xf0\x9f\x98\x80\xc3\xa9");
}

TEST_F(TextLayoutTest, MeasuringIsStableAcrossFontReloads) {
    const std::string text = "修仙之路 the long road <b>天道</b>";
    const Vec2 first = MeasureText(text, 32.f, 200.f);
    Fonts::Unload();
    EXPECT_FALSE(Fonts::Loaded());
    const Vec2 again = MeasureText(text, 32.f, 200.f);  // reloads the default font
    EXPECT_TRUE(Fonts::Loaded());
    EXPECT_EQ(first, again);
}

TEST_F(TextLayoutTest, TheFontTellsWhichCharactersItCanDraw) {
    EXPECT_TRUE(Fonts::HasGlyph(U'灵'));
    EXPECT_FALSE(Fonts::HasGlyph(U'\U0010FFFD'));
    EXPECT_TRUE(Fonts::CanDraw("林清风 Lin"));
    EXPECT_TRUE(Fonts::CanDraw(""));
    EXPECT_FALSE(Fonts::CanDraw("林\xf4\x8f\xbf\xbd"));  // U+10FFFD
    EXPECT_FALSE(Fonts::CanDraw("林\xff"));                // not UTF-8
}

TEST(FontsTest, LoadRefusesMissingOrBrokenFiles) {
    EXPECT_FALSE(Fonts::Load("/nonexistent/font.ttf"));
    EXPECT_FALSE(Fonts::Load(LINGTAI_TEST_SOURCE_DIR "/engine/render/TextLayout_test.cpp"));
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// The machine has the packaged font (scripts/deps.sh installs it); fontconfig
// finds it, and it draws every character of the sample.
TEST(FontsTest, FontconfigFindsAFontWithTheChineseSample) {
    const std::filesystem::path path = Fonts::FindSystemFont();
    ASSERT_FALSE(path.empty()) << Fonts::kMissingFontHelp;
    ASSERT_TRUE(TTF_WasInit() > 0 || TTF_Init() == 0);
    TTF_Font* font = TTF_OpenFont(path.string().c_str(), 20);
    ASSERT_NE(font, nullptr) << path;
    for (char32_t cp : Fonts::kSampleText) EXPECT_NE(TTF_GlyphIsProvided32(font, cp), 0) << path << " lacks U+" << std::hex << static_cast<uint32_t>(cp);
    TTF_CloseFont(font);
    // Without a font folder in the assets, the default is fontconfig's answer.
    Assets::SetRoot(LINGTAI_TEST_SOURCE_DIR);
    EXPECT_EQ(Fonts::DefaultPath(), path);
    Assets::SetRoot(LINGTAI_TEST_ASSETS_DIR);
}

TEST(FontsTest, NoFontForCharactersThatNoFontHas) {
    // A code point of the last private-use plane: no installed font has it.
    EXPECT_TRUE(Fonts::FindSystemFont(U"灵\U0010FFFD").empty());
}

}  // namespace
}  // namespace eng
