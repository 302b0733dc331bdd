#pragma once

#include <jansson.h>

#include "engine/scene/LayerColor.h"

class ZRMediumBasePanel;

// Three resource amounts of a reward record ("gold", "ex" for elixir, "gem"), 0 when missing.
struct ResourceReward {
    int gold = 0;
    int water = 0;
    int gems = 0;

    static ResourceReward read(const json_t* record);
};

// The daily login gift of the own base: a dimmed popup, hidden while it asks the server for
// the login-gift record and shown only when today's gift has not been taken. It shows
// today's gift with "领取" and, smaller, tomorrow's, credits the gift when it is taken and
// then closes. The home overlay adds it as its child.
class ZRDailyGiftLayer : public eng::LayerColor {
public:
    // Null only when the layer cannot be made. Sends the record request at once.
    static ZRDailyGiftLayer* create();
    bool init() override;

    void resultOfDailyGift(json_t& reply);
    // Builds the panel from the record's "ret" and shows the popup.
    void showGift(const json_t* ret);
    // One reward row: an icon and an amount per amount above 0, left to right.
    eng::Node* createGiftSprite(int gold, int water, int gems);
    void getGift(eng::Object* button = nullptr, unsigned event = 0);
    void resultOfGetGift(json_t& reply);
    void closeButtonClicked(eng::Object* sender = nullptr, unsigned event = 0);

    ZRMediumBasePanel* getPanel() const { return panel_; }
    eng::Node* getTodayRow() const { return todayRow_; }
    eng::Node* getTomorrowRow() const { return tomorrowRow_; }

private:
    ZRDailyGiftLayer() = default;

    // Children of the panel.
    ZRMediumBasePanel* panel_ = nullptr;
    eng::Node* todayRow_ = nullptr;
    eng::Node* tomorrowRow_ = nullptr;
};
