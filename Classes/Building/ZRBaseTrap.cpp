/*
 * Runs a trap from hidden building to a single delayed hit. init copies the level's numbers and
 * target text into fields, which the range and target tests then read without going back to the
 * dictionaries. attack reveals the sprites and starts a scheduler timer, whose callback passes the
 * hit to the battle delegate. The scheduler entry itself is the only record of a pending hit, so
 * the delegate setter and clearUp drop a hit by unscheduling it.
 */
#include "Building/ZRBaseTrap.h"

#include <cmath>
#include <vector>

#include "Role/ZRBattleDelegate.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

// The attack frames' action on the body, so a second spring replaces the first.
constexpr int kAttackActionTag = 301;
constexpr float kRangeUnitsPerTile = 100;

eng::Scheduler& scheduler()
{
    return eng::Director::getInstance()->getScheduler();
}

void setVisible(eng::Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

} // namespace

ZRBaseTrap::~ZRBaseTrap() = default;

bool ZRBaseTrap::init(eng::Dictionary* entry, int32_t level)
{
    // The fields below are filled even when the base init fails; its result only gates the log and
    // is returned unchanged.
    const bool ready = ZRMapBuilding::init(entry, level);
    animation_.reset(entry ? entry->dictionaryForKey("animation") : nullptr);
    const eng::Dictionary* property = getProperty();
    fireRate_ = property ? property->floatForKey("fire_rate") : 0;
    range_ = property ? property->floatForKey("range") : 0;
    minRange_ = property ? property->floatForKey("min_range") : 0;
    damage_ = property ? property->floatForKey("damage") : 0;
    damageRange_ = property ? property->floatForKey("damage_range") : 0;
    targetType_ = entry ? entry->valueForKey("target_prefer") : std::string();
    if (ready && targetType_.empty())
        eng::logError("ZRBaseTrap: type 0x%x has no \"target_prefer\"; it never goes off", getTypeCode());
    return ready;
}

void ZRBaseTrap::anchorSprites()
{
    setSpriteAnchors(eng::Point(0.5f, 0.35f));
}

bool ZRBaseTrap::targetsGround() const
{
    // A substring match, so a text holding both words passes this test and the air test, and an
    // empty text passes neither.
    return targetType_.find("ground") != std::string::npos;
}

bool ZRBaseTrap::targetsAir() const
{
    return targetType_.find("air") != std::string::npos;
}

// Works in range units between centres. A 1x1 trap at (10, 10) has its centre at (1050, 1050) and
// tile (13, 14) at (1350, 1450), so dx is 300, dy is 400 and the result is 500. For an area of
// even width the centre falls on a tile border, hence a 2x2 trap is about 70.7 from each of its
// own tiles.
float ZRBaseTrap::distanceToTile(const ZRMapCoordinate& tile) const
{
    const ZRMapCoordinate& first = getCoordinate();
    const ZRMapAreaSize& area = getAreaSize();
    const float half = kRangeUnitsPerTile / 2;
    const float centreX = static_cast<float>(first.x) * kRangeUnitsPerTile + static_cast<float>(area.w) * half;
    const float centreY = static_cast<float>(first.y) * kRangeUnitsPerTile + static_cast<float>(area.h) * half;
    const float dx = static_cast<float>(tile.x) * kRangeUnitsPerTile + half - centreX;
    const float dy = static_cast<float>(tile.y) * kRangeUnitsPerTile + half - centreY;
    return std::sqrt(dx * dx + dy * dy);
}

bool ZRBaseTrap::isInRange(float distance) const
{
    return distance >= minRange_ && distance <= range_;
}

void ZRBaseTrap::reload(ZR_MAP_SCENE_STATE state)
{
    if (state == ZR_MAP_SCENE_STATE_HOME)
        return;
    for (eng::Node* node : {getTopNode(), getBodyNode(), getShadowNode(), getGroundNode()})
        setVisible(node, false);
}

int ZRBaseTrap::onCreateBuildingMenu()
{
    return ZR_BUILDING_MENU_SELL;
}

// ---- springing ---------------------------------------------------------------------------

void ZRBaseTrap::attack()
{
    for (eng::Node* node : {getTopNode(), getBodyNode(), getShadowNode(), getGroundNode()})
        setVisible(node, true);
    playAttackAnimation();
    // Checked after the animation, so a repeated call replays the frames but neither postpones the
    // first hit nor adds another.
    if (isHitPending())
        return;
    scheduler().schedule(eng::selector(&ZRBaseTrap::hitTimer), this, 0, 0, kHitDelay, false);
}

bool ZRBaseTrap::isHitPending() const
{
    return scheduler().isScheduled(eng::selector(&ZRBaseTrap::hitTimer), const_cast<ZRBaseTrap*>(this));
}

void ZRBaseTrap::hitTimer(float)
{
    // Unscheduled before the hit is handed over, so isHitPending is already false while the
    // delegate runs.
    cancelPendingHit();
    attackHitPoint();
}

void ZRBaseTrap::cancelPendingHit()
{
    scheduler().unschedule(eng::selector(&ZRBaseTrap::hitTimer), this);
}

void ZRBaseTrap::attackHitPoint()
{
    if (battleDelegate_)
        battleDelegate_->attackOnHitPoint(this);
}

void ZRBaseTrap::playAttackAnimation()
{
    const eng::Array* names = animation_ ? animation_->arrayForKey("attack") : nullptr;
    eng::Node* body = getBodyNode();
    if (!names || !body)
        return;
    std::vector<eng::SpriteFrame*> frames;
    for (std::size_t i = 0; i < names->count(); ++i) {
        const std::string& name = names->valueAtIndex(i);
        eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(name);
        // A frame the sheets do not hold is left out; the others still play.
        if (frame)
            frames.push_back(frame);
        else
            eng::logError("ZRBaseTrap: no attack frame \"%s\"", name.c_str());
    }
    // Returning without frames affects only the picture, since attack schedules the hit
    // separately.
    if (frames.empty())
        return;
    body->stopActionByTag(kAttackActionTag);
    eng::Action* animate = eng::Animate::create(eng::Animation::createWithSpriteFrames(frames, kAttackFrameSeconds));
    animate->setTag(kAttackActionTag);
    body->runAction(animate);
}

// ---- the battle --------------------------------------------------------------------------

void ZRBaseTrap::setBattleDelegate(ZRBattleDelegate* delegate)
{
    // Setting the same delegate again keeps the pending hit; a different one must not receive a
    // hit sprung under its predecessor.
    if (delegate != battleDelegate_)
        cancelPendingHit();
    battleDelegate_ = delegate;
}

void ZRBaseTrap::destory()
{
    setVisible(getBodyNode(), false);
    setVisible(getShadowNode(), false);
    setActive(false);
    hideHealthBar();
}

void ZRBaseTrap::clearUp()
{
    cancelPendingHit();
    ZRMapBuilding::clearUp();
}
