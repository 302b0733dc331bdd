#include "Data/ZRCommon.h"

#include <cstdio>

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
