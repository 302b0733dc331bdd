// The clan window's tournament rules page, in the window's tournament rules layer; the
// window's page switch hides it with its list.
#include "UI/Clan/ZRGroupLayer.h"
#include "UI/ClanWar/ClanWarSignupPage.h"
#include "Widget/ZRScrollView.h"
#include "engine/scene/Layer.h"

void ZRGroupLayer::createBattleInfoLayer()
{
    if (!battleInfoPage_ || signupPage().getRulesPage())
        return;
    signupPage().buildRulesPage(battleInfoPage_);
}

void ZRGroupLayer::onMoreRuleTipsClicked(eng::Object*, unsigned)
{
    signupPage().showRules(true);
}

void ZRGroupLayer::onBackBattleLayerClicked(eng::Object*, unsigned)
{
    signupPage().showRules(false);
}
