#pragma once

#include <string>

// The digit atlases ("number/number_1.png" and their kin) start at ',' and draw a percent
// sign in the cell of ',', a plus sign in the cell of '-' and a minus sign in the cell of
// '.'. Text for such a label goes through this first: every '%' becomes ',', every '+'
// becomes '-' and every '-' becomes '.', each character rewritten once; digits and all
// other characters stay as they are.
std::string converToZRNumberAtlas(std::string text);

// The text with every occurrence of `from` replaced by `to`, leftmost first and without
// overlap; the written `to` is never searched again. An empty `from` leaves the text as it is.
std::string m_replace(std::string text, std::string from, std::string to);
