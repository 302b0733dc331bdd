/*
 * Converts between UTF-8 bytes and 32-bit characters, and tells which characters count as wide for
 * line breaking. Decoding walks the bytes with decodeOne(), which reports how far to advance;
 * encoding picks one to four bytes by the size of the value. Both directions turn what Unicode
 * does not allow into U+FFFD instead of failing, so neither has an error result.
 */
#include "engine/label/Utf8.h"

namespace eng {

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Decodes one sequence at text[index]; returns how many bytes it took (at least one).
std::size_t decodeOne(const std::string& text, std::size_t index, char32_t& out)
{
    // Unsigned, because a plain char may be signed and bytes from 0x80 up would then compare as
    // less than 0x80.
    const auto lead = static_cast<unsigned char>(text[index]);
    std::size_t length = 0;
    char32_t value = 0;
    // The smallest value that needs this many bytes; anything lower is an overlong form. C0 80
    // yields 0, below 0x80, and is replaced.
    char32_t minimum = 0;
    if (lead < 0x80) {
        out = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        // A continuation byte without a lead, or a byte from F8 up.
        out = Replacement;
        return 1;
    }
    if (index + length > text.size()) {
        // The text ends inside the sequence. Only the lead is consumed, so a final E4 B8 gives two
        // replacements.
        out = Replacement;
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[index + i]);
        if (!isContinuation(byte)) {
            out = Replacement;
            return 1;
        }
        // Each byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
        value = (value << 6) | (byte & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    // Here the byte pattern was complete, so a forbidden value is consumed whole: ED A0 80
    // (0xD800) gives one replacement for three bytes.
    out = (value < minimum || value > 0x10FFFF || surrogate) ? Replacement : value;
    return length;
}

} // namespace

std::u32string decodeUtf8(const std::string& text)
{
    std::u32string result;
    result.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size()) {
        char32_t character = 0;
        index += decodeOne(text, index, character);
        result.push_back(character);
    }
    return result;
}

std::string encodeUtf8(const std::u32string& text)
{
    std::string result;
    result.reserve(text.size());
    for (char32_t character : text) {
        // Keeps the output valid UTF-8, and guarantees that the last branch fits in four bytes.
        if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
            character = Replacement;
        if (character < 0x80) {
            result.push_back(static_cast<char>(character));
        } else if (character < 0x800) {
            result.push_back(static_cast<char>(0xC0 | (character >> 6)));
            result.push_back(static_cast<char>(0x80 | (character & 0x3F)));
        } else if (character < 0x10000) {
            result.push_back(static_cast<char>(0xE0 | (character >> 12)));
            result.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (character & 0x3F)));
        } else {
            result.push_back(static_cast<char>(0xF0 | (character >> 18)));
            result.push_back(static_cast<char>(0x80 | ((character >> 12) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (character & 0x3F)));
        }
    }
    return result;
}

bool isWideCharacter(char32_t character)
{
    return (character >= 0x2E80 && character <= 0x9FFF)     // CJK radicals, kana, ideographs
        || (character >= 0xAC00 && character <= 0xD7AF)     // hangul syllables
        || (character >= 0xF900 && character <= 0xFAFF)     // compatibility ideographs
        || (character >= 0xFF00 && character <= 0xFFEF)     // full-width forms
        || (character >= 0x20000 && character <= 0x3FFFF);  // supplementary ideographs
}

} // namespace eng
