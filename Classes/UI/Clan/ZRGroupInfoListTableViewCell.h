#pragma once

#include <jansson.h>

#include "engine/base/RetainPtr.h"
#include "engine/scroll/TableViewCell.h"

namespace eng {
class LabelAtlas;
class Sprite;
}
class ZRButton;
class ZRGroupWindowLink;
class ZRShadowLabel;

// One member of a clan's info page, 73 units high: place, name (dark red for the leader),
// VIP mark, town hall level, honour, and the visit and kick buttons by the player's standing.
// It holds its window only through the window's link.
class ZRGroupInfoListTableViewCell : public eng::TableViewCell {
public:
    static ZRGroupInfoListTableViewCell* create();
    bool init() override;

    // The member at the place (from 1), of the clan led by leaderId; the player leads it or not.
    void fill(const json_t* member, int place, int leaderId, bool playerLeads, ZRGroupWindowLink* link);
    void setIsVip(bool on);

    void detailBtnClicked(eng::Object* sender, unsigned event);
    void kickBtnClicked(eng::Object* sender, unsigned event);

    int getMemberId() const { return memberId_; }
    ZRShadowLabel* getNameLabel() const { return name_; }
    ZRShadowLabel* getLevelLabel() const { return level_; }
    eng::LabelAtlas* getPlaceDigits() const { return place_; }
    eng::LabelAtlas* getHonourDigits() const { return honour_; }
    eng::Sprite* getVipMark() const { return vipMark_; }
    ZRButton* getKickButton() const { return kickButton_; }
    ZRButton* getVisitButton() const { return visitButton_; }

private:
    ZRGroupInfoListTableViewCell() = default;

    int memberId_ = 0;
    eng::RetainPtr<ZRGroupWindowLink> link_;
    // Children.
    eng::Sprite* badge_ = nullptr;
    eng::LabelAtlas* place_ = nullptr;
    ZRShadowLabel* name_ = nullptr;
    eng::Sprite* vipMark_ = nullptr;
    ZRShadowLabel* level_ = nullptr;
    eng::Sprite* honourIcon_ = nullptr;
    eng::LabelAtlas* honour_ = nullptr;
    ZRButton* kickButton_ = nullptr;
    ZRButton* visitButton_ = nullptr;
};
