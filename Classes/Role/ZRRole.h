#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/ZRTypes.h"
#include "Map/ZRMapObject.h"
#include "Role/ZRRoleFacingTable.h"
#include "engine/actions/PathMove.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Array.h"
#include "engine/base/RetainPtr.h"

namespace eng {
class Animation;
class Sprite;
}

class ZRRoleMoveListener;
struct ZRPathTile;

// An animated unit on a base map, a troop or a civilian. It owns a body and a shadow sprite,
// takes its statistics and animations from its kind's configuration, walks tile paths as one
// chain of timed moves and plays attacks that fire after the configured delay. It decides
// nothing: the battle controller and, on the home base, barracks, army camps and builder huts
// tell it where to go.
class ZRRole : public ZRMapObject {
public:
    // Facings, clockwise from up.
    enum Facing : int { FACE_UP, FACE_UP_RIGHT, FACE_RIGHT, FACE_DOWN_RIGHT, FACE_DOWN, FACE_DOWN_LEFT,
                        FACE_LEFT, FACE_UP_LEFT };

    ~ZRRole() override;

    // Reads the kind's configuration at the level and builds the sprites. The attack
    // technology is the one the unit fights with, read by its creator (a replay's is the
    // recorded attacker's): it raises the damage and picks the shadow. A missing configuration
    // is logged and leaves the unit with empty statistics; it is still made.
    bool initWithRoleIDAndLevel(ZR_ROLE_TYPE kind, int level, int attackTechnology = 0);

    // ZRMapObject
    eng::Point getHitPoint(const eng::Point& from) const override;
    eng::Point getShotPoint(const eng::Point& from) const override;
    // Stops the position tracking; the map scene calls it when it removes the unit.
    void clearUp() override;

    // A factor on every step's duration.
    virtual float getMoveVeloctiy() const { return moveVelocity_; }
    virtual void setMoveVeloctiy(float velocity) { moveVelocity_ = velocity; }
    // The owner's note of where the unit is going (the barracks: the army camp); not owned.
    virtual ZRMapObject* getDestination() const { return destination_; }
    virtual void setDestination(ZRMapObject* destination) { destination_ = destination; }
    virtual bool getIsStand() const { return isStand_; }
    virtual void setIsStand(bool stand) { isStand_ = stand; }
    // Faces the point and plays one attack; doAttackNow runs after the shoot delay.
    virtual void playAttackAction(const eng::Point& point);
    // Fires the unit's weapon; nothing for a plain role.
    virtual void doAttackNow() {}
    // The death pose: the unit stops, turns inactive, loses its health bar and fades out
    // where it fell; it stays on the map.
    virtual void dead();
    // Whether an army camp may send the unit on a stroll.
    virtual bool getFree() const { return free_; }
    virtual void setFree(bool free) { free_ = free; }
    // The placement effect: a placement sound and a ring that pulses under the unit.
    virtual void onPutSoldier();
    virtual void attack() {}
    virtual void stopAttack() {}

    virtual int getRoleLevel() const { return level_; }
    virtual ZR_ROLE_TYPE getRoleID() const { return kind_; }
    virtual int getTrainingTime() const { return trainingTime_; }
    virtual int getTrainingCost() const { return trainingCost_; }
    // Army-camp places one unit of this kind and level takes.
    virtual int getHousingSpace() const { return housingSpace_; }
    virtual int getMovementSpeed() const { return movementSpeed_; }
    virtual int getMovementSpeedPlus() const { return movementSpeedPlus_; }
    virtual void setMovementSpeedPlus(int bonus) { movementSpeedPlus_ = bonus; }
    virtual int getAttackDistance() const { return attackDistance_; }
    virtual int getDamage() const { return damage_; }
    // 0 single target, 1 area.
    virtual int getDamageType() const { return damageType_; }
    virtual int getDamageArea() const { return damageArea_; }
    // The unit group it acts on (ZR_MAP_SUBTYPE_NPC).
    virtual int getTargets() const { return targets_; }
    // The building group it prefers (ZR_MAP_SUBTYPE_BUILDING).
    virtual int getFavoriteTarget() const { return favoriteTarget_; }
    virtual void setFavoriteTarget(int group) { favoriteTarget_ = group; }
    virtual float getFavoriteMultiple() const { return favoriteMultiple_; }

    // Told once when a moveWithGridsAndAttack walk has ended; not owned, null by default.
    ZRRoleMoveListener* getMoveListener() const { return moveListener_; }
    void setMoveListener(ZRRoleMoveListener* listener) { moveListener_ = listener; }
    // What the unit attacks (a builder: the building it works on); not owned.
    ZRMapObject* getTargetBuilding() const { return targetBuilding_; }
    void setTargetBuilding(ZRMapObject* target) { targetBuilding_ = target; }

    int getFaceDirection() const { return facing_; }
    bool isMoving() const { return moving_; }
    eng::Dictionary* getConfig() const { return config_.get(); }

