#pragma once
// Security helpers of the game state: the banned-word filter for the names a
// player types (the save codec joins this class later).
#include <span>
#include <string>
#include <string_view>

namespace lingtai {

class SecurityUtil {
public:
    // Mask the character-creation panel uses. Never a letter: matching ignores
    // case, so a letter mask could be matched again by the word it hides.
    static constexpr std::string_view kNameMask = "*";

    // Hides every banned word found in `text`: a word counts when its
    // characters occur in order, each at most `maxGap` characters after the
    // previous one, ignoring letter case; every character from the word's
    // first to its last match (gaps included) becomes one copy of `mask`.
    // `checkOnly` stops at the first word found and leaves the text as it is;
    // `trim` drops leading and trailing white space first. Returns whether a
    // word was found; `result` receives the filtered text. Works on Unicode
    // characters of UTF-8 text; stray bytes pass through unchanged.
    static bool FilterWords(std::string_view text, std::string& result, int maxGap, bool checkOnly, bool trim,
                            std::string_view mask);
    // The same against a given list.
    static bool FilterWords(std::string_view text, std::string& result, int maxGap, bool checkOnly, bool trim,
                            std::string_view mask, std::span<const std::string_view> words);

    // The built-in list, in its fixed order.
    static std::span<const std::string_view> BannedWords();
};

}  // namespace lingtai
