// The sign-up page's prize row: a box per item the clan wins, then the clan points and the
// honour. An item the bag configuration lacks, a rune without an icon or a troop kind
// without a research level leaves that part out, and the boxes after it keep their places.
#include <cstdio>
#include <string>

#include "Data/ClanWarIndexData.h"
#include "Data/ZRNumberAtlas.h"
#include "UI/ClanWar/ClanWarSignupPage.h"
#include "UI/ClanWar/ClanWarSignupPageParts.h"
#include "UI/Kit/ScreenParts.h"
#include "UI/Store/ZRPackageLayerItems.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRRuneSprite.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRSoldierStar.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Sprite.h"

using namespace ClanWarSignupPageParts;

namespace {

// Distance from one box's left edge to the next, before the interface scale: at scale 1 the first
// box stands 145 to the right of the prize icon, the second 290.
constexpr float kBoxStep = 145;

// Items whose name says it all, shown without a count.
bool showsNameAlone(const std::string& id)
{
    return id == "p401" || id == "p402" || id == "p501" || id == "p502";
}

std::string countText(int count)
{
    // The longest int takes 11 characters, so with " x " and the terminator at most 15 of the 32
    // bytes are used.
    char text[32];
    std::snprintf(text, sizeof text, " x %d", count);
    return converToZRNumberAtlas(text);
}

eng::Point centreOf(const eng::Sprite* box, float upShare)
{
    // Holds only for boxes anchored at their left middle, as addPrizeBox makes them: the position
    // is then already at mid-height and only half the width is added.
    const eng::Size size = box->getContentSize();
    return box->getPosition() + eng::Point(size.width / 2, upShare * size.height);
}

}  // namespace

// Places are counted from prizeIcon_, so the icon must exist and have its final position first.
// Boxes and labels are appended to prizeBoxes_ and prizeLabels_; nothing is removed here.
void ClanWarSignupPage::addPrizeRow(const ClanWarIndexData& data)
{
    const float s = interfaceScale();
    const eng::Point origin = prizeIcon_->getPosition() + eng::Point(0, 10 * s * heightRatio());
    const auto placeAt = [&](float steps) { return origin + eng::Point(kBoxStep * steps * s, 0); };
    // Step 0 is the icon's own place. With two items the boxes stand at steps 1 and 2, the clan
    // points at 3 and the honour at 4.
    float steps = 1;
    for (const ClanWarPrize& prize : data.prizes) {
        addItemPrize(prize.id.c_str(), prize.count, placeAt(steps));
        ++steps;
    }
    // The joined string is a temporary that lives until the call returns, so addExtraPrize may use
    // its pointer but must not keep it.
    if (data.prizeScore > 0)
        addExtraPrize("soldier_h18.png", "公会积分+0", ("公会积分 + " + std::to_string(data.prizeScore)).c_str(),
                      placeAt(steps));
    // The honour's step does not depend on the points: with two items and no points it still
    // stands at 4, and 3 stays empty.
    if (data.prizeRank > 0)
        addExtraPrize("soldier_h19.png", "荣誉+0", ("荣誉 + " + std::to_string(data.prizeRank)).c_str(),
                      placeAt(steps + 1));
}

void ClanWarSignupPage::addItemPrize(const char* id, int count, const eng::Point& at)
{
    // The box comes before the lookup, so an unknown item still gets a box and a count, and both
    // lists stay in step.
    eng::Sprite* box = addPrizeBox("soldier_h.png", at);
    const eng::Dictionary* item = bagConfig_ ? bagConfig_->dictionaryForKey(id) : nullptr;
    if (!item) {
        eng::logError("clan-war sign-up: prize \"%s\" is not in the bag configuration; its box stays empty", id);
        addPrizeLabel(countText(count).c_str(), box);
        return;
    }
    // A missing picture, one that is not a string and an empty one all lead to the rune attempt
    // below.
    const auto* picture = dynamic_cast<const eng::String*>(item->objectForKey("picture"));
    if (picture && !picture->text().empty()) {
        eng::Sprite* icon = ScreenParts::frameSprite(picture->text().c_str());
        icon->setAnchorPoint(eng::Point(0, 0.5f));
        icon->setPosition(at);
        mainPage_->addChild(icon);
    } else if (ZRRuneSprite* rune = ZRRuneSprite::create(id)) {
        rune->setScale(0.8f);
        rune->setAnchorPoint(eng::Point(0.5f, 0.5f));
        // Runes are anchored at their centre, unlike the pictures, which share the box's
        // left-middle anchor and position.
        rune->setPosition(centreOf(box, 0));
        mainPage_->addChild(rune);
    } else {
        eng::logError("clan-war sign-up: prize \"%s\" has no picture; its box stays empty", id);
    }
    const std::string& name = item->valueForKey("name");
    addPrizeLabel((showsNameAlone(id) ? name : name + countText(count)).c_str(), box);
    if (item->valueForKey("type") != "soldier")
        return;
    // Only soldiers get this far; their stars show the level found for the item's "subType", and a
    // level of 0 or less shows none.
    const int level = BagItems::troopLevel(item->intForKey("subType"));
    if (level <= 0)
        return;
    if (ZRSoldierStar* stars = ZRSoldierStar::createWithCount(level)) {
        stars->setAnchorPoint(eng::Point(0.5f, 0.5f));
        // For a box 100 high the stars' centre is 35 above the middle, 15 below the top edge.
        stars->setPosition(centreOf(box, 0.35f));
        mainPage_->addChild(stars);
    }
}

void ClanWarSignupPage::addExtraPrize(const char* frame, const char* initial, const char* text, const eng::Point& at)
{
    eng::Sprite* box = addPrizeBox("soldier_h.png", at);
    eng::Sprite* picture = ScreenParts::frameSprite(frame);
    picture->setAnchorPoint(eng::Point(0, 0.5f));
    picture->setPosition(at);
    mainPage_->addChild(picture);
    // The initial text is replaced at once, so the label kept in prizeLabels_ shows the real
    // amount.
    addPrizeLabel(initial, box)->setString(text);
}

eng::Sprite* ClanWarSignupPage::addPrizeBox(const char* frame, const eng::Point& at)
{
    eng::Sprite* box = ScreenParts::frameSprite(frame);
    box->setAnchorPoint(eng::Point(0, 0.5f));
    box->setPosition(at);
    mainPage_->addChild(box);
    // Call order is row order here, and each box gets one label from its caller, so the same index
    // in prizeLabels_ belongs to this box.
    prizeBoxes_.push_back(box);
    return box;
}

ZRShadowLabel* ClanWarSignupPage::addPrizeLabel(const char* text, const eng::Sprite* box)
{
    // For a box 100 high the label's centre is 62 below the middle, which is 12 under the box's
    // lower edge.
    const eng::Point at = centreOf(box, 0) - eng::Point(0, 0.62f * box->getContentSize().height);
    ZRShadowLabel* label = pageLabel(text, 19, kRed, eng::Point(0.5f, 0.5f), at, mainPage_);
    label->setShadowOpacity(165);
    prizeLabels_.push_back(label);
    return label;
}
