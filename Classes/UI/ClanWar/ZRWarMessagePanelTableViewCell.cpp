/*
 * Lays out one message row and switches it between its kinds as the table reuses it. Creation
 * makes the labels, the button and the separator once, with the lines of every kind hidden. Each
 * fill then writes name and age, shows the lines of one kind and moves the parts whose place
 * depends on measured text. The button reports to the panel, which reads the message index from
 * the button's tag.
 */
#include "UI/ClanWar/ZRWarMessagePanelTableViewCell.h"

#include "Data/ZRJson.h"
#include "Data/ZRTimeConvert.h"
#include "UI/ClanWar/ZRWarMessagePanel.h"
#include "UI/Kit/ScreenParts.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/label/LabelBMFont.h"

namespace {

const eng::Color3B Ink{62, 44, 14};
const eng::Color3B Crimson{138, 0, 0};
constexpr int MessageDefended = 1;
constexpr int MessageCaptured = 2;

} // namespace

ZRWarMessagePanelTableViewCell* ZRWarMessagePanelTableViewCell::create(const eng::Size& size, eng::Object*,
                                                                       ZRWarMessagePanel* panel)
{
    auto* cell = new ZRWarMessagePanelTableViewCell();
    return eng::autoreleasedOrNull(cell, cell->init(size, panel));
}

// Adds a label anchored at its left middle, so x is the left edge of the text and y its centre
// line.
ZRShadowLabel* ZRWarMessagePanelTableViewCell::addLine(const char* text, const char* font, const eng::Color3B& colour,
                                                       float x, float y)
{
    ZRShadowLabel* label = ZRShadowLabel::create(text, font, 24 * interfaceScale());
    label->setColor(colour);
    label->setShadowOpacity(165);
    label->setAnchorPoint(eng::Point(0, 0.5f));
    label->setPosition(eng::Point(x, y));
    addChild(label);
    return label;
}

// The size is not used; the layout follows from Width, Height and the interface scale.
bool ZRWarMessagePanelTableViewCell::init(const eng::Size&, ZRWarMessagePanel* panel)
{
    if (!eng::TableViewCell::init())
        return false;
    panel_ = panel;
    const float s = interfaceScale();
    const float margin = 0.06f * Width * s;
    const float nameY = 0.74f * Height * s;
    const float lineY = nameY - 40 * s;
    nameLabel_ = addLine("", "Arial-BoldMT", Ink, margin, nameY);
    kindLabel_ = addLine("", "Arial", Crimson, margin, nameY);
    timeLabel_ = addLine("", "Arial", Ink, 0.66f * Width * s, nameY);
    // Anchored on the right, so a longer time grows to the left from x 561 at scale 1.
    timeLabel_->setAnchorPoint(eng::Point(1, 0.5f));
    defendedLine1_ = addLine("您的据点遭到攻击，幸亏我们防守能力较强，", "Arial", Ink, margin, lineY);
    // One measured label height below the first line, which keeps the two lines from overlapping
    // at any scale.
    const float secondLineY = lineY - defendedLine1_->getContentSize().height;
    defendedLine2_ = addLine("没有让敌人攻破我们的城防", "Arial", Ink, margin, secondLineY);
    capturedLine1First_ = addLine("您的据点遭到", "Arial", Ink, margin, lineY);
    capturedLine1Second_ = addLine("攻击，并被攻占，变", "Arial", Ink,
                                   margin + capturedLine1First_->getContentSize().width, lineY);
    capturedLine2_ = addLine("成了废墟", "Arial", Ink, margin, secondLineY);
    restoredLine_ = addLine("您的盟友帮助您恢复了您的据点", "Arial", Ink, margin, lineY);
    // Nothing of the body shows until fill has picked a kind.
    for (ZRShadowLabel* line : {defendedLine1_, defendedLine2_, capturedLine1First_, capturedLine1Second_,
                                capturedLine2_, restoredLine_})
        line->setVisible(false);

    // Falls back to a plain button if the image button cannot be made, since everything below uses
    // jumpButton_ unchecked.
    jumpButton_ = ZRButton::createWithImage("btn_box2_green.png", 1.25f);
    if (!jumpButton_)
        jumpButton_ = ZRButton::create();
    jumpButton_->setAnchorPoint(eng::Point(1, 0.5f));
    // Matches the panel's own priority, because the panel claims every touch at that level.
    jumpButton_->setTouchPriority(ZRWarMessagePanel::TouchPriority);
    jumpButton_->setZoomOnTouchDown(false);
    if (panel)
        jumpButton_->setOnClickListener(
            panel, eng::controlSelector(&ZRWarMessagePanel::checkHelperOrAttackerPlaceBtnClick));
    addChild(jumpButton_);
    jumpCaption_ = ScreenParts::smallLabel("查看他的据点");
    jumpCaption_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    addChild(jumpCaption_);
    separator_ = ZRCarving::createWithCount(53);
    if (separator_) {
        separator_->setAnchorPoint(eng::Point(0, 0.5f));
        separator_->setPosition(eng::Point(0.028f * Width * s, 0.05f * Height * s));
        addChild(separator_);
    }
    return true;
}

