/*
 * Checks how numbered text lines are loaded, looked up, formatted and drawn at random, first on
 * small hand-written tables and then on the shipped assets. The table is static, so the fixtures
 * clear it around each test, and they capture the log because refused input is reported there as
 * well as through the return value. The shipped-asset test compares the files with the declared
 * ids and slots, using the helpers at the top to read and try out each format. A last test scans
 * source files and does not touch the table.
 */
#include "game/shell/TextTable.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/characters/CharacterTypes.h"
#include "game/shell/BigNum.h"
#include "game/shell/Util.h"
#include "game/state/SecurityUtil.h"
#include "tests/support/LogCaptureTest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace lingtai {
namespace {

// The slot numbers a format uses: {0}, {1:02} ... ("{{" is a brace, no slot).
std::set<int> SlotsOf(const std::string& text) {
    // Collects the digits right after each single opening brace and ignores what follows them. For
    // "{{a}} {1:02}" the double brace is skipped, then "1" is read up to the colon, giving {1}. A
    // slot used twice counts once, and a bare "{}" adds nothing.
    std::set<int> slots;
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '{') continue;
        if (k + 1 < text.size() && text[k + 1] == '{') {
            // Steps over the second brace too, otherwise "{{0}}" would be read as slot 0.
            ++k;
            continue;
        }
        size_t e = k + 1;
        while (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e]))) ++e;
        if (e > k + 1) slots.insert(std::stoi(text.substr(k + 1, e - k - 1)));
    }
    return slots;
}

// Formats `text` with `n` dummy arguments 1, 2, 3...
template <size_t... I>
std::string FormatWithDummies(const std::string& text, std::index_sequence<I...>) {
    // Each index becomes one argument, so a sequence of three passes 1, 2, 3 and an empty one
    // passes no arguments.
    return TextTable::FormatWith(text, static_cast<int>(I + 1)...);
}
// The number of arguments must be known at compile time, but the slot count comes from a table at
// run time. This builds one function per count and picks the one at index n.
template <size_t... N>
std::string FormatWithDummies(const std::string& text, int n, std::index_sequence<N...>) {
    using Fn = std::string (*)(const std::string&);
    // The pack expands to one lambda per N, so entry 2 formats with two arguments. The lambdas
    // capture nothing, which lets them convert to plain function pointers.
    static constexpr Fn kByCount[] = {
        [](const std::string& t) { return FormatWithDummies(t, std::make_index_sequence<N>()); }...};
    // Guards the array access below. A count outside the table fails the test instead of reading
    // past the end.
    if (n < 0 || n >= static_cast<int>(sizeof...(N))) {
        ADD_FAILURE() << "\"" << text << "\" formatted with " << n << " arguments";
        return {};
    }
    return kByCount[n](text);
}
std::string FormatWithDummies(const std::string& text, int n) {
    // Sixteen entries cover 0 to 15 arguments.
    return FormatWithDummies(text, n, std::make_index_sequence<16>());
}

