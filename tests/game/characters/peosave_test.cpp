// Save elements of the character, the roster and the breakthrough log.
#include "engine/core/Log.h"
#include "game/characters/PeoManager.h"
#include "game/shell/TextTable.h"
#include "tests/support/SaveFixtures.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

namespace lingtai {
namespace {

// The returned node is only a handle into doc, so doc must outlive it and must not be loaded again
// while the node is in use. That is why the tests declare a new document for each element they
// parse.
pugi::xml_node Parse(pugi::xml_document& doc, const std::string& text) {
    const pugi::xml_parse_result r = doc.load_string(text.c_str());
    EXPECT_TRUE(r) << r.description() << "\n" << text;
    return doc.first_child();
}

class PeoSaveTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Log::SetCapture(&log_); }
    // The log holds a pointer to log_, which dies with the fixture, so the capture has to be
    // released here.
    void TearDown() override { eng::Log::SetCapture(nullptr); }
    std::vector<std::string> log_;
};

TEST_F(PeoSaveTest, FreshRecordWritesOnlyTheAlwaysFields) {
    PeoInfo p(0);
    pugi::xml_document doc;
    const pugi::xml_node e = Parse(doc, test::XmlOf(p));
    std::vector<std::string> names;
    for (pugi::xml_attribute a : e.attributes()) names.push_back(a.name());
    // The comparison covers order as well as names, since attributes are listed as they were
    // written.
    EXPECT_EQ(names, (std::vector<std::string>{"id", "seed1", "seed2", "tf", "lg", "age", "day", "life", "big"}));
    // Only element children count here, because a fresh record still writes blank lines between
    // its tags.
    EXPECT_FALSE(e.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }));
}

TEST_F(PeoSaveTest, ConditionalAttributes) {
    PeoInfo p(0);
    for (auto [i, v] : {std::pair{0, 10}, {2, -2}, {3, 5}}) p.SetLinggenPoint(static_cast<ElementType>(i), v);
    p.SetTianjieCountdown(99);
    pugi::xml_document doc;
    pugi::xml_node e = Parse(doc, test::XmlOf(p));
    EXPECT_TRUE(e.attribute("jin"));
    // Elements without positive points are not written, so the -2 of shui is lost and reads back
    // as 0.
    EXPECT_FALSE(e.attribute("shui"));
    EXPECT_TRUE(e.attribute("huo"));
    // The countdown of 99 is set but realm 0 does not store it. Once the realm is 8, the same
    // value is written along with the stage.
    EXPECT_FALSE(e.attribute("tjcd"));
    PeoInfo back;
    ASSERT_TRUE(back.LoadXml(e));
    EXPECT_EQ(back.GetLinggenPoint(ElementType::shui), 0);

    p.SetBigLvl(8);
    pugi::xml_document doc2;
    e = Parse(doc2, test::XmlOf(p));
    EXPECT_EQ(e.attribute("tjcd").as_llong(), 99);
    EXPECT_TRUE(e.attribute("tjstage"));

    // Tracks with progress only.
    PeoInfo q(0);
    q.SetLvl(0, 1);
    pugi::xml_document doc3;
    e = Parse(doc3, test::XmlOf(q));
    // Setting the level is enough to give t2 progress; t4 was never touched and is left out.
    EXPECT_TRUE(e.child("t2"));
    EXPECT_FALSE(e.child("t4"));
}

