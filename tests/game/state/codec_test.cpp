// The save codec: digest, cipher, and the outer format shared by every save file.
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/state/SecurityUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace lingtai {
namespace {

using ::testing::HasSubstr;

// Collects log lines for as long as the object lives. The logger holds a plain pointer to the
// vector, so the destructor must detach it before the vector is destroyed. Captures do not nest:
// when an inner one ends, it switches capturing off altogether.
class LogCapture {
public:
    LogCapture() { eng::Log::SetCapture(&lines); }
    ~LogCapture() { eng::Log::SetCapture(nullptr); }
    std::vector<std::string> lines;
};

// Eight ASCII characters, so its character count and its byte count agree, as the cipher requires.
const std::string kSlotKey = "Ltai#Sv8";

// The digest of no bytes is well defined and must not be treated as an error; the second row shows
// that the UTF-8 bytes are hashed, six for these two characters.
TEST(SaveCodec, Md5HexOfUtf8Bytes) {
    EXPECT_EQ(SecurityUtil::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(SecurityUtil::Md5Hex("灵台"), "c0874deb5af19f077ddc2c64868641ba");
}

TEST(SaveCodec, CipherMatchesTheShippedFormat) {
    // Pinned cipher texts: a change of key, IV, mode or padding would make
    // every existing save unreadable.
    EXPECT_EQ(SecurityUtil::DesEncrypt("lingtai", kSlotKey), "RRbRsVh1oFg=");
    // 13 ASCII bytes plus 6 for the two Chinese characters make 19, padded to 24, which Base64
    // writes as 32 characters.
    EXPECT_EQ(SecurityUtil::DesEncrypt("lingtai save 灵台", kSlotKey), "KtSPBfWEToBiwvuELLz5jCEVxOtsDteG");
    // Empty text still gets a full block of padding, so the result is 8 bytes or 12 Base64
    // characters, not an empty string.
    EXPECT_EQ(SecurityUtil::DesEncrypt("", "LtaiGl0b"), "g+h0jFQ2in0=");
    // Only the first 8 characters of a key text count.
    EXPECT_EQ(SecurityUtil::DesEncrypt("lingtai", kSlotKey + "extra"), "RRbRsVh1oFg=");
}

TEST(SaveCodec, DecryptInvertsEncrypt) {
    // The lengths cover the padding edges: nothing, one byte, and exact multiples of the 8-byte
    // block. Sixteen bytes of value 8 look like padding themselves, so only the block that was
    // added may be removed. The last text needs its explicit length because it starts with a NUL.
    for (std::string text : {std::string(), std::string("x"), std::string(8, 'a'), std::string(16, '\x08'),
                             std::string("<gameslot year=\"3\">灵台\n</gameslot>"), std::string("\0\xff\x01", 3)}) {
        const auto cipher = SecurityUtil::DesEncrypt(text, kSlotKey);
        // Has to stop the test on failure, since the optional is dereferenced next.
        ASSERT_TRUE(cipher) << text;
        EXPECT_EQ(SecurityUtil::DesDecrypt(*cipher, kSlotKey), text);
    }
}

TEST(SaveCodec, EncryptRefusesKeysThatAreNotEightSingleBytes) {
    LogCapture log;
    // Too short, and 8 characters that take 24 bytes.
    EXPECT_FALSE(SecurityUtil::DesEncrypt("secret", "short"));
    EXPECT_FALSE(SecurityUtil::DesEncrypt("secret", "灵台灵台灵台灵台"));
    ASSERT_EQ(log.lines.size(), 2u);
    // A refusal is logged as an error, but the text that was to be encrypted must not appear in
    // the log.
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.rfind("E ", 0), 0u) << line;
        EXPECT_THAT(line, ::testing::Not(HasSubstr("secret")));
    }
}

TEST(SaveCodec, DecryptFailureGivesTheInputBackWithOneLogLine) {
    const std::string valid = *SecurityUtil::DesEncrypt("lingtai save", kSlotKey);
    struct Case {
        std::string input, key;
    };
    // The rows fail at different stages: Base64 decoding, block length (3 bytes is no multiple of
    // 8), padding, and the key itself.
    for (const Case& c : {Case{"not base64 at all!", kSlotKey}, Case{"<gameslot/>", kSlotKey},
                          Case{valid, "LtaiGl0b"} /* other key: bad padding */, Case{"QUJD", kSlotKey} /* 3 bytes */,
                          Case{valid, "short"}}) {
        // A fresh capture per row makes the count of one line apply to that row alone.
        LogCapture log;
        // Returning the input unchanged is what lets a plain XML save open through the same path
        // as an encrypted one.
        EXPECT_EQ(SecurityUtil::DesDecrypt(c.input, c.key), c.input);
        ASSERT_EQ(log.lines.size(), 1u) << c.input;
        EXPECT_THAT(log.lines[0], HasSubstr("cannot decrypt"));
        // The key must stay out of the log, even when it is the reason for the failure.
        EXPECT_THAT(log.lines[0], ::testing::Not(HasSubstr(c.key)));
    }
}

// The config and the built-in values must agree, because damaged config text falls back to the
// built-in ones and saves have to stay readable either way.
TEST(SaveCodec, KeysComeFromTheShippedConfigWithTheBuiltInValues) {
    const auto shipped = SecurityUtil::ParseSaveKeys(eng::Assets::ReadText("config/save.xml"));
    const auto builtIn = SecurityUtil::DefaultSaveKeys();
    EXPECT_EQ(shipped.slotKey, builtIn.slotKey);
    EXPECT_EQ(shipped.globalKey, builtIn.globalKey);
    EXPECT_EQ(shipped.iv, builtIn.iv);
    EXPECT_EQ(builtIn.iv, std::string("\x5a\x3c\x1e\x7f\x42\x9d\x0b\x66", 8));
    EXPECT_NE(builtIn.slotKey, builtIn.globalKey);

    const auto custom =
        SecurityUtil::ParseSaveKeys(std::string(R"(<save slotkey="abcdefgh" globalkey="12345678" iv="0011223344556677"/>)"));
    EXPECT_EQ(custom.slotKey, "abcdefgh");
    // The attribute is hexadecimal, two digits a byte, so 16 digits give 8 bytes. The length is
    // passed explicitly because the first byte is zero.
    EXPECT_EQ(custom.iv, std::string("\x00\x11\x22\x33\x44\x55\x66\x77", 8));

    LogCapture log;
    // The last two rows carry a valid slot key and a bad iv, yet the built-in slot key is
    // expected: one bad attribute rejects the whole set instead of mixing custom and built-in
    // values.
    for (std::optional<std::string> damaged :
         {std::optional<std::string>(), std::optional<std::string>("<save"),
          std::optional<std::string>(R"(<save slotkey="short" globalkey="12345678" iv="0011223344556677"/>)"),
          std::optional<std::string>(R"(<save slotkey="abcdefgh" globalkey="12345678" iv="00112233"/>)"),
          std::optional<std::string>(R"(<save slotkey="abcdefgh" globalkey="12345678" iv="zz11223344556677"/>)")}) {
        EXPECT_EQ(SecurityUtil::ParseSaveKeys(damaged).slotKey, builtIn.slotKey);
    }
    // One line for each of the five damaged inputs.
    EXPECT_EQ(log.lines.size(), 5u);
}

// ---- outer format ----

constexpr const char* kTag = "gameslot";

// The body keeps its root element open; sealing appends the digest element and the closing tag.
std::string Sealed(std::string_view body) { return SecurityUtil::SealSaveText(body, kTag); }

// Returns only the result code, since the node is useless once the local document is gone. On the
// way it checks for each call that a root is handed out exactly when the result is 0.
int Open(std::string_view fileText, std::string_view key = kSlotKey, std::string_view tag = kTag) {
    pugi::xml_document doc;
    pugi::xml_node root;
    const int r = SecurityUtil::OpenSaveText(fileText, key, tag, doc, root);
    EXPECT_EQ(r == 0, static_cast<bool>(root));
    return r;
}

TEST(SaveFormat, TailIsFixedLength) {
    for (std::string_view body : {"<gameslot>", "<gameslot year=\"1\"><a/>\n<b x=\"2\"/>\n"}) {
        const std::string text = Sealed(body);
        // The tail length does not depend on the body, so the body can be separated from it by
        // length alone, and the digest covers exactly the bytes before it.
        ASSERT_EQ(text.size(), body.size() + SecurityUtil::kDigestTailLength);
        EXPECT_EQ(text.substr(0, body.size()), body);
        EXPECT_THAT(text, HasSubstr(SecurityUtil::Md5Hex(body)));
        EXPECT_THAT(text, ::testing::EndsWith("</gameslot>"));
    }
}

TEST(SaveFormat, ReadResults) {
    const std::string body = "<gameslot year=\"12\"><tick daynum=\"3\"/>\n";
    const std::string good = Sealed(body);
    std::string changed = good;
    // Turns year 12 into 72. Length and XML stay valid, so only the digest can notice.
    changed[changed.find("12")] = '7';
    const std::string otherRoot = SecurityUtil::SealSaveText("<gamewide>", "gamewide");
    std::string noDigestAttr = good;
    // The new attribute name has the same length, so the text still passes the length check.
    noDigestAttr.replace(noDigestAttr.find("md5="), 4, "mdx=");
    // A root whose only child is not the digest: passes the length, fails the digest.
    const std::string childless = "<gameslot>" + std::string(60, ' ') + "</gameslot>";
    // The closing tag is 11 characters long, so the extra text lands between the digest element
    // and that tag.
    const std::string textLast = good.substr(0, good.size() - 11) + "tail</gameslot>";

    // Expected codes: 0 when the save opens, -1 when the text cannot be read as a save with this
    // root, -2 when it can but the digest does not confirm it.
    struct Case {
        const char* what;
        std::string fileText;
        int expected;
    };
    // In the truncated cipher row, 40 Base64 characters decode to 30 bytes, which is no multiple
    // of 8. Decryption then hands back the cipher text, which is not XML, so the result is -1 and
    // not -2.
    const Case cases[] = {
        {"encrypted", *SecurityUtil::DesEncrypt(good, kSlotKey), 0},
        {"plain XML", good, 0},
        {"one body character changed", *SecurityUtil::DesEncrypt(changed, kSlotKey), -2},
        {"truncated", good.substr(0, 57), -1},
        {"truncated cipher", SecurityUtil::DesEncrypt(good, kSlotKey)->substr(0, 40), -1},
        {"empty", "", -1},
        {"not XML", std::string(80, 'x'), -1},
        {"not closed", good.substr(0, good.size() - 1), -1},
        {"another root tag", otherRoot, -1},
        {"root without children", childless, -2},
        {"last child without the digest attribute", noDigestAttr, -2},
        {"text after the digest element", textLast, -2},
        {"the other file kind's key", *SecurityUtil::DesEncrypt(good, "LtaiGl0b"), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Open(c.fileText), c.expected) << c.what;
}

TEST(SaveFormat, DigestComparisonIsCaseSensitive) {
    const std::string body = "<gameslot>";
    std::string text = Sealed(body);
    const std::string digest = SecurityUtil::Md5Hex(body);
    const auto at = text.find(digest);
    // Raises one hex letter to upper case and stops. The value would be the same number, but the
    // comparison is by exact characters.
    for (size_t i = 0; i < digest.size(); ++i) {
        if (digest[i] >= 'a' && digest[i] <= 'f') {
            text[at + i] = static_cast<char>(digest[i] - 'a' + 'A');
            break;
        }
    }
    EXPECT_EQ(Open(text), -2);
}

}  // namespace
}  // namespace lingtai
