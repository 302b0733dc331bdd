/*
 * Keeps menu, panels and dialogs in three sibling layers that hide and show one another, with
 * state_ telling which kind was brought up. showStandardDialog turns a request into a record,
 * gives a manager without a parent a place in the running scene, and hands the record to
 * showDialog. A pressed button leads to onDialogBtnClick2, which hides the dialogs, passes on the
 * answer and then closes the panels; closing them can make the map scene select the menu's
 * building again. The views_ stack works apart from this and leaves state_ alone.
 */
#include "UI/Kit/ZRPopupPanelLayer.h"

#include "Activity/ZRAppServices.h"
#include "Building/ZRMapBuilding.h"
#include "Map/ZRMapSceneInterface.h"
#include "UI/Kit/DialogParam.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "UI/Kit/ZRBuildingUIServices.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Kit/ZRSmallBasePanel.h"
#include "UI/Kit/ZRTabBasePanel.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/base/Log.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace {

constexpr unsigned char PanelDimOpacity = 150;
constexpr unsigned char DialogDimOpacity = 100;

const char* const GreenButton = "btn_box2_green.png";
const char* const RedButton = "btn_box2_red.png";
const char* const BlueButton = "btn_box2_blue.png";
const char* const MessageFont = "Arial";
const eng::Color3B MessageColour(62, 44, 14);
constexpr int StandaloneZOrder = 100;

// The building a panel was opened for: medium panels and tabbed panels (the technology
// panel of the town hall) both keep one.
ZRMapBuilding* buildingOfPanel(eng::Node* panel)
{
    // Each frame class has its own getBuilding, so both are tried in turn. A panel of neither
    // class gives null, and closeBuildingPanel then tells no building.
    if (auto* medium = dynamic_cast<ZRMediumBasePanel*>(panel))
        return medium->getBuilding();
    if (auto* tabbed = dynamic_cast<ZRTabBasePanel*>(panel))
        return tabbed->getBuilding();
    return nullptr;
}

} // namespace

ZRPopupPanelLayer* ZRPopupPanelLayer::instance_ = nullptr;

ZRPopupPanelLayer* ZRPopupPanelLayer::getInstance()
{
    if (!instance_)
        instance_ = create();
    return instance_;
}

ZRPopupPanelLayer* ZRPopupPanelLayer::create()
{
    auto* layer = new ZRPopupPanelLayer();
    return eng::autoreleasedOrNull(layer, layer->init());
}

ZRPopupPanelLayer::~ZRPopupPanelLayer()
{
    // Compared first, because a manager made directly through create() must not clear the pointer
    // to the current one.
    if (instance_ == this)
        instance_ = nullptr;
}

bool ZRPopupPanelLayer::init()
{
    if (!eng::Layer::init())
        return false;
    menuLayer_ = eng::Layer::create();
    panelLayer_ = eng::LayerColor::create(eng::Color4B(0, 0, 0, PanelDimOpacity));
    dialogLayer_ = eng::LayerColor::create(eng::Color4B(0, 0, 0, DialogDimOpacity));
    // All three share z-order 0, so the order of these calls decides the drawing order; the dialog
    // layer has to come last to lie on top.
    addChild(menuLayer_, 0, TAG_MENU_LAYER);
    addChild(panelLayer_, 0, TAG_PANEL_LAYER);
    addChild(dialogLayer_, 0, TAG_DIALOG_LAYER);
    menuLayer_->setVisible(false);
    panelLayer_->setVisible(false);
    dialogLayer_->setVisible(false);
    return true;
}

void ZRPopupPanelLayer::showBuildingMenu(ZRBuildingMenu* menu)
{
    // Held across the emptying, which would otherwise destroy a menu shown again.
    eng::RetainPtr<ZRBuildingMenu> keep(menu);
    state_ = STATE_MENU;
    buildingMenu_ = menu;
    menuLayer_->setVisible(true);
    menuLayer_->removeAllChildren();
    // A null menu still leaves STATE_MENU, with the layer visible but empty.
    if (menu)
        menuLayer_->addChild(menu);
}

