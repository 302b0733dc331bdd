/*
 * Keeps the one tutorial manager, rewinds an interrupted tutorial to a step it can restart from,
 * and drives the shared dialog's texts, arrow, tip and spotlight. The step is read from
 * ZRResourcesManager at each use and has no copy in a field, so a stored step counts from the next
 * call on. Touches come in two ways: those the dialog claims arrive as onDialogTouchBegan, those
 * it lets through as checkGuideOnBtnClicked. The pointer code depends on order: the spotlight
 * comes before anything measured from its hole, and the arrow before the tip that stands on it.
 */
#include "UI/Tutorial/ZRGuideManager.h"

#include "Building/ZRMapBuilding.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRSound.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRMapObjectManager.h"
#include "Map/ZRScrollLayer.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Scene/ZRHomeScene.h"
#include "Scene/ZRMapScene.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Tutorial/ZRGuideDialog.h"
#include "UI/Tutorial/ZRGuideP1.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr const char* kStoryMusic = "music/background-battle.mp3";

} // namespace

ZRGuideManager* ZRGuideManager::instance_ = nullptr;

ZRGuideManager* ZRGuideManager::getInstance()
{
    if (!instance_) {
        // Assigned before init() runs, so a getInstance() call made during init() finds this
        // object instead of starting a second one.
        instance_ = new ZRGuideManager();
        if (!instance_->init())
            eng::logError("ZRGuideManager: the tutorial layer failed to initialise");
    }
    return instance_;
}

ZRGuideManager::~ZRGuideManager()
{
    if (instance_ == this)
        instance_ = nullptr;
    eng::NotificationCenter::getInstance().removeAllObservers(this);
}

bool ZRGuideManager::init()
{
    if (!eng::Layer::init())
        return false;
    dialogLayer_ = ZRGuideDialog::create();
    if (!dialogLayer_)
        return false;
    dialogLayer_->setVisible(false);
    dialogLayer_->setDialogDelegate(this);
    // The blocker takes touches even while the dialog is invisible. This rectangle lets the game
    // be played until a step clears the list and sets its own.
    dialogLayer_->addEnableRect(VisibleArea::getVisibleRect());
    addChild(dialogLayer_);
    if (step() > kLastTutorialStep)
        hide();
    return true;
}

int ZRGuideManager::step()
{
    return ZRResourcesManager::getInstance()->getGuideStep();
}

void ZRGuideManager::storeStep(int step)
{
    ZRResourcesManager::getInstance()->setGuideStep(step);
}

void ZRGuideManager::hide()
{
    setVisible(false);
}

void ZRGuideManager::show()
{
    setVisible(true);
}

// Rewinds a half-done step to the start of its phase, because what was on screen then is gone. The
// order of the tests matters: a player who left at step 23 is set back to 22 and then, if there is
// already a second builder, sent on to 24. Steps 8 to 17 are left alone in a battle, where they
// are still under way.
void ZRGuideManager::checkGuide()
{
    if (step() > kLastGuidedStep) {
        hide();
        return;
    }
    if (step() >= 0 && step() <= 3)
        storeStep(1);
    if (step() == 5 || step() == 6)
        storeStep(4);
    if (step() >= 8 && step() <= 17 && !inBattle_)
        storeStep(7);
    if (step() == 23)
        storeStep(22);
    if (step() >= 29 && step() <= 31)
        storeStep(27);
    // The cast makes a negative count huge, so -1 also passes as more than one builder.
    if (step() == 22 && static_cast<unsigned>(ZRResourcesManager::getInstance()->getTotalBuilder()) > 1)
        storeStep(24);
    if (step() <= 2)
        playBackgroundMusicByPath(kStoryMusic, false);
    // updateSelectedUnit acts only at steps 11 and 15, which belong to the battle. Registering
    // here works because the same manager lives on from the home base into the battle.
    eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&ZRGuideManager::updateSelectedUnit),
                                                       NOTIFICATION_TAG_BATTLE_SELECT_UNIT_UPDATE);
    showGuide();
}

void ZRGuideManager::onDialogTouchBegan(eng::Touch*)
{
    const int current = step();
    // Goes by the step alone, not by the in-battle flag: once openAttackTip() has stored step 7, a
    // claimed tap counts as a battle tap even on the home base.
    if (current >= 7 && current <= 17)
        tapBattleStep(current);
    else
        tapHomeStep(current);
}

