/*
 * Does two separate jobs. The first half trims texts and masks listed words in them, working on
 * decoded characters so that letter case and gaps can be handled one character at a time. The
 * second half is the save codec: a body gets a digest tail, is encrypted with DES and turned into
 * Base64, and OpenSaveText goes back through those steps and checks the digest. Keys is filled
 * once and serves both directions, so one configuration holds for the whole run.
 */
#include "game/state/SecurityUtil.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <vector>

namespace lingtai {

namespace {

// Our own words first, then those of the public lists that the build
// writes from game/state/wordlists.
constexpr std::string_view kOwnBannedWords[] = {
#include "game/state/BannedWords.inc"
};
constexpr std::string_view kPublicBannedWords[] = {
#include "PublicBannedWords.inc"
};

// Bytes that are not part of valid UTF-8 travel as U+DC80..U+DCFF (values no
// valid sequence decodes to) and are written back as the same byte.
constexpr char32_t kStrayByteBase = 0xDC00;

std::u32string Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        // Read before the call because NextUtf8 moves i. The loop has no step of its own and
        // relies on i moving past a bad byte too. A stray 0xFF becomes U+DCFF, which Encode turns
        // back into 0xFF.
        const auto b0 = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        out.push_back(eng::NextUtf8(s, i, cp) ? cp : kStrayByteBase + b0);
    }
    return out;
}

std::string Encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (const char32_t c : s) {
        if (c >= kStrayByteBase + 0x80 && c <= kStrayByteBase + 0xFF) {
            out.push_back(static_cast<char>(c - kStrayByteBase));
        } else {
            eng::AppendUtf8(out, c);
        }
    }
    return out;
}

// Upper-case mapping for the scripts a name is likely to use: Latin (basic,
// Latin-1 and full-width), Greek and Cyrillic. Everything else maps to itself.
char32_t Fold(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0x80) return c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    // Both small sigmas share one capital. This test has to precede the range below, which would
    // turn 0x3C2 into the unassigned 0x3A2.
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x3B1 && c <= 0x3C9) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;
    return c;
}

