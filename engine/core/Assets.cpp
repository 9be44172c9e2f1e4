/*
 * Resolves relative names against one root folder shared by the whole process, and reads or lists
 * what lies there. PathOf is the gate: ReadText and List pass names through it and take an empty
 * path as a refusal. Until SetRoot runs, the root is the source tree's folder.
 */
#include "engine/core/Assets.h"

#include "engine/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace eng {
namespace fs = std::filesystem;

namespace {

fs::path& RootSlot() {
    static fs::path root = LINGTAI_SOURCE_ASSETS_DIR;
    return root;
}

bool IsSafeRelative(std::string_view rel) {
    // A NUL would end the path early in a system call, so the file opened would not be the one
    // checked.
    if (rel.find('\0') != std::string_view::npos) return false;
    const fs::path p{std::string(rel)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole parts are compared: "a/../b" is refused, "a..b" passes.
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return rel.find('\\') == std::string_view::npos;
}

}  // namespace

void Assets::SetRoot(fs::path root) { RootSlot() = std::move(root); }

const fs::path& Assets::Root() { return RootSlot(); }

fs::path Assets::PathOf(std::string_view relPath) {
    if (!IsSafeRelative(relPath)) {
        LogError("assets: refused the path \"{}\"", relPath);
        return {};
    }
    return RootSlot() / fs::path(std::string(relPath));
}

std::optional<std::string> Assets::ReadText(std::string_view relPath) {
    const fs::path path = PathOf(relPath);
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        LogError("assets: no file {}", path.string());
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file sets the fail bit on out, not on in, so it still returns an empty string.
    if (!in || in.bad()) {
        LogError("assets: cannot read {}", path.string());
        return std::nullopt;
    }
    return std::move(out).str();
}

std::vector<std::string> Assets::List(std::string_view folder, std::string_view extension) {
    std::vector<std::string> names;
    const fs::path dir = folder.empty() ? RootSlot() : PathOf(folder);
    if (dir.empty()) return names;
    std::string ext(extension);
    if (!ext.empty() && ext.front() != '.') ext.insert(ext.begin(), '.');
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        std::string name = it->path().filename().string();
        // The name must be longer than the extension, so with ".ttf" a file called just ".ttf" is
        // skipped. The match is case-sensitive.
        if (!ext.empty() && (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0))
            continue;
        names.push_back(std::move(name));
    }
    // Directory order is unspecified; sorting gives the same list on each run.
    std::sort(names.begin(), names.end());
    return names;
}

fs::path Assets::FindDefaultRoot(const char* argv0) {
    std::vector<fs::path> binaryDirs;
    std::error_code ec;
    // This link names the real binary even when it was started through PATH or a symlink; argv0 is
    // only the second place to look.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) binaryDirs.push_back(self.parent_path());
    if (argv0 && *argv0) {
        const fs::path p = fs::absolute(fs::path(argv0), ec);
        if (!ec) binaryDirs.push_back(p.parent_path());
    }
    for (const auto& dir : binaryDirs) {
        const fs::path candidate = dir / "assets";
        if (fs::is_directory(candidate, ec)) return candidate;
    }
    return fs::path(LINGTAI_SOURCE_ASSETS_DIR);
}

}  // namespace eng