// The tutorial moves on when the touch begins, so nothing is left to do at its end.
void ZRGuideManager::onDialogTouchEnded(eng::Touch*)
{
}

void ZRGuideManager::checkGuideOnBtnClicked()
{
    const int current = step();
    if (current == 22)
        storeStep(23);
    else if (current == 11 || current == 15)
        checkTroopUsedUp();
}

void ZRGuideManager::updateSelectedUnit(eng::Object*)
{
    // Without this test, a count update arriving at step 22 would pass for a press of the shop
    // button and store step 23.
    if (step() == 11 || step() == 15)
        checkGuideOnBtnClicked();
}

// --- Display helpers --------------------------------------------------------------------------

void ZRGuideManager::lineUp(const char* line1, const char* line2, const char* line3)
{
    dialogLayer_->getLine1()->setString(line1 ? line1 : "");
    dialogLayer_->getLine2()->setString(line2 ? line2 : "");
    dialogLayer_->getLine3()->setString(line3 ? line3 : "");
}

// The arrow, tip and hand stay as they were, and so does the manager's own visibility. With a side
// other than 1 or 2 the lines keep their earlier positions and the box its earlier flip. Only the
// low eight bits of dim count: 256 gives 0.
void ZRGuideManager::showDialog(const char* line1, const char* line2, const char* line3, int dim, int side)
{
    lineUp(line1, line2, line3);
    dialogLayer_->setVisible(true);
    dialogLayer_->getLeftPortrait()->setVisible(false);
    dialogLayer_->getRightPortrait()->setVisible(false);
    dialogLayer_->setOpacity(static_cast<unsigned char>(dim & 0xff));
    dialogLayer_->getBox()->setVisible(true);
    if (side == 1) {
        dialogLayer_->getBox()->setFlipX(false);
        dialogLayer_->getLeftPortrait()->setVisible(true);
        dialogLayer_->resetLabelPosition();
    } else if (side == 2) {
        dialogLayer_->getBox()->setFlipX(true);
        dialogLayer_->getRightPortrait()->setVisible(true);
        dialogLayer_->resetLabelPosition1();
    }
    // From here every touch is claimed as a tap. A caller whose step needs a control pressed has
    // to add its rectangle after this call, as openAttackTip() does.
    dialogLayer_->removeAllEnableRect();
}

void ZRGuideManager::showDialogBuilding(const char* line1, const char* line2, const char* line3, int dim, int type,
                                        int skipStep)
{
    introduceBuilding(line1, line2, line3, dim, type, skipStep, false);
}

void ZRGuideManager::showDialogBuilding1(const char* line1, const char* line2, const char* line3, int dim, int type,
                                         int skipStep)
{
    introduceBuilding(line1, line2, line3, dim, type, skipStep, true);
}

// Shows the manager but not the dialog layer or its box, which must already be visible. The text
// is laid out for the side the portrait stands on.
void ZRGuideManager::introduceBuilding(const char* line1, const char* line2, const char* line3, int dim, int type,
                                       int skipStep, bool rightSide)
{
    show();
    lineUp(line1, line2, line3);
    dialogLayer_->resetLabelPosition();
    dialogLayer_->setOpacity(static_cast<unsigned char>(dim & 0xff));
    dialogLayer_->getLeftPortrait()->setVisible(!rightSide);
    dialogLayer_->getRightPortrait()->setVisible(rightSide);
    dialogLayer_->getTipBox()->setVisible(false);
    dialogLayer_->getBox()->setFlipX(rightSide);
    if (rightSide)
        dialogLayer_->resetLabelPosition1();
    else
        dialogLayer_->resetLabelPosition();
    dialogLayer_->removeAllEnableRect();
    pointAtBuilding(type, skipStep);
}

// The arrow belongs to the building itself, so the dialog's own is hidden. When there is no such
// building, the skipped-to step is shown from within this call; skipStep must therefore not lead
// back here for the same missing type, or the calls would never end.
void ZRGuideManager::pointAtBuilding(int type, int skipStep)
{
    if (ZRMapBuilding* building = firstBuilding(shownMapScene(), type)) {
        building->showArrow(step());
        dialogLayer_->getArrow()->setVisible(false);
        return;
    }
    storeStep(skipStep);
    showGuide();
}

void ZRGuideManager::hideDialogBuilding(int type)
{
    if (ZRMapBuilding* building = firstBuilding(runningMapScene(), type))
        building->hideArrow();
}

