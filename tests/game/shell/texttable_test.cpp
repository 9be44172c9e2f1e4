#include "game/shell/TextTable.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/characters/CharacterTypes.h"
#include "game/shell/BigNum.h"
#include "game/shell/Util.h"
#include "game/state/SecurityUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace lingtai {
namespace {

// ---- Text ids used by the game's code ----------------------------------------
// The asset check below finds the ids by reading the game's sources: every
// call of TextTable::GetText / TextTable::Format (bare inside TextTable
// itself), of FormatWith on a GetText, and the expression giving its id. Ids
// written as a literal, a named constant, an element of a constant array or a
// choice between such are resolved from the code; any other id expression
// must be listed in IndirectIdList() with where its ids come from, so a new
// call site can never slip past the check.

struct SourceFile {
    std::string path;  // relative to the repository root
    std::string code;  // comments blanked, string and character literals emptied
};

// Blanks comments and empties string/character literals, keeping line breaks
// (for line numbers) and the quotes (so "" still reads as an argument).
std::string StripCode(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const char c = in[i];
        const char next = i + 1 < in.size() ? in[i + 1] : '\0';
        if (c == '/' && next == '/') {
            while (i < in.size() && in[i] != '\n') ++i;
        } else if (c == '/' && next == '*') {
            i += 2;
            while (i < in.size() && !(in[i] == '*' && i + 1 < in.size() && in[i + 1] == '/')) {
                if (in[i] == '\n') out += '\n';
                ++i;
            }
            i += 2;
            out += ' ';
        } else if (c == 'R' && next == '"' && (i == 0 || !(std::isalnum(static_cast<unsigned char>(in[i - 1])) || in[i - 1] == '_'))) {
            const size_t open = in.find('(', i + 2);
            if (open == std::string_view::npos) break;
            const std::string close = ")" + std::string(in.substr(i + 2, open - i - 2)) + "\"";
            const size_t end = in.find(close, open);
            if (end == std::string_view::npos) break;
            for (size_t k = i; k < end; ++k)
                if (in[k] == '\n') out += '\n';
            out += "\"\"";
            i = end + close.size();
        } else if (c == '"' || (c == '\'' && !(i > 0 && std::isalnum(static_cast<unsigned char>(in[i - 1]))))) {
            // A quote after a digit or letter is a digit separator, not a literal.
            ++i;
            while (i < in.size() && in[i] != c) {
                if (in[i] == '\\') ++i;
                ++i;
            }
            ++i;
            out += c;
            out += c;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    std::string out;
    bool space = false;
    for (size_t k = b; k < e; ++k) {
        if (std::isspace(static_cast<unsigned char>(s[k]))) {
            space = true;
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += s[k];
    }
    return out;
}

// Index of the bracket closing the one at `open`, or npos.
size_t MatchingClose(std::string_view s, size_t open) {
    int depth = 0;
    for (size_t k = open; k < s.size(); ++k) {
        if (s[k] == '(' || s[k] == '{' || s[k] == '[') ++depth;
        if (s[k] == ')' || s[k] == '}' || s[k] == ']') {
            if (--depth == 0) return k;
        }
    }
    return std::string_view::npos;
}

// Splits at commas outside brackets.
std::vector<std::string> SplitTopLevel(std::string_view s) {
    std::vector<std::string> parts;
    int depth = 0;
    size_t start = 0;
    for (size_t k = 0; k < s.size(); ++k) {
        if (s[k] == '(' || s[k] == '{' || s[k] == '[') ++depth;
        if (s[k] == ')' || s[k] == '}' || s[k] == ']') --depth;
        if (s[k] == ',' && depth == 0) {
            parts.push_back(Trim(s.substr(start, k - start)));
            start = k + 1;
        }
    }
    const std::string last = Trim(s.substr(start));
    if (!last.empty() || !parts.empty()) parts.push_back(last);
    return parts;
}

std::optional<int> ParseIntLiteral(std::string_view s) {
    std::string t = Trim(s);
    while (!t.empty() && (t.back() == 'u' || t.back() == 'U' || t.back() == 'l' || t.back() == 'L')) t.pop_back();
    if (t.empty() || t.size() > 9) return std::nullopt;
    for (const char c : t)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return std::stoi(t);
}

// Non-negative decimal integer literals of a piece of code, in order; those
// inside nested braces are skipped when topLevelOnly is set.
std::vector<int> IntLiterals(std::string_view s, bool topLevelOnly) {
    std::vector<int> out;
    int depth = 0;
    for (size_t k = 0; k < s.size();) {
        const char c = s[k];
        if (c == '{') ++depth;
        if (c == '}') --depth;
        if (IsIdentChar(c) || c == '.') {
            size_t e = k;
            while (e < s.size() && (IsIdentChar(s[e]) || s[e] == '.' || s[e] == '\'')) ++e;
            const bool negative = k > 0 && Trim(s.substr(0, k)).ends_with('-');
            if (std::isdigit(static_cast<unsigned char>(c)) && !negative && (!topLevelOnly || depth == 0)) {
                std::string token(s.substr(k, e - k));
                std::erase(token, '\'');
                if (auto v = ParseIntLiteral(token)) out.push_back(*v);
            }
            k = e;
        } else {
            ++k;
        }
    }
    return out;
}

// Integer constants of one file: a constexpr name = literal, or name = {...}.
struct FileConstants {
    std::map<std::string, int, std::less<>> scalars;
    std::map<std::string, std::string, std::less<>> blocks;  // the text inside the outer braces
};

FileConstants ReadConstants(std::string_view code) {
    FileConstants out;
    size_t pos = 0;
    while ((pos = code.find("constexpr", pos)) != std::string_view::npos) {
        pos += 9;
        if (pos < code.size() && IsIdentChar(code[pos])) continue;
        // The '=' of the declaration, outside brackets; a ';' or a body first
        // means no constant.
        size_t eq = std::string_view::npos;
        int depth = 0;
        for (size_t k = pos; k < code.size(); ++k) {
            const char c = code[k];
            if (c == '(' || c == '[') ++depth;
            if (c == ')' || c == ']') --depth;
            if (depth != 0) continue;
            if (c == ';' || c == '{') break;
            if (c == '=' && code[k + 1] != '=' && !std::strchr("<>!=", code[k - 1])) {
                eq = k;
                break;
            }
        }
        if (eq == std::string_view::npos) continue;
        size_t nameEnd = eq;
        for (;;) {
            while (nameEnd > pos && std::isspace(static_cast<unsigned char>(code[nameEnd - 1]))) --nameEnd;
            if (nameEnd <= pos || code[nameEnd - 1] != ']') break;
            int d = 0;  // skip an array bound
            while (nameEnd > pos) {
                const char c = code[--nameEnd];
                if (c == ']') ++d;
                if (c == '[' && --d == 0) break;
            }
        }
        size_t nameBegin = nameEnd;
        while (nameBegin > pos && IsIdentChar(code[nameBegin - 1])) --nameBegin;
        const std::string name(code.substr(nameBegin, nameEnd - nameBegin));
        if (name.empty()) continue;
        size_t v = eq + 1;
        while (v < code.size() && std::isspace(static_cast<unsigned char>(code[v]))) ++v;
        if (v < code.size() && code[v] == '{') {
            const size_t close = MatchingClose(code, v);
            if (close == std::string_view::npos) continue;
            out.blocks[name] = std::string(code.substr(v + 1, close - v - 1));
        } else {
            const size_t end = code.find(';', v);
            if (end == std::string_view::npos) continue;
            if (auto value = ParseIntLiteral(code.substr(v, end - v))) out.scalars[name] = *value;
        }
    }
    return out;
}

// Rows of a constant table: the brace groups of its initializer, looking
// through the extra braces of a std::array.
std::vector<std::string> TableRows(std::string_view block) {
    std::vector<std::string> parts = SplitTopLevel(block);
    while (parts.size() == 1 && parts[0].size() >= 2 && parts[0].front() == '{')
        parts = SplitTopLevel(std::string_view(parts[0]).substr(1, parts[0].size() - 2));
    std::vector<std::string> rows;
    for (const std::string& p : parts)
        if (p.size() >= 2 && p.front() == '{') rows.push_back(p.substr(1, p.size() - 2));
    return rows;
}

// An id expression that the scan cannot read alone, and where its ids come
// from. kind:
//   "array"   every integer of the named constant array;
//   "scalar"  the named constant;
//   "range"   `count` ids (or the constant named in countName) from the named
//             first id or literal;
//   "table"   the integer columns listed in `values` of each row of the named
//             constant table;
//   "list"    the ids in `values`, for ids the code hands out from a function;
//   "wrapper" the id is a parameter: the named function's argument number
//             values[0] is read at each of its call sites instead;
//   "forward" TextTable passing on its caller's id (no ids of its own).
struct IndirectIds {
    std::string_view file;
    std::string_view expr;
    std::string_view kind;
    std::string_view constant;
    std::vector<int> values = {};
    int count = 0;
    std::string_view countName = {};
    int formatArgs = 0;  // slots the texts are filled with elsewhere
};

const std::vector<IndirectIds>& IndirectIdList() {
    static const std::vector<IndirectIds> list = {
        // Small levels of a realm above the first: the table and its fallback.
        {"game/characters/JingjieInfo.cpp", "id", "array", "kSmallLvlTextIds"},
        {"game/characters/JingjieInfo.cpp", "id", "scalar", "kSmallLvlBeyondText"},
        {"game/characters/JingjieInfo.cpp", "kCuiTiFirstText + i", "range", "kCuiTiFirstText", {},
         static_cast<int>(CuiTiType::count)},
        {"game/characters/JingjieInfo.cpp", "kJingMaiFirstText + i", "range", "kJingMaiFirstText", {},
         static_cast<int>(JingMaiType::count)},
        {"game/battles/SectManager.cpp", "nameid", "array", "kSectNameIds"},
        {"game/battles/SectManager.cpp", "kLowOfficeFirstText + rank", "range", "kLowOfficeFirstText", {}, 0,
         "kLowOfficeCount"},
        // Item rows: name and description columns; the descriptions of levelled
        // items take the realm name.
        {"game/items/ItemManager.cpp", "nameid", "table", "kItemRows", {0}},
        {"game/items/ItemManager.cpp", "desid", "table", "kItemRows", {1}, 0, {}, 1},
        // Achievement ladders: title, and a description filled with the goal.
        {"game/screens/AchieveManager.cpp", "l.title", "table", "kLadders", {0}},
        {"game/screens/AchieveManager.cpp", "l.des", "table", "kLadders", {1}, 0, {}, 1},
        // Progress bars of the main screen name their label by id.
        {"game/screens/ui/MainFunUI.cpp", "textId", "wrapper", "MainFunUI::SetProgressBar", {1}},
        // Character creation's floating notices.
        {"game/screens/ui/InitPeoInfoUI.cpp", "textId", "wrapper", "Notice", {0}},
        // Titles of the ten tiers of eight big realms.
        {"game/screens/ui/MainFunUI.cpp", "346 + bigLvl / 8", "range", "346", {}, 10},
        {"game/screens/ui/MainFunUI.cpp", "PeoManager::GetTianjieNameIds(j.biglvl).first", "list", "", {493}},
        {"game/shell/TextTable.h", "id", "forward", ""},
    };
    return list;
}

struct TextUse {
    int id = 0;
    int args = 0;        // arguments the text is formatted with
    bool direct = false; // the call site names the id itself, so all its slots are known
    std::string where;
};

struct ScanResult {
    std::vector<TextUse> uses;
    std::vector<std::string> problems;  // call sites whose ids cannot be found
};

class TextIdScanner {
public:
    explicit TextIdScanner(std::vector<SourceFile> files, std::vector<IndirectIds> indirect)
        : files_(std::move(files)), indirect_(std::move(indirect)) {
        for (const SourceFile& f : files_) constants_[f.path] = ReadConstants(f.code);
    }

    ScanResult Scan() {
        result_ = {};
        for (const SourceFile& f : files_) ScanFile(f);
        return result_;
    }

private:
    void ScanFile(const SourceFile& f) {
        ForEachCall(f, "GetText", "TextTable", true, [&](const std::vector<std::string>& args, const std::string& where) {
            AddIds(f.path, args[0], 0, where);
        });
        ForEachCall(f, "Format", "TextTable", true, [&](const std::vector<std::string>& args, const std::string& where) {
            AddIds(f.path, args[0], static_cast<int>(args.size()) - 1, where);
        });
        // FormatWith(TextTable::GetText(id), ...): the text is the format.
        ForEachCall(f, "FormatWith", "TextTable", true, [&](const std::vector<std::string>& args, const std::string& where) {
            constexpr std::string_view kInner = "TextTable::GetText(";
            const std::string& first = args[0];
            if (!first.starts_with(kInner) || MatchingClose(first, kInner.size() - 1) != first.size() - 1) return;
            AddIds(f.path, std::string_view(first).substr(kInner.size(), first.size() - kInner.size() - 1),
                   static_cast<int>(args.size()) - 1, where);
        });
        for (const IndirectIds& in : indirect_) {
            if (in.kind != "wrapper" || in.values.empty()) continue;
            // A wrapper is called bare in its own file, elsewhere through its class.
            const size_t arg = static_cast<size_t>(in.values[0]);
            const size_t scope = in.constant.rfind("::");
            const std::string_view name = scope == std::string_view::npos ? in.constant : in.constant.substr(scope + 2);
            const std::string_view owner = scope == std::string_view::npos ? "" : in.constant.substr(0, scope);
            const bool ownFile = f.path == in.file;
            if (!ownFile && owner.empty()) continue;
            ForEachCall(f, name, owner, ownFile, [&](const std::vector<std::string>& args, const std::string& where) {
                if (arg < args.size()) AddIds(f.path, args[arg], in.formatArgs, where);
                else result_.problems.push_back(fmt::format("{}: `{}` has no argument {}", where, in.constant, arg));
            });
        }
    }

    // Calls of `owner`::`fn`, also bare ones when allowBare (declarations and
    // definitions skipped; never a member call on an object).
    template <typename OnCall>
    static void ForEachCall(const SourceFile& f, std::string_view fn, std::string_view owner, bool allowBare,
                            OnCall onCall) {
        const std::string_view code = f.code;
        size_t pos = 0;
        while ((pos = code.find(fn, pos)) != std::string_view::npos) {
            const size_t at = pos;
            pos += fn.size();
            if ((at > 0 && IsIdentChar(code[at - 1])) || (pos < code.size() && IsIdentChar(code[pos]))) continue;
            size_t open = pos;
            while (open < code.size() && std::isspace(static_cast<unsigned char>(code[open]))) ++open;
            if (open >= code.size() || code[open] != '(') continue;
            if (!CalledOn(code, at, owner, allowBare)) continue;
            if (FollowsReturnType(code, at)) continue;
            const size_t close = MatchingClose(code, open);
            if (close == std::string_view::npos) continue;
            const std::vector<std::string> args = SplitTopLevel(code.substr(open + 1, close - open - 1));
            if (args.empty() || args[0].empty() || IsDeclaration(args[0])) continue;
            const int line = 1 + static_cast<int>(std::count(code.begin(), code.begin() + at, '\n'));
            onCall(args, fmt::format("{}:{}", f.path, line));
        }
    }

    // `void Foo(` or `int Klass::Foo(`: a declaration, not a call.
    static bool FollowsReturnType(std::string_view code, size_t at) {
        size_t k = at;
        for (;;) {  // step over qualifiers
            while (k > 0 && std::isspace(static_cast<unsigned char>(code[k - 1]))) --k;
            if (k < 2 || code.substr(k - 2, 2) != "::") break;
            k -= 2;
            while (k > 0 && std::isspace(static_cast<unsigned char>(code[k - 1]))) --k;
            while (k > 0 && IsIdentChar(code[k - 1])) --k;
        }
        if (k == 0 || !IsIdentChar(code[k - 1])) return false;
        size_t b = k;
        while (b > 0 && IsIdentChar(code[b - 1])) --b;
        const std::string_view word = code.substr(b, k - b);
        for (const std::string_view keyword : {"return", "co_return", "co_yield", "co_await", "case", "else", "do",
                                               "throw", "new", "delete", "sizeof"}) {
            if (word == keyword) return false;
        }
        return true;
    }

    // `Owner::X(`, or a bare `X(` when allowed; never a member call on an
    // object or a function of another class.
    static bool CalledOn(std::string_view code, size_t at, std::string_view owner, bool allowBare) {
        size_t k = at;
        while (k > 0 && std::isspace(static_cast<unsigned char>(code[k - 1]))) --k;
        if (k >= 2 && code.substr(k - 2, 2) == "::") {
            size_t q = k - 2;
            while (q > 0 && std::isspace(static_cast<unsigned char>(code[q - 1]))) --q;
            const size_t n = owner.size();
            return n > 0 && q >= n && code.substr(q - n, n) == owner && (q == n || !IsIdentChar(code[q - n - 1]));
        }
        if (k >= 1 && (code[k - 1] == '.' || code[k - 1] == '>')) return false;
        return allowBare;
    }

    // `int id`, `const std::string& s`: a parameter list, not a call.
    static bool IsDeclaration(std::string_view arg) {
        const std::string t = Trim(arg);
        const size_t space = t.rfind(' ');
        if (space == std::string::npos) return false;
        const std::string last = t.substr(space + 1);
        const char before = t[space - 1];
        if (!std::all_of(last.begin(), last.end(), IsIdentChar)) return false;
        return IsIdentChar(before) || before == '&' || before == '*' || before == '>';
    }

    void AddIds(const std::string& file, std::string_view expr, int formatArgs, const std::string& where) {
        std::vector<int> ids;
        if (Resolve(file, Trim(expr), ids)) {
            for (const int id : ids) result_.uses.push_back({id, formatArgs, true, where});
            return;
        }
        bool listed = false;
        for (const IndirectIds& in : indirect_) {
            if (in.file != file || in.expr != Trim(expr)) continue;
            listed = true;
            const std::vector<int> found = IndirectValues(in, where);
            for (const int id : found)
                result_.uses.push_back({id, std::max(formatArgs, in.formatArgs), false, where});
        }
        if (!listed)
            result_.problems.push_back(fmt::format("{}: text id `{}` is not a literal or a constant; list where "
                                                   "its ids come from",
                                                   where, Trim(expr)));
    }

    std::vector<int> IndirectValues(const IndirectIds& in, const std::string& where) {
        std::vector<int> ids;
        const std::string file(in.file);
        const auto fail = [&](std::string_view why) {
            result_.problems.push_back(fmt::format("{}: `{}` {}", where, in.constant, why));
            return std::vector<int>{};
        };
        if (in.kind == "forward" || in.kind == "wrapper") return {};
        if (in.kind == "list") return in.values;
        if (in.kind == "scalar") {
            const int* v = FindScalar(file, in.constant);
            if (!v) return fail("is no integer constant");
            return {*v};
        }
        if (in.kind == "range") {
            const std::optional<int> literal = ParseIntLiteral(in.constant);
            const int* first = literal ? &*literal : FindScalar(file, in.constant);
            int count = in.count;
            if (!in.countName.empty()) {
                const int* c = FindScalar(file, in.countName);
                if (!c) return fail("has no count constant");
                count = *c;
            }
            if (!first || count <= 0) return fail("is no range of ids");
            for (int k = 0; k < count; ++k) ids.push_back(*first + k);
            return ids;
        }
        const std::string* block = FindBlock(file, in.constant);
        if (!block) return fail("is no constant array or table");
        if (in.kind == "array") return IntLiterals(*block, false);
        for (const std::string& row : TableRows(*block)) {
            const std::vector<int> values = IntLiterals(row, true);
            for (const int column : in.values) {
                if (column >= static_cast<int>(values.size())) return fail("has a row without the id column");
                ids.push_back(values[static_cast<size_t>(column)]);
            }
        }
        if (ids.empty()) return fail("has no rows");
        return ids;
    }

    // A literal, a constant, an element of a constant array, or `c ? a : b` of such.
    bool Resolve(const std::string& file, const std::string& expr, std::vector<int>& ids) {
        if (auto v = ParseIntLiteral(expr)) {
            ids.push_back(*v);
            return true;
        }
        if (!expr.empty() && std::all_of(expr.begin(), expr.end(), [](char c) { return IsIdentChar(c) || c == ':'; })) {
            const size_t scope = expr.rfind("::");  // a class constant: its own name
            const std::string name = scope == std::string::npos ? expr : expr.substr(scope + 2);
            if (const int* v = FindScalar(file, name)) {
                ids.push_back(*v);
                return true;
            }
            return false;
        }
        const size_t bracket = expr.find('[');
        if (bracket != std::string::npos && expr.back() == ']' && MatchingClose(expr, bracket) == expr.size() - 1) {
            const std::string name = Trim(std::string_view(expr).substr(0, bracket));
            if (const std::string* block = FindBlock(file, name)) {
                const std::vector<int> values = IntLiterals(*block, false);
                ids.insert(ids.end(), values.begin(), values.end());
                return !values.empty();
            }
            return false;
        }
        // c ? a : b at the top level ("::" is no colon).
        int depth = 0;
        size_t question = std::string::npos, colon = std::string::npos;
        int nested = 0;
        for (size_t k = 0; k < expr.size(); ++k) {
            const char c = expr[k];
            if (c == '(' || c == '[' || c == '{') ++depth;
            if (c == ')' || c == ']' || c == '}') --depth;
            if (depth != 0) continue;
            if (c == ':' && k + 1 < expr.size() && expr[k + 1] == ':') {
                ++k;
                continue;
            }
            if (c == '?') {
                if (question == std::string::npos) question = k;
                else ++nested;
            } else if (c == ':' && question != std::string::npos) {
                if (nested == 0) {
                    colon = k;
                    break;
                }
                --nested;
            }
        }
        if (colon == std::string::npos) return false;
        std::vector<int> found;
        if (!Resolve(file, Trim(std::string_view(expr).substr(question + 1, colon - question - 1)), found)) return false;
        if (!Resolve(file, Trim(std::string_view(expr).substr(colon + 1)), found)) return false;
        ids.insert(ids.end(), found.begin(), found.end());
        return true;
    }

    // A constant of the file, else of its header or source twin, else the one
    // constant of that name anywhere in the game.
    template <typename Map>
    const typename Map::mapped_type* FindIn(const std::string& file, std::string_view name,
                                            Map FileConstants::*table) const {
        std::vector<std::string> own = {file};
        const size_t dot = file.rfind('.');
        if (dot != std::string::npos) {
            own.push_back(file.substr(0, dot) + ".h");
            own.push_back(file.substr(0, dot) + ".cpp");
        }
        for (const std::string& f : own) {
            auto c = constants_.find(f);
            if (c == constants_.end()) continue;
            auto it = (c->second.*table).find(name);
            if (it != (c->second.*table).end()) return &it->second;
        }
        const typename Map::mapped_type* unique = nullptr;
        for (const auto& [path, c] : constants_) {
            auto it = (c.*table).find(name);
            if (it == (c.*table).end()) continue;
            if (unique) return nullptr;
            unique = &it->second;
        }
        return unique;
    }
    const int* FindScalar(const std::string& file, std::string_view name) const {
        return FindIn(file, name, &FileConstants::scalars);
    }
    const std::string* FindBlock(const std::string& file, std::string_view name) const {
        return FindIn(file, name, &FileConstants::blocks);
    }

    std::vector<SourceFile> files_;
    std::vector<IndirectIds> indirect_;
    std::map<std::string, FileConstants> constants_;
    ScanResult result_;
};

// The game's sources: game/ and app/, headers and sources.
std::vector<SourceFile> GameSources() {
    const std::filesystem::path root = std::filesystem::path(LINGTAI_TEST_SOURCE_DIR).parent_path();
    std::vector<SourceFile> files;
    for (const char* folder : {"game", "app"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            files.push_back({std::filesystem::relative(entry.path(), root).generic_string(), StripCode(text.str())});
        }
    }
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

// Formats `id` with `n` dummy arguments 1, 2, 3...
template <size_t... I>
std::string FormatWithDummies(int id, std::index_sequence<I...>) {
    return TextTable::Format(id, static_cast<int>(I + 1)...);
}
template <size_t... N>
std::string FormatWithDummies(int id, int n, std::index_sequence<N...>) {
    using Fn = std::string (*)(int);
    static constexpr Fn kByCount[] = {[](int i) { return FormatWithDummies(i, std::make_index_sequence<N>()); }...};
    if (n < 0 || n >= static_cast<int>(sizeof...(N))) {
        ADD_FAILURE() << "text " << id << " formatted with " << n << " arguments";
        return {};
    }
    return kByCount[n](id);
}
std::string FormatWithDummies(int id, int n) { return FormatWithDummies(id, n, std::make_index_sequence<16>()); }

class TextTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextTable::Clear();
        eng::Log::SetCapture(&log_);
    }
    void TearDown() override {
        eng::Log::SetCapture(nullptr);
        TextTable::Clear();
    }
    bool LoggedError(std::string_view part) const {
        for (const auto& line : log_) {
            if (line.rfind("E ", 0) == 0 && line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> log_;
};

TEST_F(TextTableTest, LinesResolveByIdAcrossBothHalves) {
    // Five lines: halves of 2 and 3; the last id sits in the second half.
    const char* asset =
        "0|零|zero|零t\n"
        "1|一\r\n"
        "2|上\\n下|up\\ndown\n"
        "3|三|three|叁|さん\n"
        "4|四";
    ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "t", asset, TextTable::Pool::texts), 0);
    EXPECT_EQ(TextTable::TextCount(), 5);

    struct Case {
        LanguageId language;
        int id;
        std::string expected;
    };
    const Case cases[] = {
        {LanguageId::cn, 0, "零"},
        {LanguageId::cn, 1, "一"},  // a CRLF line ending is not part of the text
        {LanguageId::cn, 2, "上\n下"},
        {LanguageId::cn, 4, "四"},
        {LanguageId::cn, -1, std::string(TextTable::kDefaultText)},
        {LanguageId::cn, 5, std::string(TextTable::kDefaultText)},
        {LanguageId::en, 0, "zero"},
        {LanguageId::en, 1, "一"},  // no English field: field 1
        {LanguageId::en, 2, "up\ndown"},
        {LanguageId::tc, 0, "零t"},
        {LanguageId::jp, 0, "零"},
        {LanguageId::jp, 3, "さん"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(TextTable::LoadFromText(c.language, "t", asset, TextTable::Pool::texts), 0);
        EXPECT_EQ(TextTable::GetText(c.id), c.expected) << "language " << static_cast<int>(c.language) << " id " << c.id;
    }
}

TEST_F(TextTableTest, ShortOrMissingAssetKeepsTheTable) {
    EXPECT_EQ(TextTable::GetText(0), TextTable::kDefaultText) << "never filled";
    ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "good", "0|甲\n1|乙", TextTable::Pool::texts), 0);

    for (const char* bad : {"", "0|丙"}) {
        log_.clear();
        EXPECT_EQ(TextTable::LoadFromText(LanguageId::cn, "short.txt", bad, TextTable::Pool::texts), -1);
        EXPECT_TRUE(LoggedError("short.txt"));
        EXPECT_EQ(TextTable::GetText(1), "乙");
    }

    eng::Assets::SetRoot(LINGTAI_TEST_ASSETS_DIR);
    log_.clear();
    EXPECT_EQ(TextTable::LoadTextAsset(LanguageId::cn, "no_such_asset.txt", TextTable::Pool::texts), -1);
    EXPECT_TRUE(LoggedError("no_such_asset.txt"));
    EXPECT_EQ(TextTable::GetText(0), "甲");
}

TEST_F(TextTableTest, LineWithoutTextFieldGivesTheDefaultAndIsLogged) {
    ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "t", "0|甲\n1\n2|丙", TextTable::Pool::texts), 0);
    EXPECT_EQ(TextTable::GetText(1), TextTable::kDefaultText);
    EXPECT_EQ(TextTable::GetText(2), "丙");
    EXPECT_TRUE(LoggedError("line 1"));
}

