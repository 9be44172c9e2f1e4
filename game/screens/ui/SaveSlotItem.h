#pragma once
// One row of the title screen's slot list: a save slot (filled or empty) or
// the row that unlocks one more slot. Built anew on every rebuild.
#include "game/shell/ListItemData.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace lingtai {

class SaveSlotItem : public ListItemData {
public:
    // Every row starts as the add-slot row; slot rows then set slotRow.
    static std::shared_ptr<SaveSlotItem> MakeAddSlotRow();

    // A file time as the player reads it: local "yyyy-MM-dd HH:mm:ss".
    static std::string FormatWriteTime(std::filesystem::file_time_type t);

    // The slot file's last write time (filled slots only).
    std::filesystem::file_time_type lastWriteTime{};
    // Slot index 0..19; on the add-slot row the number of the last slot row.
    int32_t slotNumber = 0;
    std::string timeText;
    // No file (always true on the add-slot row).
    bool empty = true;
    bool slotRow = false;
};

}  // namespace lingtai
