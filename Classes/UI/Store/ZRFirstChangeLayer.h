#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class Sprite;
}
class ZRShadowLabel;

// The VIP offer: the three VIP benefits, the days of VIP left (or that the player is not a
// VIP), a quick-buy button that opens the exchange page and a close button. It swallows every
// touch while shown. The days are read once, when it is built. Main thread only.
class ZRFirstChangeLayer : public eng::Layer {
public:
    static constexpr const char* kSheet = "vip_offer.plist";
    static constexpr int kTouchPriority = -130;

    static ZRFirstChangeLayer* create();
    ~ZRFirstChangeLayer() override;

    bool init() override;
    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;

    void payButtonClicked(eng::Object* sender, unsigned event);
    void closeButtonClicked(eng::Object* sender, unsigned event);

    // The whole days left until the server time vipEnd, a part day counting as one; 0
    // without VIP or once it has passed. serverNow is the local clock less the link's delta.
    static unsigned daysLeft(unsigned vipEnd, long long serverNow);

    unsigned getDaysLeft() const { return daysLeft_; }
    ZRShadowLabel* getNotVipLine() const { return notVipLine_; }
    ZRShadowLabel* getVipLeftLine() const { return vipLeftLine_; }
    ZRShadowLabel* getDayCount() const { return dayCount_; }
    ZRShadowLabel* getDayUnit() const { return dayUnit_; }
    eng::Sprite* getFrame() const { return frame_; }

private:
    ZRFirstChangeLayer() = default;

    void buildBenefits();
    void buildStatus();
    void buildButtons();

    unsigned daysLeft_ = 0;
    bool sheetLoaded_ = false;
    eng::Sprite* frame_ = nullptr;
    ZRShadowLabel* notVipLine_ = nullptr;
    ZRShadowLabel* vipLeftLine_ = nullptr;
    ZRShadowLabel* dayCount_ = nullptr;
    ZRShadowLabel* dayUnit_ = nullptr;
};
