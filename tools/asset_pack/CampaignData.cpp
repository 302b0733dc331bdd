#include "CampaignData.h"

#include <fstream>
#include <vector>

#include "PlistValue.h"

namespace {

struct Level {
    int fid;
    int parent;
    const char* name;
    std::vector<const char*> rewards;
    // Mercenary item id and its offer as JSON text; empty for none.
    const char* mercenaryId;
    const char* mercenaryOffer;
    // The layout's defences: how many cannons and archer towers ring the town hall.
    int cannons;
    int towers;
    // A wall across the side the tutorial's first battle comes from (its lesson has the wall
    // blown up there, where the map is centred, towards tile 24, 0).
    bool walled;
};

const Level Levels[] = {
    {100, 0, "新手营地", {"p1001"}, "", "", 1, 0, true},
    {101, 100, "北岭哨所", {"p1001", "p2011"}, "5001", R"({"price":[10,20,30],"soldier":{"t":"s01","c":5,"l":1}})", 2, 1, false},
    {102, 101, "黑石要塞", {"p1002", "p1003", "p2021"}, "", "", 2, 2, false},
    {103, 101, "风暴城堡", {"p1004", "p1005", "p2031", "p101"}, "", "", 3, 2, false},
};

std::string layoutFile(int fid)
{
    return "fb_level_" + std::to_string(fid) + ".json";
}

// A town hall with storages beside it and the level's defences around it, as the server's
// building records.
std::string layoutText(const Level& level)
{
    std::string text = "{\"buildings\":[";
    int id = 0;
    auto add = [&](int kind, int buildingLevel, int x, int y, const char* extra) {
        if (id > 0)
            text += ",";
        ++id;
        text += "{\"id\":" + std::to_string(id) + ",\"kind\":" + std::to_string(kind) + ",\"level\":"
            + std::to_string(buildingLevel) + ",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y)
            + ",\"state\":0,\"fammer\":0,\"rest_time\":0" + extra + "}";
    };
    add(100, 2, 20, 20, ",\"goldStorage\":500,\"elixirStorage\":500");
    add(300, 1, 16, 20, ",\"goldStorage\":300");
    add(301, 1, 25, 20, ",\"elixirStorage\":300");
    const int spots[4][2] = {{16, 16}, {25, 25}, {25, 16}, {16, 25}};
    for (int cannon = 0; cannon < level.cannons; ++cannon)
        add(401, 1, spots[cannon][0], spots[cannon][1], "");
    for (int tower = 0; tower < level.towers; ++tower)
        add(402, 1, spots[3 - tower][0], spots[3 - tower][1], "");
    if (level.walled) {
        for (int x = 14; x <= 29; ++x)
            add(400, 1, x, 14, "");
    }
    return text + "]}";
}

PlistValue levelRecord(const Level& level)
{
    PlistValue record = PlistValue::dictionary();
    record.set("fid", PlistValue::number(level.fid));
    record.set("parent", PlistValue::number(level.parent));
    record.set("name", PlistValue::text(level.name));
    record.set("building", PlistValue::text(layoutFile(level.fid)));
    PlistValue rewards = PlistValue::array();
    for (const char* reward : level.rewards)
        rewards.append(PlistValue::text(reward));
    record.set("Article", std::move(rewards));
    PlistValue mercenaries = PlistValue::dictionary();
    if (level.mercenaryId[0])
        mercenaries.set(level.mercenaryId, PlistValue::text(level.mercenaryOffer));
    record.set("lansquenet", std::move(mercenaries));
    PlistValue& reset = record.child("reset");
    reset.set("config", PlistValue::number(0));
    reset.set("time_left", PlistValue::number(0));
    reset.set("price_left", PlistValue::number(0));
    record.set("star", PlistValue::number(0));
    record.set("gold", PlistValue::number(2000 * (level.fid - 99)));
    record.set("elixir", PlistValue::number(2000 * (level.fid - 99)));
    return record;
}

} // namespace

bool writeCampaignData(const std::string& folder)
{
    PlistValue levels = PlistValue::array();
    bool written = true;
    for (const Level& level : Levels) {
        levels.append(levelRecord(level));
        std::ofstream layout(folder + "/" + layoutFile(level.fid), std::ios::binary);
        layout << layoutText(level);
        written = static_cast<bool>(layout) && written;
    }
    return levels.writeFile(folder + "/FBConfig.plist") && written;
}
