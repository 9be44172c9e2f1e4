/*
 * Opens one font file through SDL_ttf at the sizes and weights asked for, caches its metrics, and
 * breaks marked-up UTF-8 into lines of coloured runs. LayoutText drives the work: ParseMarkup
 * strips the tags into styled code points, Fonts::Advance gives their widths, and a greedy pass
 * over each paragraph hands index ranges to EmitLine. The font state is a single static shared by
 * the Fonts methods and is filled on first use, so measuring needs no setup call. When no font
 * opens, simple formulas stand in for the metrics and layout still works. The state has no lock,
 * so concurrent callers must serialise their calls.
 */
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <unordered_map>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace eng {
namespace {

// The font scripts/deps.sh installs.
constexpr const char* kPackagedFamily = "WenQuanYi Micro Hei";
constexpr char32_t kReplacement = 0xFFFD;

// One open size and weight of the font. The handle has no destructor behind it: CloseInstances
// closes it, so an entry must not leave the map another way.
struct FontInstance {
    TTF_Font* font = nullptr;
    int lineHeight = 0;
    int ascent = 0;
    std::unordered_map<char32_t, int> advances;
};

struct FontState {
    std::filesystem::path path;
    bool loaded = false;
    // Remembers that the default search has run, so a machine without a font does not repeat it
    // for every measured glyph.
    bool triedDefault = false;
    bool warnedMissing = false;
    std::unordered_map<int, FontInstance> instances;  // key: size * 2 + bold
    bool ownsTtf = false;
    ~FontState();
};

void CloseInstances(FontState& s);

// Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
FontState::~FontState() {
    CloseInstances(*this);
    if (ownsTtf && TTF_WasInit() > 0) TTF_Quit();
}

FontState& State() {
    static FontState state;
    return state;
}

bool InitTtf() {
    // Already started elsewhere: ownsTtf is not set here, so the destructor leaves the shutdown to
    // whoever started it.
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        LogError("font engine failed to start: {}", TTF_GetError());
        return false;
    }
    State().ownsTtf = true;
    return true;
}

// Also drops the cached advances; pointers handed out by Instance or Fonts::Get dangle afterwards.
void CloseInstances(FontState& s) {
    for (auto& [key, inst] : s.instances) {
        if (inst.font) TTF_CloseFont(inst.font);
    }
    s.instances.clear();
}

// Finds or opens the font at one size and weight, loading the default font first if needed. The
// pointer stays valid while other sizes are added, because unordered_map does not move its
// elements on rehash; it ends with CloseInstances.
FontInstance* Instance(int pixelSize, bool bold) {
    FontState& s = State();
    if (!s.loaded && !Fonts::EnsureLoaded()) return nullptr;
    // Doubling leaves the low bit for the weight: 16 px gives 32 regular and 33 bold.
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    auto it = s.instances.find(key);
    if (it != s.instances.end()) return &it->second;
    TTF_Font* font = TTF_OpenFont(s.path.string().c_str(), pixelSize);
    if (!font) {
        LogError("font {} failed to open at {} px: {}", s.path.string(), pixelSize, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontKerning(font, 0);  // glyphs are placed one by one from their advances
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    FontInstance inst;
    inst.font = font;
    inst.lineHeight = std::max(1, TTF_FontLineSkip(font));
    inst.ascent = TTF_FontAscent(font);
    return &s.instances.emplace(key, std::move(inst)).first->second;
}

// Decides where a line may break without a space and which glyphs count as full width in the
// fallback metrics. The ranges include CJK punctuation and full-width forms such as U+FF0C, but
// not curly quotes (U+201C) or the ellipsis (U+2026); a break beside those depends on the
// neighbouring glyph.
bool IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x303F) || (c >= 0x3040 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Marks that never begin a line / never end one.
bool IsClosingMark(char32_t c) {
    switch (c) {
        case U'，': case U'。': case U'、': case U'；': case U'：': case U'？': case U'！':
        case U'）': case U'》': case U'」': case U'』': case U'”': case U'’': case U'…':
            return true;
        default:
            return false;
    }
}

bool IsOpeningMark(char32_t c) {
    switch (c) {
        case U'（': case U'《': case U'「': case U'『': case U'“': case U'‘':
            return true;
        default:
            return false;
    }
}

// A code point that survived the markup. LayoutText keeps its advance at the same index in a
// parallel vector.
struct Styled {
    char32_t cp;
    Color color;
    bool bold;
};

// Parses "color=#rrggbb>" style tags at text[pos] (pos at '<'); returns the
// length of the tag or 0 when it isn't one of ours.
size_t MatchTag(std::string_view text, size_t pos, std::string_view tag) {
    // substr shortens the count at the end of the text, so a cut-off tag just compares unequal;
    // pos itself must not exceed the size.
    return text.substr(pos, tag.size()) == tag ? tag.size() : 0;
}

// Returns the tag's length in bytes and writes `out` only on success. For <color=#ff0000> at 0,
// the '>' is at 14 and the result is 15.
size_t MatchColorOpen(std::string_view text, size_t pos, Color& out) {
    constexpr std::string_view open = "<color=";
    if (text.substr(pos, open.size()) != open) return 0;
    size_t p = pos + open.size();
    const size_t close = text.find('>', p);
    // Twelve bytes hold a quoted #rrggbbaa (11); the limit keeps a '<color=' in plain text from
    // pairing with a distant '>'.
    if (close == std::string_view::npos || close - p > 12) return 0;
    std::string value(text.substr(p, close - p));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    Color c;
    if (!Color::Parse(value.c_str(), c)) return 0;
    out = c;
    return close + 1 - pos;
}

// Decodes one code point at s[i]; advances i. Bad bytes give U+FFFD one by one.
char32_t DecodeOne(std::string_view s, size_t& i) {
    char32_t cp = 0;
    // i has to move on failure too, since ParseMarkup has no other way past a bad byte.
    return NextUtf8(s, i, cp) ? cp : kReplacement;
}

// Colours form a stack and bold is a depth count, kept apart, so the two kinds of tag may overlap
// without being properly nested. A tag left open lasts to the end of the text.
std::vector<Styled> ParseMarkup(std::string_view text, Color base) {
    std::vector<Styled> out;
    out.reserve(text.size());
    std::vector<Color> colors;
    int boldDepth = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            Color c;
            if (size_t n = MatchColorOpen(text, i, c)) {
                colors.push_back(c);
                i += n;
                continue;
            }
            // A closing tag with nothing open falls through and is shown as plain text; this also
            // keeps pop_back off an empty stack. The bold depth is guarded the same way.
            if (!colors.empty()) {
                if (size_t n = MatchTag(text, i, "</color>")) {
                    colors.pop_back();
                    i += n;
                    continue;
                }
            }
            if (size_t n = MatchTag(text, i, "<b>")) {
                ++boldDepth;
                i += n;
                continue;
            }
            if (boldDepth > 0) {
                if (size_t n = MatchTag(text, i, "</b>")) {
                    --boldDepth;
                    i += n;
                    continue;
                }
            }
        }
        char32_t cp = DecodeOne(text, i);
        // Must come before the control filter, which would otherwise drop the tab instead of
        // leaving a space.
        if (cp == '\t') cp = ' ';
        // Dropping '\r' makes "\r\n" a single line break.
        if (cp == '\r' || (cp < 0x20 && cp != '\n') || cp == 0x7F) continue;
        out.push_back({cp, colors.empty() ? base : colors.back(), boldDepth > 0});
    }
    return out;
}

// Appends glyphs [begin, end) as one line, starting a new run where colour or weight changes. An
// empty range still adds a line without runs, which is how blank lines get their height. It widens
// result.size.x; LayoutText sets size.y at the end.
void EmitLine(TextLayoutResult& result, const std::vector<Styled>& glyphs, const std::vector<int>& advances,
              size_t begin, size_t end) {
    TextLine line;
    float x = 0.f;
    for (size_t i = begin; i < end; ++i) {
        const Styled& g = glyphs[i];
        if (line.runs.empty() || line.runs.back().color != g.color || line.runs.back().bold != g.bold) {
            TextRun run;
            run.x = x;
            run.color = g.color;
            run.bold = g.bold;
            line.runs.push_back(std::move(run));
        }
        TextRun& run = line.runs.back();
        run.glyphs.push_back(g.cp);
        run.width += static_cast<float>(advances[i]);
        x += static_cast<float>(advances[i]);
    }
    line.width = x;
    result.size.x = std::max(result.size.x, x);
    result.lines.push_back(std::move(line));
}

}  // namespace