bool IsSpace(char32_t c) {
    return c == U' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Marks that take no room and show nothing: a name made of them looks blank.
bool IsInvisible(char32_t c) {
    return c == 0x180E || (c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF;
}

std::u32string RemoveAll(std::u32string s, std::u32string_view part) {
    // An empty part would be found at the same place forever, so it is sorted out first.
    if (part.empty()) return s;
    std::u32string out;
    out.reserve(s.size());
    size_t pos = 0;
    while (true) {
        const size_t hit = s.find(part, pos);
        if (hit == std::u32string::npos) break;
        out.append(s, pos, hit - pos);
        pos = hit + part.size();
    }
    out.append(s, pos, std::u32string::npos);
    return out;
}

// Finds w (already folded) in text: each character's first occurrence after
// the previous match, never going back. Returns [first, last] or false.
bool Search(const std::u32string& text, const std::u32string& w, int maxGap, size_t& first, size_t& last) {
    const int64_t n = static_cast<int64_t>(text.size());
    int64_t lastPos = -1;
    int64_t firstPos = -1;
    for (size_t i = 0; i < w.size(); ++i) {
        if (lastPos + 1 >= n) return false;
        int64_t t = -1;
        for (int64_t p = lastPos + 1; p < n; ++p) {
            if (Fold(text[static_cast<size_t>(p)]) == w[i]) {
                t = p;
                break;
            }
        }
        if (t < 0) return false;
        // maxGap counts the characters allowed between two matched ones; the first letter may
        // stand anywhere. For the word AB and maxGap 1, "a-b" has a distance of 2 and passes,
        // while "a--b" has 3 and fails.
        if (i > 0 && t - lastPos > static_cast<int64_t>(maxGap) + 1) return false;
        if (firstPos < 0) firstPos = t;
        lastPos = t;
    }
    // Needs a non-empty w: with an empty one firstPos would still be -1, which is why FilterWords
    // skips empty words.
    first = static_cast<size_t>(firstPos);
    last = static_cast<size_t>(lastPos);
    return true;
}

}  // namespace

std::string SecurityUtil::TrimSpaces(std::string_view text) {
    const std::u32string s = Decode(text);
    // Unlike the trim in FilterWords, this also takes off invisible marks. Those between visible
    // characters stay, and a text made of nothing else comes back empty.
    const auto blank = [](char32_t c) { return IsSpace(c) || IsInvisible(c); };
    size_t b = 0;
    size_t e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return Encode(std::u32string_view(s).substr(b, e - b));
}

// Built on the first call and kept for the rest of the run, so the span stays valid. The first
// spelling wins: after "Bad", a later "BAD" is dropped.
std::span<const std::string_view> SecurityUtil::BannedWords() {
    // A word already listed, in any letter case, is not listed again.
    static const std::vector<std::string_view> merged = [] {
        std::vector<std::string_view> words;
        std::set<std::u32string> seen;
        const auto add = [&](std::string_view w) {
            std::u32string f = Decode(w);
            for (char32_t& c : f) c = Fold(c);
            if (seen.insert(std::move(f)).second) words.push_back(w);
        };
        for (std::string_view w : kOwnBannedWords) add(w);
        for (std::string_view w : kPublicBannedWords) add(w);
        return words;
    }();
    return merged;
}

bool SecurityUtil::FilterWords(std::string_view text, std::string& result, int maxGap, bool checkOnly, bool trim,
                               std::string_view mask) {
    return FilterWords(text, result, maxGap, checkOnly, trim, mask, BannedWords());
}

bool SecurityUtil::FilterWords(std::string_view text, std::string& result, int maxGap, bool checkOnly, bool trim,
                               std::string_view mask, std::span<const std::string_view> words) {
    // text is decoded before result is assigned, so it may be a view of result; mask and the words
    // are read afterwards and may not.
    std::u32string s = Decode(text);
    if (trim) {
        size_t b = 0;
        size_t e = s.size();
        while (b < e && IsSpace(s[b])) ++b;
        while (e > b && IsSpace(s[e - 1])) --e;
        s = s.substr(b, e - b);
    }
    // With checkOnly a hit returns at once, and this trimmed but unmasked text is what the caller
    // gets.
    result = Encode(s);

    const std::u32string maskText = Decode(mask);
    bool found = false;
    for (const std::string_view word : words) {
        // The mask is taken out of the word so that masks put in earlier are not matched as part
        // of it. With mask "*", the word "a*b" is searched as "ab"; a word made of masks alone
        // becomes empty and is skipped.
        std::u32string w = RemoveAll(Decode(word), maskText);
        if (w.empty()) continue;
        std::transform(w.begin(), w.end(), w.begin(), Fold);

        // Each legitimate round hides at least one unmasked character, so the
        // text's length bounds the rounds; a mask that the word itself can
        // match again would otherwise never end.
        size_t roundsLeft = s.size() + 1;
        size_t first = 0;
        size_t last = 0;
        while (Search(s, w, maxGap, first, last)) {
            if (checkOnly) return true;
            found = true;
            std::u32string masked;
            masked.reserve(s.size() + (last - first + 1) * maskText.size());
            masked.append(s, 0, first);
            // Characters in the gaps are hidden as well, each by one whole mask: with "*", the
            // match "a-b" turns into "***". Later words are searched in this masked text.
            for (size_t k = first; k <= last; ++k) masked.append(maskText);
            masked.append(s, last + 1, std::u32string::npos);
            // RemoveAll compares exact case, so with mask "x" the word "X" survives and matches
            // its own mask. The text "X" becomes "x" in the first round; the second changes
            // nothing and ends here.
            if (masked == s || roundsLeft-- == 0) {
                eng::LogError("name filter: mask \"{}\" keeps matching \"{}\"; stopped", mask, word);
                s = std::move(masked);
                break;
            }
            s = std::move(masked);
        }
    }
    result = Encode(s);
    return found;
}

}  // namespace lingtai

// ---- save codec -------------------------------------------------------------

#include "engine/codec/Base64.h"
#include "engine/codec/DesCbc.h"
#include "engine/codec/Md5.h"
#include "engine/core/Assets.h"

#include <pugixml.hpp>

