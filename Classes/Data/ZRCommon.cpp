/*
 * Small independent helpers for number text, toasts, array search and trimming; intToString alone
 * keeps state between calls, in its static buffer.
 */
#include "Data/ZRCommon.h"

#include <cstdio>
#include <sstream>

#include "engine/base/Array.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"

const char* intToString(int value)
{
    static char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

void showTips(const char* text)
{
    eng::String* message = eng::String::create(text ? text : "");
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_SHOW_MESSAGE_BY_TEXT", message);
}

bool isIntValueInArray(const eng::Array* values, int value)
{
    if (!values)
        return false;
    for (const eng::Object* element : *values) {
        const auto* number = dynamic_cast<const eng::Integer*>(element);
        if (number && number->value() == value)
            return true;
    }
    return false;
}

int charToInt(const char* text)
{
    if (!text)
        return 0;
    std::istringstream stream{std::string(text)};
    int value = 0;
    stream >> value;
    // Overflow stores a limit value and sets failbit, so the stream's state decides: "99999999999"
    // gives 0, while "12ab" gives 12.
    return stream.fail() ? 0 : value;
}

std::string trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(' ');
    // A non-space exists by now, so last is a valid position: for " a b " first is 1 and last is
    // 3, which keeps 3 characters.
    return text.substr(first, last - first + 1);
}
