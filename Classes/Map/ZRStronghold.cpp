/*
 * Builds a map node from a property dictionary and keeps its flag picture and battle badge in step
 * with its occupant. Initialisation reads the fixed fields, parses the id lists, gives base types
 * a guard record, creates three child sprites and then draws the flag. The flag picture is
 * resolved in two stages, a default by type and then an override by the occupant, with a player
 * ranking above a guard. The record setters do not redraw, so a caller that changes an occupant or
 * its state calls updateFlagImg afterwards.
 */
#include "Map/ZRStronghold.h"

#include <jansson.h>

#include "Map/ZRClanDataSource.h"
#include "Map/ZRFBStrongholdDataSource.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRWarMapJson.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "Widget/ZRGrayConvert.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr float FlagX = 31;
constexpr float FlagY = 19;


}  // namespace

ZRStronghold* ZRStronghold::createWithProperty(eng::Dictionary* properties, ZRTerrainScene* scene)
{
    auto* node = new ZRStronghold();
    return eng::autoreleasedOrNull(node, node->initWithProperty(properties, scene));
}

// Gives back the references taken by replaceList and the two record setters. The flag, halo and
// badge sprites are absent because they are children, held by the node itself. The casts give the
// differing pointer types one common element type for the loop.
ZRStronghold::~ZRStronghold()
{
    for (eng::Object* held : {static_cast<eng::Object*>(nearId_), static_cast<eng::Object*>(blueRevive_),
                              static_cast<eng::Object*>(redRevive_), static_cast<eng::Object*>(player_),
                              static_cast<eng::Object*>(fb_)}) {
        if (held)
            held->release();
    }
}

bool ZRStronghold::initWithProperty(eng::Dictionary* properties, ZRTerrainScene* scene)
{
    if (!eng::Node::init())
        return false;
    terrainScene_ = scene;
    // A node without properties succeeds but has no sprites, which is why later methods test flag_
    // or halo_ before using them.
    if (!properties)
        return true;
    type_ = properties->intForKey("type");
    id_ = properties->intForKey("tid");
    occupy_ = properties->boolForKey("occupy");
    relay_ = properties->boolForKey("relay");
    revive_ = properties->boolForKey("revive");
    stand_ = properties->boolForKey("stand");
    picture_ = properties->valueForKey("picture");
    setNearId(properties->valueForKey("nearid").c_str());
    setBuleRevivePoint(properties->valueForKey("revive_blue_id").c_str());
    setRedRevivePoint(properties->valueForKey("revive_red_id").c_str());
    // Base nodes start with a guard built from the map data. A red base's guard is on the red
    // side; the guards of blue and NPC bases both get the blue side.
    if (type_ == TYPE_OF_STRONGHOLD_NPC_BASE || type_ == TYPE_OF_STRONGHOLD_RED_BASE ||
        type_ == TYPE_OF_STRONGHOLD_BLUE_BASE) {
        ZRFBStrongholdDataSource* guard = ZRFBStrongholdDataSource::create();
        guard->name = properties->valueForKey("fb_name");
        guard->clevel = properties->intForKey("level");
        guard->site = type_ == TYPE_OF_STRONGHOLD_RED_BASE ? TYPE_OF_PLAYER_RED : TYPE_OF_PLAYER_BLUE;
        setFBDataSource(guard);
    }
    const float s = interfaceScale();
    // The child order stacks the halo at 0 under the flag at 1 and the badge at 2; the title and
    // recovery bar are added later at 3 and 4.
    halo_ = eng::Sprite::create();
    addChild(halo_, 0);
    flag_ = eng::Sprite::create();
    flag_->setPosition(eng::Point{FlagX * s, FlagY * s});
    addChild(flag_, 1);
    stateImg_ = eng::Sprite::create();
    addChild(stateImg_, 2);
    halo_->setVisible(false);
    stateImg_->setVisible(false);
    // Drawn last, since it needs the sprites and the guard record to be in place.
    updateFlagImg();
    return true;
}

// Builds the new list completely before the old one is released. Text "[3,7]" gives two integers.
// JSON_DECODE_ANY also accepts a bare value such as "5", but that is not an array and gives an
// empty list. Text that fails to parse yields a null json, which json_is_array answers with false
// and json_decref ignores.
void ZRStronghold::replaceList(eng::Array*& list, const char* text)
{
    if (!text)
        return;
    eng::Array* parsed = eng::Array::create();
    json_t* json = json_loads(text, JSON_DECODE_ANY, nullptr);
    for (std::size_t i = 0; json_is_array(json) && i < json_array_size(json); ++i)
        parsed->addObject(eng::Integer::create(warMapInteger(json_array_get(json, i))));
    json_decref(json);
    parsed->retain();
    if (list)
        list->release();
    list = parsed;
}

void ZRStronghold::setNearId(const char* text)
{
    replaceList(nearId_, text);
}

void ZRStronghold::setBuleRevivePoint(const char* text)
{
    replaceList(blueRevive_, text);
}

void ZRStronghold::setRedRevivePoint(const char* text)
{
    replaceList(redRevive_, text);
}

