#pragma once
// Save texts in tests: the pinned files under tests/ that a writer must keep
// producing byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace lingtai::test {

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