void ZRPopupPanelLayer::hideBuildingMenu(ZRBuildingMenu*)
{
    menuLayer_->removeAllChildren();
    menuLayer_->setVisible(false);
    buildingMenu_ = nullptr;
    state_ = STATE_NONE;
}

void ZRPopupPanelLayer::resumeBuildingMenu()
{
    // A dialog opened by the answer to an earlier one sets this state again, so the closing of the
    // panels that follows leaves the menu layer hidden beneath it.
    if (state_ == STATE_DIALOG)
        return;
    // Read before the children go, since removing the menu may destroy it and buildingMenu_ holds
    // no reference of its own.
    ZRMapBuilding* building = buildingMenu_ ? buildingMenu_->getBuilding() : nullptr;
    menuLayer_->removeAllChildren();
    buildingMenu_ = nullptr;
    // showBuildingPanel and showDialog hide this layer, so it is shown again before the scene is
    // asked to select the building.
    menuLayer_->setVisible(true);
    if (!building)
        return;
    auto* scene = dynamic_cast<ZRMapSceneInterface*>(eng::Director::getInstance()->getRunningScene());
    if (!scene)
        return;
    const ZR_MAP_SCENE_STATE sceneState = scene->getSceneState();
    if (sceneState == ZR_MAP_SCENE_STATE_HOME || sceneState == ZR_MAP_SCENE_STATE_VISIT)
        ZRBuildingUIServices::current().selectTouchBuilding(scene, building);
}

void ZRPopupPanelLayer::centreInWindow(eng::Node* node) const
{
    const eng::Size& window = eng::Director::getInstance()->getWinSize();
    const eng::Size& size = node->getContentSize();
    // The result is the place of the lower-left corner: in a 960 x 640 window a 600 x 400 panel
    // goes to (180, 120).
    node->setPosition(eng::Point((window.width - size.width) / 2, (window.height - size.height) / 2));
}

void ZRPopupPanelLayer::showBuildingPanel(eng::Layer* panel)
{
    if (!panel) {
        eng::logError("ZRPopupPanelLayer: no panel to show");
        return;
    }
    state_ = STATE_PANEL;
    centreInWindow(panel);
    menuLayer_->setVisible(false);
    panelLayer_->setVisible(true);
    panelLayer_->addChild(panel);
}

void ZRPopupPanelLayer::hideBuildingPanel()
{
    // With three panels up, two calls remove one each and leave state_ at STATE_PANEL; the third
    // finds a single panel and takes the closing path, which also tells the building.
    if (panelLayer_->getChildrenCount() > 1) {
        panelLayer_->removeChild(panelLayer_->getChildren().back());
        return;
    }
    closeBuildingPanel();
}

void ZRPopupPanelLayer::closeBuildingPanel()
{
    // The building is told before its panel goes, as the panel may be all that holds it.
    if (panelLayer_->getChildrenCount() > 0) {
        if (ZRMapBuilding* building = buildingOfPanel(panelLayer_->getChildren().back()))
            building->onCloseBuildingPanel();
    }
    panelLayer_->removeAllChildren();
    panelLayer_->setVisible(false);
    resumeBuildingMenu();
}

void ZRPopupPanelLayer::hideBuildingPanel(eng::Object*, unsigned)
{
    // Keeps the manager alive to the end of the call, whatever the building's closing hook or the
    // new selection sets off.
    eng::RetainPtr<ZRPopupPanelLayer> self(this);
    hideBuildingPanel();
}

void ZRPopupPanelLayer::closeBuildingPanel(eng::Object*, unsigned)
{
    eng::RetainPtr<ZRPopupPanelLayer> self(this);
    closeBuildingPanel();
}