// Gives each test an empty table and a log of its own. The table is cleared again afterwards, so
// loaded texts do not leak into tests that use other fixtures.
class TextTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextTable::Clear();
        eng::Log::SetCapture(&log_);
    }
    void TearDown() override {
        // The log holds a pointer to log_, which dies with the fixture, so the capture has to end
        // here.
        eng::Log::SetCapture(nullptr);
        TextTable::Clear();
    }
    // An error line starts with "E ", and the rfind from position 0 tests just that start. An
    // empty part matches any error line, which the shipped-asset test uses to ask for no errors at
    // all.
    bool LoggedError(std::string_view part) const {
        for (const auto& line : log_) {
            if (line.rfind("E ", 0) == 0 && line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> log_;
};

TEST_F(TextTableTest, LinesResolveByIdAcrossBothHalves) {
    // Five lines, ids 0 to 4: halves of 2 and 3; the last id sits in the
    // second half. Txt::GameTitle (9) lies past the table.
    const char* asset =
        "0|零|zero|零t\n"
        "1|一\r\n"
        "2|上\\n下|up\\ndown\n"
        "3|三|three|叁|さん\n"
        "4|四";
    // Loading returns 0 when the table was accepted and -1 when it was refused.
    ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "t", asset, TextTable::Pool::texts), 0);
    EXPECT_EQ(TextTable::TextCount(), 5);

    struct Case {
        LanguageId language;
        TxtId<0> id;
        std::string expected;
    };
    const Case cases[] = {
        {LanguageId::cn, Txt::None, "零"},
        {LanguageId::cn, Txt::MessageBoxTitle, "一"},  // a CRLF line ending is not part of the text
        {LanguageId::cn, Txt::ButtonConfirm, "上\n下"},
        {LanguageId::cn, Txt::ElementFeng, "四"},
        {LanguageId::cn, Txt::GameTitle, std::string(TextTable::kDefaultText)},
        {LanguageId::en, Txt::None, "zero"},
        {LanguageId::en, Txt::MessageBoxTitle, "一"},  // no English field: field 1
        {LanguageId::en, Txt::ButtonConfirm, "up\ndown"},
        {LanguageId::tc, Txt::None, "零t"},
        {LanguageId::jp, Txt::None, "零"},
        {LanguageId::jp, Txt::ButtonCancel, "さん"},
    };
    for (const Case& c : cases) {
        // The language is chosen while loading, so each case loads the asset again.
        ASSERT_EQ(TextTable::LoadFromText(c.language, "t", asset, TextTable::Pool::texts), 0);
        EXPECT_EQ(TextTable::GetText(c.id), c.expected)
            << "language " << static_cast<int>(c.language) << " id " << c.id.Value();
    }
}

TEST_F(TextTableTest, ShortOrMissingAssetKeepsTheTable) {
    EXPECT_EQ(TextTable::GetText(Txt::None), TextTable::kDefaultText) << "never filled";
    ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "good", "0|甲\n1|乙", TextTable::Pool::texts), 0);

    // Both inputs have fewer than two lines, the least a table accepts. The refusal must leave the
    // earlier table in place, so id 1 still answers with its old text.
    for (const char* bad : {"", "0|丙"}) {
        log_.clear();
        EXPECT_EQ(TextTable::LoadFromText(LanguageId::cn, "short.txt", bad, TextTable::Pool::texts), -1);
        EXPECT_TRUE(LoggedError("short.txt"));
        EXPECT_EQ(TextTable::GetText(Txt::MessageBoxTitle), "乙");
    }

    // With a valid root, the failure below comes from the asset name and not from the folder.
    eng::Assets::SetRoot(LINGTAI_TEST_ASSETS_DIR);
    log_.clear();
    EXPECT_EQ(TextTable::LoadTextAsset(LanguageId::cn, "no_such_asset.txt", TextTable::Pool::texts), -1);
    EXPECT_TRUE(LoggedError("no_such_asset.txt"));
    EXPECT_EQ(TextTable::GetText(Txt::None), "甲");
}

TEST_F(TextTableTest, LineWithoutTextFieldGivesTheDefaultAndIsLogged) {
    ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "t", "0|甲\n1\n2|丙", TextTable::Pool::texts), 0);
    EXPECT_EQ(TextTable::GetText(Txt::MessageBoxTitle), TextTable::kDefaultText);
    EXPECT_EQ(TextTable::GetText(Txt::ButtonConfirm), "丙");
    EXPECT_TRUE(LoggedError("line 1"));
}

