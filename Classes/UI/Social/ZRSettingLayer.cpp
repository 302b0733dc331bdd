/*
 * Builds the settings page in a panel, answers its buttons and switches, and logs the player out.
 * Creation runs init, which loads the sprite sheet and calls showSettingLayer; that drops the old
 * panels, builds a fresh main one and adds it, and it is also the way back from the game
 * information page. The switch handlers write the key-value store first, then act on the sound or
 * tell the server. Both account buttons end in logOut. The raw pointers to labels and buttons are
 * good only while mainPanel_ holds its panel, so discardPanel clears them together with it.
 */
#include "UI/Social/ZRSettingLayer.h"

#include <chrono>
#include <cmath>
#include <string>

#include "Activity/ZRAppServices.h"
#include "Activity/ZRNaviActivity.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRSound.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "UI/Kit/DialogParam.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRCheckBox.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "ZRApplication.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr const char* kSheet = "mail.plist";
constexpr const char* kSetStatusRoute = "player.pushHandler.setStatus";
const eng::Color3B kText{62, 44, 14};
const eng::Color3B kValue{138, 0, 0};
const eng::Color3B kLight{255, 249, 231};
// The login mode that logOut stores in place of the last one used.
constexpr int kQuickLogin = 0;

// The product's contact lines: caption and value.
constexpr const char* kContacts[][2] = {
    {"玩家QQ群: ", "80012345"},
    {"客服邮箱:   ", "service@zr-game.example"},
    {"官方网站:   ", "www.zr-game.example"},
};
// Heights as fractions of the panel, paired by index with kContacts: on a panel 600 high the lines
// sit at 210, 180 and 150. A new contact needs an entry in both arrays and a higher loop bound in
// addContactLines.
constexpr float kContactY[] = {0.35f, 0.30f, 0.25f};

eng::UserDefault& settings()
{
    return eng::UserDefault::getInstance();
}

} // namespace

// Both labels are made from the same arguments, so a wrapped text breaks at the same places in
// each and the copies stay aligned. Callers position further items from the returned label, whose
// position is exactly the one they passed; the light copy hangs below it.
eng::LabelTTF* addSettingText(eng::Node* parent, const std::string& text, const char* font, float size,
                              float boxWidth, const eng::Point& anchor, const eng::Point& position,
                              const eng::Color3B& colour)
{
    const float s = interfaceScale();
    eng::LabelTTF* labels[2] = {};
    for (eng::LabelTTF*& label : labels) {
        // The box height of 0 leaves the height to the wrapped text, which the game information
        // page relies on when it stacks paragraphs.
        label = boxWidth > 0 ? eng::LabelTTF::create(text, font, size, eng::Size(boxWidth, 0), eng::TextAlignment::Left)
                             : eng::LabelTTF::create(text, font, size);
        label->setAnchorPoint(anchor);
        parent->addChild(label);
    }
    // Index 0 was added first, so it is drawn beneath index 1.
    labels[0]->setColor(kLight);
    labels[0]->setOpacity(100);
    labels[0]->setPosition(position - eng::Point(0, 2 * s));
    labels[1]->setColor(colour);
    labels[1]->setPosition(position);
    return labels[1];
}

ZRSettingLayer* ZRSettingLayer::create()
{
    auto* window = new ZRSettingLayer();
    return eng::autoreleasedOrNull(window, window->init());
}

// The children go before the sheet's frames leave the cache. A sheet that failed to load is not
// unloaded.
ZRSettingLayer::~ZRSettingLayer()
{
    removeAllChildrenWithCleanup(true);
    if (sheetLoaded_)
        eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(kSheet);
}

bool ZRSettingLayer::init()
{
    if (!eng::Layer::init())
        return false;
    // A missing sheet is logged but does not fail init: the window still opens, and sheetLoaded_
    // stays false for the destructor.
    sheetLoaded_ = eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    if (!sheetLoaded_)
        eng::logError("ZRSettingLayer: missing sprite sheet \"%s\"", kSheet);
    showSettingLayer();
    return true;
}

