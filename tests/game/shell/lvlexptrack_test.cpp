#include "game/shell/LvlExpTrack.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lingtai {
namespace {

// Need 100 at every level, 5 levels (last level 4), rate = 10 * level.
LvlExpTrack MakeTrack(OverflowPolicy policy, int lvl = 0, double exp = 0) {
    LvlExpTrack t(TrackType::xiuwei, policy);
    t.levelTable = [](int32_t l) { return LvlTableRow{10.0 * l, 100.0, 5}; };
    t.SetLvl(lvl);
    if (exp != 0) {
        pugi::xml_document doc;
        pugi::xml_node n = doc.append_child("t");
        n.append_attribute("exp").set_value(exp);
        EXPECT_TRUE(t.LoadXml(n));  // direct, bypassing the policy
    }
    return t;
}

TEST(LvlExpTrackTest, TrackWithoutTables) {
    LvlExpTrack t(TrackType::jm_3, OverflowPolicy::autouplvl);
    EXPECT_EQ(t.GetLvlNeed().need, 99999);
    EXPECT_EQ(t.GetLvlNeed().maxLvl, 9999);
    EXPECT_EQ(t.GetRate(), 0);
    EXPECT_FALSE(t.HasProgress());
    t.AddExp(250000);
    EXPECT_EQ(t.GetLvl(), 2);
    EXPECT_EQ(t.GetExp(), 50002);
    t.SetLvl(9997);
    EXPECT_FALSE(t.IsMaxLvl());
    t.SetLvl(9998);
    EXPECT_TRUE(t.IsMaxLvl());
    EXPECT_EQ(t.GetTag(), "jm_3");
}

TEST(LvlExpTrackTest, SetExpUnderEachPolicy) {
    using P = OverflowPolicy;
    struct Case {
        const char* name;
        P policy;
        int lvl;
        double exp;  // before
        double v;
        int wantLvl;
        double wantExp;
    };
    const Case cases[] = {
        {"auto, exactly the need", P::autouplvl, 0, 0, 100, 0, 100},
        {"auto, twice the need", P::autouplvl, 0, 0, 200, 1, 100},
        {"auto, surplus carries", P::autouplvl, 0, 0, 250, 2, 50},
        {"auto, caps at the last level", P::autouplvl, 3, 0, 1000, 4, 100},
        {"auto, last level above the need", P::autouplvl, 4, 20, 150, 4, 100},
        {"auto, last level full ignores", P::autouplvl, 4, 100, 5, 4, 100},
        {"auto, zero always empties", P::autouplvl, 4, 100, 0, 4, 0},
        {"auto, negative ignored", P::autouplvl, 1, 30, -5, 1, 30},
        {"auto, below the need", P::autouplvl, 1, 30, 60, 1, 60},
        {"notspill caps", P::notspill, 0, 0, 150, 0, 100},
        {"notspill negative stored", P::notspill, 0, 10, -5, 0, -5},
        {"notspill below", P::notspill, 2, 0, 99.5, 2, 99.5},
        {"canspill keeps surplus", P::canspill, 0, 0, 150, 0, 150},
        {"canspill negative stored", P::canspill, 0, 10, -5, 0, -5},
        {"canspill zero", P::canspill, 0, 10, 0, 0, 0},
    };
    for (const Case& c : cases) {
        LvlExpTrack t = MakeTrack(c.policy, c.lvl, c.exp);
        t.SetExp(c.v);
        EXPECT_EQ(t.GetLvl(), c.wantLvl) << c.name;
        EXPECT_EQ(t.GetExp(), c.wantExp) << c.name;
    }
}

TEST(LvlExpTrackTest, AddExpFloorsOnlyTheAddedAmount) {
    for (OverflowPolicy p : {OverflowPolicy::canspill, OverflowPolicy::notspill, OverflowPolicy::autouplvl}) {
        LvlExpTrack t = MakeTrack(p, 0, 1.5);
        t.AddExp(2.7);
        EXPECT_EQ(t.GetExp(), 3.5) << static_cast<int>(p);
    }
}

TEST(LvlExpTrackTest, TryLvlUp) {
    LvlExpTrack below = MakeTrack(OverflowPolicy::canspill, 1, 99);
    EXPECT_FALSE(below.TryLvlUp());
    EXPECT_EQ(below.GetLvl(), 1);
    EXPECT_EQ(below.GetExp(), 99);

    // The rest goes through the policy with the new level's need.
    LvlExpTrack spill = MakeTrack(OverflowPolicy::canspill, 1, 330);
    EXPECT_TRUE(spill.TryLvlUp());
    EXPECT_EQ(spill.GetLvl(), 2);
    EXPECT_EQ(spill.GetExp(), 230);
    LvlExpTrack capped = MakeTrack(OverflowPolicy::notspill, 1, 330);
    EXPECT_TRUE(capped.TryLvlUp());
    EXPECT_EQ(capped.GetExp(), 100);
    LvlExpTrack autoUp = MakeTrack(OverflowPolicy::autouplvl, 0, 100);
    EXPECT_TRUE(autoUp.TryLvlUp());
    EXPECT_EQ(autoUp.GetLvl(), 1);
    EXPECT_EQ(autoUp.GetExp(), 0);
    // It does not look at the maximum level.
    LvlExpTrack last = MakeTrack(OverflowPolicy::canspill, 4, 100);
    EXPECT_TRUE(last.IsMaxLvl());
    EXPECT_TRUE(last.TryLvlUp());
    EXPECT_EQ(last.GetLvl(), 5);
}

TEST(LvlExpTrackTest, TablesAndTheirPrecedence) {
    LvlExpTrack t(TrackType::lianqi, OverflowPolicy::canspill);
    t.rateTable = [](int32_t l) { return 1.5 * l; };
    t.needTable = [](int32_t l) { return LvlNeed{50.0 + l, 3}; };
    t.SetLvl(2);
    EXPECT_EQ(t.GetRate(), 3.0);
    EXPECT_EQ(t.GetRateAt(4), 6.0);
    EXPECT_EQ(t.GetLvlNeed().need, 52.0);
    EXPECT_TRUE(t.IsMaxLvl());
    t.levelTable = [](int32_t l) { return LvlTableRow{7.0 + l, 10.0, 20}; };
    EXPECT_EQ(t.GetRate(), 9.0);
    EXPECT_EQ(t.GetLvlNeed().need, 10.0);
    EXPECT_FALSE(t.IsMaxLvl());
}

TEST(LvlExpTrackTest, SaveElementRoundTrip) {
    LvlExpTrack t = MakeTrack(OverflowPolicy::canspill, 7);
    t.SetExp(1234.25);
    pugi::xml_document doc;
    t.WriteXml(doc.append_child("peo"));
    const pugi::xml_node element = doc.child("peo").first_child();
    EXPECT_STREQ(element.name(), t.GetSaveTag());
    LvlExpTrack back = MakeTrack(OverflowPolicy::notspill);
    ASSERT_TRUE(back.LoadXml(element));
    EXPECT_EQ(back.GetLvl(), 7);
    EXPECT_EQ(back.GetExp(), 1234.25);  // stored directly, above the need of 100
    EXPECT_STREQ(LvlExpTrack(TrackType::xiuwei, OverflowPolicy::canspill).GetSaveTag(), "t2");
    EXPECT_STREQ(LvlExpTrack(TrackType::tj_7, OverflowPolicy::canspill).GetSaveTag(), "t28");
}

TEST(LvlExpTrackTest, LoadXmlLogsUnknownNamesAndRefusesBadNumbers) {
    std::vector<std::string> lines;
    eng::Log::SetCapture(&lines);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<a exp="12.5" odd="1" lvl="3"><kid/></a>)"
                                R"(<b exp="7"/>)"
                                R"(<c lvl="3x" exp="1"/>)"
                                R"(<d lvl="99999999999"/>)"
                                R"(<e exp="nan"/>)"));
    LvlExpTrack t(TrackType::tj_2, OverflowPolicy::autouplvl);
    ASSERT_TRUE(t.LoadXml(doc.child("a")));
    EXPECT_EQ(t.GetLvl(), 3);
    EXPECT_EQ(t.GetExp(), 12.5);
    ASSERT_TRUE(t.LoadXml(doc.child("b")));  // missing level keeps 3
    EXPECT_EQ(t.GetLvl(), 3);
    EXPECT_EQ(t.GetExp(), 7);
    for (const char* bad : {"c", "d", "e"}) {
        EXPECT_FALSE(t.LoadXml(doc.child(bad))) << bad;
        EXPECT_EQ(t.GetLvl(), 3) << bad;
        EXPECT_EQ(t.GetExp(), 7) << bad;
    }
    eng::Log::SetCapture(nullptr);
    auto logged = [&](const std::string& part, char level) {
        for (const auto& l : lines)
            if (l[0] == level && l.find(part) != std::string::npos && l.find("tj_2") != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("odd", 'I'));
    EXPECT_TRUE(logged("kid", 'I'));
    EXPECT_TRUE(logged("3x", 'E'));
}

}  // namespace
}  // namespace lingtai