// Null clears the occupant. The countdown goes first, while the old record is still held, because
// it keeps the address of that record's left_time.
void ZRStronghold::setPlayerDataSource(ZRPlayerStrongholdDataSource* record)
{
    if (record == player_)
        return;
    // The countdown writes into the record it was started with; it must not outlive it here.
    if (player_)
        hideRecoverProgress();
    if (record)
        record->retain();
    if (player_)
        player_->release();
    player_ = record;
}

void ZRStronghold::setFBDataSource(ZRFBStrongholdDataSource* record)
{
    if (record == fb_)
        return;
    if (record)
        record->retain();
    if (fb_)
        fb_->release();
    fb_ = record;
}

// The picture before any occupant is considered. Positions use the grey point of their colour and
// the red and blue bases use the picture named in the map data. Other types, NPC bases included,
// give an empty name, so their flag stays hidden unless an occupant supplies a picture.
std::string ZRStronghold::basePicture() const
{
    switch (type_) {
    case TYPE_OF_STRONGHOLD_RED_POSITION: return "icon_map_redpoint_2_gray.png";
    case TYPE_OF_STRONGHOLD_BLUE_POSITION: return "icon_map_bluepoint_2_gray.png";
    case TYPE_OF_STRONGHOLD_RED_BASE:
    case TYPE_OF_STRONGHOLD_BLUE_BASE: return picture_;
    default: return "";
    }
}

// A player decides the picture even if a guard record is also present. A recovering player shows
// the ruins of its side, and a side other than red counts as blue. A guard without a picture of
// its own falls back to the base picture.
std::string ZRStronghold::occupantPicture(const std::string& base) const
{
    if (player_) {
        const bool red = player_->site == TYPE_OF_PLAYER_RED;
        if (player_->state == STRONGHOLD_STATE_RECOVERING)
            return red ? "icon_map_redpoint_2_ruins.png" : "icon_map_bluepoint_2_ruins.png";
        return red ? "icon_map_redpoint_2.png" : "icon_map_bluepoint_2.png";
    }
    if (fb_ && !fb_->picture.empty())
        return fb_->picture;
    return base;
}

void ZRStronghold::updateFlagImg()
{
    if (!flag_)
        return;
    flag_->setAnchorPoint(eng::Point{0.5f, 0.5f});
    // A base's picture stands higher on its point: at a height of 100, 30 lie below the flag's
    // position and 70 above, where the centred anchor gives 50 and 50.
    if (type_ == TYPE_OF_STRONGHOLD_RED_BASE || type_ == TYPE_OF_STRONGHOLD_BLUE_BASE)
        flag_->setAnchorPoint(eng::Point{0.5f, 0.3f});
    const std::string picture = occupantPicture(basePicture());
    eng::SpriteFrame* frame =
        picture.empty() ? nullptr : eng::SpriteFrameCache::getInstance().spriteFrameByName(picture);
    // An empty name is a normal node without a flag; a name that has no frame is logged. Both hide
    // the flag and clear the recorded name.
    if (!picture.empty() && !frame)
        eng::logError("ZRStronghold: node %d has no frame \"%s\"", id_, picture.c_str());
    if (!frame) {
        flag_->setVisible(false);
        flagPicture_.clear();
        return;
    }
    flag_->setVisible(true);
    // This method runs again at every redraw, so greyed_ limits the conversion to once per node.
    if (type_ == TYPE_OF_STRONGHOLD_BLUE_POSITION && terrainScene_ &&
        terrainScene_->getMapModel() == MAP_MODEL_CHOOSE_POSITION && !greyed_) {
        _gray_convert(flag_);
        greyed_ = true;
    }
    flag_->setDisplayFrame(frame);
    flagPicture_ = picture;
    updateStateBadge();
}

void ZRStronghold::updateStateBadge()
{
    const bool playerFights = player_ && player_->state == STRONGHOLD_STATE_IN_BATTLE;
    const bool guardFights = fb_ && fb_->state == STRONGHOLD_STATE_IN_BATTLE;
    if (!playerFights && !guardFights) {
        stateImg_->setVisible(false);
        statePicture_.clear();
        return;
    }
    // A fighting player with no attacker named is the one attacking. With a named attacker, or
    // with just a guard in the fight, the defence badge is shown.
    const bool attacking = player_ && player_->attacker.empty();
    showFrame(stateImg_, attacking ? "icon_map_battling.png" : "icon_map_defense.png", statePicture_);
    stateImg_->setPosition(eng::Point{flag_->getPosition().x, flag_->getContentSize().height});
}

// Puts a frame on a sprite and records its name in `shown` for the picture getters. A missing
// frame hides the sprite and clears the name, so an earlier picture does not stay up as if it were
// current.
void ZRStronghold::showFrame(eng::Sprite* sprite, const std::string& frameName, std::string& shown)
{
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(frameName);
    if (!frame) {
        eng::logError("ZRStronghold: no frame \"%s\"", frameName.c_str());
        sprite->setVisible(false);
        shown.clear();
        return;
    }
    sprite->setDisplayFrame(frame);
    sprite->setVisible(true);
    shown = frameName;
}
