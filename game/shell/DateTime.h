#pragma once
// Calendar dates and times of the game's zone: the network time, the save
// and start times of a slot and the day number of the daily reset.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace lingtai {

// A calendar date and time, millisecond resolution, no zone attached.
using DateTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::milliseconds>;

// 0001-01-01 00:00:00: "no time".
DateTime DateTimeMin();
// 9999-12-31 23:59:59: the last time the saves' four-digit years hold.
DateTime DateTimeMax();
DateTime MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// "yyyy-MM-dd HH:mm:ss" (milliseconds dropped).
// A time outside [DateTimeMin, DateTimeMax] is written as the nearer of the
// two, so every text it gives reads back.
std::string FormatDateTime(DateTime t);
// Reads FormatDateTime's text (also with a 'T' between date and time).
std::optional<DateTime> ParseDateTime(std::string_view text);
// year × 10000 + month × 100 + day.
int DayNumberOf(DateTime t);
// "Sun, 06 Nov 1994 08:49:37 <zone>", names matched without regard to case;
// the day name must agree with the date. The time is returned as written.
std::optional<DateTime> ParseRfc1123Date(std::string_view text, std::string_view zone);

}  // namespace lingtai
