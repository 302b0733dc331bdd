/*
 * Lays out a centred title, a one-line result and a home button when the layer is created. The
 * figures are read from the battle record once, in init, so the line does not follow later changes
 * of the record. A press on the button runs onHomePressed and then goHome, which looks up the
 * battle's controller at that moment and tells it that the battle has ended.
 */
#include "UI/ZRBattleEndLayer.h"

#include <cstdio>
#include <string>

#include "Activity/ZRBattleTouchDelegate.h"
#include "Data/ZRResourcesManager.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Scene/ZRBattleScene.h"
#include "UI/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/controls/Control.h"
#include "engine/label/LabelTTF.h"

namespace {

constexpr float kTitleFontSize = 36;
constexpr float kSummaryFontSize = 24;

}  // namespace

ZRBattleEndLayer* ZRBattleEndLayer::create(eng::Dictionary*)
{
    auto* layer = new ZRBattleEndLayer();
    return eng::autoreleasedOrNull(layer, layer->init());
}

bool ZRBattleEndLayer::init()
{
    if (!eng::Layer::init())
        return false;
    const eng::Point centre = VisibleArea::center();
    const float height = VisibleArea::getVisibleRect().size.height;
    if (eng::LabelTTF* title = eng::LabelTTF::create(Title, "", kTitleFontSize)) {
        // The title sits a fifth of the visible height above the centre and the button the same
        // distance below: 128 units each way for a height of 640.
        title->setPosition(eng::Point(centre.x, centre.y + height * 0.2f));
        addChild(title);
    }
    if (eng::LabelTTF* summary = eng::LabelTTF::create(summaryText(), "", kSummaryFontSize)) {
        summary->setPosition(centre);
        addChild(summary);
    }
    homeButton_ = ZRButton::createWithLabel(HomeButtonText, ButtonFont);
    // A missing button does not fail the layer: title and result still show, and getHomeButton()
    // stays null.
    if (!homeButton_) {
        eng::logError("ZRBattleEndLayer: no font %s for the home button", ButtonFont);
        return true;
    }
    homeButton_->setPosition(eng::Point(centre.x, centre.y - height * 0.2f));
    homeButton_->addTargetWithActionForControlEvents(this, eng::controlSelector(&ZRBattleEndLayer::onHomePressed),
                                                     eng::ControlEvent::TouchUpInside);
    addChild(homeButton_);
    return true;
}

std::string ZRBattleEndLayer::summaryText()
{
    const ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    // Four numbers of up to ten digits and about twenty bytes of UTF-8 text fit well within the
    // buffer.
    char text[128];
    std::snprintf(text, sizeof text, "★%u %u%% 金币 %u 圣水 %u", record->getDestroyStar(), record->getDestroyPercent(),
                  record->getRobGold(), record->getRobElixir());
    return text;
}

void ZRBattleEndLayer::goHome()
{
    // The cast gives null when the map scene is not a battle, and the press then does nothing.
    auto* scene = dynamic_cast<ZRBattleScene*>(ZRResourcesManager::getInstance()->getMapScene());
    if (ZRBattleTouchDelegate* controller = scene ? scene->getBattleTouchDelegate() : nullptr)
        controller->battleEnd();
}

void ZRBattleEndLayer::onHomePressed(eng::Object*, unsigned)
{
    goHome();
}
