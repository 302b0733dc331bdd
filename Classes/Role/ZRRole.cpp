/*
 * Runs a map unit from its configuration: looks, statistics, walking, attacking, sounds and death.
 * A unit is drawn by two nodes, a body that can hop and a shadow that keeps to the ground; during
 * a walk each runs its own path action, and a scheduled tracker copies the shadow's place into the
 * map object. Orders first stop whatever runs, then start a walk or an attack, and the body's
 * action carries the callback that ends the walk. Stopping the body's actions therefore also
 * cancels what was to follow them. Setup has to come first, since the animation methods use the
 * facing table unchecked.
 */
#include "Role/ZRRole.h"

#include <cmath>
#include <cstdio>

#include "Building/TechnologyConfigCache.h"
#include "Data/ZRSound.h"
#include "Map/ZRMapLayer.h"
#include "Role/ZRFaceDirection.h"
#include "Role/ZRPathTile.h"
#include "Role/ZRRoleAttackAction.h"
#include "Role/ZRRoleConfigCache.h"
#include "Role/ZRRoleMoveListener.h"
#include "Scene/ZRMapScene.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/PathMove.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr float kTrackingInterval = 0.005f;
// Shared by the stand and the run animation, so starting either one ends the other.
constexpr int kRunActionTag = 999;
// Differs from the run tag, so replacing a run or stand animation by its tag leaves an attack
// action alone.
constexpr int kAttackActionTag = 998;
// Kinds above this are civilians; troops spread out a little on their last tile.
constexpr int kLastTroopKind = 997;
// Used when the configuration has no walking speed, so that a walk still ends.
constexpr int kFallbackMovementSpeed = 10;
// Used for both body and shadow, so the two vanish together.
constexpr float kDeathFadeSeconds = 2.0f;

// The placement ring's pulse: a tenth of a second to each scale and opacity in turn.
struct PulseStep {
    float scale;
    unsigned char opacity;
};
constexpr float kPulseStepSeconds = 0.1f;
// Five steps of 0.1 s make a pulse of half a second: the ring grows from 0.6 to full size, is
// fully opaque at 0.3 s and has faded to 80 at the end.
constexpr PulseStep kPlacementPulse[] = {{0.6f, 100}, {0.7f, 200}, {0.8f, 255}, {0.9f, 180}, {1.0f, 80}};

// The configuration's words for the kinds of sound, in the order of ZRRole::Sound.
constexpr const char* kSoundNames[] = {"attack", "attack_done", "on_attack", "dead", "onput"};

struct KindCode {
    ZR_ROLE_TYPE kind;
    int typeCode;
};

constexpr KindCode kTypeCodes[] = {
    {ZR_ROLE_INFANTRY, ZR_NPC_INFANTRY},         {ZR_ROLE_MUSKETEER, ZR_NPC_MUSKETEER},
    {ZR_ROLE_THIEF, ZR_NPC_THIEF},               {ZR_ROLE_HEAVY_INFANTRY, ZR_NPC_HEAVY_INFANTRY},
    {ZR_ROLE_DEMOLITION_RAT, ZR_NPC_DEMOLITION_RAT}, {ZR_ROLE_GRIFFIN_RIDER, ZR_NPC_GRIFFIN_RIDER},
    {ZR_ROLE_GUNNER, ZR_NPC_GUNNER},             {ZR_ROLE_PRIEST, ZR_NPC_PRIEST},
    {ZR_ROLE_DRAGON, ZR_NPC_DRAGON},             {ZR_ROLE_WAR_LORD, ZR_NPC_WAR_LORD},
    {ZR_ROLE_CIVILIAN, ZR_NPC_CIVILIAN},         {ZR_ROLE_WORKER, ZR_NPC_WORKER},
};

// A kind missing from the table is logged and gets the general NPC code, so setup goes on.
int typeCodeOf(ZR_ROLE_TYPE kind)
{
    for (const KindCode& entry : kTypeCodes) {
        if (entry.kind == kind)
            return entry.typeCode;
    }
    eng::logError("error objectType: unit kind %d", static_cast<int>(kind));
    return ZR_MAP_OBJECT_NPC;
}

