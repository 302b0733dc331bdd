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
class ZRGroupLayer;
class ZRGroupWindowLink;
class ZRShadowLabel;

// The header of a clan's info page, 150 units high: flag, name, score, description, members
// out of 50 and one action by the player's standing: join (or "已申请"), leave, disband, or
// none for a player of another clan. It holds its window only through the window's link.
class ZRGroupInfoTableViewCell : public eng::TableViewCell {
public:
    static ZRGroupInfoTableViewCell* create();
    bool init() override;

    // Fills the row from a clan record; a null record leaves it as built.
    void fill(const json_t* clan, ZRGroupWindowLink* link);
    void setFlag(int flag);
    // The member line moves up into the description's place when there is none.
    void resetPosition();

    void joinButtonClicked(eng::Object* sender, unsigned event);
    void joinGroupResult(json_t& reply);
    void outButtonClicked(eng::Object* sender, unsigned event);
    void doOutButtonClicked(eng::Object* sender, void* data);
    void outGroupResult(json_t& reply);

    int getClanId() const { return clanId_; }
    int getLeaderId() const { return leaderId_; }
    bool getNeedApproval() const { return needApproval_; }
    eng::Sprite* getFlagSprite() const { return flag_; }
    ZRShadowLabel* getNameLabel() const { return name_; }
    ZRShadowLabel* getDescriptionLabel() const { return description_; }
    ZRShadowLabel* getMemberCaption() const { return memberCaption_; }
    ZRShadowLabel* getMemberCountLabel() const { return memberCount_; }
    eng::LabelAtlas* getScoreDigits() const { return score_; }
    ZRButton* getExitButton() const { return exitButton_; }
    eng::LabelBMFont* getExitLabel() const { return exitLabel_; }
    ZRButton* getJoinButton() const { return joinButton_; }
    eng::LabelBMFont* getAppliedMark() const { return appliedMark_; }

private:
    ZRGroupInfoTableViewCell() = default;

    void setApplied(bool applied);
    ZRGroupLayer* window() const;

    int clanId_ = 0;
    int leaderId_ = 0;
    bool needApproval_ = false;
    eng::RetainPtr<ZRGroupWindowLink> link_;
    // Children.
    eng::Sprite* flag_ = nullptr;
    ZRShadowLabel* name_ = nullptr;
    eng::Sprite* scoreIcon_ = nullptr;
    ZRShadowLabel* scoreCaption_ = nullptr;
    eng::LabelAtlas* score_ = nullptr;
    ZRShadowLabel* description_ = nullptr;
    ZRShadowLabel* memberCaption_ = nullptr;
    ZRShadowLabel* memberCount_ = nullptr;
    ZRButton* exitButton_ = nullptr;
    eng::LabelBMFont* exitLabel_ = nullptr;
    ZRButton* joinButton_ = nullptr;
    eng::LabelBMFont* appliedMark_ = nullptr;
};
