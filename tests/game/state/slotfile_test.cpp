// The slot file: layout, round trip, result codes, and saves that a crash or
// a damaged file cannot undo.
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"
#include "game/state/SecurityUtil.h"
#include "game/state/SlotFile.h"
#include "tests/support/RichGame.h"
#include "tests/support/SaveFixtures.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>

namespace lingtai {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Gives each test a private main folder and a reset clock, with helpers to read a slot back as
// plain text and to build sealed bodies that differ from a real save in chosen places.
class SlotFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Time::Reset();
        folder = std::make_shared<eng::DataFolder>(dir.Path());
        eng::DataFolder::SetMain(folder);
    }
    // The clock source, the log capture and the main folder are process-wide. They are put back
    // here so that a test that stops early does not leak them into the next.
    void TearDown() override {
        Util::SetClockTicksSource(nullptr);
        eng::Log::SetCapture(nullptr);
        eng::DataFolder::SetMain(nullptr);
    }

    // A game as the title screen leaves it before play: reset, player created.
    static void NewGame(GameData& data, int32_t slot = 0) {
        // The slot index picks the file that Save and LoadSlot use, so it must be set before
        // either is called.
        data.slotIndex = slot;
        data.Reset();
        // Entry 0 is the player, without whom a slot can be neither written nor loaded. It is
        // created only when absent, so this does not put a second one beside it.
        if (!data.peoManager.Get(0)) data.peoManager.CreatePeo(true);
    }
    // Returns the decrypted text, digest tail included. A missing file gives an empty string, so a
    // comparison fails cleanly instead of reading an empty optional.
    std::string SlotText(int32_t slot = 0) const {
        auto file = folder->ReadText(GlobalData::GetSlotFileName(slot));
        return file ? SecurityUtil::DesDecrypt(*file, SecurityUtil::Keys().slotKey) : std::string();
    }
    // The body of a fresh game's save with `attrs` as the root's attributes,
    // `extra` as its first children, and the elements of `drop` left out.
    static std::string FixtureBody(std::string_view attrs, std::string_view extra,
                                   std::vector<std::string> drop = {TickManager::kTag}) {
        // Starts from a real save, so a test body has everything a load requires except what the
        // test leaves out. The clock element is dropped by default because most tests supply their
        // own, and a second one would make the load fail.
        GameData g;
        NewGame(g);
        pugi::xml_document doc;
        const std::string text = SlotFile::ToSaveText(g);
        EXPECT_TRUE(doc.load_string(text.c_str()));
        std::string body = std::string("<gameslot") + (attrs.empty() ? "" : " ") + std::string(attrs) + ">";
        body += extra;
        const pugi::xml_node root = doc.document_element();
        // Stops before the last child, the sign element with the digest: it belongs to the old
        // body, and sealing adds a new one.
        for (pugi::xml_node c = root.first_child(); c != root.last_child(); c = c.next_sibling()) {
            if (std::find(drop.begin(), drop.end(), c.name()) != drop.end()) continue;
            std::ostringstream out;
            c.print(out, "", pugi::format_raw);
            body += out.str() + "\n";
        }
        // The root is left open on purpose; sealing appends the digest and the closing tag.
        return body;
    }
    // Stores the sealed text without encrypting it; a load accepts that form too.
    void WritePlain(std::string_view body, int32_t slot = 0) {
        ASSERT_TRUE(folder->WriteText(GlobalData::GetSlotFileName(slot), SecurityUtil::SealSaveText(body, SlotFile::kTag)));
    }
    // Position of the element <tag ...> in a save text, or npos.
    static size_t ElementAt(const std::string& text, const std::string& tag) {
        for (size_t at = text.find("<" + tag); at != std::string::npos; at = text.find("<" + tag, at + 1)) {
            const char next = text[at + 1 + tag.size()];
            if (next == ' ' || next == '>' || next == '/') return at;
        }
        return std::string::npos;
    }

    test::TempDir dir;
    std::shared_ptr<eng::DataFolder> folder;
};

