#pragma once

#include <jansson.h>

#include "engine/base/RetainPtr.h"
#include "engine/scroll/TableViewCell.h"

namespace eng {
class LabelAtlas;
class Sprite;
}
class ZRButton;
class ZRGroupLayer;
class ZRGroupWindowLink;
class ZRShadowLabel;

// One application to join the clan, 73 units high: the applicant's name, VIP mark, town hall
// level and honour, and the buttons that agree ("同 意") or ignore ("忽 略"), replaced by the
// answer once the server took it. The row holds its window only through the window's link:
// an answer that comes after the window went shows on the row and asks the window nothing.
class ZRGroupApprovalTableViewCell : public eng::TableViewCell {
public:
    static constexpr int kAgree = 1;
    static constexpr int kIgnore = 2;

    static ZRGroupApprovalTableViewCell* create();
    bool init() override;

    // Fills the row from one application of the list.
    void fill(const json_t* application, ZRGroupWindowLink* link);
    void setIsVip(bool on);

    void buttonClicked(eng::Object* sender, unsigned event);
    void buttonClickedResult(json_t& reply);
    // Asks the window, while there is one, for the applications again.
    void reloadTv(eng::Object* sender = nullptr, void* data = nullptr);

    int getApplicationId() const { return applicationId_; }
    int getPlayerId() const { return playerId_; }
    int getApproval() const { return approval_; }
    ZRShadowLabel* getNameLabel() const { return name_; }
    ZRShadowLabel* getLevelLabel() const { return level_; }
    eng::LabelAtlas* getHonourDigits() const { return honour_; }
    ZRShadowLabel* getResultLabel() const { return result_; }
    eng::Sprite* getVipMark() const { return vipMark_; }
    ZRButton* getAgreeButton() const { return agreeButton_; }
    ZRButton* getIgnoreButton() const { return ignoreButton_; }

private:
    ZRGroupApprovalTableViewCell() = default;

    ZRGroupLayer* window() const;

    int applicationId_ = 0;
    int playerId_ = 0;
    int approval_ = kAgree;
    eng::RetainPtr<ZRGroupWindowLink> link_;
    // Children.
    eng::Sprite* vipMark_ = nullptr;
    ZRShadowLabel* name_ = nullptr;
    ZRShadowLabel* level_ = nullptr;
    eng::LabelAtlas* honour_ = nullptr;
    ZRShadowLabel* result_ = nullptr;
    ZRButton* agreeButton_ = nullptr;
    ZRButton* ignoreButton_ = nullptr;
};
