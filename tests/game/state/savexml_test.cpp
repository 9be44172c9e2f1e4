// The save helpers: number lists and dictionaries written into and read from
// a save element.
#include "game/state/SaveXml.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace lingtai {
namespace {

// The returned node is a handle into doc, so doc must outlive it, and loading into the same doc
// again ends its use. The check is an EXPECT because an ASSERT cannot be used in a function that
// returns a value.
pugi::xml_node Load(pugi::xml_document& doc, const std::string& xml) {
    EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
    return doc.first_child();
}

// What a writer appends to an empty parent, printed; empty when it appends nothing.
template <typename Write>
std::string Appended(Write write) {
    pugi::xml_document doc;
    const pugi::xml_node parent = doc.append_child("p");
    // The node is passed by value, but a pugixml node is only a handle, so what the writer appends
    // lands in doc.
    write(parent);
    return parent.first_child() ? SaveXml::Print(parent.first_child()) : std::string();
}

TEST(SaveXmlTest, ListsRoundTrip) {
    EXPECT_EQ(Appended([](auto p) { SaveXml::WriteIntList(p, "a", {3, 5, 8}); }), "<a>3,5,8</a>");
    // Both ends of the 64-bit range, where a sign or overflow slip in the parser would show first.
    const std::vector<int64_t> longs = {std::numeric_limits<int64_t>::min(), -1, 0,
                                        std::numeric_limits<int64_t>::max()};
    // Markup characters and quotes must survive escaping, and the empty string in the middle must
    // come back as an entry of its own.
    const std::vector<std::string> texts = {"a&b", "<tag>", "say \"hi\"", "it's", "", "道"};
    pugi::xml_document d1, d2, d3;
    // Filled beforehand to show that a read replaces the contents instead of appending to them.
    std::vector<int> ints = {99};
    std::vector<int64_t> longsBack;
    std::vector<std::string> textsBack;
    ASSERT_TRUE(SaveXml::ReadIntList(Load(d1, Appended([](auto p) { SaveXml::WriteIntList(p, "a", {7, -2, 0}); })), ints));
    EXPECT_EQ(ints, (std::vector<int>{7, -2, 0}));
    ASSERT_TRUE(SaveXml::ReadLongList(Load(d2, Appended([&](auto p) { SaveXml::WriteLongList(p, "b", longs); })), longsBack));
    EXPECT_EQ(longsBack, longs);
    ASSERT_TRUE(SaveXml::ReadStringList(Load(d3, Appended([&](auto p) { SaveXml::WriteStringList(p, "c", texts); })), textsBack));
    EXPECT_EQ(textsBack, texts);
}

// The two halves belong together: a writer leaves out the element for an empty list, so a reader
// given a null node must report success and clear the target. Otherwise old values would survive
// the load of a save in which the list was empty.
TEST(SaveXmlTest, EmptyAndMissingLists) {
    EXPECT_EQ(Appended([](auto p) { SaveXml::WriteIntList(p, "a", {}); }), "");
    EXPECT_EQ(Appended([](auto p) { SaveXml::WriteLongList(p, "a", {}); }), "");
    EXPECT_EQ(Appended([](auto p) { SaveXml::WriteStringList(p, "a", {}); }), "");
    std::vector<int> ints = {1, 2};
    EXPECT_TRUE(SaveXml::ReadIntList(pugi::xml_node(), ints));
    EXPECT_TRUE(ints.empty());
    pugi::xml_document doc;
    std::vector<std::string> texts = {"x"};
    EXPECT_TRUE(SaveXml::ReadStringList(Load(doc, "<a></a>"), texts));
    EXPECT_TRUE(texts.empty());
    // In a string list an empty piece is a real entry, so two commas make three entries. In a
    // number list the same shape is an error.
    EXPECT_TRUE(SaveXml::ReadStringList(Load(doc, "<a>,x,</a>"), texts));
    EXPECT_EQ(texts, (std::vector<std::string>{"", "x", ""}));
}

// A number list is read whole or not at all. In "1,x" the first number is good, yet the target
// ends up empty: it keeps neither the 1 nor the 42 it held before. Numbers must be plain digits
// with at most a minus sign, so "+1" and "1.5" are refused.
TEST(SaveXmlTest, ListReadsThatFail) {
    struct Case {
        const char* xml;
        bool ok;
        std::vector<int> want;
    };
    const Case cases[] = {
        {"<a>7</a>", true, {7}},
        {"<a>1,2,3</a>", true, {1, 2, 3}},
        {"<a>1,,2</a>", false, {}},
        {"<a>1,</a>", false, {}},
        {"<a>1,x</a>", false, {}},
        {"<a>1.5</a>", false, {}},
        {"<a>+1</a>", false, {}},
        {"<a>99999999999</a>", false, {}},
        {"<a>99999999999999999999999999999999</a>", false, {}},
    };
    for (const Case& c : cases) {
        pugi::xml_document doc;
        std::vector<int> v = {42};
        EXPECT_EQ(SaveXml::ReadIntList(Load(doc, c.xml), v), c.ok) << c.xml;
        EXPECT_EQ(v, c.want) << c.xml;
    }
    pugi::xml_document doc;
    std::vector<int64_t> longs;
    // This value is too large for the int list above but fits in 64 bits. The next one is 2^63,
    // one more than the largest int64_t.
    EXPECT_TRUE(SaveXml::ReadLongList(Load(doc, "<a>99999999999</a>"), longs));
    EXPECT_FALSE(SaveXml::ReadLongList(Load(doc, "<a>9223372036854775808</a>"), longs));
}

TEST(SaveXmlTest, DictionariesRoundTrip) {
    // Covers a negative key, the smallest value and a stored zero, which must come back as an
    // entry and not be dropped.
    const std::map<int, int64_t> longs = {{-3, 5}, {0, std::numeric_limits<int64_t>::min()}, {7, 0}};
    const std::map<int, BigNum> bigs = {{1, BigNum::MinValue()}, {2, *BigNum::Parse("123456789012345678901234567890")},
                                        {3, BigNum()}};
    pugi::xml_document d1, d2;
    // The stale key 100 must be gone after the read, as with the lists.
    std::map<int, int64_t> longsBack = {{100, 1}};
    std::map<int, BigNum> bigsBack;
    ASSERT_TRUE(SaveXml::ReadIntLongDict(Load(d1, Appended([&](auto p) { SaveXml::WriteIntLongDict(p, "d", longs); })), longsBack));
    EXPECT_EQ(longsBack, longs);
    ASSERT_TRUE(SaveXml::ReadIntBigNumDict(Load(d2, Appended([&](auto p) { SaveXml::WriteIntBigNumDict(p, "d", bigs); })), bigsBack));
    EXPECT_EQ(bigsBack, bigs);
    EXPECT_EQ(Appended([](auto p) { SaveXml::WriteIntLongDict(p, "d", {}); }), "");
    EXPECT_EQ(Appended([](auto p) { SaveXml::WriteIntBigNumDict(p, "d", {}); }), "");
    // longsBack still holds the three entries read above, so this shows that a missing element
    // clears the map.
    EXPECT_TRUE(SaveXml::ReadIntLongDict(pugi::xml_node(), longsBack));
    EXPECT_TRUE(longsBack.empty());
}

// Every case must fail and leave the map empty, without the old entry 5 and without entries read
// before the error. A repeated key is an error and not a case of the last one winning, and a
// missing key or value is not taken as 0.
TEST(SaveXmlTest, DictionaryReadsThatFail) {
    const char* bad[] = {
        R"(<d><e k="1" v="2"/><e k="1" v="3"/></d>)",  // repeated key
        R"(<d><e k="1" v="x"/></d>)",
        R"(<d><e k="1"/></d>)",
        R"(<d><e v="1"/></d>)",
        R"(<d><e k="1.5" v="1"/></d>)",
        R"(<d><e k="1" v="99999999999999999999"/></d>)",
    };
    for (const char* xml : bad) {
        pugi::xml_document doc;
        std::map<int, int64_t> dict = {{5, 5}};
        EXPECT_FALSE(SaveXml::ReadIntLongDict(Load(doc, xml), dict)) << xml;
        EXPECT_TRUE(dict.empty()) << xml;
    }
    pugi::xml_document doc;
    std::map<int, BigNum> bigs;
    // The entry is named x here and e above: the reader goes by the attributes and not by the
    // element name. The value that overflowed the 64-bit dictionary is fine as a BigNum.
    EXPECT_TRUE(SaveXml::ReadIntBigNumDict(Load(doc, R"(<d><x k="1" v="99999999999999999999"/></d>)"), bigs));
    EXPECT_EQ(bigs.at(1).ToString(), "99999999999999999999");
    // "-0" is refused, although a zero BigNum makes the round trip above.
    EXPECT_FALSE(SaveXml::ReadIntBigNumDict(Load(doc, R"(<d><x k="1" v="-0"/></d>)"), bigs));
}

}  // namespace
}  // namespace lingtai
