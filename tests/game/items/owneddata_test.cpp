/*
 * Checks how an OwnedData object and its XML element turn into each other, and how an
 * AddEffectList guards its slots. The OwnedData tests write an object to text, parse that text and
 * read it into a second object, then compare fields and text. They also watch the captured log,
 * because the reader skips unknown content with a line for each item but refuses a malformed
 * number. The list tests need no fixture and cover the empty entry and indexes outside the range.
 */
#include "game/items/AddEffectData.h"
#include "game/items/OwnedData.h"

#include "engine/core/Log.h"
#include "tests/support/SaveFixtures.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <climits>
#include <string>
#include <vector>

namespace lingtai {
namespace {

class OwnedDataTest : public ::testing::Test {
protected:
    // The log writes into a member of the fixture, so TearDown must detach it before that member
    // is destroyed.
    void SetUp() override { eng::Log::SetCapture(&log_); }
    void TearDown() override { eng::Log::SetCapture(nullptr); }

    // Parses the text and reads its root element into obj.
    static bool Load(OwnedData& obj, const std::string& xml) {
        // The parsed document ends with this call, so the object must take its values during
        // LoadXml and cannot go back to the nodes later.
        pugi::xml_document doc;
        if (!doc.load_string(xml.c_str())) return false;
        return obj.LoadXml(doc.document_element());
    }
    std::vector<std::string> log_;
};

// A kind with a tag of its own, written through the base pattern.
class TaggedKind : public OwnedData {
public:
    // The override alone changes the element name; the attributes still come from the base class.
    std::string GetTag() const override { return "kind"; }
};

TEST_F(OwnedDataTest, ConstructionGivesZeros) {
    const OwnedData a;
    EXPECT_EQ(a.GetId(), 0);
    EXPECT_EQ(a.GetGrade(), 0);
    EXPECT_EQ(a.GetQuality(), 0);
    EXPECT_EQ(a.GetSeed(), 0);
    const OwnedData b(7);
    EXPECT_EQ(b.GetId(), 7);
    EXPECT_EQ(b.GetSeed(), 0);
    // The registry id is not the list row's id.
    EXPECT_EQ(static_cast<const ListItemData&>(b).GetId(), 0);
}

TEST_F(OwnedDataTest, ElementRoundTripsWithEveryFieldWritten) {
    struct Case { int32_t id, grade, quality, seed; };
    // The last case uses both ends of the int range, so a reader or writer that narrows or drops
    // the sign would fail here.
    for (const Case c : {Case{0, 0, 0, 0}, {12, 5, 4, -123456}, {INT_MAX, 47, 1, INT_MIN}}) {
        OwnedData a(c.id);
        a.SetGrade(c.grade);
        a.SetQuality(c.quality);
        a.SetSeed(c.seed);
        const std::string text = test::XmlOf(a);

        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(text.c_str())) << text;
        const pugi::xml_node el = doc.document_element();
        EXPECT_STREQ(el.name(), OwnedData::kTag);
        std::vector<std::string> names;
        for (const auto& attr : el.attributes()) names.emplace_back(attr.name());
        // All four attributes are written in this order even when they are zero, as in the first
        // case.
        EXPECT_EQ(names, (std::vector<std::string>{"id", "grade", "quality", "seed"})) << text;
        EXPECT_TRUE(el.first_child().empty()) << "attributes only: " << text;

        OwnedData b;
        ASSERT_TRUE(b.LoadXml(el));
        EXPECT_EQ(b.GetId(), c.id);
        EXPECT_EQ(b.GetGrade(), c.grade);
        EXPECT_EQ(b.GetQuality(), c.quality);
        EXPECT_EQ(b.GetSeed(), c.seed);
        // Writing the copy must give the identical text, so a save that is loaded and stored again
        // does not change.
        EXPECT_EQ(test::XmlOf(b), text);
    }
    EXPECT_TRUE(log_.empty());
}

TEST_F(OwnedDataTest, KindsWriteUnderTheirOwnTag) {
    TaggedKind k;
    k.SetQuality(3);
    // The object is written through a base reference, so the tag has to be found by virtual
    // dispatch.
    const OwnedData& base = k;
    const std::string text = test::XmlOf(base);
    EXPECT_EQ(text.rfind("<kind ", 0), 0u) << text;
    TaggedKind back;
    ASSERT_TRUE(Load(back, text));
    EXPECT_EQ(back.GetQuality(), 3);
}

TEST_F(OwnedDataTest, MissingAttributesKeepTheDefaults) {
    OwnedData a;
    ASSERT_TRUE(Load(a, "<owned/>"));
    EXPECT_EQ(a.GetId(), 0);
    EXPECT_EQ(a.GetGrade(), 0);
    EXPECT_EQ(a.GetQuality(), 0);
    EXPECT_EQ(a.GetSeed(), 0);

    OwnedData b;
    ASSERT_TRUE(Load(b, R"(<owned seed="9" id="4"/>)"));  // any order
    EXPECT_EQ(b.GetId(), 4);
    EXPECT_EQ(b.GetSeed(), 9);
    EXPECT_TRUE(log_.empty());
}

TEST_F(OwnedDataTest, UnknownAttributesAndChildrenAreLoggedAndSkipped) {
    OwnedData a;
    // Only two lines are expected: the unknown attribute comes first, the unknown child second,
    // and the loose text is passed over without a line. The known attributes after the unknown one
    // are still read.
    ASSERT_TRUE(Load(a, R"(<owned id="3" colour="red" grade="2" quality="4" seed="5"><extra a="1"/>loose text</owned>)"));
    EXPECT_EQ(a.GetId(), 3);
    EXPECT_EQ(a.GetGrade(), 2);
    EXPECT_EQ(a.GetQuality(), 4);
    EXPECT_EQ(a.GetSeed(), 5);
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_NE(log_[0].find("colour"), std::string::npos) << log_[0];
    EXPECT_NE(log_[1].find("extra"), std::string::npos) << log_[1];
}

TEST_F(OwnedDataTest, MalformedNumbersFailTheRead) {
    // An empty value fails, unlike a missing attribute, which keeps its default. Trailing
    // characters, fractions, hex and a double sign fail too, as do the two values one step outside
    // the int range.
    for (const char* bad : {"", "abc", "12x", "1.5", "0x10", "2147483648", "-2147483649", "--1"}) {
        OwnedData a;
        const std::string xml = std::string(R"(<owned id="1" grade=")") + bad + R"("/>)";
        log_.clear();
        EXPECT_FALSE(Load(a, xml)) << bad;
        ASSERT_EQ(log_.size(), 1u) << bad;
        EXPECT_EQ(log_[0].rfind("E ", 0), 0u) << log_[0];
    }
    OwnedData none;
    EXPECT_FALSE(none.LoadXml(pugi::xml_node()));
}

TEST(AddEffectList, NewEntriesAreEmptyAndHoldWhatIsSet) {
    AddEffectList list(3);
    EXPECT_EQ(list.Count(), 3);
    // An unset slot holds the type count with the value 0.0, so count doubles as the mark for "no
    // effect".
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list.Get(i), std::make_pair(AttrType::count, 0.0)) << i;
    list.Set(1, AttrType::gfsudu_huo, 2.5);
    EXPECT_EQ(list.Get(1), std::make_pair(AttrType::gfsudu_huo, 2.5));
    EXPECT_EQ(list.Get(0).first, AttrType::count);
    EXPECT_EQ(static_cast<int>(AttrType::count), 22);
}

TEST(AddEffectList, IndexOutsideTheListOnlyLogs) {
    std::vector<std::string> log;
    eng::Log::SetCapture(&log);
    AddEffectList list(3);
    // Index 3 is the first one past a list of three. Both writes are dropped, and the read returns
    // the empty entry; each of the three calls logs one line.
    list.Set(3, AttrType::hp, 9);
    list.Set(-1, AttrType::hp, 9);
    EXPECT_EQ(list.Get(3), std::make_pair(AttrType::count, 0.0));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list.Get(i).first, AttrType::count);
    // The capture ends before the ASSERT, which can leave the test early while the log still
    // points to this local vector.
    eng::Log::SetCapture(nullptr);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find("3"), std::string::npos);
    EXPECT_NE(log[1].find("-1"), std::string::npos);
    EXPECT_EQ(AddEffectList(-2).Count(), 0);
}

}  // namespace
}  // namespace lingtai
