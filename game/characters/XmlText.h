#pragma once
// Small helpers for the characters' save elements: strict number parsing and
// escaping of text values.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lingtai {

class XmlText {
public:
    XmlText() = delete;
    // Decimal integer: optional '-', digits, nothing else.
    static std::optional<int64_t> ParseInt64(std::string_view text);
    // The low 32 bits of a decimal 64-bit integer.
    static std::optional<int32_t> ParseInt32(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
    // Escapes & < > " ' for an attribute value.
    static std::string Escape(std::string_view text);
};

}  // namespace lingtai
