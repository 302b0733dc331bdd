/*
 * Stacks four container layers over the map and runs the modal screens, the dimming, the buy page
 * and the loading layers in them. Work arrives mostly as posted notifications: a small handler
 * casts the posted object and passes it to the public operation of that tag. currentModal_ is the
 * shared state behind the modal and buy page operations, and the dimming is faded along with it.
 * Observers and the two overlays are taken up in onEnter() and given up when the exit transition
 * starts, with onExit() and the destructor repeating the removal of the observers.
 */
#include "UI/Kit/UILayer.h"

#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRLoadingLayer.h"
#include "UI/Kit/ZRMessageScreenOutput.h"
#include "UI/Kit/ZROverLayer.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

namespace {

constexpr float ModalSeconds = 0.2f;
constexpr unsigned char DimOpacity = 150;
constexpr float ModalStartScale = 0.1f;

// Shared by all roots and null until a module installs its creator. initUI() reads it once, so a
// creator installed later has no effect on a root already built.
UILayer::DisplayCreator displayCreators[UILayer::DISPLAY_COUNT] = {};

// Indexed by Display, so the names must keep the order of that enum.
const char* const displayNames[UILayer::DISPLAY_COUNT] = {
    "HomeUILayer", "ZRFriendHomeUILayer", "BattleUILayer", "ZRBattleReplayUILayer"};

// Several states share a display: raid, campaign and clan war all give DISPLAY_BATTLE. When it
// returns false, the output is left unwritten and must not be read.
bool displayOfState(ZR_MAP_SCENE_STATE state, UILayer::Display& display)
{
    switch (state) {
    case ZR_MAP_SCENE_STATE_HOME: display = UILayer::DISPLAY_HOME; return true;
    case ZR_MAP_SCENE_STATE_VISIT:
    case ZR_MAP_SCENE_STATE_CLAN_WAR_VISIT: display = UILayer::DISPLAY_FRIEND_HOME; return true;
    case ZR_MAP_SCENE_STATE_RAID:
    case ZR_MAP_SCENE_STATE_CAMPAIGN:
    case ZR_MAP_SCENE_STATE_CLAN_WAR: display = UILayer::DISPLAY_BATTLE; return true;
    case ZR_MAP_SCENE_STATE_REPLAY: display = UILayer::DISPLAY_BATTLE_REPLAY; return true;
    default: return false;
    }
}

// The overlays are made once per scene; one still held by a screen that is leaving is taken
// from it first.
template <typename Overlay>
Overlay* freeInstance()
{
    Overlay* overlay = Overlay::getInstance();
    if (overlay && overlay->getParent()) {
        overlay->removeFromParent();
        // The removal may have destroyed the overlay, so the old pointer is not used again and the
        // instance is asked for anew.
        overlay = Overlay::getInstance();
    }
    return overlay;
}

} // namespace

void UILayer::setDisplayCreator(Display display, DisplayCreator creator)
{
    if (display >= 0 && display < DISPLAY_COUNT)
        displayCreators[display] = creator;
}

UILayer* UILayer::create(ZR_MAP_SCENE_STATE state)
{
    auto* layer = new UILayer();
    // The order matters: initUI() adds to interfaceLayer_, which init() makes, and is skipped when
    // init() fails.
    return eng::autoreleasedOrNull(layer, layer->init() && layer->initUI(state));
}

UILayer::~UILayer()
{
    removeAllObserver();
}

bool UILayer::init()
{
    if (!eng::Layer::init())
        return false;
    interfaceLayer_.reset(eng::Layer::create());
    popupLayer_.reset(eng::Layer::create());
    // Starts fully transparent; fadeDimTo() changes only the opacity.
    dimLayer_.reset(eng::LayerColor::create(eng::Color4B(0, 0, 0, 0)));
    modalLayer_.reset(eng::Layer::create());
    const eng::Rect visible = VisibleArea::getVisibleRect();
    dimLayer_->setContentSize(visible.size);
    dimLayer_->setPosition(VisibleArea::leftBottom());
    // The four are added without a z order of their own, so the order of these calls decides what
    // covers what. The dimming has to come after the display and the popups but before the modal
    // layer, or it would darken the modal too.
    addChild(interfaceLayer_.get());
    addChild(popupLayer_.get());
    addChild(dimLayer_.get());
    addChild(modalLayer_.get());
    return true;
}