bool Fonts::Load(const std::filesystem::path& path) {
    FontState& s = State();
    if (!InitTtf()) return false;
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        LogError("font {} not found", path.string());
        return false;
    }
    // Trial open before anything is replaced, so a failure leaves the previous font and its
    // instances untouched.
    TTF_Font* probe = TTF_OpenFont(path.string().c_str(), 16);
    if (!probe) {
        LogError("font {} failed to open: {}", path.string(), TTF_GetError());
        return false;
    }
    TTF_CloseFont(probe);
    // Instances are keyed by size and weight, not by path; any left open would keep serving the
    // old font.
    CloseInstances(s);
    s.path = path;
    s.loaded = true;
    return true;
}

std::filesystem::path Fonts::DefaultPath() {
    std::error_code ec;
    const std::filesystem::path folder = Assets::Root() / "fonts";
    if (!Assets::Root().empty() && std::filesystem::is_directory(folder, ec)) {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            std::string ext = entry.path().extension().string();
            // tolower needs an unsigned char value; bytes of a non-ASCII extension could be
            // negative as plain char.
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
            if (entry.is_regular_file(ec) && (ext == ".ttf" || ext == ".ttc" || ext == ".otf")) found.push_back(entry.path());
        }
        // Directory order is unspecified, so the smallest path is taken to make the choice
        // repeatable: a.ttf wins over b.ttf.
        if (!found.empty()) return *std::min_element(found.begin(), found.end());
    }
    return FindSystemFont();
}

