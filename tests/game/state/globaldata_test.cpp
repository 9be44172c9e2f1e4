// The install-wide records, their file, and the names of the save files.
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "game/state/GlobalData.h"
#include "game/state/SecurityUtil.h"
#include "tests/support/SaveFixtures.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace lingtai {
namespace {

// Gives each test its own temporary directory as the main data folder, because GlobalData finds
// its file through that process-wide folder and not through an argument.
class GlobalDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::make_shared<eng::DataFolder>(dir.Path());
        eng::DataFolder::SetMain(folder);
    }
    // Runs even when an ASSERT leaves the test early. The log capture points at a vector local to
    // a test body, so it must be cleared before anything logs again.
    void TearDown() override {
        eng::Log::SetCapture(nullptr);
        eng::DataFolder::SetMain(nullptr);
    }
    // Builds a stored install-wide file from a hand-written body. The body has an opening root tag
    // but no closing one: sealing adds the digest and the end, and encryption with the global key
    // comes last, the reverse of what a load does.
    static std::string Encrypted(std::string_view body) {
        return *SecurityUtil::DesEncrypt(SecurityUtil::SealSaveText(body, GlobalData::kTag),
                                         SecurityUtil::Keys().globalKey);
    }
    // The records go through the Raise methods and so start from the zeros of a fresh object;
    // extraSlots is a plain field and is set directly.
    static GlobalData Holding(int32_t slots, int32_t lvl, int64_t age, int64_t tianjie) {
        GlobalData g;
        g.extraSlots = slots;
        g.RaiseLhLvl(lvl);
        g.RaiseLhAge(age);
        g.RaiseLhTianjie(tianjie);
        return g;
    }

    // Declared before folder, so the folder object is released before the directory it works in.
    test::TempDir dir;
    std::shared_ptr<eng::DataFolder> folder;
};

TEST_F(GlobalDataTest, FreshInstallWritesOnlyTheDigest) {
    GlobalData fresh;
    ASSERT_TRUE(fresh.Save());
    const std::string text =
        SecurityUtil::DesDecrypt(*folder->ReadText(GlobalData::GetGlobalFileName()), SecurityUtil::Keys().globalKey);
    // Records that are zero are not written as attributes, so the body is just the bare root tag
    // and the rest of the text is the digest tail.
    EXPECT_EQ(text, SecurityUtil::SealSaveText("<gamewide>", "gamewide"));
    EXPECT_EQ(GlobalData::GetDigestTailLength(), 58);
    // The digest tail includes the closing root tag, so its length depends on the length of the
    // tag. Both root names have eight letters, which lets one constant of 58 serve both kinds of
    // file.
    EXPECT_EQ(GlobalData::GetTag().size(), std::string("gameslot").size());

    GlobalData read;
    EXPECT_EQ(read.Load(), 0);
    EXPECT_EQ(read.extraSlots, 0);
    EXPECT_EQ(read.GetLhLvl(), 0);
    EXPECT_EQ(read.GetLhAge(), 0);
    EXPECT_EQ(read.GetLhTianjie(), 0);
}

// The install-wide file exactly as the game writes it with every record set.
TEST_F(GlobalDataTest, WrittenTextIsPinned) {
    // An age of 3 << 32 has zeros in its low 32 bits: a writer that narrowed it would give 0, and
    // the pinned text would not match.
    ASSERT_TRUE(Holding(3, 120, int64_t{3} << 32, 7).Save());
    const std::string file = *folder->ReadText(GlobalData::GetGlobalFileName());
    const std::string pinned = test::ReadTestFile("game/state/fixtures/records_global.xml");
    EXPECT_EQ(SecurityUtil::DesDecrypt(file, SecurityUtil::Keys().globalKey), pinned);
    // Encrypting the pinned text again must give the same bytes, so the cipher is held as firmly
    // as the text.
    EXPECT_EQ(file, SecurityUtil::DesEncrypt(pinned, SecurityUtil::Keys().globalKey));
}

