#include "game/shell/TextTable.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/shell/BigNum.h"
#include "game/shell/Util.h"
#include "game/state/SecurityUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace lingtai {
namespace {

// Text ids the game's built code asks for; each needs a real text.
const int kUsedTextIds[] = {1, 2, 48, 49, 50, 63, 69, 108, 130, 224, 471, 515, 682, 683};

class TextTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextTable::Clear();
        eng::Log::SetCapture(&log_);
    }
    void TearDown() override {
        eng::Log::SetCapture(nullptr);
        TextTable::Clear();
    }
    bool LoggedError(std::string_view part) const {
        for (const auto& line : log_) {
            if (line.rfind("E ", 0) == 0 && line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> log_;
};

TEST_F(TextTableTest, LinesResolveByIdAcrossBothHalves) {
    // Five lines: halves of 2 and 3; the last id sits in the second half.
    const char* asset =
        "0|零|zero|零t\n"
        "1|一\r\n"
        "2|上\\n下|up\\ndown\n"
        "3|三|three|叁|さん\n"
        "4|四";
    ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "t", asset, TextTable::Pool::texts), 0);
    EXPECT_EQ(TextTable::TextCount(), 5);

    struct Case {
        LanguageId language;
        int id;
        std::string expected;
    };
    const Case cases[] = {
        {LanguageId::cn, 0, "零"},
        {LanguageId::cn, 1, "一"},  // a CRLF line ending is not part of the text
        {LanguageId::cn, 2, "上\n下"},
        {LanguageId::cn, 4, "四"},
        {LanguageId::cn, -1, std::string(TextTable::kDefaultText)},
        {LanguageId::cn, 5, std::string(TextTable::kDefaultText)},
        {LanguageId::en, 0, "zero"},
        {LanguageId::en, 1, "一"},  // no English field: field 1
        {LanguageId::en, 2, "up\ndown"},
        {LanguageId::tc, 0, "零t"},
        {LanguageId::jp, 0, "零"},
        {LanguageId::jp, 3, "さん"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(TextTable::LoadFromText(c.language, "t", asset, TextTable::Pool::texts), 0);
        EXPECT_EQ(TextTable::GetText(c.id), c.expected) << "language " << static_cast<int>(c.language) << " id " << c.id;
    }
}

TEST_F(TextTableTest, ShortOrMissingAssetKeepsTheTable) {
    EXPECT_EQ(TextTable::GetText(0), TextTable::kDefaultText) << "never filled";
    ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "good", "0|甲\n1|乙", TextTable::Pool::texts), 0);

    for (const char* bad : {"", "0|丙"}) {
        log_.clear();
        EXPECT_EQ(TextTable::LoadFromText(LanguageId::cn, "short.txt", bad, TextTable::Pool::texts), -1);
        EXPECT_TRUE(LoggedError("short.txt"));
        EXPECT_EQ(TextTable::GetText(1), "乙");
    }

    eng::Assets::SetRoot(LINGTAI_TEST_ASSETS_DIR);
    log_.clear();
    EXPECT_EQ(TextTable::LoadTextAsset(LanguageId::cn, "no_such_asset.txt", TextTable::Pool::texts), -1);
    EXPECT_TRUE(LoggedError("no_such_asset.txt"));
    EXPECT_EQ(TextTable::GetText(0), "甲");
}

TEST_F(TextTableTest, LineWithoutTextFieldGivesTheDefaultAndIsLogged) {
    ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "t", "0|甲\n1\n2|丙", TextTable::Pool::texts), 0);
    EXPECT_EQ(TextTable::GetText(1), TextTable::kDefaultText);
    EXPECT_EQ(TextTable::GetText(2), "丙");
    EXPECT_TRUE(LoggedError("line 1"));
}

TEST_F(TextTableTest, RandomNamesNeverPickLineZero) {
    ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "s", "0|赵\n1|钱\n2|孙\n3|李\n4|周", TextTable::Pool::surnames), 0);
    std::set<int> seen;
    for (int k = 0; k < 400; ++k) seen.insert(TextTable::RandomSurname());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(TextTable::GetSurname(4), "周");
    EXPECT_EQ(TextTable::GetSurname(5), TextTable::kDefaultSurname);
    EXPECT_EQ(TextTable::GetSurname(-1), TextTable::kDefaultSurname);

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
    EXPECT_EQ(TextTable::GetGivenName(true, 2), TextTable::kDefaultText);
    for (int k = 0; k < 50; ++k) {
        const int i = TextTable::RandomGivenName(false);
        EXPECT_TRUE(i == 1 || i == 2) << i;
        EXPECT_EQ(TextTable::RandomGivenName(true), 1);
    }

    // An unfilled pool (a loaded one has at least two lines) answers index 1
    // with its default.
    TextTable::Clear();
    EXPECT_EQ(TextTable::RandomSurname(), 1);
    EXPECT_EQ(TextTable::GetSurname(TextTable::RandomSurname()), TextTable::kDefaultSurname);
}