// Also the handler of the game information page's back button, hence the unused event parameters.
// The page is rebuilt on each call, so the name and the switch states are read afresh. When no
// panel could be made, mainPanel_ is null and nothing is added.
void ZRSettingLayer::showSettingLayer(eng::Object* /*sender*/, unsigned /*event*/)
{
    cleanBasePanel();
    initSettingLayer();
    if (mainPanel_)
        addChild(mainPanel_.get());
}

void ZRSettingLayer::cleanBasePanel()
{
    discardPanel(mainPanel_);
    discardPanel(gameInfoPanel_);
}

// Takes the member itself by reference, because its address tells which panel is meant and because
// it must end up null. Calling it for an empty member does nothing, so cleanBasePanel can pass
// both.
void ZRSettingLayer::discardPanel(eng::RetainPtr<ZRMediumBasePanel>& panel)
{
    if (!panel)
        return;
    // The panel may hold the button whose click brought us here.
    panel->retain();
    // The extra reference is given up when the autorelease pool drains, not here, so neither
    // removeChild nor the reset below can destroy a button that is still in its own click handler.
    panel->autorelease();
    if (panel->getParent() == this)
        removeChild(panel.get(), true);
    // These point into the main panel and would dangle after it; discarding the game information
    // panel leaves them alone.
    if (&panel == &mainPanel_) {
        musicSwitch_ = pushSwitch_ = nullptr;
        nameLabel_ = nullptr;
        switchAccountButton_ = gameInfoButton_ = logoutButton_ = nullptr;
    }
    panel.reset();
}

// Only builds the page and stores it in mainPanel_; showSettingLayer adds it to the window.
void ZRSettingLayer::initSettingLayer()
{
    ZRMediumBasePanel* panel = ZRMediumBasePanel::create();
    if (!panel)
        return;
    // Must come before the add... calls below, which take the panel from mainPanel_ without a
    // check.
    mainPanel_.reset(panel);
    const eng::Size& window = eng::Director::getInstance()->getWinSize();
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(eng::Point(0.5f, 0.5f));
    panel->setPosition(eng::Point(window.width / 2, window.height / 2));
    panel->setTitle("设置");
    panel->addCloseBtn(this, eng::controlSelector(&ZRSettingLayer::closeButtonClicked));
    const eng::Size size = panel->getContentSize();
    // The side margin shared by the whole page, cut to a whole number: a panel 853 wide gives
    // 127.95, so 127.
    const float m = std::floor(0.15f * size.width);
    const float s = interfaceScale();
    const float textSize = 24 * 1.4f * s;
    eng::LabelTTF* caption = addSettingText(panel, "账号:", "Arial-BoldMT", textSize, 0.12f * size.width,
                                            eng::Point(0, 0.5f), eng::Point(m - 5 * s, 0.75f * size.height), kText);
    // The name starts at the caption's right edge; this works because both are anchored at their
    // left middle.
    nameLabel_ = addSettingText(panel, ZRResourcesManager::getInstance()->getNickName(), "Arial-BoldMT", textSize, 0,
                                eng::Point(0, 0.5f),
                                caption->getPosition() + eng::Point(caption->getContentSize().width, 0), kValue);
    addButtons(m);
    addSwitches(m);
    if (ZRCarving* line = ZRCarving::createWithCount(42)) {
        line->setAnchorPoint(eng::Point(0, 0.5f));
        line->setPosition(eng::Point(0.1f * size.width, 0.46f * size.height));
        panel->addChild(line);
    }
    addContactLines(m);
}

