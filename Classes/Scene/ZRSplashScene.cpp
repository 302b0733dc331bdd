/*
 * Shows login progress and hosts the two overlays that can cover it. init builds one content layer
 * with picture, bar and tip, and the bar is later found again by its tags instead of through a
 * stored pointer. The wait and the new-version prompt are added on top and report back through
 * activity_, a plain pointer that forgetActivity must clear before the activity dies. The wait
 * ends in completeWait, reached from the countdown or directly if the countdown cannot be built.
 * Pictures and labels that fail to load are mostly skipped, so the scene still comes up without
 * them.
 */
#include "Scene/ZRSplashScene.h"

#include "Scene/ZRSplashSceneDelegate.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRSmallBasePanel.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLabelBMTimer.h"
#include "Widget/ZRProgress.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/data/PropertyList.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const char* const SplashPicture = "splash_bg.jpg";
// The offline-attack report of the home screen uses "soldier_b8.png" from this sheet later
// without loading it, so the frames stay in the cache after the scene has gone.
const char* const BigRoleSheet = "role_big_img.plist";
const char* const TipsFile = "TipsConfig.plist";
const char* const BoldFont = "Arial-BoldMT";
const char* const BuildingFont = "fonts/font_24_building_soldier.fnt";
const char* const CountdownFont = "fonts/font_32_building_soldier.fnt";

const eng::Color3B BrownText{62, 44, 14};
const eng::Color3B WhiteText{255, 255, 255};
const eng::Color3B AttackerRed{138, 0, 0};

// Centre of the whole window, in contrast to VisibleArea::center(), which is used for the splash
// picture.
eng::Point windowCenter()
{
    const eng::Size& window = eng::Director::getInstance()->getWinSize();
    return eng::Point(window.width / 2, window.height / 2);
}

// A TTF text in one colour; null (logged by the label) when no face can be read.
eng::LabelTTF* colouredText(const std::string& text, const char* font, float size, const eng::Color3B& colour)
{
    eng::LabelTTF* label = eng::LabelTTF::create(text, font, size);
    if (label)
        label->setColor(colour);
    return label;
}

// The brown captions of the wait screen.
ZRShadowLabel* caption(const char* text, float size)
{
    ZRShadowLabel* label = ZRShadowLabel::create(text, BoldFont, size);
    if (label)
        label->setColor(BrownText);
    return label;
}

// Places a node in its parent by anchor and position, and adds it; a missing node is skipped.
void place(eng::Node* parent, eng::Node* child, const eng::Point& anchor, const eng::Point& position)
{
    if (!child)
        return;
    child->setAnchorPoint(anchor);
    child->setPosition(position);
    parent->addChild(child);
}

} // namespace

ZRSplashScene* ZRSplashScene::create()
{
    auto* scene = new ZRSplashScene();
    return eng::autoreleasedOrNull(scene, scene->init());
}

bool ZRSplashScene::init()
{
    if (!eng::Scene::init())
        return false;
    // A missing sheet is logged and does not fail init: the login can go on without these frames.
    if (!eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(BigRoleSheet))
        eng::logError("ZRSplashScene: could not load \"%s\"", BigRoleSheet);

    eng::Layer* content = eng::Layer::create();
    // Children of equal order draw in the order they were added, so the picture goes in first and
    // the bar and tip lie over it.
    addSplashPicture(content);
    addProgressBar(content);
    addTip(content);
    addChild(content, 0, ContentLayerTag);
    return true;
}

void ZRSplashScene::addSplashPicture(eng::Layer* content)
{
    eng::Sprite* picture = eng::Sprite::create(SplashPicture);
    if (!picture)
        return;
    // The height check avoids a division by zero. One factor serves both axes, so the picture
    // fills the visible height and keeps its proportions: a 1280-high picture in a 640-high area
    // is scaled by 0.5.
    const float pictureHeight = picture->getContentSize().height;
    if (pictureHeight > 0)
        picture->setScale(VisibleArea::getVisibleRect().size.height / pictureHeight);
    place(content, picture, eng::Point(0.5f, 0.5f), VisibleArea::center());
}

