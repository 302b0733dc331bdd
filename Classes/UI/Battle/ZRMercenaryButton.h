#pragma once

#include <jansson.h>

#include "engine/base/Array.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Node.h"

namespace eng {
class LabelAtlas;
class Object;
}
class ZRButton;

// Posted (no payload) when bought mercenaries joined the battle record's troop list; the raid
// overlay reloads its troop bar.
inline constexpr const char* NOTIFICATION_TAG_BATTLE_UNIT_ARRAY_UPDATE = "NOTIFICATION_TAG_BATTLE_UNIT_ARRAY_UPDATE";

// One mercenary offer of a battle: the troop's picture, its level as stars, how many troops
// one purchase brings and the gem price of the next purchase. A tap buys one batch through the
// server of the battle's kind; on success the troops join the battle record's troop list.
// The offer is one member of the battle JSON's "mercenary" object:
//   {"price": [first, second, third and later], "soldier": {"t": "s01", "l": level, "c": count}}
// and its key, the item id, is set by the battle's set-up after creation.
class ZRMercenaryButton : public eng::Node {
public:
    // Null (logged) when the offer names no troop kind or its picture is missing.
    static ZRMercenaryButton* create(json_t& offer);

    virtual int getSoldierType() const { return soldierType_; }
    virtual void setSoldierType(int type) { soldierType_ = type; }
    virtual int getSoldierCount() const { return soldierCount_; }
    virtual void setSoldierCount(int count) { soldierCount_ = count; }
    virtual int getSoldierLevel() const { return soldierLevel_; }
    virtual void setSoldierLevel(int level) { soldierLevel_ = level; }
    virtual int getMercenaryItemID() const { return mercenaryItemID_; }
    virtual void setMercenaryItemID(int itemID) { mercenaryItemID_ = itemID; }
    // 1 while a purchase request is out, else 0.
    virtual int getOnLoadData() const { return onLoadData_; }
    virtual void setOnLoadData(int loading) { onLoadData_ = loading; }
    virtual bool init(json_t& offer);

    // The gems the next purchase costs: the price of the purchase count so far, the last
    // price for every purchase beyond the list; 0 when the offer has no price.
    int getPrice() const;
    int getBuyTimes() const { return buyTimes_; }

    // The height from the top of the node down to the lowest of its parts: the stars and the
    // price row may reach below the node's own box when the pictures are tall.
    float getLayoutHeight() const;
    // Passed on to the button.
    void setTouchPriority(int priority);
    // The size step the screen's aspect ratio (height over width) gives the button.
    static float sizeStepForAspectRatio(double aspectRatio);

    // The button's action: sends one purchase unless one is already out.
    void buttonClicked(eng::Object* control, unsigned event);
    // The purchase's reply.
    void resultOfBuyMercenary(json_t& reply);

    ZRButton* getButton() const { return button_; }
    eng::LabelAtlas* getPriceLabel() const { return priceLabel_; }

private:
    ZRMercenaryButton() = default;
    using eng::Node::init;

    void readOffer(json_t& offer);
    bool addButton(float visibleScale, float sizeStep);
    void addStarsAndPrice(float visibleScale, float frameScale);
    // The bought troops join the record's list: the first entry of the same kind and level
    // grows, or a new entry is appended.
    void addTroopsToBattleRecord() const;

    int soldierType_ = 0;
    int soldierCount_ = 0;
    int soldierLevel_ = 0;
    int mercenaryItemID_ = 0;
    int onLoadData_ = 0;
    int buyTimes_ = 0;
    eng::RetainPtr<eng::Array> prices_;
    eng::LabelAtlas* priceLabel_ = nullptr;  // child, null when its atlas is missing
    ZRButton* button_ = nullptr;             // child
};
