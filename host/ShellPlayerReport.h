#pragma once

#include <string>

// The player's own state store as one line of JSON, so a road test can set the game's figures
// beside the game server's: resources, capacities, builders, honour, VIP, the tutorial step,
// the town hall's level, the army by troop kind, the troops' research levels and the main
// technologies' levels.
class ShellPlayerReport {
public:
    static std::string describe();
};
