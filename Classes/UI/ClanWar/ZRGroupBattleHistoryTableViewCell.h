#pragma once

#include "engine/scroll/TableViewCell.h"

namespace eng {
class Sprite;
}
class ZRButton;
class ZRShadowLabel;

// One past clan war of the battle history: the opponent's flag and name, how long ago the
// war ended, the win or lose title between two ribbons and the button that opens its report.
// The list fills it.
class ZRGroupBattleHistoryTableViewCell : public eng::TableViewCell {
public:
    static constexpr int DetailButtonPriority = -132;

    static ZRGroupBattleHistoryTableViewCell* create(const eng::Size& size);

    virtual bool init(const eng::Size& size);

    void setOpponent(const char* name, int flag);
    void setPassTime(int seconds);
    void setResult(bool won);

    eng::Sprite* getFlag() const { return flag_; }
    ZRShadowLabel* getOpponentLabel() const { return opponentLabel_; }
    ZRShadowLabel* getEndTimeLabel() const { return endTimeLabel_; }
    eng::Sprite* getResultTitle() const { return resultTitle_; }
    ZRButton* getDetailButton() const { return detailButton_; }

private:
    ZRGroupBattleHistoryTableViewCell() = default;
    using eng::TableViewCell::init;

    // Children.
    eng::Sprite* versusMark_ = nullptr;
    eng::Sprite* flag_ = nullptr;
    ZRShadowLabel* opponentLabel_ = nullptr;
    ZRShadowLabel* endTimeCaption_ = nullptr;
    ZRShadowLabel* endTimeLabel_ = nullptr;
    eng::Sprite* leftRibbon_ = nullptr;
    eng::Sprite* rightRibbon_ = nullptr;
    eng::Sprite* resultTitle_ = nullptr;
    ZRButton* detailButton_ = nullptr;
};