TEST_F(GlobalDataTest, RecordsOnlyRise) {
    GlobalData g = Holding(0, 50, 300, 4);
    g.RaiseLhLvl(49);
    g.RaiseLhAge(299);
    // A negative value is just another lower value and leaves the record at 4.
    g.RaiseLhTianjie(-1);
    EXPECT_EQ(g.GetLhLvl(), 50);
    EXPECT_EQ(g.GetLhAge(), 300);
    EXPECT_EQ(g.GetLhTianjie(), 4);
    g.RaiseLhLvl(51);
    // Age is a 64-bit record, so a value beyond 32 bits must come back whole.
    g.RaiseLhAge(int64_t{1} << 40);
    g.RaiseLhTianjie(5);
    EXPECT_EQ(g.GetLhLvl(), 51);
    EXPECT_EQ(g.GetLhAge(), int64_t{1} << 40);
    EXPECT_EQ(g.GetLhTianjie(), 5);
}

// Loading takes the larger of each record but replaces the slot count. The file holds 4/120/3000/7
// and the object 6/200/10/9, so the result is 4 slots, level 200, age 3000 and tianjie 9: each
// side wins at least one record.
TEST_F(GlobalDataTest, ReadingMergesRecordsAndSetsSlots) {
    const GlobalData written = Holding(4, 120, 3000, 7);
    ASSERT_TRUE(written.Save());
    GlobalData g = Holding(6, 200, 10, 9);
    ASSERT_EQ(g.Load(), 0);
    EXPECT_EQ(g.extraSlots, 4);
    EXPECT_EQ(g.GetLhLvl(), 200);
    EXPECT_EQ(g.GetLhAge(), 3000);
    EXPECT_EQ(g.GetLhTianjie(), 9);

    // Round trip of large values, attributes in any order, unknown names skipped.
    ASSERT_TRUE(folder->WriteText(GlobalData::GetGlobalFileName(),
                                  Encrypted("<gamewide tianjie=\"8000000000\" odd=\"x\" age=\"9\" slots=\"19\">"
                                            "<stray/>\n")));
    GlobalData h;
    EXPECT_EQ(h.Load(), 0);
    EXPECT_EQ(h.GetLhTianjie(), 8000000000);
    EXPECT_EQ(h.extraSlots, 19);
    EXPECT_EQ(h.GetLhAge(), 9);
}

TEST_F(GlobalDataTest, UnreadableFileIsMovedAsideAndNothingChanges) {
    // Result -1 means the text or one of its values cannot be read, -2 that the digest does not
    // fit the body. Two of the cases pair a bad or repeated attribute with a readable age of 5000,
    // so a loader that applied values as it went would raise the age from 40.
    struct Case {
        const char* what;
        std::string fileText;
        int expected;
    };
    const Case cases[] = {
        {"garbage", "garbage that is not a save", -1},
        {"bad number", Encrypted("<gamewide lvl=\"12a\" age=\"5000\">"), -1},
        {"level record beyond 32 bits", Encrypted("<gamewide lvl=\"2147483648\">"), -1},
        {"negative extra slots", Encrypted("<gamewide slots=\"-2\">"), -1},
        {"record given twice", Encrypted("<gamewide age=\"5000\" age=\"6000\">"), -1},
        {"slot file in its place", *SecurityUtil::DesEncrypt(SecurityUtil::SealSaveText("<gameslot>", "gameslot"),
                                                              SecurityUtil::Keys().slotKey),
         -1},
        {"digest mismatch", [] {
             // Sealed first and changed afterwards: age 10 becomes 90, which is still well-formed
             // and of the same length, so nothing but the digest can tell. The text is left
             // unencrypted, and the load still gets as far as the digest check.
             std::string t = SecurityUtil::SealSaveText("<gamewide age=\"10\">", GlobalData::kTag);
             t[t.find("10")] = '9';
             return t;
         }(),
         -2},
    };
    // Counts the files moved aside, since the names depend on it: the first gets the bare suffix,
    // the second the suffix and 2, and so on up to 7 for the last case.
    int aside = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(folder->WriteText(GlobalData::GetGlobalFileName(), c.fileText));
        // Nonzero values in every field, so both a reset to zero and a partly applied file would
        // show.
        GlobalData g = Holding(2, 30, 40, 1);
        EXPECT_EQ(g.Load(), c.expected) << c.what;
        EXPECT_EQ(g.extraSlots, 2) << c.what;
        EXPECT_EQ(g.GetLhLvl(), 30) << c.what;
        EXPECT_EQ(g.GetLhAge(), 40) << c.what;
        EXPECT_EQ(g.GetLhTianjie(), 1) << c.what;
        // The damaged file is kept under its own name; a save cannot overwrite it.
        EXPECT_FALSE(folder->Exists(GlobalData::GetGlobalFileName())) << c.what;
        ++aside;
        const std::string name = GlobalData::GetGlobalFileName() + GlobalData::kDamagedSuffix +
                                 (aside == 1 ? std::string() : std::to_string(aside));
        EXPECT_EQ(folder->ReadText(name), c.fileText) << c.what;
    }

    // A missing file is a fresh install: −1, nothing moved, nothing written.
    GlobalData g;
    // The last case moved its file away, so the folder now has none under the usual name.
    EXPECT_EQ(g.Load(), -1);
    EXPECT_FALSE(folder->Exists(GlobalData::GetGlobalFileName()));
}

