// The layers of the tree, read from the sources: the engine knows nothing of
// the game, the engine's core nothing of the rest of the engine, and the
// rules of the game (every file under game/ outside its ui/ folders and the
// composition root) reach neither a panel, nor the controller, nor the
// engine's screen (scene graph and widgets, renderers, the frame loop),
// directly or through another header.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Searching backwards from position 0 leaves index 0 as the one place a match can start, so this
// compares the prefix once and does not scan the whole string.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// game/<subsystem>/ui/...
bool IsGameUi(const std::string& path) {
    // Only a ui folder directly below a subsystem counts. In "game/shell/ui/GameManager.h" the
    // search from index 5 finds the slash at 10, and "/ui/" follows there.
    // "game/shell/deep/ui/X.h" and "game/ui/X.h" both fail the comparison and so count as rules.
    if (!StartsWith(path, "game/")) return false;
    const size_t slash = path.find('/', 5);
    return slash != std::string::npos && path.compare(slash, 4, "/ui/") == 0;
}

bool IsCompositionRoot(const std::string& path) { return path == "game/Game.h" || path == "game/Game.cpp"; }

// Whatever lies under game/ is a rule unless one of the two exceptions names it, so a new
// subsystem folder is held to the layers without being listed here.
bool IsModel(const std::string& path) {
    return StartsWith(path, "game/") && !IsGameUi(path) && !IsCompositionRoot(path);
}

// Why `file` may not include `target` (both relative to the source root),
// or empty when it may.
std::string Forbidden(const std::string& file, const std::string& target) {
    // Only the first reason that applies is returned, and the paths are compared purely as text.
    if (StartsWith(file, "engine/") && StartsWith(target, "game/")) return "the engine includes the game";
    if (StartsWith(file, "engine/core/") && StartsWith(target, "engine/") && !StartsWith(target, "engine/core/"))
        return "the engine's core includes the rest of the engine";
    if (IsModel(file)) {
        // This goes before the panel check because game/shell/ui/GameManager.h would match both,
        // and the report should name the controller. Comparing the bare file name makes the folder
        // irrelevant.
        if (fs::path(target).filename() == "GameManager.h") return "a rule includes the controller";
        if (IsGameUi(target)) return "a rule includes a panel";
        if (IsCompositionRoot(target)) return "a rule includes the composition root";
        if (StartsWith(target, "engine/ui/") || StartsWith(target, "engine/render/") ||
            StartsWith(target, "engine/app/"))
            return "a rule includes the engine's screen";
    }
    return "";
}

// The text without comments and string literals, for looking up calls.
std::string CodeOnly(const std::string& text) {
    // One pass from left to right, so whichever opens first wins: a "//" inside a string is
    // swallowed with the string, and a quote inside a comment with the comment. Each branch leaves
    // i on the last character it consumed, since the loop's ++i steps past it.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n') ++i;
            // The loop above stopped on the line break or at the end of the text; putting a break
            // back keeps the code of two lines from running together.
            out += '\n';
        } else if (text.compare(i, 2, "/*") == 0) {
            // end + 1 is the closing slash. A comment that is never closed drops the rest of the
            // text.
            const size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 1;
        } else if (text[i] == '\'' && i + 2 < text.size() && (text[i + 2] == '\'' || text[i + 1] == '\\')) {
            // A character literal, quote marks included.
            i = text.find('\'', text[i + 1] == '\\' ? i + 3 : i + 2);
            // Without this, npos would wrap to 0 at the loop's ++i and the scan would start over
            // without end. The condition above also lets digit separators through: in 1'000
            // neither a quote two places on nor a backslash follows, so the mark is copied as
            // plain text.
            if (i == std::string::npos) i = text.size();
        } else if (text[i] == '"') {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            // An empty literal stays behind as a placeholder, so the code before and after it does
            // not join up.
            out += "\"\"";
        } else {
            out += text[i];
        }
    }
    return out;
}

// Why the code of `file` may not stand as it is, or empty.
std::string ForbiddenCall(const std::string& file, const std::string& text) {
    // Complements the include rules: it looks for the use itself, in whatever way the file came by
    // the declaration. The name must be spelled in one piece to be found.
    if (IsModel(file) && CodeOnly(text).find("GameManager::Instance") != std::string::npos)
        return "a rule calls the controller";
    return "";
}

struct Source {
    std::string path;  // relative to the source root
    std::string text;
    // Quoted targets as written, in file order, repeats included; these are the edges of the
    // include graph.
    std::vector<std::string> includes;
};

// The target of a line `#include "target"`, or empty.
std::string QuotedInclude(const std::string& line) {
    // Spaces are allowed before and after the '#', so `  # include "a/b.h"` gives a/b.h. Includes
    // in angle brackets give an empty string and make no edge. Each line is judged alone, so an
    // include in a branch of #if that is switched off counts too.
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return "";
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"') return "";
    const size_t end = line.find('"', i + 1);
    return end == std::string::npos ? "" : line.substr(i + 1, end - i - 1);
}

std::vector<Source> ReadSources(const fs::path& root) {
    std::vector<Source> sources;
    for (const char* top : {"engine", "game", "app"}) {
        // A missing top folder makes the iterator throw, which fails the test instead of quietly
        // skipping that part of the tree.
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp" && ext != ".inc") continue;
            Source s;
            // The path rules compare against forward slashes, which generic_string gives on every
            // platform.
            s.path = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::ostringstream all;
            all << in.rdbuf();
            s.text = all.str();
            std::istringstream lines(s.text);
            for (std::string line; std::getline(lines, line);)
                if (std::string target = QuotedInclude(line); !target.empty()) s.includes.push_back(target);
            sources.push_back(std::move(s));
        }
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.path < b.path; });
    return sources;
}

