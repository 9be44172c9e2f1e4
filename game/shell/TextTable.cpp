/*
 * Loads a language's text lines, surnames and given names from assets, hands them out by index,
 * and builds display strings from formats and numbers. LoadLanguage goes through LoadTextAsset to
 * LoadFromText, which splits the lines, lets ResolveLine pick the language's field and stores the
 * result in one shared set of tables. The getters return references into those tables, so a
 * reference must not be kept across a reload of its pool or a Clear. An index outside its pool
 * yields a fallback text.
 */
#include "game/shell/TextTable.h"

#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "game/shell/BigNum.h"
#include "game/shell/Util.h"

#include <array>

namespace lingtai {

namespace {

// Texts and given names are stored in two halves that GetLine joins again by index; surnames stay
// in one vector.
struct Tables {
    std::vector<std::string> textsFirst, textsSecond;
    std::vector<std::string> surnames;
    // Indexed by the gender flag: [0] = false, [1] = true.
    std::array<std::vector<std::string>, 2> givenFirst, givenSecond;
};

Tables& T() {
    static Tables tables;
    return tables;
}

const std::string& DefaultText() {
    static const std::string text(TextTable::kDefaultText);
    return text;
}

const char* LanguageFolder(LanguageId language) {
    switch (language) {
        case LanguageId::en: return "en";
        case LanguageId::tc: return "tc";
        case LanguageId::jp: return "jp";
        default: return "cn";
    }
}

// The field of the language, field 1 when the line is too short; the escape
// becomes a line break.
std::string ResolveLine(std::string_view line, int language, std::string_view assetName, size_t lineNo,
                        const std::string& fallback) {
    // A carriage return left at the end of the line would otherwise become part of the last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t sep = line.find(TextTable::kFieldSeparator, start);
        if (sep == std::string_view::npos) {
            fields.push_back(line.substr(start));
            break;
        }
        fields.push_back(line.substr(start, sep - start));
        start = sep + 1;
    }
    // Field 0 is not used as text, so a line needs at least one separator.
    if (fields.size() < 2) {
        eng::LogError("text asset {} line {} has no text field", assetName, lineNo);
        return fallback;
    }
    // LanguageId doubles as the field index: with jp = 4, a line of five fields gives fields[4],
    // and one of three falls back to fields[1].
    const std::string_view field =
        (language > 0 && fields.size() > static_cast<size_t>(language)) ? fields[static_cast<size_t>(language)] : fields[1];
    std::string out;
    out.reserve(field.size());
    size_t pos = 0;
    while (true) {
        const size_t esc = field.find(TextTable::kLineBreakEscape, pos);
        if (esc == std::string_view::npos) {
            out.append(field.substr(pos));
            break;
        }
        out.append(field.substr(pos, esc - pos));
        out.push_back('\n');
        pos = esc + TextTable::kLineBreakEscape.size();
    }
    return out;
}

}  // namespace

std::string TextTable::AssetFolder(LanguageId language) {
    return std::string("text/") + LanguageFolder(language) + "/";
}

void TextTable::LoadLanguage(LanguageId language) {
    // The texts come first because the surnames take their fallback, Txt::Nameless, from them.
    LoadTextAsset(language, kTextsAsset, Pool::texts);
    LoadTextAsset(language, kSurnamesAsset, Pool::surnames);
    LoadTextAsset(language, kGivenNamesFalseAsset, Pool::givenNamesFalse);
    LoadTextAsset(language, kGivenNamesTrueAsset, Pool::givenNamesTrue);
}

int TextTable::LoadTextAsset(LanguageId language, std::string_view assetName, Pool pool) {
    const std::string path = AssetFolder(language) + std::string(assetName);
    const std::optional<std::string> text = eng::Assets::ReadText(path);
    if (!text) {
        eng::LogError("text asset missing: {}", path);
        return -1;
    }
    return LoadFromText(language, path, *text, pool);
}

int TextTable::LoadFromText(LanguageId language, std::string_view assetName, std::string_view text, Pool pool) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        // What follows the last separator is a line as well, even if empty, and counts towards n.
        const size_t sep = text.find(kLineSeparator, start);
        if (sep == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, sep - start));
        start = sep + 1;
    }
    const size_t n = lines.size();
    // Returning here, or in LoadTextAsset for a missing asset, leaves the pool with the lines it
    // had.
    if (n < 2) {
        eng::LogError("text asset has fewer than two lines: {}", assetName);
        return -1;
    }
    eng::LogInfo("text asset {}: {} lines", assetName, n);

    const bool halves = pool != Pool::surnames;
    // For surnames this may refer to a string inside the text tables. It stays valid because
    // loading surnames replaces only t.surnames.
    const std::string& fallback = pool == Pool::surnames ? GetText(Txt::Nameless) : DefaultText();
    // Integer division puts an odd line in the second half: 7 lines split into 3 and 4, so index 3
    // is second[0].
    const size_t firstSize = halves ? n / 2 : n;
    std::vector<std::string> first, second;
    first.reserve(firstSize);
    second.reserve(n - firstSize);
    for (size_t k = 0; k < n; ++k) {
        std::string resolved = ResolveLine(lines[k], static_cast<int>(language), assetName, k, fallback);
        (k < firstSize ? first : second).push_back(std::move(resolved));
    }
    if (halves) eng::LogInfo("text asset {}: halves of {} and {}", assetName, first.size(), second.size());

    Tables& t = T();
    switch (pool) {
        case Pool::texts:
            t.textsFirst = std::move(first);
            t.textsSecond = std::move(second);
            break;
        case Pool::surnames:
            t.surnames = std::move(first);
            break;
        case Pool::givenNamesFalse:
        case Pool::givenNamesTrue: {
            const size_t g = pool == Pool::givenNamesTrue ? 1 : 0;
            t.givenFirst[g] = std::move(first);
            t.givenSecond[g] = std::move(second);
            break;
        }
    }
    eng::LogInfo("text asset {} loaded", assetName);
    return 0;
}