// Passes a null parent through, so lookups can be nested: the first missing level makes the whole
// chain null.
const eng::Dictionary* childDictionary(const eng::Dictionary* parent, const char* key)
{
    return parent ? parent->dictionaryForKey(key) : nullptr;
}

// The damage the attack research at `technologyLevel` adds to a troop kind at a level; 0
// where the configuration has no such entry.
int attackTechnologyDamage(int kind, int level, int technologyLevel)
{
    const eng::Array* lines = TechnologyConfigCache::getInstance()->getTechnologyConfigDict();
    // The attack line is fetched by index, so the list must be longer than that index.
    if (lines->count() <= MAIN_TECHNOLOGY_ATTACK)
        return 0;
    const auto* attack = dynamic_cast<const eng::Dictionary*>(lines->objectAtIndex(MAIN_TECHNOLOGY_ATTACK));
    const eng::Dictionary* byLevel = childDictionary(attack, "levels");
    // For kind 3 at troop level 2 under technology level 5 the keys are "levels", "5", "effect",
    // "3" and at last "2", whose number is the bonus.
    const eng::Dictionary* effect = childDictionary(childDictionary(byLevel, std::to_string(technologyLevel).c_str()), "effect");
    const eng::Dictionary* byTroopLevel = childDictionary(effect, std::to_string(kind).c_str());
    return byTroopLevel ? byTroopLevel->intForKey(std::to_string(level)) : 0;
}

} // namespace

ZRRole::~ZRRole() = default;

// The order matters: the configuration is loaded before anything reads from it, and the nodes
// exist before the shadow is dressed and moveDone poses them. The result is true even without a
// configuration.
bool ZRRole::initWithRoleIDAndLevel(ZR_ROLE_TYPE kind, int level, int attackTechnology)
{
    kind_ = kind;
    level_ = level;
    setTypeCode(typeCodeOf(kind));
    config_.reset(ZRRoleConfigCache::getInstance()->getRoleConfigWithAnimations(kind, level));
    if (!config_)
        eng::logError("ZRRole: unit kind %d level %d has no configuration; it stands still", static_cast<int>(kind),
                      level);
    // The key of the stand animation in the animation cache: kind 3 at level 2 gives "stand_3_2".
    standAnimation_ = "stand_" + std::to_string(static_cast<int>(kind_)) + "_" + std::to_string(level_);
    readConfigValues();

    eng::Sprite* body = eng::Sprite::create();
    // Anchored at the middle of its lower edge, the body stands on its position, so it can share
    // one point with the shadow, which is centred on its own.
    body->setAnchorPoint(eng::Point(0.5f, 0.0f));
    setBodyNode(body);
    eng::Sprite* shadow = eng::Sprite::create();
    shadow->setAnchorPoint(eng::Point(0.5f, 0.5f));
    setShadowNode(shadow);
    setTopNode(eng::Node::create());

    // Shadows grow with the attack research.
    const int shadowLevel = attackTechnology > 13 ? 3 : attackTechnology > 9 ? 2 : attackTechnology > 4 ? 1 : 0;
    // Up to technology 4 the level is 0, which takes the configuration's own frame; 5 to 9 give 1,
    // 10 to 13 give 2, and 14 or more give 3.
    applyShadow(shadowLevel);
    readStatistics(attackTechnology);
    // Leaves the new unit visible and standing; it needs both nodes and the stand animation's key.
    moveDone();
    return true;
}

