#pragma once

#include <jansson.h>

#include <map>
#include <string>

// The figures a road compares between the game's state store (the shell's "player" line) and
// the local game server's model (scripts/run's "run: server player" line), as text by name.
namespace RoadFigures {

using Figures = std::map<std::string, std::string>;

// Compact JSON with sorted keys, so equal values read alike on both sides.
std::string text(const json_t* value);

// The store's player figures and its army by kind, from the shell's line read as JSON.
Figures ofStore(const json_t* store);
// The model's player block and its army by kind (kinds with troops only), in the same shape.
Figures ofServer(const json_t* model);

} // namespace RoadFigures
