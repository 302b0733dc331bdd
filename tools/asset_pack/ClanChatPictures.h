#pragma once

#include <vector>

#include "PicturePainter.h"

// The clan chat page's pictures, drawn into the clan window's sheet: the speaker icons of a
// member's and of a system message, and the pen beside the message box.
std::vector<Picture> clanChatPictures();
