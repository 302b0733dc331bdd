#pragma once

#include <string>

namespace eng {
class Node;
}

// What a prize card shows of a rune: the shared rune icon and the rune type's name.

// Null when the bag configuration has no three-layer picture for the id.
eng::Node* createPrizeRuneIcon(const std::string& itemId);

// A rune type's display name; "未知符文" for a type outside 1 to 6.
std::string prizeRuneName(int runeType);
