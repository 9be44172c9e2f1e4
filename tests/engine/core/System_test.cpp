/*
 * Tests how locale names map to languages, and three pieces of process-wide state: the language
 * override, the quit flag and the URL opener. Each test that changes such state puts it back,
 * since later tests in the process share it.
 */
#include "engine/core/System.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::System;
using eng::SystemLanguage;

TEST(System, LanguageFromLocale) {
    // A script tag outweighs the region: zh-Hans-HK is simplified although zh_HK is traditional.
    // Letter case and the choice of _ or - make no difference, and the language part must be
    // exactly zh, so zhx_CN is Other.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh-Hans-HK", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-MO", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh_Hant_CN", SystemLanguage::ChineseTraditional},
        {"ZH_tw", SystemLanguage::ChineseTraditional},
        {"en_US.UTF-8", SystemLanguage::Other},
        {"C", SystemLanguage::Other},
        {"", SystemLanguage::Other},
        {"zhx_CN", SystemLanguage::Other},
    };
    for (const auto& [locale, expected] : cases) EXPECT_EQ(System::LanguageFromLocale(locale), expected) << locale;
}

TEST(System, LanguageOverride) {
    System::SetLanguageOverride(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(System::GetLanguage(), SystemLanguage::ChineseTraditional);
    System::SetLanguageOverride(std::nullopt);
}

TEST(System, QuitFlag) {
    // The flag may be left over from earlier code in the process, so it is cleared before the
    // first check.
    System::ClearQuit();
    EXPECT_FALSE(System::QuitRequested());
    System::RequestQuit();
    EXPECT_TRUE(System::QuitRequested());
    System::ClearQuit();
    EXPECT_FALSE(System::QuitRequested());
}

TEST(System, OpenUrlOnlyOpensWebAddresses) {
    std::vector<std::string> opened;
    System::SetUrlOpener([&](std::string_view url) { opened.emplace_back(url); });
    EXPECT_TRUE(System::OpenUrl("https://example.org/agreement.html"));
    EXPECT_TRUE(System::OpenUrl("HTTP://example.org/privacy"));
    // The last but one has an accepted scheme and is refused for its space.
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "https://x y", "--help"})
        EXPECT_FALSE(System::OpenUrl(bad)) << bad;
    System::SetUrlOpener(nullptr);
    // Refused addresses must not reach the opener, and accepted ones arrive unchanged, upper-case
    // scheme included.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/agreement.html", "HTTP://example.org/privacy"}));
}

}  // namespace