TEST_F(TextTableTest, RandomNamesNeverPickLineZero) {
    ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "s", "0|赵\n1|钱\n2|孙\n3|李\n4|周", TextTable::Pool::surnames), 0);
    std::set<int> seen;
    for (int k = 0; k < 400; ++k) seen.insert(TextTable::RandomSurname());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(TextTable::GetSurname(4), "周");
    EXPECT_EQ(TextTable::GetSurname(5), TextTable::kDefaultSurname);
    EXPECT_EQ(TextTable::GetSurname(-1), TextTable::kDefaultSurname);

    // The same seed gives the same name again.
    eng::Random::InitState(77);
    const int first = TextTable::RandomSurname();
    eng::Random::InitState(77);
    EXPECT_EQ(TextTable::RandomSurname(), first);

    // Given names: one pool per gender flag, each over two halves.
    ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "m", "0|甲\n1|乙\n2|丙", TextTable::Pool::givenNamesFalse), 0);
    ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "f", "0|子\n1|丑", TextTable::Pool::givenNamesTrue), 0);
    EXPECT_EQ(TextTable::GetGivenName(false, 2), "丙");
    EXPECT_EQ(TextTable::GetGivenName(true, 1), "丑");
    EXPECT_EQ(TextTable::GetGivenName(true, 2), TextTable::kDefaultText);
    for (int k = 0; k < 50; ++k) {
        const int i = TextTable::RandomGivenName(false);
        EXPECT_TRUE(i == 1 || i == 2) << i;
        EXPECT_EQ(TextTable::RandomGivenName(true), 1);
    }

    // An unfilled pool (a loaded one has at least two lines) answers index 1
    // with its default.
    TextTable::Clear();
    EXPECT_EQ(TextTable::RandomSurname(), 1);
    EXPECT_EQ(TextTable::GetSurname(TextTable::RandomSurname()), TextTable::kDefaultSurname);
}

