/*
 * Forwards a sign-up page's clicks and server replies to the ClanWarSignupPage it holds, adding
 * only the surrounding layer, its touch handling and a loading indicator. The constructor gives
 * the page a table of callbacks into this layer, and each of those handlers passes the event
 * straight back to the page. initWithSize builds the rules page, then the main page, and sends the
 * index request at the end. indexLoaded_ records that the page accepted the reply, which tells
 * onEnter whether an indicator is still wanted.
 */
#include "UI/ClanWar/ZRGroupAttackLayer.h"

#include "Data/ZRResourcesManager.h"
#include "Widget/ZRLoadingSprite.h"
#include "engine/scene/Director.h"

namespace {

// Runs from the constructor's initializer list, when the layer is not yet complete. Storing its
// address and its member pointers is fine at that point, but nothing here may call into the page.
ClanWarPageActions actionsOf(ZRGroupAttackLayer* page)
{
    ClanWarPageActions actions;
    actions.target = page;
    actions.checkBattle = eng::controlSelector(&ZRGroupAttackLayer::onCheckBattleClicked);
    actions.signUp = eng::controlSelector(&ZRGroupAttackLayer::onSignUpClicked);
    actions.reChoose = eng::controlSelector(&ZRGroupAttackLayer::onReChoicePlaceClicked);
    actions.moreRules = eng::controlSelector(&ZRGroupAttackLayer::onMoreRuleTipsClicked);
    actions.back = eng::controlSelector(&ZRGroupAttackLayer::onBackBattleLayerClicked);
    actions.selectPlace = dialogCallback(&ZRGroupAttackLayer::onSelectBattlePlaceClicked);
    actions.cancelReply = responseSelector(&ZRGroupAttackLayer::refreshMyGroupBattleDataResult);
    actions.entryReply = responseSelector(&ZRGroupAttackLayer::resultOfEntryBattle);
    return actions;
}

}  // namespace

ZRGroupAttackLayer* ZRGroupAttackLayer::create(const eng::Size& size)
{
    auto* page = new ZRGroupAttackLayer();
    return eng::autoreleasedOrNull(page, page->initWithSize(size));
}

ZRGroupAttackLayer::ZRGroupAttackLayer() : page_(ClanWarPageLook::attackWindow(), actionsOf(this)) {}

ZRGroupAttackLayer::~ZRGroupAttackLayer() = default;

bool ZRGroupAttackLayer::initWithSize(const eng::Size& size)
{
    if (!eng::Layer::init())
        return false;
    pageSize_ = size;
    setTouchEnabled(true);
    // Rules before main: createBattleLayer sends the index request, so both pages are built by the
    // time a reply can be handled.
    createBattleInfoLayer();
    createBattleLayer();
    return true;
}

void ZRGroupAttackLayer::onEnter()
{
    eng::Layer::onEnter();
    // A layer can enter more than once. The flag stops a new indicator after the index came, and
    // the tag lookup stops a second one while the first is still waiting.
    if (indexLoaded_ || getChildByTag(kLoadingTag))
        return;
    if (ZRLoadingSprite* loading = ZRLoadingSprite::create()) {
        const eng::Size window = eng::Director::getInstance()->getWinSize();
        loading->setAnchorPoint(eng::Point(0.5f, 0.5f));
        loading->setPosition(eng::Point(window.width / 2, window.height / 2));
        addChild(loading, 10, kLoadingTag);
    }
}

bool ZRGroupAttackLayer::touchBegan(eng::Touch*)
{
    return true;
}

void ZRGroupAttackLayer::registerWithTouchDispatcher()
{
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

void ZRGroupAttackLayer::createBattleInfoLayer()
{
    eng::Layer* rules = eng::Layer::create();
    addChild(rules);
    page_.buildRulesPage(rules);
    page_.showRules(false);
}

void ZRGroupAttackLayer::createBattleLayer()
{
    eng::Layer* main = eng::Layer::create();
    addChild(main);
    page_.buildMainPage(main);
    main->setVisible(true);
    // Sent during init, before the layer has entered. Should the reply be accepted first, removing
    // the indicator does nothing and indexLoaded_ then keeps onEnter from adding one.
    getGroupBattleDataById(static_cast<int>(ZRResourcesManager::getInstance()->getGroupId()),
                           &ZRGroupAttackLayer::getMyGroupBattleDataResult);
}

void ZRGroupAttackLayer::getGroupBattleDataById(int clanId, void (ZRGroupAttackLayer::*handler)(json_t&))
{
    page_.requestIndex(clanId, responseSelector(handler));
}

void ZRGroupAttackLayer::getMyGroupBattleDataResult(json_t& reply)
{
    // A refused reply leaves indexLoaded_ false, so a later onEnter still counts the page as
    // loading.
    if (!page_.takeIndexReply(reply))
        return;
    indexLoaded_ = true;
    removeChildByTag(kLoadingTag);
}

void ZRGroupAttackLayer::reloadBattleLayer()
{
    page_.reload();
}

void ZRGroupAttackLayer::onSignUpClicked(eng::Object*, unsigned)
{
    page_.signUpPressed();
}

void ZRGroupAttackLayer::onSelectBattlePlaceClicked(eng::Object* button, void*)
{
    page_.selectPlacePressed(button);
}

void ZRGroupAttackLayer::onReChoicePlaceClicked(eng::Object* button, unsigned)
{
    page_.reChoosePressed(button);
}

void ZRGroupAttackLayer::refreshMyGroupBattleDataResult(json_t& reply)
{
    page_.takeCancelReply(reply);
}

void ZRGroupAttackLayer::resultOfEntryBattle(json_t& reply)
{
    page_.takeEntryReply(reply);
}

void ZRGroupAttackLayer::onCheckBattleClicked(eng::Object*, unsigned)
{
    createCheckBattleLayer();
}

void ZRGroupAttackLayer::createCheckBattleLayer()
{
    // The history gets this layer's parent, read at the time of the click, and not the layer
    // itself.
    page_.openHistory(getParent(), kHistoryDepth);
}

void ZRGroupAttackLayer::onMoreRuleTipsClicked(eng::Object*, unsigned)
{
    page_.showRules(true);
}

void ZRGroupAttackLayer::onBackBattleLayerClicked(eng::Object*, unsigned)
{
    page_.showRules(false);
}
