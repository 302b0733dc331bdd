/*
 * Shows one clan chat message on a single line: icon, speaker, text and age. fill() stores the
 * uncut texts, sets the age and calls resetPosition(), which shares out the width: the age keeps
 * its own at the right, the speaker gets at most half of the rest and the text what then remains.
 * The two fit methods start from the stored texts, so a repeated layout does not cut an already
 * shortened one.
 */
#include "UI/Clan/ZRGroupChatTableViewCell.h"

#include <climits>

#include "Data/ZRJson.h"
#include "Data/ZRTimeConvert.h"
#include "UI/Clan/ClanRowParts.h"
#include "UI/Clan/ZRGroupLayer.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLabelFit.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr const char* kPlayerIcon = "icon_club_chat.png";
constexpr const char* kSystemIcon = "icon_club_chat_info.png";
constexpr long long kJustNowSeconds = 29;
constexpr float kContentWidth = 600;
constexpr float kContentHeight = 30;
// Between a text and the age after it.
constexpr float kAgeGap = 10;

}  // namespace

ZRGroupChatTableViewCell* ZRGroupChatTableViewCell::create()
{
    auto* cell = new ZRGroupChatTableViewCell();
    return eng::autoreleasedOrNull(cell, cell->init());
}

bool ZRGroupChatTableViewCell::init()
{
    if (!eng::TableViewCell::init())
        return false;
    const float s = interfaceScale();
    const float middle = ZRGroupLayer::kRowHeight * s / 2;

    icon_ = clanFrameSprite(kPlayerIcon);
    icon_->setAnchorPoint(eng::Point(0, 0.5f));
    icon_->setPosition(eng::Point(0, middle));
    addChild(icon_);

    speaker_ = clanLabel("", "Arial-BoldMT", 24 * s, kClanBrown);
    content_ = clanBoxLabel("", "Arial", 24 * s, kClanRed, eng::Size(kContentWidth * s, kContentHeight * s));
    age_ = clanLabel("", "Arial", 24 * 0.8f * s, kClanBrown);
    if (!speaker_ || !content_ || !age_)
        return false;
    speaker_->setAnchorPoint(eng::Point(0, 0.5f));
    content_->setAnchorPoint(eng::Point(0, 0.5f));
    // Anchored at its right edge, so a longer age grows to the left, towards the text.
    age_->setAnchorPoint(eng::Point(1, 0.5f));
    for (ZRShadowLabel* label : {speaker_, content_, age_}) {
        // The x of 0 is provisional; resetPosition() below sets the real places.
        label->setPosition(eng::Point(0, middle));
        addChild(label);
    }

    if (ZRCarving* line = ZRCarving::createWithCountAndSpriteFrameName(215, "club_line.png")) {
        line->setAnchorPoint(eng::Point(0, 0));
        line->setPosition(eng::Point(0, 0));
        addChild(line);
    }
    resetPosition();
    return true;
}

void ZRGroupChatTableViewCell::fill(const json_t* message, long long now)
{
    int speakerId = 0;
    long long sent = 0;
    jsonReadInt(message, "pid", speakerId);
    jsonReadNumber(message, "add_time", sent);
    const char* nickname = jsonReadString(message, "nickname");
    const char* content = jsonReadString(message, "content");
    // A speaker id of 0 marks a system message, whose name is fixed whatever nickname it carries.
    if (speakerId != 0) {
        speakerName_ = nickname ? nickname : "";
        speakerSuffix_ = "说:";
        showClanFrame(icon_, kPlayerIcon);
    } else {
        speakerName_ = "系统消息";
        speakerSuffix_ = ":";
        showClanFrame(icon_, kSystemIcon);
    }
    contentText_ = content ? content : "";
    // Set before resetPosition(), which measures the age's width to find the room for the other
    // two.
    age_->setString(ageText(now - sent));
    resetPosition();
}

void ZRGroupChatTableViewCell::resetPosition()
{
    const float s = interfaceScale();
    const float middle = ZRGroupLayer::kRowHeight * s / 2;
    // The icon's height, not its width: the icons are drawn square.
    const float speakerX = icon_->getPositionX() + icon_->getContentSize().height + 10 * s;
    const float ageRight = ZRGroupLayer::kRowWidth * s * 0.95f;
    const float textsRight = ageRight - age_->getContentSize().width - kAgeGap * s;
    speaker_->setPosition(eng::Point(speakerX, middle));
    // With textsRight 700 and speakerX 60 the speaker may take (700 - 60) / 2 = 320.
    fitSpeaker((textsRight - speakerX) / 2);
    // Uses the fitted width, so a short name leaves its unused room to the text: at scale 1, a
    // speaker 120 wide puts the text at 60 + 120 + 5 = 185, with 515 left of the 700.
    const float contentX = speakerX + speaker_->getContentSize().width + 5 * s;
    content_->setPosition(eng::Point(contentX, middle));
    fitContent(textsRight - contentX);
    age_->setPosition(eng::Point(ageRight, middle));
}

void ZRGroupChatTableViewCell::fitSpeaker(float width)
{
    eng::LabelTTF* label = speaker_->getLabel();
    // The label first serves to measure the suffix in its own font. Of a width of 320, a suffix 30
    // wide leaves 290 for the name, so a cut name still keeps its suffix.
    label->setString(speakerSuffix_);
    const float suffixWidth = label->getContentSize().width;
    ZRLabelFit::setShortened(*label, speakerName_, width - suffixWidth);
    speaker_->setString(label->getString() + speakerSuffix_);
}

void ZRGroupChatTableViewCell::fitContent(float width)
{
    ZRLabelFit::setShortenedToLine(*content_->getLabel(), contentText_, width);
    // The fitting worked on the inner label only; the result is now set through the shadow label
    // itself.
    content_->setString(content_->getLabel()->getString());
}

std::string ZRGroupChatTableViewCell::ageText(long long seconds)
{
    if (seconds <= kJustNowSeconds)
        return "刚刚";
    // Capped before the cast, since an int can't hold every long long: with 32 bits, 3000000000
    // seconds become 2147483647.
    return timeConvert(static_cast<int>(seconds > INT_MAX ? INT_MAX : seconds), 2) + "前";
}
