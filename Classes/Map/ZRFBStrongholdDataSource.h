#pragma once

#include <jansson.h>

#include <string>

#include "engine/base/Object.h"

// A non-player occupant of a world-map node, of one side: one entry of a map message's
// "nodes" list, or the map file's own guard of a non-player base.
class ZRFBStrongholdDataSource : public eng::Object {
public:
    // The defaults: side 1, state 1, no name, picture or level.
    static ZRFBStrongholdDataSource* create();
    static ZRFBStrongholdDataSource* createWithJson(json_t* json);

    // A null value keeps the defaults.
    virtual bool initWithJson(json_t* json);
    virtual std::string getStateName();

    int nodeId = 0;
    std::string name;
    int site = 1;
    // The node's type as the server states it; a record from the map file leaves it 0.
    int type = 0;
    int clevel = 0;
    int state = 1;
    std::string picture;

private:
    ZRFBStrongholdDataSource() = default;

    std::string stateName_;
};
