#pragma once

#include <jansson.h>

#include <vector>

#include "Network/ZRResponse.h"
#include "UI/Kit/DialogParam.h"
#include "engine/controls/Control.h"

namespace eng {
class Dictionary;
class Layer;
class LabelAtlas;
class LabelBMFont;
class Node;
class Sprite;
}
class ZRButton;
class ZRScrollView;
class ZRShadowLabel;
struct ClanWarIndexData;

// Where the two hosts of the sign-up page (the attack menu's clan-war tab and the clan
// window's tournament page) differ in looks.
struct ClanWarPageLook {
    bool backgrounds = false;      // the full-screen pictures behind both pages
    float topRowsDown = 0;         // design units below the visible top, times r
    float reChooseRaise = 0;       // the re-choose button's extra lift, times r
    int buttonPriority = 0;        // history, sign-up, re-choose, more rules, the list, back
    bool ruleCopiesHidden = false; // else the rule lines' copies stand at opacity 127
    const char* rulesTitle = "";
    float rulesTitleDown = 0;
    float listHeightShare = 0;     // of the visible height
    float listBottomShare = 0;     // of the visible height, before the aspect step
    int listTag = -1;              // -1: none

    static ClanWarPageLook attackWindow();
    static ClanWarPageLook clanWindow();
};

// The host's own operations the page's buttons, dialog and requests call back, all on the
// target, which each request's reply keeps alive until it is delivered.
struct ClanWarPageActions {
    eng::Object* target = nullptr;
    eng::ControlSelector checkBattle = nullptr;
    eng::ControlSelector signUp = nullptr;
    eng::ControlSelector reChoose = nullptr;
    eng::ControlSelector moreRules = nullptr;
    eng::ControlSelector back = nullptr;
    DialogCallback selectPlace = nullptr;
    ZRResponseCallback cancelReply = nullptr;
    ZRResponseCallback entryReply = nullptr;
};

// The clan-war sign-up page and its rules page as both hosts show them: the war's state,
// the sign-up count and the prizes of the index reply, the actions of the state (sign up by
// choosing a position on the world map, choose again, cancel, enter the war map) and the
// rules read from "ClanWarInfo.plist". It keeps the latest index (or cancel) reply, its
// "cwar" and "signup" members and the latest entry reply, one reference each, and holds
// the bag configuration and its own sheet while it lives. The widgets are children of the
// host's page layers. Main thread only.
class ClanWarSignupPage {
public:
    static constexpr const char* kSheet = "clan_war_signup.plist";
    static constexpr int kTopBandTag = 100;

    ClanWarSignupPage(const ClanWarPageLook& look, const ClanWarPageActions& actions);
    ~ClanWarSignupPage();
    ClanWarSignupPage(const ClanWarSignupPage&) = delete;
    ClanWarSignupPage& operator=(const ClanWarSignupPage&) = delete;

    void buildMainPage(eng::Layer* page);
    void buildRulesPage(eng::Layer* page);
    // Sends "war.cwarHandler.index" for the clan; the reply goes to the handler on the target.
    void requestIndex(int clanId, ZRResponseCallback handler) const;

    // Replies: false (and nothing changed) unless the code is 200.
    bool takeIndexReply(json_t& reply);
    bool takeCancelReply(json_t& reply);
    bool takeEntryReply(json_t& reply);

    // Fills the main page from the kept "cwar" object; nothing without one.
    void reload();
    void signUpPressed();
    void selectPlacePressed(eng::Object* button);
    void reChoosePressed(eng::Object* button);
    // Shows the rules page instead of the main page, or back.
    void showRules(bool shown);
    // A new battle history list on the holder at that depth.
    void openHistory(eng::Node* holder, int z);