class TextFormatTest : public TextTableTest {
protected:
    void SetUp() override {
        TextTableTest::SetUp();
        std::ostringstream asset;
        for (int id = 0; id < 700; ++id) {
            asset << id << '|';
            switch (id) {
                case 63: asset << "{0}/{1}天"; break;
                case 69: asset << "灵石"; break;
                case 108: asset << "{0}：{1}"; break;
                case 130: asset << "仙玉"; break;
                case 200: asset << "坏{0"; break;
                case 201: asset << "{2}缺"; break;
                case 682: asset << "{0}年{1}天"; break;
                case 683: asset << "{0}天"; break;
                default: asset << '#' << id;
            }
            if (id + 1 < 700) asset << '\n';
        }
        ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "fmt", asset.str(), TextTable::Pool::texts), 0);
    }
};

TEST_F(TextFormatTest, SlotsFillAndBrokenFormatsShowAsIs) {
    EXPECT_EQ(TextTable::Format(108, "寿元", 120), "寿元：120");
    for (const int id : {200, 201}) {
        log_.clear();
        EXPECT_EQ(TextTable::Format(id, 1), TextTable::GetText(id));
        EXPECT_TRUE(LoggedError(TextTable::GetText(id))) << id;
    }
}

TEST_F(TextFormatTest, ComposedTextsPickTheirFormat) {
    EXPECT_EQ(TextTable::FormatYearDay(0, 12), "12天");
    EXPECT_EQ(TextTable::FormatYearDay(-2, 12), "12天");
    EXPECT_EQ(TextTable::FormatYearDay(3, 12), "3年12天");
    EXPECT_EQ(TextTable::GetLabelFormat(), "{0}：{1}");
    EXPECT_EQ(TextTable::GetCurrencyName(CurrencyType::lingshi), "灵石");
    EXPECT_EQ(TextTable::GetCurrencyName(CurrencyType::xianyu), "仙玉");

    const std::string five = Util::FormatDouble(5);
    const std::string four = Util::FormatDouble(4);
    EXPECT_EQ(TextTable::FormatHaveNeed(5, 5), TextTable::FormatWith(TextTable::kPairFormat, five, five));
    EXPECT_EQ(TextTable::FormatHaveNeed(4, 5), TextTable::FormatWith(TextTable::kShortfallPairFormat, four, five));

    const BigNum price = BigNum::FromLong(300);
    const std::string priceText = Util::FormatBigNum(price);
    EXPECT_EQ(TextTable::FormatCost(CurrencyType::lingshi, price, BigNum::FromLong(300)),
              TextTable::FormatWith(TextTable::kCostFormat, "灵石", priceText));
    EXPECT_EQ(TextTable::FormatCost(CurrencyType::xianyu, price, BigNum::FromLong(299)),
              TextTable::FormatWith(TextTable::kShortfallCostFormat, "仙玉", priceText));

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
    for (const Case& c : {Case{0.125f, "12.5%"}, Case{0.3f, "30%"}, Case{1.0f, "100%"}, Case{0.0f, "0%"},
                          Case{0.12345f, "12.35%"}, Case{-0.5f, "-50%"}}) {
        EXPECT_EQ(TextTable::FormatPercent(c.v), c.expected) << c.v;
    }
}

// The shipped assets: every line numbered by its own id, real names, and a
// real text for every id the game uses.
TEST_F(TextTableTest, ShippedAssetsAreWellFormed) {
    const std::filesystem::path folder = std::filesystem::path(LINGTAI_TEST_ASSETS_DIR) / "text" / "cn";
    for (const std::string_view name : {TextTable::kTextsAsset, TextTable::kSurnamesAsset,
                                        TextTable::kGivenNamesFalseAsset, TextTable::kGivenNamesTrueAsset}) {
        std::ifstream in(folder / std::string(name), std::ios::binary);
        ASSERT_TRUE(in) << name;
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            const size_t bar = line.find(TextTable::kFieldSeparator);
            ASSERT_NE(bar, std::string::npos) << name << " line " << number;
            EXPECT_EQ(line.substr(0, bar), std::to_string(number)) << name;
            EXPECT_FALSE(line.substr(bar + 1).empty()) << name << " line " << number;
            ++number;
        }
        EXPECT_GT(number, 1) << name;
    }

    eng::Assets::SetRoot(LINGTAI_TEST_ASSETS_DIR);
    TextTable::LoadLanguage(LanguageId::cn);
    EXPECT_FALSE(LoggedError("text asset"));
    EXPECT_GE(TextTable::TextCount(), 982);
    EXPECT_GE(TextTable::SurnameCount(), 100);
    EXPECT_GE(TextTable::GivenNameCount(false), 200);
    EXPECT_GE(TextTable::GivenNameCount(true), 200);

    for (const int id : kUsedTextIds) {
        const std::string& text = TextTable::GetText(id);
        EXPECT_FALSE(text.empty() || text[0] == '#') << "text " << id << " is a placeholder";
        log_.clear();
        TextTable::Format(id, 1, 2, 3);
        EXPECT_FALSE(LoggedError("")) << "text " << id << " has a broken format";
    }
    EXPECT_EQ(TextTable::GetCurrencyName(CurrencyType::lingshi), "灵石");
    EXPECT_EQ(TextTable::GetCurrencyName(CurrencyType::xianyu), "仙玉");

    // A generated name must never come out masked by the name filter.
    std::string filtered;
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

}  // namespace
}  // namespace lingtai
