/*
 * Shows the exchange items as a sideways scrolling table and passes a tap on to the card that was
 * hit. Creation stores the open type, builds the frame, loads the items and then the table, which
 * calls back into this layer for the column count, the column size and the columns. Presses and
 * taps share one path: checkItem finds the card from the table's current touch, and the card then
 * changes its look or handles the click. Leaving the page is done by notifications whose names
 * depend on the open type.
 */
#include "UI/Store/ZRHallShopBuyLayer.h"

#include "Data/ZRHallShopDataManager.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Store/ZRHallShopBuyTableViewCell.h"
#include "UI/Store/ZRHallShopLayer.h"
#include "UI/Store/ZRHallShopRows.h"
#include "UI/Store/ZRHallShopTableItemLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRTableView.h"
#include "engine/actions/Scale.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/Touch.h"

namespace {

// The ratio of the visible height to 768: 1 on a screen 768 high, about 0.83 on one 640 high.
float heightFactor()
{
    return VisibleArea::getVisibleRect().size.height / 768.0f;
}

eng::Sprite* frameOrEmpty(const std::string& frame)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : eng::Sprite::create();
}

// A missing picture gives a blank sprite, so the layout code can go on without null checks.
eng::Sprite* pictureOrEmpty(const std::string& file)
{
    eng::Sprite* sprite = eng::Sprite::create(file);
    return sprite ? sprite : eng::Sprite::create();
}
}  // namespace

ZRHallShopBuyLayer* ZRHallShopBuyLayer::createByType(int type)
{
    auto* layer = new ZRHallShopBuyLayer();
    return eng::autoreleasedOrNull(layer, layer->initWithType(type));
}

// Pairs with the retain in initWithType; items_ may be null when there was no data.
ZRHallShopBuyLayer::~ZRHallShopBuyLayer()
{
    if (items_)
        items_->release();
    // The sheet is counted: the shop window beneath keeps its own hold on it.
    if (sheetLoaded_)
        eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(ZRHallShopLayer::kSheet);
}

// The order matters: openType_ decides in buildFrame whether there is a back button, and items_
// must be in place before buildTable, whose reloadData asks for the columns at once.
bool ZRHallShopBuyLayer::initWithType(int type)
{
    if (!eng::Layer::init())
        return false;
    sheetLoaded_ = eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(ZRHallShopLayer::kSheet);
    if (!sheetLoaded_)
        eng::logError("ZRHallShopBuyLayer: the sheet %s could not be loaded", ZRHallShopLayer::kSheet);
    openType_ = type;
    setTouchEnabled(true);
    buildFrame();
    items_ = ZRHallShopDataManager::getShopDataArray(STORE_TYPE_EXCHANGE);
    // The table reads this array for as long as the page lives, so the layer keeps a hold of its
    // own on it.
    if (items_)
        items_->retain();
    buildTable();
    return true;
}

// Places a button near an upper corner of the screen. towardCentre is the horizontal direction
// away from that corner: -1 from the right corner, 1 from the left. A 60 by 60 picture is centred
// 44 sideways and 35 below the corner, which leaves margins of 14 and 5.
ZRButton* ZRHallShopBuyLayer::frameButton(const char* frame, const eng::Point& corner, float towardCentre,
                                          void (ZRHallShopBuyLayer::*action)(eng::Object*, unsigned))
{
    eng::SpriteFrame* picture = eng::SpriteFrameCache::getInstance().spriteFrameByName(frame);
    // Without the frame a plain button of 60 by 60 is used, so the page can still be closed.
    ZRButton* button = picture ? ZRButton::create(eng::Scale9Sprite::createWithSpriteFrame(picture)) : ZRButton::create();
    if (!button)
        return nullptr;
    const eng::Size size = picture ? picture->getOriginalSize() : eng::Size(60, 60);
    button->setPreferredSize(size);
    button->setPosition(corner + eng::Point(towardCentre * (14 + size.width / 2), -5 - size.height / 2));
    button->setTouchPriority(kTouchPriority);
    button->setOnClickListener(this, eng::controlSelector(action));
    addChild(button);
    return button;
}