// Has to set everything that differs between messages, visibility included, because a reused row
// still carries the state of its previous message.
void ZRWarMessagePanelTableViewCell::fill(const json_t* message, unsigned index)
{
    const float s = interfaceScale();
    int type = 0;
    int passTime = 0;
    jsonReadInt(message, "type", type);
    jsonReadInt(message, "pass_time", passTime);
    // A message without its other player shows an empty name.
    const char* name = jsonReadString(json_object_get(message, "data"), "name");
    nameLabel_->setString(name ? name : "");
    timeLabel_->setString(timeConvert(passTime, 2));
    // Only the values 1 and 2 count as attacks. Any other type, such as 0 or 3, is shown as a
    // restored node.
    const bool attacked = type == MessageDefended || type == MessageCaptured;
    kindLabel_->setString(attacked ? "攻击您的据点" : "恢复您的据点");
    const eng::Point& namePlace = nameLabel_->getLabel()->getPosition();
    // Measured after the new name is set, as the kind follows directly on it: a name at x 51 that
    // is 100 wide puts the kind at 166 at scale 1.
    kindLabel_->setPosition(eng::Point(namePlace.x + nameLabel_->getContentSize().width + 15 * s, namePlace.y));
    defendedLine1_->setVisible(type == MessageDefended);
    defendedLine2_->setVisible(type == MessageDefended);
    capturedLine1First_->setVisible(type == MessageCaptured);
    capturedLine1Second_->setVisible(type == MessageCaptured);
    capturedLine2_->setVisible(type == MessageCaptured);
    restoredLine_->setVisible(!attacked);
    // The sentence is split over two labels, so the second half is placed where the first one
    // ends.
    if (type == MessageCaptured) {
        const eng::Point& first = capturedLine1First_->getLabel()->getPosition();
        capturedLine1Second_->setPosition(
            eng::Point(first.x + capturedLine1First_->getContentSize().width, first.y));
    }
    // The restored line gives the height for every kind, even while hidden, since it was laid out
    // on the same first text line as the others.
    placeJumpButton(restoredLine_->getLabel()->getPosition().y);
    // Renewed on every fill; a reused row with its old tag would jump to another message's player.
    jumpButton_->setTag(static_cast<int>(index));
}

void ZRWarMessagePanelTableViewCell::placeJumpButton(float y)
{
    const float s = interfaceScale();
    jumpButton_->setPosition(eng::Point(0.92f * Width * s, y));
    const eng::Size& button = jumpButton_->getContentSize();
    // The caption is a sibling of the button, not its child, and has to be centred on it by hand.
    // The button is anchored at its right edge, so its centre lies half its scaled width to the
    // left: with the edge at 782 and a width of 200 at scale 1, the caption goes to 682.
    jumpCaption_->setPosition(eng::Point(jumpButton_->getPosition().x - button.width * jumpButton_->getScaleX() / 2, y));
}
