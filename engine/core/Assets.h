#pragma once
// Read-only game resources under one root folder (fonts/, ui/, audio/, text/).
// Relative paths only: absolute paths and ".." are refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Assets {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // Whole file; nullopt when refused, missing or unreadable (logged).
    static std::optional<std::string> ReadText(std::string_view relPath);
    // Root / relPath; empty path when refused (logged).
    static std::filesystem::path PathOf(std::string_view relPath);
    // Sorted file names (no folder part) directly in `folder` ending with
    // `extension` ("ttf" or ".ttf"; empty: all files).
    static std::vector<std::string> List(std::string_view folder, std::string_view extension);
    // "assets" next to the binary when it exists, else the source tree's.
    static std::filesystem::path FindDefaultRoot(const char* argv0);
};

}  // namespace eng