void ZRSplashScene::addProgressBar(eng::Layer* content)
{
    ZRProgress* bar = ZRProgress::create("stargame_progress.png", "stargame_progress1.png");
    if (!bar)
        return;
    // The bar's pictures are centred on its origin, so the layer keeps placing its origin
    // (not its anchor) at the position: the bar is centred on the window.
    bar->setTag(ProgressTag);
    place(content, bar, eng::Point(0.5f, 0), VisibleArea::bottom() + eng::Point(0, 50 * interfaceScale()));
}

void ZRSplashScene::addTip(eng::Layer* content)
{
    // Kept in tip_ for getTip(); an empty tip gets no label.
    tip_ = nextTip();
    if (tip_.empty())
        return;
    const float s = interfaceScale();
    // Repeats the bar's height from addProgressBar, so the two must change together. At scale 1
    // the bar stands 50 above the bottom and the tip 90.
    const float barY = VisibleArea::bottom().y + 50 * s;
    eng::LabelTTF* label = eng::LabelTTF::create(tip_, BoldFont, 24 * s);
    place(content, label, eng::Point(0.5f, 0.5f), eng::Point(windowCenter().x, barY + 40 * s));
}

// Picks the tip at the stored index and advances the index for the next scene. Returns "" when the
// list is missing or empty, or when the entry is not a text.
std::string ZRSplashScene::nextTip()
{
    // The login's version check digests this file right after the first start screen: the
    // bytes go on to that read, so the file is read once.
    eng::FileUtils& files = eng::FileUtils::getInstance();
    std::vector<unsigned char> bytes = files.getFileData(TipsFile);
    // Parsed before the bytes are moved on below, since the move leaves nothing here to read. The
    // cast turns a file whose root is not a dictionary into null, handled like a missing one.
    auto* config = dynamic_cast<eng::Dictionary*>(
        eng::PropertyList::readBuffer(reinterpret_cast<const char*>(bytes.data()), bytes.size(), TipsFile));
    if (!bytes.empty())
        files.keepForNextRead(TipsFile, std::move(bytes));
    eng::Array* tips = config ? config->arrayForKey("tips") : nullptr;
    if (!tips || tips->count() == 0) {
        eng::logWarning("ZRSplashScene: no tips in \"%s\"; none is shown", TipsFile);
        return {};
    }
    eng::UserDefault& store = eng::UserDefault::getInstance();
    int index = store.getIntegerForKey(TipIndexKey, 0);
    // A shorter list may have been downloaded since the index was stored.
    if (index < 0 || static_cast<std::size_t>(index) >= tips->count())
        index = 0;
    // The stored value may equal the count; the range check wraps it on the next read. With three
    // tips, index 2 shows the last and stores 3; the next scene finds 3 >= 3, shows tip 0 and
    // stores 1. Storing before the entry is examined also means that an entry which is not a text
    // does not block the cycle.
    store.setIntegerForKey(TipIndexKey, index + 1);
    store.flush();

    auto* tip = dynamic_cast<eng::String*>(tips->objectAtIndex(static_cast<std::size_t>(index)));
    if (!tip) {
        eng::logError("ZRSplashScene: tip %d of \"%s\" is not a text", index, TipsFile);
        return {};
    }
    return tip->text();
}

// Searches by tag in two steps and returns null if the layer or the bar is absent, which is why
// callers check the result.
ZRProgress* ZRSplashScene::getProgress() const
{
    eng::Node* content = getChildByTag(ContentLayerTag);
    return content ? dynamic_cast<ZRProgress*>(content->getChildByTag(ProgressTag)) : nullptr;
}

void ZRSplashScene::setProgress(int percentage)
{
    ZRProgress* bar = getProgress();
    if (!bar)
        return;
    // Starting from the percentage now shown keeps the bar from jumping when a new target arrives
    // in the middle of a run.
    bar->start(ProgressRunSeconds, bar->getPercentage(), static_cast<float>(percentage));
}