namespace lingtai {

namespace {

// DES takes 8 key bytes and works on blocks of 8, so the same number checks the length of the
// initial vector.
constexpr size_t kKeyChars = 8;
constexpr const char* kSaveConfigAsset = "config/save.xml";

// The first `count` UTF-8 characters of `text`; nullopt when it has fewer.
std::optional<std::string_view> FirstChars(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count; ++n) {
        if (i >= text.size()) return std::nullopt;
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte alone gives the length; a byte that cannot start a sequence counts as one
        // character.
        const size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        i = std::min(text.size(), i + len);
    }
    return text.substr(0, i);
}

std::optional<std::string> HexToBytes(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

// The 8 key bytes of a key text, or nullopt.
std::optional<std::string_view> KeyBytes(std::string_view keyText) {
    // Characters past the eighth are ignored. A letter of two bytes plus seven plain ones makes 8
    // characters but 9 bytes, and is refused.
    auto key = FirstChars(keyText, kKeyChars);
    if (!key || key->size() != kKeyChars) return std::nullopt;
    return key;
}

}  // namespace

SecurityUtil::SaveKeys SecurityUtil::DefaultSaveKeys() {
    return SaveKeys{"Ltai#Sv8", "LtaiGl0b", std::string("\x5a\x3c\x1e\x7f\x42\x9d\x0b\x66", 8)};
}

SecurityUtil::SaveKeys SecurityUtil::ParseSaveKeys(const std::optional<std::string>& xmlText) {
    if (!xmlText) {
        eng::LogError("save cipher: no {}; using the built-in configuration", kSaveConfigAsset);
        return DefaultSaveKeys();
    }
    pugi::xml_document doc;
    // A document that does not parse gives a null node, whose attributes are null and read as "",
    // so each kind of damage ends in the one check below.
    const pugi::xml_node root = doc.load_buffer(xmlText->data(), xmlText->size()) ? doc.child("save") : pugi::xml_node();
    const pugi::xml_attribute slot = root.attribute("slotkey");
    const pugi::xml_attribute global = root.attribute("globalkey");
    const auto iv = HexToBytes(root.attribute("iv").value());
    // One bad value brings back all three built-in ones, so keys from two sources are not mixed.
    // HexToBytes accepts an empty text, hence the size check.
    if (!slot || !global || !KeyBytes(slot.value()) || !KeyBytes(global.value()) || !iv || iv->size() != kKeyChars) {
        eng::LogError("save cipher: {} is damaged; using the built-in configuration", kSaveConfigAsset);
        return DefaultSaveKeys();
    }
    return SaveKeys{slot.value(), global.value(), *iv};
}

const SecurityUtil::SaveKeys& SecurityUtil::Keys() {
    static const SaveKeys keys = ParseSaveKeys(eng::Assets::ReadText(kSaveConfigAsset));
    return keys;
}

std::string SecurityUtil::Md5Hex(std::string_view text) { return eng::Md5::HexDigest(text); }

std::optional<std::string> SecurityUtil::DesEncrypt(std::string_view plain, std::string_view keyText) {
    const auto key = KeyBytes(keyText);
    std::optional<std::string> cipher = key ? eng::DesCbc::Encrypt(plain, *key, Keys().iv) : std::nullopt;
    if (!cipher) {
        eng::LogError("save cipher: cannot encrypt (the key is not 8 characters of one byte)");
        return std::nullopt;
    }
    return eng::Base64::Encode(*cipher);
}

std::string SecurityUtil::DesDecrypt(std::string_view base64, std::string_view keyText) {
    const char* failure = nullptr;
    std::optional<std::string> plain;
    const auto key = KeyBytes(keyText);
    if (!key) {
        failure = "the key is not 8 characters of one byte";
    } else if (auto cipher = eng::Base64::Decode(base64); !cipher) {
        failure = "not Base64";
    } else if (plain = eng::DesCbc::Decrypt(*cipher, *key, Keys().iv); !plain) {
        failure = "wrong key, length or padding";
    }
    if (failure) {
        eng::LogError("save cipher: cannot decrypt: {}", failure);
        // The input comes back unchanged on failure, so the log is the one sign of it.
        // OpenSaveText therefore rests on its own checks of length, XML, root and digest.
        return std::string(base64);
    }
    return std::move(*plain);
}

std::string SecurityUtil::SealSaveText(std::string_view body, std::string_view rootTag) {
    std::string text;
    text.reserve(body.size() + kDigestTailLength);
    text.append(body);
    AppendDigestTail(text, rootTag);
    return text;
}

void SecurityUtil::AppendDigestTail(std::string& body, std::string_view rootTag) {
    // Taken before anything is appended, so it covers the body only. The bytes added below must
    // add up to kDigestTailLength for a root tag of the agreed length, or OpenSaveText would hash
    // a different stretch; even the line break counts.
    const std::string digest = Md5Hex(body);
    body.reserve(body.size() + kDigestTailLength);
    body.append("<").append(kDigestTag).append(" ").append(kDigestAttr).append("=\"");
    body.append(digest);
    body.append("\"/>\n</").append(rootTag).append(">");
}

int SecurityUtil::OpenSaveText(std::string_view fileText, std::string_view keyText, std::string_view rootTag,
                               pugi::xml_document& doc, pugi::xml_node& root) {
    root = pugi::xml_node();
    const std::string text = DesDecrypt(fileText, keyText);
    // Also keeps the subtraction below from wrapping around, as sizes are unsigned.
    if (text.size() < static_cast<size_t>(kDigestTailLength)) {
        eng::LogError("save {}: text too short ({} bytes)", rootTag, text.size());
        return -1;
    }
    const std::string digest = Md5Hex(std::string_view(text).substr(0, text.size() - kDigestTailLength));
    // doc takes its own copy of the text. parse_default drops text made of white space alone, so
    // the line break after the digest element does not become the last child looked up below.
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        eng::LogError("save {}: not XML ({} at byte {})", rootTag, parsed.description(), parsed.offset);
        return -1;
    }
    const pugi::xml_node element = doc.document_element();
    if (rootTag != element.name()) {
        eng::LogError("save {}: no {} root element", rootTag, rootTag);
        return -1;
    }
    const pugi::xml_node last = element.last_child();
    const pugi::xml_attribute sign = last.attribute(kDigestAttr);
    if (!last || !sign || digest != sign.value()) {
        eng::LogError("save {}: digest mismatch", rootTag);
        return -2;
    }
    // Set on success alone and owned by doc, which must outlive it. The digest element is still
    // inside; GlobalData::LoadText removes it before reading.
    root = element;
    return 0;
}

}  // namespace lingtai
