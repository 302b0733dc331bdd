/*
 * Builds the pieces that the clan-war panels have in common, as free functions that keep no state
 * of their own. A panel takes the sprite sheet with holdSheet and hands the returned flag back to
 * releaseSheet when it ends. addBackground has to come before the other builders, because they
 * place the title, close button and waiting state at fractions of the background's content size
 * and make them its children. The waiting-state functions find their nodes again by tag, so the
 * caller has no pointers to keep.
 */
#include "UI/ClanWar/WarPanelParts.h"

#include "Data/ZRJson.h"
#include "UI/Kit/ScreenParts.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLoadingSprite.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace WarPanelParts {

bool holdSheet()
{
    return eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(Sheet);
}

// A panel whose init stopped before holdSheet passes false here, and the sheet is then left alone
// for its other users.
void releaseSheet(bool held)
{
    if (held)
        eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(Sheet);
}

eng::Sprite* addBackground(eng::Node* panel, const eng::Point& at)
{
    eng::Sprite* background = ScreenParts::frameSprite("bg_box3.jpg");
    background->setPosition(at);
    // A visible height of 1152 gives a scale of 1.5. Children are laid out in unscaled units and
    // grow with the background.
    background->setScale(static_cast<float>(VisibleArea::getVisibleRect().size.height / 768.0));
    panel->addChild(background);
    return background;
}

eng::LabelBMFont* addTitle(eng::Sprite* background, const char* text)
{
    eng::LabelBMFont* title = eng::LabelBMFont::create(text, ScreenParts::TitleFont);
    if (!title)
        title = eng::LabelBMFont::create();
    const eng::Size& size = background->getContentSize();
    title->setAnchorPoint(eng::Point(0.5f, 0.5f));
    title->setPosition(eng::Point(0.5f * size.width, 0.915f * size.height));
    background->addChild(title);
    return title;
}

ZRButton* addCloseButton(eng::Sprite* background, eng::Object* target, eng::ControlSelector action)
{
    ZRButton* close = ZRButton::create(ScreenParts::slicedFrame("btn_hall_close.png"));
    close->setPreferredSize(ScreenParts::frameSize("btn_hall_close.png"));
    const eng::Size& size = background->getContentSize();
    close->setPosition(eng::Point(0.925f * size.width, 0.908f * size.height));
    close->setTouchPriority(TouchPriority);
    close->setOnClickListener(target, action);
    background->addChild(close);
    return close;
}

void addWaitingState(eng::Sprite* background)
{
    const eng::Size& size = background->getContentSize();
    const float y = background->getPosition().y;
    eng::Sprite* picture = ScreenParts::frameSprite("pattern_norecords.png");
    picture->setPosition(eng::Point(0.5f * size.width, y - 0.12f * size.height));
    picture->setVisible(false);
    background->addChild(picture, 0, NoRecordsPictureTag);
    ZRShadowLabel* text = ZRShadowLabel::create("暂无记录", "Arial-BoldMT", 30 * interfaceScale());
    text->setColor(eng::Color3B(175, 144, 76));
    text->setShadowOpacity(165);
    text->setAnchorPoint(eng::Point(0.5f, 0.5f));
    text->setPosition(eng::Point(0.5f * size.width, y - 0.25f * size.height));
    text->setVisible(false);
    background->addChild(text, 0, NoRecordsTextTag);
    // The indicator is visible from the start, while the picture and text wait hidden. When create
    // returns null there is simply no child under LoadingTag.
    if (ZRLoadingSprite* loading = ZRLoadingSprite::create()) {
        loading->setPosition(eng::Point(0.5f * size.width, 0.5f * size.height));
        background->addChild(loading, 0, LoadingTag);
    }
}

void showEmptyState(eng::Sprite* background)
{
    for (int tag : {NoRecordsPictureTag, NoRecordsTextTag}) {
        // Looking each node up first makes this harmless after removeWaitingState: nothing is
        // found and nothing changes.
        if (eng::Node* node = background->getChildByTag(tag))
            node->setVisible(true);
    }
    if (eng::Node* loading = background->getChildByTag(LoadingTag))
        loading->setVisible(false);
}

void removeWaitingState(eng::Sprite* background)
{
    for (int tag : {NoRecordsPictureTag, NoRecordsTextTag, LoadingTag})
        background->removeChildByTag(tag);
}

int replyCode(const json_t& reply)
{
    // The starting 0 differs from CodeSuccess, so a reply without a code cannot pass for a
    // successful one.
    int code = 0;
    jsonReadInt(&reply, "code", code);
    return code;
}

} // namespace WarPanelParts