class TextFormatTest : public TextTableTest {
protected:
    void SetUp() override {
        TextTableTest::SetUp();
        std::ostringstream asset;
        for (int id = 0; id < 700; ++id) {
            asset << id << '|';
            switch (id) {
                case 63: asset << "{0}/{1}天"; break;
                case 69: asset << "灵石"; break;
                case 108: asset << "{0}：{1}"; break;
                case 130: asset << "仙玉"; break;
                case 200: asset << "坏{0"; break;
                case 201: asset << "{2}缺"; break;
                case 682: asset << "{0}年{1}天"; break;
                case 683: asset << "{0}天"; break;
                default: asset << '#' << id;
            }
            if (id + 1 < 700) asset << '\n';
        }
        ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "fmt", asset.str(), TextTable::Pool::texts), 0);
    }
};

TEST_F(TextFormatTest, SlotsFillAndBrokenFormatsShowAsIs) {
    EXPECT_EQ(TextTable::Format(108, "寿元", 120), "寿元：120");
    for (const int id : {200, 201}) {
        log_.clear();
        EXPECT_EQ(TextTable::Format(id, 1), TextTable::GetText(id));
        EXPECT_TRUE(LoggedError(TextTable::GetText(id))) << id;
    }
}

TEST_F(TextFormatTest, ComposedTextsPickTheirFormat) {
    EXPECT_EQ(TextTable::FormatYearDay(0, 12), "12天");
    EXPECT_EQ(TextTable::FormatYearDay(-2, 12), "12天");
    EXPECT_EQ(TextTable::FormatYearDay(3, 12), "3年12天");
    EXPECT_EQ(TextTable::GetLabelFormat(), "{0}：{1}");
    EXPECT_EQ(TextTable::GetCurrencyName(CurrencyType::lingshi), "灵石");
    EXPECT_EQ(TextTable::GetCurrencyName(CurrencyType::xianyu), "仙玉");

    const std::string five = Util::FormatDouble(5);
    const std::string four = Util::FormatDouble(4);
    EXPECT_EQ(TextTable::FormatHaveNeed(5, 5), TextTable::FormatWith(TextTable::kPairFormat, five, five));
    EXPECT_EQ(TextTable::FormatHaveNeed(4, 5), TextTable::FormatWith(TextTable::kShortfallPairFormat, four, five));

    const BigNum price = BigNum::FromLong(300);
    const std::string priceText = Util::FormatBigNum(price);
    EXPECT_EQ(TextTable::FormatCost(CurrencyType::lingshi, price, BigNum::FromLong(300)),
              TextTable::FormatWith(TextTable::kCostFormat, "灵石", priceText));
    EXPECT_EQ(TextTable::FormatCost(CurrencyType::xianyu, price, BigNum::FromLong(299)),
              TextTable::FormatWith(TextTable::kShortfallCostFormat, "仙玉", priceText));

    EXPECT_EQ(TextTable::FormatRate(2.5), Util::FormatNum(2.5) + "/10天");
    EXPECT_EQ(TextTable::Emphasize("缺"), TextTable::FormatWith(TextTable::kEmphasisFormat, "缺"));
    EXPECT_NE(TextTable::FormatLongStyled(7, true), TextTable::FormatLongStyled(7, false));
    EXPECT_NE(TextTable::FormatLongStyled(7, false).find(Util::FormatLongText(7)), std::string::npos);
}

