/*
 * Runs a map node's temporary visuals: halo pulse, own-node title, clan mark, recovery bar,
 * selection bounce and blink, plus the hit test on the flag. Actions and added children carry
 * tags, by which a later call finds, replaces or removes them without a separate pointer. Most
 * positions are taken from the flag, so its picture should be up to date first. When the recovery
 * bar completes, control comes back through recoverDone, which changes the player's state and
 * redraws the flag.
 */
#include "Map/ZRStronghold.h"

#include "Map/ZRClanDataSource.h"
#include "Map/ZRFBStrongholdDataSource.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLabelTTFTimer.h"
#include "Widget/ZRProgress.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Value.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

// Indexed by COLOR_OF_HALO, so the order must match its values 0 to 3.
const char* const HaloFrames[] = {"map_selectpoint_blue.png", "map_selectpoint_green.png",
                                  "map_selectpoint_red.png", "map_selectpoint_yellow.png"};
const eng::Color3B White{255, 255, 255};

}  // namespace

void ZRStronghold::showHaloAnimation(int color)
{
    if (!halo_)
        return;
    // Keeps the array index in range: colour 2 picks the red frame, while -1 or 4 picks blue.
    const bool known = color >= COLOR_OF_HALO_BLUE && color <= COLOR_OF_HALO_YELLOW;
    // ScaleBy multiplies the current scale, so a pulse interrupted while grown has to be reset
    // first, or the next one would start from the larger size.
    halo_->setScale(1.0f);
    halo_->stopActionByTag(HaloActionTag);
    showFrame(halo_, HaloFrames[known ? color : COLOR_OF_HALO_BLUE], haloPicture_);
    halo_->setPosition(eng::Point{flag_->getPosition().x, 19 * interfaceScale()});
    // One cycle goes from 1.0 to 1.4 and back in 0.5 seconds each way. Two cycles take 2 seconds,
    // after which the halo stays visible at normal size until it is hidden.
    eng::ScaleBy* grow = eng::ScaleBy::create(0.5f, 1.4f);
    eng::Action* pulse = eng::Repeat::create(
        eng::Sequence::create({grow, grow->reverse(),
                               eng::CallFunc::create(this, eng::selector(&ZRStronghold::palyHaloAnimationComplete))}),
        2);
    pulse->setTag(HaloActionTag);
    halo_->runAction(pulse);
}

// Runs at the end of each cycle and sets the exact scale, so rounding in the relative scaling
// cannot build up.
void ZRStronghold::palyHaloAnimationComplete()
{
    if (halo_)
        halo_->setScale(1.0f);
}

void ZRStronghold::hideHaloAnimation()
{
    if (halo_)
        halo_->setVisible(false);
}

// Does nothing if a title is already up, so repeated calls do not stack boxes. The box's lower
// edge sits half a flag height above the flag's position: with the flag at y 19 and 60 high, that
// is y 49.
void ZRStronghold::showTitle()
{
    if (!flag_ || getChildByTag(TitleTag))
        return;
    eng::Sprite* box = eng::Sprite::createWithSpriteFrameName("text_uinodebox_2.png");
    if (!box)
        return;
    const float s = interfaceScale();
    box->setAnchorPoint(eng::Point{0.5f, 0});
    box->setPosition(flag_->getPosition() + eng::Point{0, flag_->getContentSize().height / 2});
    addChild(box, 3, TitleTag);
    ZRShadowLabel* title = ZRShadowLabel::create("我的据点", "Arial-BoldMT", 19 * s - 2);
    title->setColor(White);
    title->setShadowColor(eng::Color3B{62, 44, 14});
    title->setAnchorPoint(eng::Point{0.5f, 0.5f});
    title->setPosition(eng::Point{box->getContentSize().width / 2, box->getContentSize().height * 0.57f});
    box->addChild(title);
}

void ZRStronghold::hideTitle()
{
    if (getChildByTag(TitleTag))
        removeChildByTag(TitleTag, true);
}

void ZRStronghold::showClanFlagIcon()
{
    if (!fb_ || !occupy_ || !flag_ || !terrainScene_)
        return;
    eng::Dictionary* clans = terrainScene_->getClans();
    // The clans are keyed by the side number as decimal text. A missing entry or an object of
    // another type gives null and ends the call.
    auto* clan = clans ? dynamic_cast<ZRClanDataSource*>(clans->objectForKey(std::to_string(fb_->site))) : nullptr;
    if (!clan)
        return;
    eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName("icon_club_mark_" + std::to_string(clan->clan_flag) + ".png");
    // The old mark goes before the new one is checked, so a clan flag without a picture leaves no
    // outdated mark.
    if (flag_->getChildByTag(ClanMarkTag))
        flag_->removeChildByTag(ClanMarkTag, true);
    if (!mark)
        return;
    mark->setAnchorPoint(eng::Point{0.5f, 1.0f});
    mark->setPosition(eng::Point{flag_->getContentSize().width / 2, flag_->getContentSize().height});
    mark->setScale(0.4f);
    // As a child of the flag, the mark is placed in the flag's own coordinates, hanging from the
    // middle of its top edge, and moves with it.
    flag_->addChild(mark, 0, ClanMarkTag);
}