// Copies the statistics into the unit; where there are none, the members keep the values they had.
void ZRRole::readStatistics(int attackTechnology)
{
    const std::optional<ZRRoleStatistics> statistics =
        ZRRoleConfigCache::getInstance()->getStatistics(kind_, level_, config_.get());
    if (!statistics)
        return;
    trainingTime_ = statistics->trainingTime;
    trainingCost_ = statistics->trainingCost;
    housingSpace_ = statistics->housingSpace;
    setBaseHp(statistics->hitPoints);
    setmaxHP(statistics->hitPoints);
    damage_ = statistics->damage;
    movementSpeed_ = statistics->movementSpeed;
    attackDistance_ = statistics->attackDistance;
    damageArea_ = statistics->damageArea;
    damageType_ = statistics->damageType;
    targets_ = statistics->targets;
    favoriteTarget_ = statistics->favoriteTarget;
    favoriteMultiple_ = statistics->favoriteMultiple;
    const int kind = static_cast<int>(kind_);
    // Civilians lie outside this range and get no research damage. The bonus goes onto the damage
    // just assigned, so a second reading would not add it twice.
    if (kind >= ZR_ROLE_INFANTRY && kind <= ZR_ROLE_WAR_LORD && attackTechnology > 0)
        damage_ += attackTechnologyDamage(kind, level_, attackTechnology);
    // The value itself is kept as read; stepDuration puts the fallback in its place.
    if (movementSpeed_ <= 0)
        eng::logError("ZRRole: unit kind %d has movement speed %d; it walks at %d", static_cast<int>(kind_),
                      movementSpeed_, kFallbackMovementSpeed);
}

// Renews what comes from the configuration, and the shadow. The statistics are not read again, so
// damage_ keeps the bonus of the technology given at creation.
void ZRRole::setTechnology(int attackTechnology)
{
    // When the lookup gives nothing, the unit keeps the configuration it has.
    if (eng::Dictionary* config = ZRRoleConfigCache::getInstance()->getRoleConfigWithAnimations(kind_, level_))
        config_.reset(config);
    // The facing table, shoot delay and sounds are all derived from config_, so they are read
    // again once it may have changed.
    readConfigValues();
    // These thresholds differ from those at creation, as the game has always had them.
    const int shadowLevel = attackTechnology > 8 ? 3 : attackTechnology > 6 ? 2 : attackTechnology > 4 ? 1 : 0;
    applyShadow(shadowLevel);
}

void ZRRole::readConfigValues()
{
    // facingValues, playAttackAction and playRunAnimation use this table without a null check, so
    // it is filled before any of them can run.
    facings_.reset(ZRRoleConfigCache::getInstance()->getFacingTable(kind_, level_, config_.get()));
    const eng::Dictionary* animationConfig = childDictionary(config_.get(), "animation_config");
    // The conditional yields a temporary string, because one of its branches is one; binding it to
    // a const reference keeps it alive to the end of the method.
    const std::string& delayText = animationConfig ? animationConfig->valueForKey("shootdelay") : std::string();
    // No text means no delay was configured, which differs from a configured 0: playAttackAction
    // logs the first and accepts the second.
    shootDelay_ = delayText.empty() ? std::nullopt : std::optional(eng::textToFloat(delayText));
    static_assert(std::size(kSoundNames) == SoundCount, "one configuration word for each kind of sound");
    const eng::Dictionary* music = childDictionary(config_.get(), "music");
    // Every slot is written, with null when there is no music section, so no sound of an earlier
    // configuration stays behind.
    for (std::size_t kind = 0; kind < sounds_.size(); ++kind)
        sounds_[kind].reset(music ? music->arrayForKey(kSoundNames[kind]) : nullptr);
}

const ZRRole::FacingValues& ZRRole::facingValues(int facing) const
{
    return facings_->valuesOf(facing);
}

// A level above 0 names a shared frame, level 0 the configured one. With no name or no such frame,
// the shadow keeps the frame it shows.
void ZRRole::applyShadow(int shadowLevel)
{
    eng::Sprite* shadow = shadowSprite();
    if (!shadow)
        return;
    std::string frameName;
    if (shadowLevel > 0) {
        // The longest int takes 11 characters, so the name needs at most 12 + 11 + 4 and the
        // closing zero, 28 in all.
        char name[32];
        std::snprintf(name, sizeof name, "role_shadow_%d.png", shadowLevel);
        frameName = name;
    } else if (const eng::Dictionary* global = childDictionary(childDictionary(config_.get(), "animation_config"), "global")) {
        frameName = global->valueForKey("shadow_frame");
    }
    if (frameName.empty())
        return;
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(frameName))
        shadow->setDisplayFrame(frame);
    else
        eng::logWarning("ZRRole: no shadow frame %s", frameName.c_str());
}

