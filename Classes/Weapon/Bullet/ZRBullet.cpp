/*
 * Flies a shot from a gun to its goal, shows the hit and takes the bullet off the map. The kind,
 * level and listener are set first, then either shot() hands the flight to one engine action or
 * shotFollowTarget() lets update() move the bullet frame by frame. Both ways end in shotDone(),
 * which starts the hit animation and tells the listener; destoryBullet() follows when that
 * animation is over. The flag landed_ ties these together: it keeps a landing from counting twice
 * and tells clearUp() whether the flight was cut short.
 */
#include "Weapon/Bullet/ZRBullet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "Data/ZRTypes.h"
#include "Map/ZRMapLayer.h"
#include "Scene/ZRMapScene.h"
#include "Weapon/Bullet/ZRBulletListener.h"
#include "Weapon/Bullet/ZRBulletStep.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Jump.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// Scales each timed flight: 1000 units at speed 500 take 1000 / 500 * 0.3 = 0.6 seconds.
constexpr double kFlightTimeFactor = 0.3;
constexpr float kSpinDegrees = -100.0f;
constexpr int kFlightAnimationTag = 1;
constexpr int kSpinTag = 2;
// Stands in for the tile height when the bullet has no map layer, which makes the arc almost flat.
constexpr float kTileHeightFallback = 1.0f;

// The look of each kind; the animation names take the bullet's level.
struct BulletKind {
    // Read in two ways: shot() divides the distance by it to get a duration, while update() moves
    // the bullet by this many units per call. Zero means an aimed shot has no visible flight.
    float speed;
    bool turnsToHeading;
    // Seconds for one turn of kSpinDegrees, repeated until landing; 0 means no spin. A period of
    // 0.8 turns the body 125 degrees a second.
    float spinPeriod;
    const char* flightAnimation;
    const char* hitAnimation;
};

// The row order is the lookup key: kindOf() takes the numeric type minus one as the index, so type
// 2 reads the second row. A new kind must go in at the place its enum value demands.
constexpr BulletKind kKinds[] = {
    {0.0f, false, 0.0f, nullptr, nullptr},                                         // 1
    {750.0f, true, 0.0f, "bullet_type_b_%d", "anim_hit_type_b_level_%d"},          // 2
    {0.0f, false, 0.0f, nullptr, "anim_hit_type_c_level_%d"},                      // 3
    {500.0f, true, 0.8f, "bullet_type_d_%d", "anim_hit_type_d_level_%d"},          // 4
    {25.0f, true, 0.0f, "bullet_type_e_%d", "anim_hit_type_e_level_%d"},           // 5
    {100.0f, false, 0.1f, "bullet_type_f_%d", "anim_hit_type_c_level_%d"},         // 6
    {25.0f, true, 0.0f, "bullet_type_g_%d", "anim_hit_type_b_level_%d"},           // 7
    {25.0f, true, 0.0f, "bullet_type_b_%d", "anim_hit_type_b_level_%d"},           // 8
    {25.0f, true, 0.0f, "bullet_type_i_%d", nullptr},                              // 9: the ice effect
    {25.0f, true, 0.0f, "bullet_type_j_%d", "anim_hit_type_j_level_%d"},           // 10
    {25.0f, false, 0.0f, "bullet_type_k_%d", "anim_hit_type_k_level_%d"},          // 11
    {750.0f, true, 0.1f, "bullet_type_l_%d", "anim_hit_type_b_level_%d"},          // 12
    {0.0f, false, 0.0f, nullptr, "anim_hit_type_m_level_%d"},                      // 13
    {750.0f, true, 0.0f, "bullet_type_n_%d", "anim_hit_type_n_level_%d"},          // 14
};

const BulletKind* kindOf(BulletTypes type)
{
    // Type 0 gives index -1 and type 15 gives index 14, one past the last row; both yield null.
    const int index = static_cast<int>(type) - 1;
    return index >= 0 && index < static_cast<int>(std::size(kKinds)) ? &kKinds[index] : nullptr;
}

// What the animation cache gave for one of a kind's animations at one level, kept until the
// cache changes: every shot asks for its flight animation and every landing for its hit.
struct KnownAnimation {
    int level;
    std::uint64_t cacheChanges;
    eng::Animation* animation;  // held by the cache while its count stays
};

// Each kind's animations at the levels asked for so far; a battle fields a few levels of a
// kind, so a short list is searched in turn.
struct KnownAnimations {
    std::vector<KnownAnimation> flight;
    std::vector<KnownAnimation> hit;
};

