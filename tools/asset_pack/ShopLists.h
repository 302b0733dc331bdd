#pragma once

#include <string>

// The shop's exchange and shield lists, "ResourceExchage.plist" and "ShieldExchange.plist",
// into the rules folder.
bool writeShopLists(const std::string& folder);

// Every text of those lists, for the bitmap fonts to carry.
std::string shopListTexts();
