#pragma once

#include <string>

namespace eng {
class Node;
}

// What a prize card shows of a rune: its icon and its name. These stand in for the shared
// rune widgets until those are built; the prize draw reaches runes only through here.

// The icon of the rune with that bag item id: its three picture layers stacked, the last one
// at the bottom, all centred. Null when the bag configuration has no three-layer picture for
// the id.
eng::Node* createPrizeRuneIcon(const std::string& itemId);

// A rune type's display name; "未知符文" for a type outside 1 to 6.
std::string prizeRuneName(int runeType);
