/*
 * Asks the player for a name and does not close until the server accepts one. A random name is
 * requested at once and again at each press of the dice, and its reply fills the edit box. The OK
 * button sends the trimmed text; a refusal shows an error and leaves the dialog open, while
 * success updates the player, removes the dialog, stores the next step and hands over to
 * ZRGuideManager. Apart from the edit box, the parts are found by tag under the panel, so the tags
 * must stay unique there.
 */
#include "UI/Tutorial/ZRGuideP100.h"

#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRIconLabel.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Log.h"
#include "engine/editbox/EditBox.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr const char* kRandomNameRoute = "player.playerHandler.randName";
constexpr const char* kUpdateRoute = "player.playerHandler.update";
constexpr int kCodeSuccess = 200;
constexpr int kCodeTooLong = 3000;
constexpr int kCodeTaken = 3001;
constexpr int kCodeForbidden = 3006;
const eng::Color4B kDimming{0, 0, 0, 100};
const eng::Color3B kBlack{0, 0, 0};
const eng::Color3B kNameColour{90, 57, 0};
constexpr const char* kFont = "Arial";

// The code starts at 0, which is neither success nor one of the refusals, so a value left unread
// does not pass for an accepted name.
int replyCode(const json_t& reply)
{
    int code = 0;
    jsonReadInt(&reply, "code", code);
    return code;
}

// Null means that the code is no refusal with a text of its own. That includes success, so the
// caller still has to compare with kCodeSuccess.
const char* refusalText(int code)
{
    switch (code) {
    case kCodeTooLong:
        return "昵称太长啦";
    case kCodeTaken:
        return "昵称已存在";
    case kCodeForbidden:
        return "包含非法关键字";
    default:
        return nullptr;
    }
}

void placeOnPanel(eng::Node* node, const eng::Point& anchor, const eng::Point& position, int tag, eng::Node* panel)
{
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    node->setTag(tag);
    panel->addChild(node);
}

} // namespace

ZRGuideP100* ZRGuideP100::create()
{
    auto* dialog = new ZRGuideP100();
    return eng::autoreleasedOrNull(dialog, dialog->init());
}

bool ZRGuideP100::init()
{
    // Sent before the layout exists, so a name can be on its way early. The reply's handler uses
    // the panel and editBox_, so it has to run after buildLayout.
    firstRandomNameOfCommit();
    if (!eng::LayerColor::initWithColor(kDimming))
        return false;
    setTouchEnabled(true);
    buildLayout();
    return true;
}

void ZRGuideP100::buildLayout()
{
    eng::Sprite* panel = eng::Sprite::createWithSpriteFrameName("dialog_bg.png");
    if (!panel) {
        // Reported by the frame cache; the parts still stand where the panel would be.
        panel = eng::Sprite::create();
    }
    const eng::Size& window = eng::Director::getInstance()->getWinSize();
    panel->setPosition(eng::Point(window.width / 2, window.height / 2));
    panel->setTag(kPanelTag);
    addChild(panel);
    addTitle(panel);
    addEditBox(panel);
    addErrorLabel(panel);
    addButtons(panel);
}

void ZRGuideP100::addTitle(eng::Node* panel)
{
    const eng::Size size = panel->getContentSize();
    ZRShadowLabel* title = ZRShadowLabel::create("起个响亮的名字吧！", kFont, 30 * interfaceScale());
    title->setColor(kBlack);
    title->setAnchorPoint(eng::Point(0.5f, 0.5f));
    title->setPosition(eng::Point(0.5f * size.width, 0.76f * size.height));
    panel->addChild(title);
}

void ZRGuideP100::addEditBox(eng::Node* panel)
{
    const eng::Size size = panel->getContentSize();
    eng::Scale9Sprite* background = eng::Scale9Sprite::createWithSpriteFrameName("textbox.png");
    if (!background)
        background = eng::Scale9Sprite::create();
    // The field spans 15 % to 73 % of the panel's width and the dice starts at 76 % on the same
    // height: on 1000 points, 150 to 730 and then 760. Widening one means moving the other.
    editBox_ = eng::EditBox::create(eng::Size(0.58f * size.width, 0.15f * size.height), background);
    // The size is cut to a whole number: at scale 1.3, 31.2 becomes 31.
    editBox_->setFont(kFont, static_cast<float>(static_cast<int>(24 * interfaceScale())));
    // Dark on the light field, so the name reads.
    editBox_->setFontColor(kNameColour);
    // The layer claims each touch that reaches it, so the field has its own priority in order to
    // be served.
    editBox_->setTouchPriority(kEditBoxTouchPriority);
    // The edit box's sensitive input shows stars, as for a password: the player must read the
    // name drawn, so the input stays normal.
    editBox_->setReturnType(eng::EditBox::ReturnType::Done);
    placeOnPanel(editBox_, eng::Point(0, 0.5f), eng::Point(0.15f * size.width, 0.55f * size.height), kEditBoxTag, panel);
}

// Added hidden, and shown by showError with the real text. Without its icon the label may be
// missing, and showError then does nothing.
void ZRGuideP100::addErrorLabel(eng::Node* panel)
{
    const eng::Size size = panel->getContentSize();
    ZRIconLabel* error = ZRIconLabel::create("error_icon.png", "错误提示");
    if (!error)
        return;
    placeOnPanel(error, eng::Point(0.5f, 0.5f), eng::Point(0.3f * size.width, 0.4f * size.height), kErrorLabelTag, panel);
    error->setVisible(false);
}