void ZRSplashScene::progressCompleteCallback(eng::Object* target, eng::CallSelector selector)
{
    if (ZRProgress* bar = getProgress())
        bar->setOnCompleteSelector(target, selector);
}

// Builds the wait layer from the box outwards, then starts the clock. An earlier wait is removed
// first, together with its countdown, so it cannot complete later and trigger a second entry
// request.
void ZRSplashScene::showAttackedTips(ZRSplashSceneDelegate* activity, int seconds, const std::string& attackerName)
{
    if (seconds < 0) {
        eng::logError("ZRSplashScene: negative wait of %d s; waiting 0 s", seconds);
        seconds = 0;
    }
    // Only one wait counts down at a time.
    if (getChildByTag(WaitLayerTag))
        removeChildByTag(WaitLayerTag, true);

    const float s = interfaceScale();
    eng::Layer* wait = eng::Layer::create();
    // With the anchor honoured, the layer's middle lands on the window's centre.
    wait->ignoreAnchorPointForPosition(false);
    wait->setAnchorPoint(eng::Point(0.5f, 0.5f));
    wait->setPosition(windowCenter());
    // Has the same order as the content layer but is added later, so it is drawn above it.
    addChild(wait, 0, WaitLayerTag);

    eng::Sprite* box = eng::Sprite::createWithSpriteFrameName("bg_box3.jpg");
    if (!box) {
        eng::logError("ZRSplashScene: missing \"bg_box3.jpg\"; the wait shows no box");
        // An empty sprite still serves as parent for the texts and the countdown, so the wait can
        // run and end without its picture.
        box = eng::Sprite::create();
    }
    // Scaling the box scales its children too, so what follows is laid out in the box's own
    // unscaled units.
    box->setScale(VisibleArea::getVisibleRect().size.height /
                  eng::Director::getInstance()->getDesignResolutionSize().height);
    const eng::Size& window = wait->getContentSize();
    place(wait, box, eng::Point(0.5f, 0.5f), eng::Point(window.width / 2, window.height / 2));

    // Unscaled size; the positions below are fractions of it. For a box 1000 wide, 0.43 * w puts a
    // left-anchored text at 430.
    const float w = box->getContentSize().width;
    const float h = box->getContentSize().height;
    const eng::Point left(0, 0.5f);
    const eng::Point centre(0.5f, 0.5f);

    if (eng::Sprite* troop = eng::Sprite::createWithSpriteFrameName("soldier_b8.png")) {
        troop->setScale(1.5f);
        place(box, troop, centre, eng::Point(0.15f * w, 0.6f * h));
    }
    if (eng::LabelBMFont* headline = eng::LabelBMFont::create("“首领,你不在线! 我们的城镇被袭击了！”", BuildingFont)) {
        headline->setScale(1.2f);
        place(box, headline, left, eng::Point(0.25f * w, 0.915f * h));
    }
    place(box, caption("敌军:", 30 * s), left, eng::Point(0.43f * w, 0.765f * h));

    // Each dark text sits one unit left of and above a light copy of itself.
    place(box, colouredText(attackerName, BoldFont, 48 * s, WhiteText), centre, eng::Point(0.67f * w, 0.66f * h));
    // Added after the light copy, so the dark text is drawn on top and the light one shows as an
    // edge.
    place(box, colouredText(attackerName, BoldFont, 48 * s, AttackerRed), centre,
          eng::Point(0.67f * w - s, 0.66f * h + s));

    const char* const story = "趁您不在率大军偷袭我们,现在我们势单力薄,不是回去的时候!";
    const eng::Size storyBox(0.45f * w, 0.3f * h);
    // Listed light copy first for the same drawing order as the name above.
    const struct {
        const char* font;
        eng::Color3B color;
        eng::Point position;
    } storyCopies[] = {
        {"Arial", WhiteText, eng::Point(0.43f * w, 0.5f * h)},
        {"Helvetica", BrownText, eng::Point(0.43f * w - s, 0.5f * h + s)},
    };
    for (const auto& copy : storyCopies) {
        eng::LabelTTF* text = eng::LabelTTF::create(story, copy.font, 24 * s, storyBox, eng::TextAlignment::Left,
                                                    eng::VerticalTextAlignment::Center);
        // A font that cannot be read costs one copy; the other is still shown.
        if (!text)
            continue;
        text->setScale(1.1f);
        text->setColor(copy.color);
        place(box, text, left, copy.position);
    }

    place(box, ZRCarving::createWithCount(30), left, eng::Point(0.4f * w, 0.37f * h));
    place(box, caption("剩余时间: ", 30 * s), left, eng::Point(0.43f * w, 0.23f * h));

    // Set before the countdown is created, because the failure path below calls completeWait,
    // which reports to this pointer.
    activity_ = activity;
    ZRLabelBMTimer* countdown = ZRLabelBMTimer::create(CountdownFont);
    if (!countdown) {
        // Without its clock the wait could never end; the entry is asked for again at once.
        eng::logError("ZRSplashScene: no countdown font \"%s\"; the wait ends now", CountdownFont);
        // Removes the wait layer with everything built above, so nothing here may touch wait or
        // box afterwards.
        completeWait();
        return;
    }
    place(box, countdown, left, eng::Point(0.6f * w, 0.23f * h));
    // Connected before the count starts, so that even a wait of 0 s has its completion in place.
    countdown->setCompleteSelector(this, eng::selector(&ZRSplashScene::completeWait));
    countdown->startCountDown(seconds);
}