    bool hasIndex() const { return index_ != nullptr; }
    json_t* getIndexReply() const { return index_; }
    json_t* getSummary() const { return summary_; }
    json_t* getSignupList() const { return signup_; }
    json_t* getEntryReply() const { return entry_; }
    eng::Layer* getMainPage() const { return mainPage_; }
    eng::Layer* getRulesPage() const { return rulesPage_; }
    ZRScrollView* getRulesList() const { return rulesList_; }
    eng::LabelAtlas* getScoreDigits() const { return scoreDigits_; }
    ZRShadowLabel* getStatusLine() const { return statusLine_; }
    ZRButton* getHistoryButton() const { return historyButton_; }
    ZRButton* getSignUpButton() const { return signUpButton_; }
    ZRButton* getReChooseButton() const { return reChooseButton_; }
    ZRButton* getMoreRulesButton() const { return moreRulesButton_; }
    ZRButton* getBackButton() const { return backButton_; }
    eng::LabelBMFont* getSignUpLabel() const { return signUpLabel_; }
    eng::LabelBMFont* getCancelLabel() const { return cancelLabel_; }
    ZRShadowLabel* getHallNotice() const { return hallNotice_; }
    ZRShadowLabel* getMaxLabel() const { return maxLabel_; }
    ZRShadowLabel* getCountLabel() const { return countLabel_; }
    ZRShadowLabel* getSlashLabel() const { return slashLabel_; }
    ZRShadowLabel* getCountCaption() const { return countCaption_; }
    eng::Sprite* getPrizeIcon() const { return prizeIcon_; }
    // The prize row's boxes in order: the items', then the clan points' and the honour's.
    const std::vector<eng::Sprite*>& getPrizeBoxes() const { return prizeBoxes_; }
    const std::vector<ZRShadowLabel*>& getPrizeLabels() const { return prizeLabels_; }

private:
    void keepIndex(json_t& reply);
    void addBackgrounds(eng::Layer* page, bool tagTopBand) const;
    void addScoreRow(const eng::Point& leftTop);
    void addSignUpColumn(const eng::Point& rightTop);
    void addCountRow();
    void addRules();
    void layoutCountRow();
    void applyState(const ClanWarIndexData& data);
    void showSignUpLabel(const char* text);
    void showCancelLabel();
    void addPrizeRow(const ClanWarIndexData& data);
    void addItemPrize(const char* id, int count, const eng::Point& at);
    void addExtraPrize(const char* frame, const char* initial, const char* text, const eng::Point& at);
    eng::Sprite* addPrizeBox(const char* frame, const eng::Point& at);
    ZRShadowLabel* addPrizeLabel(const char* text, const eng::Sprite* box);
    void openPlacementMap();
    void addRulesTitle(eng::Layer* page);
    void addRulesList(eng::Layer* page);
    void addRulesBackButton(eng::Layer* page);

    const ClanWarPageLook look_;
    const ClanWarPageActions actions_;
    eng::Dictionary* bagConfig_ = nullptr;  // retained
    bool sheetLoaded_ = false;

    json_t* index_ = nullptr;
    json_t* summary_ = nullptr;
    json_t* signup_ = nullptr;
    json_t* entry_ = nullptr;

    eng::Layer* mainPage_ = nullptr;
    eng::Layer* rulesPage_ = nullptr;
    ZRScrollView* rulesList_ = nullptr;
    ZRShadowLabel* scoreCaption_ = nullptr;
    eng::LabelAtlas* scoreDigits_ = nullptr;
    ZRButton* historyButton_ = nullptr;
    ZRShadowLabel* stateCaption_ = nullptr;
    ZRShadowLabel* statusLine_ = nullptr;
    ZRButton* signUpButton_ = nullptr;
    ZRButton* reChooseButton_ = nullptr;
    eng::LabelBMFont* signUpLabel_ = nullptr;
    eng::LabelBMFont* cancelLabel_ = nullptr;
    ZRShadowLabel* hallNotice_ = nullptr;
    ZRShadowLabel* maxLabel_ = nullptr;
    ZRShadowLabel* slashLabel_ = nullptr;
    ZRShadowLabel* countLabel_ = nullptr;
    ZRShadowLabel* countCaption_ = nullptr;
    eng::Sprite* prizeIcon_ = nullptr;
    ZRButton* moreRulesButton_ = nullptr;
    ZRButton* backButton_ = nullptr;
    std::vector<eng::Sprite*> prizeBoxes_;
    std::vector<ZRShadowLabel*> prizeLabels_;
    bool signUpGrey_ = false;
};
