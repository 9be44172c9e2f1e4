#pragma once
// Text measurement and line layout over SDL_ttf. The same metrics serve the
// headless and the windowed program, so a layout never depends on a window.
//
// Markup: <color=#rrggbb>..</color> (or #rrggbbaa) and <b>..</b>, nestable.
// Anything else that looks like a tag is plain text. '\n' breaks a line.
// Wrapping: CJK text may break between any two code points, other text at
// spaces (a word longer than the line is cut between code points). A line
// never begins with a closing mark (，。、；：？！）》」』”’…) nor ends with an
// opening one (（《「『“‘): the break moves back, unless the line would be
// left with no glyph.
// Malformed UTF-8 shows as U+FFFD, one per bad byte.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Utf8.h"  // DecodeUtf8, AppendUtf8

struct _TTF_Font;

namespace eng {

class Fonts {
public:
    // Makes `path` the game's font (a .ttf/.ttc/.otf); false and a log line
    // when it can't be opened (the previous font stays).
    static bool Load(const std::filesystem::path& path);
    // First font in <assets>/fonts/, else FindSystemFont(). Empty when none.
    static std::filesystem::path DefaultPath();
    // The installed font for the game's Chinese text, through fontconfig: the
    // packaged WenQuanYi Micro Hei (scripts/deps.sh installs it) when there,
    // else the closest installed font that has every code point of
    // `mustCover` (by default a few that every screen shows). Empty when no
    // installed font has them.
    static std::filesystem::path FindSystemFont(std::u32string_view mustCover = kSampleText);
    static constexpr std::u32string_view kSampleText = U"灵台修仙道，。";
    // What to tell the player when no font has Chinese characters.
    static constexpr const char* kMissingFontHelp =
        "no installed font has Chinese characters: install fonts-wqy-microhei (scripts/deps.sh does) or another "
        "Chinese font";
    // Loads the default font unless a font is loaded; false when none opens.
    static bool EnsureLoaded();
    static bool Loaded();
    // Closes every font instance and forgets the caches (tests, shutdown).
    static void Unload();

    // Sizes are rounded to whole pixels and clamped to [1, 512].
    static int PixelSizeOf(float pixelSize);
    // Distance between baselines of consecutive lines.
    static int LineHeight(int pixelSize);
    static int Ascent(int pixelSize);
    // Horizontal advance of one code point (cached per size and weight).
    static int Advance(char32_t codePoint, int pixelSize, bool bold);
    // Whether the game's font has a glyph for the code point. With no font
    // loaded nothing can be judged (texts use fallback metrics): true.
    static bool HasGlyph(char32_t codePoint);
    // Every code point of the UTF-8 text has a glyph; a malformed byte has none.
    static bool CanDraw(std::string_view utf8);
    // The SDL_ttf instance for a size and weight; nullptr when no font is loaded.
    static _TTF_Font* Get(int pixelSize, bool bold);
};

// A stretch of one line with one colour and weight.
struct TextRun {
    std::u32string glyphs;  // code points, markup removed, bad bytes as U+FFFD
    float x = 0.f;          // left edge from the line's start
    float width = 0.f;
    Color color;
    bool bold = false;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0.f;
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    int pixelSize = 0;      // the whole-pixel size used
    float lineHeight = 0.f;
    float ascent = 0.f;
    Vec2 size;              // widest line x (lines x line height)
};

// Lays out `markup` at `pixelSize`; maxWidth <= 0 means no wrapping. Runs
// without a colour tag take `baseColor`. Empty text has no lines and size 0.
TextLayoutResult LayoutText(std::string_view markup, float pixelSize, float maxWidth, Color baseColor = {});

// The size LayoutText would give.
Vec2 MeasureText(std::string_view markup, float pixelSize, float maxWidth);

}  // namespace eng