// The pictures hang from the screen's top left corner, and the title is nested in the top bar, so
// its place is measured in its parent's size and follows the bar.
void ZRHallShopBuyLayer::buildFrame()
{
    eng::Sprite* background = pictureOrEmpty("bg_hall.jpg");
    background->setAnchorPoint(eng::Point(0, 1));
    background->setPosition(VisibleArea::leftTop());
    addChild(background);
    eng::Sprite* top = pictureOrEmpty("bg_top.jpg");
    top->setAnchorPoint(eng::Point(0, 1));
    top->setPosition(VisibleArea::leftTop());
    addChild(top);
    eng::Sprite* title = frameOrEmpty("bg_title.png");
    title->setPosition(eng::Point(top->getContentSize().width / 2, top->getContentSize().height / 2));
    top->addChild(title);
    eng::Sprite* name = frameOrEmpty("shop_title.png");
    name->setPosition(eng::Point(title->getContentSize().width * 0.5f, title->getContentSize().height * 0.55f));
    title->addChild(name);
    closeButton_ = frameButton("btn_hall_close.png", VisibleArea::rightTop(), -1, &ZRHallShopBuyLayer::closeButtonClicked);
    // Any type other than 1 behaves like type 0 here, and backButton_ stays null.
    if (openType_ == OPEN_OVER_SHOP)
        backButton_ = frameButton("btn_hall_back.png", VisibleArea::leftTop(), 1, &ZRHallShopBuyLayer::openHallShopLayer);
}

// Creates the bottom picture first, because the table is lifted by a share of its height.
void ZRHallShopBuyLayer::buildTable()
{
    eng::Sprite* bottom = pictureOrEmpty("bg_bottom.jpg");
    bottom->setAnchorPoint(eng::Point(0.5f, 0));
    bottom->setPosition(VisibleArea::bottom());
    addChild(bottom);
    const float r = heightFactor();
    // Kept in a field because cellSizeForTable takes the column height from it; it must be set
    // before the table is created with this layer as data source.
    tableSize_ = eng::Size(VisibleArea::getVisibleRect().size.width, 628 * interfaceScale() * r);
    table_ = ZRTableView::create(this, tableSize_, kTouchPriority);
    table_->setDirection(eng::ScrollViewDirection::Horizontal);
    // The larger lift applies just when the screen is exactly 768 high. With a bottom picture of
    // 100, the table starts at 130 there and at 90 on other heights.
    const float lift = (r == 1 ? 1.3f : 0.9f) * bottom->getContentSize().height;
    table_->setPosition(VisibleArea::leftBottom() + eng::Point(10, lift));
    // Two delegates are set: this one gets taps and scrolling, the next one the start and end of a
    // touch for the pressed look.
    table_->setDelegate(this);
    table_->setZRDelegate(this);
    addChild(table_);
    // Has to come last, since it makes the table ask for sizes and columns through the callbacks
    // below.
    table_->reloadData();
}

void ZRHallShopBuyLayer::closeButtonClicked(eng::Object* /*sender*/, unsigned /*event*/)
{
    eng::NotificationCenter::getInstance().postNotification(openType_ == OPEN_OVER_SHOP
                                                                ? "NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER_WITHBUYSHOP"
                                                                : "NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER",
                                                            this);
}

// Despite its name this opens nothing: it asks for this page to be hidden, which leaves the shop
// window beneath.
void ZRHallShopBuyLayer::openHallShopLayer(eng::Object* /*sender*/, unsigned /*event*/)
{
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_HIDE_HALL_BUY_LAYER_OTHERMODE");
}

