// Character creation: the fixed start, rolls and rerolls, single-element
// rolls, the name checks, and confirming into a new game.
#include "engine/ads/ScriptedRewardedVideoSdk.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/screens/ui/AdsManager.h"
#include "game/screens/ui/InitPeoInfoUI.h"
#include "game/shell/BigNum.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/FloatTips.h"
#include "game/state/SecurityUtil.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <string>
#include <vector>

namespace lingtai {
namespace {

using Step = eng::ScriptedRewardedVideoSdk::PlayStep;

// A snapshot of one roll, copied out of the live character so that it can be compared after the
// next roll has changed that character. The defaulted equality covers both arrays, so one changed
// point is enough to make two rolls differ.
struct Rolls {
    std::array<int, 5> aptitudes{};
    std::array<int, 8> points{};
    bool operator==(const Rolls&) const = default;
};

// Drives the creation panel through a harness. The members are initialised before the constructor
// body runs, so the harness already exists when the scripted video SDK and the clock are hooked
// in. Both hooks are static setters, which is why the destructor has to undo them before the next
// test.
struct CreationWorld {
    CreationWorld() {
        eng::RewardedVideoSdk::SetMain(sdk);
        // Each spread of points draws from its own clock-seeded generator; a
        // ticking clock keeps consecutive spreads apart.
        Util::SetClockTicksSource([this] { return ticks += 7919; });
        // The first frame runs only after both hooks are in place, so whatever it starts already
        // sees the scripted SDK and the ticking clock.
        h.Frame();
    }
    ~CreationWorld() {
        // The game goes first, while the clock and the SDK can still answer calls made during its
        // teardown. The clock source captures this object, so leaving it set would let a later
        // test call into a destroyed world.
        h.game.reset();
        Util::SetClockTicksSource(nullptr);
        eng::RewardedVideoSdk::SetMain(nullptr);
    }
    InitPeoInfoUI& ui() { return h.gm().GetPanelAs<InitPeoInfoUI>(PanelId::initpeoinfo); }
    // Dereferences the panel's character without a check, so a test opens the panel before it
    // calls this or Current().
    PeoInfo& peo() { return *ui().GetPlayer(); }
    static std::string Path(const char* child) { return test::GameHarness::PanelPath("InitPeoInfoUI", child); }
    // The harness answers with a string, and the tests take an empty one as a tap that landed. A
    // failed ASSERT_EQ against "" therefore prints the reason.
    std::string Tap(const char* child) { return h.canvas->Tap(Path(child)); }
    // Empties the field, then types into it as the player does; the edit ends.
    std::string Type(const char* child, const std::string& text) {
        h.canvas->Root().Find(Path(child))->GetComponent<eng::InputField>()->SetText("");
        return h.canvas->Type(Path(child), text);
    }
    std::string Caption(const char* child) {
        return h.canvas->Root().Find(Path(child))->GetComponent<eng::Button>()->Label()->GetText();
    }
    std::string Surname() { return ui().GetSurnameField()->GetText(); }
    std::string Given() { return ui().GetGivenNameField()->GetText(); }
    // Turns the loop indexes straight into enum values, which relies on the aptitudes being
    // numbered 0 to 4 and the elements 0 to 7 without gaps.
    Rolls Current() {
        Rolls r;
        for (int a = 0; a < 5; ++a) r.aptitudes[a] = peo().GetAptitude(static_cast<AptitudeType>(a));
        for (int e = 0; e < 8; ++e) r.points[e] = peo().GetLinggenPoint(static_cast<ElementType>(e));
        return r;
    }
    // Collects the notice texts in child order, so back() is the last child's text. Children
    // without a text node or without a Text component are skipped.
    std::vector<std::string> Notices() {
        std::vector<std::string> out;
        eng::Node& layer = h.gm().GetFloatTips()->node();
        for (size_t i = 0; i < layer.ChildCount(); ++i) {
            eng::Node* n = layer.Child(i)->Find(FloatTips::kTextChild);
            if (auto* t = n ? n->GetComponent<eng::Text>() : nullptr) out.push_back(t->GetText());
        }
        return out;
    }

