/*
 * Keeps named files in one folder, reading them whole and replacing them by rename. Methods that
 * take a file name turn it into a path through PathFor first, so a refused name never reaches the
 * disk. Claim guards the folder against a second process with flock on a lock file. The table of
 * held folders is shared by the DataFolders of the process and keyed by device and inode, so two
 * paths to the same folder share one lock.
 */
#include "engine/core/DataFolder.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <utility>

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
        // write may take less than asked, say 100 of 300 bytes; the loop then goes on with the
        // other 200. An interrupted call that wrote nothing is repeated.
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

// The folders this program holds, by identity, with the lock file kept open
// for each and how many DataFolders claimed it. A forked child starts with a
// copy of its parent's table and holds none of them itself.
struct HeldFolders {
    struct Held {
        // -1 marks a folder that is used without a lock.
        int fd = -1;
        int claims = 0;
    };
    std::mutex mutex;
    pid_t owner = 0;
    std::map<std::pair<dev_t, ino_t>, Held> held;

    // Call with the mutex held. In a forked child the pid differs from owner, so the copied
    // entries are dropped. They are not unlocked: a flock belongs to the open file shared with the
    // parent, and an unlock here would take it from the parent too.
    void ForgetIfForked() {
        if (owner == ::getpid()) return;
        owner = ::getpid();
        held.clear();
    }
};

// Never destroyed: a DataFolder held in a static may go after it.
HeldFolders& HeldFolderTable() {
    static HeldFolders* folders = new HeldFolders;
    return *folders;
}

std::optional<std::pair<dev_t, ino_t>> FolderIdentity(const fs::path& root) {
    struct stat st {};
    // stat follows links, so a link to a folder gives the identity of the folder itself.
    if (::stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    return std::make_pair(st.st_dev, st.st_ino);
}

// A regular file under the name, not a link to one.
bool IsRegularNoFollow(const fs::path& path, struct stat* out = nullptr) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (out) *out = st;
    return true;
}

// Eight hex digits that differ from one temp file to the next.
std::string TempSuffix() {
    // The random start keeps processes apart. The step is odd, so the 32-bit counter passes
    // through all its values before one repeats.
    static std::atomic<uint32_t> counter{std::random_device{}()};
    const uint32_t v = counter.fetch_add(0x9e3779b9u) ^ static_cast<uint32_t>(::getpid());
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

constexpr std::string_view kTempPrefix = ".";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr int kTempAttempts = 16;

}  // namespace

// A failure is only logged here; the object still exists and its later file calls fail on their
// own.
DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec) LogError("data folder {}: cannot create: {}", root_.string(), ec.message());
}

DataFolder::~DataFolder() {
    if (!claimed_) return;
    HeldFolders& folders = HeldFolderTable();
    std::lock_guard lock(folders.mutex);
    // In a forked child this empties the table, so the find below misses and the parent's lock is
    // left alone.
    folders.ForgetIfForked();
    auto it = folders.held.find({static_cast<dev_t>(claimDev_), static_cast<ino_t>(claimIno_)});
    // Two DataFolders on one folder make two claims: the first to go leaves 1 and the lock stays,
    // the second closes the file.
    if (it != folders.held.end() && --it->second.claims == 0) {
        if (it->second.fd >= 0) ::close(it->second.fd);  // lets the lock go
        folders.held.erase(it);
    }
}

bool DataFolder::IsTempName(std::string_view name) {
    // The size test keeps the leading dot, the name and the ending from overlapping: ".tmp" is no
    // temp name, ".a.tmp" is.
    return name.size() > kTempPrefix.size() + kTempSuffix.size() && name.starts_with(kTempPrefix) &&
           name.ends_with(kTempSuffix) && name != kLockName;
}

