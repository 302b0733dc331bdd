#include "ClanChatPictures.h"

std::vector<Picture> clanChatPictures()
{
    // Square: a row places the speaker's name by the icon's height.
    return {
        {"icon_club_chat.png", 40, 40, PictureLook::Badge, {70, 140, 200, 255}, "言"},
        {"icon_club_chat_info.png", 40, 40, PictureLook::Badge, {200, 70, 50, 255}, "系"},
        {"icon_club_chat_write.png", 48, 48, PictureLook::RoundButton, {150, 105, 60, 255}, "写"},
    };
}
