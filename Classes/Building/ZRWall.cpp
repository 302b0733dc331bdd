/*
 * Draws a one-tile wall that joins up with its neighbours and upgrades alone or together with
 * others of its level. The picture comes from the level's frame list, indexed by whether walls
 * stand on the tiles at x - 1 and y - 1; placing or recovering a wall therefore also refreshes the
 * walls at x + 1 and y + 1. An upgrade runs init again with the next level and then restores the
 * joined picture and the technology hit points. The one-key panel keeps the chosen number in
 * oneKeyCount_, which its slider updates, and passes the confirmation to the home scene.
 */
#include "Building/ZRWall.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Data/ZRSound.h"
#include "Map/ZRMapObjectManager.h"
#include "Scene/ZRHomeScene.h"
#include "Scene/ZRMapScene.h"
#include "UI/Buildings/ZRWallProperty.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "Widget/ZRIconLabel.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRScale9ControlSlider.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelProtocol.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

// wallFrameName rejects a level whose list has another length, so this must match both the
// configuration and the frame indices used by updateWallDirection.
constexpr int kFramesPerLevel = 4;
// The highest level that can still be upgraded, not the highest level reached: a wall of level 9
// may go to 10.
constexpr int kTopUpgradableLevel = 9;
// Picks the wording of the cost caption from the next level, while the icon and the digit image
// follow the configured resource type. A change to which levels cost crystals has to keep the two
// in step.
constexpr int kLastGoldLevel = 8;
constexpr int kCrystalResource = 101;
constexpr int kSliderTouchPriority = -133;
constexpr float kSliderWidth = 300;
// Stands in the same "body" dictionary as the level keys, where a negative number cannot collide
// with a real level.
constexpr const char* kRuinKey = "-1";
constexpr const char* kDefendChangedTag = "NOTIFCATION_TAG_TECHNOLOGY_DEFEND_CHANGED";
constexpr const char* kFont = "Arial";
const eng::Color3B kBrown(62, 44, 14);
const eng::Color3B kDarkRed(138, 0, 0);
const eng::Color3B kShadowColour(255, 249, 231);
constexpr unsigned char kShadowOpacity = 100;

// The configuration's dictionaries are keyed by the level as decimal text, so level 7 is looked up
// as "7".
std::string levelKey(int32_t level)
{
    return std::to_string(level);
}

// A label of the panel's font, anchored at its left middle.
eng::LabelTTF* panelLabel(const std::string& text, float size, const eng::Color3B& colour, const eng::Point& at)
{
    eng::LabelTTF* label = eng::LabelTTF::create(text, kFont, size);
    if (!label)
        return nullptr;
    label->setColor(colour);
    label->setAnchorPoint(eng::Point(0, 0.5f));
    label->setPosition(at);
    return label;
}

// A caption with its pale shadow copy drawn first, 2 units lower. The caption, or null.
eng::LabelTTF* addShadowedCaption(eng::Node* parent, const std::string& text, float size, const eng::Color3B& colour,
                                  const eng::Point& at)
{
    const float scale = interfaceScale();
    if (eng::LabelTTF* shadow = panelLabel(text, size, kShadowColour, eng::Point(at.x, at.y - 2 * scale))) {
        shadow->setOpacity(kShadowOpacity);
        parent->addChild(shadow);
    }
    eng::LabelTTF* caption = panelLabel(text, size, colour, at);
    if (caption)
        parent->addChild(caption);
    return caption;
}

eng::Scale9Sprite* sliderBar(const char* frame)
{
    eng::Scale9Sprite* bar = eng::Scale9Sprite::createWithSpriteFrameName(frame);
    // Stretches just the width to the slider's length; the height stays that of the frame.
    if (bar)
        bar->setPreferredSize(eng::Size(kSliderWidth * interfaceScale(), bar->getContentSize().height));
    return bar;
}

} // namespace

ZRWall* ZRWall::create(int32_t level)
{
    auto* wall = new ZRWall();
    wall->setTypeCode(ZR_BUILDING_WALL);
    wall->setLevel(level);
    // Neighbours are looked up one tile away, which fits walls that cover a single tile.
    wall->setAreaSize(ZRMapAreaSize(1, 1));
    wall->autorelease();
    return wall;
}

// ---- configuration -----------------------------------------------------------------------