bool DataFolder::Claim(std::string& error) {
    // One object counts once however often it claims, to match the single decrement in the
    // destructor.
    if (claimed_) return true;
    const auto id = FolderIdentity(root_);
    if (!id) {
        error = "data folder " + root_.string() + " is not a folder";
        return false;
    }
    HeldFolders& folders = HeldFolderTable();
    std::lock_guard lock(folders.mutex);
    folders.ForgetIfForked();
    // Kept so that the destructor finds the same entry even if the path has come to name another
    // folder.
    claimDev_ = static_cast<uint64_t>(id->first);
    claimIno_ = static_cast<uint64_t>(id->second);
    // Opening the lock file a second time would clash with our own flock, even within one process,
    // so a further DataFolder joins the entry instead.
    if (auto it = folders.held.find(*id); it != folders.held.end()) {
        ++it->second.claims;
        claimed_ = true;
        return true;
    }
    // Only another program's lock refuses the claim: a folder that cannot
    // hold a lock (read-only, no locks on its file system) is used without.
    const auto unguarded = [&](int why) {
        LogError("data folder {}: cannot lock it ({}); not guarded against a second program", root_.string(),
                 std::strerror(why));
        // The entry counts claims even without a lock, so later claims in this process take the
        // short way above.
        folders.held.emplace(*id, HeldFolders::Held{-1, 1});
        claimed_ = true;
        return true;
    };
    const fs::path lockPath = root_ / kLockName;
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return unguarded(errno);
    // LOCK_NB answers at once instead of waiting for the holder to finish. Only EWOULDBLOCK means
    // that someone else has the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        if (why != EWOULDBLOCK) {
            ::close(fd);
            return unguarded(why);
        }
        // One byte is held back so the text stays terminated. If nothing can be read, the message
        // simply names no process.
        char pid[32] = {};
        const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
        ::close(fd);
        std::string holder = n > 0 ? std::string(pid, static_cast<size_t>(n)) : std::string();
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        error = "data folder " + root_.string() + " is in use by another lingtai" +
                (holder.empty() ? std::string() : " (process " + Escaped(holder) + ")") + "; close that one first";
        return false;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Written only once the lock is held, so a refused process never wipes the holder's number.
    // Without the truncation, "123" written over "45678" would leave a stray 8 on a second line.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        LogError("data folder: cannot note this process in {}", lockPath.string());
    folders.held.emplace(*id, HeldFolders::Held{fd, 1});
    claimed_ = true;
    // Only a freshly taken lock leads here: no other program that claims the folder can then be in
    // the middle of a save whose temp file would be deleted.
    RemoveStaleTempFiles();
    return true;
}

// Trouble in here is logged and does not undo the claim.
void DataFolder::RemoveStaleTempFiles() {
    std::error_code ec;
    for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTempName(name)) continue;
        // Only files and links: unlink never follows a link.
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) continue;
        if (::unlink(it->path().c_str()) == 0)
            LogInfo("data folder: removed {}, left by an interrupted save", Escaped(name));
        else
            LogError("data folder: cannot remove {}: {}", Escaped(name), std::strerror(errno));
    }
    if (ec) LogError("data folder {}: cannot list it: {}", root_.string(), ec.message());
}

bool DataFolder::IsValidName(std::string_view name) {
    if (name.empty() || name == ".") return false;
    // The explicit length 3 makes the NUL part of the set; without it the literal would end at the
    // backslash.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    // Two dots are refused anywhere in the name, so "a..b" fails as well.
    if (name.find("..") != std::string_view::npos) return false;
    return true;
}

// op only names the calling method in the log.
std::optional<fs::path> DataFolder::PathFor(std::string_view name, const char* op) const {
    if (!IsValidName(name)) {
        LogError("data folder: {} refused the name \"{}\"", op, name);
        return std::nullopt;
    }
    return root_ / fs::path(std::string(name));
}

bool DataFolder::Exists(std::string_view name) const {
    auto path = PathFor(name, "Exists");
    return path && IsRegularNoFollow(*path);
}