// Finds the card of the given column under the table's current touch. The result is null without a
// touch, for a cell of another type, or when the touch meets no visible card.
ZRHallShopTableItemLayer* ZRHallShopBuyLayer::checkItem(ZRTableView* table, eng::TableViewCell* cell) const
{
    auto* column = dynamic_cast<ZRHallShopBuyTableViewCell*>(cell);
    eng::Touch* touch = table ? table->getCurrentTouch() : nullptr;
    if (!column || !touch)
        return nullptr;
    // Neither card needs a null check: a column whose init could not create both is never handed
    // out by create.
    ZRHallShopTableItemLayer* upper = column->getUpperCard();
    ZRHallShopTableItemLayer* lower = column->getLowerCard();
    // The cards share one x: only the height of the touch in the table decides.
    const eng::Rect point(upper->getPositionX(), touch->getLocation().y - table->getPositionY(), 1, 1);
    // The size is multiplied by the card's own scale, so a card 200 wide at scale 0.5 counts as
    // 100.
    const auto boxOf = [](const ZRHallShopTableItemLayer* card) {
        return eng::Rect(card->getPositionX(), card->getPositionY(), card->getContentSize().width * card->getScaleX(),
                         card->getContentSize().height * card->getScaleY());
    };
    // A hidden card is passed over, so the empty place in a column with a single item can't be
    // tapped. The upper card wins if both boxes meet the touch.
    if (upper->isVisible() && boxOf(upper).intersectsRect(point))
        return upper;
    if (lower->isVisible() && boxOf(lower).intersectsRect(point))
        return lower;
    return nullptr;
}

void ZRHallShopBuyLayer::zrTouchBegan(ZRTableView* table, eng::TableViewCell* cell)
{
    HallShopRows::showPressed(checkItem(table, cell), true);
}

void ZRHallShopBuyLayer::zrTouchEnded(ZRTableView* table, eng::TableViewCell* cell)
{
    HallShopRows::showPressed(checkItem(table, cell), false);
}

// Columns are 235 wide before scaling and as high as the table, so the table scrolls sideways
// only.
eng::Size ZRHallShopBuyLayer::cellSizeForTable(eng::TableView* /*table*/)
{
    return eng::Size(235 * interfaceScale() * heightFactor(), tableSize_.height);
}

eng::TableViewCell* ZRHallShopBuyLayer::tableCellAtIndex(eng::TableView* table, unsigned idx)
{
    // Columns are made anew every time; an offered one is dropped.
    table->dequeueCell();
    ZRHallShopBuyTableViewCell* column = ZRHallShopBuyTableViewCell::create();
    // The column gets the items from its own first one onwards and uses the first two: column 2
    // starts at item 4, counting from 0.
    if (column)
        column->setupData(HallShopRows::itemsFromRow(items_, idx, ZRHallShopBuyTableViewCell::kCards),
                          STORE_TYPE_EXCHANGE);
    return column;
}

unsigned ZRHallShopBuyLayer::numberOfCellsInTableView(eng::TableView* /*table*/)
{
    return HallShopRows::rowCount(items_, ZRHallShopBuyTableViewCell::kCards);
}

// The cast is needed because the current touch belongs to ZRTableView; for another kind of table
// it gives null, and checkItem then finds no card.
void ZRHallShopBuyLayer::tableCellTouched(eng::TableView* table, eng::TableViewCell* cell)
{
    if (ZRHallShopTableItemLayer* card = checkItem(dynamic_cast<ZRTableView*>(table), cell))
        card->shopItemClicked(STORE_TYPE_EXCHANGE);
}

// The delegate interface asks for this method and the next; the page has nothing to do on
// scrolling or zooming.
void ZRHallShopBuyLayer::scrollViewDidScroll(eng::ScrollView* /*view*/)
{
}

void ZRHallShopBuyLayer::scrollViewDidZoom(eng::ScrollView* /*view*/)
{
}

void ZRHallShopBuyLayer::registerWithTouchDispatcher()
{
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

// Accepting each touch is what makes the swallowing registration above effective across the whole
// page.
bool ZRHallShopBuyLayer::touchBegan(eng::Touch* /*touch*/)
{
    return true;
}
