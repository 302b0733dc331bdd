#pragma once

#include <jansson.h>

#include "engine/base/Object.h"

// The shell's way onto the clan war's world map until the sign-up page leads there: it asks
// the game server for the clan-war index (placement) or the war map (entry) for the
// logged-in player, as that page will, and opens the clan-war activity with the reply.
class ShellClanWarStep : public eng::Object {
public:
    static constexpr const char* IndexRoute = "war.cwarHandler.index";
    static constexpr const char* EntryRoute = "war.cwarHandler.entry";

    // The index with the player's clan id, or the war map with the war's id.
    static void requestIndex();
    static void requestEntry();

    // A good index keeps its war's id for the war map's requests, then opens placement.
    void onIndex(json_t& reply);
    void onEntry(json_t& reply);

private:
    ShellClanWarStep() = default;
};