// Null when the node is absent or is no sprite, so callers test the result.
eng::Sprite* ZRRole::bodySprite() const
{
    return dynamic_cast<eng::Sprite*>(getBodyNode());
}

eng::Sprite* ZRRole::shadowSprite() const
{
    return dynamic_cast<eng::Sprite*>(getShadowNode());
}

// --- Points -----------------------------------------------------------------------------------

eng::Point ZRRole::getHitPoint(const eng::Point& from) const
{
    // The offset is chosen by the direction from the unit to the given point, not by facing_, so
    // asking for it does not turn the unit.
    return offsetPoint(facingValuesToward(from).hitOffset);
}

eng::Point ZRRole::getShotPoint(const eng::Point& from) const
{
    return offsetPoint(facingValuesToward(from).shotOffset);
}

const ZRRole::FacingValues& ZRRole::facingValuesToward(const eng::Point& point) const
{
    return facingValues(getFaceDirectionByMoveAngle(eng::Point(point.x - getPosition().x, point.y - getPosition().y)));
}

eng::Point ZRRole::offsetPoint(const std::optional<eng::Point>& offset) const
{
    // Offsets count from the shadow, which stays on the ground while the body hops.
    const eng::Point ground = getShadowNode() ? getShadowNode()->getPosition() : getPosition();
    if (!offset)
        return ground;
    // At an interface scale of 1 an offset of (40, 60) moves the point by (20, 30).
    const float scale = interfaceScale() * 0.5f;
    return eng::Point(ground.x + offset->x * scale, ground.y + offset->y * scale);
}

// --- Walking ----------------------------------------------------------------------------------

double ZRRole::stepDuration() const
{
    // The bonus is added before the test, so a negative one that uses up the whole speed also
    // leads to the fallback and the division below never meets 0.
    int speed = movementSpeed_ + movementSpeedPlus_;
    if (speed <= 0)
        speed = kFallbackMovementSpeed;
    // moveVelocity_ multiplies the time: at speed 20 a step takes 0.5 s with a value of 1 and a
    // full second with 2.
    return 10.0 / speed * moveVelocity_;
}

// Walks the path and then attacks the target; a target with a negative coordinate means the walk
// just ends in standing.
void ZRRole::moveWithGridsAndAttack(const std::vector<ZRPathTile*>& path, const ZRMapCoordinate& target)
{
    stopAllAction();
    stopAttack();
    std::vector<eng::PathMove::Leg> legs = walkLegs(path);
    const bool attacks = target.x >= 0 && target.y >= 0;
    if (attacks) {
        // Without a map layer the earlier attack position stays.
        if (ZRMapLayer* layer = getMapLayer())
            attackPosition_ = layer->coordinateToPosition(target);
    }
    // Noted at the start, so a listener set during the walk is not told of this one; notifyMoveEnd
    // tests again in case it was removed meanwhile.
    const bool tellsListener = moveListener_ != nullptr;
    // Called when the last leg is done: standing or attacking stops the walk's own actions,
    // so what follows them cannot be a step of its own.
    runWalk(std::move(legs), [self = eng::RetainPtr<ZRRole>(this), attacks, tellsListener] {
        // Comes before the attack or the standing: both stop the unit's actions and clear moving_,
        // after which the last tile could no longer be recorded.
        self->endWalk();
        if (attacks)
            self->attack();
        else
            self->moveDone();
        // Told last, so the listener finds the unit already standing or attacking, and an order it
        // gives is not undone by this callback.
        if (tellsListener)
            self->notifyMoveEnd();
    });
}

void ZRRole::moveWithGridsAndHide(const std::vector<ZRPathTile*>& path)
{
    stopAllAction();
    stopAttack();
    // The callback holds a reference to the unit, so the unit exists for as long as the callback
    // does.
    runWalk(walkLegs(path), [self = eng::RetainPtr<ZRRole>(this)] {
        self->endWalk();
        self->hideRole();
    });
}

