#pragma once

#include <string>

namespace eng {
class Array;
}

// The value written with "%d" into one static 64-byte buffer that every call shares and
// returns: use or copy the text before the next call. GL thread only.
const char* intToString(int value);

// Asks whichever screen shows toasts (the map's interface root, the clan-war map) to show
// the text, by posting "NOTIFICATION_TAG_SHOW_MESSAGE_BY_TEXT" with it as an engine String.
void showTips(const char* text);

// True when an element of the array, every one an engine Integer, holds the value. Elements
// of another type never match.
bool isIntValueInArray(const eng::Array* values, int value);

// The integer at the start of the text as a stream reads it: blanks skipped, an optional
// sign, decimal digits up to the first other character. 0 when no number starts the text,
// when the text is null, or when the number lies outside the 32-bit range.
int charToInt(const char* text);

// The text without its leading and trailing ASCII spaces; tabs, full-width spaces and the
// spaces inside stay.
std::string trim(const std::string& text);