std::optional<std::string> DataFolder::ReadText(std::string_view name) const {
    auto path = PathFor(name, "ReadText");
    if (!path) return std::nullopt;
    // No link is followed, and a pipe or device under the name does not hold
    // the read up.
    const int fd = ::open(path->c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // O_NOFOLLOW reports a link under the name as ELOOP. A missing file is an ordinary answer
        // and is not logged.
        if (errno == ELOOP)
            LogError("data folder: {} is a link; not read", path->string());
        else if (errno != ENOENT)
            LogError("data folder: cannot open {} for reading: {}", path->string(), std::strerror(errno));
        return std::nullopt;
    }
    struct stat st {};
    // The check is made on the open descriptor, not on the path, so the file that was checked is
    // the file that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        LogError("data folder: {} is not a regular file; not read", path->string());
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    // The size is only a hint for the buffer; the loop reads to the end, so a file that has grown
    // since is still read whole.
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            LogError("data folder: error reading {}: {}", path->string(), std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        break;
    }
    ::close(fd);
    return out;
}

// fsync on a file covers its contents; the folder needs its own for a rename or a removal to
// survive a power loss.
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
    // A fresh name each time, created exclusively and never through a link:
    // whatever already lies under a temp name is left alone.
    fs::path temp;
    int fd = -1;
    // Only a name that is already taken is worth another try; other errors would come back the
    // same.
    for (int attempt = 0; attempt < kTempAttempts && fd < 0; ++attempt) {
        // The temp file lies in the same folder because rename can't cross file systems.
        // "save.txt" is written as something like ".save.txt.0a1b2c3d.tmp", the shape IsTempName
        // looks for after a crash.
        temp = root_ / fmt::format("{}{}.{}{}", kTempPrefix, name, TempSuffix(), kTempSuffix);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        LogError("data folder: cannot create {}: {}", temp.string(), std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, utf8);
    const int writeErr = errno;
    // The contents must be on disk before the rename; otherwise a crash could leave the real name
    // on an empty or half-written file.
    if (ok && ::fsync(fd) != 0) ok = false;
    // close can report a write error that was held back until then, so it counts as well.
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
    // The new content is already in place at this point, so a failed folder sync is logged but the
    // save still counts as done.
    if (!SyncFolder()) LogError("data folder: cannot sync {}", root_.string());
    return true;
}

bool DataFolder::Delete(std::string_view name) {
    auto path = PathFor(name, "Delete");
    if (!path) return false;
    // A link under the name is removed itself, not what it points to. A folder makes unlink fail,
    // which returns false.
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
    struct stat st {};
    if (!IsRegularNoFollow(*path, &st)) return std::nullopt;
    // stat counts from the Unix epoch while the file clock may use another, so the time goes
    // through from_sys before its precision is cut to the clock's ticks.
    const auto since = std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
    const std::chrono::sys_time<std::chrono::nanoseconds> written(since);
    return std::chrono::time_point_cast<fs::file_time_type::duration>(std::chrono::file_clock::from_sys(written));
}

bool DataFolder::Rename(std::string_view from, std::string_view to) {
    auto src = PathFor(from, "Rename");
    auto dst = PathFor(to, "Rename");
    if (!src || !dst) return false;
    // rename would also move a link or a folder, so the source is checked first. A link under the
    // target name is replaced, not followed.
    if (!IsRegularNoFollow(*src)) return false;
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
            // The path copies SDL's string, which has to be freed by the caller.
            root = pref;
            SDL_free(pref);
        } else {
            LogError("data folder: no pref path ({}); using the working folder", SDL_GetError());
            root = fs::current_path() / "lingtai-data";
        }
        slot = std::make_shared<DataFolder>(root);
    }
    // The reference stays good only while the slot or another shared_ptr keeps this folder;
    // SetMain can end that.
    return *slot;
}

// Passing null makes the next Main build the default folder again.
void DataFolder::SetMain(std::shared_ptr<DataFolder> folder) { MainSlot() = std::move(folder); }

}  // namespace eng