std::vector<eng::PathMove::Leg> ZRRole::walkLegs(const std::vector<ZRPathTile*>& path) const
{
    std::vector<eng::PathMove::Leg> legs;
    const ZRMapLayer* layer = getMapLayer();
    if (!layer) {
        if (!path.empty())
            eng::logError("ZRRole: unit kind %d is on no map; it cannot walk", static_cast<int>(kind_));
        return legs;
    }
    // Every single step takes this long, diagonal ones included, although the path finder prices
    // those 14 against 10.
    const auto step = static_cast<float>(stepDuration());
    const float tileHeight = static_cast<float>(layer->getTileSize().h);
    legs.reserve(path.size());
    for (std::size_t index = 0; index < path.size(); ++index) {
        const ZRPathTile* tile = path[index];
        // Null entries are passed over and add no leg.
        if (!tile)
            continue;
        // A hop needs a tile to land on, so a wall at the end of the path is walked onto like any
        // other tile.
        const bool hasNext = index + 1 < path.size() && path[index + 1];
        // With a step of 0.5 s, a path of open tile, wall, open tile becomes two legs: 0.5 s to
        // the first, then a hop of 1 s to the third, 1.5 tile heights high.
        if (hasNext && jumpsWalls() && buildingTypeEqualType(static_cast<int>(tile->objectType), ZR_BUILDING_WALL)) {
            // Over the wall in one hop of two steps, landing on the tile behind it.
            ++index;
            // The landing tile is used up here: it is not tested as a wall itself, and it gets no
            // random shift even when it is the last one.
            const eng::Point landing = layer->coordinateToPosition(ZRMapCoordinate(path[index]->x, path[index]->y));
            legs.push_back({landing, 2 * step, 1.5f * tileHeight});
            continue;
        }
        legs.push_back({walkTarget(*tile, index + 1 == path.size()), step});
    }
    return legs;
}

eng::Point ZRRole::walkTarget(const ZRPathTile& tile, bool lastTile) const
{
    // Uses the map layer unchecked; walkLegs, the caller, has already returned if there is none.
    eng::Point point = getMapLayer()->coordinateToPosition(ZRMapCoordinate(tile.x, tile.y));
    if (lastTile && static_cast<int>(kind_) <= kLastTroopKind) {
        // Troops do not all stand on one spot: within a third of a tile across, less up.
        eng::Random& random = eng::Random::current();
        // drand48 gives 0 up to but not including 1, so the factor runs from just above -1 to 1:
        // on a tile 60 wide, dx stays within 20 either way.
        const double dx = (1.0 - 2.0 * random.drand48()) * getMapLayer()->getTileSize().w / 3.0;
        // Bounded by the dx just drawn: with a dx of 12, dy stays within 12. Each shifted walk
        // takes two numbers from the generator, in this order, so another draw here would change
        // what later users of it get.
        const double dy = (1.0 - 2.0 * random.drand48()) * std::fabs(dx);
        point = eng::Point(point.x + static_cast<float>(dx), point.y + static_cast<float>(dy));
    }
    return point;
}

// Units of other groups cross a wall tile as an ordinary leg, without a hop.
bool ZRRole::jumpsWalls() const
{
    return NPCTypeEqualType(getTypeCode(), ZR_NPC_GROUP_GROUND) || NPCTypeEqualType(getTypeCode(), ZR_NPC_GROUP_CIVILIAN);
}

// Turns toward the leg's end before choosing the animation: from (100, 50) to (130, 50) the vector
// is (30, 0), facing 2, right.
void ZRRole::playWalkAction(const eng::Point& toward)
{
    const eng::Point from = getBodyNode() ? getBodyNode()->getPosition() : getPosition();
    updateFaceDirectionByMoveAngle(eng::Point(toward.x - from.x, toward.y - from.y));
    playRunAnimation();
}

