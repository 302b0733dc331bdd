/*
 * Shows message boxes on a dimmed layer that claims touches while it is visible. showDialog builds
 * a box from the builder's picture, text and buttons, and fits the text last, once the height of
 * the buttons is known. Several boxes can be up together, since showing one does not remove
 * another. A press runs through notePressed, the caller's callback and closePressed, which share
 * pressedBoxes_; the layer hides itself when no box is left.
 */
#include "Map/ZRTerrainDialogLayer.h"

#include <algorithm>

#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLabelFit.h"
#include "engine/base/Log.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

// Font, size and box frame are shared by showDialog and quotedName, so a name is measured against
// the same box and lettering that later show it.
constexpr const char* BoxFrame = "dialog_bg.png";
constexpr const char* TextFont = "Arial";
constexpr float TextSize = 24;
// The text's width, of the box's.
constexpr float TextWidthShare = 0.75f;
// Kept clear between the text and the box's top edge or its buttons.
constexpr float TextMargin = 8;

} // namespace

ZRTerrainDialogLayer* ZRTerrainDialogLayer::create()
{
    auto* layer = new ZRTerrainDialogLayer();
    return eng::autoreleasedOrNull(layer, layer->init());
}

bool ZRTerrainDialogLayer::init()
{
    if (!eng::LayerColor::initWithColor(eng::Color4B{20, 20, 20, 150}))
        return false;
    // Touch stays enabled for the layer's whole life; touchBegan lets touches pass while it is
    // hidden.
    setTouchEnabled(true);
    setVisible(false);
    return true;
}

void ZRTerrainDialogLayer::registerWithTouchDispatcher()
{
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, TouchPriority, true);
}

bool ZRTerrainDialogLayer::touchBegan(eng::Touch*)
{
    return isVisible();
}

void ZRTerrainDialogLayer::showDialog(DialogBuilder& builder, eng::Object* okObject, eng::Object* cancelObject)
{
    setVisible(true);
    eng::Sprite* box = eng::Sprite::createWithSpriteFrameName(BoxFrame);
    if (!box) {
        eng::logError("ZRTerrainDialogLayer: no dialog background");
        // An empty sprite stands in for the missing background, so the buttons are still added.
        // Without them the visible layer would hold back touches with nothing to close it.
        box = eng::Sprite::create();
    }
    box->setPosition(VisibleArea::center());
    addChild(box);
    const float s = interfaceScale();
    const float w = box->getContentSize().width;
    const float h = box->getContentSize().height;
    // A picture notice without a picture is laid out like a plain notice.
    const bool withPicture = builder.type == DialogBuilder::PictureNotice && builder.picture;
    if (withPicture) {
        builder.picture->setAnchorPoint(eng::Point{0.5f, 0.5f});
        builder.picture->setPosition(eng::Point{0.5f * w, 0.7f * h});
        box->addChild(builder.picture);
    }
    eng::LabelTTF* text = eng::LabelTTF::create(builder.text ? builder.text : "", TextFont, TextSize * s,
                                                eng::Size{TextWidthShare * w, 0.8f * h}, eng::TextAlignment::Center,
                                                eng::VerticalTextAlignment::Center);
    if (text) {
        text->setColor(eng::Color3B{62, 44, 14});
        // With a picture, the text's middle lies 10 scaled units below the picture's lower edge.
        // In a box 400 high at scale 1, a picture 160 high is centred at 280, so the text goes to
        // 280 - 80 - 10 = 190. Without a picture it goes to 200 + 38 = 238.
        const float y = withPicture ? builder.picture->getPosition().y -
                                          builder.picture->getContentSize().height * builder.picture->getScaleY() / 2 -
                                          10 * s
                                    : 0.5f * h + 38 * s;
        text->setPosition(eng::Point{0.5f * w, y});
        box->addChild(text);
    }
    float buttonsTop = 0;
    // A confirm box has OK on the right and cancel on the left, and the taller button bounds the
    // text. Other types get one centred OK button, and their cancel label, callback and object go
    // unused.
    if (builder.type == DialogBuilder::Confirm) {
        buttonsTop = addButton(box, "btn_box2_green.png", builder.okLabel, 0.7f * w, builder.target, builder.okCallback,
                               okObject);
        buttonsTop = std::max(buttonsTop, addButton(box, "btn_box2_red.png", builder.cancelLabel, 0.3f * w,
                                                    builder.target, builder.cancelCallback, cancelObject));
    } else {
        buttonsTop = addButton(box, "btn_box2_green.png", builder.okLabel, 0.5f * w, builder.target,
                               builder.okCallback, okObject);
    }
    if (text)
        fitText(*text, h, buttonsTop);
}