bool ZRWall::init(eng::Dictionary* entry, int32_t level)
{
    // A wall draws itself: no shadow, no build animation, no explosion or dust scales.
    setTypeCode(ZR_BUILDING_WALL);
    // Forgets the picture shown before, since -1 is no valid frame index. Without this an upgraded
    // wall whose neighbours are unchanged would find the same index in updateWallDirection and
    // keep the lone-wall picture that init shows below.
    frameIndex_ = -1;
    const bool ready = readEntry(entry, level);
    if (ready) {
        showWallFrame(kFrameAlone);
        checkRuinFrame();
        showGroundFrame();
    }
    // The anchors are set even when the entry could not be read, on whichever of the two nodes
    // exist.
    for (eng::Node* node : {getBodyNode(), getGroundNode()}) {
        if (node)
            node->setAnchorPoint(eng::Point(0.5f, 0.38f));
    }
    if (ready)
        readLevelProperty();
    return ready;
}

// An entry without a ground name is accepted silently; a name whose frame is not loaded is logged,
// and the ground keeps its current picture.
void ZRWall::showGroundFrame()
{
    const eng::Dictionary* images = getImagePaths();
    const std::string name = images ? images->valueForKey("ground") : std::string();
    auto* ground = dynamic_cast<eng::Sprite*>(getGroundNode());
    if (!ground || name.empty())
        return;
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(name);
    if (!frame) {
        eng::logError("ZRWall: no sprite frame \"%s\"", name.c_str());
        return;
    }
    ground->setDisplayFrame(frame);
}

// Follows the entry's images to "body", then to the level's list, then to the index. An empty
// result means there is no picture to show: configuration errors are logged on the way, while an
// index outside 0 to 3 returns empty without a message.
std::string ZRWall::wallFrameName(int32_t level, int index) const
{
    const eng::Dictionary* images = getImagePaths();
    const eng::Dictionary* bodies = images ? images->dictionaryForKey("body") : nullptr;
    const eng::Array* frames = bodies ? bodies->arrayForKey(levelKey(level)) : nullptr;
    if (!frames) {
        eng::logError("ZRWall: no frame list for level %d", level);
        return std::string();
    }
    if (frames->count() != kFramesPerLevel) {
        eng::logError("ZRWall: the frame list of level %d holds %zu frames, not %d", level, frames->count(),
                      kFramesPerLevel);
        return std::string();
    }
    if (index < 0 || index >= kFramesPerLevel)
        return std::string();
    const std::string& name = frames->valueAtIndex(static_cast<std::size_t>(index));
    if (name.empty())
        eng::logError("ZRWall: frame %d of level %d is no frame name", index, level);
    return name;
}

// Reports a missing ruin name while the wall is being set up instead of when it is destroyed; it
// changes nothing and does not make init fail.
void ZRWall::checkRuinFrame() const
{
    const eng::Dictionary* images = getImagePaths();
    const eng::Dictionary* bodies = images ? images->dictionaryForKey("body") : nullptr;
    if (!bodies || bodies->valueForKey(kRuinKey).empty())
        eng::logError("ZRWall: no ruin frame name; a destroyed wall leaves no ruin");
}

// If the body, the name or the loaded frame is missing, the wall keeps the picture it has.
void ZRWall::showWallFrame(int index)
{
    auto* body = dynamic_cast<eng::Sprite*>(getBodyNode());
    const std::string name = wallFrameName(getLevel(), index);
    if (!body || name.empty())
        return;
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(name);
    if (!frame) {
        eng::logError("ZRWall: no sprite frame \"%s\"", name.c_str());
        return;
    }
    body->setDisplayFrame(frame);
}

// ---- neighbours --------------------------------------------------------------------------

ZRWall* ZRWall::wallAt(int32_t dx, int32_t dy) const
{
    // Without a map scene or its object manager there is no neighbour to find, so the caller sees
    // the same null as for an empty tile.
    const auto* scene = dynamic_cast<const ZRMapScene*>(getScene());
    if (!scene || !scene->getObjectManager())
        return nullptr;
    const ZRMapCoordinate& tile = getCoordinate();
    // The offsets are in tiles: from (5, 7), wallAt(-1, 0) asks for the building on (4, 7).
    ZRMapBuilding* building =
        scene->getObjectManager()->buildingInCoordinate(ZRMapCoordinate(tile.x + dx, tile.y + dy));
    if (!building || building->getTypeCode() != ZR_BUILDING_WALL)
        return nullptr;
    return dynamic_cast<ZRWall*>(building);
}

// The wall at y + 1, whose picture depends on this one because it looks back at its own y - 1.
ZRWall* ZRWall::leftNeighborWall() const
{
    return wallAt(0, 1);
}

// The wall at x + 1, which looks back at this one through its own x - 1.
ZRWall* ZRWall::downNeighborWall() const
{
    return wallAt(1, 0);
}

