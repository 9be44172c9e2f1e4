/*
 * Checks the word filter that masks banned words in names. FilterWords takes the words in list
 * order, looks for each one's characters in sequence with a limited gap between them, ignores
 * case, and writes the text with matches masked to its output argument. The return value tells
 * whether a word was found, apart from whether the output differs from the input. Most tests pass
 * a tiny word list of their own to isolate one rule; the last one runs the built-in list.
 */
#include "game/state/SecurityUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>

namespace lingtai {
namespace {

constexpr std::array<std::string_view, 1> kAb = {"ab"};

struct FilterCase {
    const char* text;
    const char* expected;
    bool found;
};

class FilterAbTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterAbTest, MasksOccurrencesWithinTheGap) {
    const FilterCase& c = GetParam();
    // Starts with other content so that the rows show the output is replaced, even for empty text.
    std::string result = "stale";
    // The 2 is the largest number of characters allowed between two letters of a word; the two
    // flags after it are check-only and trim.
    const bool found = SecurityUtil::FilterWords(c.text, result, 2, false, false, "*", kAb);
    EXPECT_EQ(result, c.expected) << "text: " << c.text;
    EXPECT_EQ(found, c.found) << "text: " << c.text;
}

// In "a12b" two characters lie between the letters, so the whole span of four is masked; "a123b"
// has three and passes. In "a123ab" the first a is followed by four characters before the b, and
// the second a is not tried. The literal with stray bytes is split in two because a hex escape
// would otherwise swallow the letters a and b as further digits.
INSTANTIATE_TEST_SUITE_P(WordAb, FilterAbTest,
                         ::testing::Values(FilterCase{"ab", "**", true},
                                           FilterCase{"AB", "**", true},
                                           FilterCase{"aB", "**", true},
                                           FilterCase{"a12b", "****", true},
                                           FilterCase{"a123b", "a123b", false},
                                           FilterCase{"ab ab", "** **", true},
                                           // The first a is taken and never revisited.
                                           FilterCase{"a123ab", "a123ab", false},
                                           FilterCase{"", "", false},
                                           FilterCase{"xyz", "xyz", false},
                                           // Characters, not bytes: a Chinese name keeps its length in masks.
                                           FilterCase{"张a三b", "张***", true},
                                           // Stray bytes pass through untouched.
                                           FilterCase{"\xff" "ab\xfe", "\xff**\xfe", true}));

// Even when a word is found, the output receives the original text, so only the return value
// carries the answer.
TEST(FilterWordsTest, CheckOnlyReportsWithoutChangingTheText) {
    std::string result;
    EXPECT_TRUE(SecurityUtil::FilterWords("xab", result, 2, true, false, "*", kAb));
    EXPECT_EQ(result, "xab");
    EXPECT_FALSE(SecurityUtil::FilterWords("xa12345b", result, 2, true, false, "*", kAb));
    EXPECT_EQ(result, "xa12345b");
}

TEST(FilterWordsTest, TrimDropsOuterWhiteSpaceOnly) {
    std::string result;
    // The ideographic space U+3000 counts as white space too, while the space between the
    // characters stays. Trimming alone is not a find, so the result is false.
    EXPECT_FALSE(SecurityUtil::FilterWords(" \t李 四\u3000", result, 2, false, true, "*", kAb));
    EXPECT_EQ(result, "李 四");
    EXPECT_FALSE(SecurityUtil::FilterWords(" 李四 ", result, 2, false, false, "*", kAb));
    EXPECT_EQ(result, " 李四 ");
}

TEST(FilterWordsTest, WordsApplyInOrderOnTheChangedText) {
    // After "bc" is masked, "abcd" can no longer be found.
    constexpr std::array<std::string_view, 2> words = {"bc", "abcd"};
    std::string result;
    EXPECT_TRUE(SecurityUtil::FilterWords("abcd", result, 2, false, false, "*", words));
    // Masking "bc" first leaves "a**d", where the b and c that the second word needs are gone.
    EXPECT_EQ(result, "a**d");
}

TEST(FilterWordsTest, MaskCharactersInsideAWordAreIgnored) {
    // Without its mask characters "a*b" acts as "ab". "***" is left with nothing and must match
    // nothing, rather than match everywhere.
    constexpr std::array<std::string_view, 2> words = {"a*b", "***"};
    std::string result;
    EXPECT_TRUE(SecurityUtil::FilterWords("xaby", result, 2, false, false, "*", words));
    EXPECT_EQ(result, "x**y");
}

TEST(FilterWordsTest, CaseIgnoredBeyondAscii) {
    // Accented and full-width letters must match across case as well, and masks count characters,
    // so the three letters of the first word give three masks although they take five bytes.
    constexpr std::array<std::string_view, 2> words = {"ÉTÉ", "ａｂ"};
    std::string result;
    EXPECT_TRUE(SecurityUtil::FilterWords("été ＡＢ", result, 2, false, false, "*", words));
    EXPECT_EQ(result, "*** **");
}

TEST(FilterWordsTest, AMaskTheWordMatchesAgainStillEnds) {
    // The letter mask "A" is matched by the word "a" itself (case ignored).
    constexpr std::array<std::string_view, 1> words = {"a"};
    std::string result;
    // One replacement is expected, and the search must not keep finding its own mask.
    EXPECT_TRUE(SecurityUtil::FilterWords("xa", result, 2, false, false, "A", words));
    EXPECT_EQ(result, "xA");
    // A two-character mask that recreates the word grows the text each round.
    constexpr std::array<std::string_view, 1> yx = {"yx"};
    EXPECT_TRUE(SecurityUtil::FilterWords("yx", result, 2, false, false, "xy", yx));
    // The exact text does not matter here, only that the rounds are limited and the text stays
    // short.
    EXPECT_LT(result.size(), 64u);
}

TEST(BannedWordsTest, BuiltInListHidesAbuseInNames) {
    const auto words = SecurityUtil::BannedWords();
    ASSERT_GE(words.size(), 800u);
    for (const std::string_view w : words) EXPECT_FALSE(w.empty());
    // Ours first, then the public lists' words that ours lacks, each once;
    // the excluded public word is not there.
    EXPECT_EQ(words[0], "傻逼");
    // The set drops duplicates, so equal sizes prove that no word is listed twice.
    const std::set<std::string_view> unique(words.begin(), words.end());
    EXPECT_EQ(unique.size(), words.size());
    for (const char* w : {"三级片", "他妈ㄉ王八蛋", "2g1c", "two girls one cup", "肏"}) EXPECT_TRUE(unique.count(w)) << w;
    EXPECT_FALSE(unique.count("性"));
    std::string masked;
    // A word only the public lists have is hidden too.
    EXPECT_TRUE(SecurityUtil::FilterWords("李仆街", masked, 2, false, false, SecurityUtil::kNameMask));
    EXPECT_EQ(masked, "李**");

    std::string result;
    EXPECT_TRUE(SecurityUtil::FilterWords("傻x逼", result, 2, false, false, SecurityUtil::kNameMask));
    // The single character between the two fits the gap and is masked with them, giving three
    // masks.
    EXPECT_EQ(result, "***");
    EXPECT_TRUE(SecurityUtil::FilterWords("Mr FUCK", result, 2, false, false, SecurityUtil::kNameMask));
    EXPECT_EQ(result, "Mr ****");
    // Ordinary names pass.
    for (const char* name : {"张三", "欧阳云飞", "李婉儿", "慕容清雪"}) {
        EXPECT_FALSE(SecurityUtil::FilterWords(name, result, 2, false, false, SecurityUtil::kNameMask)) << name;
        EXPECT_EQ(result, name);
    }
}

}  // namespace
}  // namespace lingtai