TEST_F(TextFormatTest, PercentKeepsUpToTwoDecimals) {
    struct Case {
        float v;
        const char* expected;
    };
    for (const Case& c : {Case{0.125f, "12.5%"}, Case{0.3f, "30%"}, Case{1.0f, "100%"}, Case{0.0f, "0%"},
                          Case{0.12345f, "12.35%"}, Case{-0.5f, "-50%"}}) {
        EXPECT_EQ(TextTable::FormatPercent(c.v), c.expected) << c.v;
    }
}

// The id scan on a small made-up source: each way the game writes an id,
// the calls that are not the text table's, and what it must refuse.
TEST(TextIdScanTest, FindsIdsInEveryFormAndRefusesWhatItCannotRead) {
    const std::string header = "struct A { static constexpr int kHeaderText = 60; };\n";
    const std::string other = "void H() { Ui::ShowLabel(c, 71); ShowLabel(d, 99); Other::ShowLabel(e, 98); }\n";
    const std::string source = R"src(
namespace {
constexpr int kTitleText = 12;
constexpr std::array<int, 3> kNames = {30, 31, 32};
constexpr Row kRows[static_cast<int>(X::count)] = {
    {Id::a, 40, 41, {1, 2}, 0.5f},
    {Id::b, 42, 43, {3, 4}, -1},
};
constexpr int kFirst = 50;
}  // namespace
std::string A() { return TextTable::GetText(7) + TextTable::Format(8, x, f(y, z)); }  // TextTable::GetText(99)
/* TextTable::GetText(95) */
std::string B() { return TextTable::GetText(kTitleText) + GetText(k == Kind::a ? 9 : kTitleText) + TextTable::GetText(kNames[i]); }
std::string C() { return "TextTable::GetText(98)" + label.GetText() + other->Format(97) + Util::GetText(96); }
std::string D(int i) { return TextTable::GetText(kFirst + i) + TextTable::GetText(row.nameid) + TextTable::GetText(A::kHeaderText); }
std::string E() { return TextTable :: Format(mystery, 1); }
const std::string& TextTable::GetText(int id) { return lines[id]; }
void ShowLabel(Node* n, int textId) { n->SetText(TextTable::GetText(textId)); }
void F() { ShowLabel(a, 70); Ui::ShowLabel(b, kTitleText); }
std::string G(int t) { return TextTable::GetText(200 + t / 8); }
std::string H() { return TextTable::FormatWith(TextTable::GetText(kTitleText), a, b) + TextTable::FormatWith(kOwnFormat, c); }
)src";
    std::vector<SourceFile> files = {{"game/a/A.h", StripCode(header)},
                                     {"game/a/A.cpp", StripCode(source)},
                                     {"game/b/B.cpp", StripCode(other)}};
    std::vector<IndirectIds> indirect = {
        {"game/a/A.cpp", "kFirst + i", "range", "kFirst", {}, 3},
        {"game/a/A.cpp", "row.nameid", "table", "kRows", {0, 1}, 0, {}, 1},
        {"game/a/A.cpp", "textId", "wrapper", "Ui::ShowLabel", {1}},
        {"game/a/A.cpp", "200 + t / 8", "range", "200", {}, 2},
    };
    const ScanResult scan = TextIdScanner(files, indirect).Scan();

    std::set<std::tuple<int, int, bool>> uses;
    for (const TextUse& use : scan.uses) uses.insert({use.id, use.args, use.direct});
    const std::set<std::tuple<int, int, bool>> expected = {
        {7, 0, true},  {8, 2, true},  {12, 0, true},  {9, 0, true},   {30, 0, true},   {31, 0, true},
        {32, 0, true}, {50, 0, false}, {51, 0, false}, {52, 0, false}, {40, 1, false}, {41, 1, false},
        {42, 1, false}, {43, 1, false}, {60, 0, true},  {70, 0, true},   {71, 0, true},   {12, 2, true},   {200, 0, false},
        {201, 0, false},
    };
    EXPECT_EQ(uses, expected);

    ASSERT_EQ(scan.problems.size(), 1u) << ::testing::PrintToString(scan.problems);
    EXPECT_NE(scan.problems[0].find("`mystery`"), std::string::npos) << scan.problems[0];
    EXPECT_NE(scan.problems[0].find("game/a/A.cpp:16"), std::string::npos) << scan.problems[0];
}