// Starts body and shadow together on legs of equal length in time. onEnd travels with the body's
// action, so without a body it is not called.
void ZRRole::runWalk(std::vector<eng::PathMove::Leg> legs, std::function<void()> onEnd)
{
    for (eng::Node* node : {getBodyNode(), getShadowNode()}) {
        // The unit may have been hidden by an earlier order.
        if (node)
            node->setVisible(true);
    }
    // Set before the tracker is scheduled, as trackPosition does nothing while it is false.
    moving_ = true;
    isStand_ = false;
    eng::Director::getInstance()->getScheduler().schedule(eng::selector(&ZRRole::trackPosition), this,
                                                          kTrackingInterval, false);
    if (getShadowNode() && !legs.empty()) {
        // The shadow keeps to the ground under a hop.
        std::vector<eng::PathMove::Leg> groundLegs = legs;
        // Flattened in a copy, which has to be taken before the legs are moved into the body's
        // action below.
        for (eng::PathMove::Leg& leg : groundLegs)
            leg.hopHeight = 0;
        // No callbacks here: the body's action alone turns the unit and ends the walk.
        getShadowNode()->runAction(eng::PathMove::create(std::move(groundLegs), nullptr, nullptr, nullptr));
    }
    // Each leg turns the body toward its end and restarts the run animation first.
    if (getBodyNode()) {
        getBodyNode()->runAction(eng::PathMove::create(
            std::move(legs), this, static_cast<eng::PathMove::LegSelector>(&ZRRole::playWalkAction), std::move(onEnd)));
    }
}

void ZRRole::endWalk()
{
    // One last reading, while moving_ is still true, records where the walk ended even if the
    // timer has not fired since.
    trackPosition(0.0f);
    moving_ = false;
    eng::Director::getInstance()->getScheduler().unschedule(eng::selector(&ZRRole::trackPosition), this);
}

void ZRRole::notifyMoveEnd()
{
    if (moveListener_)
        moveListener_->onMoveEnd(this);
}

void ZRRole::trackPosition(float)
{
    const eng::Node* shadow = getShadowNode();
    if (!moving_ || !shadow)
        return;
    // The shadow keeps to the ground, so its point is the unit's place on the map.
    const eng::Point at = shadow->getPosition();
    // Place and drawing order follow at every tick, whereas the scene hears of the unit only when
    // it changes tiles.
    setObjectPosition(at);
    updateZOrder();
    const ZRMapLayer* layer = getMapLayer();
    if (!layer)
        return;
    const ZRMapCoordinate tile = layer->positionToCoordinate(at);
    if (tile != getCoordinate())
        enterTile(tile);
}

void ZRRole::enterTile(const ZRMapCoordinate& tile)
{
    ZRMapSceneInterface* sceneInterface = getScene();
    // The scene is told first, so during this call getCoordinate still gives the tile being left.
    // Without a map scene the coordinate changes all the same.
    if (ZRMapScene* scene = sceneInterface ? sceneInterface->asMapScene() : nullptr)
        scene->updateMapObjectInObjectManager(this);
    setCoordinate(tile);
}

// --- Standing, hiding, attacking ----------------------------------------------------------------

void ZRRole::stopAllAction()
{
    // Removing the body's actions drops the callback of a walk under way too, so an interrupted
    // walk neither attacks nor tells the listener.
    for (eng::Node* node : {getBodyNode(), getShadowNode()}) {
        if (node)
            node->stopAllActions();
    }
    // The tracking runs only while the unit walks: every end of a walk unschedules it.
    if (moving_) {
        moving_ = false;
        eng::Director::getInstance()->getScheduler().unschedule(eng::selector(&ZRRole::trackPosition), this);
    }
}

void ZRRole::stopAndClearup()
{
    stopAttack();
    stopAllAction();
    // Goes further than stopAllAction by also removing the timers scheduled on the body.
    if (eng::Node* body = getBodyNode())
        body->unscheduleAllSelectors();
}

void ZRRole::clearUp()
{
    // Ends the tracking alone; actions already running on the nodes go on.
    moving_ = false;
    eng::Director::getInstance()->getScheduler().unschedule(eng::selector(&ZRRole::trackPosition), this);
}

