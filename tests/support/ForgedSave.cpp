/*
 * Replaces the numbers of a save with extreme ones, asking the real slot loader about each try. A
 * body is parsed as XML, each number or date found becomes a pair of functions that read and write
 * it in place, and Walk tries candidates on these pairs in document order. For every try the whole
 * document is printed, sealed and loaded again. ForgeExtremes lets accepted values stand, so later
 * numbers are tried on top of them, while ForgeEachAlone has each one put back first. Bodies
 * travel without the closing root tag, which is added for parsing and cut off after printing.
 */
#include "tests/support/ForgedSave.h"

#include "engine/core/Log.h"
#include "game/shell/BigNum.h"
#include "game/state/GameData.h"
#include "game/state/SecurityUtil.h"
#include "game/state/SlotFile.h"

#include <pugixml.hpp>

#include <cctype>
#include <functional>
#include <optional>
#include <sstream>
#include <string_view>

namespace lingtai::test {

namespace {

// The whole text must be a number: "12", "-.5", "3." and "1e+5" pass, while "", "-", "+1", "1e"
// and "12a" do not. The casts are needed because isdigit is undefined for negative char values.
bool IsNumber(std::string_view s) {
    size_t i = s.starts_with('-') ? 1 : 0;
    bool digits = false;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) digits = true;
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) digits = true;
    }
    if (digits && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        bool exp = false;
        for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) exp = true;
        if (!exp) return false;
    }
    return digits && i == s.size();
}

// "yyyy-MM-dd HH:mm:ss"
bool IsDate(std::string_view s) {
    // Each 'd' stands for a digit and every other character for itself. Only the shape is checked,
    // so "2025-99-99 99:99:99" passes as well.
    static constexpr std::string_view shape = "dddd-dd-dd dd:dd:dd";
    if (s.size() != shape.size()) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(s[i]));
        if ((shape[i] == 'd') != digit || (shape[i] != 'd' && s[i] != shape[i])) return false;
    }
    return true;
}

// Walk stops at the first value the loader takes, so a narrow limit placed early would hide that a
// wider one fits. The low list ends at -1 and has no 0: a number that may not go below zero keeps
// its value.
std::vector<std::string> Candidates(Extreme which) {
    if (which == Extreme::high)
        return {BigNum::MaxValue().ToString(), "1.7976931348623157e308", "9223372036854775807", "2147483647",
                "65535", "255"};
    return {BigNum::MinValue().ToString(), "-1.7976931348623157e308", "-9223372036854775808", "-2147483648",
            "-32768", "-128", "-1"};
}

// Empty parts are kept: "1,,3" gives three parts and "" gives one. Join therefore restores the
// exact text, and an index means the same place on every call.
std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string_view::npos; start = comma + 1)
        parts.emplace_back(text.substr(start, comma - start));
    parts.emplace_back(text.substr(start));
    return parts;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
    return out;
}

// One number of the document: read and replaced through these.
struct Site {
    // Built from element names alone, so siblings of the same name share one path; it is a label
    // for reports, not a key.
    std::string where;
    // Both functions hold pugixml handles, which point into the document, so a Site is usable only
    // while that document lives.
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
};

std::string PathOf(pugi::xml_node n) {
    std::string path;
    // The climb ends at the document node, which is not an element.
    for (; n && n.type() == pugi::node_element; n = n.parent()) path = "/" + std::string(n.name()) + path;
    return path;
}

void CollectSites(pugi::xml_node element, std::vector<Site>& sites) {
    for (pugi::xml_attribute a : element.attributes()) {
        const std::string_view v = a.value();
        if (!IsNumber(v) && !IsDate(v)) continue;
        sites.push_back({PathOf(element) + "@" + a.name(), [a] { return std::string(a.value()); },
                         [a](const std::string& s) mutable { a.set_value(s.c_str()); }});
    }
    // Text is taken only from elements without child elements. A list such as "3,x,7" yields the
    // sites [0] and [2], since "x" is no number.
    bool hasElements = false;
    for (pugi::xml_node c : element.children()) hasElements = hasElements || c.type() == pugi::node_element;
    if (!hasElements) {
        pugi::xml_node text = element.first_child();
        if (text && text.type() == pugi::node_pcdata) {
            const auto parts = Split(text.value());
            for (size_t i = 0; i < parts.size(); ++i) {
                if (!IsNumber(parts[i])) continue;
                sites.push_back({PathOf(element) + "[" + std::to_string(i) + "]",
                                 [text, i] { return Split(text.value())[i]; },
                                 [text, i](const std::string& s) mutable {
                                     // The text is split afresh on every write because other parts
                                     // of the same list may have changed since; a copy taken at
                                     // collection would undo them.
                                     auto p = Split(text.value());
                                     p[i] = s;
                                     text.set_value(Join(p).c_str());
                                 }});
            }
        }
    }
    for (pugi::xml_node c : element.children())
        if (c.type() == pugi::node_element) CollectSites(c, sites);
}