std::filesystem::path Fonts::FindSystemFont(std::u32string_view mustCover) {
    // A configuration of our own, released when the font is found.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        LogError("fontconfig failed to load its configuration");
        return {};
    }
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    // Either creation may have failed alone, so whichever succeeded is released.
    if (!pattern || !wanted) {
        if (pattern) FcPatternDestroy(pattern);
        if (wanted) FcCharSetDestroy(wanted);
        FcConfigDestroy(config);
        return {};
    }
    for (char32_t cp : mustCover) FcCharSetAddChar(wanted, static_cast<FcChar32>(cp));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kPackagedFamily));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // fontconfig expects both substitutions on the pattern before it is sorted.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    // Closest first: the packaged family, then fonts for Chinese.
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off, so fonts that add no coverage beyond earlier ones stay in the
    // list as candidates.
    FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    std::filesystem::path found;
    for (int i = 0; sorted && i < sorted->nfont && found.empty(); ++i) {
        FcPattern* font = sorted->fonts[i];
        FcChar8* file = nullptr;
        FcCharSet* has = nullptr;
        FcBool scalable = FcFalse;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
        if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) continue;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch || !has) continue;
        // Sorting ranks by closeness and does not guarantee coverage. The count is the wanted code
        // points this font lacks; one missing is enough to reject it.
        if (FcCharSetSubtractCount(wanted, has) != 0) continue;
        // `file` belongs to the font's pattern, so it is copied into the path before the set is
        // destroyed.
        found = reinterpret_cast<const char*>(file);
    }
    if (sorted) FcFontSetDestroy(sorted);
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

bool Fonts::EnsureLoaded() {
    FontState& s = State();
    if (s.loaded) return true;
    // A failed search is final until Unload; an explicit Load can still succeed in the meantime.
    if (s.triedDefault) return false;
    s.triedDefault = true;
    const auto path = DefaultPath();
    if (!path.empty() && Load(path)) return true;
    if (!s.warnedMissing) {
        s.warnedMissing = true;
        LogError("{} (looked in {}/fonts and asked fontconfig); texts are measured with fallback metrics",
                 kMissingFontHelp, Assets::Root().string());
    }
    return false;
}