void ZRRole::moveDone()
{
    // Has to come before the stand animation, which it would otherwise stop again.
    stopAllAction();
    isStand_ = true;
    showAtGround();
    playStandAnimation();
}

void ZRRole::hideRole()
{
    stopAllAction();
    for (eng::Node* node : {getBodyNode(), getShadowNode()}) {
        // The nodes stay in place, merely invisible; the next walk, stand or attack shows them
        // again.
        if (node)
            node->setVisible(false);
    }
}

void ZRRole::showAtGround()
{
    eng::Node* body = getBodyNode();
    eng::Node* shadow = getShadowNode();
    if (body)
        body->setVisible(true);
    if (shadow) {
        shadow->setVisible(true);
        // The body's position wins: after a walk stopped in mid-hop, the shadow moves to where the
        // body is.
        if (body)
            shadow->setPosition(body->getPosition());
    }
}

void ZRRole::playAttackAction(const eng::Point& point)
{
    stopAllAction();
    showAtGround();
    eng::Node* body = getBodyNode();
    if (!body)
        return;
    const eng::Point from = body->getPosition();
    // Sets facing_, by which the attack animation is looked up below.
    updateFaceDirectionByMoveAngle(eng::Point(point.x - from.x, point.y - from.y));
    // No earlier attack is left to stop: stopAllAction ended every action of the body.

    if (!shootDelay_)
        eng::logError("角色动画攻击延时未正常配置 (unit kind %d); it strikes at once", static_cast<int>(kind_));
    const float delay = shootDelay_.value_or(0.0f);

    eng::Animation* animation = facings_->attackAnimationOf(facing_);
    eng::Action* action = ZRRoleAttackAction::create(this, delay, animation);
    action->setTag(kAttackActionTag);
    body->runAction(action);
}

void ZRRole::playStandAnimation()
{
    eng::Node* body = getBodyNode();
    eng::Animation* animation = eng::AnimationCache::getInstance().animationByName(standAnimation_);
    // Tested before the old action is stopped, so a missing animation leaves the present one
    // running.
    if (!body || !animation)
        return;
    body->stopActionByTag(kRunActionTag);
    eng::Action* action = eng::Animate::create(animation);
    action->setTag(kRunActionTag);
    body->runAction(action);
}

void ZRRole::playRunAnimation()
{
    eng::Node* body = getBodyNode();
    eng::Animation* animation = facings_->runAnimationOf(facing_);
    if (!body || !animation)
        return;
    // The body runs at most one action of this tag, so the kept one is not running past here.
    body->stopActionByTag(kRunActionTag);
    body->runAction(runActionFor(facing_, animation));
}

// Keeps one run action for each facing, so that the many legs of a walk need not create new ones.
// The facing serves as an index and must be 0 to 7, as getFaceDirectionByMoveAngle gives it.
eng::RepeatForever* ZRRole::runActionFor(int facing, eng::Animation* animation)
{
    // Made at the first run animation, so units that never walk do not pay for the array.
    if (!runActions_)
        runActions_ = std::make_unique<std::array<RunAction, ZRRoleFacingTable::FacingCount>>();
    RunAction& run = (*runActions_)[static_cast<std::size_t>(facing)];
    // The kept action holds its animation, so an equal address is the same animation.
    if (!run.action || run.animation != animation) {
        // Also reached when setTechnology has brought a facing table with other animations.
        run.action.reset(eng::RepeatForever::create(eng::Animate::create(animation)));
        run.action->setTag(kRunActionTag);
        run.animation = animation;
    }
    return run.action.get();
}

void ZRRole::updateFaceDirectionByMoveAngle(const eng::Point& vector)
{
    facing_ = getFaceDirectionByMoveAngle(vector);
}

void ZRRole::playSound(Sound which) const
{
    // Sound values index the array in the order of kSoundNames; a null entry, for a sound not
    // configured, is passed on as it is.
    playMusicByArray(sounds_[which].get());
}

// --- Battle orders --------------------------------------------------------------------------