    // The source adds before it returns, so the first reading is 1 + 7919 = 7920 and the next
    // 15839. Declared ahead of the harness, the counter is also destroyed after it.
    int64_t ticks = 1;
    test::GameHarness h;
    std::shared_ptr<eng::ScriptedRewardedVideoSdk> sdk = std::make_shared<eng::ScriptedRewardedVideoSdk>();
};

// The scan starts at 1 and stops before count, so entry 0 does not count as a drawable name: a
// count of 5 checks entries 1 to 4, and a count of 0 or 1 finds nothing.
bool InPool(const std::string& name, int count, const std::function<const std::string&(int)>& get) {
    for (int i = 1; i < count; ++i)
        if (get(i) == name) return true;
    return false;
}

// Reads the state straight after Open, before any tap, so the values are those of the opening
// itself: six rerolls, realm 0 at level 1, age 18 and 2000 lingshi.
TEST(CharacterCreation, AFreshCharacterTakesTheFixedStartAndTheInstallWideRecords) {
    CreationWorld w;
    w.ui().Open();
    PeoInfo& p = w.peo();
    EXPECT_EQ(p.GetId(), 0);
    EXPECT_FALSE(p.IsPersisted());
    EXPECT_EQ(p.GetBigLvl(), 0);
    EXPECT_EQ(p.GetLvlPair().second, 1);
    EXPECT_EQ(p.GetAge(), 18);
    EXPECT_EQ(p.GetLifespan(), JingjieInfo::GetJingjieRow(0).lifespan);
    EXPECT_EQ(p.GetMoney(CurrencyType::lingshi), BigNum::FromInt(2000));
    EXPECT_EQ(w.ui().GetRerollsLeft(), 6);
    EXPECT_EQ(w.Caption("box/reroll"), TextTable::Format(Txt::RerollCaption, 6));
    EXPECT_EQ(w.Caption("box/ads"),
              TextTable::FormatWith(InitPeoInfoUI::kAdsCaptionFormat, TextTable::GetText(Txt::AdRerollCaption), 99));
    // Names from the pools, shown in the fields; the toggles show the gender drawn.
    EXPECT_EQ(w.Surname(), p.GetSurname());
    EXPECT_EQ(w.Given(), p.GetGivenName());
    // The lambda spells out its return type on purpose. A deduced type would return a copy, and
    // the std::function would then hand InPool a reference to a string that is already gone.
    EXPECT_TRUE(InPool(p.GetSurname(), TextTable::SurnameCount(), [](int i) -> const std::string& {
        return TextTable::GetSurname(i);
    }));
    // The gender is drawn at random, so the test reads it and derives the rest: which given-name
    // pool applies and which toggle is on. False belongs to toggle 0 and true to toggle 1, and
    // exactly one of them may be on.
    const bool g = p.GetGender();
    EXPECT_TRUE(InPool(p.GetGivenName(), TextTable::GivenNameCount(g), [g](int i) -> const std::string& {
        return TextTable::GetGivenName(g, i);
    }));
    EXPECT_EQ(w.ui().GetGenderToggle(0)->IsOn(), !g);
    EXPECT_EQ(w.ui().GetGenderToggle(1)->IsOn(), g);
    const std::string none = TextTable::GetText(Txt::None);
    EXPECT_EQ(w.h.canvas->Root().Find(CreationWorld::Path("box/lunhui"))->GetComponent<eng::Text>()->GetText(),
              TextTable::Format(Txt::InitLunhuiLine, none, none, none));
    EXPECT_NE(w.h.canvas->Root().Find(CreationWorld::Path(InitPeoInfoUI::kDesPath))->GetComponent<eng::Text>()->GetText(),
              "");
}

// The records are raised before Open, because the character made there is expected to carry them
// already. The expected line is built from the realm name and the two rates; the tianjie value 4
// is checked on the character alone.
TEST(CharacterCreation, AnEarlierLifeShowsInTheReincarnationLine) {
    CreationWorld again;
    GlobalData& global = again.h.data().globalData;
    global.RaiseLhLvl(25);
    global.RaiseLhAge(300);
    global.RaiseLhTianjie(4);
    again.ui().Open();
    EXPECT_EQ(again.peo().GetLunhuiLvl(), 25);
    EXPECT_EQ(again.peo().GetLunhuiAge(), 300);
    EXPECT_EQ(again.peo().GetLunhuiTianjie(), 4);
    auto [big, small] = PeoManager::SplitTotalLvl(25);
    EXPECT_EQ(again.h.canvas->Root().Find(CreationWorld::Path("box/lunhui"))->GetComponent<eng::Text>()->GetText(),
              TextTable::Format(Txt::InitLunhuiLine, PeoManager::GetJingjieInfo(big, small).name,
                                again.peo().GetLunhuiLvlRate(),
                                again.peo().GetLunhuiAgeRate()));
}

TEST(CharacterCreation, RollsSpreadFortyPointsOverAptitudesAndPresentElements) {
    CreationWorld w;
    w.ui().Open();
    int singles = 0;
    for (int i = 0; i < 300; ++i) {
        // Rolls through the method and not through the button, so 300 rolls are possible without
        // touching the six rerolls.
        w.ui().RollAttributes(false);
        Rolls r = w.Current();
        // Every aptitude keeps at least 1 of the 40 points, so a single one can reach 36 at most,
        // with the other four at 1.
        for (int v : r.aptitudes) EXPECT_GE(v, 1);
        EXPECT_EQ(std::accumulate(r.aptitudes.begin(), r.aptitudes.end(), 0), 40);
        int present = 0;
        for (int v : r.points) {
            EXPECT_GE(v, 0);
            present += v > 0;
        }
        EXPECT_GE(present, 1);
        EXPECT_EQ(std::accumulate(r.points.begin(), r.points.end(), 0), 40);
        singles += present == 1;
        std::vector<int32_t> list;
        // The returned count must agree with the number of non-zero elements counted above; an
        // element with 0 points is an absent one.
        EXPECT_EQ(w.peo().GetLinggenPoints(list), present);
    }
    EXPECT_LT(singles, 30);  // single elements only when the dice leave none: rare
    EXPECT_EQ(w.h.canvas->Root().Find(CreationWorld::Path("box/quality"))->GetComponent<eng::Text>()->GetText(),
              TextTable::Format(Txt::InitLinggenQuality,
                                JingjieInfo::GetLinggenQualityText(0, [&] {
                                        // Called on the spot to get the element count of the last
                                        // of the 300 rolls, since the label must describe that
                                        // roll and not an earlier one.
                                        std::vector<int32_t> l;
                                        return w.peo().GetLinggenPoints(l);
                                    }())));
}

TEST(CharacterCreation, SingleElementRollsNeverRepeatTheLastElement) {
    CreationWorld w;
    w.ui().Open();
    EXPECT_EQ(w.ui().GetLastSingleElement(), -1);

    // A seed whose eight presence draws all miss: the roll falls back to a single element.
    int seed = 0;
    // A draw below 30 counts as a miss. Eight misses in a row come up about once in 15,000 seeds
    // (0.3 to the eighth power), so the search has no upper bound and simply tries seeds until one
    // fits.
    for (;; ++seed) {
        eng::Random::InitState(seed);
        bool none = true;
        for (int e = 0; e < 8 && none; ++e) none = eng::Random::Range(0, 100) < 30;
        if (none) break;
    }
    // The search has used up the draws of this seed, so the generator is set back to let the roll
    // see the same eight misses. This holds only while the roll makes its presence draws before
    // any other draw.
    eng::Random::InitState(seed);
    w.ui().RollAttributes(false);
    Rolls r = w.Current();
    const int first = w.ui().GetLastSingleElement();
    ASSERT_GE(first, 0);
    for (int e = 0; e < 8; ++e) EXPECT_EQ(r.points[e], e == first ? 40 : 0) << e;

    int previous = first;
    // With eight elements, a free choice would repeat the previous one about every eighth time, so
    // a hundred taps without a repeat show that the last element is excluded.
    for (int i = 0; i < 100; ++i) {
        w.Tap("box/single");
        const int now = w.ui().GetLastSingleElement();
        ASSERT_NE(now, previous);
        EXPECT_EQ(w.Current().points[now], 40);
        previous = now;
    }
    EXPECT_EQ(w.ui().GetRerollsLeft(), 6);  // single rolls are free
}

TEST(CharacterCreation, RerollsRunOutAndAVideoAddsNinetyNine) {
    CreationWorld w;
    w.ui().Open();
    for (int i = 0; i < 6; ++i) {
        // Taken inside the loop, so each tap is compared with the roll just before it and not only
        // with the first.
        const Rolls before = w.Current();
        ASSERT_EQ(w.Tap("box/reroll"), "");
        EXPECT_NE(w.Current(), before);
    }
    EXPECT_EQ(w.ui().GetRerollsLeft(), 0);
    EXPECT_EQ(w.Caption("box/reroll"), TextTable::Format(Txt::RerollCaption, 0));
    // The seventh tap lands on the button but finds no rerolls left: the roll and the count stay
    // as they are. Comparing the whole notice list also proves that the six paid rerolls raised no
    // notice.
    const Rolls spent = w.Current();
    ASSERT_EQ(w.Tap("box/reroll"), "");
    EXPECT_EQ(w.Current(), spent);
    EXPECT_EQ(w.ui().GetRerollsLeft(), 0);
    EXPECT_EQ(w.Notices(), std::vector<std::string>{TextTable::GetText(Txt::RerollsUsedUp)});

    AdsManager* ads = AdsManager::Instance();
    if (!ads) ads = &w.h.game->Root().AddComponent<AdsManager>();
    // The order matters: the SDK is initialised, marked ready and told that its start succeeded,
    // and then the pending loads are delivered until none is left. Only after that is a video
    // there for the button to show.
    ads->InitAdsSdk();
    w.sdk->ready = true;
    w.sdk->FinishStart(true, "ok");
    while (w.sdk->DeliverLoad()) {
    }
    ASSERT_EQ(w.Tap("box/ads"), "");
    ASSERT_TRUE(w.sdk->LastShown());
    // Plays the video through to a valid reward and its closing. The frames that follow give the
    // result time to reach the panel, whose count goes from 0 to 99.
    w.sdk->LastShown()->Play({Step::show, Step::rewardValid, Step::close});
    w.h.Frames(3);
    EXPECT_EQ(w.ui().GetRerollsLeft(), 99);
    EXPECT_EQ(w.Caption("box/reroll"), TextTable::Format(Txt::RerollCaption, 99));
}

TEST(CharacterCreation, NameChecksMaskBannedWordsWhenAnEditEnds) {
    CreationWorld w;
    w.ui().Open();
    // The random buttons draw from the pools.
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(w.Tap("box/surname_random"), "");
        EXPECT_TRUE(InPool(w.Surname(), TextTable::SurnameCount(), [](int k) -> const std::string& {
            return TextTable::GetSurname(k);
        }));
    }
    // The female toggle is tapped first because the random given name follows the chosen gender;
    // its pool is the one read with true.
    ASSERT_EQ(w.Tap("box/gender/female"), "");
    ASSERT_EQ(w.Tap("box/given_random"), "");
    EXPECT_TRUE(InPool(w.Given(), TextTable::GivenNameCount(true), [](int k) -> const std::string& {
        return TextTable::GetGivenName(true, k);
    }));