// The shipped assets: every line numbered by its own id, real names, and a
// real text for every id the game uses.
TEST_F(TextTableTest, ShippedAssetsAreWellFormed) {
    const std::filesystem::path folder = std::filesystem::path(LINGTAI_TEST_ASSETS_DIR) / "text" / "cn";
    for (const std::string_view name : {TextTable::kTextsAsset, TextTable::kSurnamesAsset,
                                        TextTable::kGivenNamesFalseAsset, TextTable::kGivenNamesTrueAsset}) {
        std::ifstream in(folder / std::string(name), std::ios::binary);
        ASSERT_TRUE(in) << name;
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            const size_t bar = line.find(TextTable::kFieldSeparator);
            ASSERT_NE(bar, std::string::npos) << name << " line " << number;
            EXPECT_EQ(line.substr(0, bar), std::to_string(number)) << name;
            EXPECT_FALSE(line.substr(bar + 1).empty()) << name << " line " << number;
            ++number;
        }
        EXPECT_GT(number, 1) << name;
    }

    eng::Assets::SetRoot(LINGTAI_TEST_ASSETS_DIR);
    TextTable::LoadLanguage(LanguageId::cn);
    EXPECT_FALSE(LoggedError("text asset"));
    EXPECT_GE(TextTable::TextCount(), 982);
    EXPECT_GE(TextTable::SurnameCount(), 100);
    EXPECT_GE(TextTable::GivenNameCount(false), 200);
    EXPECT_GE(TextTable::GivenNameCount(true), 200);

    const ScanResult scan = TextIdScanner(GameSources(), IndirectIdList()).Scan();
    for (const std::string& problem : scan.problems) ADD_FAILURE() << problem;
    for (const TextUse& use : scan.uses) {
        const std::string& text = TextTable::GetText(use.id);
        EXPECT_FALSE(text.empty() || text[0] == '#' || text == TextTable::kDefaultText)
            << "text " << use.id << " (" << use.where << ") is a placeholder";
        // Texts read whole must still be sound formats for whoever fills them.
        log_.clear();
        FormatWithDummies(use.id, use.args > 0 ? use.args : 7);
        EXPECT_FALSE(LoggedError("")) << "text " << use.id << " (" << use.where << ") does not take " << use.args
                                      << " arguments";
        if (!use.direct) continue;
        for (int k = 0; k < use.args; ++k) {
            EXPECT_NE(text.find(fmt::format("{{{}}}", k)), std::string::npos)
                << "text " << use.id << " (" << use.where << ") never shows argument " << k;
        }
    }
    EXPECT_EQ(TextTable::GetCurrencyName(CurrencyType::lingshi), "灵石");
    EXPECT_EQ(TextTable::GetCurrencyName(CurrencyType::xianyu), "仙玉");

    // A generated name must never come out masked by the name filter.
    std::string filtered;
    for (int i = 0; i < TextTable::SurnameCount(); ++i) {
        EXPECT_FALSE(SecurityUtil::FilterWords(TextTable::GetSurname(i), filtered, 2, true, false,
                                               SecurityUtil::kNameMask))
            << TextTable::GetSurname(i);
    }
    for (const bool gender : {false, true}) {
        for (int i = 0; i < TextTable::GivenNameCount(gender); ++i) {
            EXPECT_FALSE(SecurityUtil::FilterWords(TextTable::GetGivenName(gender, i), filtered, 2, true, false,
                                                   SecurityUtil::kNameMask))
                << TextTable::GetGivenName(gender, i);
        }
    }
}

}  // namespace
}  // namespace lingtai
