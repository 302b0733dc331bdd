#pragma once

#include "engine/scene/LayerColor.h"

namespace eng {
class Sprite;
}

class ZRDuplicateLayer;
class ZRGroupAttackLayer;
class ZRRandomAttackLayer;
class ZRTabContol;

// The full-screen attack menu the home overlay opens: tabs for a raid on a random player,
// the campaign and, for clan members, the clan war's sign-up, each tab showing a page built
// afresh when it is chosen. Opaque black under everything, it takes every touch at -130;
// the tabs and the pages' buttons lie above it.
class ZRAttackMainLayer : public eng::LayerColor {
public:
    static constexpr int TouchPriority = -130;
    enum Tag { TAG_TOP_BAR = 100, TAG_BOTTOM_BAR = 101, TAG_BACKGROUND = 102 };
    enum PageTag { TAG_RANDOM_PAGE = 1001, TAG_CAMPAIGN_PAGE = 1002, TAG_CLAN_WAR_PAGE = 1003 };

    static ZRAttackMainLayer* create();
    ~ZRAttackMainLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(eng::Touch* touch) override;

    // Selects the tab, which shows its page (the tutorial opens the campaign page with 1).
    void select(int index);
    // The tab control's callbacks: show page `index`; close the menu.
    void switchTabBtnHandler(int index);
    void closeBtnHandler();

    // The player belongs to a clan.
    static bool isGroupMembers();

    ZRTabContol* getTabControl() const { return tabControl_; }
    ZRRandomAttackLayer* getRandomPage() const { return randomPage_; }
    ZRDuplicateLayer* getCampaignPage() const { return campaignPage_; }
    ZRGroupAttackLayer* getClanWarPage() const { return clanWarPage_; }

private:
    ZRAttackMainLayer() = default;

    // The two bars, made again (after a page was added) so they lie above it.
    void addBars();
    void addBackground();
    bool addTabControl();
    eng::Size pageSize() const;
    eng::Point pageTopLeft() const;

    ZRTabContol* tabControl_ = nullptr;
    ZRRandomAttackLayer* randomPage_ = nullptr;
    ZRDuplicateLayer* campaignPage_ = nullptr;
    ZRGroupAttackLayer* clanWarPage_ = nullptr;
    eng::Sprite* topBar_ = nullptr;
    eng::Sprite* bottomBar_ = nullptr;
    eng::Sprite* background_ = nullptr;
    // The menu's sheet is held while the menu lives.
    bool sheetLoaded_ = false;
};
