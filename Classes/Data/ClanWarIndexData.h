#pragma once

#include <jansson.h>

#include <string>
#include <vector>

// The war's state in a clan's war summary.
enum CLAN_WAR_STATE : int {
    CLAN_WAR_STATE_SIGNUP = 1,
    CLAN_WAR_STATE_MATCHING = 2,
    CLAN_WAR_STATE_FIGHTING = 3,
    CLAN_WAR_STATE_ENDED = 4,
};

// One item the clan wins: an item id of the bag configuration and its count.
struct ClanWarPrize {
    std::string id;
    int count = 0;
};

// The reply of "war.cwarHandler.index" (and of "war.cwarHandler.delSignup", which adds
// "num"), read defensively: missing or mistyped integers read as 0, a prize without a text
// id keeps an empty id, which no bag entry has. The world map reads the reply's "signup"
// and "reach_max" itself.
struct ClanWarIndexData {
    int clanScore = 0;
    int state = 0;
    int signuped = 0;
    int max = 0;
    bool isIn = false;
    std::vector<ClanWarPrize> prizes;
    int prizeScore = 0;
    int prizeRank = 0;

    // The members of a reply's "cwar" object; all 0 without one.
    static ClanWarIndexData fromSummary(const json_t* cwar);
    static bool succeeded(const json_t& reply);
    static int senceId(const json_t* reply);
    static int signedUpCount(const json_t& cancelReply);
};