// Can be called again to restart from the record's current times, since an earlier bar is removed
// first. The title is taken down too, as both stand above the flag.
void ZRStronghold::showRecoverProgress()
{
    if (!player_ || !flag_)
        return;
    hideTitle();
    hideRecoverProgress();
    const float s = interfaceScale();
    ZRProgress* bar = ZRProgress::create("loading_building_black.png", "loading_building_green.png");
    if (!bar)
        return;
    bar->setPosition(flag_->getPosition() + eng::Point{0, 40 * s});
    bar->setOnCompleteSelector(this, eng::selector(&ZRStronghold::recoverDone));
    addChild(bar, 4, RecoverTag);
    // A full length of 0, or less time left than none, has no share to start from.
    const int total = player_->total_time;
    const int left = player_->left_time;
    // The bar starts at the share already recovered: with a total of 200 and 50 left it starts at
    // 75 and runs to 100. More time left than the total starts it at 0, and a total of 0 starts it
    // full.
    float from = 100;
    if (total > 0)
        from = left >= total ? 0 : static_cast<float>(total - left) * 100 / total;
    bar->start(static_cast<float>(std::max(left, 0)), from, 100);
    ZRLabelTTFTimer* countdown = ZRLabelTTFTimer::create("Arial-BoldMT", 19 * s);
    // The label works on the record's own left_time, so the record must stay alive as long as the
    // label. Being a child of the bar, the label goes with it in hideRecoverProgress.
    countdown->setSyncObject(&player_->left_time);
    bar->addChild(countdown);
    countdown->startCountDown(left);
}

void ZRStronghold::hideRecoverProgress()
{
    if (getChildByTag(RecoverTag))
        removeChildByTag(RecoverTag, true);
}

void ZRStronghold::recoverDone()
{
    hideRecoverProgress();
    if (player_) {
        // Set before updateFlagImg below, which would otherwise pick the ruins picture again.
        player_->state = STRONGHOLD_STATE_NORMAL;
        ZRStronghold* own = terrainScene_ ? terrainScene_->getSelfStronghold() : nullptr;
        // The interface is told just when the recovered node is the player's own.
        if (own && own->getID() == id_ && terrainScene_->getUILayer())
            terrainScene_->getUILayer()->upsetView();
    }
    updateFlagImg();
}

void ZRStronghold::onSelected()
{
    if (!flag_)
        return;
    // ScaleTo uses absolute sizes, so the bounce ends at 1.0 whatever scale it began at. Blinking
    // starts after the bounce, 0.2 seconds in.
    eng::Action* bounce = eng::Sequence::create({eng::ScaleTo::create(0.1f, 1.2f), eng::ScaleTo::create(0.1f, 1.0f),
                                                 eng::CallFunc::create(this, eng::selector(&ZRStronghold::blink))});
    bounce->setTag(SelectActionTag);
    flag_->runAction(bounce);
}

void ZRStronghold::onDisSelected()
{
    stopBlink();
}

// Fades between dark grey and full colour in a one-second cycle until stopBlink. The earlier blink
// is stopped first so that two never tint the flag at once.
void ZRStronghold::blink()
{
    stopBlink();
    if (!flag_)
        return;
    eng::Action* blinking = eng::RepeatForever::create(
        eng::Sequence::create({eng::TintTo::create(0.5f, 64, 64, 64), eng::TintTo::create(0.5f, 255, 255, 255)}));
    blinking->setTag(BlinkActionTag);
    flag_->runAction(blinking);
}

void ZRStronghold::stopBlink()
{
    if (!flag_)
        return;
    flag_->stopActionByTag(BlinkActionTag);
    // Stopping halfway through a fade would leave the flag darkened; white restores the picture's
    // own colours.
    flag_->setColor(White);
}

bool ZRStronghold::isContainPosition(const eng::Point& worldPoint) const
{
    if (!flag_ || !flag_->isVisible())
        return false;
    // The point is converted into the flag's own space, where the lower left corner is the origin
    // whatever the anchor, so the box starts at 0,0 and not at the flag's position.
    const eng::Rect box{eng::Point{0, 0}, flag_->boundingBox().size};
    return box.containsPoint(flag_->convertToNodeSpace(worldPoint));
}