// Chooses the frame from the two tiles this wall looks back at. For a wall on (5, 7), walls on
// both (4, 7) and (5, 6) give kFrameBoth, one on (4, 7) alone gives kFrameLeftOnly, and one on (5,
// 6) alone gives kFrameDownOnly. Without a map scene the present picture stays.
void ZRWall::updateWallDirection(bool alsoDependents)
{
    const auto* scene = dynamic_cast<const ZRMapScene*>(getScene());
    if (!scene || !scene->getObjectManager())
        return;
    const bool alongX = wallAt(-1, 0) != nullptr;
    const bool alongY = wallAt(0, -1) != nullptr;
    int index = kFrameAlone;
    if (alongX && alongY)
        index = kFrameBoth;
    else if (alongX)
        index = kFrameLeftOnly;
    else if (alongY)
        index = kFrameDownOnly;
    // Redraws on a change of index, so a change of level has to reset frameIndex_ first, as init
    // does.
    if (index != frameIndex_) {
        frameIndex_ = index;
        showWallFrame(index);
    }
    if (!alsoDependents)
        return;
    // Passing false ends the refresh after one step. Passing true would carry it on from wall to
    // wall through the whole connected run, though a dependent's own picture does not influence
    // the walls after it.
    for (ZRWall* dependent : {downNeighborWall(), leftNeighborWall()}) {
        if (dependent)
            dependent->updateWallDirection(false);
    }
}

// ---- life cycle --------------------------------------------------------------------------

void ZRWall::create()
{
    ZRMapBuilding::create();
    // Follows the base's create. The new wall may complete the joint of the walls at x + 1 and y +
    // 1, so they are refreshed as well.
    updateWallDirection(true);
    updateTechnology();
}

void ZRWall::upgrade()
{
    setBuildingState(ZR_MAP_BUILDING_STATE_IDLE);
    // The entry outlives init even though init replaces what the building holds.
    eng::RetainPtr<eng::Dictionary> entry(getEntry());
    // Loads the next level's pictures and statistics, resets frameIndex_ and shows the lone-wall
    // frame, which is why the direction is worked out again below.
    init(entry.get(), getLevel() + 1);
    hideBuildingInfo();
    // The neighbours can stay as they are: their frames depend on whether a wall stands here, not
    // on its level.
    updateWallDirection(false);
    playMusicByPath("music/building_finished.wav");
    // The technology hit points are looked up by level, so this has to run after init has raised
    // it.
    updateTechnology();
}

void ZRWall::recoverDone()
{
    // Nothing of a wall's state runs again after a recovery; only its picture may have to
    // follow neighbours placed meanwhile.
    standAgain();
    updateWallDirection(true);
}

// Empty because upgrade() carries out the wall's change of level itself; the base's finishing
// steps are not run for walls.
void ZRWall::finishUpgrade(bool)
{
}

void ZRWall::reload(ZR_MAP_SCENE_STATE state)
{
    ZRMapBuilding::reload(state);
    // From here on a change of the defence technology reaches the wall by notification; the call
    // below applies the level already in force.
    eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&ZRMapBuilding::onTechnologyChanged),
                                                       kDefendChangedTag);
    applyWallTechnologyHitPoints();
}

void ZRWall::updateTechnology()
{
    ZRMapBuilding::updateTechnology();
    applyWallTechnologyHitPoints();
}

void ZRWall::applyWallTechnologyHitPoints()
{
    const eng::Dictionary* effect = getTechnologyEffect();
    if (!effect) {
        setTechHp(0);
        return;
    }
    // The effect lists a hit point bonus for each wall level, so a level 7 wall reads the entry
    // "7". A missing list or level gives a bonus of 0.
    const eng::Dictionary* walls = effect->dictionaryForKey("wall");
    const int hitPoints = walls ? walls->intForKey(levelKey(getLevel())) : 0;
    setTechHp(hitPoints);
    setMaxTechHp(hitPoints);
}

// ---- menu and panels ---------------------------------------------------------------------

int ZRWall::onCreateBuildingMenu()
{
    // The menu is a set of bit flags joined with OR.
    int menu = ZR_BUILDING_MENU_INFO;
    if (lineSelected_) {
        menu |= ZR_BUILDING_MENU_ROTATE_LINE;
        // The selection counts for one menu: the next one built offers selecting the line again
        // unless the flag has been set anew.
        lineSelected_ = false;
    } else {
        menu |= ZR_BUILDING_MENU_SELECT_LINE;
    }
    // A configuration whose walls end below level 10 ends their upgrades there too.
    const int topLevel = getEntry() ? getEntry()->intForKey("max_level") : 0;
    // A missing or zero "max_level" sets no further limit. With 8, level 7 can still be upgraded
    // and level 8 cannot; without a limit, level 9 can and level 10 cannot.
    const bool belowTop = getLevel() <= kTopUpgradableLevel && (topLevel <= 0 || getLevel() < topLevel);
    if (sceneState() == ZR_MAP_SCENE_STATE_HOME && belowTop)
        menu |= ZR_BUILDING_MENU_UPGRADE | ZR_BUILDING_MENU_ONE_KEY_UPGRADE;
    return menu;
}

