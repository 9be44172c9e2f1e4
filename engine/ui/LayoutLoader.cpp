/*
 * Turns XML layout documents into Node trees, with a theme that supplies colours, font sizes and
 * styles. AddLayout parses and keeps a document; Build walks it through BuildElement, which makes
 * the nodes, and the Apply functions add components to them. Attrs merges an element's styles and
 * attributes into one LayoutAttrs, whose readers mark what they use, so ReportUnused can name the
 * rest. Errors carry file and line and are collected; a single one makes Build return null. The
 * theme is consulted while building, so a later Load changes only trees built after it.
 */
#include "engine/ui/LayoutLoader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TickMark.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace eng {

// ---- attribute reading ---------------------------------------------------

namespace {

std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

// The number has to fill the whole trimmed text, so "12px" fails. The finite check turns down
// "inf", "nan" and overflow such as "1e99". On failure out may already hold a value (12 for
// "12px"), so callers must test the result before reading it.
bool ParseFloat(std::string_view s, float& out) {
    std::string t = Trim(s);
    if (t.empty()) return false;
    char* end = nullptr;
    out = std::strtof(t.c_str(), &end);
    return end == t.c_str() + t.size() && std::isfinite(out);
}

// "a,b,c" -> floats; false when any part is not a number.
bool ParseFloats(std::string_view s, std::vector<float>& out) {
    // An empty part fails too, so "1,,2" and "1," are refused. After true, out holds at least one
    // number, which lets callers read element 0; after false it may hold the parts read so far.
    out.clear();
    size_t start = 0;
    while (true) {
        size_t comma = s.find(',', start);
        float v;
        if (!ParseFloat(s.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start), v))
            return false;
        out.push_back(v);
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

std::string Lower(std::string_view s) {
    std::string o(s);
    for (char& c : o) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return o;
}

}  // namespace

// Marks all matches as used, not just the winner, so a style value that the element overrides is
// not reported later as unknown. With size=10 from a style and size=20 from the element, both are
// marked and the second is returned. The pointer goes into entries and lasts only while that
// vector is unchanged.
LayoutAttrs::Entry* LayoutAttrs::Get(std::string_view name) {
    // The element's own value wins over its style's: the last entry counts.
    Entry* found = nullptr;
    for (auto& e : entries)
        if (e.name == name) {
            e.used = true;
            found = &e;
        }
    return found;
}

// Leaves the used mark alone, so an attribute that is tested here but never read still ends up in
// ReportUnused.
bool LayoutAttrs::Has(std::string_view name) const {
    for (auto& e : entries)
        if (e.name == name) return true;
    return false;
}

// Blames the place where the winning value was written: for a value from a style that is the theme
// file and the line of its Style entry. An attribute with no entry falls back to the element's
// line. Without an error list the message is dropped.
void LayoutAttrs::Fail(std::string_view attr, const std::string& message) {
    if (!errors) return;
    std::string where = file + ":" + std::to_string(line);
    for (auto& e : entries)
        if (e.name == attr) where = e.file + ":" + std::to_string(e.line);
    errors->push_back(where + ": <" + tag + "> " + message);
}

std::optional<std::string> LayoutAttrs::Str(std::string_view name) {
    if (Entry* e = Get(name)) return e->value;
    return std::nullopt;
}

std::string LayoutAttrs::Str(std::string_view name, std::string_view fallback) {
    if (Entry* e = Get(name)) return e->value;
    return std::string(fallback);
}

// A bad value is reported and replaced by the fallback, so the build goes on and can collect
// further errors before Build rejects the tree. Int, Bool, Vec, ColorOf and FontSize follow the
// same pattern.
float LayoutAttrs::Float(std::string_view name, float fallback) {
    Entry* e = Get(name);
    if (!e) return fallback;
    float v;
    if (!ParseFloat(e->value, v)) {
        Fail(name, "attribute '" + std::string(name) + "' needs a number, not '" + e->value + "'");
        return fallback;
    }
    return v;
}

int LayoutAttrs::Int(std::string_view name, int fallback) {
    Entry* e = Get(name);
    if (!e) return fallback;
    std::string t = Trim(e->value);
    int v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars must reach the end of the text: "12px" and "3.5" stop early and fail. A value too
    // large for int comes back with an error code.
    if (ec != std::errc() || p != t.data() + t.size() || t.empty()) {
        Fail(name, "attribute '" + std::string(name) + "' needs a whole number, not '" + e->value + "'");
        return fallback;
    }
    return v;
}

bool LayoutAttrs::Bool(std::string_view name, bool fallback) {
    Entry* e = Get(name);
    if (!e) return fallback;
    std::string v = Lower(Trim(e->value));
    if (v == "true" || v == "1" || v == "yes") return true;
    if (v == "false" || v == "0" || v == "no") return false;
    Fail(name, "attribute '" + std::string(name) + "' needs true or false, not '" + e->value + "'");
    return fallback;
}

Vec2 LayoutAttrs::Vec(std::string_view name, Vec2 fallback) {
    Entry* e = Get(name);
    if (!e) return fallback;
    std::vector<float> v;
    if (!ParseFloats(e->value, v) || v.size() > 2) {
        Fail(name, "attribute '" + std::string(name) + "' needs \"x,y\", not '" + e->value + "'");
        return fallback;
    }
    // One number serves both axes: "8" gives {8, 8}, "8,4" gives {8, 4}.
    return v.size() == 1 ? Vec2{v[0], v[0]} : Vec2{v[0], v[1]};
}

Color LayoutAttrs::ColorOf(std::string_view name, Color fallback) {
    Entry* e = Get(name);
    if (!e) return fallback;
    std::string v = Trim(e->value);
    Color c;
    // A leading # commits to the hex form: if parsing fails, the theme is not tried.
    if (!v.empty() && v[0] == '#') {
        if (Color::Parse(v.c_str(), c)) return c;
    } else if (theme) {
        if (auto tc = theme->FindColor(v)) return *tc;
    }
    Fail(name, "attribute '" + std::string(name) + "': '" + e->value + "' is no theme colour nor #rrggbb[aa]");
    return fallback;
}

float LayoutAttrs::FontSize(std::string_view name, float fallback) {
    Entry* e = Get(name);
    if (!e) return fallback;
    float v;
    // A positive number wins before the theme is asked. "0" and negative sizes go on to the name
    // lookup and, with no font of that name, end in Fail.
    if (ParseFloat(e->value, v) && v > 0) return v;
    if (theme)
        if (auto f = theme->FindFontSize(Trim(e->value))) return *f;
    Fail(name, "attribute '" + std::string(name) + "': '" + e->value + "' is no theme font size nor a number");
    return fallback;
}

// ---- theme ----------------------------------------------------------------

namespace {

struct LineIndex {
    std::vector<size_t> starts{0};
    explicit LineIndex(std::string_view text) {
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') starts.push_back(i + 1);
    }
    // Counts the line starts at or before the offset, which is the line number counted from 1. For
    // "ab\ncd" starts is {0, 3}: offset 2 gives 1 and offset 4 gives 2. A negative offset, meaning
    // an unknown position, gives 0.
    int LineOf(ptrdiff_t offset) const {
        if (offset < 0) return 0;
        auto it = std::upper_bound(starts.begin(), starts.end(), static_cast<size_t>(offset));
        return static_cast<int>(it - starts.begin());
    }
};

}  // namespace

// Reads into local maps and replaces the members only when the whole file was accepted, so a
// failed load keeps the previous theme. Entries are handled in file order: an alias colour or a
// base style must stand above the entry that names it. A repeated name replaces the earlier entry.
// Returns an empty string on success, otherwise the problems, one per line.
std::string Theme::Load(std::string_view xml, std::string fileName) {
    pugi::xml_document doc;
    LineIndex lines(xml);
    // Naming UTF-8 outright avoids encoding detection and conversion, so the parser's offsets fit
    // the bytes that LineIndex counted.
    auto res = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!res) return fileName + ":" + std::to_string(lines.LineOf(res.offset)) + ": " + res.description();
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "Theme")
        return fileName + ":" + std::to_string(lines.LineOf(root.offset_debug())) + ": the root element must be <Theme>";
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> fonts;
    std::map<std::string, std::vector<LayoutAttrs::Entry>, std::less<>> styles;
    // Starts from MutedLook's defaults, so reloading a theme without a Disabled entry resets the
    // look instead of keeping old values.
    MutedLook disabled;
    std::string errors;
    auto fail = [&](pugi::xml_node n, const std::string& m) {
        if (!errors.empty()) errors += '\n';
        errors += fileName + ":" + std::to_string(lines.LineOf(n.offset_debug())) + ": " + m;
    };
    for (pugi::xml_node n : root.children()) {
        if (n.type() != pugi::node_element) continue;
        std::string tag = n.name();
        if (tag == "Disabled") {
            // Fractions from 0 to 1: how much colour and opacity a widget that takes no input keeps.
            auto fraction = [&](const char* attr, float& out) {
                float v;
                if (!ParseFloat(n.attribute(attr).as_string(), v) || v < 0 || v > 1)
                    fail(n, std::string("<Disabled> needs ") + attr + " from 0 to 1");
                else
                    out = v;
            };
            fraction("saturation", disabled.saturation);
            fraction("opacity", disabled.opacity);
            continue;
        }
        std::string name = n.attribute("name").as_string();
        if (name.empty()) {
            fail(n, "<" + tag + "> needs a name");
            continue;
        }
        if (tag == "Color") {
            std::string v = n.attribute("value").as_string();
            Color c;
            if (!v.empty() && v[0] != '#') {
                // The alias copies the colour found now; redefining the named colour further down
                // does not reach this entry.
                auto it = colors.find(v);  // another colour by name
                if (it == colors.end()) { fail(n, "colour '" + name + "': unknown colour '" + v + "'"); continue; }
                c = it->second;
            } else if (!Color::Parse(v.c_str(), c)) {
                fail(n, "colour '" + name + "' needs value=\"#rrggbb[aa]\"");
                continue;
            }
            colors[name] = c;
        } else if (tag == "Font") {
            float s;
            if (!ParseFloat(n.attribute("size").as_string(), s) || s <= 0) {
                fail(n, "font '" + name + "' needs a size above 0");
                continue;
            }
            fonts[name] = s;
        } else if (tag == "Style") {
            std::vector<LayoutAttrs::Entry> entries;
            std::string base = n.attribute("base").as_string();
            if (!base.empty()) {
                auto it = styles.find(base);
                if (it == styles.end()) { fail(n, "style '" + name + "': unknown base style '" + base + "'"); continue; }
                // The base's entries come first and the style's own are appended, so the
                // last-entry rule in Get lets the style override its base. Inherited entries keep
                // their own line for messages.
                entries = it->second;
            }
            int line = lines.LineOf(n.offset_debug());
            for (pugi::xml_attribute a : n.attributes()) {
                std::string an = a.name();
                if (an == "name" || an == "base") continue;
                entries.push_back({an, a.value(), fileName, line, false});
            }
            styles[name] = std::move(entries);
        } else {
            fail(n, "unknown theme entry <" + tag + "> (Color, Font, Style or Disabled)");
        }
    }
    if (!errors.empty()) return errors;
    colors_ = std::move(colors);
    fonts_ = std::move(fonts);
    styles_ = std::move(styles);
    disabled_ = disabled;
    return {};
}