TEST_F(SlotFileTest, FreshGameLayout) {
    GameData data;
    NewGame(data);
    ASSERT_TRUE(data.Save());
    const std::string text = SlotText();
    // rfind with position 0 is a prefix test: the root must open the text, with year and day
    // written even when they are zero.
    EXPECT_EQ(text.rfind("<gameslot year=\"0\" day=\"0\">", 0), 0u) << text;
    EXPECT_THAT(text, Not(HasSubstr("boss=")));
    EXPECT_THAT(text, Not(HasSubstr(SlotFile::kGiftCodesTag)));
    EXPECT_THAT(text, HasSubstr(std::string("<") + TickManager::kTag));
    // Manager elements that exist come in the fixed order, one a line.
    size_t last = 0;
    for (const std::string& tag : {data.tickManager.GetTag(), data.peoManager.GetTag(), data.dungeonManager.GetTag(),
                                   data.itemManager.GetTag(), data.gfManager.GetTag(), data.eqmManager.GetTag(), data.achieveManager.GetTag(),
                                   data.sectManager.GetTag()}) {
        const size_t first = ElementAt(text, tag);
        // A manager with nothing to save may write no element. It is skipped, and the order is
        // checked among those present.
        if (first == std::string::npos) continue;
        EXPECT_GT(first, last) << tag;
        last = first;
    }
    // The digest tail runs from the sign element to the very end of the text, with nothing after
    // it. Loading relies on that, as it cuts the tail off by its fixed length.
    EXPECT_EQ(text.size(), text.rfind("<sign md5=\"") + SecurityUtil::kDigestTailLength);

    GameData loaded;
    NewGame(loaded);
    EXPECT_EQ(loaded.LoadSlot(), 0);
    EXPECT_EQ(loaded.GetYear(), 0);
    EXPECT_EQ(loaded.GetDay(), 0);
    EXPECT_EQ(loaded.GetBossCount(), 0);
}

