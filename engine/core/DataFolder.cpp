#include "engine/core/DataFolder.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace eng {
namespace fs = std::filesystem;

namespace {

std::shared_ptr<DataFolder>& MainSlot() {
    static std::shared_ptr<DataFolder> folder;
    return folder;
}

bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec) LogError("data folder {}: cannot create: {}", root_.string(), ec.message());
}

bool DataFolder::IsValidName(std::string_view name) {
    if (name.empty() || name == ".") return false;
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    if (name.find("..") != std::string_view::npos) return false;
    return true;
}

std::optional<fs::path> DataFolder::PathFor(std::string_view name, const char* op) const {
    if (!IsValidName(name)) {
        LogError("data folder: {} refused the name \"{}\"", op, name);
        return std::nullopt;
    }
    return root_ / fs::path(std::string(name));
}

bool DataFolder::Exists(std::string_view name) const {
    auto path = PathFor(name, "Exists");
    if (!path) return false;
    std::error_code ec;
    return fs::is_regular_file(*path, ec);
}

std::optional<std::string> DataFolder::ReadText(std::string_view name) const {
    auto path = PathFor(name, "ReadText");
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        LogError("data folder: cannot open {} for reading", path->string());
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        LogError("data folder: error reading {}", path->string());
        return std::nullopt;
    }
    return std::move(out).str();
}

bool DataFolder::SyncFolder() const {
    const int dfd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return false;
    const bool ok = ::fsync(dfd) == 0;
    ::close(dfd);
    return ok;
}

bool DataFolder::WriteText(std::string_view name, std::string_view utf8) {
    auto path = PathFor(name, "WriteText");
    if (!path) return false;
    const fs::path temp = root_ / ("." + std::string(name) + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        LogError("data folder: cannot create {}: {}", temp.string(), std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, utf8);
    const int writeErr = errno;
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        LogError("data folder: cannot write {}: {}", temp.string(), std::strerror(writeErr ? writeErr : errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path->c_str()) != 0) {
        LogError("data folder: cannot replace {}: {}", path->string(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (!SyncFolder()) LogError("data folder: cannot sync {}", root_.string());
    return true;
}

bool DataFolder::Delete(std::string_view name) {
    auto path = PathFor(name, "Delete");
    if (!path) return false;
    if (::unlink(path->c_str()) != 0 && errno != ENOENT) {
        LogError("data folder: cannot delete {}: {}", path->string(), std::strerror(errno));
        return false;
    }
    SyncFolder();
    return true;
}

std::optional<fs::file_time_type> DataFolder::LastWriteTime(std::string_view name) const {
    auto path = PathFor(name, "LastWriteTime");
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) return std::nullopt;
    auto t = fs::last_write_time(*path, ec);
    if (ec) return std::nullopt;
    return t;
}

bool DataFolder::Rename(std::string_view from, std::string_view to) {
    auto src = PathFor(from, "Rename");
    auto dst = PathFor(to, "Rename");
    if (!src || !dst) return false;
    std::error_code ec;
    if (!fs::is_regular_file(*src, ec)) return false;
    if (::rename(src->c_str(), dst->c_str()) != 0) {
        LogError("data folder: cannot rename {} to {}: {}", src->string(), dst->string(), std::strerror(errno));
        return false;
    }
    if (!SyncFolder()) LogError("data folder: cannot sync {}", root_.string());
    return true;
}

DataFolder& DataFolder::Main() {
    auto& slot = MainSlot();
    if (!slot) {
        fs::path root;
        if (char* pref = SDL_GetPrefPath("", "lingtai")) {
            root = pref;
            SDL_free(pref);
        } else {
            LogError("data folder: no pref path ({}); using the working folder", SDL_GetError());
            root = fs::current_path() / "lingtai-data";
        }
        slot = std::make_shared<DataFolder>(root);
    }
    return *slot;
}

void DataFolder::SetMain(std::shared_ptr<DataFolder> folder) { MainSlot() = std::move(folder); }

}  // namespace eng
