#include "engine/core/System.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace eng {
namespace {

struct SystemState {
    std::optional<SystemLanguage> languageOverride;
    bool quitRequested = false;
    std::function<void(std::string_view)> urlOpener;
};

SystemState& State() {
    static SystemState state;
    return state;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

SystemLanguage System::LanguageFromLocale(std::string_view locale) {
    // Drop ".UTF-8" and "@modifier", then split "zh_Hant_TW" / "zh-Hans-CN".
    const size_t cut = locale.find_first_of(".@");
    const std::string l = Lower(locale.substr(0, cut));
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= l.size()) {
        const size_t sep = l.find_first_of("_-", start);
        const size_t end = sep == std::string::npos ? l.size() : sep;
        parts.push_back(l.substr(start, end - start));
        if (sep == std::string::npos) break;
        start = sep + 1;
    }
    if (parts.empty() || parts[0] != "zh") return SystemLanguage::Other;
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "hans") return SystemLanguage::ChineseSimplified;
        if (parts[i] == "hant") return SystemLanguage::ChineseTraditional;
    }
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo") return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::ChineseSimplified;
}

SystemLanguage System::GetLanguage() {
    if (State().languageOverride) return *State().languageOverride;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string first;
        if (locales[0].language) {
            first = locales[0].language;
            if (locales[0].country) first += std::string("_") + locales[0].country;
        }
        SDL_free(locales);
        if (!first.empty()) return LanguageFromLocale(first);
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return LanguageFromLocale(v);
    }
    return SystemLanguage::Other;
}

void System::SetLanguageOverride(std::optional<SystemLanguage> language) { State().languageOverride = language; }

void System::RequestQuit() { State().quitRequested = true; }
bool System::QuitRequested() { return State().quitRequested; }
void System::ClearQuit() { State().quitRequested = false; }

bool System::OpenUrl(std::string_view url) {
    const std::string lower = Lower(url.substr(0, 8));
    const bool web = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    if (!web || url.find_first_of(std::string_view(" \t\r\n\0", 5)) != std::string_view::npos) {
        LogError("system: refused to open \"{}\"", url);
        return false;
    }
    if (State().urlOpener) {
        State().urlOpener(url);
        return true;
    }
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        LogError("system: cannot open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

void System::SetUrlOpener(std::function<void(std::string_view)> opener) { State().urlOpener = std::move(opener); }

}  // namespace eng