TEST_F(SlotFileTest, RichStateWrittenAgainGivesTheSameText) {
    GameData data;
    NewGame(data, 7);
    test::BuildRichGame(data);
    ASSERT_TRUE(data.Save());
    const std::string first = SlotText(7);
    // The gift codes keep their order and their repeats: 2,5,2 is written as it was marked.
    EXPECT_THAT(first, HasSubstr("<gameslot year=\"2\" day=\"290\" boss=\"3\"><giftcodes>2,5,2</giftcodes>\n<tick"));
    // In attributes the characters <, & and the double quote are escaped, while > and the
    // apostrophe stand as they are.
    EXPECT_THAT(first, HasSubstr("surname=\"&lt;李&amp;&quot;'>\" given=\"&lt;color=#ff0000>青&lt;/color>\""));

    GameData loaded;
    NewGame(loaded, 7);
    ASSERT_EQ(loaded.LoadSlot(), 0);
    EXPECT_EQ(loaded.GetYear(), 2);
    EXPECT_EQ(loaded.GetDay(), 290);
    EXPECT_EQ(loaded.GetBossCount(), 3);
    EXPECT_TRUE(loaded.IsGiftCodeUsed(5));
    EXPECT_EQ(loaded.tickManager.GetTimer(TimerKey::beisu), data.tickManager.GetTimer(TimerKey::beisu));
    EXPECT_EQ(loaded.tickManager.GetSpeedLevel(), 2);
    EXPECT_TRUE(loaded.tickManager.HasIdleOption(GuaJiOption::life));
    EXPECT_TRUE(loaded.tickManager.halted);

    const PeoInfo& player = *loaded.peoManager.Get(0);
    EXPECT_EQ(player.GetSurname(), "<李&\"'>");
    EXPECT_EQ(player.GetGivenName(), "<color=#ff0000>青</color>");
    EXPECT_EQ(player.GetLvlPair(), std::make_pair(9, 4));
    ASSERT_EQ(player.GetTuPoLog().size(), 4u);
    // Compared exactly on purpose: 0.1 + 0.2 is 0.30000000000000004, which survives only if the
    // writer keeps every significant digit.
    EXPECT_EQ(player.GetTuPoLog()[1]->GetBattleExpLoss(), 0.1 + 0.2);
    EXPECT_EQ(player.GetEquippedGfIds(), data.peoManager.Get(0)->GetEquippedGfIds());
    EXPECT_EQ(player.GetEquippedEqmIds(), data.peoManager.Get(0)->GetEquippedEqmIds());

    EXPECT_EQ(loaded.itemManager.GetItemCount(ItemId::stuff_1, 3), 50);
    EXPECT_EQ(loaded.itemManager.GetItemCount(ItemId::stuff_2, 1), 7);
    EXPECT_TRUE(loaded.itemManager.HasLearned(ItemId::stuff_1, 3));
    for (FangShiKind kind : {FangShiKind::buy, FangShiKind::sell}) {
        // An ASSERT, because the lines below use the board and need it to exist.
        ASSERT_TRUE(loaded.itemManager.HasBoard(kind));
        EXPECT_EQ(loaded.itemManager.GetBoard(kind).GetGoods().size(), data.itemManager.GetBoard(kind).GetGoods().size());
        EXPECT_EQ(loaded.itemManager.GetBoard(kind).GetCountdown(), data.itemManager.GetBoard(kind).GetCountdown());
    }
    EXPECT_EQ(loaded.gfManager.GetCount(), 2);
    EXPECT_EQ(loaded.eqmManager.GetCount(), 3);
    EXPECT_EQ(loaded.achieveManager.GetProgress(AchieveType::ads), 1000000);
    EXPECT_EQ(loaded.achieveManager.FindRecord(AchieveType::ads)->GetClaimed(), 1);
    EXPECT_TRUE(loaded.sectManager.GetPlayerSect());
    ASSERT_TRUE(loaded.dungeonManager.FindRecord(3));
    EXPECT_EQ(loaded.dungeonManager.FindRecord(3)->GetEntries().first, 2);
    EXPECT_TRUE(loaded.dungeonManager.FindRecord(5));
    // Writing the loaded game again and comparing the whole text catches any saved value lost or
    // changed in loading, including those the checks above do not look at.
    ASSERT_TRUE(loaded.WriteSlot());
    EXPECT_EQ(SlotText(7), first);
}

// The slot file exactly as the game writes it, for a fresh game and for the
// rich one: any change to a writer shows here before it reaches a player's
// file. The stored file is the cipher of the pinned text.
TEST_F(SlotFileTest, WrittenTextIsPinned) {
    for (const bool rich : {false, true}) {
        const char* fixture = rich ? "game/state/fixtures/rich_slot.xml" : "game/state/fixtures/fresh_slot.xml";
        // The rules reseed the shared generator from the clock whenever a
        // cached rate is looked up again: the clock is fixed and a first
        // build fills the caches, so the draws do not depend on earlier tests.
        Util::SetClockTicksSource([] { return int64_t{638000000000000000}; });
        auto build = [&](GameData& data) {
            // Seeded inside build, so the second game gets the same draws however many the first
            // one used up.
            eng::Random::InitState(20240517);
            NewGame(data, 7);
            if (rich) test::BuildRichGame(data);
        };
        // This game is never saved; it is built only to fill the caches.
        GameData warm;
        build(warm);
        GameData data;
        build(data);
        ASSERT_TRUE(data.Save());
        const std::string pinned = test::ReadTestFile(fixture);
        EXPECT_EQ(SlotText(7), pinned) << fixture;
        EXPECT_EQ(folder->ReadText(GlobalData::GetSlotFileName(7)), SecurityUtil::DesEncrypt(pinned, SecurityUtil::Keys().slotKey))
            << fixture;
    }
}

