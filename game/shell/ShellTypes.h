#pragma once
// Small enums shared across the game shell.

namespace lingtai {

// Also the number of the field that holds the language's text on each line
// of a text asset.
enum class LanguageId : int { cn = 1, en = 2, tc = 3, jp = 4, count = 5 };

// The player's number display format. NULL_ means "setting not read yet";
// it carries a trailing underscore because NULL is a C macro.
enum class NumberFormat : int { kxjs = 0, yi = 1, nohandle = 2, NULL_ = 3 };

// Interface sounds.
enum class SoundId : int { bgm = 0, cell = 1, btn_func = 2, btn = 3, back = 4, finish = 5 };

// The two currencies: spirit stones and immortal jade.
enum class CurrencyType : int { lingshi = 0, xianyu = 1 };

// The red-dot badges of the main screen's buttons.
enum class BadgeId : int { archive = 0, fansghi = 1, ads_ls = 2, ads_xy = 3, boss = 4 };

}  // namespace lingtai