// Works out the room around the label's middle. With a box height of 400, the middle at 238,
// buttons up to 100 and a margin of 8, there is 154 above and 130 below, so the text may be 260
// high. If the middle is so low that the room is tiny or negative, the line height is used
// instead.
void ZRTerrainDialogLayer::fitText(eng::LabelTTF& text, float boxHeight, float buttonsTop)
{
    // The lines stand centred on the label's middle, so the nearer bound limits both ways. One
    // line always shows where the box's layout puts it, as under a large picture.
    const float margin = TextMargin * interfaceScale();
    const float middle = text.getPositionY();
    const float halfRoom = std::min(boxHeight - margin - middle, middle - buttonsTop - margin);
    ZRLabelFit::setShortenedToHeight(text, text.getString(), std::max(2 * halfRoom, text.getLineHeight()));
}

// The box and label are made just to measure and are not added to the scene. For a box 600 wide
// the text area is 450 and the name may take 225. If either cannot be created, the name comes back
// unshortened.
std::string ZRTerrainDialogLayer::quotedName(const std::string& name)
{
    const eng::Sprite* box = eng::Sprite::createWithSpriteFrameName(BoxFrame);
    eng::LabelTTF* label = eng::LabelTTF::create("", TextFont, TextSize * interfaceScale());
    if (!box || !label)
        return name;
    ZRLabelFit::setShortened(*label, name, TextWidthShare * box->getContentSize().width / 2);
    return label->getString();
}

// Places a button at x, its height following from its own size, and hooks up its actions. A null
// label gives an empty one. The result of 0 for a missing button lets the text reach down towards
// the box's bottom edge.
float ZRTerrainDialogLayer::addButton(eng::Node* box, const char* frame, const char* label, float x,
                                      eng::Object* target, eng::ControlSelector callback, eng::Object* userObject)
{
    ZRButton* button = ZRButton::createWithImageAndSmallLabel(frame, label ? label : "");
    if (!button) {
        eng::logError("ZRTerrainDialogLayer: no button \"%s\"", frame);
        return 0;
    }
    // Uses the layer's own priority, because the layer claims each touch while visible and a
    // button asked after it would not hear the press.
    button->setTouchPriority(TouchPriority);
    button->setPosition(eng::Point{x, button->getContentSize().height + 15 * interfaceScale()});
    // The order of these registrations matters: the open boxes must be noted before the callback
    // can add one. Without a target or callback the button just closes the box.
    button->setOnClickListener(this, eng::controlSelector(&ZRTerrainDialogLayer::notePressed));
    if (target && callback)
        button->setOnClickListener(target, callback);
    button->setOnClickListener(this, eng::controlSelector(&ZRTerrainDialogLayer::closePressed));
    if (userObject)
        button->setUserObject(userObject);
    box->addChild(button);
    return button->boundingBox().maxY();
}

// Holds a reference to each open box, so that a callback which removes boxes leaves no dangling
// pointers for closePressed.
void ZRTerrainDialogLayer::notePressed(eng::Object*, unsigned)
{
    pressedBoxes_.clear();
    for (eng::Node* child : getChildren())
        pressedBoxes_.emplace_back(child);
}

void ZRTerrainDialogLayer::closePressed(eng::Object*, unsigned)
{
    // The local list keeps the boxes alive until this method returns, including the one that
    // contains the button now being handled.
    const std::vector<eng::RetainPtr<eng::Node>> closing = std::move(pressedBoxes_);
    pressedBoxes_.clear();
    for (const eng::RetainPtr<eng::Node>& box : closing) {
        // The callback may already have removed the box, for instance through hideDialog. If box A
        // was up and the callback showed B, the list holds A alone, so B stays and the layer
        // remains visible.
        if (box->getParent() == this)
            removeChild(box.get(), true);
    }
    if (getChildren().empty())
        setVisible(false);
}

// Closes every box at once, also those a callback has just opened, unlike closePressed.
void ZRTerrainDialogLayer::hideDialog()
{
    removeAllChildrenWithCleanup(true);
    setVisible(false);
}
