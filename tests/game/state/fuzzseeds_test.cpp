// The fuzzers start from seeds that reach every reader of the slot: each
// rich seed holds every element and attribute that the rich game of the
// tests writes, and loads as it stands. After a change to the save, write the
// seeds again with
//   LINGTAI_WRITE_FUZZ_SEEDS=1 build/ci/test_game_state --gtest_filter='FuzzSeeds.*'
#include "engine/core/Log.h"
#include "game/state/GameData.h"
#include "game/state/SecurityUtil.h"
#include "game/state/SlotFile.h"
#include "tests/support/ForgedSave.h"
#include "tests/support/RichGame.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace lingtai {
namespace {

namespace fs = std::filesystem;

// Every element path and attribute of a slot body ("/gameslot/peos/list/peo@age").
std::set<std::string> Shape(const std::string& body) {
    std::set<std::string> shape;
    pugi::xml_document doc;
    const std::string whole = body + "</" + SlotFile::kTag + ">";
    if (!doc.load_string(whole.c_str())) return shape;
    std::function<void(pugi::xml_node, const std::string&)> walk = [&](pugi::xml_node n, const std::string& parent) {
        const std::string path = parent + "/" + n.name();
        shape.insert(path);
        for (pugi::xml_attribute a : n.attributes()) shape.insert(path + "@" + a.name());
        for (pugi::xml_node c : n.children())
            if (c.type() == pugi::node_element) walk(c, path);
    };
    walk(doc.document_element(), "");
    return shape;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FuzzSeeds, RichSeedsHoldEveryElementOfARichSave) {
    GameData rich;
    rich.Reset();
    rich.peoManager.CreatePeo(true);
    test::BuildRichGame(rich);
    const std::string body = test::SlotBody(rich);
    const std::set<std::string> want = Shape(body);
    ASSERT_GT(want.size(), 100u);

    // Each fuzzer's seed in the form it reads: the body (sealed by the
    // fuzzer), the sealed text, the file as stored.
    const std::string sealed = test::SealSlot(body);
    const std::string stored = SecurityUtil::DesEncrypt(sealed, SecurityUtil::Keys().slotKey).value_or("");
    const fs::path corpus = fs::path(LINGTAI_TEST_SOURCE_DIR) / ".." / "fuzz" / "corpus";
    struct Seed {
        fs::path file;
        std::string text;
    };
    const Seed seeds[] = {{corpus / "slotxml_fuzz" / "rich", body},
                          {corpus / "digest_fuzz" / "rich", sealed},
                          {corpus / "loadslot_fuzz" / "rich", stored}};
    if (std::getenv("LINGTAI_WRITE_FUZZ_SEEDS")) {
        for (const Seed& s : seeds) std::ofstream(s.file, std::ios::binary) << s.text;
    }

    std::vector<std::string> log;
    eng::Log::SetCapture(&log);
    for (const Seed& s : seeds) {
        SCOPED_TRACE(s.file.string());
        std::string text = ReadFile(s.file);
        if (&s == &seeds[0]) text = test::SealSlot(text);
        text = SecurityUtil::DesDecrypt(text, SecurityUtil::Keys().slotKey);
        ASSERT_GT(text.size(), static_cast<size_t>(SecurityUtil::kDigestTailLength));
        const std::set<std::string> have = Shape(text.substr(0, text.size() - SecurityUtil::kDigestTailLength));
        for (const std::string& path : want) EXPECT_TRUE(have.count(path)) << "the seed lacks " << path;
        GameData game;
        game.Reset();
        EXPECT_EQ(SlotFile::LoadText(text, game), 0);
    }
    eng::Log::SetCapture(nullptr);
}

}  // namespace
}  // namespace lingtai
