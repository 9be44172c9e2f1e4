/*
 * Converts numbers, texts, lists and dictionaries to and from the attributes and elements of a
 * save document, and prints the finished tree. The public list and dictionary calls are mostly
 * thin fronts for the templates at the top, so the rules sit in one place: an empty collection
 * writes nothing, a missing element reads as empty, and a bad number or repeated key clears what
 * was read. Nothing is kept between calls. PrintOpen produces the body that the digest is taken
 * over, so its exact bytes matter.
 */
#include "game/state/SaveXml.h"

#include "game/shell/Util.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace lingtai {

namespace {

// Appends what pugixml prints to a string, without a stream in between.
class StringWriter final : public pugi::xml_writer {
public:
    // Holds a reference, so the string must outlive the writer. pugixml may hand over the text in
    // several pieces, which are appended in turn.
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }

private:
    std::string& out_;
};

// Longest decimal text of an int64_t, sign included.
constexpr size_t kIntChars = 20;

template <typename T>
void WriteNumberList(pugi::xml_node parent, const char* tag, const std::vector<T>& values) {
    if (values.empty()) return;
    std::string joined;
    joined.reserve(values.size() * 4);
    // Not closed by a zero; only the range up to end is used. The longest value,
    // -9223372036854775808, fills all 20 characters, so to_chars cannot run out of room and ec
    // needs no check.
    char digits[kIntChars];
    for (size_t i = 0; i < values.size(); ++i) {
        if (i != 0) joined.push_back(SaveXml::kListSeparator);
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, values[i]);
        joined.append(digits, end);
    }
    parent.append_child(tag).text().set(joined.c_str(), joined.size());
}

// Yields one part more than there are separators: "1,,2" gives "1", "" and "2". An empty text
// would give one empty part, which is why the readers deal with empty text first. The parts are
// views into the text and last only as long as it does.
std::vector<std::string_view> SplitKeepEmpty(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(SaveXml::kListSeparator, start);
        if (comma == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

template <typename T>
bool ReadNumberList(const pugi::xml_node& element, std::vector<T>& values) {
    values.clear();
    if (!element) return true;
    const std::string_view text = element.text().get();
    if (text.empty()) return true;
    for (std::string_view part : SplitKeepEmpty(text)) {
        T v{};
        // One bad number drops the whole list, so the caller never sees the part that was read
        // before it.
        if (!Util::ParseNumber(part, v)) {
            eng::LogError("list <{}>: bad number '{}'", element.name(), part);
            values.clear();
            return false;
        }
        values.push_back(v);
    }
    return true;
}

template <typename V>
void WriteDict(pugi::xml_node parent, const char* tag, const std::map<int, V>& dict) {
    if (dict.empty()) return;
    pugi::xml_node element = parent.append_child(tag);
    for (const auto& [key, value] : dict) {
        pugi::xml_node entry = element.append_child(SaveXml::kDictEntryTag);
        SaveXml::AppendAttr(entry, SaveXml::kDictKeyAttr, key);
        SaveXml::AppendAttr(entry, SaveXml::kDictValueAttr, value);
    }
}

template <typename V, typename FromText>
bool ReadDict(const pugi::xml_node& element, std::map<int, V>& dict, FromText fromText) {
    dict.clear();
    if (!element) return true;
    for (pugi::xml_node entry : element.children()) {
        if (entry.type() != pugi::node_element) continue;
        int key = 0;
        const std::string_view keyText = entry.attribute(SaveXml::kDictKeyAttr).value();
        std::optional<V> value = fromText(std::string_view(entry.attribute(SaveXml::kDictValueAttr).value()));
        if (!Util::ParseNumber(keyText, key) || !value) {
            eng::LogError("dictionary <{}>: bad entry", element.name());
            dict.clear();
            return false;
        }
        // emplace does not overwrite, so a second entry with the same key is caught here instead
        // of being lost unnoticed.
        if (!dict.emplace(key, std::move(*value)).second) {
            eng::LogError("dictionary <{}>: key {} repeated", element.name(), key);
            dict.clear();
            return false;
        }
    }
    return true;
}

}  // namespace

// ---- numbers ---------------------------------------------------------------------

std::optional<int32_t> SaveXml::ParseInt32(std::string_view text) {
    int32_t v = 0;
    if (!Util::ParseNumber(text, v)) return std::nullopt;
    return v;
}

std::optional<int64_t> SaveXml::ParseInt64(std::string_view text) {
    int64_t v = 0;
    if (!Util::ParseNumber(text, v)) return std::nullopt;
    return v;
}

std::optional<double> SaveXml::ParseDouble(std::string_view text) {
    double v = 0;
    // The finite check turns away an infinity or NaN, should the parser accept one as a number.
    if (!Util::ParseNumber(text, v) || !std::isfinite(v)) return std::nullopt;
    return v;
}

void SaveXml::AppendAttr(pugi::xml_node element, const char* name, double value) {
    char text[32];
    // The text has no closing zero, so its length is passed along. format_to_n reports the full
    // length even when it cuts, but the shortest form of a double takes at most 24 characters and
    // fits.
    const auto written = fmt::format_to_n(text, sizeof text, "{}", value);
    element.append_attribute(name).set_value(text, written.size);
}

void SaveXml::AppendAttr(pugi::xml_node element, const char* name, std::string_view value) {
    element.append_attribute(name).set_value(value.data(), value.size());
}

void SaveXml::AppendAttr(pugi::xml_node element, const char* name, const BigNum& value) {
    AppendAttr(element, name, std::string_view(value.ToString()));
}

// ---- lists and dictionaries ------------------------------------------------------

void SaveXml::WriteIntList(pugi::xml_node parent, const char* tag, const std::vector<int>& values) {
    WriteNumberList(parent, tag, values);
}

void SaveXml::WriteLongList(pugi::xml_node parent, const char* tag, const std::vector<int64_t>& values) {
    WriteNumberList(parent, tag, values);
}

void SaveXml::WriteStringList(pugi::xml_node parent, const char* tag, const std::vector<std::string>& values) {
    if (values.empty()) return;
    std::string joined;
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i].find(kListSeparator) != std::string::npos) {
            // The list is written all the same: "a,b" comes back as the two texts "a" and "b".
            eng::LogError("list <{}>: text '{}' contains the separator and will not read back whole", tag,
                          values[i]);
        }
        if (i != 0) joined.push_back(kListSeparator);
        joined += values[i];
    }
    parent.append_child(tag).text().set(joined.c_str());
}