// Every file `s` reaches through the tree's headers, each with the header
// `s` includes on the way.
std::map<std::string, std::string> Reached(const std::map<std::string, const Source*>& byPath, const Source& s) {
    // Doubles as the visited set: a target is queued only when its emplace succeeds, so headers
    // that include each other in a circle still end the walk.
    std::map<std::string, std::string> via;
    std::vector<std::string> todo;
    // Direct includes go in first, so a target that is reached both ways is reported as direct.
    for (const std::string& t : s.includes)
        if (via.emplace(t, t).second) todo.push_back(t);
    while (!todo.empty()) {
        const std::string at = todo.back();
        todo.pop_back();
        const auto it = byPath.find(at);
        // A target that is not a file of the tree stays in the result but cannot be followed
        // further.
        if (it == byPath.end()) continue;
        // The direct include is handed down the chain: if `s` includes A.h, A.h includes B.h and
        // B.h includes C.h, both B.h and C.h map to A.h.
        for (const std::string& t : it->second->includes)
            if (via.emplace(t, via[at]).second) todo.push_back(t);
    }
    return via;
}

// Tests the checkers themselves on fixed samples. The paths need not exist, since the checkers
// read only the strings they are given.
TEST(Layers, TheRulesOfTheHouseOnSampleEdges) {
    struct Case {
        const char* file;
        const char* target;
        bool allowed;
    };
    for (const Case c : {
             Case{"engine/ui/Node.cpp", "game/shell/PanelId.h", false},
             Case{"engine/app/FrameLoop.cpp", "engine/ui/Canvas.h", true},
             Case{"engine/core/Time.cpp", "engine/core/Log.h", true},
             Case{"engine/core/Assets.cpp", "engine/render/Renderer.h", false},
             Case{"game/shell/TickManager.cpp", "game/screens/ui/GameBeiSuUI.h", false},
             Case{"game/characters/PeoInfo.cpp", "game/shell/ui/GameManager.h", false},
             Case{"game/shell/NetClock.h", "engine/ui/Component.h", false},
             Case{"game/shell/SoundManager.cpp", "engine/render/Renderer.h", false},
             Case{"game/shell/SoundManager.cpp", "engine/audio/Audio.h", true},
             Case{"game/state/GameData.h", "game/shell/GamePort.h", true},
             Case{"game/state/SlotFile.cpp", "game/Game.h", false},
             Case{"game/items/GfData.cpp", "engine/core/Random.h", true},
             Case{"game/screens/ui/MainFunUI.cpp", "game/shell/ui/GameManager.h", true},
             Case{"game/shell/ui/GameManager.h", "engine/ui/Component.h", true},
             Case{"game/Game.cpp", "game/battles/ui/TianJieUI.h", true},
             Case{"app/main.cpp", "game/Game.h", true},
         })
        EXPECT_EQ(Forbidden(c.file, c.target).empty(), c.allowed) << c.file << " -> " << c.target;

    EXPECT_NE(ForbiddenCall("game/battles/DungeonData.cpp", "auto* gm = GameManager::Instance();"), "");
    EXPECT_EQ(ForbiddenCall("game/battles/DungeonData.cpp", "// not GameManager::Instance()\nint x;"), "");
    EXPECT_EQ(ForbiddenCall("game/battles/DungeonData.cpp", "Log(\"GameManager::Instance\");"), "");
    // The quote mark in the character literal must not open a string, or the call after it would
    // be swallowed and missed.
    EXPECT_NE(ForbiddenCall("game/battles/DungeonData.cpp", "char q = '\"'; GameManager::Instance();"), "");
    // The same call is allowed here because a file in a ui/ folder is not a rule.
    EXPECT_EQ(ForbiddenCall("game/shell/ui/CurrentPlayer.cpp", "GameManager::Instance()"), "");
}

TEST(Layers, NoFileOfTheTreeBreaksThem) {
    const fs::path root = fs::path(LINGTAI_TEST_SOURCE_DIR).parent_path();
    const std::vector<Source> sources = ReadSources(root);
    // The map points into `sources`, which must not grow or be reordered from here on.
    std::map<std::string, const Source*> byPath;
    for (const Source& s : sources) byPath.emplace(s.path, &s);
    // A walk that found nothing would pass for the wrong reason.
    size_t models = 0, edges = 0;
    std::vector<std::string> broken;
    for (const Source& s : sources) {
        if (IsModel(s.path)) ++models;
        edges += s.includes.size();
        // Each target is judged against the file the walk started from, so a forbidden header
        // fails every rule that reaches it, however long the chain.
        for (const auto& [target, first] : Reached(byPath, s)) {
            if (const std::string why = Forbidden(s.path, target); !why.empty())
                broken.push_back(s.path + " -> " + target + (first == target ? "" : " (through " + first + ")") +
                                 ": " + why);
        }
        if (const std::string why = ForbiddenCall(s.path, s.text); !why.empty())
            broken.push_back(s.path + ": " + why);
    }
    EXPECT_GT(models, 50u);
    EXPECT_GT(edges, 500u);
    // Breaches are gathered rather than asserted one by one, so a single failure lists them all.
    std::string report;
    for (const auto& line : broken) report += line + "\n";
    EXPECT_TRUE(broken.empty()) << report;
}

}  // namespace
