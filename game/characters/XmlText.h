#pragma once
// Small helpers for the save elements: strict number parsing, and splicing
// and printing pugixml elements in the save files' layout.
#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lingtai {

class XmlText {
public:
    XmlText() = delete;
    // Decimal integer: optional '-', digits, nothing else; a value beyond the
    // type's range does not read.
    static std::optional<int64_t> ParseInt64(std::string_view text);
    static std::optional<int32_t> ParseInt32(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);

    // Appends the nodes of an element's save text to `parent`, keeping the
    // line breaks between children. False (logged) when the text is not XML.
    static bool Splice(pugi::xml_node parent, std::string_view text);
    // The element printed raw, as every save element is.
    static std::string Print(pugi::xml_node element);
    // The element printed raw without its end tag (a save body that the
    // digest closes). An element without children gets an empty text child.
    static std::string PrintOpen(pugi::xml_node element);
};

}  // namespace lingtai
