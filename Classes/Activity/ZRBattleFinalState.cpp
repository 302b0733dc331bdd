/*
 * Takes a snapshot of a battle and reduces it to one 64-bit number. of() reads the buildings,
 * their taken loot and the troops through the scene's object manager, then the percentage and
 * stars from the shared unit record and the end step from the battle. hash() feeds those fields to
 * the local FNV-1a helper. The hash depends on order, so the buildings are sorted first, while the
 * troops keep the manager's order.
 */
#include "Activity/ZRBattleFinalState.h"

#include <algorithm>
#include <tuple>

#include "Activity/ZRBattleActivity.h"
#include "Activity/ZRBuildingResourceData.h"
#include "Map/ZRMapObject.h"
#include "Map/ZRMapObjectManager.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Scene/ZRMapScene.h"
#include "engine/base/Array.h"

namespace {

class Fnv1a {
public:
    void add(int64_t value)
    {
        for (int byte = 0; byte < 8; ++byte) {
            // Shifting the unsigned value picks the bytes by weight, so the byte order of the
            // machine does not matter; -1 goes in as eight bytes of 255.
            value_ ^= static_cast<unsigned char>(static_cast<uint64_t>(value) >> (byte * 8));
            value_ *= 1099511628211ull;
        }
    }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 14695981039346656037ull;
};

}  // namespace

ZRBattleFinalState::Piece ZRBattleFinalState::pieceOf(const ZRMapObject& object)
{
    Piece piece;
    piece.id = object.getId();
    piece.type = object.getTypeCode();
    piece.hitPoints = object.getHP();
    piece.x = object.getCoordinate().x;
    piece.y = object.getCoordinate().y;
    piece.active = object.getActive();
    return piece;
}

ZRBattleFinalState ZRBattleFinalState::of(const ZRBattleActivity& battle)
{
    ZRBattleFinalState state;
    const ZRMapScene* scene = battle.getMapScene();
    // Without a scene or an object manager the lists stay empty and the loot 0, but the
    // percentage, stars and end step are still filled in.
    if (const ZRMapObjectManager* objects = scene ? scene->getObjectManager() : nullptr) {
        for (eng::Object* object : *objects->allMapObjectByType(ZR_MAP_OBJECT_BUILDING)) {
            const auto& building = static_cast<const ZRMapObject&>(*object);
            state.buildings.push_back(pieceOf(building));
            if (const ZRBuildingResourceData* loot = battle.getResourceData(building.getId())) {
                state.goldLost += loot->getGoldTaken();
                state.elixirLost += loot->getElixirTaken();
            }
        }
        // A troop stays on the map where it fell.
        for (eng::Object* object : *objects->allMapObjectByType(ZR_MAP_OBJECT_NPC))
            state.troops.push_back(pieceOf(static_cast<const ZRMapObject&>(*object)));
    }
    // By id, and by every other field for ids a base may repeat: the same order everywhere.
    std::sort(state.buildings.begin(), state.buildings.end(), [](const Piece& a, const Piece& b) {
        return std::tie(a.id, a.type, a.x, a.y, a.hitPoints, a.active) <
               std::tie(b.id, b.type, b.x, b.y, b.hitPoints, b.active);
    });
    const ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    state.percent = record->getDestroyPercent();
    state.stars = record->getDestroyStar();
    state.endStep = battle.getEndStep();
    return state;
}

uint64_t ZRBattleFinalState::hash() const
{
    Fnv1a hash;
    for (const std::vector<Piece>* pieces : {&buildings, &troops}) {
        // The length goes in before the pieces, so the same pieces split differently between the
        // two lists feed the hash differently.
        hash.add(static_cast<int64_t>(pieces->size()));
        for (const Piece& piece : *pieces)
            for (int64_t value : {piece.id, piece.type, piece.hitPoints, piece.x, piece.y, static_cast<int>(piece.active)})
                hash.add(value);
    }
    for (int64_t value : {goldLost, elixirLost, static_cast<int64_t>(percent), static_cast<int64_t>(stars), endStep})
        hash.add(value);
    return hash.value();
}