    // A banned word typed into one field is masked there.
    const std::string word(SecurityUtil::BannedWords()[0]);
    ASSERT_EQ(w.Type("box/surname", word), "");
    std::string masked;
    // The expected text is computed with the same mask constant, and the assertion makes sure that
    // the filter really found something, so an unmasked word cannot match by accident.
    ASSERT_TRUE(SecurityUtil::FilterWords(word, masked, 2, false, false, InitPeoInfoUI::kNameMask));
    EXPECT_EQ(w.Surname(), masked);

    // A word made only by surname and given name together replaces the given name.
    std::string head, tail;
    for (std::string_view candidate : SecurityUtil::BannedWords()) {
        // The cut is a byte length, not a character count: the first character of a Chinese word
        // usually takes three bytes, so the halves are split after byte 3.
        const size_t cut = eng::Utf8Prefix(candidate, 1).size();
        if (eng::Utf8Length(candidate) != 2) continue;
        std::string ignored;
        // A half that is banned by itself would be masked in its own field and hide the case under
        // test, so only a word with two harmless halves will do.
        if (InitPeoInfoUI::FilterName(candidate.substr(0, cut), ignored) ||
            InitPeoInfoUI::FilterName(candidate.substr(cut), ignored))
            continue;
        head = std::string(candidate.substr(0, cut));
        tail = std::string(candidate.substr(cut));
        break;
    }
    ASSERT_FALSE(head.empty());
    // The surname goes in first and stays, as it is harmless alone. The given name completes the
    // word, and it is the one that gives way to the nameless text.
    ASSERT_EQ(w.Type("box/surname", head), "");
    ASSERT_EQ(w.Type("box/given", tail), "");
    EXPECT_EQ(w.Surname(), head);
    EXPECT_EQ(w.Given(), TextTable::GetText(Txt::Nameless));