void ZRGuideManager::moveScrollView(const ZRMapCoordinate& tile, float zoom, float seconds)
{
    ZRMapScene* scene = runningMapScene();
    ZRMapLayer* layer = scene ? scene->getMapLayer() : nullptr;
    ZRScrollLayer* scroll = layer ? layer->getScrollLayer() : nullptr;
    if (!scroll) {
        eng::logWarning("ZRGuideManager: no map to move to tile (%d, %d)", tile.x, tile.y);
        return;
    }
    const eng::Point centre = layer->coordinateToPosition(tile);
    scroll->setZoomScale(zoom);
    // Read back after the zoom is set, since the offset has to fit the scale now in force. A tile
    // at (400, 300) with a scale of 0.5 gives the offset (-100, -75).
    const float k = scroll->getScale();
    const eng::Point offset(-centre.x * k * 0.5f, -centre.y * k * 0.5f);
    if (seconds > 0)
        scroll->setContentOffsetInDuration(offset, seconds);
    else
        scroll->setContentOffset(offset, false);
}

// hideAll() also hides the dialog layer, so it is made visible again at the end with the story on
// it. The dialog owns the pages and storyPages_ only points at them: code that removes them
// elsewhere must null the pointer, or the next opening would use a destroyed object.
void ZRGuideManager::showGuideFromPageLayer(int)
{
    dialogLayer_->hideAll();
    // A story already open gives way to the new one: two would stack their pages.
    if (storyPages_)
        storyPages_->removeFromParentAndCleanup(true);
    storyPages_ = ZRGuideP1::create();
    if (storyPages_)
        dialogLayer_->addChild(storyPages_);
    dialogLayer_->setVisible(true);
    dialogLayer_->removeAllEnableRect();
}

// --- Pointers ---------------------------------------------------------------------------------

void ZRGuideManager::darkenAround(float width, float height, const eng::Point& corner)
{
    dialogLayer_->onSetSpriteAndPosition(width, height, corner);
}

// The hole node is not in the scene, so its position is still the window point given to
// darkenAround(). Call that first, or this returns the hole of an earlier step, or a default
// rectangle if there was none.
eng::Rect ZRGuideManager::holeRect() const
{
    const eng::LayerColor* hole = dialogLayer_->getHoleNode();
    if (!hole)
        return eng::Rect();
    return eng::Rect(hole->getPosition().x, hole->getPosition().y, hole->getContentSize().width,
                     hole->getContentSize().height);
}

// With a hole at (100, 50) of 200 by 100, an up of 1 puts the tip's bottom middle at (200, 150),
// on the hole's top edge. The width is in design points and is scaled here.
void ZRGuideManager::showHoleTip(const char* text, float up, float width)
{
    const eng::Rect hole = holeRect();
    const float s = interfaceScale();
    dialogLayer_->showTipText(text, eng::Point(hole.origin.x + 0.5f * hole.size.width, hole.origin.y + up * hole.size.height),
                              eng::Size(width * s, 60 * s));
}

void ZRGuideManager::showPointerOnly()
{
    dialogLayer_->setVisible(true);
    dialogLayer_->getArrow()->setVisible(true);
    dialogLayer_->getBox()->setVisible(false);
    dialogLayer_->getLeftPortrait()->setVisible(false);
    dialogLayer_->getRightPortrait()->setVisible(false);
    // Turns off the layer's own dimming, so that a spotlight is not darkened twice.
    dialogLayer_->setOpacity(0);
}

void ZRGuideManager::showArrowTip(const char* text, float width)
{
    const float s = interfaceScale();
    const eng::Sprite* arrow = dialogLayer_->getArrow();
    dialogLayer_->showTipText(text, arrow->getPosition() + eng::Point(0, arrow->getContentSize().height),
                              eng::Size(width * s, 60 * s));
}

// The sprite is made only to be measured and is never added to a parent. With the anchor (1, 0),
// the position (1000, 10) and a 150 by 120 frame, the rectangle starts at (850, 10). Without the
// frame it has no size.
eng::Rect ZRGuideManager::buttonTemplate(const eng::Point& anchor, const eng::Point& position)
{
    eng::Sprite* button = eng::Sprite::createWithSpriteFrameName(kButtonTemplateFrame);
    const eng::Size size = button ? button->getContentSize() : eng::Size();
    if (!button)
        eng::logWarning("ZRGuideManager: no frame %s to place the button pointers by", kButtonTemplateFrame);
    return eng::Rect(position.x - anchor.x * size.width, position.y - anchor.y * size.height, size.width, size.height);
}

