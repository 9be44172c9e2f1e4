#pragma once
// Every text the player sees, addressed by a named text id (Txt.h), plus the
// name pools for generated characters. One table for the whole process.
//
// Asset format: lines split at '\n' (a trailing '\r' is dropped), fields at
// '|'; field 0 is the line's own number (a reader's aid, never read), field n
// holds language n, field 1 stands in when a line has no field for the
// language. The two characters "\n" inside a text become a line break.
#include "engine/core/Log.h"
#include "game/shell/ShellTypes.h"
#include "game/shell/Txt.h"

#include <cstdint>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lingtai {

class BigNum;

class TextTable {
public:
    static constexpr char kLineSeparator = '\n';
    static constexpr char kFieldSeparator = '|';
    static constexpr std::string_view kLineBreakEscape = "\\n";
    static constexpr std::string_view kDefaultText = "???";

    // Asset names inside assets/text/<language>/.
    static constexpr std::string_view kTextsAsset = "texts.txt";
    static constexpr std::string_view kSurnamesAsset = "surnames.txt";
    static constexpr std::string_view kGivenNamesFalseAsset = "givennames_0.txt";
    static constexpr std::string_view kGivenNamesTrueAsset = "givennames_1.txt";

    // Which table an asset fills.
    enum class Pool { texts, surnames, givenNamesFalse, givenNamesTrue };

    // Loads the four assets of the language through eng::Assets.
    static void LoadLanguage(LanguageId language);
    // Reads assets/text/<language>/<assetName> and loads it into the pool.
    // 0 on success; -1 when missing or shorter than two lines (pool kept).
    static int LoadTextAsset(LanguageId language, std::string_view assetName, Pool pool);
    // The same from text already in memory; assetName only names it in logs.
    static int LoadFromText(LanguageId language, std::string_view assetName, std::string_view text,
                            Pool pool);
    // Empties every table (tests).
    static void Clear();

    // Folder of a language's assets ("text/cn/").
    static std::string AssetFolder(LanguageId language);

    // Lookups; an id or index past the loaded lines gives the default text.
    static const std::string& GetText(TxtId<0> id);
    // Text `offset` of a range; an offset outside the range is logged and
    // gives the default text.
    static const std::string& GetText(TxtRange<0> range, int offset);
    // A format's own text, for a caller that fills its slots itself.
    template <int Slots>
    static const std::string& GetFormat(TxtId<Slots> id) {
        return GetLine(id.Value());
    }
    // Surname i; out of range, the text of Txt::Nameless.
    static const std::string& GetSurname(int i);
    static const std::string& GetGivenName(bool gender, int i);
    static int TextCount();
    static int SurnameCount();
    static int GivenNameCount(bool gender);

    // A random index in [1, pool size), one draw from the shared generator;
    // 1 when the pool has a single line or none.
    static int RandomSurname();
    static int RandomGivenName(bool gender);

    // Text `id` with its {0}, {1}... slots filled; the arguments must be as
    // many as the text's slots. A broken format in the asset is logged and the
    // text comes back unformatted.
    template <typename... Args>
    static std::string Format(TxtId<static_cast<int>(sizeof...(Args))> id, Args&&... args) {
        return FormatWith(GetLine(id.Value()), std::forward<Args>(args)...);
    }
    template <typename... Args>
    static std::string FormatWith(std::string_view format, Args&&... args) {
        try {
            return fmt::vformat(fmt::string_view(format.data(), format.size()),
                                fmt::make_format_args(args...));
        } catch (const fmt::format_error& e) {
            eng::LogError("text format \"{}\" failed: {}", format, e.what());
            return std::string(format);
        }
    }

    // Composed texts.
    static const std::string& GetLabelFormat();
    static const std::string& GetCurrencyName(CurrencyType currency);
    static std::string Emphasize(std::string_view text);
    static std::string FormatBigNumStyled(const BigNum& value, bool emphasize);
    static std::string FormatLongStyled(int64_t value, bool emphasize);
    static std::string FormatLongPair(int64_t a, int64_t b);
    static std::string FormatDoublePair(double a, double b);
    static std::string FormatHaveNeed(double have, double need);
    static std::string FormatYearDay(int64_t years, int64_t days);
    static std::string FormatPercent(float v);
    static std::string FormatCost(CurrencyType currency, const BigNum& price, const BigNum& owned);
    static std::string FormatRate(double rate);

    // Fixed formats of the composed texts.
    static constexpr std::string_view kEmphasisFormat = "<color=#c8402f>{0}</color>";
    static constexpr std::string_view kPlainStyleFormat = "<color=#3f8f6b>{0}</color>";
    static constexpr std::string_view kPairFormat = "{0}/{1}";
    static constexpr std::string_view kShortfallPairFormat = "<color=#c8402f>{0}</color>/{1}";
    static constexpr std::string_view kPercentFormat = "{0}%";
    static constexpr std::string_view kCostFormat = "{0} {1}";
    static constexpr std::string_view kShortfallCostFormat = "{0} <color=#c8402f>{1}</color>";

private:
    // Line `id` of the main texts.
    static const std::string& GetLine(int id);
    static const std::string& GetLine(const std::vector<std::string>& first,
                                      const std::vector<std::string>& second, int id);
};

}  // namespace lingtai
