// The clan window as a whole: its frame, the page set and the tabs by membership, the
// pushes it follows, the unread-count handshake with the home overlay, its tables and the
// notice of failed replies. The pages are built in the ZRGroupLayer*.cpp files beside it.
#include "UI/Clan/ZRGroupLayer.h"

#include "Building/TechnologyConfigCache.h"
#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "UI/Clan/ClanResultCode.h"
#include "UI/Clan/ZRGroupWindowLink.h"
#include "UI/ClanWar/ClanWarSignupPage.h"
#include "UI/Kit/DialogParam.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLoadingSprite.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/editbox/EditBox.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr const char* kTagShowModal = "NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER";
constexpr const char* kTagCloseModal = "NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER";
constexpr const char* kTagChat = "NOTIFICATION_TAG_CHAT_CONTENT";
constexpr const char* kTagKick = "NOTIFICATION_TAG_CLAN_KICK";
constexpr const char* kTagDestroy = "NOTIFICATION_TAG_CLAN_DESTORY";
constexpr const char* kTabFont = "fonts/font_24_building_soldier.fnt";
constexpr const char* kTabPicture = "button_toplist_over.png";
constexpr const char* kBackgroundFile = "bg_toplist.jpg";
constexpr std::size_t kAppliedCapacity = 100;
const eng::Color4B kDimmer{110, 110, 110, 150};

ZRResourcesManager& store()
{
    return *ZRResourcesManager::getInstance();
}

// A missing frame is logged and gives an empty size. Tabs then get an empty preferred size, and
// those of a member all fall on x 0, since their spacing is a share of this width.
eng::Size frameSize(const char* name)
{
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(name);
    if (!frame) {
        eng::logError("ZRGroupLayer: no %s", name);
        return eng::Size();
    }
    return frame->getOriginalSize();
}

}  // namespace

ZRGroupLayer* ZRGroupLayer::createWithType(int type)
{
    auto* window = new ZRGroupLayer();
    return eng::autoreleasedOrNull(window, window->initWithType(type));
}

// Sets up what must exist before any page does: the observers, the link handed to rows and the
// list of applied clans. The destructor undoes each of these.
ZRGroupLayer::ZRGroupLayer()
{
    eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
    centre.addObserver(this, eng::selector(&ZRGroupLayer::updateNewChat), kTagChat);
    centre.addObserver(this, eng::selector(&ZRGroupLayer::updateGroupKicked), kTagKick);
    centre.addObserver(this, eng::selector(&ZRGroupLayer::updateGroupDestory), kTagDestroy);
    store().setgroupUnread(0);
    link_.reset(ZRGroupWindowLink::create(this));
    appliedClans_ = eng::Array::createWithCapacity(kAppliedCapacity);
    // The array and the config dictionary below are kept as raw pointers, so each takes a
    // reference here that the destructor gives back.
    appliedClans_->retain();
    bagConfig_ = TechnologyConfigCache::getInstance()->getBagConfigDict();
    if (bagConfig_)
        bagConfig_->retain();
}

ZRGroupLayer::~ZRGroupLayer()
{
    // Cut before anything is freed: rows hold the link and not the window, and they test
    // getWindow() for null before using it.
    link_->clear();
    // json_decref ignores null, so records that never arrived need no test.
    json_decref(clanList_);
    json_decref(myClan_);
    json_decref(viewedClan_);
    json_decref(chatHistory_);
    json_decref(applications_);
    if (bagConfig_)
        bagConfig_->release();
    appliedClans_->release();
    eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
    // Must come before the post below, which uses a tag this window observes itself; otherwise
    // updateNewChat would run on a window that is half destroyed.
    centre.removeAllObservers(this);
    // The home overlay adds one to the count at this notice, which brings it to 0 and hides
    // its badge: what came while the window was open has been seen.
    store().setgroupUnread(static_cast<unsigned>(-1));
    centre.postNotification(kTagChat);
}

// The type is settled first, and the frame comes before any page because it sets hscale_ and
// vscale_, which the tabs use. A guest's pages are built at once. A member's clan record is
// requested first, since isLeader() needs it to decide between three tabs and five.
bool ZRGroupLayer::initWithType(int type)
{
    if (!eng::LayerColor::initWithColor(kDimmer))
        return false;
    updateType(type);
    setTouchEnabled(true);
    buildFrame();
    if (isMembers())
        getGroupDataById(static_cast<int>(store().getGroupId()), &ZRGroupLayer::getMyGroupDataResult);
    else
        createButtons();
    return true;
}