void ZRRole::attackCoordinate(const ZRMapCoordinate& tile)
{
    stopAllAction();
    stopAttack();
    if (ZRMapLayer* layer = getMapLayer())
        attackPosition_ = layer->coordinateToPosition(tile);
    // Comes after the stopping, which would otherwise remove the pending attack from the body's
    // actions.
    runAttackCall();
}

void ZRRole::continueAttack()
{
    stopAllAction();
    stopAttack();
    // Both coordinates must be above 0 to count as a target: a position of (0, 50) leaves the unit
    // idle.
    if (attackPosition_.x > 0 && attackPosition_.y > 0)
        runAttackCall();
}

// The attack starts from the body's actions, on the next frame, as it does at a walk's end.
void ZRRole::runAttackCall()
{
    // A new order before the next frame cancels this call, since stopAllAction clears the body's
    // actions.
    if (eng::Node* body = getBodyNode())
        body->runAction(eng::CallFunc::create([self = eng::RetainPtr<ZRRole>(this)] { self->attack(); }));
}

void ZRRole::standAndWalking()
{
    // Runs on the spot in the present facing; no leg or tracking is started.
    playRunAnimation();
}

void ZRRole::onPutSoldier()
{
    // Played before the ring is looked up, so it is heard even when the ring's frame is missing.
    playSound(SOUND_PUT);
    eng::Node* shadow = getShadowNode();
    eng::Sprite* ring = eng::Sprite::createWithSpriteFrameName("soldier_put.png");
    if (!shadow || !ring) {
        eng::logWarning("ZRRole: no placement ring for unit kind %d", static_cast<int>(kind_));
        return;
    }
    ring->setAnchorPoint(eng::Point(0.5f, 0.5f));
    const eng::Size& size = shadow->getContentSize();
    // A child's position counts from its parent's lower left corner: for a shadow of 80 by 40 the
    // ring is centred at (40, 20).
    ring->setPosition(eng::Point(size.width / 2, size.height / 2));
    shadow->addChild(ring);
    std::vector<eng::FiniteTimeAction*> pulse;
    // One place more than the pulse has steps, for the removal at the end.
    pulse.reserve(std::size(kPlacementPulse) + 1);
    for (const PulseStep& step : kPlacementPulse) {
        // Scale and opacity change side by side, so a step takes 0.1 s rather than 0.2.
        pulse.push_back(eng::Spawn::create({eng::ScaleTo::create(kPulseStepSeconds, step.scale),
                                            eng::FadeTo::create(kPulseStepSeconds, step.opacity)}));
    }
    // Takes the ring off the shadow when the pulse ends; otherwise each placement would leave a
    // faint one behind.
    pulse.push_back(eng::RemoveSelf::create());
    ring->runAction(eng::Sequence::create(pulse));
}

void ZRRole::dead()
{
    // Must precede the death frame and the fades: a running animation would replace the frame, and
    // stopping later would end the fades.
    stopAllAction();
    stopAttack();
    setActive(false);
    hideProgressBar(ZR_MAP_BUILDING_UI_TAG_UNIT_HP);
    eng::Sprite* body = bodySprite();
    if (body) {
        const eng::Dictionary* global = childDictionary(childDictionary(config_.get(), "animation_config"), "global");
        const std::string frameName = global ? global->valueForKey("dead_frame") : std::string();
        if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(frameName))
            body->setDisplayFrame(frame);
        else
            eng::logWarning("ZRRole: unit kind %d has no death frame '%s'", static_cast<int>(kind_), frameName.c_str());
        // The fallen body lies half a tile above its shadow.
        if (const ZRMapLayer* layer = getMapLayer()) {
            const eng::Point position = body->getPosition();
            // With tiles 48 high the body is raised by 24.
            body->setPosition(eng::Point(position.x, position.y + layer->getTileSize().h / 2.0f));
        }
        // Body and shadow are separate nodes, so each gets its own fade. Neither is removed here
        // when it ends.
        body->runAction(eng::FadeOut::create(kDeathFadeSeconds));
    }
    if (eng::Node* shadow = getShadowNode())
        shadow->runAction(eng::FadeOut::create(kDeathFadeSeconds));
}
