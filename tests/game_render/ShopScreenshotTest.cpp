#include <gtest/gtest.h>


#include "Data/ZRResourcesManager.h"
#include "UI/Store/ZRFirstChangeLayer.h"
#include "UI/Store/ZRHallShopBuyLayer.h"
#include "UI/Store/ZRHallShopLayer.h"
#include "UI/Store/ZRHallShopTableItemLayer.h"
#include "engine/scene/Scene.h"
#include "tests/support/ScreenshotStage.h"

namespace {

// The shop on its defence page, the exchange page and the VIP offer drawn off-screen at the
// phone's most common size with the shipped asset pack, over a plain green stand-in for the
// home base. Set ZR_SCREENSHOT_DIR to keep the pictures.
class ShopScreenshotTest : public ::testing::Test {
protected:
    enum class Shot { Bare, Shop, Exchange, VipOffer };

    void SetUp() override
    {
        ASSERT_TRUE(stage_.open("zr-shop-shot", {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                                 "uihub_normal_rgba8888.plist", "uihub_home.plist", "building1.plist",
                                                 "building2.plist"}));
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->reset();
        store->setGuideStep(100);
        store->setTimeDelta(0);
        // Three days and a bit of VIP left by the stage's clock.
        store->setVipDate(static_cast<unsigned>(stage_.clock().wallSeconds()) + 3 * 86400 - 600);
    }

    void TearDown() override
    {
        ZRResourcesManager::getInstance()->reset();
        stage_.close();
    }

    bool capture(Shot shot, ScreenshotPicture& picture)
    {
        eng::Scene* scene = stage_.beginSceneOverBase();
        if (!scene)
            return false;
        const char* name = "bare.png";
        switch (shot) {
        case Shot::Bare: break;
        case Shot::Shop:
            scene->addChild(ZRHallShopLayer::createWithType(2));
            name = "shop_defence.png";
            break;
        case Shot::Exchange:
            scene->addChild(ZRHallShopBuyLayer::createByType(0));
            name = "shop_exchange.png";
            break;
        case Shot::VipOffer:
            scene->addChild(ZRFirstChangeLayer::create());
            name = "vip_offer.png";
            break;
        }
        stage_.runFrames(30);
        return stage_.endScene(name, picture.rgba);
    }

    ScreenshotStage stage_;
};

// The shop and the exchange page each fill the screen with their window; they are not the
// same picture, since the shop shows its tab column and building cards where the exchange page
// shows its exchange cards.
TEST_F(ShopScreenshotTest, TheShopAndTheExchangePageFillTheScreenWithTheirOwnCards)
{
    ScreenshotPicture bare;
    ScreenshotPicture shop;
    ScreenshotPicture exchange;
    ASSERT_TRUE(capture(Shot::Bare, bare));
    ASSERT_TRUE(capture(Shot::Shop, shop));
    ASSERT_TRUE(capture(Shot::Exchange, exchange));
    EXPECT_GT(differingShare(shop, bare, 0, 0, ScreenshotStage::Width, ScreenshotStage::Height), 0.8) << "no shop";
    EXPECT_GT(differingShare(exchange, bare, 0, 0, ScreenshotStage::Width, ScreenshotStage::Height), 0.8)
        << "no exchange page";
    EXPECT_GT(differingShare(shop, exchange, 100, 150, 824, 500), 0.1) << "the cards are the same";
}

// The VIP offer shows its panel in the middle and leaves the screen's corners as they were.
TEST_F(ShopScreenshotTest, TheVipOfferShowsItsPanelInTheMiddle)
{
    ScreenshotPicture bare;
    ScreenshotPicture offer;
    ASSERT_TRUE(capture(Shot::Bare, bare));
    ASSERT_TRUE(capture(Shot::VipOffer, offer));
    EXPECT_GT(differingShare(offer, bare, 312, 234, 400, 300), 0.8) << "no offer panel";
    EXPECT_LT(differingShare(offer, bare, 0, 0, 60, 60), 0.2) << "the offer covers the corner";
}

// The first card shown on the screen, in the walk's order.
ZRHallShopTableItemLayer* firstShownCard(eng::Node& node)
{
    if (!node.isVisible())
        return nullptr;
    if (auto* card = dynamic_cast<ZRHallShopTableItemLayer*>(&node))
        return card;
    for (eng::Node* child : node.getChildren()) {
        if (ZRHallShopTableItemLayer* card = firstShownCard(*child))
            return card;
    }
    return nullptr;
}

// A quarter of a second into the card's turn (75 of its 180 degrees) the front face is seen
// nearly edge on and in perspective: the card's outer parts show the shop behind it, and its
// nearer right side stands taller than the card did while its farther left side is shorter.
TEST_F(ShopScreenshotTest, TheCardTurnsOverInPerspective)
{
    eng::Scene* scene = stage_.beginSceneOverBase();
    ASSERT_NE(scene, nullptr);
    scene->addChild(ZRHallShopLayer::createWithType(2));
    stage_.runFrames(30);
    ZRHallShopTableItemLayer* card = firstShownCard(*scene);
    ASSERT_NE(card, nullptr);
    // The card's rectangle in frame pixels, y from the top.
    const eng::Point corner = card->convertToWorldSpace(eng::Point(0, 0));
    const eng::Size size = card->getContentSize();
    const int left = static_cast<int>(corner.x);
    const int top = ScreenshotStage::Height - static_cast<int>(corner.y + size.height);
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    ASSERT_GT(top, height / 5);

    ScreenshotPicture resting;
    ASSERT_TRUE(stage_.captureFrame("card_resting.png", resting.rgba));
    card->info(nullptr, 0);
    stage_.runFrames(14);
    ScreenshotPicture turning;
    ASSERT_TRUE(stage_.endScene("card_turning.png", turning.rgba));

    const int strip = width / 7;
    EXPECT_GT(differingShare(turning, resting, left, top, strip, height), 0.6) << "the left edge is still there";
    EXPECT_GT(differingShare(turning, resting, left + width - strip, top, strip, height), 0.6)
        << "the right edge is still there";
    // Just above the card's top edge, right and left of its middle: the turned face grows
    // from its middle to its right edge, which stands a tenth of the card taller.
    const int above = height / 30;
    const int middle = left + width / 2;
    const int offset = width / 12;
    const int span = width / 16;
    EXPECT_GT(differingShare(turning, resting, middle + offset, top - above, span, above), 0.8)
        << "the nearer side does not stand out above the card";
    EXPECT_LT(differingShare(turning, resting, middle - offset - span, top - above, span, above), 0.1)
        << "the farther side reaches above the card";
}

} // namespace