void ZRGroupLayer::buildFrame()
{
    const eng::Rect visible = VisibleArea::getVisibleRect();
    eng::Sprite* background = eng::Sprite::create(kBackgroundFile);
    if (!background) {
        eng::logError("ZRGroupLayer: no %s; the window has no background", kBackgroundFile);
        // An empty sprite stands in, so the code below and the lookup by kBackgroundTag in onEnter
        // still find a node.
        background = eng::Sprite::create();
    }
    const eng::Size picture = background->getContentSize();
    // Each axis is stretched on its own to fill the visible area: a picture 640 wide on an area
    // 320 wide gives hscale_ 0.5. An empty picture leaves both scales alone, which avoids a
    // division by zero.
    if (picture.width > 0 && picture.height > 0) {
        hscale_ = visible.size.width / picture.width;
        vscale_ = visible.size.height / picture.height;
    }
    background->setAnchorPoint(eng::Point(0, 1));
    background->setPosition(VisibleArea::leftTop());
    background->setScaleX(hscale_);
    background->setScaleY(vscale_);
    background->setTag(kBackgroundTag);
    addChild(background);

    if (eng::Sprite* title = eng::Sprite::createWithSpriteFrameName("club_title.png")) {
        title->setPosition(VisibleArea::top() - eng::Point(0, 45 * vscale_));
        addChild(title);
    } else {
        eng::logError("ZRGroupLayer: no club_title.png");
    }

    closeButton_ = ZRButton::createWithImage("btn_hall_close.png");
    if (closeButton_) {
        const eng::Size size = closeButton_->getPreferredSize();
        // Half the button's size is added to the margins of 14 and 5, so with a centred anchor
        // they are measured from its edges and not from its middle.
        closeButton_->setPosition(VisibleArea::rightTop() -
                                  eng::Point(14 + size.width / 2, 5 + size.height / 2));
        closeButton_->setTouchPriority(kTouchPriority);
        closeButton_->setOnClickListener(this, eng::controlSelector(&ZRGroupLayer::closeButtonClicked));
        addChild(closeButton_, 5);
    }
}

void ZRGroupLayer::onEnter()
{
    eng::LayerColor::onEnter();
    // The layer may enter the scene more than once. The flag keeps the indicator away once loading
    // is over, and the tag keeps a second one from being added.
    if (loadingDone_ || getChildByTag(kLoadingTag))
        return;
    ZRLoadingSprite* loading = ZRLoadingSprite::create();
    if (!loading)
        return;
    const eng::Node* background = getChildByTag(kBackgroundTag);
    const eng::Size picture = background ? background->getContentSize() : eng::Size();
    // Share of the scaled background's height: a ratio of 0.56 puts the indicator at 0.62 of it, a
    // ratio of 0.67 in the middle.
    const float share = VisibleArea::getAspectRatio() < 0.6 ? 0.62f : 0.5f;
    loading->setAnchorPoint(eng::Point(0.5f, 0.5f));
    loading->setPosition(eng::Point(picture.width * hscale_ / 2, picture.height * vscale_ * share));
    loading->setTag(kLoadingTag);
    addChild(loading, 10);
}

void ZRGroupLayer::removeLoadingIndicator()
{
    // Set even if no indicator is there yet, so that loading finished before onEnter does not
    // leave one on the screen for good.
    loadingDone_ = true;
    removeChildByTag(kLoadingTag);
}