void ZRGuideManager::openHallTip()
{
    const float s = interfaceScale();
    const eng::Point position = VisibleArea::rightBottom() + eng::Point(-14 * s, 10 * s);
    const eng::Rect button = buttonTemplate(eng::Point(1, 0), position);
    dialogLayer_->removeAllEnableRect();
    dialogLayer_->addEnableRect(button);
    showPointerOnly();
    // At scale 1 the hole starts 152.25 left of and 22 below the button's lower-right corner, so
    // it reaches 8.75 past the right edge of the visible area and 12 below its bottom. Only the
    // button's rectangle lets touches through, not the whole hole.
    darkenAround(175 * s, 175 * s, position + eng::Point(-175 * s * 0.87f, -22 * s));
    const eng::Rect hole = holeRect();
    dialogLayer_->getArrow()->setPosition(
        eng::Point(hole.origin.x + 0.5f * button.size.width + 22 * s, hole.origin.y + button.size.height));
    showArrowTip("打开统帅大厅", 180);
}

void ZRGuideManager::openAttackTip()
{
    const float s = interfaceScale();
    struct Placement {
        eng::Point arrow;
        eng::Point hole;
    };
    // In the order of screenShape(), which returns 1 to 3. At scale 1 the first entry puts the
    // hole from (155, 50) to (411, 306) off the centre, with the arrow 2 points from its middle
    // each way.
    const Placement placements[] = {
        {{285, 180}, {155, 50}},
        {{285, 135}, {155, 0}},
        {{285, 100}, {150, -50}},
    };
    const Placement& placement = placements[screenShape() - 1];
    dialogLayer_->getArrow()->setPosition(VisibleArea::center() + placement.arrow * s);
    darkenAround(256 * s, 256 * s, VisibleArea::center() + placement.hole * s);
    showDialog("首领，请速度发起进攻，", "消灭敌军势力！！！", "", 0, 1);
    dialogLayer_->removeAllEnableRect();
    dialogLayer_->addEnableRect(holeRect());
    showArrowTip("请点击攻击", 150);
    storeStep(7);
}

// A height of 768 gives 1, 720 (0.94) gives 2 and 640 (0.83) gives 3. A height above 768 also
// gives 2.
int ZRGuideManager::screenShape()
{
    const float r = VisibleArea::getVisibleRect().size.height / 768.0f;
    if (r == 1)
        return 1;
    return r >= 0.85f ? 2 : 3;
}

// --- Leaving a battle -------------------------------------------------------------------------

void ZRGuideManager::detach()
{
    resumePausedBattle();
    // Without cleanup, the actions running on the manager and its children are kept for the next
    // time it is attached.
    removeFromParentAndCleanup(false);
}

void ZRGuideManager::resumePausedBattle()
{
    // Tests the flag so that a pause made by anything other than the lesson is not undone here.
    if (!instance_ || !instance_->pausedBattle_)
        return;
    instance_->pausedBattle_ = false;
    eng::Director::getInstance()->resume();
}

// --- Scenes and buildings ---------------------------------------------------------------------

ZRMapScene* ZRGuideManager::shownMapScene() const
{
    return ZRResourcesManager::getInstance()->getMapScene();
}

ZRMapScene* ZRGuideManager::runningMapScene() const
{
    return dynamic_cast<ZRMapScene*>(eng::Director::getInstance()->getRunningScene());
}

ZRHomeScene* ZRGuideManager::runningHomeScene() const
{
    return dynamic_cast<ZRHomeScene*>(eng::Director::getInstance()->getRunningScene());
}

// Accepts a null scene, so callers can pass on the result of a scene lookup unchecked. Null also
// comes back when the list is missing or empty.
ZRMapBuilding* ZRGuideManager::firstBuilding(ZRMapScene* scene, int type) const
{
    ZRMapObjectManager* objects = scene ? scene->getObjectManager() : nullptr;
    eng::Array* buildings = objects ? objects->getBuildingByType(type) : nullptr;
    if (!buildings || buildings->count() == 0)
        return nullptr;
    return dynamic_cast<ZRMapBuilding*>(buildings->objectAtIndex(0));
}
