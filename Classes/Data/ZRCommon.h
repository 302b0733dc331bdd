#pragma once

// The value written with "%d" into one static 64-byte buffer that every call shares and
// returns: use or copy the text before the next call. GL thread only.
const char* intToString(int value);

// Asks whichever screen shows toasts (the map's interface root, the clan-war map) to show
// the text, by posting "NOTIFICATION_TAG_SHOW_MESSAGE_BY_TEXT" with it as an engine String.
void showTips(const char* text);