bool Fonts::Loaded() { return State().loaded; }

// Clearing the flags lets the next metrics call search for the default font again. SDL_ttf itself
// stays started.
void Fonts::Unload() {
    FontState& s = State();
    CloseInstances(s);
    s.path.clear();
    s.loaded = false;
    s.triedDefault = false;
    s.warnedMissing = false;
}

int Fonts::PixelSizeOf(float pixelSize) {
    if (!(pixelSize >= 1.f)) return 1;  // also NaN
    // Capped before rounding, so infinity never reaches lround. In between, halves round up: 15.5
    // gives 16.
    if (pixelSize >= 512.f) return 512;
    return static_cast<int>(std::lround(pixelSize));
}

int Fonts::LineHeight(int pixelSize) {
    // The regular weight answers for bold text too, so mixed runs share one line height and
    // baseline.
    if (FontInstance* inst = Instance(pixelSize, false)) return inst->lineHeight;
    // Fallback of 1.25 times the size, rounded up: 16 px gives 20, 15 px gives 19.
    return static_cast<int>(std::ceil(pixelSize * 1.25));
}

int Fonts::Ascent(int pixelSize) {
    if (FontInstance* inst = Instance(pixelSize, false)) return inst->ascent;
    return pixelSize;
}

int Fonts::Advance(char32_t codePoint, int pixelSize, bool bold) {
    FontInstance* inst = Instance(pixelSize, bold);
    // Fallback widths: a full square for CJK, half of it rounded up for the rest, so at 15 px 15
    // and 8.
    if (!inst) return IsCjk(codePoint) ? pixelSize : (pixelSize + 1) / 2;
    auto it = inst->advances.find(codePoint);
    if (it != inst->advances.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // A glyph without metrics takes no room; the zero is cached as well, so it is not asked for
    // again.
    if (TTF_GlyphMetrics32(inst->font, static_cast<Uint32>(codePoint), &minx, &maxx, &miny, &maxy, &advance) != 0)
        advance = 0;
    // A negative advance would move x backwards in LayoutText and upset the wrap test.
    advance = std::max(0, advance);
    inst->advances.emplace(codePoint, advance);
    return advance;
}

bool Fonts::HasGlyph(char32_t codePoint) {
    // The size does not change which glyphs a font has; any open instance answers.
    constexpr int kProbeSize = 40;
    FontInstance* inst = Instance(kProbeSize, false);
    if (!inst) return true;
    return TTF_GlyphIsProvided32(inst->font, static_cast<Uint32>(codePoint)) != 0;
}

// Checks the raw text: markup is not stripped, and a '\n' needs a glyph like any other code point.
// Empty text passes.
bool Fonts::CanDraw(std::string_view utf8) {
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        if (!NextUtf8(utf8, i, cp) || !HasGlyph(cp)) return false;
    }
    return true;
}

// The font stays owned by the cache: callers must not close it, nor keep it across Load or Unload.
_TTF_Font* Fonts::Get(int pixelSize, bool bold) {
    FontInstance* inst = Instance(pixelSize, bold);
    return inst ? inst->font : nullptr;
}