bool UILayer::initUI(ZR_MAP_SCENE_STATE state)
{
    Display display;
    if (!displayOfState(state, display)) {
        eng::logError("UILayer: no display for scene state %d", static_cast<int>(state));
        return false;
    }
    DisplayCreator creator = displayCreators[display];
    eng::Node* shown = creator ? creator() : nullptr;
    if (shown)
        interfaceLayer_->addChild(shown);
    else if (creator)
        eng::logError("UILayer: the display %s cannot be made", displayNames[display]);
    else
        // A display this build does not carry yet: the map shows without it.
        eng::logWarning("UILayer: the display %s is not part of this build", displayNames[display]);
    ZROverLayer::removeRecordedOverLayer();
    return true;
}

void UILayer::onEnter()
{
    eng::Layer::onEnter();
    popups_ = freeInstance<ZRPopupPanelLayer>();
    // The z order of 100 keeps the overlay above the four containers. The member is a plain
    // pointer, good only while the overlay is a child here.
    if (popups_)
        addChild(popups_, OverlayZOrder);
    messages_ = freeInstance<ZRMessageScreenOutput>();
    if (messages_)
        addChild(messages_, OverlayZOrder);
    // Comes last, so that a tag heard by this root finds both overlays in place.
    initAllObserver();
}

void UILayer::onEnterTransitionDidFinish()
{
    eng::Layer::onEnterTransitionDidFinish();
    // Observing began in onEnter(), so a modal may have been opened during the transition; it is
    // closed here.
    hideOnShowModalLayer();
}

void UILayer::onExitTransitionDidStart()
{
    // Removing them destroys them, so the next scene gets fresh ones.
    if (popups_ && popups_->getParent() == this)
        removeChild(popups_);
    // Cleared even when the overlay has another parent by now. In that case freeInstance() of
    // another root may have taken it, and it is left where it is.
    popups_ = nullptr;
    if (messages_ && messages_->getParent() == this)
        removeChild(messages_);
    messages_ = nullptr;
    removeAllObserver();
    hideOnShowModalLayer();
    eng::Layer::onExitTransitionDidStart();
}

void UILayer::onExit()
{
    // A scene torn down without its exit transition still stops every observation.
    removeAllObserver();
    eng::Layer::onExit();
}

void UILayer::addToInterFaceLayer(eng::Node* node)
{
    if (node)
        interfaceLayer_->addChild(node, 0);
}

void UILayer::addToPopupLayer(eng::Node* node)
{
    if (node)
        popupLayer_->addChild(node, 0);
}

void UILayer::addToModalLayer(eng::Node* node)
{
    if (node)
        modalLayer_->addChild(node, 0);
}

void UILayer::fadeDimTo(unsigned char opacity)
{
    // A fade still running would go on changing the opacity against the new one.
    dimLayer_->stopAllActions();
    dimLayer_->runAction(eng::FadeTo::create(ModalSeconds, opacity));
}

void UILayer::showModalLayer(eng::Layer* layer)
{
    if (!layer) {
        eng::logError("UILayer: no modal screen to show");
        return;
    }
    // The layer may be the current modal itself, held by nothing but currentModal_ and its parent.
    // Closing it below would then free it before it is shown again.
    eng::RetainPtr<eng::Layer> keep(layer);
    if (ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance())
        popups->hideBuildingMenu(nullptr);
    // The previous modal goes first, so that its fade-out does not undo the new dimming.
    if (currentModal_)
        hideModalLayer(currentModal_.get());
    // Tested after the close, because a current modal shown again has a parent until then. A layer
    // refused here leaves the previous modal closed and the dimming fading out.
    if (layer->getParent()) {
        eng::logError("UILayer: modal screen %lu is shown elsewhere already", layer->objectId());
        return;
    }
    fadeDimTo(DimOpacity);
    currentModal_.reset(layer);
    // The screen grows from a tenth of its size to full size in 0.2 seconds, the same time as the
    // dimming takes.
    layer->setScale(ModalStartScale);
    modalLayer_->addChild(layer, 0);
    layer->runAction(eng::ScaleTo::create(ModalSeconds, 1.0f));
}

