#pragma once

#include <jansson.h>

#include <memory>
#include <string>

#include "engine/base/RetainPtr.h"
#include "engine/editbox/EditBoxDelegate.h"
#include "engine/scene/LayerColor.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/scroll/TableViewDelegate.h"

namespace eng {
class Array;
class Dictionary;
class EditBox;
class Layer;
class Node;
class Sprite;
}
class ClanWarSignupPage;
class ZRButton;
class ZRGroupWindowLink;
class ZRShadowLabel;
class ZRTableView;

// The pages of the clan window; each value is also the tag of its page's tab.
enum GROUP_TYPE : int {
    GROUP_TYPE_JOIN = 0,
    GROUP_TYPE_CREATE = 1,
    GROUP_TYPE_CHAT = 2,
    GROUP_TYPE_MY_CLAN = 3,
    GROUP_TYPE_VIEW_CLAN = 4,
    GROUP_TYPE_TOURNAMENT = 5,
    GROUP_TYPE_MANAGE = 6,
    GROUP_TYPE_APPROVALS = 7,
};

// The clan window, a modal screen of the home base's interface root. A player without a clan
// gets the join and create tabs, a member the chat, my-clan and tournament tabs, the leader
// also manage and approvals; page 4 shows any clan by id. A change of membership is never
// applied in place: the window posts a new window on the right page, and the interface root
// closes this one. Replies keep the window alive until they are delivered, so a reply that
// comes after it closed still runs here. Main thread only.
class ZRGroupLayer : public eng::LayerColor,
                     public eng::TableViewDataSource,
                     public eng::TableViewDelegate,
                     public eng::EditBoxDelegate {
public:
    static constexpr int kTouchPriority = -130;
    static constexpr int kEditBoxPriority = -131;
    static constexpr int kLoadingTag = 20;
    // The battle history list covers the pages, the tab rows and the close button.
    static constexpr int kHistoryDepth = 6;
    static constexpr int kBackgroundTag = 30;
    static constexpr int kRulesListTag = 123123;
    static constexpr int kFlagMarkTag = 999;
    static constexpr int kClanCapacity = 50;
    static constexpr int kCreationPrice = 500000;
    static constexpr float kRowWidth = 880;
    static constexpr float kRowHeight = 73;
    static constexpr float kHeaderRowHeight = 150;

    // Null when the colour layer cannot be made. Post it with
    // "NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER" to show it.
    static ZRGroupLayer* createWithType(int type);
    ~ZRGroupLayer() override;

    virtual bool initWithType(int type);
    void onEnter() override;
    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;

    // The player is in a clan; the player leads the clan of the own record.
    static bool isMembers();
    // Shows a fresh window on the page; the interface root closes the one on show.
    static void showNewWindow(int type);
    bool isLeader() const;

    // Page changes.
    void updateType(int type);
    void updateBtnEnabled();
    void switchTabBtnHandler(eng::Object* sender, unsigned event);
    void switchTabByBtnType(int type);
    void closeButtonClicked(eng::Object* sender = nullptr, unsigned event = 0);

    // The tabs and their pages.
    void createButtons();
    void createMembersButtons();
    void createGuestButtons();
    ZRButton* createBtn(const char* label, int type, int index);

    // Pushes.
    void updateNewChat(eng::Object* unused);
    void updateGroupKicked(eng::Object* unused);
    void updateGroupDestory(eng::Object* unused);

    // The notice of a failed clan reply, by its code.
    void displayError(json_t& reply);

    // Join page: the newest clans and the search.
    void createJoinGroupLayer();
    void getNewGroups();
    void getNewGroupsDataResult(json_t& reply);
    void searchGroup(eng::Object* sender = nullptr, unsigned event = 0);
    void getGroupsByName(const std::string& name);
    void searchGroupResult(json_t& reply);
    // Lists the reply's clans; a failed reply is shown as its notice instead (false).
    bool showClanList(json_t& reply);

    // Create page and the flag picker of the manage page.
    void createCreateGroupLayer();
    void stateBtnClicked(eng::Object* sender, unsigned event);
    void createGroupBtnClicked(eng::Object* sender = nullptr, unsigned event = 0);
    void exchangeAndCreateGroup(eng::Object* sender, void* data);
    void exchangeAndCreateGroupResult(json_t& reply);
    void createGroupResult(json_t& reply);
    void createFlag(const eng::Point& caption);
    void flagBtnClicked(eng::Object* sender, unsigned event);
    void setFlagId(int id);

    // Info page: the own clan and a viewed clan.
    void createGroupLayer();
    void getGroupDataById(int id, void (ZRGroupLayer::*handler)(json_t&));
    void getMyGroupDataResult(json_t& reply);
    void reLoadMyGroupList();
    void refreshMyGroupDataResult(json_t& reply);
    void viewGroupDetail(int id);
    void getViewGroupDataResult(json_t& reply);
    void viewUserHome(int playerId);

    // Chat page: the history at every visit, the trimmed text sent, pushed messages on top.
    void createChatLayer();
    void getChatHistory();
    void getChatHistoryResult(json_t& reply);
    void talkBtnClicked(eng::Object* sender = nullptr, unsigned event = 0);
    void talkBtnResult(json_t& reply);

    // Manage page (the leader's): description, flag and approval sent with the edit; and
    // expelling a member from the member list, confirmed first.
    void createManageLayer();
    void reloadManageLayer();
    void editGroupBtnClicked(eng::Object* sender = nullptr, unsigned event = 0);
    void editGroupResult(json_t& reply);
    void kickUser(int playerId);
    // The dialog's yes answer; the data is the member id as an eng::Integer.
    void doKickUser(eng::Object* sender, void* memberId);
    void kickUserResult(json_t& reply);

    // Approval page (the leader's): the open applications, answered from their rows.
    void createApprovalLayer();
    void getApprovalData(void (ZRGroupLayer::*handler)(json_t&));
    void getApprovalDataResult(json_t& reply);

    // Tournament page (ZRGroupLayerBattle.cpp) and its rules (ZRGroupLayerRules.cpp): the
    // clan war's sign-up, asked for once per window.
    void createBattleInfoLayer();
    void createBattleLayer();
    void getGroupBattleDataById(int clanId, void (ZRGroupLayer::*handler)(json_t&));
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
    // Null until a member's tabs are built.
    ClanWarSignupPage* getSignupPage() const { return signupPage_.get(); }

    // The ids of clans applied to while this window is open.
    eng::Array* getAppliedClans() const { return appliedClans_; }
    void addAppliedClan(int clanId);
    bool hasAppliedTo(int clanId) const;
    // The shown clan record of the info table: the own one on page 3, the viewed one else.
    json_t* shownClanRecord() const;
    // The link rows hold instead of the window itself; cleared when the window goes.
    ZRGroupWindowLink* getLink() const { return link_.get(); }

    // eng::TableViewDataSource and eng::TableViewDelegate.
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::Size tableCellSizeForIndex(eng::TableView* table, unsigned idx) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void tableCellHighlight(eng::TableView*, eng::TableViewCell*) override {}
    void tableCellUnhighlight(eng::TableView*, eng::TableViewCell*) override {}
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

    // eng::EditBoxDelegate: the return key of the search box searches, of the chat box sends.
    void editBoxReturn(eng::EditBox* box) override;

    int getType() const { return type_; }
    bool isBuiltAsMember() const { return builtAsMember_; }
    bool isBuiltAsGuest() const { return builtAsGuest_; }
    bool getNeedApproval() const { return needApproval_; }
    int getSelectedFlag() const { return selectedFlag_; }
    float getHScale() const { return hscale_; }
    float getVScale() const { return vscale_; }
    json_t* getMyClan() const { return myClan_; }
    json_t* getViewedClan() const { return viewedClan_; }
    json_t* getClanList() const { return clanList_; }
    json_t* getKeptChat() const { return chatHistory_; }
    json_t* getApplications() const { return applications_; }
    ZRButton* getTab(int type) const;
    eng::Node* getMemberTabRow() const { return memberTabRow_; }
    eng::Layer* getPage(int type) const;
    eng::Layer* getBattleInfoPage() const { return battleInfoPage_; }
    ZRTableView* getClanListTable() const { return clanListTable_; }
    ZRTableView* getInfoTable() const { return infoTable_; }
    ZRTableView* getChatTable() const { return chatTable_; }
    ZRTableView* getApplicationsTable() const { return applicationsTable_; }
    eng::EditBox* getSearchBox() const { return searchBox_; }
    eng::EditBox* getNameBox() const { return nameBox_; }
    eng::EditBox* getDescriptionBox() const { return descriptionBox_; }
    eng::EditBox* getChatBox() const { return chatBox_; }
    ZRButton* getSendButton() const { return sendButton_; }
    ZRShadowLabel* getManageNameLabel() const { return manageName_; }
    ZRButton* getEditButton() const { return editButton_; }
    ZRButton* getApprovalChoice(int tag) const { return tag == 1 ? noApprovalChoice_ : approvalChoice_; }
    eng::Sprite* getApprovalMark(int tag) const { return tag == 1 ? noApprovalMark_ : approvalMark_; }
    ZRButton* getCreateButton() const { return createButton_; }
    ZRButton* getCloseButton() const { return closeButton_; }
    eng::Node* getFlagLayer() const { return flagLayer_; }

private:
    ZRGroupLayer();

    void buildFrame();
    void removeLoadingIndicator();
    void keep(json_t*& slot, json_t* value);
    // The page layer of the slot, made and added when missing.
    eng::Layer* ensurePage(eng::Layer*& page);
    void showMemberPage();
    void showGuestPage();
    // A member's pending viewed clan, shown once the pages exist.
    void showPendingViewedClan();
    void createApprovalChoices(eng::Layer* page, const eng::Point& first);
    // The tournament page's state, made with the first of its two pages.
    ClanWarSignupPage& signupPage();
    void setChoiceMarks(bool needApproval);
    eng::TableViewCell* joinCell(eng::TableView* table, unsigned idx);
    eng::TableViewCell* infoCell(unsigned idx);
    eng::TableViewCell* chatCell(eng::TableView* table, unsigned idx);
    eng::TableViewCell* approvalCell(unsigned idx);

    int type_ = GROUP_TYPE_JOIN;
    bool builtAsMember_ = false;
    bool builtAsGuest_ = false;
    bool needApproval_ = false;
    int selectedFlag_ = 0;
    bool loadingDone_ = false;
    bool viewedClanPending_ = false;
    float hscale_ = 1;
    float vscale_ = 1;

    eng::RetainPtr<ZRGroupWindowLink> link_;
    std::unique_ptr<ClanWarSignupPage> signupPage_;
    eng::Array* appliedClans_ = nullptr;       // retained
    eng::Dictionary* bagConfig_ = nullptr;     // retained

    // Kept replies, one reference each.
    json_t* clanList_ = nullptr;
    json_t* myClan_ = nullptr;
    json_t* viewedClan_ = nullptr;
    json_t* chatHistory_ = nullptr;
    json_t* applications_ = nullptr;

    // Children.
    ZRButton* closeButton_ = nullptr;
    ZRButton* joinTab_ = nullptr;
    ZRButton* createTab_ = nullptr;
    ZRButton* chatTab_ = nullptr;
    ZRButton* myClanTab_ = nullptr;
    ZRButton* tournamentTab_ = nullptr;
    ZRButton* manageTab_ = nullptr;
    ZRButton* approvalsTab_ = nullptr;
    eng::Node* memberTabRow_ = nullptr;
    eng::Layer* joinPage_ = nullptr;
    eng::Layer* createPage_ = nullptr;
    eng::Layer* chatPage_ = nullptr;
    eng::Layer* infoPage_ = nullptr;
    eng::Layer* tournamentPage_ = nullptr;
    eng::Layer* battleInfoPage_ = nullptr;
    eng::Layer* managePage_ = nullptr;
    eng::Layer* approvalPage_ = nullptr;
    ZRTableView* clanListTable_ = nullptr;
    ZRTableView* chatTable_ = nullptr;
    ZRTableView* infoTable_ = nullptr;
    ZRTableView* applicationsTable_ = nullptr;
    eng::EditBox* searchBox_ = nullptr;
    eng::EditBox* chatBox_ = nullptr;
    eng::EditBox* nameBox_ = nullptr;
    eng::EditBox* descriptionBox_ = nullptr;
    ZRButton* noApprovalChoice_ = nullptr;
    ZRButton* approvalChoice_ = nullptr;
    eng::Sprite* noApprovalMark_ = nullptr;
    eng::Sprite* approvalMark_ = nullptr;
    ZRButton* createButton_ = nullptr;
    eng::Node* flagLayer_ = nullptr;
    ZRButton* sendButton_ = nullptr;
    ZRShadowLabel* manageName_ = nullptr;
    ZRButton* editButton_ = nullptr;
};