// Wraps greedily, paragraph by paragraph. Empty markup still returns the pixel size, line height
// and ascent, with no lines.
TextLayoutResult LayoutText(std::string_view markup, float pixelSize, float maxWidth, Color baseColor) {
    TextLayoutResult result;
    const int px = Fonts::PixelSizeOf(pixelSize);
    result.pixelSize = px;
    result.lineHeight = static_cast<float>(Fonts::LineHeight(px));
    result.ascent = static_cast<float>(Fonts::Ascent(px));
    if (markup.empty()) return result;

    const std::vector<Styled> glyphs = ParseMarkup(markup, baseColor);
    std::vector<int> advances(glyphs.size(), 0);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].cp != '\n') advances[i] = Fonts::Advance(glyphs[i].cp, px, glyphs[i].bold);
    }
    const bool wrap = maxWidth > 0.f;

    size_t paraBegin = 0;
    // `<=` lets a trailing '\n' produce a last, empty paragraph: "a\n" gives two lines.
    while (paraBegin <= glyphs.size()) {
        size_t paraEnd = paraBegin;
        while (paraEnd < glyphs.size() && glyphs[paraEnd].cp != '\n') ++paraEnd;

        // Breaking before glyph k keeps punctuation with its neighbour.
        const auto marksAllow = [&](size_t k) {
            // Reads glyph k - 1, so k must lie past the start of the line, as it does at each
            // call.
            return !IsClosingMark(glyphs[k].cp) && !IsOpeningMark(glyphs[k - 1].cp);
        };
        size_t lineStart = paraBegin;
        size_t lastBreak = 0;  // 0: none on this line (a break is never at lineStart)
        float x = 0.f;
        for (size_t i = paraBegin; i < paraEnd; ++i) {
            const char32_t cp = glyphs[i].cp;
            if (i > lineStart) {
                const char32_t prev = glyphs[i - 1].cp;
                // A break is allowed beside a CJK glyph, or at the first glyph after a stretch of
                // spaces, so spaces stay with the line they end.
                if ((IsCjk(cp) || IsCjk(prev) || (prev == ' ' && cp != ' ')) && marksAllow(i)) lastBreak = i;
            }
            const float adv = static_cast<float>(advances[i]);
            // Spaces may hang past the edge and don't force a break. Requiring i > lineStart puts
            // at least one glyph on a line, even when maxWidth is narrower than the glyph. With 16
            // px glyphs and maxWidth 50, the fourth would reach 64, so it wraps.
            if (cp != ' ' && wrap && i > lineStart && x + adv > maxWidth) {
                size_t breakAt = lastBreak > lineStart ? lastBreak : i;
                if (breakAt == i && !marksAllow(i)) {
                    // A cut inside a word: step back past the marks if the line
                    // keeps at least one glyph, else cut where it stands.
                    size_t k = i;
                    while (k > lineStart + 1 && !marksAllow(k)) --k;
                    if (marksAllow(k)) breakAt = k;
                }
                size_t lineEnd = breakAt;
                while (lineEnd > lineStart && glyphs[lineEnd - 1].cp == ' ') --lineEnd;
                EmitLine(result, glyphs, advances, lineStart, lineEnd);
                lineStart = breakAt;
                lastBreak = 0;
                x = 0.f;
                // Glyphs from the break up to i were already passed and now open the new line. If
                // a comma at index 3 overflows, the break falls at 2, so x restarts with glyph 2's
                // width before the comma is added.
                for (size_t k = lineStart; k < i; ++k) x += static_cast<float>(advances[k]);
            }
            x += adv;
        }
        size_t lineEnd = paraEnd;
        if (wrap) {
            // Spaces that hang past the edge are not part of the line.
            while (lineEnd > lineStart && glyphs[lineEnd - 1].cp == ' ' && x > maxWidth) {
                --lineEnd;
                x -= static_cast<float>(advances[lineEnd]);
            }
        }
        EmitLine(result, glyphs, advances, lineStart, lineEnd);
        if (paraEnd >= glyphs.size()) break;
        paraBegin = paraEnd + 1;
    }
    // Text made only of tags shows nothing.
    if (glyphs.empty()) result.lines.clear();
    // Blank lines count: two lines of 20 px give 40.
    result.size.y = result.lineHeight * static_cast<float>(result.lines.size());
    if (result.lines.empty()) result.size = {};
    return result;
}

// Runs the whole layout and keeps the size, so it costs as much as LayoutText; a caller that needs
// both should take the size from the layout.
Vec2 MeasureText(std::string_view markup, float pixelSize, float maxWidth) {
    return LayoutText(markup, pixelSize, maxWidth).size;
}

}  // namespace eng
