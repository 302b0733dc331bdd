// Fights a fixed set of whole battles and prints, a line "name final full" each, the hash of
// each one's final state and the hash that adds the loot credited and the requests sent. With
// --expect FILE it compares them with the lines another build printed (the same sources built
// for another processor) and fails unless every battle ended the same: a replay recorded on
// one phone must end as it did on the other.
#include <jansson.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/BattleHarness.h"
#include "tests/support/ProcessTemporaryDirectory.h"

namespace {

using namespace battle_harness;

struct BattleHash {
    std::string name;
    uint64_t finalState = 0;
    uint64_t full = 0;

    bool operator==(const BattleHash& other) const = default;
};

BattleHash hashesOf(const char* name, const Outcome& outcome)
{
    return {name, outcome.finalStateHash, outcome.fullHash};
}

json_t* fixture(const char* name)
{
    return loadJson(std::string(ZR_TEST_FIXTURES "/battle_core/") + name);
}

// One research level for each line of the laboratory: collect, train, defend, attack.
json_t* technologies(int collect, int train, int defend, int attack)
{
    return json_pack("[{si}{si}{si}{si}]", "level", collect, "level", train, "level", defend, "level", attack);
}

// The base with the attacker's and the defender's research set apart from each other.
json_t* withResearch(const json_t& base, json_t* attacker, json_t* defender)
{
    json_t* copy = json_deep_copy(&base);
    json_object_set_new(copy, "my_tech", attacker);
    json_object_set_new(copy, "enemy_tech", defender);
    return copy;
}

// Raids of armies placed in bursts, one of them with research that differs between the two
// sides, that raid's replay watched by a player of other research, and a campaign battle.
std::vector<BattleHash> fightTheSet()
{
    json_t* town = fixture("town_hall_5.json");
    json_t* campaign = fixture("campaign.json");
    json_t* army50 = fixture("army_50.json");
    json_t* army150 = fixture("army_150.json");
    json_t* army300 = fixture("army_300.json");
    std::vector<BattleHash> hashes;
    if (town && campaign && army50 && army150 && army300) {
        hashes.push_back(hashesOf("raid_army_50", runBattle(*town, *army50, ZR_MAP_SCENE_STATE_RAID)));
        hashes.push_back(hashesOf("raid_army_150", runBattle(*town, *army150, ZR_MAP_SCENE_STATE_RAID)));
        hashes.push_back(hashesOf("raid_army_300", runBattle(*town, *army300, ZR_MAP_SCENE_STATE_RAID)));
        json_t* researched = withResearch(*town, technologies(1, 1, 1, 5), technologies(1, 1, 4, 1));
        const Outcome raid = runBattle(*researched, *army150, ZR_MAP_SCENE_STATE_RAID);
        hashes.push_back(hashesOf("raid_army_150_research_apart", raid));
        json_t* viewerResearch = technologies(3, 3, 3, 3);
        const Outcome replay = runReplay(*researched, *army150, raid, Viewer{viewerResearch, nullptr}, true);
        hashes.push_back(hashesOf("replay_research_apart", replay));
        json_decref(viewerResearch);
        json_decref(researched);
        hashes.push_back(hashesOf("campaign_army_150", runBattle(*campaign, *army150, ZR_MAP_SCENE_STATE_CAMPAIGN)));
    }
    for (json_t* value : {town, campaign, army50, army150, army300})
        json_decref(value);
    return hashes;
}

std::map<std::string, BattleHash> readExpected(const char* path)
{
    std::map<std::string, BattleHash> expected;
    std::ifstream file(path);
    std::string name;
    std::string finalState;
    std::string full;
    while (file >> name >> finalState >> full)
        expected[name] = {name, std::strtoull(finalState.c_str(), nullptr, 16), std::strtoull(full.c_str(), nullptr, 16)};
    return expected;
}

void print(const BattleHash& battle, const char* after)
{
    std::printf("%s %016" PRIx64 " %016" PRIx64 "%s\n", battle.name.c_str(), battle.finalState, battle.full, after);
}

// Every battle of the set must be in the list and end with the same hash.
int compare(const std::vector<BattleHash>& hashes, const char* expectedPath)
{
    const std::map<std::string, BattleHash> expected = readExpected(expectedPath);
    if (expected.empty()) {
        std::fprintf(stderr, "battle_hashes: %s lists no battles\n", expectedPath);
        return 1;
    }
    int differing = 0;
    for (const BattleHash& battle : hashes) {
        const auto found = expected.find(battle.name);
        if (found == expected.end()) {
            std::printf("%s: not in %s\n", battle.name.c_str(), expectedPath);
            ++differing;
        } else if (found->second != battle) {
            print(battle, " here, differing from");
            print(found->second, " expected");
            ++differing;
        } else {
            print(battle, " as expected");
        }
    }
    if (expected.size() != hashes.size()) {
        std::printf("%s lists %zu battles, the set has %zu\n", expectedPath, expected.size(), hashes.size());
        ++differing;
    }
    return differing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool expecting = argc == 3 && std::string(argv[1]) == "--expect";
    if (argc != 1 && !expecting) {
        std::fprintf(stderr, "usage: battle_hashes [--expect FILE]\n");
        return 2;
    }
    // Whatever the game writes goes to a directory of this process's own.
    setenv("XDG_DATA_HOME", processTemporaryDirectory().c_str(), 1);
    const std::vector<BattleHash> hashes = fightTheSet();
    if (hashes.empty()) {
        std::fprintf(stderr, "battle_hashes: the battle fixtures are missing\n");
        return 1;
    }
    if (expecting)
        return compare(hashes, argv[2]);
    for (const BattleHash& battle : hashes)
        print(battle, "");
    return 0;
}
