#pragma once
// Device services: system language, quitting, opening a web address.
#include <functional>
#include <optional>
#include <string_view>

namespace eng {

enum class SystemLanguage { ChineseSimplified, ChineseTraditional, Other };

class System {
public:
    // The device's first preferred language.
    static SystemLanguage GetLanguage();
    static void SetLanguageOverride(std::optional<SystemLanguage> language);
    // "zh_CN.UTF-8", "zh-Hant-TW", "zh_HK", "en_US" ...; the script beats the
    // region; plain "zh" counts as simplified.
    static SystemLanguage LanguageFromLocale(std::string_view locale);

    // The frame loop ends after delivering the quit event.
    static void RequestQuit();
    static bool QuitRequested();
    static void ClearQuit();

    // Opens an http(s) address in the browser; false when refused or failed.
    static bool OpenUrl(std::string_view url);
    // Tests: receives the address instead of the browser; empty restores it.
    static void SetUrlOpener(std::function<void(std::string_view)> opener);
};

}  // namespace eng