// The tables are shared by all bullets, one per row of kKinds. The index is the distance of the
// reference from the start of kKinds, so a copy of a row must not be passed.
KnownAnimations& knownAnimationsOf(const BulletKind& kind)
{
    static KnownAnimations known[std::size(kKinds)];
    return known[&kind - kKinds];  // the kind is an entry of kKinds
}

// Returns the remembered animation while the cache's change count equals the one noted with it;
// otherwise it looks the name up again and overwrites the entry. A null result is remembered too,
// so a missing animation is not searched for on every shot.
eng::Animation* animationOf(const char* format, int level, std::vector<KnownAnimation>& known)
{
    if (!format)
        return nullptr;
    // Taken before the lookup, so if the lookup itself changed the cache, the entry would count as
    // outdated next time rather than wrongly current.
    const std::uint64_t changes = eng::AnimationCache::changeCount();
    auto at = std::find_if(known.begin(), known.end(),
                           [level](const KnownAnimation& entry) { return entry.level == level; });
    if (at != known.end() && at->cacheChanges == changes)
        return at->animation;
    if (at == known.end())
        at = known.insert(known.end(), KnownAnimation{level, 0, nullptr});
    // Level 3 with "bullet_type_b_%d" gives "bullet_type_b_3".
    char name[64];
    std::snprintf(name, sizeof name, format, level);
    at->animation = eng::AnimationCache::getInstance().animationByName(name);
    at->cacheChanges = changes;
    return at->animation;
}

eng::Animation* flightAnimationOf(BulletTypes type, int level)
{
    const BulletKind* kind = kindOf(type);
    return kind ? animationOf(kind->flightAnimation, level, knownAnimationsOf(*kind).flight) : nullptr;
}

eng::Animation* hitAnimationOf(BulletTypes type, int level)
{
    const BulletKind* kind = kindOf(type);
    return kind ? animationOf(kind->hitAnimation, level, knownAnimationsOf(*kind).hit) : nullptr;
}

// These kinds move in a line; the others are thrown in an arc by shot().
bool fliesStraight(BulletTypes type)
{
    return type == BULLET_TYPE_B || type == BULLET_TYPE_D || type == BULLET_TYPE_L || type == BULLET_TYPE_N;
}

void showFrame(eng::Sprite& sprite, const std::string& name)
{
    // A missing frame leaves the sprite with the picture it had.
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(name))
        sprite.setDisplayFrame(frame);
    else
        eng::logWarning("ZRBullet: no frame %s", name.c_str());
}

// The frame a landing shot shows under its hit animation; named once, since nearly every
// shot lands so.
const std::string& blankFrameName()
{
    static const std::string name = "bullet_blank.png";
    return name;
}