void ZRPopupPanelLayer::showDialog(DialogParam* param)
{
    if (!param) {
        eng::logError("ZRPopupPanelLayer: no dialog record");
        return;
    }
    // The creator's reference is ours now; the dialog's buttons hold the record from here on.
    eng::RetainPtr<DialogParam> record(param);
    // The pointer above already added its own reference, so this cannot free the record. If no
    // button takes it, as on the early returns below, it goes when this function ends.
    param->release();
    param->setTarget(param->target);

    ZRSmallBasePanel* dialog = nullptr;
    switch (param->type) {
    case 1: dialog = createDialog_1(param); break;
    case 2: dialog = createDialog_2(param); break;
    case 3: dialog = createDialog_3(param); break;
    case 4: dialog = createDialog_4(param); break;
    default:
        eng::logError("ZRPopupPanelLayer: no dialog of kind %d (\"%s\")", param->type, param->text ? param->text : "");
        return;
    }
    if (!dialog)
        return;
    // Nothing changes until the dialog exists, so a failed one leaves state_ and the visible
    // layers as they were.
    state_ = STATE_DIALOG;
    centreInWindow(dialog);
    menuLayer_->setVisible(false);
    panelLayer_->setVisible(false);
    dialogLayer_->setVisible(true);
    dialogLayer_->addChild(dialog);
}

void ZRPopupPanelLayer::hideDialog()
{
    // Leaving STATE_DIALOG also matters to onDialogBtnClick2: its later closeBuildingPanel could
    // not resume the menu in that state.
    state_ = STATE_NONE;
    dialogLayer_->removeAllChildren();
    dialogLayer_->setVisible(false);
}

ZRSmallBasePanel* ZRPopupPanelLayer::createDialog_1(DialogParam* param)
{
    // The last value is a share of the width: on a dialog 500 units wide, no stands at x = 150 and
    // yes at x = 350.
    const DialogButton no{RedButton, param->noLabel, 0.3f};
    return createDialog(param, DialogButton{GreenButton, param->yesLabel, 0.7f}, &no);
}

ZRSmallBasePanel* ZRPopupPanelLayer::createDialog_2(DialogParam* param)
{
    return createDialog(param, DialogButton{GreenButton, param->yesLabel, 0.5f}, nullptr);
}

ZRSmallBasePanel* ZRPopupPanelLayer::createDialog_3(DialogParam* param)
{
    const DialogButton no{RedButton, param->noLabel, 0.7f};
    return createDialog(param, DialogButton{GreenButton, param->yesLabel, 0.3f}, &no);
}

ZRSmallBasePanel* ZRPopupPanelLayer::createDialog_4(DialogParam* param)
{
    const DialogButton no{RedButton, param->noLabel, 0.7f};
    return createDialog(param, DialogButton{BlueButton, param->yesLabel, 0.3f}, &no);
}

ZRSmallBasePanel* ZRPopupPanelLayer::createDialog(DialogParam* param, const DialogButton& yes, const DialogButton* no)
{
    ZRSmallBasePanel* dialog = ZRSmallBasePanel::create();
    if (!dialog)
        return nullptr;
    const float scale = interfaceScale();
    const eng::Size size = dialog->getContentSize();
    eng::LabelTTF* message =
        eng::LabelTTF::create(param->text ? param->text : "", MessageFont, 24 * scale,
                              eng::Size(0.75f * size.width, 0.8f * size.height), eng::TextAlignment::Center,
                              eng::VerticalTextAlignment::Center);
    message->setColor(MessageColour);
    // Raised 38 scaled units above the middle, away from the button row near the bottom edge.
    message->setPosition(eng::Point(0.5f * size.width, 0.5f * size.height + 38 * scale));
    dialog->addChild(message);

    // A dialog that lacks one of its answers is given up whole. The half-built frame has no parent
    // yet, so the autorelease pool disposes of it.
    if (!addDialogButton(dialog, param, yes, DIALOG_BUTTON_YES))
        return nullptr;
    if (no && !addDialogButton(dialog, param, *no, DIALOG_BUTTON_NO))
        return nullptr;
    return dialog;
}