ZRMediumBasePanel* ZRWall::onCreateInfoPanel()
{
    return withStatistics(ZRMapBuilding::onCreateInfoPanel(), &ZRWallProperty::initWithWall, this, false);
}

ZRMediumBasePanel* ZRWall::onCreateUpdateConfirmPanel()
{
    // Resets a number left over from the one-key panel, since this panel upgrades a single wall.
    oneKeyCount_ = 1;
    return withStatistics(ZRMapBuilding::onCreateUpdateConfirmPanel(), &ZRWallProperty::initWithWall, this, true);
}

// The price for one wall; 0 when the configuration has no next level.
int ZRWall::nextLevelCost() const
{
    const eng::Dictionary* next = getPropertyOfLevel(getLevel() + 1);
    return next ? next->intForKey("resource_cost") : 0;
}

// Builds the panel for upgrading several walls of this level at once, starting with the full
// number selected. Labels that later change carry tags, and they share the content layer with the
// slider so that selectOneKeyUpdateCount can find them through its parent.
ZRMediumBasePanel* ZRWall::onCreateOneKeyToUpdateConfirmPanel()
{
    ZRMediumBasePanel* panel = ZRMediumBasePanel::create();
    if (!panel)
        return nullptr;
    panel->setBuilding(this);
    eng::Layer* content = panel->getContentLayer();
    const float cw = content->getContentSize().width;
    const float ch = content->getContentSize().height;
    const float pw = std::trunc(panel->getContentSize().width);
    const float ph = std::trunc(panel->getContentSize().height);
    const float s = interfaceScale();
    const float fontSize = 24 * s * 0.8f;
    const int nextLevel = getLevel() + 1;
    const eng::Dictionary* next = getPropertyOfLevel(nextLevel);
    const int cost = next ? next->intForKey("resource_cost") : 0;
    const int resourceType = next ? next->intForKey("resource_type") : 0;
    const ZRMapObjectManager* manager = nullptr;
    if (const auto* scene = dynamic_cast<const ZRMapScene*>(getScene()))
        manager = scene->getObjectManager();
    // Without a map scene the panel covers one wall, this one.
    const int count = manager ? static_cast<int>(manager->getWallsCountByLevel(getLevel())) : 1;

    if (eng::Sprite* box = eng::Sprite::createWithSpriteFrameName("bg_building_box.png")) {
        box->setPosition(eng::Point(0.28f * cw, 0.57f * ch));
        content->addChild(box);
    }
    // Previews the level to be reached, in the frame for a wall joined on both sides, whatever
    // this wall's own neighbours are.
    const std::string picture = wallFrameName(nextLevel, kFrameBoth);
    if (eng::Sprite* wall = picture.empty() ? nullptr : eng::Sprite::createWithSpriteFrameName(picture)) {
        wall->setPosition(eng::Point(0.25f * cw, 0.66f * ch));
        content->addChild(wall);
    }
    char text[64];
    std::snprintf(text, sizeof text, "一键升到 %d 级", nextLevel);
    panel->setTitle(text);
    withStatistics(panel, &ZRWallProperty::initWithWall, this, true);

    float countY = 0.44f * ph;
    if (ZRIconLabel* caption = ZRIconLabel::create("icon_updatetop.png", "升级数量: ")) {
        caption->setAnchorPoint(eng::Point(0, 0.5f));
        caption->setPosition(eng::Point(0.44f * pw, 0.44f * ph));
        content->addChild(caption);
        countY = caption->getPosition().y;
    }
    // Set here as well as by the slider, so the number holds even if the slider could not be
    // created or is not moved.
    oneKeyCount_ = count;
    if (eng::LabelTTF* chosen = panelLabel(std::to_string(count), fontSize, kBrown, eng::Point(0.6f * pw, countY)))
        content->addChild(chosen, 0, kChosenCountTag);

    ZRScale9ControlSlider* slider = ZRScale9ControlSlider::create(
        sliderBar("building_value_default2.png"), sliderBar("building_value_gold.png"),
        eng::Sprite::createWithSpriteFrameName("button_add.png"));
    if (slider) {
        slider->setTouchPriority(kSliderTouchPriority);
        slider->setAnchorPoint(eng::Point(0, 0.5f));
        slider->setMinimumValue(1);
        slider->setMinimumAllowedValue(1);
        // The range runs from 1 to the number of walls of this level, with the allowed limits set
        // equal to it.
        slider->setMaximumValue(static_cast<float>(count));
        slider->setMaximumAllowedValue(static_cast<float>(count));
        slider->setPosition(eng::Point(0.44f * pw, 0.34f * ph));
        slider->addTargetWithActionForControlEvents(this, eng::controlSelector(&ZRWall::selectOneKeyUpdateCount),
                                                    eng::ControlEvent::ValueChanged);
        content->addChild(slider);
    }

    const eng::Point maximumAt(0.44f * pw, 0.24f * ph);
    if (eng::LabelTTF* maximum = addShadowedCaption(content, "最大升级数量: ", fontSize, kBrown, maximumAt)) {
        // The number starts where the caption ends, so its place depends on the caption's width;
        // without a caption it is left out too.
        const eng::Point after(maximumAt.x + maximum->getContentSize().width, maximumAt.y);
        addShadowedCaption(content, std::to_string(count), fontSize, kDarkRed, after);
    }
    const eng::Point costAt(0.44f * pw, 0.14f * ph);
    const char* costCaption = nextLevel > kLastGoldLevel ? "所需水晶:" : "所需金币:";
    eng::Point iconAt(costAt.x, costAt.y);
    if (eng::LabelTTF* caption = addShadowedCaption(content, costCaption, fontSize, kBrown, costAt))
        iconAt.x += caption->getContentSize().width;
    const bool crystal = resourceType == kCrystalResource;
    float digitsX = iconAt.x;
    if (eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(crystal ? "icon_crystal_b.png" : "icon_money_b.png")) {
        icon->setAnchorPoint(eng::Point(0, 0.5f));
        icon->setScale(0.7f);
        icon->setPosition(iconAt);
        content->addChild(icon);
        digitsX = iconAt.x + icon->getContentSize().width - 10 * s;
    }
    // Multiplied in 64 bits because the product can exceed an int: 250 walls at 10,000,000 cost
    // 2,500,000,000.
    const long long total = static_cast<long long>(count) * cost;
    // The comma is the first character of the digit image. In character order it lies four places
    // before '0', so the digits start at the fifth cell.
    if (eng::LabelAtlas* digits = eng::LabelAtlas::create(
            std::to_string(total), crystal ? "number/number_11.png" : "number/number_5.png",
            static_cast<unsigned>(23 * s), static_cast<unsigned>(40 * s), ',')) {
        digits->setScale(0.6f);
        digits->setAnchorPoint(eng::Point(0, 0.5f));
        digits->setPosition(eng::Point(digitsX, iconAt.y));
        content->addChild(digits, 0, kTotalCostTag);
    }
    // Comes last because the change handler is already registered and looks for both tagged
    // labels; by now they are on the content layer.
    if (slider)
        slider->setValue(static_cast<float>(count));
    panel->addConfirmBtn(this, eng::controlSelector(&ZRWall::onConfirmOneKeyUpgrade), this);
    return panel;
}

