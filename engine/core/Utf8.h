#pragma once
// UTF-8 decoding and encoding. Only well-formed sequences decode: no overlong
// forms, no surrogates, nothing above U+10FFFF.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// Decodes the code point at s[i] into `cp` and moves i past it. When s[i]
// does not start a well-formed sequence, i moves one byte and the answer is
// false (`cp` is then undefined): the caller chooses what a bad byte becomes.
bool NextUtf8(std::string_view s, size_t& i, char32_t& cp);

// UTF-8 to code points; each byte of a malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
// Appends a code point; surrogates and values above U+10FFFF as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace eng