bool ZRPopupPanelLayer::addDialogButton(ZRSmallBasePanel* dialog, DialogParam* param, const DialogButton& spec,
                                        int tag)
{
    ZRButton* button = ZRButton::createWithImageAndSmallLabel(spec.picture, spec.label ? spec.label : "");
    if (!button) {
        eng::logError("ZRPopupPanelLayer: dialog button \"%s\" cannot be made; dialog not shown", spec.picture);
        return false;
    }
    const float scale = interfaceScale();
    button->setTouchPriority(DialogButtonPriority);
    button->setPosition(eng::Point(spec.x * dialog->getContentSize().width,
                                   button->getContentSize().height + 15 * scale));
    button->setOnClickListener(this, eng::controlSelector(&ZRPopupPanelLayer::onDialogBtnClick2));
    // The record travels on the button and the tag tells which answer it stands for, so one
    // handler serves all four kinds without a field for the pending question.
    button->setUserObject(param);
    button->setTag(tag);
    dialog->addChild(button);
    return true;
}

void ZRPopupPanelLayer::onDialogBtnClick2(eng::Object* sender, unsigned)
{
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button)
        return;
    // Closing the dialogs frees their buttons and records; the callback may even replace this
    // manager. All three stay alive until the answer is done.
    eng::RetainPtr<eng::Object> pressed(sender);
    eng::RetainPtr<DialogParam> record(dynamic_cast<DialogParam*>(button->getUserObject()));
    eng::RetainPtr<ZRPopupPanelLayer> self(this);

    // Comes before the answer because the callback may open a dialog of its own, which hideDialog
    // would otherwise remove at once.
    hideDialog();
    if (record)
        record->answer(button->getTag(), sender);
    // The button and this function let go of the record here, before the panels close.
    button->setUserObject(nullptr);
    record.reset();
    // If the callback showed a new dialog, state_ is STATE_DIALOG again; the panels still go, but
    // resumeBuildingMenu returns early and the new dialog stays up.
    closeBuildingPanel();
}

void ZRPopupPanelLayer::addView(eng::Node* view)
{
    if (!view)
        return;
    if (!views_.empty())
        views_.back()->setVisible(false);
    views_.emplace_back(view);
    addChild(view, 0);
}

void ZRPopupPanelLayer::back()
{
    if (views_.empty())
        return;
    // views_ still holds the view at this point, so leaving the tree cannot destroy it; pop_back
    // then drops that reference.
    views_.back()->removeFromParent();
    views_.pop_back();
    if (!views_.empty())
        views_.back()->setVisible(true);
}

void ZRPopupPanelLayer::close()
{
    // The views leave the tree while the vector still holds them, and the clearing afterwards
    // gives up those references.
    for (const eng::RetainPtr<eng::Node>& view : views_)
        view->removeFromParent();
    views_.clear();
}

void showStandardDialog(const ZRDialogRequest& request)
{
    ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
    if (!popups) {
        eng::logError("no popup manager; dialog not shown: %s", request.text ? request.text : "");
        return;
    }
    // Outside a map scene (the login road) no screen holds the manager: it goes over the
    // running scene, or the dialog would be lost with the next drain.
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    // A manager that a screen has already added stays where it is, as a node can have only one
    // parent.
    if (!popups->getParent() && scene)
        scene->addChild(popups, StandaloneZOrder);
    // The reference that new gives passes to showDialog, which releases it; param must not be used
    // after that call.
    auto* param = new DialogParam();
    param->type = request.type;
    param->text = request.text;
    param->yesLabel = request.yesLabel;
    param->noLabel = request.noLabel;
    param->target = request.target;
    param->yesCallback = request.yesCallback;
    param->noCallback = request.noCallback;
    popups->showDialog(param);
}
