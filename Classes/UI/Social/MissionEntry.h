#pragma once

#include <jansson.h>

#include <string>

// Readings of one mission record of the mission list reply: {"id": text, "name", "list":
// [{"desc", "curr", "max"}...], "reward": {"gold", "ex", "gem"}, "completed", "rewarded"}.
// Missing or mistyped members read as empty or 0.
namespace MissionEntry {

enum class State { Unfinished, Claimable, Claimed };

// Claimed when completed and rewarded are both 1, claimable when only completed is.
State state(const json_t* mission);
// The "id" text as an integer (0 when it does not parse).
int id(const json_t* mission);
// The conditions' "desc" texts joined by ",".
std::string description(const json_t* mission);
// The sums of the conditions' "curr" and "max".
void progress(const json_t* mission, double& current, double& total);
// The amount the reward gives of "gold", "ex" or "gem".
int reward(const json_t* mission, const char* key);
// Sets "completed" and "rewarded" to 1.
void markClaimed(json_t* mission);

} // namespace MissionEntry