TEST_F(TextTableTest, RandomNamesNeverPickLineZero) {
    // A surname out of range reads as the nameless text of the main table.
    ASSERT_EQ(test::LoadNumberedTexts(ToInt(Txt::Nameless) + 1, {{ToInt(Txt::Nameless), "无名"}}), 0);
    ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "s", "0|赵\n1|钱\n2|孙\n3|李\n4|周", TextTable::Pool::surnames), 0);
    std::set<int> seen;
    // With four possible results, 400 draws miss one of them with negligible probability, so the
    // exact set can be compared.
    for (int k = 0; k < 400; ++k) seen.insert(TextTable::RandomSurname());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(TextTable::GetSurname(4), "周");
    EXPECT_EQ(TextTable::GetSurname(5), "无名");
    EXPECT_EQ(TextTable::GetSurname(-1), "无名");

    // The same seed gives the same name again.
    eng::Random::InitState(77);
    const int first = TextTable::RandomSurname();
    eng::Random::InitState(77);
    EXPECT_EQ(TextTable::RandomSurname(), first);

    // Given names: one pool per gender flag, each over two halves.
    ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "m", "0|甲\n1|乙\n2|丙", TextTable::Pool::givenNamesFalse), 0);
    ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "f", "0|子\n1|丑", TextTable::Pool::givenNamesTrue), 0);
    EXPECT_EQ(TextTable::GetGivenName(false, 2), "丙");
    EXPECT_EQ(TextTable::GetGivenName(true, 1), "丑");
    // Past the end, a given name falls back to the general default, while a surname falls back to
    // the nameless text.
    EXPECT_EQ(TextTable::GetGivenName(true, 2), TextTable::kDefaultText);
    for (int k = 0; k < 50; ++k) {
        // Three lines leave 1 and 2 to draw from, and the two-line pool below leaves nothing but
        // 1.
        const int i = TextTable::RandomGivenName(false);
        EXPECT_TRUE(i == 1 || i == 2) << i;
        EXPECT_EQ(TextTable::RandomGivenName(true), 1);
    }

    // An unfilled pool (a loaded one has at least two lines) answers index 1
    // with its default.
    TextTable::Clear();
    EXPECT_EQ(TextTable::RandomSurname(), 1);
    // Clear emptied the main table too, so the nameless text is itself the default here.
    EXPECT_EQ(TextTable::GetSurname(TextTable::RandomSurname()), TextTable::GetText(Txt::Nameless));
}

// Fills the main table with made-up lines and gives a few ids known formats, so the expected
// strings do not depend on the shipped assets.
class TextFormatTest : public TextTableTest {
protected:
    void SetUp() override {
        TextTableTest::SetUp();
        std::ostringstream asset;
        const std::pair<Txt, const char*> special[] = {
            {Txt::RatePerTicks, "{0}/{1}天"},   {Txt::CurrencyLingshi, "灵石"},     {Txt::LabelFormat, "{0}：{1}"},
            {Txt::CurrencyXianyu, "仙玉"},      {Txt::ShortOfNotice, "坏{0"},        {Txt::ExploreLeft, "{2}缺"},
            {Txt::DurationYearsDays, "{0}年{1}天"}, {Txt::DurationDays, "{0}天"},
        };
        for (int id = 0; id < 700; ++id) {
            asset << id << '|';
            // An ordinary line shows its own number, such as "#12", so a wrongly picked id is easy
            // to recognise in a failure.
            std::string text = "#" + std::to_string(id);
            for (const auto& [which, special_text] : special)
                if (ToInt(which) == id) text = special_text;
            asset << text;
            // No newline follows the last line, so the count does not depend on how a trailing one
            // is treated.
            if (id + 1 < 700) asset << '\n';
        }
        ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "fmt", asset.str(), TextTable::Pool::texts), 0);
    }
};

TEST_F(TextFormatTest, SlotsFillAndBrokenFormatsShowAsIs) {
    EXPECT_EQ(TextTable::Format(Txt::LabelFormat, "寿元", 120), "寿元：120");
    // One text lacks its closing brace, and the other asks for argument 2 when just argument 0 is
    // given. Neither may throw: the raw text comes back and is also quoted in the log.
    for (const TxtId<1> id : {TxtId<1>(Txt::ShortOfNotice), TxtId<1>(Txt::ExploreLeft)}) {
        log_.clear();
        EXPECT_EQ(TextTable::Format(id, 1), TextTable::GetFormat(id));
        EXPECT_TRUE(LoggedError(TextTable::GetFormat(id))) << id.Value();
    }
}