void TextTable::Clear() { T() = Tables{}; }

const std::string& TextTable::GetLine(const std::vector<std::string>& first, const std::vector<std::string>& second,
                                      int id) {
    // Tested before the cast, which would turn -1 into a huge index. Past the first half, i is at
    // least first.size(), so the subtraction below cannot wrap.
    if (id < 0) return DefaultText();
    const size_t i = static_cast<size_t>(id);
    if (i < first.size()) return first[i];
    if (i - first.size() < second.size()) return second[i - first.size()];
    return DefaultText();
}

const std::string& TextTable::GetLine(int id) { return GetLine(T().textsFirst, T().textsSecond, id); }

const std::string& TextTable::GetText(TxtId<0> id) { return GetLine(id.Value()); }

const std::string& TextTable::GetText(TxtRange<0> range, int offset) {
    // An offset outside the range gets the default text and a log line rather than the text of a
    // neighbouring id.
    if (!range.Contains(offset)) {
        eng::LogError("text range at {} has {} texts, no text {}", ToInt(range.First()), range.Count(), offset);
        return DefaultText();
    }
    return GetLine(range.At(offset).Value());
}

const std::string& TextTable::GetSurname(int i) {
    const auto& pool = T().surnames;
    // The fallback here is the Nameless text, whereas GetGivenName falls back to the default text
    // through GetLine.
    if (i < 0 || static_cast<size_t>(i) >= pool.size()) return GetText(Txt::Nameless);
    return pool[static_cast<size_t>(i)];
}

const std::string& TextTable::GetGivenName(bool gender, int i) {
    const size_t g = gender ? 1 : 0;
    return GetLine(T().givenFirst[g], T().givenSecond[g], i);
}

int TextTable::TextCount() { return static_cast<int>(T().textsFirst.size() + T().textsSecond.size()); }

int TextTable::SurnameCount() { return static_cast<int>(T().surnames.size()); }

int TextTable::GivenNameCount(bool gender) {
    const size_t g = gender ? 1 : 0;
    return static_cast<int>(T().givenFirst[g].size() + T().givenSecond[g].size());
}

int TextTable::RandomSurname() { return eng::Random::Range(1, SurnameCount()); }

int TextTable::RandomGivenName(bool gender) { return eng::Random::Range(1, GivenNameCount(gender)); }

const std::string& TextTable::GetLabelFormat() { return GetFormat<2>(Txt::LabelFormat); }

const std::string& TextTable::GetCurrencyName(CurrencyType currency) {
    return currency == CurrencyType::lingshi ? GetText(Txt::CurrencyLingshi) : GetText(Txt::CurrencyXianyu);
}

std::string TextTable::Emphasize(std::string_view text) { return FormatWith(kEmphasisFormat, text); }

std::string TextTable::FormatBigNumStyled(const BigNum& value, bool emphasize) {
    const std::string text = Util::FormatBigNumText(value);
    return emphasize ? Emphasize(text) : FormatWith(kPlainStyleFormat, text);
}

std::string TextTable::FormatLongStyled(int64_t value, bool emphasize) {
    const std::string text = Util::FormatLongText(value);
    return emphasize ? Emphasize(text) : FormatWith(kPlainStyleFormat, text);
}

std::string TextTable::FormatLongPair(int64_t a, int64_t b) {
    return FormatWith(kPairFormat, Util::FormatLongText(a), Util::FormatLongText(b));
}

std::string TextTable::FormatDoublePair(double a, double b) {
    return FormatWith(kPairFormat, Util::FormatDouble(a), Util::FormatDouble(b));
}

std::string TextTable::FormatHaveNeed(double have, double need) {
    // Having exactly the need counts as enough: 5 of 5 takes the plain pair format, 4 of 5 the
    // shortfall one.
    return FormatWith(have >= need ? kPairFormat : kShortfallPairFormat, Util::FormatDouble(have),
                      Util::FormatDouble(need));
}

std::string TextTable::FormatPercent(float v) {
    const float percent = v * 100.0f;
    // Up to two decimals, trailing zeros dropped: 12.5%, 30%.
    std::string number = fmt::format("{:.2f}", percent);
    // The dot ends the loop, so zeros of the whole part survive: "100.00" becomes "100." and then
    // "100". Text without a dot, as for infinity, is left alone.
    if (number.find('.') != std::string::npos) {
        while (number.back() == '0') number.pop_back();
        if (number.back() == '.') number.pop_back();
    }
    // A tiny negative value such as -0.00001 is formatted as "-0.00" and trimmed to "-0", which
    // would show a stray minus sign.
    if (number == "-0") number = "0";
    return FormatWith(kPercentFormat, number);
}

std::string TextTable::FormatCost(CurrencyType currency, const BigNum& price, const BigNum& owned) {
    // The owned amount only selects the format and is not shown; a price equal to it counts as
    // affordable.
    return FormatWith(owned < price ? kShortfallCostFormat : kCostFormat, GetCurrencyName(currency),
                      Util::FormatBigNum(price));
}

std::string TextTable::FormatRate(double rate) {
    return Format(Txt::RatePerTicks, Util::FormatNum(rate), Util::GetBaseTickRate());
}

std::string TextTable::FormatYearDay(int64_t years, int64_t days) {
    // Days are passed on as given, with no carrying into years: 0 years and 400 days stays 400
    // days.
    if (years <= 0) return Format(Txt::DurationDays, days);
    return Format(Txt::DurationYearsDays, years, days);
}

}  // namespace lingtai