void UILayer::hideModalLayer(eng::Node* layer)
{
    fadeDimTo(0);
    // The reference moves to a local before the removal. Anything that the leaving layer triggers
    // then finds no current modal, and the layer, often passed as a bare pointer from
    // currentModal_, lives until the end of this call.
    eng::RetainPtr<eng::Layer> current(std::move(currentModal_));
    if (layer)
        layer->removeFromParent();
}

void UILayer::hideOnShowModalLayer()
{
    if (currentModal_)
        hideModalLayer(currentModal_.get());
}

// Closes the current modal whatever page is given, unlike hideModalLayer(), which removes only the
// node it is handed. A null page is allowed.
void UILayer::hideModalLayerWithBuyShop(eng::Node* page)
{
    fadeDimTo(0);
    if (page)
        page->removeFromParent();
    eng::RetainPtr<eng::Layer> current(std::move(currentModal_));
    if (current)
        current->removeFromParent();
}

void UILayer::showBuyLayerOtherMode(eng::Node* page)
{
    if (!page || !currentModal_) {
        eng::logError("UILayer: a buy page needs a page and an open modal screen");
        return;
    }
    const float windowWidth = eng::Director::getInstance()->getWinSize().width;
    const eng::Point start = page->getPosition();
    // The page starts one window width to the right of its position and ends at x = 0: in a window
    // 960 wide, a page at x = 0 begins at 960 and slides back. Its y does not change.
    page->setPosition(eng::Point(start.x + windowWidth, start.y));
    // The tag is how hideBuyLayerOtherMode() and removeBuyLayer() find the page again, as no
    // member points to it.
    currentModal_->addChild(page, 0, BuyPageTag);
    page->runAction(eng::MoveTo::create(ModalSeconds, eng::Point(0, start.y)));
}

void UILayer::hideBuyLayerOtherMode()
{
    eng::Node* page = currentModal_ ? currentModal_->getChildByTag(BuyPageTag) : nullptr;
    if (!page)
        return;
    const float windowWidth = eng::Director::getInstance()->getWinSize().width;
    page->runAction(eng::MoveBy::create(ModalSeconds, eng::Point(windowWidth, 0)));
    // The delay equals the length of the slide, so the page is removed only once it has moved out.
    // The sequence runs on the modal, not on the page that it removes.
    currentModal_->runAction(eng::Sequence::create(
        {eng::DelayTime::create(ModalSeconds), eng::CallFunc::create(this, eng::selector(&UILayer::removeBuyLayer))}));
}

void UILayer::removeBuyLayer()
{
    // The modal may have been closed since the removal was scheduled.
    if (currentModal_)
        currentModal_->removeChildByTag(BuyPageTag);
}

void UILayer::showLoadingLayer()
{
    // Each call adds another layer, so two shows need two hides. No tag is passed here;
    // hideLoadingLayer() relies on the layer carrying LoadingTag.
    if (ZRLoadingLayer* loading = ZRLoadingLayer::create())
        addChild(loading, OverlayZOrder);
}

void UILayer::hideLoadingLayer()
{
    removeChildByTag(ZRLoadingLayer::LoadingTag);
}

void UILayer::showMessageByText(eng::Object* text)
{
    // The cast gives null for a null object or one that is no string, and nothing is shown then.
    auto* string = dynamic_cast<eng::String*>(text);
    ZRMessageScreenOutput* messages = ZRMessageScreenOutput::getInstance();
    if (string && messages)
        messages->pushMessage(string->text().c_str());
}