void ZRWall::selectOneKeyUpdateCount(eng::Object* sender, unsigned)
{
    auto* slider = dynamic_cast<ZRScale9ControlSlider*>(sender);
    if (!slider)
        return;
    // The slider's range may reach below its allowed one; an upgrade covers at least this wall.
    oneKeyCount_ = std::max(1, static_cast<int>(slider->getValue()));
    eng::Node* parent = slider->getParent();
    if (!parent)
        return;
    if (auto* chosen = dynamic_cast<eng::LabelProtocol*>(parent->getChildByTag(kChosenCountTag)))
        chosen->setString(std::to_string(oneKeyCount_));
    // Recomputes the total from the price of one wall: 12 walls at 5000 show 60000. A label that
    // is missing is passed over.
    if (auto* total = dynamic_cast<eng::LabelProtocol*>(parent->getChildByTag(kTotalCostTag)))
        total->setString(std::to_string(static_cast<long long>(oneKeyCount_) * nextLevelCost()));
}

void ZRWall::onConfirmOneKeyUpgrade(eng::Object* sender, unsigned event)
{
    // The home scene carries out the upgrade. It gets the sender and event unchanged, while the
    // chosen number stays on the wall in oneKeyCount_.
    auto* home = dynamic_cast<ZRHomeScene*>(getScene());
    if (!home) {
        eng::logError("ZRWall: a one-key upgrade outside the own base is dropped");
        return;
    }
    home->onCreateOneKeyToUpdateConfirm(sender, event);
}