TEST_F(PeoSaveTest, RoundTripKeepsEveryStoredField) {
    PeoInfo p(3);
    p.SetSurname("<李&\"'>");
    p.SetGivenName("<color=#ff0000>青</color>");
    p.SetGender(true);
    p.TianfuLvlUp();
    p.LinggenLvlUp();
    // Each aptitude and element gets its own number, so two swapped attributes would show up after
    // loading.
    for (int a = 0; a < 5; ++a) p.SetAptitude(static_cast<AptitudeType>(a), 10 + a);
    for (int e = 0; e < 8; ++e) p.SetLinggenPoint(static_cast<ElementType>(e), e);
    p.SetLvl(9, 4);
    // Too large for 32 bits, so the age must be written and read as a 64-bit number. The money
    // below has 30 digits and exceeds 64 bits as well.
    p.SetAge(1234567890123);
    p.SetDay(77);
    p.SetLifespan(999999);
    p.SetMoney(CurrencyType::lingshi, *BigNum::Parse("123456789012345678901234567890"));
    p.SetMoney(CurrencyType::xianyu, BigNum::FromInt(5));
    p.SetTupoBoost(0, 1);
    p.SetTupoBoost(2, 4);
    // This value is saved because the realm was set to 9 above; below realm 8 it would be dropped.
    p.SetTianjieCountdown(4000);
    p.AddTianjieStage();
    // Files the stage under the current realm, which is why it is read back with
    // GetTianjieStageOf(9).
    p.RecordTianjieStage();
    p.RecordDeath();
    p.Revive();
    p.SetLunhuiLvl(55);
    p.SetLunhuiAge(66);
    p.SetLunhuiTianjie(7);
    // Passing floor 5 from zero climbs a single floor, so 1 is expected after loading; the vein
    // count behaves the same way.
    p.PassShiJianTaFloor(5);
    p.PassLingMai(5);
    p.GetJingMaiTrack(JingMaiType::jm_2).SetLvl(3);
    p.GetJingMaiTrack(JingMaiType::jm_2).SetExp(12.5);
    p.GetBattleExpTrack().SetExp(1e15);
    p.AddOwnedGf(4);
    p.AddOwnedGf(9);
    p.AddOwnedEqm(2);
    p.EquipGf(1, 9);
    p.EquipEqm(3, 2);
    p.UseTianjieItem(6);
    p.AddGfDevourSum(PeoInfo::MakeDevourKey(2, AttrType::atk), 12.34);
    // As a double this sum is slightly more than 0.3. The exact comparison of the sums below fails
    // if the writer rounds to fewer digits than a double needs.
    p.AddEqmDevourSum(PeoInfo::MakeDevourKey(0, AttrType::hp), 0.1 + 0.2);
    p.SetXianbangBest(4, 2);
    p.SetXianbangBonus(4, 6);
    p.SetLinghuanFill(4, 1500);
    TuPoRecordData fail(TuPoRecordType::tupofail, 40, 3, 7);
    fail.SetXiuweiLoss(12.5);
    fail.SetBattleExpLoss(3);
    p.AddTuPoRecord(TuPoRecordData(TuPoRecordType::tuposucess, 20, 1, 2));
    p.AddTuPoRecord(fail);
    p.AddTuPoRecord(TuPoRecordData(TuPoRecordType::rank, 41, 3, 7));

    const std::string text = test::XmlOf(p);
    pugi::xml_document doc;
    PeoInfo b;
    ASSERT_TRUE(b.LoadXml(Parse(doc, text)));
    EXPECT_TRUE(b.IsPersisted());
    EXPECT_EQ(b.GetPeoId(), 3);
    EXPECT_EQ(b.GetSurname(), p.GetSurname());
    EXPECT_EQ(b.GetGivenName(), p.GetGivenName());
    EXPECT_TRUE(b.GetGender());
    EXPECT_EQ(b.GetTianfuLvl(), 1);
    EXPECT_EQ(b.GetLinggenLvl(), 1);
    for (int a = 0; a < 5; ++a) EXPECT_EQ(b.GetAptitude(static_cast<AptitudeType>(a)), 10 + a);
    for (int e = 0; e < 8; ++e) EXPECT_EQ(b.GetLinggenPoint(static_cast<ElementType>(e)), e);
    EXPECT_EQ(b.GetLvlPair(), std::make_pair(9, 4));
    EXPECT_EQ(b.GetAge(), 1234567890123);
    EXPECT_EQ(b.GetDay(), 77);
    EXPECT_EQ(b.GetLifespan(), 999999);
    EXPECT_EQ(b.GetMoney(CurrencyType::lingshi), p.GetMoney(CurrencyType::lingshi));
    EXPECT_EQ(b.GetMoney(CurrencyType::xianyu), BigNum::FromInt(5));
    EXPECT_EQ(b.GetTupoBoost(0), 1);
    // Boost 1 was never set, so this checks that its neighbours don't spill into it on loading.
    EXPECT_EQ(b.GetTupoBoost(1), 0);
    EXPECT_EQ(b.GetTupoBoost(2), 4);
    EXPECT_EQ(b.GetTianjieCountdown(), 4000);
    EXPECT_EQ(b.GetTianjieStage(), 1);
    EXPECT_EQ(b.GetTianjieStageOf(9), 1);
    EXPECT_EQ(b.GetReviveCost(9), p.GetReviveCost(9));
    EXPECT_EQ(b.GetLunhuiLvl(), 55);
    EXPECT_EQ(b.GetLunhuiAge(), 66);
    EXPECT_EQ(b.GetLunhuiTianjie(), 7);
    EXPECT_EQ(b.GetShiJianTaFloor(), 1);
    EXPECT_EQ(b.GetLingMaiCount(), 1);
    for (int k = 0; k < kTrackTypeCount; ++k) {
        EXPECT_EQ(b.GetCounter(static_cast<TrackType>(k)).GetLvl(), p.GetCounter(static_cast<TrackType>(k)).GetLvl());
        EXPECT_EQ(b.GetCounter(static_cast<TrackType>(k)).GetExp(), p.GetCounter(static_cast<TrackType>(k)).GetExp());
    }
    EXPECT_EQ(b.GetOwnedGfIds(), p.GetOwnedGfIds());
    EXPECT_EQ(b.GetOwnedEqmIds(), p.GetOwnedEqmIds());
    EXPECT_EQ(b.GetEquippedGfIds(), p.GetEquippedGfIds());
    EXPECT_EQ(b.GetEquippedEqmIds(), p.GetEquippedEqmIds());
    EXPECT_EQ(b.GetTianjieItemUses(6), 1);
    EXPECT_EQ(b.GetGfDevourSums(), p.GetGfDevourSums());
    EXPECT_EQ(b.GetEqmDevourSums(), p.GetEqmDevourSums());
    EXPECT_EQ(b.GetXianbangBest(4), 2);
    EXPECT_EQ(b.GetXianbangBonus(4), 6);
    EXPECT_EQ(b.GetLinghuanFill(4), 1500);
    ASSERT_EQ(b.GetTuPoLog().size(), 3u);
    // The log holds pointers, so the records are dereferenced to compare their contents and not
    // their addresses.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(*b.GetTuPoLog()[i], *p.GetTuPoLog()[i]) << i;
    // Written again, the element is the same text.
    EXPECT_EQ(test::XmlOf(b), text);
}

