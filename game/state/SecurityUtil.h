#pragma once
// Security helpers of the game state: the banned-word filter for the names a
// player types, and the save codec (MD5 digest, DES-CBC with PKCS7, Base64)
// with the outer format every save file shares.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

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

    // The text without the white space (every Unicode kind, full-width
    // included) and the invisible zero-width marks at its two ends; a name
    // that trims to nothing is blank.
    static std::string TrimSpaces(std::string_view text);

    // The built-in list, in its fixed order.
    static std::span<const std::string_view> BannedWords();

    // ---- save codec ----
    // Cipher configuration of the save files: one key text per file kind (only
    // its first 8 characters count) and the IV (8 bytes). Shipped with the game
    // in the asset config/save.xml; never logged.
    struct SaveKeys {
        std::string slotKey;
        std::string globalKey;
        std::string iv;
    };
    // Loaded once from the asset; the built-in values when it is missing or damaged.
    static const SaveKeys& Keys();
    // The cipher configuration of an asset's text (nullopt text: missing). A
    // missing or damaged configuration gives the built-in values, logged.
    static SaveKeys ParseSaveKeys(const std::optional<std::string>& xmlText);
    static SaveKeys DefaultSaveKeys();

    // 32 lower-case hex digits of the MD5 of the UTF-8 bytes.
    static std::string Md5Hex(std::string_view text);
    // Base64 of the DES-CBC cipher text (PKCS7) under the key text's first 8
    // characters. nullopt (logged) when the key is not 8 characters of 8 bytes:
    // the caller must not store the plain text instead.
    static std::optional<std::string> DesEncrypt(std::string_view plain, std::string_view keyText);
    // The inverse. Text that is not Base64, a wrong key or bad padding gives
    // the input back with one error line: plain save texts read as they are.
    static std::string DesDecrypt(std::string_view base64, std::string_view keyText);

    // ---- outer format of a save text ----
    // body (root opening tag, attributes, children each followed by a line
    // break) + digest element + closing root tag; the last two are the tail.
    static constexpr int kDigestTailLength = 58;
    static constexpr int kRootTagLength = 8;
    static constexpr const char* kDigestTag = "sign";
    static constexpr const char* kDigestAttr = "md5";
    // The whole save text of a body under a root tag of kRootTagLength characters.
    static std::string SealSaveText(std::string_view body, std::string_view rootTag);
    // The same in place: appends the digest element and the closing root tag.
    static void AppendDigestTail(std::string& body, std::string_view rootTag);
    // Decrypts a file's text and checks it: 0 with the parsed document and its
    // root; −1 too short, not XML or another root tag; −2 digest mismatch, a
    // root without children or a last child without the digest attribute.
    static int OpenSaveText(std::string_view fileText, std::string_view keyText, std::string_view rootTag,
                            pugi::xml_document& doc, pugi::xml_node& root);
};

}  // namespace lingtai
