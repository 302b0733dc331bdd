#pragma once

#include <jansson.h>

#include "UI/ClanWar/ClanWarSignupPage.h"
#include "engine/scene/Layer.h"

// The clan-war sign-up page of the attack menu's clan-war tab: a layer of the given size that
// swallows every touch, holding the main page (the war's state, sign-up count and prizes,
// and the actions of the state) and the rules page, over the full-screen backgrounds. Each
// visit of the tab builds a fresh page, which asks for the war's index once; a failed reply
// shows nothing and leaves the loading indicator turning. Main thread only.
class ZRGroupAttackLayer : public eng::Layer {
public:
    static constexpr int kTouchPriority = -130;
    static constexpr int kLoadingTag = 21;
    static constexpr int kHistoryDepth = 2;

    static ZRGroupAttackLayer* create(const eng::Size& size);
    ~ZRGroupAttackLayer() override;

    virtual bool initWithSize(const eng::Size& size);
    void onEnter() override;
    bool touchBegan(eng::Touch* touch) override;
    void registerWithTouchDispatcher() override;

    void createBattleLayer();
    void createBattleInfoLayer();
    void getGroupBattleDataById(int clanId, void (ZRGroupAttackLayer::*handler)(json_t&));
    void getMyGroupBattleDataResult(json_t& reply);
    void reloadBattleLayer();
    void onSignUpClicked(eng::Object* button = nullptr, unsigned event = 0);
    void onSelectBattlePlaceClicked(eng::Object* button, void* data = nullptr);
    void onReChoicePlaceClicked(eng::Object* button = nullptr, unsigned event = 0);
    void refreshMyGroupBattleDataResult(json_t& reply);
    void resultOfEntryBattle(json_t& reply);
    void onCheckBattleClicked(eng::Object* button = nullptr, unsigned event = 0);
    void createCheckBattleLayer();
    void onMoreRuleTipsClicked(eng::Object* button = nullptr, unsigned event = 0);
    void onBackBattleLayerClicked(eng::Object* button = nullptr, unsigned event = 0);

    const eng::Size& getPageSize() const { return pageSize_; }
    const ClanWarSignupPage& getPage() const { return page_; }

private:
    ZRGroupAttackLayer();

    eng::Size pageSize_;
    ClanWarSignupPage page_;
    bool indexLoaded_ = false;
};
