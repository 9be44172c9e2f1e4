/*
 * Reads numbers from save text and moves XML between strings and pugixml nodes. A number that does
 * not parse comes back as an empty optional, so a caller can tell it from a real 0.
 */
#include "game/characters/XmlText.h"

#include "engine/core/Log.h"
#include "game/shell/Util.h"

#include <cmath>
#include <sstream>

namespace lingtai {

std::optional<int64_t> XmlText::ParseInt64(std::string_view text) {
    int64_t v = 0;
    if (!Util::ParseNumber(text, v)) return std::nullopt;
    return v;
}

std::optional<int32_t> XmlText::ParseInt32(std::string_view text) {
    int32_t v = 0;
    if (!Util::ParseNumber(text, v)) return std::nullopt;
    return v;
}

std::optional<double> XmlText::ParseDouble(std::string_view text) {
    double v = 0;
    // Infinity and NaN are refused even if ParseNumber reads them.
    if (!Util::ParseNumber(text, v) || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool XmlText::Splice(pugi::xml_node parent, std::string_view text) {
    // Empty text adds no nodes and counts as success.
    if (text.empty()) return true;
    const pugi::xml_parse_result r =
        parent.append_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!r) eng::LogError("<{}>: a child's save text is not XML ({})", parent.name(), r.description());
    return static_cast<bool>(r);
}

std::string XmlText::Print(pugi::xml_node element) {
    std::ostringstream out;
    element.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

std::string XmlText::PrintOpen(pugi::xml_node element) {
    // A childless element would print self-closed, with no end tag to cut. The added child stays
    // in the caller's tree.
    if (!element.first_child()) element.append_child(pugi::node_pcdata);
    std::string text = Print(element);
    const std::string end = std::string("</") + element.name() + ">";
    // For an element named tupo, the last 7 characters go.
    if (text.ends_with(end)) text.resize(text.size() - end.size());
    return text;
}

}  // namespace lingtai
