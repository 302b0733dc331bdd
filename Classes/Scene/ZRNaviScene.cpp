/*
 * Shows the start screen and leads the player into the platform's sign-in. Layers are kept as a
 * stack in which the top one is visible, and showNaviLayer, switchLayer and backView move through
 * it. The start button sits on the scene itself, outside that stack. A click disables it and opens
 * the sign-in; two notifications, observed while the scene is on stage, then decide whether it is
 * enabled again.
 */
#include "Scene/ZRNaviScene.h"

#include "Data/ZRResourcesManager.h"
#include "Platform/ZRAndroidUtils.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Sprite.h"

namespace {

// An empty stored value counts as not set, so the result falls back in both cases.
std::string setting(const char* key, const char* fallback)
{
    const std::string value = eng::UserDefault::getInstance().getStringForKey(key);
    return value.empty() ? fallback : value;
}

} // namespace

ZRNaviScene* ZRNaviScene::create()
{
    auto* scene = new ZRNaviScene();
    return eng::autoreleasedOrNull(scene, scene->init());
}

bool ZRNaviScene::init()
{
    if (!eng::Scene::init())
        return false;
    background_ = eng::Sprite::create("splash_bg.jpg");
    if (background_) {
        const float pictureHeight = background_->getContentSize().height;
        // Fits the picture to the visible height and keeps its proportions: 960 high on a 720 high
        // area gives a scale of 0.75. The width is not fitted. The check above avoids dividing by
        // zero.
        if (pictureHeight > 0)
            background_->setScale(VisibleArea::getVisibleRect().size.height / pictureHeight);
        background_->setAnchorPoint(eng::Point(0.5f, 0.5f));
        background_->setPosition(VisibleArea::center());
        addChild(background_);
    }
    // Added after the background, so the stacked layers are drawn over it.
    layerStack_ = eng::Layer::create();
    addChild(layerStack_);
    return true;
}

void ZRNaviScene::onEnter()
{
    eng::Scene::onEnter();
    eng::NotificationCenter& notifications = eng::NotificationCenter::getInstance();
    // Registered on every entrance and paired with the removal in onExit, so re-entering does not
    // double the observers.
    notifications.addObserver(this, eng::selector(&ZRNaviScene::onEnterForeground), EnterForegroundNotification);
    notifications.addObserver(this, eng::selector(&ZRNaviScene::onStartLogin), StartLoginNotification);
}

void ZRNaviScene::onEnterTransitionDidFinish()
{
    eng::Scene::onEnterTransitionDidFinish();
    // Every entrance, the first at start-up included, whether or not a switch was asked for.
    ZRAndroidUtils::switchAccount();
    // Lowered after the call, so a switch request raised earlier does not outlast this entrance.
    ZRResourcesManager::getInstance()->setSwitchAccount(false);
}

void ZRNaviScene::onExit()
{
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    eng::Scene::onExit();
}

void ZRNaviScene::showNaviLayer()
{
    eng::Layer* layer = initNaviLayer();
    layer->setTag(StartLayerTag);
    switchLayer(layer);
}

// Builds the start layer but does not stack it; the caller hands it to switchLayer. The button is
// added to the scene right here.
eng::Layer* ZRNaviScene::initNaviLayer()
{
    const eng::Size& window = eng::Director::getInstance()->getWinSize();
    const float s = interfaceScale();
    startLayer_ = eng::Layer::create();

    // One start button at a time: a fresh start layer brings a fresh, enabled button.
    if (startButton_)
        startButton_->removeFromParent();
    startButton_ = ZRButton::createWithImageAndLabel("stargame_btn.png", "开始游戏");
    if (startButton_) {
        startButton_->setTouchPriority(StartButtonPriority);
        // On a 1280 by 720 window this is (640, 216), measured from the bottom left.
        startButton_->setPosition(eng::Point(0.5f * window.width, 0.3f * window.height));
        startButton_->setOnClickListener(this, eng::controlSelector(&ZRNaviScene::onQucikStartClick));
        // As a child of the scene, the button is not hidden when switchLayer hides the start
        // layer.
        addChild(startButton_);
    } else {
        eng::logError("ZRNaviScene: no start button; the player cannot sign in");
    }

    if (ZRShadowLabel* support = ZRShadowLabel::create(supportText(), "Arial", 19 * s)) {
        support->setColor(eng::Color3B{255, 255, 255});
        support->setShadowColor(eng::Color3B{62, 44, 14});
        support->setAnchorPoint(eng::Point(0.5f, 0.5f));
        support->setPosition(eng::Point(0.5f * window.width, 50 * s));
        startLayer_->addChild(support);
    }

    ZRResourcesManager::getInstance()->setLoginStep(LOGIN_STEP_START_LAYER);
    return startLayer_;
}

void ZRNaviScene::switchLayer(eng::Layer* layer)
{
    const std::vector<eng::Node*>& layers = layerStack_->getChildren();
    // Hiding just the top is enough, because the layers below were hidden when they were covered.
    if (!layers.empty())
        layers.back()->setVisible(false);
    layerStack_->addChild(layer);
    eng::logInfo("add view");
}

void ZRNaviScene::backView()
{
    const std::vector<eng::Node*>& layers = layerStack_->getChildren();
    // The last layer is never popped. With one layer or none, a new start layer is stacked on top
    // instead.
    if (layers.size() < 2) {
        eng::logInfo("已经到顶了");
        showNaviLayer();
        return;
    }
    eng::Node* top = layers.back();
    // Forget the start layer before it is removed, so the member does not point at a layer that
    // has left the stack.
    if (top == startLayer_)
        startLayer_ = nullptr;
    layerStack_->removeChild(top, true);
    // The reference follows the live child list, so back() is now the layer that was underneath:
    // from A, B this removes B and shows A.
    layers.back()->setVisible(true);
    eng::logInfo("remove view");
}

void ZRNaviScene::onQucikStartClick(eng::Object* sender, unsigned)
{
    // Blocks a second click from opening another sign-in while the first is under way.
    if (auto* button = dynamic_cast<eng::Control*>(sender))
        button->setEnabled(false);
    ZRAndroidUtils::sdkLogin();
}

void ZRNaviScene::onEnterForeground(eng::Object*)
{
    // Back without a sign-in reported: the player cancelled it or it failed.
    if (!signedIn_ && startButton_)
        startButton_->setEnabled(true);
}

void ZRNaviScene::onStartLogin(eng::Object*)
{
    // Has to arrive before the return to the foreground; otherwise onEnterForeground enables the
    // button again.
    signedIn_ = true;
}

std::string ZRNaviScene::supportText()
{
    return "如果您登录遇到问题，请联系客服，邮箱：" + setting(SupportEmailSettingKey, DefaultSupportEmail) + "  电话：" +
           setting(SupportTelephoneSettingKey, DefaultSupportTelephone);
}