void UILayer::showBroadcastMsg()
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    if (store->getPendingNotifyData().empty())
        return;
    const char* text = jsonReadString(store->pendingNotifyDataForKey(NOTIFYS_DATA_BROADCAST), "text");
    ZRMessageScreenOutput* messages = ZRMessageScreenOutput::getInstance();
    // A missing text and an empty one are both dropped.
    if (text && *text && messages)
        messages->pushBoardcastMessage(text);
}

void UILayer::initAllObserver()
{
    struct Observation {
        const char* tag;
        void (UILayer::*handler)(eng::Object*);
    };
    // The toast tag is heard by the toast overlay itself, which is on stage with this root;
    // hearing it here too would show every toast twice.
    const Observation observations[] = {
        {"NOTIFICATION_TAG_UI_SHOW_SETTING_LAYER", &UILayer::onShowModalPosted},
        {"NOTIFICATION_TAG_UI_SHOW_TASK_LAYER", &UILayer::onShowModalPosted},
        {"NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER", &UILayer::onShowModalPosted},
        {"NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER", &UILayer::onCloseModalPosted},
        {"NOTIFICATION_TAG_SHOP_SELECT_ITEM", &UILayer::onHideOnShowPosted},
        {"NOTIFICATION_TAG_UI_HIDE_ON_SHOW_MODAL", &UILayer::onHideOnShowPosted},
        {"NOTIFICATION_TAG_UI_SHOW_FIRSTCHARGE_LAYER", &UILayer::onShowModalPosted},
        {"NOTIFICATION_TAG_UI_SHOW_LODADING_LAYER", &UILayer::onShowLoadingPosted},
        {"NOTIFICATION_TAG_UI_HIDE_LODADING_LAYER", &UILayer::onHideLoadingPosted},
        {"NOTIFICATION_TAG_UI_SHOW_BUY_LAYER_OTHERMODE", &UILayer::onShowBuyPosted},
        {"NOTIFICATION_TAG_UI_HIDE_BUY_LAYER_OTHERMODE", &UILayer::onHideBuyPosted},
        {"NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER_WITHBUYSHOP", &UILayer::onCloseWithBuyPosted},
        {"NOTIFICATION_TAG_UI_SHOW_BAG_LAYER", &UILayer::onShowModalPosted},
        {"NOTIFICATION_TAG_BROADCAST", &UILayer::onBroadcastPosted},
    };
    eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
    // Every entry is registered with this root as the observer, which lets removeAllObserver()
    // drop them all in one call. A new tag needs only a row in the table.
    for (const Observation& observation : observations)
        centre.addObserver(this, eng::selector(observation.handler), observation.tag);
}

// Runs up to three times as a root goes away, so it must tolerate having nothing left to remove.
void UILayer::removeAllObserver()
{
    eng::NotificationCenter::getInstance().removeAllObservers(this);
}

void UILayer::onShowModalPosted(eng::Object* layer)
{
    // An object that is no layer becomes null here; showModalLayer() logs it and leaves the open
    // modal alone.
    showModalLayer(dynamic_cast<eng::Layer*>(layer));
}

void UILayer::onCloseModalPosted(eng::Object* layer)
{
    hideModalLayer(dynamic_cast<eng::Node*>(layer));
}

void UILayer::onHideOnShowPosted(eng::Object*)
{
    hideOnShowModalLayer();
}

void UILayer::onShowLoadingPosted(eng::Object*)
{
    showLoadingLayer();
}

void UILayer::onHideLoadingPosted(eng::Object*)
{
    hideLoadingLayer();
}

void UILayer::onShowBuyPosted(eng::Object* page)
{
    showBuyLayerOtherMode(dynamic_cast<eng::Node*>(page));
}

void UILayer::onHideBuyPosted(eng::Object*)
{
    hideBuyLayerOtherMode();
}

void UILayer::onCloseWithBuyPosted(eng::Object* page)
{
    // A posted object that is no node becomes null, and the current modal is closed all the same.
    hideModalLayerWithBuyShop(dynamic_cast<eng::Node*>(page));
}

void UILayer::onBroadcastPosted(eng::Object*)
{
    // The posted object is ignored: the text comes from the player store, so the push has to be
    // stored before the tag is posted.
    showBroadcastMsg();
}
