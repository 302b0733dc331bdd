#pragma once

#include <cstdint>
#include <vector>

class ZRBattleActivity;
class ZRMapObject;

// What a battle left when it ended, and one number for all of it: every building's and every
// troop's hit points and tile, the loot the buildings lost, the destroy percentage, the stars
// and the step the fight ended on. A replay leaves the state its raid left, whoever watches
// it, so the two numbers are equal on every machine; the desktop shell prints the number of
// each battle it plays.
class ZRBattleFinalState {
public:
    struct Piece {
        int id = 0;
        int type = 0;
        int hitPoints = 0;
        int x = 0;
        int y = 0;
        bool active = false;

        bool operator==(const Piece& other) const = default;
    };

    // The state as the battle holds it now; read once it has ended.
    static ZRBattleFinalState of(const ZRBattleActivity& battle);

    // FNV-1a over every field, in the order they are declared, each number as 8 bytes
    // little-endian.
    uint64_t hash() const;

    // By id.
    std::vector<Piece> buildings;
    // In the order they were placed, the fallen among them.
    std::vector<Piece> troops;
    // Taken by the battle's hits, whether or not the loot counted for the attacker.
    int64_t goldLost = 0;
    int64_t elixirLost = 0;
    unsigned percent = 0;
    unsigned stars = 0;
    int64_t endStep = -1;

private:
    static Piece pieceOf(const ZRMapObject& object);
};
