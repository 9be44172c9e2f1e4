#include "game/characters/XmlText.h"

#include <charconv>
#include <cmath>

namespace lingtai {

std::optional<int64_t> XmlText::ParseInt64(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end) return std::nullopt;
    return v;
}

std::optional<int32_t> XmlText::ParseInt32(std::string_view text) {
    auto v = ParseInt64(text);
    if (!v) return std::nullopt;
    return static_cast<int32_t>(*v);
}

std::optional<double> XmlText::ParseDouble(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string XmlText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace lingtai