TEST_F(PeoSaveTest, NamesWithMarkupTabsAndLineBreaksComeBackAsTyped) {
    PeoInfo p(4);
    p.SetSurname("<李&\"'>");
    p.SetGivenName("a\tb\nc&amp;");
    const std::string text = test::XmlOf(p);
    // In a quoted attribute ' and > may stand as they are, but tab and line break must become
    // character references, since an XML parser turns raw ones into spaces. The typed &amp; gets
    // its ampersand escaped again, so it doesn't come back as a plain &.
    EXPECT_EQ(text, "<peo id=\"4\" seed1=\"0\" seed2=\"0\" surname=\"&lt;李&amp;&quot;'>\" "
                    "given=\"a&#09;b&#10;c&amp;amp;\" tf=\"0\" lg=\"0\" age=\"0\" day=\"0\" life=\"0\" big=\"0\">"
                    "\n\n\n\n\n\n</peo>");
    pugi::xml_document doc;
    PeoInfo b;
    ASSERT_TRUE(b.LoadXml(Parse(doc, text)));
    EXPECT_EQ(b.GetSurname(), p.GetSurname());
    EXPECT_EQ(b.GetGivenName(), p.GetGivenName());
    // Saves written before escape ' and > too.
    pugi::xml_document old;
    PeoInfo c;
    ASSERT_TRUE(c.LoadXml(Parse(old, R"(<peo id="4" surname="&lt;李&amp;&quot;&apos;&gt;"/>)")));
    EXPECT_EQ(c.GetSurname(), p.GetSurname());
}