TEST_F(GlobalDataTest, SlotFileNamesAndDeletion) {
    EXPECT_NE(GlobalData::GetSlotFileName(3), GlobalData::GetOldSlotFileName(3));
    // Slots 1 and 11 must not share a name, or saving one would overwrite the other.
    EXPECT_NE(GlobalData::GetSlotFileName(1), GlobalData::GetSlotFileName(11));
    EXPECT_EQ(GlobalData::GetSlotPath(3), dir / GlobalData::GetSlotFileName(3));
    EXPECT_EQ(GlobalData::GetGlobalPath(), dir / GlobalData::GetGlobalFileName());
    for (int32_t slot : {0, 19, 20}) {
        EXPECT_TRUE(eng::DataFolder::IsValidName(GlobalData::GetSlotFileName(slot)));
        EXPECT_TRUE(eng::DataFolder::IsValidName(GlobalData::GetOldSlotFileName(slot)));
    }

    for (int32_t slot : {3, 4}) ASSERT_TRUE(folder->WriteText(GlobalData::GetSlotFileName(slot), "x"));
    ASSERT_TRUE(folder->WriteText(GlobalData::GetGlobalFileName(), "x"));
    ASSERT_TRUE(folder->WriteText(GlobalData::GetOldSlotFileName(20), "x"));
    ASSERT_TRUE(folder->WriteText(GlobalData::GetOldSlotFileName(4), "x"));
    // Deleting a slot touches the current-name file of that slot alone: slot 4, its old-name file
    // and the install-wide file all stay.
    GlobalData::DeleteSlotFile(3);
    EXPECT_FALSE(folder->Exists(GlobalData::GetSlotFileName(3)));
    EXPECT_TRUE(folder->Exists(GlobalData::GetSlotFileName(4)));
    EXPECT_TRUE(folder->Exists(GlobalData::GetOldSlotFileName(4)));
    EXPECT_TRUE(folder->Exists(GlobalData::GetGlobalFileName()));

    std::vector<std::string> log;
    eng::Log::SetCapture(&log);
    // Most of these slots have no old-name file, and slot 3 is already gone. Deleting what is not
    // there must be silent, so the captured log stays empty.
    for (int32_t slot = 0; slot <= 20; ++slot) GlobalData::DeleteOldSlotFile(slot);
    GlobalData::DeleteSlotFile(3);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(folder->Exists(GlobalData::GetOldSlotFileName(20)));
    EXPECT_FALSE(folder->Exists(GlobalData::GetOldSlotFileName(4)));
    EXPECT_TRUE(folder->Exists(GlobalData::GetSlotFileName(4)));
}

}  // namespace
}  // namespace lingtai