TEST_F(TextTableTest, RangesPickByOffsetAndRefuseOffsetsOutside) {
    std::string asset;
    // The range covers ids 400 to 407, but the lines run on to 408. Offsets -1 and 8 therefore
    // point at lines that exist, and it must be the range check that refuses them, not the end of
    // the table.
    for (int id = 0; id <= ToInt(Txt::CuiTiNames) + 8; ++id) {
        if (id > 0) asset += '\n';
        asset += std::to_string(id) + "|t" + std::to_string(id);
    }
    ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "t", asset, TextTable::Pool::texts), 0);
    EXPECT_EQ(TextTable::GetText(Txt::CuiTiNames, 0), "t400");
    EXPECT_EQ(TextTable::GetText(Txt::CuiTiNames, 7), "t407");
    EXPECT_FALSE(LoggedError("text range"));
    for (const int outside : {-1, 8}) {
        log_.clear();
        EXPECT_EQ(TextTable::GetText(Txt::CuiTiNames, outside), TextTable::kDefaultText) << outside;
        EXPECT_TRUE(LoggedError("text range at 400")) << outside;
    }
    EXPECT_EQ(TxtRange<0>(Txt::CuiTiNames).Count(), 8);
}

TEST(TxtIdTest, PicksOnlyIdsOfTheAskedSlots) {
    // Of gives an id when the entry has exactly the asked number of slots and is a single text.
    // Otherwise the result is empty, so it must be tested before use.
    EXPECT_EQ(TxtId<1>::Of(Txt::SaveSlotName)->Id(), Txt::SaveSlotName);
    EXPECT_FALSE(TxtId<0>::Of(Txt::SaveSlotName));  // one slot
    EXPECT_FALSE(TxtId<0>::Of(Txt::CuiTiNames));    // a range
    EXPECT_FALSE(TxtId<0>::Of(static_cast<Txt>(7)));  // no entry
    // Also proves that a valid id can be built at compile time.
    static_assert(TxtId<0>(Txt::DeadNotice).Value() == 515);
}

TEST_F(TextFormatTest, ComposedTextsPickTheirFormat) {
    EXPECT_EQ(TextTable::FormatYearDay(0, 12), "12天");
    // A year of zero or below drops the year part and leaves just the days.
    EXPECT_EQ(TextTable::FormatYearDay(-2, 12), "12天");
    EXPECT_EQ(TextTable::FormatYearDay(3, 12), "3年12天");
    EXPECT_EQ(TextTable::GetLabelFormat(), "{0}：{1}");
    EXPECT_EQ(TextTable::GetCurrencyName(CurrencyType::lingshi), "灵石");
    EXPECT_EQ(TextTable::GetCurrencyName(CurrencyType::xianyu), "仙玉");

    // The expected strings are built with the same number helpers, so these checks are about which
    // format is chosen and not about how digits look.
    const std::string five = Util::FormatDouble(5);
    const std::string four = Util::FormatDouble(4);
    // Having exactly enough is no shortfall. The other format starts one below, at 4 of 5.
    EXPECT_EQ(TextTable::FormatHaveNeed(5, 5), TextTable::FormatWith(TextTable::kPairFormat, five, five));
    EXPECT_EQ(TextTable::FormatHaveNeed(4, 5), TextTable::FormatWith(TextTable::kShortfallPairFormat, four, five));

    const BigNum price = BigNum::FromLong(300);
    const std::string priceText = Util::FormatBigNum(price);
    EXPECT_EQ(TextTable::FormatCost(CurrencyType::lingshi, price, BigNum::FromLong(300)),
              TextTable::FormatWith(TextTable::kCostFormat, "灵石", priceText));
    // One short, 299 against 300, is enough to switch the format. The price is printed in both
    // cases, and the amount owned just decides the style.
    EXPECT_EQ(TextTable::FormatCost(CurrencyType::xianyu, price, BigNum::FromLong(299)),
              TextTable::FormatWith(TextTable::kShortfallCostFormat, "仙玉", priceText));

    // The rate goes into slot 0 and the period, 10, into slot 1.
    EXPECT_EQ(TextTable::FormatRate(2.5), Util::FormatNum(2.5) + "/10天");
    EXPECT_EQ(TextTable::Emphasize("缺"), TextTable::FormatWith(TextTable::kEmphasisFormat, "缺"));
    EXPECT_NE(TextTable::FormatLongStyled(7, true), TextTable::FormatLongStyled(7, false));
    EXPECT_NE(TextTable::FormatLongStyled(7, false).find(Util::FormatLongText(7)), std::string::npos);
}

