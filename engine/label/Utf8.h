#pragma once

#include <string>

namespace eng {

// Text arrives as UTF-8 from the game, the server and the keyboard. Malformed bytes decode to
// U+FFFD one by one, so measuring never skips or merges characters silently.
std::u32string decodeUtf8(const std::string& text);
std::string encodeUtf8(const std::u32string& text);

// Ideographs, kana, hangul and full-width forms: a line may break before or after any of them.
bool isWideCharacter(char32_t character);

} // namespace eng
