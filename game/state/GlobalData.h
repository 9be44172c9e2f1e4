#pragma once
// The install-wide records shared by every save slot (extra slots unlocked
// and the three reincarnation records), their file, and the names of all
// save files in the data folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace pugi {
class xml_node;
}

namespace lingtai {

class GlobalData {
public:
    static constexpr const char* kTag = "gamewide";
    static constexpr const char* kAttrExtraSlots = "slots";
    static constexpr const char* kAttrLhLvl = "lvl";
    static constexpr const char* kAttrLhAge = "age";
    static constexpr const char* kAttrLhTianjie = "tianjie";
    // Suffix of an unreadable install-wide file moved aside.
    static constexpr const char* kDamagedSuffix = ".damaged";
    static constexpr int kSlotCount = 20;

    GlobalData() = default;

    // Reads the install-wide file: 0 read, −1 missing or unreadable, −2 digest
    // mismatch. A file that exists but does not read is moved aside (logged),
    // so the next save cannot overwrite the records it may still hold.
    int Load();
    // Writes the install-wide file; false (logged) when it could not be written.
    bool Save() const;
    // The reading of a file's text, without the file: records only rise,
    // extraSlots is set; nothing changes on a negative result.
    int LoadText(std::string_view fileText);
    // The plain save text (before the cipher).
    std::string ToSaveText() const;
    // The file's element: the records as attributes, none that is 0.
    void WriteXml(pugi::xml_node parent) const;
    // Reads the element: records only rise, extraSlots is set; false (and
    // nothing changed) when a value does not read or is given twice.
    bool LoadXml(const pugi::xml_node& element);

    int32_t GetLhLvl() const { return static_cast<int32_t>(lh_lvl); }
    void RaiseLhLvl(int32_t value);
    int64_t GetLhAge() const { return lh_age; }
    void RaiseLhAge(int64_t value);
    int64_t GetLhTianjie() const { return lh_tianjie; }
    void RaiseLhTianjie(int64_t value);

    static std::string GetTag() { return kTag; }
    static int GetDigestTailLength();

    // ---- save file names ----
    // Names inside the data folder (what DataFolder takes); the Path forms
    // join them to the folder.
    static std::string GetBaseName() { return "lingtai"; }
    static std::string GetSlotFileName(int32_t slot);
    static std::string GetOldSlotFileName(int32_t slot);
    static std::string GetGlobalFileName();
    static std::filesystem::path MakePath(std::string_view fileName);
    static std::filesystem::path GetSlotPath(int32_t slot) { return MakePath(GetSlotFileName(slot)); }
    static std::filesystem::path GetOldSlotPath(int32_t slot) { return MakePath(GetOldSlotFileName(slot)); }
    static std::filesystem::path GetGlobalPath() { return MakePath(GetGlobalFileName()); }
    static void DeleteSlotFile(int32_t slot);
    static void DeleteOldSlotFile(int32_t slot);

    // Save slots unlocked beyond the first; read and raised by the title screen.
    int32_t extraSlots = 0;

private:
    void MoveAside();

    int64_t lh_lvl = 0;
    int64_t lh_age = 0;
    int64_t lh_tianjie = 0;
};

}  // namespace lingtai
