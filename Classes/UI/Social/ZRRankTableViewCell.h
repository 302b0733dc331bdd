#pragma once

#include <string>

#include "engine/scroll/TableViewCell.h"

namespace eng {
class LabelAtlas;
class Sprite;
}
class ZRCarving;
class ZRShadowLabel;

// One row of the leaderboards, 880 by 86: a medal for the first three places or a numbered
// badge up to 999, the name with a VIP mark after it, the score with its icon and one extra
// by board: the honour board's arrow, the weekly rise or the clan's member count. The row
// holds no data; the window fills it.
class ZRRankTableViewCell : public eng::TableViewCell {
public:
    static constexpr float kWidth = 880;
    static constexpr float kHeight = 86;
    static constexpr int kLastNumberedPlace = 999;

    static ZRRankTableViewCell* create();
    bool init() override;

    void setIsVip(unsigned long vip, float factor);
    void setRankUp(int change);
    void setRankScorekUp(int rise);
    void setMemberTotal(int members);
    // Medals for 1 to 3 (and for 0 or less, the third), digits in the badge up to 999,
    // nothing above.
    void setPlace(int place);
    void setName(const std::string& name);
    void setScore(int score, const char* iconFrame);
    void setSeparatorVisible(bool visible);

    // The two ways text reaches the digits and the figure.
    void setAtlasText(eng::LabelAtlas* atlas, const std::string& text);
    void setLabelText(ZRShadowLabel* label, const std::string& text);

    ZRCarving* getSeparator() const { return separator_; }
    ZRShadowLabel* getNameLabel() const { return nameLabel_; }
    eng::LabelAtlas* getScoreDigits() const { return scoreDigits_; }
    eng::Sprite* getScoreIcon() const { return scoreIcon_; }
    eng::Sprite* getPlaceBadge() const { return placeBadge_; }
    eng::LabelAtlas* getPlaceDigits() const { return placeDigits_; }
    eng::Sprite* getChangeArrow() const { return changeArrow_; }
    ZRShadowLabel* getCaptionLabel() const { return captionLabel_; }
    ZRShadowLabel* getFigureLabel() const { return figureLabel_; }
    eng::Sprite* getVipMark() const { return vipMark_; }

private:
    ZRRankTableViewCell() = default;

    void buildPlace();
    void buildScore();
    void buildExtras();
    void placeScoreDigits();
    void showFigure(int value);

    // Children (the place digits are the badge's).
    ZRCarving* separator_ = nullptr;
    ZRShadowLabel* nameLabel_ = nullptr;
    eng::LabelAtlas* scoreDigits_ = nullptr;
    eng::Sprite* scoreIcon_ = nullptr;
    eng::Sprite* placeBadge_ = nullptr;
    eng::LabelAtlas* placeDigits_ = nullptr;
    eng::Sprite* changeArrow_ = nullptr;
    ZRShadowLabel* captionLabel_ = nullptr;
    ZRShadowLabel* figureLabel_ = nullptr;
    eng::Sprite* vipMark_ = nullptr;
};
