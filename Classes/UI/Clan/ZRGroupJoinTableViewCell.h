#pragma once

#include <jansson.h>

#include "engine/base/RetainPtr.h"
#include "engine/scroll/TableViewCell.h"

namespace eng {
class LabelAtlas;
class LabelBMFont;
class Sprite;
}
class ZRButton;
class ZRGroupWindowLink;
class ZRShadowLabel;

// One clan of the join list, 73 units high: flag, name, member count, score, approval mode,
// a button that shows the clan and one that asks to join, replaced by "已申请" once an
// application is filed. The row holds its window only through the window's link.
class ZRGroupJoinTableViewCell : public eng::TableViewCell {
public:
    static ZRGroupJoinTableViewCell* create();
    bool init() override;

    // Fills the row from one clan of the list.
    void fill(const json_t* clan, ZRGroupWindowLink* link);
    // 1 to 10, 0 as 1; other values keep the picture.
    void setFlag(int flag);
    void setApplied(bool applied);

    void detailBtnClicked(eng::Object* sender, unsigned event);
    void joinButtonClicked(eng::Object* sender, unsigned event);
    void joinGroupResult(json_t& reply);

    int getClanId() const { return clanId_; }
    eng::Sprite* getFlagSprite() const { return flag_; }
    ZRShadowLabel* getNameLabel() const { return name_; }
    ZRShadowLabel* getMemberCountLabel() const { return memberCount_; }
    ZRShadowLabel* getApprovalLabel() const { return approval_; }
    eng::LabelAtlas* getScoreDigits() const { return score_; }
    ZRButton* getDetailButton() const { return detailButton_; }
    ZRButton* getJoinButton() const { return joinButton_; }
    eng::LabelBMFont* getAppliedMark() const { return appliedMark_; }

private:
    ZRGroupJoinTableViewCell() = default;

    void placeScore();

    int clanId_ = 0;
    eng::RetainPtr<ZRGroupWindowLink> link_;
    // Children.
    eng::Sprite* flag_ = nullptr;
    ZRShadowLabel* name_ = nullptr;
    ZRShadowLabel* memberCaption_ = nullptr;
    ZRShadowLabel* memberCount_ = nullptr;
    eng::Sprite* scoreIcon_ = nullptr;
    eng::LabelAtlas* score_ = nullptr;
    ZRButton* detailButton_ = nullptr;
    ZRButton* joinButton_ = nullptr;
    ZRShadowLabel* approval_ = nullptr;
    eng::LabelBMFont* appliedMark_ = nullptr;
};