    // Walks the path tile by tile, then attacks from `target`, or with a negative tile just
    // stands; then tells the move listener. Replaces whatever the unit was doing.
    void moveWithGridsAndAttack(const std::vector<ZRPathTile*>& path, const ZRMapCoordinate& target);
    // Walks the path and hides at its end (a builder going back into its hut).
    void moveWithGridsAndHide(const std::vector<ZRPathTile*>& path);
    // Seconds one straight step takes.
    double stepDuration() const;
    // Attacks from the tile at once, without walking.
    void attackCoordinate(const ZRMapCoordinate& tile);
    // Attacks again from the tile of the last attack walk; with none yet it only stops.
    void continueAttack();
    // Runs on the spot in the current facing.
    void standAndWalking();
    // Re-reads the configuration after research and picks the shadow for the level.
    void setTechnology(int attackTechnology);

    // Stops and stands.
    void moveDone();
    // Stops and hides both sprites.
    void hideRole();
    // Stops every action of body and shadow and the position tracking.
    void stopAllAction();
    // Freezes the unit where it is: its attack, every action of its body and shadow and
    // every timer of its body stop. Used when the map is left and when the battle stops.
    void stopAndClearup();

protected:
    ZRRole() = default;

    eng::Sprite* bodySprite() const;
    eng::Sprite* shadowSprite() const;
    // Sets the facing from a movement vector.
    void updateFaceDirectionByMoveAngle(const eng::Point& vector);
    // The configuration's kinds of sound, in the order of kSoundNames.
    enum Sound : int { SOUND_ATTACK, SOUND_ATTACK_DONE, SOUND_ON_ATTACK, SOUND_DEAD, SOUND_PUT, SoundCount };
    // Plays one of the configuration's sounds of that kind, picked at random; nothing when it
    // has none.
    void playSound(Sound which) const;

private:
    using FacingValues = ZRRoleFacingTable::Values;
    static_assert(ZRRoleFacingTable::FacingCount == FACE_UP_LEFT + 1, "a table entry for each facing");

    void readStatistics(int attackTechnology);
    // For a configuration just set: reads its shoot delay and its sounds and takes its
    // facings table.
    void readConfigValues();
    const FacingValues& facingValues(int facing) const;
    void showAtGround();
    void endWalk();
    void applyShadow(int shadowLevel);
    const FacingValues& facingValuesToward(const eng::Point& point) const;
    // The ground point moved by the offset; the ground point itself without one.
    eng::Point offsetPoint(const std::optional<eng::Point>& offset) const;
    void trackPosition(float dt);
    // Files the unit under its new tile with the scene's object manager.
    void enterTile(const ZRMapCoordinate& tile);
    // The legs of a walk along the path, for the body: hops over walls for units that jump them.
    std::vector<eng::PathMove::Leg> walkLegs(const std::vector<ZRPathTile*>& path) const;
    eng::Point walkTarget(const ZRPathTile& tile, bool lastTile) const;
    bool jumpsWalls() const;
    void playWalkAction(const eng::Point& toward);
    void runWalk(std::vector<eng::PathMove::Leg> legs, std::function<void()> onEnd);
    void notifyMoveEnd();
    void runAttackCall();
    void playStandAnimation();
    // Restarts the run animation of the current facing.
    void playRunAnimation();
    eng::RepeatForever* runActionFor(int facing, eng::Animation* animation);

    float moveVelocity_ = 1.0f;
    ZRRoleMoveListener* moveListener_ = nullptr;
    ZRMapObject* destination_ = nullptr;
    bool isStand_ = true;
    bool free_ = true;
    ZRMapObject* targetBuilding_ = nullptr;
    // Held as well as cached, so a purged cache never leaves the unit reading freed data.
    eng::RetainPtr<eng::Dictionary> config_;
    int facing_ = FACE_RIGHT;
    eng::Point attackPosition_;
    int level_ = 1;
    ZR_ROLE_TYPE kind_ = ZR_ROLE_INFANTRY;
    int trainingTime_ = 0;
    int trainingCost_ = 0;
    int housingSpace_ = 0;
    int movementSpeed_ = 0;
    int movementSpeedPlus_ = 0;
    int attackDistance_ = 0;
    int damage_ = 0;
    int damageType_ = 0;
    int damageArea_ = 0;
    int targets_ = ZR_MAP_OBJECT_NPC;
    int favoriteTarget_ = ZR_MAP_OBJECT_BUILDING;
    float favoriteMultiple_ = 1.0f;
    bool moving_ = false;
    // Shared by the units of the configuration; apart from the unit, which would otherwise
    // be too large for the allocator's small bins and set off a heap tidy at every placement.
    eng::RetainPtr<ZRRoleFacingTable> facings_;
    // Absent when the configuration has no shoot delay.
    std::optional<float> shootDelay_;
    // Each kind's sounds, read with the configuration, since every shot plays one.
    std::array<eng::RetainPtr<eng::Array>, SoundCount> sounds_;
    std::string standAnimation_;
    // The run action of each facing with the animation it plays, kept to be restarted at
    // every tile of a walk rather than made anew; made again when the animation cache holds
    // another animation under the name.
    struct RunAction {
        eng::RetainPtr<eng::RepeatForever> action;
        const eng::Animation* animation = nullptr;
    };
    std::unique_ptr<std::array<RunAction, ZRRoleFacingTable::FacingCount>> runActions_;
};