TEST_F(SlotFileTest, AnyOrderAndUnknownNamesRead) {
    std::vector<std::string> log;
    eng::Log::SetCapture(&log);
    // The day comes before the year and the gift codes after the clock element, the reverse of
    // what the writer does. The reader must go by name and not by position.
    WritePlain(FixtureBody("day=\"5\" odd=\"1\" year=\"2\"",
                           "<stray a=\"1\"/>\n<tick daynum=\"9\"/>\n<giftcodes>3,4</giftcodes>\n"));
    GameData data;
    NewGame(data);
    ASSERT_EQ(data.LoadSlot(), 0);
    EXPECT_EQ(data.GetYear(), 2);
    EXPECT_EQ(data.GetDay(), 5);
    EXPECT_TRUE(data.IsGiftCodeUsed(4));
    EXPECT_EQ(data.tickManager.GetDayNumber(), 9);
    auto logged = [&](std::string_view what) {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(what) != l.npos; });
    };
    // Unknown names do not stop the load but are logged. The sign element is known to the reader
    // and must not be reported as a stray.
    EXPECT_TRUE(logged("odd"));
    EXPECT_TRUE(logged("stray"));
    EXPECT_FALSE(logged("sign"));
}

TEST_F(SlotFileTest, FailedReadsChangeNothing) {
    struct Case {
        const char* what;
        std::string body;  // empty: no file
        int expected;
    };
    // Nearly every body carries a readable clock element with day number 9, often ahead of the
    // error, so a loader that applied parts as it read them would leave a 9 behind. The day
    // 4294967296 is 2^32 and would turn into a harmless-looking 0 if it were cut to 32 bits.
    const Case cases[] = {
        {"no file", "", -1},
        {"bad year", FixtureBody("year=\"2x\" day=\"1\"", "<tick daynum=\"9\"/>\n"), -1},
        {"day beyond 32 bits", FixtureBody("year=\"1\" day=\"4294967296\"", "<tick daynum=\"9\"/>\n"), -1},
        {"year given twice", FixtureBody("year=\"1\" day=\"1\" year=\"3\"", "<tick daynum=\"9\"/>\n"), -1},
        {"bad gift code after the clock",
         FixtureBody("year=\"1\"", "<tick daynum=\"9\"/>\n<giftcodes>1,x</giftcodes>\n"), -1},
        {"clock element given twice", FixtureBody("year=\"1\"", "<tick daynum=\"9\"/>\n<tick daynum=\"8\"/>\n"), -1},
        {"bad clock value", FixtureBody("year=\"1\"", "<tick daynum=\"nine\"/>\n"), -1},
        {"roster without its player",
         FixtureBody("year=\"1\"", "<tick daynum=\"9\"/>\n<peos/>\n", {TickManager::kTag, PeoManager::kTag}), -1},
        {"no roster", FixtureBody("year=\"1\"", "<tick daynum=\"9\"/>\n", {TickManager::kTag, PeoManager::kTag}), -1},
    };
    for (const Case& c : cases) {
        // Clears away whatever the previous case left; the case with an empty body depends on
        // there being no file.
        folder->Delete(GlobalData::GetSlotFileName(0));
        if (!c.body.empty()) WritePlain(c.body);
        GameData data;
        NewGame(data);
        // 400 ticks from day 0 are one year of 360 days and 40 more: year 1, day 40. With the gift
        // code and the timer this gives the game a state that a failed load could spoil.
        data.AdvanceTicks(400);
        data.MarkGiftCodeUsed(6);
        data.tickManager.SetTimer(TimerKey::lingshi, 50);
        EXPECT_EQ(data.LoadSlot(), c.expected) << c.what;
        EXPECT_EQ(data.GetYear(), 1) << c.what;
        EXPECT_EQ(data.GetDay(), 40) << c.what;
        EXPECT_TRUE(data.IsGiftCodeUsed(6)) << c.what;
        EXPECT_EQ(data.tickManager.GetTimer(TimerKey::lingshi), 50) << c.what;
        EXPECT_NE(data.tickManager.GetDayNumber(), 9) << c.what;
    }

    // Digest mismatch: one character of the body changed in the stored file.
    GameData saved;
    NewGame(saved);
    saved.AdvanceTicks(3);
    ASSERT_TRUE(saved.Save());
    std::string text = SlotText();
    // The digit is five characters into the match, so day 3 becomes day 4. The text stays
    // well-formed and every value readable, which leaves the digest as the one thing that is
    // wrong.
    text[text.find("day=\"3\"") + 5] = '4';
    ASSERT_TRUE(folder->WriteText(GlobalData::GetSlotFileName(0), *SecurityUtil::DesEncrypt(text, SecurityUtil::Keys().slotKey)));
    GameData data;
    NewGame(data);
    EXPECT_EQ(data.LoadSlot(), -2);
    EXPECT_EQ(data.GetDay(), 0);

    // The install-wide file in a slot's place: other key, other root.
    ASSERT_TRUE(saved.globalData.Save());
    ASSERT_TRUE(folder->Rename(GlobalData::GetGlobalFileName(), GlobalData::GetSlotFileName(0)));
    // The result is -1, unreadable, and not the -2 of a digest mismatch: the file is refused as
    // something other than a slot.
    EXPECT_EQ(data.LoadSlot(), -1);
}

