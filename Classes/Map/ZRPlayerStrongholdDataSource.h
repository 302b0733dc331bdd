#pragma once

#include <jansson.h>

#include <set>
#include <string>

#include "engine/base/Object.h"

// The sides of the clan war.
enum TYPE_OF_PLAYER : int {
    TYPE_OF_PLAYER_RED = 1,
    TYPE_OF_PLAYER_BLUE = 2,
};

// What an occupant of a world-map node is doing. Other values read as normal but are not 1.
enum STRONGHOLD_STATE : int {
    STRONGHOLD_STATE_NORMAL = 1,
    STRONGHOLD_STATE_RECOVERING = 2,
    STRONGHOLD_STATE_IN_BATTLE = 3,
};

// The state label of an occupant: "恢复", "战斗", else "正常".
const char* strongholdStateName(int state);

// A war player and the node the player holds, as one entry of a map message's "player" list.
// Fields are named after the keys that fill them.
class ZRPlayerStrongholdDataSource : public eng::Object {
public:
    static ZRPlayerStrongholdDataSource* createWithJson(json_t* json);

    virtual bool initWithJson(json_t* json);
    // The label of the state, kept by the record too.
    virtual std::string getStateName();
    // Id 0 is never a scouted player.
    bool isDetected(int pid) const;

    int pid = 0;
    int site = TYPE_OF_PLAYER_BLUE;
    std::string name;
    int clevel = 0;
    int nodeid = 0;
    int total_time = 0;
    // The node's recovery countdown writes the seconds left back here.
    int left_time = 0;
    int G = 0;
    int S = 0;
    int Z = 0;
    int gem = 0;
    int score = 0;
    int state = 0;
    int step = 0;
    bool vip = false;
    std::string attacker;
    int defend = 0;
    std::set<int> detected;

private:
    ZRPlayerStrongholdDataSource() = default;

    std::string stateName_;
};
