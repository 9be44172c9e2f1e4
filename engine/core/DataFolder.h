#pragma once
// The app's private data folder. Names are plain file names: anything with a
// path separator, "..", empty or absolute is refused (false / nullopt, logged).
// Writes are atomic: a crash leaves the old content or the new, never a mix.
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

    bool Exists(std::string_view name) const;
    // Whole file; nullopt when missing or unreadable.
    std::optional<std::string> ReadText(std::string_view name) const;
    // Temp file beside the target, fsync, rename over it, fsync the folder.
    bool WriteText(std::string_view name, std::string_view utf8);
    // True when the file is gone afterwards (also when it was never there).
    bool Delete(std::string_view name);
    std::optional<std::filesystem::file_time_type> LastWriteTime(std::string_view name) const;
    // Atomically replaces `to`; false when `from` is missing.
    bool Rename(std::string_view from, std::string_view to);
    const std::filesystem::path& Root() const { return root_; }

    // The game's folder; without SetMain, SDL's pref path for the app.
    static DataFolder& Main();
    static void SetMain(std::shared_ptr<DataFolder> folder);

    static bool IsValidName(std::string_view name);

private:
    std::optional<std::filesystem::path> PathFor(std::string_view name, const char* op) const;
    bool SyncFolder() const;

    std::filesystem::path root_;
};

}  // namespace eng
