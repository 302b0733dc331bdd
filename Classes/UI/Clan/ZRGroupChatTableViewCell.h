#pragma once

#include <jansson.h>

#include <string>

#include "engine/scroll/TableViewCell.h"

namespace eng {
class Sprite;
}
class ZRShadowLabel;

// One clan chat message, 73 units high whatever its text: the speaker's icon and name (or
// "系统消息:" for the system's messages), the text in a fixed 600 by 30 box, and its age. A text
// that would wrap, or reach the age, is cut to one line ending in an ellipsis before the age;
// a name is cut likewise to at most half the room left of the age.
class ZRGroupChatTableViewCell : public eng::TableViewCell {
public:
    static ZRGroupChatTableViewCell* create();
    bool init() override;

    // Shows the message as of the time of day now (seconds since the epoch).
    void fill(const json_t* message, long long now);
    // Lays the labels out again after their texts changed, fitting the speaker's name and the
    // text into the room before the age.
    void resetPosition();

    // "刚刚" up to 29 seconds (a message from a clock ahead too), else the age and "前".
    static std::string ageText(long long seconds);

    eng::Sprite* getSpeakerIcon() const { return icon_; }
    ZRShadowLabel* getSpeakerLabel() const { return speaker_; }
    ZRShadowLabel* getContentLabel() const { return content_; }
    ZRShadowLabel* getAgeLabel() const { return age_; }

private:
    ZRGroupChatTableViewCell() = default;

    // The speaker's name, cut so that it ends with its "说:" within `width`.
    void fitSpeaker(float width);
    // The text, cut to one line within `width`.
    void fitContent(float width);

    // Children.
    eng::Sprite* icon_ = nullptr;
    ZRShadowLabel* speaker_ = nullptr;
    ZRShadowLabel* content_ = nullptr;
    ZRShadowLabel* age_ = nullptr;
    // The texts as the message has them, before fitting: the speaker's name and what follows it.
    std::string speakerName_;
    std::string speakerSuffix_;
    std::string contentText_;
};
