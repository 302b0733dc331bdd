#pragma once

#include <jansson.h>

#include <string>

#include "engine/scene/Layer.h"

namespace eng {
class Dictionary;
class LabelAtlas;
class LabelBMFont;
class LabelTTF;
class Sprite;
}
class ZRButton;
class ZRShadowLabel;

// One item card of the shop window and the exchange page: a front with the item's picture,
// name, price and, for buildings, build time and count against the cap; a back with the name
// and an explanation, reached by the info button. The card is filled once from one item of a
// shop page and decides by itself what a tap does: a building goes to the home scene to be
// placed, a shield or an exchange is bought, a gem pack is ordered for real money.
//
// A shield or exchange purchase disables the card until its reply, so a second tap cannot
// spend gems twice. Main thread only.
class ZRHallShopTableItemLayer : public eng::Layer {
public:
    static constexpr const char* kFaceFrame = "bg_hall_building.png";
    // The time and count labels' scale.
    static constexpr float TimeScale = 0.8f;

    static ZRHallShopTableItemLayer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The item is not retained: the page's array that holds it outlives the card.
    void initWithData(eng::Dictionary* item, int page);
    void updatePricePosition();

    void info(eng::Object* sender, unsigned event);
    void back(eng::Object* sender, unsigned event);
    void showInfo();
    void showResource();

    // What a tap on the card does on that page (ZRHallShopTableItemLayerPurchases.cpp).
    void shopItemClicked(int page);
    void onConfirmCancelBuyItem(eng::Object* sender, void* data);
    void onSubmitCallback(json_t& reply);
    void requestOrderID(const std::string& productId);
    void resultOfGetOrder(json_t& reply);

    // True from a shield or exchange purchase request until its reply.
    bool isPurchasePending() const { return purchasePending_; }
    eng::Dictionary* getItem() const { return item_; }
    eng::Sprite* getFrontFace() const { return frontFace_; }
    eng::Sprite* getBackFace() const { return backFace_; }
    eng::Sprite* getPicture() const { return picture_; }
    eng::Sprite* getPriceIcon() const { return priceIcon_; }
    eng::Sprite* getAmountIcon() const { return amountIcon_; }
    eng::Sprite* getTimeIcon() const { return timeIcon_; }
    eng::Sprite* getCountIcon() const { return countIcon_; }
    eng::LabelAtlas* getPriceLabel() const { return priceLabel_; }
    eng::LabelAtlas* getAmountLabel() const { return amountLabel_; }
    eng::LabelBMFont* getFrontNameLabel() const { return frontNameLabel_; }
    eng::LabelBMFont* getBackNameLabel() const { return backNameLabel_; }
    eng::LabelBMFont* getTimeLabel() const { return timeLabel_; }
    eng::LabelBMFont* getCountLabel() const { return countLabel_; }
    eng::LabelTTF* getDescriptionLabel() const { return descriptionLabel_; }
    ZRShadowLabel* getExplanationLabel() const { return explanationLabel_; }
    ZRShadowLabel* getCashTipLabel() const { return cashTipLabel_; }
    ZRButton* getInfoButton() const { return infoButton_; }
    const std::string& getPriceFont() const { return priceFont_; }
    // The price the card shows, as its label reads.
    int shownPrice() const;

    // The digit font and icon of a cost kind (0 gold, 1 water, others gems).
    static const char* priceFontOf(int costKind);
    static const char* priceIconOf(int costKind);

private:
    ZRHallShopTableItemLayer() = default;

    void buildFaces();
    void buildFrontLabels();
    void fillExchange();
    void fillExchangeAmount(bool gold);
    void fillBuilding();
    void fillDecoration();
    void fillShield();
    void showBuildingRows(bool shown);
    void setPicture(const std::string& frame);
    void setPrice(int price, const char* font);
    // The time label at its own scale, or smaller when its text would reach the count icon.
    void fitTimeLabel();
    void setAmount(long long amount, const char* icon);
    void greyOut(bool withBack);
    void turn(eng::Node* turning, eng::Node* following, float direction, float swapFraction,
              void (ZRHallShopTableItemLayer::*swap)());

    // Purchases (ZRHallShopTableItemLayerPurchases.cpp).
    void clickBuilding();
    void clickDecoration();
    void buyShield();
    void clickExchange();
    void clickResourceExchange(bool gold);
    void clickBagItem(const std::string& type);
    void askToBuy(const std::string& question, const char* type);
    void sendBuy(const char* type, int count);
    static bool canAfford(int cost, int costKind, const char* goldText, const char* waterText);
    static void openGuideForPlacement();

    eng::Dictionary* item_ = nullptr;
    int page_ = 0;
    bool purchasePending_ = false;
    std::string priceFont_;
    float width_ = 0;
    float height_ = 0;
    ZRShadowLabel* cashTipLabel_ = nullptr;
    eng::Sprite* frontFace_ = nullptr;
    eng::Sprite* backFace_ = nullptr;
    eng::LabelBMFont* backNameLabel_ = nullptr;
    ZRShadowLabel* explanationLabel_ = nullptr;
    ZRButton* backButton_ = nullptr;
    eng::LabelBMFont* frontNameLabel_ = nullptr;
    ZRButton* infoButton_ = nullptr;
    eng::Sprite* picture_ = nullptr;
    eng::Sprite* priceIcon_ = nullptr;
    eng::LabelAtlas* priceLabel_ = nullptr;
    eng::LabelBMFont* timeLabel_ = nullptr;
    eng::LabelBMFont* countLabel_ = nullptr;
    eng::Sprite* amountIcon_ = nullptr;
    eng::LabelAtlas* amountLabel_ = nullptr;
    eng::Sprite* timeIcon_ = nullptr;
    eng::Sprite* countIcon_ = nullptr;
    eng::LabelTTF* descriptionLabel_ = nullptr;
};