    // Element delimiters, tag marks and line breaks go; the other marks stay
    // for the save to escape.
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Only the marks themselves are dropped, not what stands between them: the first case loses
    // "<", both "/" and ">" but keeps its x, and the bold tags leave their letter b behind.
    for (Case c : {Case{"云</x/>", "云x"}, Case{"a\nb\tc\r", "abc"}, Case{"A&B\"<'>", "A&B\"'"},
                   Case{"<b>林</b>", "b林b"}, Case{"<color=#ff0000>风", "color=#ff0000风"}}) {
        EXPECT_EQ(InitPeoInfoUI::StripNameChars(c.typed), c.kept);
    }
    // A tag typed into a field never reaches the name.
    ASSERT_EQ(w.Type("box/surname", "林"), "");
    ASSERT_EQ(w.Type("box/given", "<b>风"), "");
    EXPECT_EQ(w.Given(), "b风");
}

TEST(CharacterCreation, BlankAndUndrawableNamesAreRefusedWithANotice) {
    CreationWorld w;
    w.ui().Open();
    struct Case {
        const char* what;
        const char* surname;
        const char* given;
        std::string notice;
    };
    // Blank covers more than the ASCII space: U+3000, U+00A0, U+2003 and the zero-width U+200B and
    // U+FEFF all leave nothing to call a name. A name with one character the font lacks is refused
    // as a whole, whichever field holds it.
    const Case cases[] = {
        {"full-width spaces", "林", "\u3000\u3000", TextTable::GetText(Txt::EnterGivenName)},
        {"mixed spaces", "\u00a0 \u2003", "风", TextTable::GetText(Txt::EnterSurname)},
        {"zero-width marks", "林", "\u200b\ufeff", TextTable::GetText(Txt::EnterGivenName)},
        {"no glyph in the given name", "林", "风\U0010FFFD", TextTable::GetText(Txt::NameUndrawable)},
        {"no glyph in the surname", "\U0010FFFD", "风", TextTable::GetText(Txt::NameUndrawable)},
    };
    // All cases share one open panel. Each types both fields anew, and only the last notice is
    // compared because earlier ones may still be on the layer.
    for (const Case& c : cases) {
        ASSERT_EQ(w.Type("box/surname", c.surname), "") << c.what;
        ASSERT_EQ(w.Type("box/given", c.given), "") << c.what;
        ASSERT_EQ(w.Tap("box/confirm"), "") << c.what;
        ASSERT_FALSE(w.Notices().empty()) << c.what;
        EXPECT_EQ(w.Notices().back(), c.notice) << c.what;
        EXPECT_TRUE(w.ui().IsOpen()) << c.what;
        EXPECT_FALSE(w.h.gm().IsInGame()) << c.what;
    }
    // Spaces around a name are trimmed, those inside it kept.
    ASSERT_EQ(w.Type("box/surname", "\u3000林 "), "");
    ASSERT_EQ(w.Type("box/given", " 清\u3000风\u3000"), "");
    ASSERT_EQ(w.Tap("box/confirm"), "");
    ASSERT_TRUE(w.h.gm().IsInGame());
    EXPECT_EQ(w.h.data().GetPlayer()->GetSurname(), "林");
    EXPECT_EQ(w.h.data().GetPlayer()->GetGivenName(), "清\u3000风");
}

TEST(CharacterCreation, ConfirmNeedsBothNamesAndStartsTheGameWithTheToggledGender) {
    CreationWorld w;
    GameData& data = w.h.data();
    // Any slot other than the default would do; the check after confirming shows that starting a
    // game does not move the player to another slot.
    data.slotIndex = 4;
    BaseUI& title = w.h.gm().GetPanel(PanelId::mainui);
    ASSERT_TRUE(title.IsOpen());
    w.ui().Open();
    // The drawn gender is remembered so that the test can tap the opposite toggle. A confirm that
    // ignored the toggles would then be caught for either draw.
    const bool drawn = w.peo().GetGender();

    ASSERT_EQ(w.Type("box/surname", ""), "");
    ASSERT_EQ(w.Tap("box/confirm"), "");
    EXPECT_EQ(w.Notices(), std::vector<std::string>{TextTable::GetText(Txt::EnterSurname)});
    ASSERT_EQ(w.Type("box/surname", "林"), "");
    ASSERT_EQ(w.Type("box/given", ""), "");
    ASSERT_EQ(w.Tap("box/confirm"), "");
    EXPECT_EQ(w.Notices().back(), TextTable::GetText(Txt::EnterGivenName));
    EXPECT_TRUE(w.ui().IsOpen());
    EXPECT_FALSE(w.h.gm().IsInGame());
    EXPECT_FALSE(w.peo().IsPersisted());

    const std::string given = "A&B\"'";
    ASSERT_EQ(w.Type("box/given", given), "");
    ASSERT_EQ(w.Tap(drawn ? "box/gender/male" : "box/gender/female"), "");
    ASSERT_EQ(w.Tap("box/confirm"), "");
    EXPECT_FALSE(w.ui().IsOpen());
    EXPECT_FALSE(title.IsOpen());
    EXPECT_TRUE(w.h.gm().IsInGame());
    EXPECT_TRUE(w.h.gm().GetPanel(PanelId::mainfunui).IsOpen());
    auto player = data.GetPlayer();
    // Compares addresses: the character that was rolled on the panel is itself the player, not a
    // copy of it.
    ASSERT_EQ(player.get(), w.ui().GetPlayer().get());
    EXPECT_TRUE(player->IsPersisted());
    EXPECT_EQ(player->GetSurname(), "林");
    EXPECT_EQ(player->GetGivenName(), given);
    EXPECT_EQ(player->GetGender(), !drawn);
    EXPECT_EQ(data.slotIndex, 4);
    EXPECT_EQ(data.GetYear(), 0);
    EXPECT_EQ(data.GetDay(), 0);

    // The typed marks survive the save.
    ASSERT_TRUE(data.Save());
    // Changing the name in memory after the save proves that the expected name comes back from the
    // slot. The player is fetched again after loading, since the load may put another object in
    // its place.
    player->SetGivenName("changed");
    ASSERT_EQ(data.LoadSlot(), 0);
    EXPECT_EQ(data.GetPlayer()->GetGivenName(), given);
    EXPECT_EQ(data.GetPlayer()->GetSurname(), "林");
}

TEST(CharacterCreation, ReopeningKeepsNamesAndRerollsButRollsAnew) {
    CreationWorld w;
    w.ui().Open();
    // Holding the pointer lets the test show that reopening keeps this same character, with its
    // typed surname, and adds no second one to the manager.
    auto first = w.ui().GetPlayer();
    ASSERT_EQ(w.Type("box/surname", "秦"), "");
    ASSERT_EQ(w.Tap("box/reroll"), "");
    const Rolls before = w.Current();
    ASSERT_EQ(w.Tap("box/close"), "");
    EXPECT_FALSE(w.ui().IsOpen());
    EXPECT_TRUE(w.h.gm().GetPanel(PanelId::mainui).IsOpen());

    w.ui().Open();
    EXPECT_EQ(w.ui().GetPlayer(), first);
    EXPECT_EQ(w.Surname(), "秦");
    // Five is the six at the start less the one tap above: the fresh roll made by reopening costs
    // nothing.
    EXPECT_EQ(w.ui().GetRerollsLeft(), 5);
    EXPECT_NE(w.Current(), before);
    EXPECT_EQ(w.h.data().peoManager.GetCount(), 1);
}

}  // namespace
}  // namespace lingtai
