#pragma once

#include <string>

#include "engine/scroll/TableViewCell.h"

namespace eng {
class LabelTTF;
}

// One row of the offline-attack report: the attacker's name on the left and how long ago the
// raid was, further right.
class AttackedTipsCell : public eng::TableViewCell {
public:
    static constexpr float kRowWidth = 280;
    static constexpr float kRowHeight = 48;

    static AttackedTipsCell* create();

    bool init() override;
    void setItem(const std::string& name, const std::string& timeText);

    eng::LabelTTF* getNameLabel() const { return nameLabel_; }
    eng::LabelTTF* getTimeLabel() const { return timeLabel_; }

private:
    AttackedTipsCell() = default;

    eng::LabelTTF* nameLabel_ = nullptr;  // children
    eng::LabelTTF* timeLabel_ = nullptr;
};
