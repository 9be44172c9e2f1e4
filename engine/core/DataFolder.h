#pragma once
// The app's private data folder. Names are plain file names: anything with a
// path separator, "..", empty or absolute is refused (false / nullopt, logged).
// Only regular files count: a link, a folder or a device under a name is not
// followed, read, or written through. Writes are atomic: a crash leaves the
// old content or the new, never a mix.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class DataFolder {
public:
    // Creates the folder when missing.
    explicit DataFolder(std::filesystem::path root);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    bool Exists(std::string_view name) const;
    // Whole file; nullopt when missing or unreadable.
    std::optional<std::string> ReadText(std::string_view name) const;
    // A fresh temp file beside the target (created exclusively, so nothing
    // already there is followed), fsync, rename over it, fsync the folder.
    bool WriteText(std::string_view name, std::string_view utf8);
    // True when the file is gone afterwards (also when it was never there).
    bool Delete(std::string_view name);
    std::optional<std::filesystem::file_time_type> LastWriteTime(std::string_view name) const;
    // Atomically replaces `to`; false when `from` is missing.
    bool Rename(std::string_view from, std::string_view to);
    const std::filesystem::path& Root() const { return root_; }

    // Holds the folder for this program until the DataFolder goes: a second
    // program on the same folder is refused (false, `error` says which
    // process holds it). Claiming again within one program succeeds; a
    // folder that cannot hold a lock is used without one (logged). The
    // claim then removes the temporary files a killed program left behind.
    bool Claim(std::string& error);
    bool Claimed() const { return claimed_; }
    // The name of the lock file and whether a name is one of our temp files.
    static constexpr const char* kLockName = ".lingtai.lock";
    static bool IsTempName(std::string_view name);

    // The game's folder; without SetMain, SDL's pref path for the app.
    static DataFolder& Main();
    static void SetMain(std::shared_ptr<DataFolder> folder);

    static bool IsValidName(std::string_view name);

private:
    std::optional<std::filesystem::path> PathFor(std::string_view name, const char* op) const;
    bool SyncFolder() const;

    void RemoveStaleTempFiles();

    std::filesystem::path root_;
    bool claimed_ = false;
    uint64_t claimDev_ = 0;  // the claimed folder's identity
    uint64_t claimIno_ = 0;
};

}  // namespace eng