void ZRSettingLayer::addButtons(float m)
{
    ZRMediumBasePanel* panel = mainPanel_.get();
    const eng::Size size = panel->getContentSize();
    const float s = interfaceScale();
    // A button that cannot be made stays null and is skipped, while its caption below is still
    // drawn.
    switchAccountButton_ = ZRButton::createWithImage("bg_btn_more.png");
    if (switchAccountButton_) {
        switchAccountButton_->setAnchorPoint(eng::Point(1, 0.5f));
        switchAccountButton_->setPosition(eng::Point(size.width - m, 0.75f * size.height));
        switchAccountButton_->setOnClickListener(this, eng::controlSelector(&ZRSettingLayer::btn1Checked));
        panel->addChild(switchAccountButton_);
    }
    ZRShadowLabel* caption = ZRShadowLabel::create("切换账号", "Arial-BoldMT", 24 * s);
    caption->setColor(eng::Color3B{233, 203, 122});
    caption->setShadowColor(kText);
    caption->setAnchorPoint(eng::Point(1, 0.5f));
    // Right-aligned like the button, but 50 scaled units further left to leave room for it.
    caption->setPosition(eng::Point(size.width - m - 50 * s, 0.75f * size.height));
    panel->addChild(caption);
    eng::LabelTTF* under = eng::LabelTTF::create("切换账号", "Arial", 24 * s);
    under->setColor(kText);
    under->setOpacity(100);
    under->setAnchorPoint(eng::Point(1, 0.5f));
    under->setPosition(eng::Point(size.width - m - 50 * s, 0.75f * size.height - 2 * s));
    panel->addChild(under);

    gameInfoButton_ = ZRButton::createWithImage("btn_gameinfo.png");
    if (gameInfoButton_) {
        gameInfoButton_->setAnchorPoint(eng::Point(1, 0.5f));
        gameInfoButton_->setPosition(eng::Point(size.width - m, 0.30f * size.height));
        gameInfoButton_->setOnClickListener(this, eng::controlSelector(&ZRSettingLayer::gameInfoChecked));
        panel->addChild(gameInfoButton_);
    }
    logoutButton_ = ZRButton::createWithImage("button_exit.png");
    if (logoutButton_) {
        logoutButton_->setPosition(eng::Point(0.5f * size.width, 0.085f * size.height));
        logoutButton_->setOnClickListener(this, eng::controlSelector(&ZRSettingLayer::btn2CheckedConfirm));
        panel->addChild(logoutButton_);
    }
}

void ZRSettingLayer::addSwitches(float m)
{
    ZRMediumBasePanel* panel = mainPanel_.get();
    const eng::Size size = panel->getContentSize();
    const float s = interfaceScale();
    const float textSize = 24 * 1.4f * s;
    eng::LabelTTF* musicCaption = addSettingText(panel, "音乐:", "Arial-BoldMT", textSize, 0.12f * size.width,
                                                 eng::Point(0, 0.5f), eng::Point(m - 5 * s, 0.58f * size.height), kText);
    musicSwitch_ = ZRCheckBox::create("on_bnt.png", "off_bnt.png");
    if (musicSwitch_) {
        // The stored value is the "off" flag, false when the key was never written, so music is on
        // by default. The state is set before the selector is attached, so restoring it cannot run
        // musicBtnChecked.
        musicSwitch_->setState(settings().getBoolForKey(kMusicOffKey, false));
        musicSwitch_->ignoreAnchorPointForPosition(false);
        musicSwitch_->setAnchorPoint(eng::Point(0, 0.5f));
        musicSwitch_->setPosition(musicCaption->getPosition() + eng::Point(musicCaption->getContentSize().width, 0));
        musicSwitch_->setStateChangeSelector(this, checkBoxSelector(&ZRSettingLayer::musicBtnChecked));
        panel->addChild(musicSwitch_);
    }
    // Built in the reverse picture order of the music switch.
    pushSwitch_ = ZRCheckBox::create("off_bnt2.png", "on_bnt2.png");
    // The push caption is placed from the switch's position and width, so without the switch it is
    // left out too. The music caption is built first and stays in either case.
    if (!pushSwitch_)
        return;
    pushSwitch_->setState(settings().getBoolForKey(kPushOffKey, false));
    pushSwitch_->ignoreAnchorPointForPosition(false);
    pushSwitch_->setAnchorPoint(eng::Point(1, 0.5f));
    pushSwitch_->setPosition(eng::Point(size.width - m, 0.58f * size.height));
    pushSwitch_->setStateChangeSelector(this, checkBoxSelector(&ZRSettingLayer::pushBtnChecked));
    panel->addChild(pushSwitch_);
    // Right-anchored at the switch's left edge: the switch is itself anchored on its right, so one
    // switch width is taken off its x.
    addSettingText(panel, "推送:", "Arial-BoldMT", textSize, 0.12f * size.width, eng::Point(1, 0.5f),
                   pushSwitch_->getPosition() - eng::Point(pushSwitch_->getContentSize().width, 0), kText);
}

