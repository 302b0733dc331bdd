// The clan window's tournament page: the clan war's sign-up in the window's tournament layer,
// its failed replies shown through the window's error notice.
#include "Data/ZRResourcesManager.h"
#include "UI/Clan/ZRGroupLayer.h"
#include "UI/ClanWar/ClanWarSignupPage.h"

namespace {

// Connects the clan window to a ClanWarSignupPage, which does the work of the tournament page. The
// actions built here name the window's own methods as handlers, so a button press or a reply
// reaches ZRGroupLayer first and is then passed on to the page object. createBattleLayer starts
// the flow by building the main page and asking for the index. Each reply handler lets the page
// object take the reply and shows the window's error notice when it returns false.
ClanWarPageActions actionsOf(ZRGroupLayer* window)
{
    ClanWarPageActions actions;
    actions.target = window;
    actions.checkBattle = eng::controlSelector(&ZRGroupLayer::onCheckBattleClicked);
    actions.signUp = eng::controlSelector(&ZRGroupLayer::onSignUpClicked);
    actions.reChoose = eng::controlSelector(&ZRGroupLayer::onReChoicePlaceClicked);
    actions.moreRules = eng::controlSelector(&ZRGroupLayer::onMoreRuleTipsClicked);
    actions.back = eng::controlSelector(&ZRGroupLayer::onBackBattleLayerClicked);
    actions.selectPlace = dialogCallback(&ZRGroupLayer::onSelectBattlePlaceClicked);
    actions.cancelReply = responseSelector(&ZRGroupLayer::refreshMyGroupBattleDataResult);
    actions.entryReply = responseSelector(&ZRGroupLayer::resultOfEntryBattle);
    return actions;
}

}  // namespace

// Makes the page object at the first call and returns the same one afterwards, so callers in any
// order share one state.
ClanWarSignupPage& ZRGroupLayer::signupPage()
{
    if (!signupPage_)
        signupPage_ = std::make_unique<ClanWarSignupPage>(ClanWarPageLook::clanWindow(), actionsOf(this));
    return *signupPage_;
}

void ZRGroupLayer::createBattleLayer()
{
    // The page layer is tested first, so without one no page object is made. An existing main page
    // ends the call before a second request goes out.
    if (!tournamentPage_ || signupPage().getMainPage())
        return;
    signupPage().buildMainPage(tournamentPage_);
    getGroupBattleDataById(static_cast<int>(ZRResourcesManager::getInstance()->getGroupId()),
                           &ZRGroupLayer::getMyGroupBattleDataResult);
}

void ZRGroupLayer::getGroupBattleDataById(int clanId, void (ZRGroupLayer::*handler)(json_t&))
{
    // The handler is a parameter, so the caller decides which method takes the index reply.
    signupPage().requestIndex(clanId, responseSelector(handler));
}

void ZRGroupLayer::getMyGroupBattleDataResult(json_t& reply)
{
    // False is the page object's sign that the reply was not taken as a success; the window then
    // explains it by its code.
    if (!signupPage().takeIndexReply(reply))
        displayError(reply);
}

void ZRGroupLayer::reloadBattleLayer()
{
    signupPage().reload();
}

void ZRGroupLayer::onSignUpClicked(eng::Object*, unsigned)
{
    signupPage().signUpPressed();
}

void ZRGroupLayer::onSelectBattlePlaceClicked(eng::Object* button, void*)
{
    signupPage().selectPlacePressed(button);
}

void ZRGroupLayer::onReChoicePlaceClicked(eng::Object* button, unsigned)
{
    signupPage().reChoosePressed(button);
}

void ZRGroupLayer::refreshMyGroupBattleDataResult(json_t& reply)
{
    if (!signupPage().takeCancelReply(reply))
        displayError(reply);
}

void ZRGroupLayer::resultOfEntryBattle(json_t& reply)
{
    if (!signupPage().takeEntryReply(reply))
        displayError(reply);
}

void ZRGroupLayer::onCheckBattleClicked(eng::Object*, unsigned)
{
    createCheckBattleLayer();
}

void ZRGroupLayer::createCheckBattleLayer()
{
    signupPage().openHistory(this, kHistoryDepth);
}