// The layer goes before the activity is called: reLoadUserData may lead to another
// showAttackedTips, and removing by tag afterwards would take away the new wait. With the activity
// forgotten, the wait just closes.
void ZRSplashScene::completeWait()
{
    if (getChildByTag(WaitLayerTag))
        removeChildByTag(WaitLayerTag, true);
    if (activity_)
        activity_->reLoadUserData();
}

void ZRSplashScene::forgetActivity(const ZRSplashSceneDelegate* activity)
{
    // Compared first, so an activity that is leaving does not cut off a different one that has
    // since opened an overlay.
    if (activity_ == activity)
        activity_ = nullptr;
    // Only the owning activity sets the completion, so it goes with the activity.
    if (ZRProgress* bar = getProgress())
        bar->setOnCompleteSelector(nullptr, nullptr);
}

void ZRSplashScene::showNewVersionTips(ZRSplashSceneDelegate* activity, eng::String* address)
{
    ZRSmallBasePanel* panel = ZRSmallBasePanel::create();
    if (!panel) {
        eng::logError("ZRSplashScene: no frame for the new-version prompt");
        return;
    }
    // Stored once the panel exists; if the panel fails, the activity known so far is kept.
    activity_ = activity;
    const float s = interfaceScale();
    panel->ignoreAnchorPointForPosition(false);
    // Added to the scene itself, not the content layer, and without a tag, so completeWait and a
    // new wait leave it alone.
    place(this, panel, eng::Point(0.5f, 0.5f), windowCenter());

    const eng::Size& size = panel->getContentSize();
    place(panel, colouredText("发现新版本，前往下载。", BoldFont, 24 * s, BrownText), eng::Point(0.5f, 0.5f), eng::Point(0.5f * size.width, 0.6f * size.height));

    ZRButton* button = ZRButton::createWithImageAndSmallLabel("btn_box2_green.png", "确定");
    if (!button) {
        eng::logError("ZRSplashScene: no button for the new-version prompt");
        return;
    }
    button->setTouchPriority(-131);
    // The user object keeps the address alive for as long as the button reads it.
    button->setUserObject(address);
    button->setUserData(address);
    button->setOnClickListener(this, eng::controlSelector(&ZRSplashScene::onNewVersionClick));
    place(panel, button, eng::Point(0.5f, 0.5f), eng::Point(0.5f * size.width, 0.2f * size.height));
}

void ZRSplashScene::onNewVersionClick(eng::Object* sender, unsigned)
{
    // The button is passed on as sender because it carries the download address. After
    // forgetActivity a press does nothing.
    if (activity_)
        activity_->toDownloadNewVersion(sender);
}
