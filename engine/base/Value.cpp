/*
 * Parses text into numbers and truth values without reporting errors, and wraps plain values as
 * reference-counted objects. Text with no leading number parses as 0. Each create ends in
 * autoreleasedOrNull with success fixed to true, so callers get an object already handed to the
 * release pool and must retain it to keep it.
 */
#include "engine/base/Value.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace eng {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

int textToInt(const std::string& text)
{
    std::size_t position = 0;
    while (position < text.size() && isBlank(text[position]))
        ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        negative = text[position] == '-';
        ++position;
    }
    // Accumulate as a negative number so INT_MIN is reachable without overflow.
    long long value = 0;
    // Stops at the first non-digit: "12px" gives 12, "abc" gives 0.
    for (; position < text.size() && text[position] >= '0' && text[position] <= '9'; ++position) {
        value = value * 10 - (text[position] - '0');
        if (value < INT_MIN)
            value = INT_MIN - 1LL; // saturated; more digits cannot bring it back
    }
    if (negative)
        return value < INT_MIN ? INT_MIN : static_cast<int>(value);
    // Negated as long long, so "2147483648" reaches the comparison intact and clamps to INT_MAX.
    return -value > INT_MAX ? INT_MAX : static_cast<int>(-value);
}

bool textToBool(const std::string& text)
{
    // The match is exact: "False" and " 0" count as true.
    return !(text.empty() || text == "0" || text == "false");
}

double textToDouble(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

float textToFloat(const std::string& text)
{
    return static_cast<float>(textToDouble(text));
}

Integer* Integer::create(int value)
{
    return autoreleasedOrNull(new Integer(value), true);
}

Bool* Bool::create(bool value)
{
    return autoreleasedOrNull(new Bool(value), true);
}

Float* Float::create(float value)
{
    return autoreleasedOrNull(new Float(value), true);
}

Double* Double::create(double value)
{
    return autoreleasedOrNull(new Double(value), true);
}

String* String::create(std::string text)
{
    return autoreleasedOrNull(new String(std::move(text)), true);
}

String* String::createWithFormat(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // Measuring consumes an argument list, so it uses a copy and leaves the original for the real
    // formatting.
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    // A formatting error gives a negative length and, like empty output, yields an empty String.
    if (length > 0) {
        // The extra char holds the terminator, which assign leaves out.
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
        text.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(arguments);
    return create(std::move(text));
}

} // namespace eng