void ZRSettingLayer::addContactLines(float m)
{
    ZRMediumBasePanel* panel = mainPanel_.get();
    const eng::Size size = panel->getContentSize();
    const float textSize = 24 * 0.8f * interfaceScale();
    for (int line = 0; line < 3; ++line) {
        eng::LabelTTF* caption = addSettingText(panel, kContacts[line][0], "Arial-BoldMT", textSize, 0.14f * size.width,
                                                eng::Point(0, 0.5f), eng::Point(m, kContactY[line] * size.height), kText);
        addSettingText(panel, kContacts[line][1], "Arial-BoldMT", textSize, 0, eng::Point(0, 0.5f),
                       caption->getPosition() + eng::Point(caption->getContentSize().width, 0), kValue);
    }
}

// The window does not remove itself; it posts the notification with itself as the object and
// leaves the closing to the observer.
void ZRSettingLayer::closeButtonClicked(eng::Object* /*sender*/, unsigned /*event*/)
{
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER", this);
}

void ZRSettingLayer::musicBtnChecked(eng::Object* /*sender*/, bool value)
{
    // Stored before any playing starts, because the sound helpers read this key.
    settings().setBoolForKey(kMusicOffKey, value);
    settings().flush();
    if (value) {
        stopBackgroundMusic();
    } else {
        // From its beginning, whatever played before.
        stopBackgroundMusic();
        playBackgroundMusicByPath(kHomeMusic);
    }
}

void ZRSettingLayer::pushBtnChecked(eng::Object* /*sender*/, bool value)
{
    settings().setBoolForKey(kPushOffKey, value);
    settings().flush();
    // The value is reversed in meaning to the word "push": true, pushes off, sends 1 and false
    // sends 0.
    sendPushStatus(value ? PUSH_STATUS_OFF : PUSH_STATUS_ON);
}

// Without a stored device token there is nothing to tell the server about, so no request is made.
// The switch setting is still kept locally, since pushBtnChecked writes it first.
void ZRSettingLayer::sendPushStatus(int status)
{
    const std::string token = settings().getStringForKey(kDeviceTokenKey, "");
    if (token.empty())
        return;
    auto* request = new ZRRequest(kSetStatusRoute);
    request->putInt("status", status);
    request->putString("device_token", token.c_str());
    ZRNetworkService::getInstance()->send(request);
}

void ZRSettingLayer::btn1Checked(eng::Object* /*button*/, unsigned /*event*/)
{
    logOut();
}

// Only opens the question. The yes answer leads to btn2Checked; no callback is set for the other
// answer, so declining changes nothing here.
void ZRSettingLayer::btn2CheckedConfirm(eng::Object* /*button*/, unsigned /*event*/)
{
    auto* dialog = new DialogParam();
    dialog->type = 1;
    dialog->text = "确认要退出登录吗？";
    dialog->yesLabel = "是";
    dialog->noLabel = "否";
    dialog->setTarget(this);
    dialog->yesCallback = dialogCallback(&ZRSettingLayer::btn2Checked);
    ZRPopupPanelLayer::getInstance()->showDialog(dialog);
}

void ZRSettingLayer::btn2Checked(eng::Object* /*button*/, void* /*data*/)
{
    logOut();
}

// The order matters. The stored login is cleared and written out first, the status request is
// queued while the link is still up, and the link closes only after the flush. Switching to the
// start screen comes last.
void ZRSettingLayer::logOut()
{
    eng::UserDefault& store = settings();
    store.setIntegerForKey(kLoginModeKey, kQuickLogin);
    store.setStringForKey(kTokenKey, "");
    // Both switches return to their defaults, music and pushes on, so the next player does not
    // inherit them. The device token is not cleared, and sendPushStatus below needs it.
    store.setBoolForKey(kMusicOffKey, false);
    store.setBoolForKey(kPushOffKey, false);
    store.flush();
    ZRResourcesManager::getInstance()->clearAccount();
    sendPushStatus(PUSH_STATUS_LOGGED_OUT);
    // Given a moment to leave, so the server stops pushing to this device for the old
    // account; the link drops whatever is still queued when it closes.
    ZRNetworkService::getInstance()->flushRequests(std::chrono::milliseconds(kLogoutFlushMilliseconds));
    ZRAppServices::current().disconnectServer();
    ZRApplication::switchActivity(new ZRNaviActivity());
}
