/*
 * Makes slot-list rows in their add-slot state and formats file times as local text, empty if
 * conversion fails.
 */
#include "game/screens/ui/SaveSlotItem.h"

#include <chrono>
#include <ctime>
#include <fmt/format.h>

namespace lingtai {

std::shared_ptr<SaveSlotItem> SaveSlotItem::MakeAddSlotRow() {
    auto row = std::make_shared<SaveSlotItem>();
    row->empty = true;
    row->slotRow = false;
    return row;
}

std::string SaveSlotItem::FormatWriteTime(std::filesystem::file_time_type t) {
    // The file clock may count from another epoch, so to_time_t needs system time.
    const auto sys = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(t));
    const std::time_t secs = std::chrono::system_clock::to_time_t(sys);
    std::tm local{};
    if (!localtime_r(&secs, &local)) return {};
    // tm_year counts from 1900 and tm_mon from 0: 124 and 0 print as 2024-01.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace lingtai