std::string PrintBody(const pugi::xml_document& doc) {
    std::ostringstream out;
    // Raw format adds no indentation or line breaks, so the printed body carries no whitespace of
    // the printer's making.
    doc.document_element().print(out, "", pugi::format_raw, pugi::encoding_utf8);
    std::string text = out.str();
    const std::string end = std::string("</") + SlotFile::kTag + ">";
    if (text.ends_with(end)) text.resize(text.size() - end.size());
    return text;
}

bool Loads(const std::string& body) {
    // Each try gets a fresh game, so nothing a refused document left half loaded can sway the
    // next.
    GameData game;
    game.Reset();
    return SlotFile::LoadText(SealSlot(body), game) == 0;
}

// Walks the numbers of a body: for each, sets the first candidate after
// which the loader still takes the document; `keep` says whether it stays
// for the next numbers. `found` hears of each number taken or refused.
template <typename Found>
std::string Walk(const std::string& body, Extreme which, bool keep, Found&& found) {
    pugi::xml_document doc;
    const std::string whole = body + "</" + SlotFile::kTag + ">";
    // parse_ws_pcdata keeps text nodes of pure whitespace, which pugixml drops by default and
    // which would then be missing from the printed body. A body that does not parse gives an empty
    // result, and `found` is not called.
    if (!doc.load_buffer(whole.data(), whole.size(), pugi::parse_default | pugi::parse_ws_pcdata)) return {};
    std::vector<Site> sites;
    CollectSites(doc.document_element(), sites);

    // The loader logs every refusal: thousands of lines no one reads.
    std::vector<std::string> quiet;
    eng::Log::SetCapture(&quiet);
    const std::string date = which == Extreme::high ? "9999-12-31 23:59:59" : "0001-01-01 00:00:00";
    for (Site& site : sites) {
        const std::string was = site.get();
        // A date has a single candidate, the last or first moment its shape can hold.
        const std::vector<std::string> tries = IsDate(was) ? std::vector<std::string>{date} : Candidates(which);
        std::optional<std::string> taken;
        for (const std::string& v : tries) {
            site.set(v);
            quiet.clear();
            if (Loads(PrintBody(doc))) {
                taken = v;
                break;
            }
        }
        // The callback comes before the value is put back, so the printed document it receives
        // still holds the candidate.
        found(site.where, was, taken, PrintBody(doc));
        // A refused number gets its old value back even when `keep` is set, or every later try
        // would fail because of it.
        if (!taken || !keep) site.set(was);
    }
    // The capture points at the local `quiet` and must be lifted before that goes away.
    eng::Log::SetCapture(nullptr);
    return PrintBody(doc);
}

}  // namespace

std::string SlotBody(const GameData& data) {
    const std::string text = SlotFile::ToSaveText(data);
    // The sizes are unsigned: for a text shorter than the tail, the subtraction below would wrap
    // around.
    if (text.size() < static_cast<size_t>(SecurityUtil::kDigestTailLength)) return {};
    return text.substr(0, text.size() - SecurityUtil::kDigestTailLength);
}

std::string SealSlot(const std::string& body) { return SecurityUtil::SealSaveText(body, SlotFile::kTag); }

ForgedSlot ForgeExtremes(const std::string& body, Extreme which) {
    ForgedSlot out;
    out.body = Walk(body, which, true,
                    [&](const std::string& where, const std::string& was, const std::optional<std::string>& taken,
                        const std::string&) {
                        if (taken)
                            out.forged.push_back(where + "=" + *taken);
                        else
                            out.kept.push_back(where + "=" + was);
                    });
    return out;
}

std::vector<OneForged> ForgeEachAlone(const std::string& body, Extreme which) {
    std::vector<OneForged> out;
    Walk(body, which, false,
         [&](const std::string& where, const std::string&, const std::optional<std::string>& taken,
             const std::string& forged) {
             // Refused numbers leave no entry, so the result can be shorter than the list of
             // numbers in the save.
             if (taken) out.push_back({where + "=" + *taken, forged});
         });
    return out;
}


}  // namespace lingtai::test