double distanceBetween(const eng::Point& a, const eng::Point& b)
{
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

ZRBullet* ZRBullet::create()
{
    auto* bullet = new ZRBullet();
    return eng::autoreleasedOrNull(bullet, bullet->init());
}

ZRBullet::~ZRBullet() = default;

bool ZRBullet::init()
{
    setTypeCode(ZR_MAP_OBJECT_BULLET);
    sprite_.reset(eng::Sprite::create());
    sprite_->setVisible(false);
    setBodyNode(sprite_.get());
    return true;
}

// Usually the body is still the sprite made in init(), which saves the cast. A body replaced by
// another node is cast instead, and the result is null if it is no sprite.
eng::Sprite* ZRBullet::body() const
{
    eng::Node* node = getBodyNode();
    return node == sprite_.get() ? sprite_.get() : dynamic_cast<eng::Sprite*>(node);
}

// Has to be called before the shot, because the flight reads the values copied here. An unknown
// type is still stored, and then finds no flight or hit animation.
void ZRBullet::setBulletType(BulletTypes type)
{
    bulletType_ = type;
    const BulletKind* kind = kindOf(type);
    if (!kind) {
        eng::logError("子弹类型错误! (kind %d)", static_cast<int>(type));
        return;
    }
    speed_ = kind->speed;
    turnsToHeading_ = kind->turnsToHeading;
    spinPeriod_ = kind->spinPeriod;
}

// The result is in degrees, from 0 up to 360. For dx = 1, dy = 1 it is 90 - 45 = 45; for dx = -1,
// dy = 1 the arctangent is -45, so 90 + 45 + 180 = 315.
float ZRBullet::calculateRadians(const eng::Point& from, const eng::Point& to)
{
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    double angle = 0.0;
    if (dx != 0.0) {
        angle = std::numbers::pi / 2 - std::atan(dy / dx);
        // The arctangent cannot tell left from right, so headings to the left need the extra half
        // turn.
        if (dx < 0.0)
            angle += std::numbers::pi;
    } else {
        // A vertical line would divide by zero. Straight up is 0; straight down, and also two
        // equal points, give 180.
        angle = dy > 0.0 ? 0.0 : std::numbers::pi;
    }
    return static_cast<float>(angle * kDegreesPerRadian);
}

// Zero is the sign for no flight, and the test also keeps a zero speed out of the division.
double ZRBullet::flightSeconds(double distance, float speed)
{
    if (speed <= 0.0f || distance <= 0.0)
        return 0.0;
    return distance / speed * kFlightTimeFactor;
}

void ZRBullet::shot(const eng::Point& from, const eng::Point& to)
{
    eng::Sprite* sprite = body();
    if (!sprite)
        return;
    // Cleared so that shotDone() will act on this flight.
    landed_ = false;
    if (turnsToHeading_)
        sprite->setRotation(calculateRadians(from, to));
    startPosition_ = from;
    moveDirection_ = to;
    setPosition(from);
    sprite->setVisible(true);

    const double seconds = flightSeconds(distanceBetween(from, to), speed_);
    if (seconds <= 0.0) {
        // No visible flight: it lands on the next frame where it was aimed.
        setPosition(to);
        // The landing goes through an action instead of a direct call, so the listener is not told
        // while the gun is still inside shot().
        sprite->runAction(ZRBulletStep::create(nullptr, this, eng::selector(&ZRBullet::shotDone)));
        return;
    }
    const auto duration = static_cast<float>(seconds);
    if (spinPeriod_ > 0.0f) {
        // The spin and the flight animation repeat forever beside the move; shotDone() ends them
        // by stopping all of the sprite's actions.
        eng::Action* spin = eng::RepeatForever::create(eng::RotateBy::create(spinPeriod_, kSpinDegrees));
        spin->setTag(kSpinTag);
        sprite->runAction(spin);
    }
    if (eng::Animation* flight = flightAnimationOf(bulletType_, level_)) {
        eng::Action* animation = eng::RepeatForever::create(eng::Animate::create(flight));
        animation->setTag(kFlightAnimationTag);
        sprite->runAction(animation);
    }
    const ZRMapLayer* layer = getMapLayer();
    const float tileHeight = layer ? static_cast<float>(layer->getTileSize().h) : kTileHeightFallback;
    eng::FiniteTimeAction* move = nullptr;
    if (fliesStraight(bulletType_))
        move = eng::MoveTo::create(duration, to);
    else
        move = eng::JumpTo::create(duration, to, bulletType_ == BULLET_TYPE_F ? 3 * tileHeight : tileHeight, 1);
    sprite->runAction(ZRBulletStep::create(move, this, eng::selector(&ZRBullet::shotDone)));
}

// Starts the homing flight and leaves the movement to update(). It needs a target, since update()
// does nothing without one.
void ZRBullet::shotFollowTarget(const eng::Point& from, ZRMapObject* target)
{
    eng::Sprite* sprite = body();
    if (!sprite)
        return;
    landed_ = false;
    followPoint_ = from;
    followTarget_.reset(target);
    sprite->setVisible(true);
    setPosition(from);
    eng::Director::getInstance()->getScheduler().scheduleUpdate(this, eng::Scheduler::DefaultPriority, false);
    if (eng::Animation* flight = flightAnimationOf(bulletType_, level_)) {
        eng::Action* animation = eng::RepeatForever::create(eng::Animate::create(flight));
        animation->setTag(kFlightAnimationTag);
        sprite->runAction(animation);
    }
}

// The time step is ignored, so the pace follows the frame rate. At speed 25 and 100 units from a
// resting target, the bullet goes to 75, 50 and 25 units away and arrives on the fourth call.
void ZRBullet::update(float)
{
    if (landed_ || !followTarget_)
        return;
    // A target taken off the map is struck where it was last seen.
    const bool targetGone = !followTarget_->getScene();
    const eng::Point here = getPosition();
    const eng::Point aim = targetGone ? moveDirection_ : followTarget_->getHitPoint(followPoint_);
    // Remembered each frame so that the flight has a goal if the target leaves the map before the
    // next one.
    moveDirection_ = aim;
    const double remaining = distanceBetween(here, aim);
    if (turnsToHeading_ && body())
        body()->setRotation(calculateRadians(here, aim));
    // Less than two steps away counts as arrival, and the bullet then covers the rest at once. At
    // speed 25 a distance of 50 is still a normal step, 49 is the last.
    const bool arrives = targetGone || 2.0 * speed_ > remaining;
    // A bullet already on its goal is not moved, which avoids dividing by zero.
    if (remaining > 0.0) {
        const double share = arrives ? 1.0 : speed_ / remaining;
        setPosition(eng::Point(static_cast<float>(here.x + (aim.x - here.x) * share),
                               static_cast<float>(here.y + (aim.y - here.y) * share)));
    }
    updateZOrder();
    if (arrives) {
        // Unscheduled before landing, because the bullet may be gone once shotDone() returns.
        eng::Director::getInstance()->getScheduler().unscheduleUpdate(this);
        shotDone();
    }
}

void ZRBullet::shotDone()
{
    if (landed_)
        return;
    // Set before anything else, so that a removal further down finds the bullet landed and
    // clearUp() does not also report it as abandoned.
    landed_ = true;
    // The listener may let go of the last hold on the bullet.
    const eng::RetainPtr<ZRBullet> keep(this);
    followTarget_.reset();
    eng::Sprite* sprite = body();
    if (sprite) {
        sprite->setVisible(false);
        // This must come before the hit is started, or it would stop that as well. It also stops
        // the flight stage that is making this call.
        sprite->stopAllActions();
    }
    // This kind has no hit animation in the table and plays its own: one frame for 0.1 seconds,
    // then a second one that shrinks and fades. The spawn lasts as long as its longer part, so the
    // bullet leaves about 2.1 seconds after landing although it has faded after 0.6.
    if (sprite && bulletType_ == BULLET_TYPE_I) {
        sprite->setRotation(0.0f);
        sprite->setVisible(true);
        sprite->runAction(eng::Sequence::create({
            eng::CallFunc::create([sprite] { showFrame(*sprite, "effect_magictower_ice_02.png"); }),
            eng::DelayTime::create(0.1f),
            eng::CallFunc::create([sprite] { showFrame(*sprite, "effect_magictower_ice_03.png"); }),
            eng::Spawn::create({eng::ScaleTo::create(2.0f, 0.5f), eng::FadeOut::create(0.5f)}),
            eng::CallFunc::create(this, eng::selector(&ZRBullet::destoryBullet)),
        }));
    } else if (eng::Animation* hit = hitAnimationOf(bulletType_, level_); sprite && hit) {
        showFrame(*sprite, blankFrameName());
        // The heading or spin of the flight would otherwise tilt the hit animation.
        sprite->setRotation(0.0f);
        sprite->setVisible(true);
        sprite->runAction(ZRBulletStep::create(eng::Animate::create(hit), this, eng::selector(&ZRBullet::destoryBullet)));
    } else {
        // Nothing to show on landing: the bullet leaves the map at once.
        destoryBullet();
    }
    // The listener hears of the landing now, not when the hit animation ends, so the bullet can
    // still be on the map afterwards.
    if (listener_)
        listener_->onShotDone(this);
}

// Ends the bullet's life after the hit. Without a map scene it is only stopped and hidden, as
// there is nothing to remove it from.
void ZRBullet::destoryBullet()
{
    if (eng::Sprite* sprite = body()) {
        sprite->stopAllActions();
        sprite->setVisible(false);
    }
    ZRMapSceneInterface* scene = getScene();
    if (ZRMapScene* mapScene = scene ? scene->asMapScene() : nullptr)
        mapScene->removeMapObject(this);
}

// Ends the homing updates and drops the target. A landed bullet has its report from shotDone(), so
// only one that has not landed is reported here, even if it was never fired.
void ZRBullet::clearUp()
{
    eng::Director::getInstance()->getScheduler().unscheduleUpdate(this);
    followTarget_.reset();
    if (landed_ || !listener_)
        return;
    // Taken off the map in flight: it never lands, so its gun lets it go now.
    ZRBulletListener* listener = listener_;
    // Forgotten before the call, so a second clearUp(), even one caused by the listener, reports
    // nothing.
    listener_ = nullptr;
    listener->onShotAbandoned(this);
}
