#pragma once
// Save texts in tests: one element's text as the game writes it, and the
// pinned files under tests/ that a writer must keep producing byte for byte.
#include "game/state/SaveXml.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace lingtai::test {

// The element that `saved` appends, printed raw (empty when it writes none).
template <SavedElement T>
std::string XmlOf(const T& saved) {
    pugi::xml_document doc;
    saved.WriteXml(doc);
    return doc.first_child() ? SaveXml::Print(doc.first_child()) : std::string();
}

// The bytes of tests/<relPath>; empty (and the test fails) when it cannot be read.
inline std::string ReadTestFile(std::string_view relPath) {
    const std::string path = std::string(LINGTAI_TEST_SOURCE_DIR) + "/" + std::string(relPath);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace lingtai::test