// A button that cannot be created is left out. Its getter then returns null, which is why the
// handlers check for it.
void ZRGuideP100::addButtons(eng::Node* panel)
{
    const eng::Size size = panel->getContentSize();
    if (ZRButton* ok = ZRButton::createWithImageAndSmallLabel("btn_box2_green.png", "确定")) {
        ok->setOnClickListener(this, eng::controlSelector(&ZRGuideP100::commit));
        placeOnPanel(ok, eng::Point(0.5f, 0.5f), eng::Point(0.5f * size.width, 0.2f * size.height), kOkButtonTag, panel);
    }
    if (ZRButton* dice = ZRButton::createWithImage("icon_dice.png")) {
        dice->setOnClickListener(this, eng::controlSelector(&ZRGuideP100::randomNameOfCommit));
        placeOnPanel(dice, eng::Point(0, 0.5f), eng::Point(0.76f * size.width, 0.55f * size.height), kDiceButtonTag, panel);
    }
}

void ZRGuideP100::registerWithTouchDispatcher()
{
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

// Claims every touch offered, so with the swallowing registration above the layers served later do
// not react while the dialog is open.
bool ZRGuideP100::touchBegan(eng::Touch*)
{
    return true;
}

eng::Node* ZRGuideP100::getPanel() const
{
    return getChildByTag(kPanelTag);
}

// The cast trusts the tag: only a ZRIconLabel may carry kErrorLabelTag on the panel. A label that
// was not created gives null.
ZRIconLabel* ZRGuideP100::getErrorLabel() const
{
    return static_cast<ZRIconLabel*>(getPanel()->getChildByTag(kErrorLabelTag));
}

ZRButton* ZRGuideP100::getOkButton() const
{
    return static_cast<ZRButton*>(getPanel()->getChildByTag(kOkButtonTag));
}

ZRButton* ZRGuideP100::getDiceButton() const
{
    return static_cast<ZRButton*>(getPanel()->getChildByTag(kDiceButtonTag));
}

void ZRGuideP100::showError(const char* text)
{
    if (ZRIconLabel* error = getErrorLabel()) {
        error->setString(text);
        error->setVisible(true);
    }
}

void ZRGuideP100::commit(eng::Object*, unsigned)
{
    ZRButton* ok = getOkButton();
    // One name in flight at a time: the button stays off until its reply.
    if (ok && !ok->isEnabled())
        return;
    const std::string name = trim(editBox_->getText());
    // Checked after trimming, so a name of blanks counts as empty. This comes before the button is
    // disabled; otherwise no reply would ever enable it again.
    if (name.empty()) {
        showError("昵称不能为空");
        return;
    }
    if (ok)
        ok->setEnabled(false);
    auto* request = new ZRRequest(kUpdateRoute);
    request->putString("name", name.c_str());
    request->setResponse(new ZRResponse(this, responseSelector(&ZRGuideP100::responseOfCommit)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRGuideP100::responseOfCommit(json_t& reply)
{
    // Enabled before the code is looked at, so the player can try again after any kind of failure.
    if (ZRButton* ok = getOkButton())
        ok->setEnabled(true);
    const int code = replyCode(reply);
    if (const char* refusal = refusalText(code)) {
        showError(refusal);
        return;
    }
    // Other failures are just logged, and the dialog stays open as it was.
    if (code != kCodeSuccess) {
        eng::logWarning("ZRGuideP100: the name was not taken (code %d)", code);
        return;
    }
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    json_t* player = json_object_get(&reply, "player");
    // The new data reaches the store before showGuide runs, since the greeting at step 20 reads
    // the nickname from there. A reply without it still completes the step.
    if (player)
        store->verify(*player);
    else
        eng::logError("ZRGuideP100: the accepted name's reply carries no player");
    // The removal may destroy this dialog, so nothing after it touches a data member; the store
    // was put in a local beforehand.
    removeFromParentAndCleanup(true);
    store->setGuideStep(kNamedStep);
    ZRGuideManager::getInstance()->showGuide();
}

// The dice stays off until the reply, so repeated presses do not pile up requests.
void ZRGuideP100::randomNameOfCommit(eng::Object*, unsigned)
{
    if (ZRButton* dice = getDiceButton())
        dice->setEnabled(false);
    sendRandomNameRequest();
}

// Separate from the dice's handler because it runs before the panel exists, and getDiceButton
// looks the button up through the panel.
void ZRGuideP100::firstRandomNameOfCommit()
{
    sendRandomNameRequest();
}

void ZRGuideP100::sendRandomNameRequest()
{
    auto* request = new ZRRequest(kRandomNameRoute);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRGuideP100::responseOfRandomNameCommit)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRGuideP100::responseOfRandomNameCommit(json_t& reply)
{
    // Enabled for failed replies too, or one error would end the drawing of names.
    if (ZRButton* dice = getDiceButton())
        dice->setEnabled(true);
    if (replyCode(reply) != kCodeSuccess)
        return;
    // A missing name or a failed code leaves the box's text alone; a drawn name replaces whatever
    // the player has typed.
    const char* name = jsonReadString(json_object_get(&reply, "data"), "username");
    if (!name) {
        eng::logWarning("ZRGuideP100: the random name's reply carries no username");
        return;
    }
    eng::logInfo("%s", name);
    editBox_->setText(name);
}