TEST_F(PeoSaveTest, UnknownNamesAreLoggedAndBadNumbersFail) {
    pugi::xml_document doc;
    PeoInfo p;
    // An unknown attribute or child does not stop the load: both are logged, and the known fields
    // around them are still taken.
    ASSERT_TRUE(p.LoadXml(Parse(doc, R"(<peo id="2" odd="1" big="3"><extra/></peo>)")));
    EXPECT_EQ(p.GetPeoId(), 2);
    EXPECT_EQ(p.GetBigLvl(), 3);
    int lines = 0;
    for (const auto& l : log_) lines += l.find("odd") != std::string::npos || l.find("extra") != std::string::npos;
    EXPECT_EQ(lines, 2);

    // Besides malformed numbers and a repeated devour key, the list holds values just outside
    // their range: 2147483648 is one above the 32-bit maximum, and 9223372036854775808 one above
    // the 64-bit one. 4294967296 and 4294967300 would turn into 0 and 4 if cut to 32 bits, so they
    // must be refused and not truncated.
    for (const char* bad : {R"(<peo id="x"/>)", R"(<peo age="1.5"/>)", R"(<peo lingshi="12a"/>)",
                            R"(<peo><dvgf><e k="10000" v="1"/><e k="10000" v="2"/></dvgf></peo>)",
                            R"(<peo><log><tupo kind="0" time="q"/></log></peo>)", R"(<peo><t2 lvl="z"/></peo>)",
                            R"(<peo big="2147483648"/>)", R"(<peo tf="-2147483649"/>)",
                            R"(<peo age="9223372036854775808"/>)",
                            R"(<peo><eqgf><e s="0" i="4294967296"/></eqgf></peo>)",
                            R"(<peo><log><tupo kind="0" big="4294967300"/></log></peo>)"}) {
        SCOPED_TRACE(bad);
        pugi::xml_document d;
        PeoInfo q;
        EXPECT_FALSE(q.LoadXml(Parse(d, bad)));
    }
}