TEST_F(TextFormatTest, PercentKeepsUpToTwoDecimals) {
    struct Case {
        float v;
        const char* expected;
    };
    // The value is multiplied by 100 and rounded to two decimals, with trailing zeros dropped:
    // 0.12345 becomes 12.35%, while 0.125 becomes 12.5% and not 12.50%.
    for (const Case& c : {Case{0.125f, "12.5%"}, Case{0.3f, "30%"}, Case{1.0f, "100%"}, Case{0.0f, "0%"},
                          Case{0.12345f, "12.35%"}, Case{-0.5f, "-50%"}}) {
        EXPECT_EQ(TextTable::FormatPercent(c.v), c.expected) << c.v;
    }
}

// The shipped assets: every line numbered by its own id, real names, and for
// every named id (every id of every range) a real text with exactly the
// declared slots.
TEST_F(TextTableTest, ShippedAssetsAreWellFormed) {
    // The files are first read directly, without the table, so that the loaded result has
    // something independent to be compared with.
    const std::filesystem::path folder = std::filesystem::path(LINGTAI_TEST_ASSETS_DIR) / "text" / "cn";
    std::vector<std::string> mainTexts;
    for (const std::string_view name : {TextTable::kTextsAsset, TextTable::kSurnamesAsset,
                                        TextTable::kGivenNamesFalseAsset, TextTable::kGivenNamesTrueAsset}) {
        std::ifstream in(folder / std::string(name), std::ios::binary);
        ASSERT_TRUE(in) << name;
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            const size_t bar = line.find(TextTable::kFieldSeparator);
            ASSERT_NE(bar, std::string::npos) << name << " line " << number;
            // Lookup goes by position in the file, so a line inserted or removed without
            // renumbering would shift the texts after it. The number in front exposes that.
            EXPECT_EQ(line.substr(0, bar), std::to_string(number)) << name;
            EXPECT_FALSE(line.substr(bar + 1).empty()) << name << " line " << number;
            if (name == TextTable::kTextsAsset) mainTexts.push_back(line.substr(bar + 1));
            ++number;
        }
        EXPECT_GT(number, 1) << name;
    }

    eng::Assets::SetRoot(LINGTAI_TEST_ASSETS_DIR);
    TextTable::LoadLanguage(LanguageId::cn);
    EXPECT_FALSE(LoggedError("text asset"));
    // Fewer loaded texts than lines read above would mean that the loader dropped some.
    EXPECT_EQ(TextTable::TextCount(), static_cast<int>(mainTexts.size()));
    EXPECT_GE(TextTable::SurnameCount(), 100);
    EXPECT_GE(TextTable::GivenNameCount(false), 200);
    EXPECT_GE(TextTable::GivenNameCount(true), 200);

    for (const TxtEntry& e : kTxtEntries) {
        // Two slots give the set {0, 1}. A text with {0} and {2} fails, as does one that leaves a
        // slot out, while repeating a slot is allowed.
        std::set<int> expected;
        for (int k = 0; k < e.slots; ++k) expected.insert(k);
        for (int k = 0; k < e.count; ++k) {
            const int id = e.first + k;
            const std::string where = fmt::format("Txt::{} (text {})", e.name, id);
            // Stops the test before the index below could run past the texts.
            ASSERT_LT(id, static_cast<int>(mainTexts.size())) << where << " has no line";
            const std::string& text = mainTexts[static_cast<size_t>(id)];
            EXPECT_FALSE(text.empty() || text[0] == '#' || text == TextTable::kDefaultText)
                << where << " is a placeholder";
            EXPECT_EQ(SlotsOf(text), expected) << where << " \"" << text << "\" has other slots than its "
                                               << e.slots;
            // Cleared per text, so that an error found below belongs to this one.
            log_.clear();
            // The result is not needed. Formatting with the declared number of arguments logs an
            // error if the text is malformed in a way the slot scan does not notice.
            FormatWithDummies(text, e.slots);
            EXPECT_FALSE(LoggedError("")) << where << " is no sound format";
        }
    }
    EXPECT_EQ(TextTable::GetCurrencyName(CurrencyType::lingshi), "灵石");
    EXPECT_EQ(TextTable::GetCurrencyName(CurrencyType::xianyu), "仙玉");

    // A generated name must never come out masked by the name filter.
    std::string filtered;
    // Index 0 is checked too, although random picks leave it out.
    for (int i = 0; i < TextTable::SurnameCount(); ++i) {
        EXPECT_FALSE(SecurityUtil::FilterWords(TextTable::GetSurname(i), filtered, 2, true, false,
                                               SecurityUtil::kNameMask))
            << TextTable::GetSurname(i);
    }
    for (const bool gender : {false, true}) {
        for (int i = 0; i < TextTable::GivenNameCount(gender); ++i) {
            EXPECT_FALSE(SecurityUtil::FilterWords(TextTable::GetGivenName(gender, i), filtered, 2, true, false,
                                                   SecurityUtil::kNameMask))
                << TextTable::GetGivenName(gender, i);
        }
    }
}