void ZRGroupLayer::registerWithTouchDispatcher()
{
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

// Claims every touch it is offered; with the swallowing registration above, touches that miss the
// window's controls do not reach the layers beneath.
bool ZRGroupLayer::touchBegan(eng::Touch*)
{
    return true;
}

// Read from the store at each call, because membership can change while the window is open.
// builtAsMember_ and builtAsGuest_ record which page set this window really has.
bool ZRGroupLayer::isMembers()
{
    return store().getGroupId() != 0;
}

// False until the player's own clan record has arrived, so tabs built before that would be those
// of an ordinary member.
bool ZRGroupLayer::isLeader() const
{
    int leader = 0;
    return myClan_ && jsonReadInt(myClan_, "pid", leader) && leader == store().getPlayerID();
}

void ZRGroupLayer::keep(json_t*& slot, json_t* value)
{
    // Takes the new reference before dropping the old one, as both may be the same record: a count
    // of 1 goes to 2 and back to 1, while the other order would free it at 0. A null value simply
    // empties the slot.
    json_incref(value);
    json_decref(slot);
    slot = value;
}

// --- Pages ------------------------------------------------------------------------------

void ZRGroupLayer::updateType(int type)
{
    // Types up to GROUP_TYPE_CREATE are the guest pages, so the order of the type numbers matters
    // here. A member who asks for one gets the chat; a guest who asks for a member page, such as
    // GROUP_TYPE_MANAGE, gets the join page. GROUP_TYPE_VIEW_CLAN is open to both.
    type_ = type;
    if (isMembers()) {
        if (type_ <= GROUP_TYPE_CREATE)
            type_ = GROUP_TYPE_CHAT;
    } else if (type_ > GROUP_TYPE_CREATE && type_ != GROUP_TYPE_VIEW_CLAN) {
        type_ = GROUP_TYPE_JOIN;
    }
}

void ZRGroupLayer::switchTabBtnHandler(eng::Object* sender, unsigned)
{
    const auto* button = dynamic_cast<const eng::Node*>(sender);
    if (!button)
        return;
    // createBtn stored the page type as the button's tag.
    updateType(button->getTag());
    updateBtnEnabled();
}

void ZRGroupLayer::switchTabByBtnType(int type)
{
    updateType(type);
    updateBtnEnabled();
}

// Used where membership has changed and another page set is needed. The new window travels as the
// object of the notice; nothing here keeps it, so the receiver of the notice has to.
void ZRGroupLayer::showNewWindow(int type)
{
    if (ZRGroupLayer* window = createWithType(type))
        eng::NotificationCenter::getInstance().postNotification(kTagShowModal, window);
}

void ZRGroupLayer::closeButtonClicked(eng::Object*, unsigned)
{
    // Only asks for the closing; the receiver of the notice takes the window down, and the
    // destructor does the rest.
    eng::NotificationCenter::getInstance().postNotification(kTagCloseModal, this);
}

// Takes the slot by reference so that it can fill it. An existing page is returned as it is, which
// lets the guest and member sets both ask for infoPage_. Pages lie at depth 1, over the background
// and under the tabs at 2, the close button at 5 and the loading indicator at 10.
eng::Layer* ZRGroupLayer::ensurePage(eng::Layer*& page)
{
    if (!page) {
        page = eng::Layer::create();
        addChild(page, 1);
    }
    return page;
}

// The tab builders also create the empty page layers, so they run before the functions that build
// the pages.
void ZRGroupLayer::createButtons()
{
    if (isMembers()) {
        createMembersButtons();
        createChatLayer();
        createGroupLayer();
        createBattleInfoLayer();
        createBattleLayer();
        // All members get the two layers, but only the leader gets their contents and tabs.
        if (isLeader()) {
            createManageLayer();
            createApprovalLayer();
        }
        // Must be set before updateBtnEnabled below, since showMemberPage opens another window
        // when it finds the flag unset. The same holds for builtAsGuest_ and showGuestPage.
        builtAsMember_ = true;
    } else {
        createGuestButtons();
        createJoinGroupLayer();
        createCreateGroupLayer();
        createGroupLayer();
        builtAsGuest_ = true;
    }
    updateBtnEnabled();
    showPendingViewedClan();
}

ZRButton* ZRGroupLayer::createBtn(const char* label, int type, int)
{
    ZRButton* button = ZRButton::createWithLabel(label, kTabFont);
    if (!button)
        return nullptr;
    // Only the disabled state gets the picture. The tab of the open page is the disabled one, so
    // this state both marks it as chosen and stops a second tap.
    if (eng::Scale9Sprite* over = eng::Scale9Sprite::createWithSpriteFrameName(kTabPicture)) {
        over->setScaleX(hscale_);
        over->setScaleY(vscale_);
        button->setBackgroundSpriteForState(over, eng::ControlState::Disabled);
    }
    button->setPreferredSize(frameSize(kTabPicture));
    button->setZoomOnTouchDown(true);
    button->setTouchPriority(kTouchPriority);
    button->setTag(type);
    button->setOnClickListener(this, eng::controlSelector(&ZRGroupLayer::switchTabBtnHandler));
    return button;
}

void ZRGroupLayer::createMembersButtons()
{
    for (eng::Layer** page : {&chatPage_, &infoPage_, &tournamentPage_, &battleInfoPage_, &managePage_, &approvalPage_})
        ensurePage(*page);
    struct Tab {
        const char* label;
        int type;
        ZRButton** slot;
    };
    const bool leader = isLeader();
    const Tab tabs[] = {
        {"公会聊天", GROUP_TYPE_CHAT, &chatTab_},       {"我的公会", GROUP_TYPE_MY_CLAN, &myClanTab_},
        {"公会排位赛", GROUP_TYPE_TOURNAMENT, &tournamentTab_}, {"管理公会", GROUP_TYPE_MANAGE, &manageTab_},
        {"加入审批", GROUP_TYPE_APPROVALS, &approvalsTab_},
    };
    // The two leader tabs come last in the table, so a shorter count is enough to leave them out;
    // their slots are then not written.
    const int count = leader ? 5 : 3;
    const eng::Size picture = frameSize(kTabPicture);
    const float s = interfaceScale();
    memberTabRow_ = eng::Node::create();
    for (int i = 0; i < count; ++i) {
        ZRButton* tab = createBtn(tabs[i].label, tabs[i].type, i);
        if (!tab)
            continue;
        // Placed by index, so a tab that could not be created leaves a gap and the others keep
        // their places.
        tab->setPosition(eng::Point(static_cast<float>(i) * 0.82f * picture.width * s, picture.height / 2));
        memberTabRow_->addChild(tab);
        *tabs[i].slot = tab;
    }
    // Makes the row about as wide as the distance from the first tab's position to the last, so
    // that its centred anchor centres the tabs. In tab widths, five tabs span 4 * 0.82 = 3.28
    // against 5 * 0.65 = 3.25, and three span 1.64 against 1.65.
    const float share = leader ? 0.65f : 0.55f;
    memberTabRow_->setContentSize(eng::Size(static_cast<float>(count) * picture.width * s * share, picture.height));
    memberTabRow_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    memberTabRow_->setPosition(VisibleArea::top() - eng::Point(0, 187 * vscale_));
    addChild(memberTabRow_, 2);
}

void ZRGroupLayer::createGuestButtons()
{
    for (eng::Layer** page : {&joinPage_, &createPage_, &infoPage_})
        ensurePage(*page);
    const float s = interfaceScale();
    const eng::Point centre = VisibleArea::top() - eng::Point(0, 187 * vscale_);
    joinTab_ = createBtn("加入公会", GROUP_TYPE_JOIN, 0);
    if (joinTab_) {
        // Join is anchored by its right edge and create by its left, each 20 * s from the centre,
        // so the gap stays 40 * s whatever the labels' widths.
        joinTab_->setAnchorPoint(eng::Point(1, 0.5f));
        joinTab_->setPosition(centre - eng::Point(20 * s, 0));
        addChild(joinTab_, 2);
    }
    createTab_ = createBtn("创建公会", GROUP_TYPE_CREATE, 1);
    if (createTab_) {
        createTab_->setAnchorPoint(eng::Point(0, 0.5f));
        createTab_->setPosition(centre + eng::Point(20 * s, 0));
        addChild(createTab_, 2);
    }
}

void ZRGroupLayer::updateBtnEnabled()
{
    if (isMembers())
        showMemberPage();
    else
        showGuestPage();
}

namespace {

// Null is expected here and in setEnabled: an ordinary member has no manage tab, for example, and
// a table may not have been built yet.
void setShown(eng::Node* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

void setEnabled(ZRButton* tab, bool enabled)
{
    if (tab)
        tab->setEnabled(enabled);
}

}  // namespace

void ZRGroupLayer::showMemberPage()
{
    // The player became a member while this window held the guest pages, so a new window takes
    // over instead of this one being rebuilt.
    if (!builtAsMember_) {
        showNewWindow(GROUP_TYPE_CHAT);
        return;
    }
    // Everything is first reset, with tabs enabled and pages hidden; the switch below then
    // disables one tab and shows one page. A new page has to join the reset, or it would stay
    // visible under the next one.
    for (ZRButton* tab : {chatTab_, myClanTab_, tournamentTab_})
        setEnabled(tab, true);
    if (isLeader()) {
        setEnabled(manageTab_, true);
        setEnabled(approvalsTab_, true);
        setShown(applicationsTable_, false);
    }
    // The casts give the list a single element type, as layers and tables are different classes.
    for (eng::Node* page : {static_cast<eng::Node*>(chatPage_), static_cast<eng::Node*>(infoPage_),
                            static_cast<eng::Node*>(tournamentPage_), static_cast<eng::Node*>(battleInfoPage_),
                            static_cast<eng::Node*>(managePage_), static_cast<eng::Node*>(approvalPage_),
                            static_cast<eng::Node*>(chatTable_), static_cast<eng::Node*>(infoTable_)})
        setShown(page, false);
    // Hidden apart from its page, so that showing the page again does not bring the rules back
    // with it.
    if (battleInfoPage_)
        setShown(battleInfoPage_->getChildByTag(kRulesListTag), false);
    switch (type_) {
    case GROUP_TYPE_CHAT:
        setEnabled(chatTab_, false);
        setShown(chatPage_, true);
        setShown(chatTable_, true);
        getChatHistory();
        return;
    case GROUP_TYPE_MY_CLAN:
    case GROUP_TYPE_VIEW_CLAN:
        // Another clan uses the same page and table, but the tab stays enabled then, so a tap on
        // it leads back to the player's own clan.
        if (type_ == GROUP_TYPE_MY_CLAN)
            setEnabled(myClanTab_, false);
        setShown(infoPage_, true);
        setShown(infoTable_, true);
        // The table may still hold rows of the clan shown before, so it is read again at each
        // switch.
        if (infoTable_)
            infoTable_->reloadData();
        return;
    case GROUP_TYPE_TOURNAMENT:
        setEnabled(tournamentTab_, false);
        setShown(tournamentPage_, true);
        return;
    case GROUP_TYPE_MANAGE:
        setEnabled(manageTab_, false);
        setShown(managePage_, true);
        reloadManageLayer();
        return;
    case GROUP_TYPE_APPROVALS:
        setEnabled(approvalsTab_, false);
        setShown(applicationsTable_, true);
        setShown(approvalPage_, true);
        getApprovalData(&ZRGroupLayer::getApprovalDataResult);
        return;
    default:
        return;
    }
}

void ZRGroupLayer::showGuestPage()
{
    if (!builtAsGuest_) {
        showNewWindow(GROUP_TYPE_JOIN);
        return;
    }
    // Both tabs start disabled and the switch enables those that lead elsewhere: on the join page
    // only create can be tapped, while a viewed clan leaves both open as ways back.
    setEnabled(joinTab_, false);
    setEnabled(createTab_, false);
    for (eng::Node* page : {static_cast<eng::Node*>(joinPage_), static_cast<eng::Node*>(createPage_),
                            static_cast<eng::Node*>(infoPage_), static_cast<eng::Node*>(infoTable_)})
        setShown(page, false);
    switch (type_) {
    case GROUP_TYPE_JOIN:
        setEnabled(createTab_, true);
        setShown(joinPage_, true);
        return;
    case GROUP_TYPE_CREATE:
        setEnabled(joinTab_, true);
        setShown(createPage_, true);
        return;
    case GROUP_TYPE_VIEW_CLAN:
        setEnabled(joinTab_, true);
        setEnabled(createTab_, true);
        setShown(infoPage_, true);
        setShown(infoTable_, true);
        return;
    default:
        return;
    }
}

// Null for a viewed clan, which has no tab of its own, as well as for unknown types.
ZRButton* ZRGroupLayer::getTab(int type) const
{
    switch (type) {
    case GROUP_TYPE_JOIN: return joinTab_;
    case GROUP_TYPE_CREATE: return createTab_;
    case GROUP_TYPE_CHAT: return chatTab_;
    case GROUP_TYPE_MY_CLAN: return myClanTab_;
    case GROUP_TYPE_TOURNAMENT: return tournamentTab_;
    case GROUP_TYPE_MANAGE: return manageTab_;
    case GROUP_TYPE_APPROVALS: return approvalsTab_;
    default: return nullptr;
    }
}

// Both clan types share infoPage_. battleInfoPage_ has no type and cannot be reached from here.
eng::Layer* ZRGroupLayer::getPage(int type) const
{
    switch (type) {
    case GROUP_TYPE_JOIN: return joinPage_;
    case GROUP_TYPE_CREATE: return createPage_;
    case GROUP_TYPE_CHAT: return chatPage_;
    case GROUP_TYPE_MY_CLAN:
    case GROUP_TYPE_VIEW_CLAN: return infoPage_;
    case GROUP_TYPE_TOURNAMENT: return tournamentPage_;
    case GROUP_TYPE_MANAGE: return managePage_;
    case GROUP_TYPE_APPROVALS: return approvalPage_;
    default: return nullptr;
    }
}

// --- Pushes -----------------------------------------------------------------------------

void ZRGroupLayer::updateGroupKicked(eng::Object*)
{
    closeButtonClicked();
}

void ZRGroupLayer::updateGroupDestory(eng::Object*)
{
    // The leader disbanded the clan himself and keeps the window.
    if (isLeader())
        return;
    closeButtonClicked();
    showTips("您的公会已被会长解散！");
}

// --- Failures ---------------------------------------------------------------------------

void ZRGroupLayer::displayError(json_t& reply)
{
    // Kept in a local because the dialog is given only a pointer into it, which has to stay valid
    // until showDialog has read the text.
    const std::string text = ClanResultCode(ClanResultTable::Window, reply);
    auto* dialog = new DialogParam();
    dialog->type = 2;
    dialog->text = text.c_str();
    dialog->yesLabel = "确定";
    dialog->setTarget(this);
    // The dialog copies the text as it is built.
    ZRPopupPanelLayer::getInstance()->showDialog(dialog);
}

// --- Applied clans ----------------------------------------------------------------------

void ZRGroupLayer::addAppliedClan(int clanId)
{
    // Clans are not checked for duplicates; hasAppliedTo asks only whether the id is present.
    appliedClans_->addObject(eng::Integer::create(clanId));
}

bool ZRGroupLayer::hasAppliedTo(int clanId) const
{
    return isIntValueInArray(appliedClans_, clanId);
}

// --- Tables and edit boxes --------------------------------------------------------------

eng::Size ZRGroupLayer::cellSizeForTable(eng::TableView*)
{
    const float s = interfaceScale();
    return eng::Size(kRowWidth * s, kRowHeight * s);
}

eng::Size ZRGroupLayer::tableCellSizeForIndex(eng::TableView* table, unsigned idx)
{
    // Only the first row of the clan page is the tall header. With rows of 73 units and a header
    // of 150, a clan of three members has five rows and a height of 150 + 4 * 73 = 442 units.
    if (table == infoTable_ && idx == 0) {
        const float s = interfaceScale();
        return eng::Size(kRowWidth * s, kHeaderRowHeight * s);
    }
    return cellSizeForTable(table);
}

unsigned ZRGroupLayer::numberOfCellsInTableView(eng::TableView* table)
{
    if (table == clanListTable_)
        return clanList_ ? static_cast<unsigned>(json_array_size(clanList_)) : 0;
    if (table == infoTable_) {
        const json_t* members = json_object_get(shownClanRecord(), "member_list");
        // The header and the caption come before the members, so three members give five rows.
        // Without a record json_object_get returns null, the array test fails and the two fixed
        // rows remain.
        return 2 + (json_is_array(members) ? static_cast<unsigned>(json_array_size(members)) : 0);
    }
    if (table == applicationsTable_)
        return 1 + (applications_ ? static_cast<unsigned>(json_array_size(applications_)) : 0);
    if (table == chatTable_)
        return chatHistory_ ? static_cast<unsigned>(json_array_size(chatHistory_)) : 0;
    return 0;
}

// Must agree with numberOfCellsInTableView on the tables it knows and on the rows counted before
// the data; a table unknown to both has no rows and gets null.
eng::TableViewCell* ZRGroupLayer::tableCellAtIndex(eng::TableView* table, unsigned idx)
{
    if (table == clanListTable_)
        return joinCell(table, idx);
    if (table == infoTable_)
        return infoCell(idx);
    if (table == applicationsTable_)
        return approvalCell(idx);
    if (table == chatTable_)
        return chatCell(table, idx);
    return nullptr;
}

// A tap on a row itself does nothing.
void ZRGroupLayer::tableCellTouched(eng::TableView*, eng::TableViewCell*) {}

void ZRGroupLayer::scrollViewDidScroll(eng::ScrollView*) {}

void ZRGroupLayer::scrollViewDidZoom(eng::ScrollView*) {}

void ZRGroupLayer::editBoxReturn(eng::EditBox* box)
{
    // Tested before the comparisons, because a box that was never built is null as well and would
    // match a null sender, starting a search or sending a message.
    if (!box)
        return;
    if (box == searchBox_)
        searchGroup();
    else if (box == chatBox_)
        talkBtnClicked();
}