// Counters the save keeps in 32 bits stick at that limit when raised, so
// the record still reads back.
TEST_F(PeoSaveTest, ThirtyTwoBitCountersStickAtTheLimit) {
    pugi::xml_document doc;
    PeoInfo p;
    // Starts each counter at the highest 32-bit value, so any raise that doesn't stick would
    // overflow.
    ASSERT_TRUE(p.LoadXml(Parse(doc, R"(<peo id="0" tf="2147483647" lg="2147483647" qg="2147483647" jin="2147483647"
                                         boost0="2147483647"/>)")));
    p.TianfuLvlUp();
    p.LinggenLvlUp();
    p.AddTupoBoost(0);
    p.AddAptitude(AptitudeType::qg, 5);
    p.AddLinggenPoint(ElementType::jin, 5);
    p.SetLinggenPoint(ElementType::mu, 2147483647);
    // Two elements at the limit would add up to 4294967294; the total stops at the limit too.
    EXPECT_EQ(p.GetLinggenTotal().first, 2147483647);
    pugi::xml_document again;
    PeoInfo back;
    // A counter one higher would be written without complaint and then refused on loading, which
    // would make the whole record unreadable.
    ASSERT_TRUE(back.LoadXml(Parse(again, test::XmlOf(p))));
    EXPECT_EQ(back.GetTianfuLvl(), 2147483647);
    EXPECT_EQ(back.GetLinggenLvl(), 2147483647);
    EXPECT_EQ(back.GetTupoBoost(0), 2147483647);
    EXPECT_EQ(back.GetAptitude(AptitudeType::qg), 2147483647);
    EXPECT_EQ(back.GetLinggenPoint(ElementType::jin), 2147483647);
}

TEST_F(PeoSaveTest, BreakthroughRecordElement) {
    TuPoRecordData ok(TuPoRecordType::tuposucess, 20, 1, 2);
    pugi::xml_document doc;
    pugi::xml_node e = Parse(doc, test::XmlOf(ok));
    // The loss attributes belong to failed breakthroughs; a success writes neither of them.
    EXPECT_FALSE(e.attribute("xwloss"));
    EXPECT_FALSE(e.attribute("beloss"));
    TuPoRecordData fail(TuPoRecordType::tupofail, 3, 0, 5);
    fail.SetXiuweiLoss(1);
    fail.SetBattleExpLoss(2.5);
    pugi::xml_document doc2;
    e = Parse(doc2, test::XmlOf(fail));
    TuPoRecordData back;
    ASSERT_TRUE(back.LoadXml(e));
    EXPECT_EQ(back, fail);

    pugi::xml_document doc3;
    TuPoRecordData extra;
    ASSERT_TRUE(extra.LoadXml(Parse(doc3, R"(<tupo kind="2" a="1" b="2" big="4"/>)")));
    EXPECT_EQ(extra.GetKind(), TuPoRecordType::rank);
    EXPECT_EQ(extra.GetBigLvl(), 4);
    int lines = 0;
    for (const auto& l : log_) lines += l.find("unknown attribute") != std::string::npos;
    // One line for each of a and b. The known attributes are still read, with kind 2 giving rank.
    EXPECT_EQ(lines, 2);
}

TEST_F(PeoSaveTest, RosterElement) {
    PeoManager empty;
    pugi::xml_document d0;
    pugi::xml_node e = Parse(d0, test::XmlOf(empty));
    EXPECT_EQ(e.attribute("nextid").as_int(), 0);
    EXPECT_FALSE(e.child("list"));

    PeoManager roster;
    auto player = roster.CreatePeo(true);
    // A character created with false takes an id from the same sequence but is neither moved by
    // the roster's tick nor saved.
    auto shown = roster.CreatePeo(false);
    EXPECT_EQ(player->GetPeoId(), 0);
    EXPECT_EQ(shown->GetPeoId(), 1);
    EXPECT_EQ(roster.GetNextId(), 2);
    player->SetLifespan(100);
    roster.TickTime(10);
    EXPECT_EQ(player->GetDay(), 10);
    EXPECT_EQ(shown->GetDay(), 0);

    pugi::xml_document d1;
    e = Parse(d1, test::XmlOf(roster));
    EXPECT_EQ(e.attribute("nextid").as_int(), 2);
    // Two characters exist but one is written, while nextid still counts both.
    EXPECT_EQ(std::distance(e.child("list").children("peo").begin(), e.child("list").children("peo").end()), 1);

    PeoManager read;
    pugi::xml_document d2;
    ASSERT_TRUE(read.LoadXml(Parse(d2, R"(<peos nextid="4"><list><peo id="0"/><peo id="3"/></list></peos>)")));
    EXPECT_EQ(read.GetCount(), 2);
    // The next id comes from the saved nextid of 4; the gap between 0 and 3 is not filled.
    EXPECT_EQ(read.CreatePeo(true)->GetPeoId(), 4);
    EXPECT_TRUE(read.Get(3)->IsPersisted());

    PeoManager keep;
    keep.CreatePeo(true);
    keep.CreatePeo(true);
    pugi::xml_document d3;
    ASSERT_TRUE(keep.LoadXml(Parse(d3, R"(<peos><list><peo id="0"/></list></peos>)")));
    // Without a nextid attribute the roster keeps its own 2, although loading replaces the two
    // characters with the single one from the list.
    EXPECT_EQ(keep.GetNextId(), 2);
    EXPECT_EQ(keep.GetCount(), 1);
}

TEST_F(PeoSaveTest, DamagedRosterLeavesTheRosterAlone) {
    // The cases are a repeated id, an unreadable nextid, a list without id 0, a damaged character,
    // and an id beyond 32 bits.
    for (const char* bad : {R"(<peos nextid="2"><list><peo id="0"/><peo id="0"/></list></peos>)",
                            R"(<peos nextid="x"><list><peo id="0"/></list></peos>)",
                            R"(<peos nextid="2"><list><peo id="1"/></list></peos>)",
                            R"(<peos nextid="2"><list><peo id="0" day="?"/></list></peos>)",
                            // 2^32 once read as its low 32 bits: a second player.
                            R"(<peos nextid="2"><list><peo id="4294967296"/></list></peos>)"}) {
        SCOPED_TRACE(bad);
        PeoManager roster;
        // The age of 18 marks this character, so the checks below can tell the original from one
        // that was partly loaded.
        roster.CreatePeo(true)->SetAge(18);
        pugi::xml_document d;
        // Loading is all or nothing: on failure the count, the character and the next id are the
        // ones from before the call.
        EXPECT_FALSE(roster.LoadXml(Parse(d, bad)));
        EXPECT_EQ(roster.GetCount(), 1);
        EXPECT_EQ(roster.Get(0)->GetAge(), 18);
        EXPECT_EQ(roster.GetNextId(), 1);
    }
}

}  // namespace
}  // namespace lingtai