std::optional<Color> Theme::FindColor(std::string_view name) const {
    auto it = colors_.find(name);
    if (it == colors_.end()) return std::nullopt;
    return it->second;
}

std::optional<float> Theme::FindFontSize(std::string_view name) const {
    auto it = fonts_.find(name);
    if (it == fonts_.end()) return std::nullopt;
    return it->second;
}

// The pointer goes into styles_ and is good only until the next successful Load. Attrs copies the
// entries, so used marks set during a build stay out of the theme.
const std::vector<LayoutAttrs::Entry>* Theme::FindStyle(std::string_view name) const {
    auto it = styles_.find(name);
    return it == styles_.end() ? nullptr : &it->second;
}

Color Theme::ColorOr(std::string_view name, Color fallback) const { return FindColor(name).value_or(fallback); }
float Theme::FontSizeOr(std::string_view name, float fallback) const { return FindFontSize(name).value_or(fallback); }

// ---- loader -----------------------------------------------------------------

struct LayoutLoader::Doc {
    std::string name;
    std::string file;
    std::string text;
    pugi::xml_document xml;
    std::unique_ptr<LineIndex> lines;
    int Line(const pugi::xml_node& n) const { return lines->LineOf(n.offset_debug()); }
};

namespace {

// A function-local static is created on first use, so RegisterComponent works even from static
// initialisers in other source files. The table is shared by all loaders.
std::map<std::string, LayoutLoader::Factory>& Factories() {
    static std::map<std::string, LayoutLoader::Factory> f;
    return f;
}

std::shared_ptr<LayoutLoader>& MainLoader() {
    static std::shared_ptr<LayoutLoader> m;
    return m;
}

// Short names lean on the middle: "left" is middle left, "top" is upper centre. Case and outer
// blanks are ignored. out is left alone on failure, so callers must not read it then.
bool ParseAlign(std::string v, TextAlign& out) {
    static const std::pair<const char*, TextAlign> table[] = {
        {"upperleft", TextAlign::UpperLeft},     {"topleft", TextAlign::UpperLeft},
        {"uppercenter", TextAlign::UpperCenter}, {"top", TextAlign::UpperCenter},
        {"upperright", TextAlign::UpperRight},   {"topright", TextAlign::UpperRight},
        {"middleleft", TextAlign::MiddleLeft},   {"left", TextAlign::MiddleLeft},
        {"middlecenter", TextAlign::MiddleCenter}, {"center", TextAlign::MiddleCenter},
        {"middleright", TextAlign::MiddleRight}, {"right", TextAlign::MiddleRight},
        {"lowerleft", TextAlign::LowerLeft},     {"bottomleft", TextAlign::LowerLeft},
        {"lowercenter", TextAlign::LowerCenter}, {"bottom", TextAlign::LowerCenter},
        {"lowerright", TextAlign::LowerRight},   {"bottomright", TextAlign::LowerRight},
    };
    v = Lower(Trim(v));
    for (auto& [k, a] : table)
        if (v == k) {
            out = a;
            return true;
        }
    return false;
}

// Anchor presets: anchors, and the pivot that goes with them.
bool ParseAnchor(std::string v, Vec2& min, Vec2& max, Vec2& pivot) {
    struct P { const char* name; Vec2 min, max, pivot; };
    // y runs upwards, 0 at the bottom and 1 at the top. Where min equals max on an axis the
    // rectangle keeps its own size there; where they differ it stretches with the parent.
    static const P presets[] = {
        {"topleft", {0, 1}, {0, 1}, {0, 1}},       {"top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
        {"topright", {1, 1}, {1, 1}, {1, 1}},      {"left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
        {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}, {"right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
        {"bottomleft", {0, 0}, {0, 0}, {0, 0}},    {"bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
        {"bottomright", {1, 0}, {1, 0}, {1, 0}},   {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}},
        {"stretch-top", {0, 1}, {1, 1}, {0.5f, 1}}, {"stretch-middle", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}},
        {"stretch-bottom", {0, 0}, {1, 0}, {0.5f, 0}}, {"stretch-left", {0, 0}, {0, 1}, {0, 0.5f}},
        {"stretch-center", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}}, {"stretch-right", {1, 0}, {1, 1}, {1, 0.5f}},
    };
    std::string l = Lower(Trim(v));
    for (auto& p : presets)
        if (l == p.name) {
            min = p.min;
            max = p.max;
            pivot = p.pivot;
            return true;
        }
    std::vector<float> f;
    if (!ParseFloats(v, f)) return false;
    if (f.size() == 2) {
        min = max = pivot = Vec2{f[0], f[1]};
        return true;
    }
    // Four numbers set an anchor box with the pivot at its middle: "0,0,1,0.5" gives min {0, 0},
    // max {1, 0.5} and pivot {0.5, 0.25}.
    if (f.size() == 4) {
        min = {f[0], f[1]};
        max = {f[2], f[3]};
        pivot = {(f[0] + f[2]) / 2, (f[1] + f[3]) / 2};
        return true;
    }
    return false;
}

void ApplyImage(Node& n, LayoutAttrs& a) {
    auto& img = n.AddComponent<Image>();
    img.SetColor(a.ColorOf("color", Color{255, 255, 255, 255}));
    img.SetSprite(a.Str("sprite", ""));
    img.SetFillAmount(a.Float("fillAmount", 1.f));
    img.SetRaycastTarget(a.Bool("raycast", true));
}

// Defaults come from the theme entries "body" and "text", with fixed values when the theme or the
// entry is absent. Alignment, wrap, raycast and fit are read only when prefix is empty. Unlike an
// image, a text is no raycast target unless the layout asks for it.
Text& ApplyText(Node& n, LayoutAttrs& a, const char* colorAttr = "color", const char* prefix = "") {
    auto& t = n.AddComponent<Text>();
    std::string p = prefix;
    float fallbackSize = a.theme ? a.theme->FontSizeOr("body", 40.f) : 40.f;
    Color fallbackColor = a.theme ? a.theme->ColorOr("text", Color{240, 230, 210, 255}) : Color{240, 230, 210, 255};
    t.SetText(a.Str(p.empty() ? "text" : p, ""));
    t.SetFontSize(a.FontSize(p.empty() ? "fontSize" : p + "FontSize", fallbackSize));
    t.SetColor(a.ColorOf(colorAttr, fallbackColor));
    if (p.empty()) {
        if (auto al = a.Str("align")) {
            TextAlign x;
            if (ParseAlign(*al, x)) t.SetAlignment(x);
            else a.Fail("align", "unknown alignment '" + *al + "'");
        }
        t.SetWrap(a.Bool("wrap", true));
        t.SetRaycastTarget(a.Bool("raycast", false));
        if (auto fit = a.Str("fit")) {
            std::string f = Lower(*fit);
            if (f == "width") t.SetFit(true, false);
            else if (f == "height") t.SetFit(false, true);
            else if (f == "both") t.SetFit(true, true);
            else if (f != "none") a.Fail("fit", "fit must be none, width, height or both");
        }
    }
    return t;
}

// Stretches the child over its parent and shrinks it by twice the margin per axis: margin 16 gives
// a size delta of {-32, -32}, which leaves 16 on each side with a centred pivot.
Node& FillChild(Node& parent, const std::string& name, float margin = 0) {
    Node* c = parent.AddChild(name);
    c->Rect().SetAnchors({0, 0}, {1, 1});
    c->Rect().SetSizeDelta({-2 * margin, -2 * margin});
    return *c;
}

// The raycast target is fixed on, so a raycast attribute on a button, toggle, slider or input
// field is never read and is reported as unknown.
void ApplyBackground(Node& n, LayoutAttrs& a, Color fallback) {
    auto& img = n.AddComponent<Image>();
    img.SetColor(a.ColorOf("color", fallback));
    img.SetSprite(a.Str("sprite", ""));
    img.SetRaycastTarget(true);
}

// Without a text attribute no child is made and no label attribute is read, so a button with
// textColor or fontSize but no text gets them reported as unknown.
void LabelChild(Node& n, LayoutAttrs& a, const std::string& name) {
    if (!a.Has("text")) return;
    Node& label = FillChild(n, name);
    Text& t = label.AddComponent<Text>();
    t.SetText(a.Str("text", ""));
    t.SetFontSize(a.FontSize("fontSize", a.theme ? a.theme->FontSizeOr("body", 40.f) : 40.f));
    t.SetColor(a.ColorOf("textColor", a.theme ? a.theme->ColorOr("text", Color{}) : Color{}));
    if (auto al = a.Str("align")) {
        TextAlign x;
        if (ParseAlign(*al, x)) t.SetAlignment(x);
        else a.Fail("align", "unknown alignment '" + *al + "'");
    }
}

// The theme's look for a widget that takes no input.
void ApplyMuted(Selectable& s, LayoutAttrs& a) {
    if (a.theme) s.SetMutedLook(a.theme->DisabledLook());
}

void ApplyButton(Node& n, LayoutAttrs& a) {
    ApplyBackground(n, a, a.theme ? a.theme->ColorOr("jade", Color{}) : Color{});
    auto& b = n.AddComponent<Button>();
    b.SetParam(a.Int("param", 0));
    LabelChild(n, a, "Label");
    ApplyMuted(b, a);
    b.SetInteractable(a.Bool("interactable", true));
}

void ApplyToggle(Node& n, LayoutAttrs& a) {
    ApplyBackground(n, a, a.theme ? a.theme->ColorOr("parchmentDark", Color{}) : Color{});
    auto& t = n.AddComponent<Toggle>();
    // A box beside its label shows a tick; a toggle with its own text is a
    // choice that lights up as a whole.
    const std::string mark = Lower(a.Str("mark", a.Has("text") ? "fill" : "tick"));
    if (mark != "tick" && mark != "fill") a.Fail("mark", "mark must be tick or fill");
    Node& check = FillChild(n, "Checkmark", a.Float("checkInset", 8));
    if (mark == "tick") {
        auto& tick = check.AddComponent<TickMark>();
        tick.SetColor(a.ColorOf("checkColor", a.theme ? a.theme->ColorOr("tick", Color{}) : Color{}));
        // Reading checkSprite also marks it as used, so it yields this message and not a second
        // one from ReportUnused.
        if (a.Str("checkSprite")) a.Fail("checkSprite", "a tick has no sprite (mark=\"fill\" takes one)");
    } else {
        auto& ci = check.AddComponent<Image>();
        ci.SetColor(a.ColorOf("checkColor", a.theme ? a.theme->ColorOr("gold", Color{}) : Color{}));
        ci.SetSprite(a.Str("checkSprite", ""));
        ci.SetRaycastTarget(false);
    }
    t.SetCheckmark(&check);
    LabelChild(n, a, "Label");
    t.SetIsOnWithoutNotify(a.Bool("isOn", false));
    ApplyMuted(t, a);
    t.SetInteractable(a.Bool("interactable", true));
}

void ApplySlider(Node& n, LayoutAttrs& a) {
    ApplyBackground(n, a, a.theme ? a.theme->ColorOr("inkLight", Color{}) : Color{});
    auto& s = n.AddComponent<Slider>();
    Node& fill = FillChild(n, "Fill");
    auto& fi = fill.AddComponent<Image>();
    fi.SetColor(a.ColorOf("fillColor", a.theme ? a.theme->ColorOr("jade", Color{}) : Color{}));
    fi.SetSprite(a.Str("fillSprite", ""));
    fi.SetRaycastTarget(false);
    s.SetFillRect(&fill);
    if (a.Bool("handle", false)) {
        Node* h = n.AddChild("Handle");
        h->Rect().SetSizeDelta({a.Float("handleWidth", 40), 0});
        auto& hi = h->AddComponent<Image>();
        hi.SetColor(a.ColorOf("handleColor", a.theme ? a.theme->ColorOr("gold", Color{}) : Color{}));
        hi.SetRaycastTarget(false);
        s.SetHandleRect(h);
    }
    // The range comes first because the value's fallback is asked from the slider: with min=10 and
    // no value it starts at the low end of the range just set.
    s.SetRange(a.Float("min", 0), a.Float("max", 1));
    s.SetWholeNumbers(a.Bool("whole", false));
    s.SetValueWithoutNotify(a.Float("value", s.MinValue()));
    // Off by default, unlike the button, toggle and input field: a slider takes no input unless
    // the layout says so.
    s.SetInteractable(a.Bool("interactable", false));
}

void ApplyInputField(Node& n, LayoutAttrs& a) {
    ApplyBackground(n, a, a.theme ? a.theme->ColorOr("parchment", Color{}) : Color{});
    auto& f = n.AddComponent<InputField>();
    float inset = a.Float("textInset", 16);
    float size = a.FontSize("fontSize", a.theme ? a.theme->FontSizeOr("body", 40.f) : 40.f);
    Node& ph = FillChild(n, "Placeholder", inset);
    auto& pt = ph.AddComponent<Text>();
    pt.SetText(a.Str("placeholder", ""));
    pt.SetFontSize(size);
    pt.SetAlignment(TextAlign::MiddleLeft);
    pt.SetWrap(false);
    pt.SetColor(a.ColorOf("placeholderColor", a.theme ? a.theme->ColorOr("textDim", Color{}) : Color{}));
    Node& tx = FillChild(n, "Text", inset);
    auto& tt = tx.AddComponent<Text>();
    tt.SetFontSize(size);
    tt.SetAlignment(TextAlign::MiddleLeft);
    tt.SetWrap(false);
    tt.SetColor(a.ColorOf("textColor", a.theme ? a.theme->ColorOr("ink", Color{}) : Color{}));
    // Both components are handed over before the text is set, because SetText goes through
    // Refresh, which writes the text component and shows the placeholder only while the text is
    // empty. With limit 3, "abcd" is stored and shown as "abc".
    f.SetTextComponent(&tt);
    f.SetPlaceholder(&pt);
    f.SetCharacterLimit(a.Int("limit", 0));
    f.SetText(a.Str("text", ""));
    ApplyMuted(f, a);
    f.SetInteractable(a.Bool("interactable", true));
}

void ApplyGrid(Node& n, LayoutAttrs& a) {
    auto& g = n.AddComponent<GridLayoutGroup>();
    g.SetCellSize(a.Vec("cell", {100, 100}));
    g.SetSpacing(a.Vec("spacing", {0, 0}));
    if (auto p = a.Str("padding")) {
        // The order is left, right, top, bottom, unlike margin in ApplyNode: "1,2,3,4" gives left
        // 1, right 2, top 3, bottom 4. A single number is used for all four.
        std::vector<float> v;
        if (ParseFloats(*p, v) && (v.size() == 1 || v.size() == 4))
            g.SetPadding(v.size() == 1 ? Padding{v[0], v[0], v[0], v[0]} : Padding{v[0], v[1], v[2], v[3]});
        else
            a.Fail("padding", "padding needs \"all\" or \"left,right,top,bottom\"");
    }
    g.SetConstraintCount(a.Int("columns", 0));
    if (auto al = a.Str("align")) {
        TextAlign x;
        if (ParseAlign(*al, x)) g.SetChildAlignment(x);
        else a.Fail("align", "unknown alignment '" + *al + "'");
    }
}

void ApplyMesh(Node& n, LayoutAttrs& a) {
    auto& m = n.AddComponent<MeshGraphic>();
    m.SetColor(a.ColorOf("color", Color{255, 255, 255, 255}));
}

void ApplyToggleGroup(Node& n, LayoutAttrs& a) {
    n.AddComponent<ToggleGroup>().SetAllowSwitchOff(a.Bool("allowSwitchOff", false));
}

using Apply = void (*)(Node&, LayoutAttrs&);

// Names the components that a Component element can add without registration. This table is asked
// before Factories(), so a factory registered as "Image" is never reached. Widgets that build
// child nodes, such as Button or Slider, are not in it.
Apply BuiltinComponent(std::string_view type) {
    if (type == "Image") return ApplyImage;
    if (type == "Text") return [](Node& n, LayoutAttrs& a) { ApplyText(n, a); };
    if (type == "Grid" || type == "GridLayoutGroup") return ApplyGrid;
    if (type == "ToggleGroup") return ApplyToggleGroup;
    if (type == "Mesh" || type == "MeshGraphic") return ApplyMesh;
    return nullptr;
}

}  // namespace

LayoutLoader::LayoutLoader() = default;
LayoutLoader::~LayoutLoader() = default;

void LayoutLoader::RegisterComponent(const std::string& type, Factory f) { Factories()[type] = std::move(f); }

// Creates an empty loader on first use, and again after SetMain was given null. The reference does
// not keep the loader alive: it dangles once SetMain replaces it, unless a shared_ptr to it is
// held elsewhere.
LayoutLoader& LayoutLoader::Main() {
    auto& m = MainLoader();
    if (!m) m = std::make_shared<LayoutLoader>();
    return *m;
}

void LayoutLoader::SetMain(std::shared_ptr<LayoutLoader> loader) { MainLoader() = std::move(loader); }

// Checks just that the XML parses and that its root is Layout; elements, styles and attributes are
// judged when Build runs. On failure a document already stored under the name stays; on success it
// is replaced. An empty fileName is filled in from the name for use in messages.
std::string LayoutLoader::AddLayout(const std::string& name, std::string_view xml, std::string fileName) {
    auto doc = std::make_unique<Doc>();
    doc->name = name;
    doc->file = fileName.empty() ? "ui/" + name + ".xml" : std::move(fileName);
    doc->text.assign(xml);
    doc->lines = std::make_unique<LineIndex>(doc->text);
    auto res = doc->xml.load_buffer(doc->text.data(), doc->text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!res) return doc->file + ":" + std::to_string(doc->lines->LineOf(res.offset)) + ": " + res.description();
    pugi::xml_node root = doc->xml.document_element();
    if (std::string_view(root.name()) != "Layout")
        return doc->file + ":" + std::to_string(doc->Line(root)) + ": the root element must be <Layout>";
    docs_[name] = std::move(doc);
    return {};
}

bool LayoutLoader::HasLayout(std::string_view name) const { return docs_.find(name) != docs_.end(); }

// Goes on after a failure, so one pass reports the problems of all files, and the layouts that did
// parse are kept. The returned text is empty when everything loaded.
std::string LayoutLoader::LoadAssets() {
    std::string errors;
    auto add = [&](const std::string& e) {
        if (e.empty()) return;
        if (!errors.empty()) errors += '\n';
        errors += e;
    };
    if (auto theme = Assets::ReadText("ui/theme.xml"))
        add(theme_.Load(*theme, "ui/theme.xml"));
    else
        add("ui/theme.xml: missing");
    for (const std::string& file : Assets::List("ui", ".xml")) {
        if (file == "theme.xml") continue;
        // Drops the four characters of ".xml": menu.xml becomes the layout name menu.
        std::string name = file.substr(0, file.size() - 4);
        if (auto text = Assets::ReadText("ui/" + file))
            add(AddLayout(name, *text, "ui/" + file));
        else
            add("ui/" + file + ": unreadable");
    }
    if (!errors.empty()) LogError("{}", errors);
    return errors;
}

// Puts style entries first, in the order the style attribute names them, then the element's own
// attributes. With Get's last-entry rule, style="a b" lets b override a and the element override
// both. An unknown style is reported and the others still apply.
LayoutAttrs LayoutLoader::Attrs(const Doc& doc, const pugi::xml_node& el, std::vector<std::string>& errors) const {
    LayoutAttrs a;
    a.file = doc.file;
    a.line = doc.Line(el);
    a.tag = el.name();
    a.errors = &errors;
    a.theme = &theme_;
    if (pugi::xml_attribute st = el.attribute("style")) {
        for (std::string_view rest = st.value(); !rest.empty();) {
            size_t sp = rest.find(' ');
            std::string name = Trim(rest.substr(0, sp));
            rest = sp == std::string_view::npos ? std::string_view{} : rest.substr(sp + 1);
            if (name.empty()) continue;
            if (auto* s = theme_.FindStyle(name))
                a.entries.insert(a.entries.end(), s->begin(), s->end());
            else
                errors.push_back(a.file + ":" + std::to_string(a.line) + ": <" + a.tag + "> unknown style '" + name + "'");
        }
    }
    for (pugi::xml_attribute at : el.attributes()) {
        if (std::string_view(at.name()) == "style") continue;
        a.entries.push_back({at.name(), at.value(), doc.file, a.line, false});
    }
    return a;
}

namespace {
// Must run after all readers of the element, since a missing used mark is taken to mean that
// nothing knows the attribute. Misspelt names and style values that do not fit the element surface
// here. A name is reported once, at its first unused entry, which may lie in the theme file.
// a.errors has to be set, as Attrs does.
void ReportUnused(LayoutAttrs& a) {
    std::vector<std::string> seen;
    for (auto& e : a.entries) {
        if (e.used || std::find(seen.begin(), seen.end(), e.name) != seen.end()) continue;
        seen.push_back(e.name);
        a.errors->push_back(e.file + ":" + std::to_string(e.line) + ": <" + a.tag + "> unknown attribute '" + e.name + "'");
    }
}
}  // namespace

// Rectangle and node attributes shared by every element.
void LayoutLoader::ApplyNode(const Doc&, const pugi::xml_node&, Node& n, LayoutAttrs& a, std::vector<std::string>&,
                             int) {
    // Later steps override earlier ones: margin comes after anchors, pivot, size and pos, and sets
    // anchors, pivot and both offsets anew. Absent attributes change nothing, so a Use element
    // keeps whatever the root of the used layout had set for itself.
    RectTransform& r = n.Rect();
    if (a.Bool("fill", false)) {
        r.SetAnchors({0, 0}, {1, 1});
        r.SetSizeDelta({0, 0});
    }
    if (auto an = a.Str("anchor")) {
        Vec2 mn, mx, pv;
        if (ParseAnchor(*an, mn, mx, pv)) {
            r.SetAnchors(mn, mx);
            r.SetPivot(pv);
            // Stretched axes default to no extra size.
            Vec2 sd = r.SizeDelta();
            // For stretch-top the x anchors are 0 and 1, so the extra width becomes 0, while y is
            // 1 in both and the height stays. The size attribute is applied further down and can
            // still change either.
            if (mn.x != mx.x) sd.x = 0;
            if (mn.y != mx.y) sd.y = 0;
            r.SetSizeDelta(sd);
        } else {
            a.Fail("anchor", "unknown anchor '" + *an + "' (a preset, \"x,y\" or \"minX,minY,maxX,maxY\")");
        }
    }
    if (a.Has("anchorMin")) r.SetAnchorMin(a.Vec("anchorMin", r.AnchorMin()));
    if (a.Has("anchorMax")) r.SetAnchorMax(a.Vec("anchorMax", r.AnchorMax()));
    if (a.Has("pivot")) r.SetPivot(a.Vec("pivot", r.Pivot()));
    if (a.Has("size")) r.SetSizeDelta(a.Vec("size", r.SizeDelta()));
    if (a.Has("pos")) r.SetAnchoredPosition(a.Vec("pos", r.AnchoredPosition()));
    if (auto m = a.Str("margin")) {
        // Insets from the parent's edges: left, top, right, bottom.
        std::vector<float> v;
        if (ParseFloats(*m, v) && (v.size() == 1 || v.size() == 4)) {
            if (v.size() == 1) v = {v[0], v[0], v[0], v[0]};
            r.SetAnchors({0, 0}, {1, 1});
            r.SetPivot({0.5f, 0.5f});
            // The min corner takes left and bottom, the max corner right and top, negated to point
            // inwards: "10,20,30,40" gives OffsetMin {10, 40} and OffsetMax {-30, -20}.
            r.SetOffsetMin({v[0], v[3]});
            r.SetOffsetMax({-v[2], -v[1]});
        } else {
            a.Fail("margin", "margin needs \"all\" or \"left,top,right,bottom\"");
        }
    }
    if (a.Has("scale")) r.SetLocalScale(a.Vec("scale", {1, 1}));
    if (a.Has("clip")) n.SetClipsChildren(a.Bool("clip", false));
}

// Builds one element and, by recursion, its children under parent, and hands the node back through
// made. False means that the element could not be built and its children were skipped; the reason
// is then in errors. A false from a child does not stop its siblings, so one run can find several
// errors.
bool LayoutLoader::BuildElement(const Doc& doc, const pugi::xml_node& el, Node& parent,
                                std::vector<std::string>& errors, int depth, Node** made) {
    std::string tag = el.name();
    std::string where = doc.file + ":" + std::to_string(doc.Line(el)) + ": ";
    // Counts XML nesting and Use levels together; the outermost element has depth 0 and 64 is the
    // last depth accepted. This is what ends a layout that uses itself, directly or through
    // another.
    if (depth > 64) {
        errors.push_back(where + "layouts nest too deep (a layout that uses itself?)");
        return false;
    }
    // Adds to the node being filled, makes no node of its own and leaves made unset. Directly
    // inside a ScrollRect it therefore lands on the content node.
    if (tag == "Component") {
        LayoutAttrs a = Attrs(doc, el, errors);
        std::string type = a.Str("type", "");
        if (Apply builtin = BuiltinComponent(type)) {
            builtin(parent, a);
        } else {
            auto it = Factories().find(type);
            if (it == Factories().end()) {
                errors.push_back(where + "unknown component type '" + type + "'");
                return false;
            }
            // A std::exception from a factory becomes an ordinary layout error, so the remaining
            // elements are still visited.
            try {
                it->second(parent, a);
            } catch (const std::exception& e) {
                a.Fail("type", "component '" + type + "' failed: " + e.what());
            }
        }
        ReportUnused(a);
        return true;
    }

    LayoutAttrs a = Attrs(doc, el, errors);
    // An unnamed element is called after its tag, an unnamed Layout root after the name its
    // document was added under.
    std::string name = a.Str("name", tag);
    Node* n = nullptr;
    if (tag == "Use") {
        std::string layout = a.Str("layout", "");
        auto it = docs_.find(layout);
        if (it == docs_.end()) {
            errors.push_back(where + "<Use> unknown layout '" + layout + "'");
            return false;
        }
        const Doc& sub = *it->second;
        Node* holder = nullptr;
        // The used layout's root is built right under parent, with no wrapper node. The Use
        // element then acts on that root: its node attributes are applied after the root's own,
        // and its children are added after the layout's. Its name replaces the root's only when
        // given.
        if (!BuildElement(sub, sub.xml.document_element(), parent, errors, depth + 1, &holder) || !holder) return false;
        n = holder;
        if (a.Has("name")) n->SetName(name);
    } else {
        n = parent.AddChild(name);
        if (tag == "Layout") n->SetName(a.Has("name") ? name : doc.name);
    }
    if (made) *made = n;
    ApplyNode(doc, el, *n, a, errors, depth);

    Node* childParent = n;
    if (tag == "Node" || tag == "Layout" || tag == "Use") {
    } else if (tag == "Image") {
        ApplyImage(*n, a);
    } else if (tag == "Text") {
        ApplyText(*n, a);
    } else if (tag == "Button") {
        ApplyButton(*n, a);
    } else if (tag == "Toggle") {
        ApplyToggle(*n, a);
        // Just noted here; Build looks the group up once the whole tree exists, because the
        // ToggleGroup can come from a Component element further down in the XML.
        if (auto g = a.Str("group")) pendingGroups_.push_back({n, *g});
    } else if (tag == "ToggleGroup") {
        ApplyToggleGroup(*n, a);
    } else if (tag == "Slider") {
        ApplySlider(*n, a);
    } else if (tag == "InputField") {
        ApplyInputField(*n, a);
    } else if (tag == "Grid") {
        ApplyGrid(*n, a);
    } else if (tag == "Mesh") {
        ApplyMesh(*n, a);
    } else if (tag == "ScrollRect") {
        auto& bg = n->AddComponent<Image>();
        bg.SetColor(a.ColorOf("color", Color{0, 0, 0, 0}));
        bg.SetSprite(a.Str("sprite", ""));
        Node& view = FillChild(*n, "Viewport");
        Node* content = view.AddChild("Content");
        // Anchored to the viewport's top edge at full width with the pivot on top, so a growing
        // height extends downwards.
        content->Rect().SetAnchors({0, 1}, {1, 1});
        content->Rect().SetPivot({0.5f, 1});
        content->Rect().SetSizeDelta({0, a.Float("contentHeight", 0)});
        auto& sr = n->AddComponent<ScrollRect>();
        sr.SetViewport(&view);
        sr.SetContent(content);
        sr.SetVertical(a.Bool("vertical", true));
        sr.SetHorizontal(a.Bool("horizontal", false));
        childParent = content;
    } else if (tag == "Content") {
        errors.push_back(where + "<Content> belongs directly inside <ScrollRect>");
    } else {
        errors.push_back(where + "unknown element <" + tag + ">");
        return false;
    }
    if (a.Has("active")) n->SetActive(a.Bool("active", true));
    ReportUnused(a);

    for (pugi::xml_node c : el.children()) {
        if (c.type() != pugi::node_element) continue;
        // Makes no new node: the attributes go to the content node made above. Just what ApplyNode
        // reads is accepted, so a name or color on Content is reported as unknown.
        if (tag == "ScrollRect" && std::string_view(c.name()) == "Content") {
            // Settings of the content itself; its children go into it.
            LayoutAttrs ca = Attrs(doc, c, errors);
            ApplyNode(doc, c, *childParent, ca, errors, depth);
            ReportUnused(ca);
            for (pugi::xml_node cc : c.children())
                if (cc.type() == pugi::node_element) BuildElement(doc, cc, *childParent, errors, depth + 1, nullptr);
            continue;
        }
        BuildElement(doc, c, *childParent, errors, depth + 1, nullptr);
    }
    return true;
}

// Builds under a temporary root and returns null if any error was collected, even when a tree was
// made; the failed tree goes with the holder. The message, one error per line, is logged and, if
// error is not null, stored there. On success *error is left untouched.
std::unique_ptr<Node> LayoutLoader::Build(std::string_view name, std::string* error) {
    auto fail = [&](const std::string& e) {
        LogError("{}", e);
        if (error) *error = e;
        return nullptr;
    };
    auto it = docs_.find(name);
    if (it == docs_.end()) return fail("no layout named '" + std::string(name) + "'");
    auto holder = std::make_unique<Node>("holder");
    std::vector<std::string> errors;
    // The list is shared by the whole recursion, used layouts included, and holds raw node
    // pointers, so it is emptied before and after the build.
    pendingGroups_.clear();
    Node* made = nullptr;
    BuildElement(*it->second, it->second->xml.document_element(), *holder, errors, 0, &made);
    for (auto& [toggle, group] : pendingGroups_) {
        ToggleGroup* g = nullptr;
        // Takes the nearest ancestor that has both the name and a ToggleGroup; a node with the
        // name alone is passed over. The walk crosses Use boundaries, so a toggle in a used layout
        // can join a group of the layout around it.
        for (Node* p = toggle->Parent(); p && !g; p = p->Parent())
            if (p->Name() == group) g = p->GetComponent<ToggleGroup>();
        if (g)
            toggle->GetComponent<Toggle>()->SetGroup(g);
        else
            errors.push_back(it->second->file + ": toggle '" + toggle->Name() + "': no ToggleGroup named '" + group +
                             "' above it");
    }
    pendingGroups_.clear();
    if (!errors.empty() || !made) {
        std::string all;
        for (auto& e : errors) all += (all.empty() ? "" : "\n") + e;
        return fail(all.empty() ? "layout '" + std::string(name) + "' built nothing" : all);
    }
    // Hand the tree over without its temporary holder.
    std::unique_ptr<Node> out = std::move(holder->children_[0]);
    // The moved-from pointer is still an element, so the list is cleared. parent_ must be reset
    // too, because the holder dies when this function returns.
    holder->children_.clear();
    out->parent_ = nullptr;
    out->UpdateActiveInHierarchy(true);
    out->rect_.MarkDirty();
    return out;
}

// parent takes ownership of the new tree, and the returned pointer only refers to it. Nothing is
// attached unless Build succeeded, so on null the parent gained no child from this call.
Node* LayoutLoader::Instantiate(std::string_view name, Node* parent, std::string* error) {
    if (!parent) {
        std::string e = "instantiating '" + std::string(name) + "' needs a parent";
        LogError("{}", e);
        if (error) *error = e;
        return nullptr;
    }
    auto tree = Build(name, error);
    if (!tree) return nullptr;
    return parent->AddChild(std::move(tree));
}

}  // namespace eng
