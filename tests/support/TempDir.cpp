/*
 * Ties a folder on disk to an object's lifetime, using mkdtemp.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace lingtai::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lingtai-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern must be writable and then holds the real
    // path.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temp folder from " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    // With ec, a failed removal is ignored; an exception leaving this destructor would terminate
    // the test run.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace lingtai::test