TEST_F(SlotFileTest, RefusedWritesKeepTheOldFile) {
    GameData data;
    NewGame(data);
    data.AdvanceTicks(5);
    ASSERT_TRUE(data.Save());
    const std::string before = SlotText();

    GameData noPlayer;
    noPlayer.Reset();
    // Both entry points must refuse a game without a player before anything is written, so the
    // good save made above is still there.
    EXPECT_FALSE(noPlayer.WriteSlot());
    EXPECT_FALSE(noPlayer.Save());
    EXPECT_EQ(SlotText(), before);

    // The folder refuses the write (the name is taken by a folder).
    data.slotIndex = 3;
    // A directory under the slot's name cannot be replaced by a file, which makes the write fail
    // without needing a full disk.
    std::filesystem::create_directory(dir / GlobalData::GetSlotFileName(3));
    std::vector<std::string> log;
    eng::Log::SetCapture(&log);
    EXPECT_FALSE(data.Save());
    // The failure must be logged as an error that names the slot.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.rfind("E slot 3", 0) == 0; }));
    EXPECT_EQ(SlotText(), before);
}

TEST_F(SlotFileTest, KilledWhileSavingLeavesAWholeSave) {
    // The child saves in a loop, one tick and one boss fight more each time,
    // until it is killed; the file then holds one whole state: ticks == fights.
    int32_t mostSaved = 0;
    for (int round = 0; round < 6; ++round) {
        {
            // Each round starts from a whole save of zero ticks and zero fights. If the child is
            // killed before its first save, there is still a file to load, and 0 == 0 holds.
            GameData data;
            NewGame(data);
            ASSERT_TRUE(data.Save());
        }
        // Output still buffered at the fork would be copied into the child and could be printed
        // twice.
        fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            eng::Log::SetCapture(nullptr);
            GameData data;
            NewGame(data);
            // The loop has no exit, so the child never returns into the test runner. Ticks and
            // fights rise together before each save, so a file mixed from two saves would show
            // unequal counts.
            for (;;) {
                data.AdvanceTicks(1);
                data.AddBossCount();
                data.Save();
            }
        }
        // The wait grows from 20 ms in the first round to 95 ms in the sixth, so the kill lands at
        // different points of a save.
        usleep(static_cast<useconds_t>(20000 + round * 15000));
        kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the file is read, or it could still be writing. Waiting
        // also collects its status, which must show that a signal ended it.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        GameData loaded;
        NewGame(loaded);
        ASSERT_EQ(loaded.LoadSlot(), 0) << "round " << round;
        // The absolute day starts at -360, so adding 360 gives the number of ticks, across year
        // ends too: after 361 ticks it is 1, and 1 + 360 = 361.
        EXPECT_EQ(loaded.GetAbsDay() + 360, loaded.GetBossCount()) << "round " << round;
        mostSaved = std::max(mostSaved, loaded.GetBossCount());
    }
    // Without this the test would pass even if no child ever got to save, since each round would
    // just load the zero state written by the parent.
    EXPECT_GT(mostSaved, 0) << "the child never saved";
}

}  // namespace
}  // namespace lingtai