// Chinese text lives in the assets and layouts: the game's C++ sources hold
// none, comments included.
TEST(TextSourcesTest, GameSourcesHoldNoChineseText) {
    const std::filesystem::path root = std::filesystem::path(LINGTAI_TEST_SOURCE_DIR).parent_path();
    // The ranges cover CJK punctuation, ideographs up to U+9FFF, compatibility ideographs and
    // full-width forms, so a full-width comma is caught as well. Kana and characters above U+FFFF
    // are not.
    const auto isChinese = [](char32_t c) {
        return (c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
               (c >= 0xFF00 && c <= 0xFFEF);
    };
    int files = 0;
    for (const char* folder : {"game", "app"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++files;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                for (size_t k = 0; k < line.size();) {
                    const auto b = static_cast<unsigned char>(line[k]);
                    // The lead byte tells the length of a UTF-8 character, so the scan moves by
                    // whole characters and does not mistake a middle byte for a start.
                    const size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
                    // The mask keeps the payload bits of the lead byte, and each further byte adds
                    // six. For E4 B8 AD the length is 3 and the mask 0x0F: 4, then 0x138, then
                    // 0x4E2D, which lies in the ideograph range.
                    char32_t c = len == 1 ? b : b & (0x7F >> len);
                    for (size_t j = 1; j < len && k + j < line.size(); ++j)
                        c = (c << 6) | (static_cast<unsigned char>(line[k + j]) & 0x3F);
                    if (isChinese(c)) {
                        ADD_FAILURE() << std::filesystem::relative(entry.path(), root).generic_string() << ":"
                                      << number << " holds Chinese text: " << line;
                        // Leaves just the character loop: one failure per line, and the following
                        // lines are still scanned.
                        break;
                    }
                    k += len;
                }
            }
        }
    }
    // A scan that found hardly any files would pass without proving anything.
    EXPECT_GT(files, 100);
}

}  // namespace
}  // namespace lingtai
