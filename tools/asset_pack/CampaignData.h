#pragma once

#include <string>

// The campaign's rules: "FBConfig.plist" (levels 100, 101 under 100, 102 and 103 under 101)
// and the enemy base layout file each level names, into the configuration folder.
bool writeCampaignData(const std::string& folder);