bool SaveXml::ReadIntList(const pugi::xml_node& element, std::vector<int>& values) {
    return ReadNumberList(element, values);
}

bool SaveXml::ReadLongList(const pugi::xml_node& element, std::vector<int64_t>& values) {
    return ReadNumberList(element, values);
}

// Any text is acceptable as a part, so this reader has no failing path; "a,,b" gives three texts,
// the middle one empty.
bool SaveXml::ReadStringList(const pugi::xml_node& element, std::vector<std::string>& values) {
    values.clear();
    if (!element) return true;
    const std::string_view text = element.text().get();
    if (text.empty()) return true;
    for (std::string_view part : SplitKeepEmpty(text)) values.emplace_back(part);
    return true;
}

void SaveXml::WriteIntLongDict(pugi::xml_node parent, const char* tag, const std::map<int, int64_t>& dict) {
    WriteDict(parent, tag, dict);
}

void SaveXml::WriteIntBigNumDict(pugi::xml_node parent, const char* tag, const std::map<int, BigNum>& dict) {
    WriteDict(parent, tag, dict);
}

bool SaveXml::ReadIntLongDict(const pugi::xml_node& element, std::map<int, int64_t>& dict) {
    return ReadDict(element, dict, [](std::string_view text) { return ParseInt64(text); });
}

bool SaveXml::ReadIntBigNumDict(const pugi::xml_node& element, std::map<int, BigNum>& dict) {
    return ReadDict(element, dict, [](std::string_view text) { return BigNum::Parse(text); });
}

bool SaveXml::ReadListChildren(const pugi::xml_node& element, const char* listTag,
                               const std::function<bool(const pugi::xml_node&)>& readEntry) {
    // Several children with the list tag are read in turn. A refused entry stops the walk, but the
    // entries already handed over stay with the caller, who has to undo them.
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), listTag) != 0) {
            eng::LogInfo("<{}>: unknown child <{}> skipped", element.name(), child.name());
            continue;
        }
        for (const pugi::xml_node& entry : child.children()) {
            if (entry.type() != pugi::node_element) continue;
            if (!readEntry(entry)) return false;
        }
    }
    return true;
}

// ---- printing --------------------------------------------------------------------

std::string SaveXml::Print(const pugi::xml_node& node) {
    std::string text;
    StringWriter writer(text);
    // Raw format adds no indentation or line breaks, so the text depends on the tree alone.
    node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return text;
}

std::string SaveXml::PrintOpen(const pugi::xml_node& element) {
    std::string text = Print(element);
    // With no children there is no end tag to cut. The slash is the last character but one, hence
    // size - 2.
    if (!element.first_child()) {
        // "<tag .../>" becomes "<tag ...>".
        text.erase(text.size() - 2, 1);
        return text;
    }
    // Raw output ends right after the end tag, whose length is the name plus three: 8 + 3 = 11
    // characters for gamewide.
    text.resize(text.size() - std::strlen(element.name()) - 3);  // "</tag>"
    return text;
}

}  // namespace lingtai
