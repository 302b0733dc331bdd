/*
 * Shows the shop window: a column of tabs, a scrolling table of item cards, the player's resources
 * and a button to the exchange page. The shared state is currentPage_ with items_: a tab click
 * changes the page, loads its items and reloads the table, which builds its rows from both.
 * Touches are turned into a card by checkItem, and the card gets the pressed look or the click.
 * During two guide steps the window also scrolls to the builder hut and opens a hole in the guide
 * dialog over its card.
 */
#include "UI/Store/ZRHallShopLayer.h"

#include <string>

#include "Data/ZRHallShopDataManager.h"
#include "Data/ZRNumberAtlas.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Store/ZRHallShopRows.h"
#include "UI/Store/ZRHallShopTableItemLayer.h"
#include "UI/Store/ZRHallShopTableViewCell.h"
#include "UI/Tutorial/ZRGuideDialog.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRTableView.h"
#include "engine/actions/Move.h"
#include "engine/actions/Scale.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/label/LabelAtlas.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/Touch.h"

namespace {

// The page each tab opens, from the top tab down: the first opens page 2, the last page 6. The
// index is shared with kTabFrames and tabs_, so the three must keep the same order.
constexpr int kTabPages[ZRHallShopLayer::kTabs] = {2, 5, 4, 3, 6};
// For each tab the normal picture, then the one for the pressed or selected state.
constexpr const char* kTabFrames[ZRHallShopLayer::kTabs][2] = {
    {"menu_hall_m1.png", "menu_hall_m1_over.png"}, {"menu_hall_m2.png", "menu_hall_m2_over.png"},
    {"menu_hall_m3.png", "menu_hall_m3_over.png"}, {"menu_hall_m4.png", "menu_hall_m4_over.png"},
    {"menu_hall_m5.png", "menu_hall_m5_over.png"},
};
constexpr float kRowHeight = 314;

float s()
{
    return interfaceScale();
}

eng::Sprite* frameOrEmpty(const std::string& frame)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : eng::Sprite::create();
}

eng::Sprite* pictureOrEmpty(const std::string& file)
{
    eng::Sprite* sprite = eng::Sprite::create(file);
    return sprite ? sprite : eng::Sprite::create();
}

// Draws a number with atlas digits whose cell size is cut to whole pixels after scaling. The
// result can be null, which buildResourceBar checks.
eng::LabelAtlas* counter(unsigned value)
{
    return eng::LabelAtlas::create(converToZRNumberAtlas(std::to_string(value)), "number/number_1.png",
                                   static_cast<unsigned>(14 * s()), static_cast<unsigned>(22 * s()), ',');
}
}  // namespace

ZRHallShopLayer* ZRHallShopLayer::createWithType(int page)
{
    auto* layer = new ZRHallShopLayer();
    return eng::autoreleasedOrNull(layer, layer->initWithType(page));
}

// Drops the hold loadItems took on the current items, and the sheet if it was loaded.
ZRHallShopLayer::~ZRHallShopLayer()
{
    if (items_)
        items_->release();
    if (sheetLoaded_)
        eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(kSheet);
}

// The steps depend on each other: buildTable measures the top bar, the tab column and the bottom
// bar and asks for rows at once, so these and the items must exist before it.
bool ZRHallShopLayer::initWithType(int page)
{
    if (!eng::Layer::init())
        return false;
    sheetLoaded_ = eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    if (!sheetLoaded_)
        eng::logError("ZRHallShopLayer: the sheet %s could not be loaded", kSheet);
    // Page 0 stands for the default, the resource page.
    currentPage_ = page == 0 ? STORE_TYPE_RESOURCE : page;
    setTouchEnabled(true);
    buildFrame();
    buildTabs();
    // Created before the table, which needs its height, but added after it, so that the bar is
    // drawn over the rows that scroll beneath it.
    bottomBar_ = pictureOrEmpty("bg_bottom.jpg");
    bottomBar_->setAnchorPoint(eng::Point(0.5f, 0));
    bottomBar_->setPosition(VisibleArea::bottom());
    loadItems(currentPage_);
    buildTable();
    addChild(bottomBar_);
    buildResourceBar();
    marker_ = frameOrEmpty("menu_hall_m_over.png");
    // At order 0 the marker lies behind the tabs, which are added to the same column at order 1.
    tabColumn_->addChild(marker_, 0);
    // Needs marker_, since it slides the marker to the selected tab. It also gives the tabs their
    // first positions, which buildTabs leaves out.
    checkSelectedBtn();
    // Hides the guide in general; at the two steps below it is shown again, pointing at the
    // builder hut.
    ZRGuideManager::getInstance()->hide();
    const int step = ZRResourcesManager::getInstance()->getGuideStep();
    if (step == 22 || step == 23)
        showBuilderHutGuide();
    return true;
}

void ZRHallShopLayer::buildFrame()
{
    eng::Sprite* background = pictureOrEmpty("bg_hall.jpg");
    background->setAnchorPoint(eng::Point(0, 1));
    background->setPosition(VisibleArea::leftTop());
    addChild(background);
    // Kept in a field because buildTable subtracts its height from the table's.
    top_ = pictureOrEmpty("bg_top.jpg");
    top_->setAnchorPoint(eng::Point(0, 1));
    top_->setPosition(VisibleArea::leftTop());
    addChild(top_);
    eng::Sprite* title = frameOrEmpty("bg_title.png");
    title->setPosition(eng::Point(top_->getContentSize().width / 2, top_->getContentSize().height / 2));
    top_->addChild(title);
    eng::Sprite* name = frameOrEmpty("hall_title.png");
    name->setPosition(eng::Point(title->getContentSize().width * 0.5f, title->getContentSize().height * 0.55f));
    title->addChild(name);

    eng::SpriteFrame* closeFrame = eng::SpriteFrameCache::getInstance().spriteFrameByName("btn_hall_close.png");
    closeButton_ = closeFrame ? ZRButton::create(eng::Scale9Sprite::createWithSpriteFrame(closeFrame)) : ZRButton::create();
    if (closeButton_) {
        // Without its frame the close button is a plain one of 60 by 60, so the window can still
        // be closed. Its edges keep 14 from the right and 5 from the top of the screen.
        const eng::Size size = closeFrame ? closeFrame->getOriginalSize() : eng::Size(60, 60);
        closeButton_->setPreferredSize(size);
        closeButton_->setPosition(VisibleArea::rightTop() + eng::Point(-14 - size.width / 2, -5 - size.height / 2));
        closeButton_->setTouchPriority(kTouchPriority);
        closeButton_->setOnClickListener(this, eng::controlSelector(&ZRHallShopLayer::closeButtonClicked));
        addChild(closeButton_);
    }
}

// Makes the tabs and also the buy button, which passes the same frame for both states.
ZRButton* ZRHallShopLayer::CreateMenuButton(const char* normalFrame, const char* selectedFrame)
{
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    eng::SpriteFrame* normal = frames.spriteFrameByName(normalFrame);
    eng::SpriteFrame* selected = frames.spriteFrameByName(selectedFrame);
    const eng::Rect insets(0, 0, 1, 0);
    ZRButton* button = normal ? ZRButton::create(eng::Scale9Sprite::createWithSpriteFrame(normal, insets)) : ZRButton::create();
    if (!button)
        return nullptr;
    if (selected) {
        // The selected picture serves two states: Highlighted while pressed and Disabled for the
        // current tab, which checkSelectedBtn disables. Each state gets a sprite of its own.
        button->setBackgroundSpriteForState(eng::Scale9Sprite::createWithSpriteFrame(selected, insets),
                                            eng::ControlState::Highlighted);
        button->setBackgroundSpriteForState(eng::Scale9Sprite::createWithSpriteFrame(selected, insets),
                                            eng::ControlState::Disabled);
    }
    button->setPreferredSize(normal ? normal->getOriginalSize() : eng::Size(100, 80));
    button->setTouchPriority(kTouchPriority);
    button->setZoomOnTouchDown(false);
    return button;
}

void ZRHallShopLayer::buildTabs()
{
    tabColumn_ = frameOrEmpty("bg_hall_menu.png");
    tabColumn_->setAnchorPoint(eng::Point(0, 0));
    tabColumn_->setPosition(VisibleArea::leftBottom());
    addChild(tabColumn_);
    for (int i = 0; i < kTabs; ++i) {
        tabs_[i] = CreateMenuButton(kTabFrames[i][0], kTabFrames[i][1]);
        // A tab that can't be created stays null in tabs_; the loops over tabs_ skip it.
        if (!tabs_[i])
            continue;
        // The tag carries the page number, which menuButtonClicked reads back.
        tabs_[i]->setTag(kTabPages[i]);
        tabs_[i]->setOnClickListener(this, eng::controlSelector(&ZRHallShopLayer::menuButtonClicked));
        tabColumn_->addChild(tabs_[i], 1);
    }
}

// Gives a tab's resting place in the column by stepping down 1.2 tab heights for each tab above
// it. In a column 800 high with tabs of 100, tab 0 is at 640 and tab 2 at 400. A missing tab takes
// no room, so those below move up.
eng::Point ZRHallShopLayer::tabPlace(int index) const
{
    const eng::Size column = tabColumn_->getContentSize();
    eng::Point place(0.43f * column.width, 0.8f * column.height);
    for (int i = 0; i < index && i < kTabs; ++i)
        place.y -= 1.2f * (tabs_[i] ? tabs_[i]->getContentSize().height : 0);
    return place;
}

void ZRHallShopLayer::buildTable()
{
    const eng::Size visible = VisibleArea::getVisibleRect().size;
    // What remains beside the tabs and between the bars. With a visible height of 768, a top bar
    // of 80 and a bottom bar of 100, the table is 768 - 160 - 47 = 561 high. cellSizeForTable uses
    // the width, so it must be set before the table is created.
    tableSize_ = eng::Size(visible.width - tabColumn_->getContentSize().width,
                           visible.height - 2 * top_->getContentSize().height - 0.47f * bottomBar_->getContentSize().height);
    table_ = ZRTableView::create(this, tableSize_, kTouchPriority);
    table_->setDirection(eng::ScrollViewDirection::Vertical);
    // Row 0 stands at the top, so items read downwards in the order of the array.
    table_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    // Starting at 0.92 of the column's width lets the table reach slightly under the column's
    // right edge.
    table_->setPosition(VisibleArea::leftBottom() +
                        eng::Point(0.92f * tabColumn_->getContentSize().width, bottomBar_->getContentSize().height));
    table_->setDelegate(this);
    table_->setZRDelegate(this);
    addChild(table_);
    table_->reloadData();
    // Added after the table so that it lies over the rows.
    eng::Sprite* shadow = frameOrEmpty("hall_list_shadow.png");
    shadow->setAnchorPoint(eng::Point(0, 0));
    shadow->setPosition(VisibleArea::leftBottom() +
                        eng::Point(0.9f * tabColumn_->getContentSize().width, 0.975f * tableSize_.height));
    addChild(shadow);
}

// Everything in this bar takes its height from the buy button, so without the button nothing else
// is placed.
void ZRHallShopLayer::buildResourceBar()
{
    buyButton_ = CreateMenuButton("btn_buy.png", "btn_buy.png");
    if (!buyButton_)
        return;
    const eng::Size size = buyButton_->getContentSize();
    buyButton_->setAnchorPoint(eng::Point(0, 1));
    // The anchor is the top left corner and size is the unscaled size. With a button 100 wide and
    // a scale of 1, the left edge is 85 from the screen's right; shrunk to 0.8, the button ends 5
    // before it.
    buyButton_->setPosition(VisibleArea::rightTop() + eng::Point(15 * s() - size.width, -1.55f * size.height));
    buyButton_->setScale(0.8f);
    buyButton_->setOnClickListener(this, eng::controlSelector(&ZRHallShopLayer::buyButtonClicked));
    addChild(buyButton_);
    const float y = buyButton_->getPositionY();
    const ZRResourcesManager& store = *ZRResourcesManager::getInstance();
    struct Icon {
        const char* frame;
        float x;
        float dy;
        float scale;
    };
    // The x values are multiplied by the interface scale; dy is the distance from the buy button's
    // top edge.
    for (const Icon& icon : {Icon{"icon_golds.png", 300, -25, 1}, Icon{"icon_waters.png", 480, -25, 1},
                             Icon{"icon_gem_b.png", 680, -40, 1.25f}}) {
        eng::Sprite* sprite = frameOrEmpty(icon.frame);
        sprite->setAnchorPoint(eng::Point(0, 0.5f));
        sprite->setPosition(eng::Point(icon.x * s(), y + icon.dy * s()));
        sprite->setScale(icon.scale);
        addChild(sprite);
    }
    // The amounts are read at this moment, when the window is built.
    goldCounter_ = counter(store.getCurrentGold());
    waterCounter_ = counter(store.getCurrentEnergy());
    gemCounter_ = counter(store.getCurrentDiamond());
    // Each counter starts a little right of its icon: 365 beside the icon at 300, 545 beside 480
    // and 740 beside 680.
    const float xs[] = {365, 545, 740};
    eng::LabelAtlas* counters[] = {goldCounter_, waterCounter_, gemCounter_};
    for (int i = 0; i < 3; ++i) {
        if (!counters[i])
            continue;
        counters[i]->setAnchorPoint(eng::Point(0, 1));
        counters[i]->setPosition(eng::Point(xs[i] * s(), y - 25 * s()));
        addChild(counters[i]);
    }
}

// Swaps the items of the old page for those of the new one, keeping one hold on the current array.
// A null result is stored as it is and counts as an empty page.
void ZRHallShopLayer::loadItems(int page)
{
    if (items_)
        items_->release();
    items_ = ZRHallShopDataManager::getShopDataArray(page);
    if (items_)
        items_->retain();
}

// Null for a page that has no tab, such as 1, or when its tab could not be created.
ZRButton* ZRHallShopLayer::getTab(int page) const
{
    for (int i = 0; i < kTabs; ++i) {
        if (kTabPages[i] == page)
            return tabs_[i];
    }
    return nullptr;
}

// Puts all tabs back to their resting state before marking the current one. Without that reset the
// former tab would stay disabled and lowered.
void ZRHallShopLayer::checkSelectedBtn()
{
    for (int i = 0; i < kTabs; ++i) {
        if (!tabs_[i])
            continue;
        tabs_[i]->setEnabled(true);
        tabs_[i]->setPosition(tabPlace(i));
    }
    ZRButton* tab = getTab(currentPage_);
    if (!tab)
        return;
    // Ends a slide still running from a quick earlier click, so two moves don't pull at the marker
    // together.
    marker_->stopAllActions();
    // The target is taken from the tab's resting place, so this has to run before the tab is
    // lowered.
    marker_->runAction(eng::MoveTo::create(
        0.1f, eng::Point(tab->getPositionX() + 0.05f * marker_->getContentSize().width,
                         tab->getPositionY() + 0.05f * tab->getContentSize().height)));
    tab->setPositionY(tab->getPositionY() - 10 * s());
    // Disabling gives the tab its selected picture and keeps it from being clicked again.
    tab->setEnabled(false);
}

void ZRHallShopLayer::menuButtonClicked(eng::Object* sender, unsigned /*event*/)
{
    const auto* tab = dynamic_cast<const eng::Node*>(sender);
    if (tab && tab->getTag() != currentPage_)
        reloadTableViewDataSource(tab->getTag());
}

// Switches the page. currentPage_ comes first because checkSelectedBtn and the new rows read it,
// and the items must be loaded before the table reloads and asks for them. Asking for the page
// already shown changes nothing, so the scroll position stays.
void ZRHallShopLayer::reloadTableViewDataSource(int page)
{
    if (page == currentPage_)
        return;
    currentPage_ = page;
    checkSelectedBtn();
    loadItems(page);
    if (table_)
        table_->reloadData();
}

// Sends the clicked button as the notification's object, unlike closeButtonClicked, which sends
// the layer.
void ZRHallShopLayer::buyButtonClicked(eng::Object* sender, unsigned /*event*/)
{
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_SHOW_HALL_BUY_LAYER_OTHERMODE", sender);
}

void ZRHallShopLayer::closeButtonClicked(eng::Object* /*sender*/, unsigned /*event*/)
{
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER", this);
}

// Points the guide at the builder hut's card: switches to the resource page, scrolls, opens a hole
// over the card, allows touches in it and sets the arrow and tip. Without a dialog just the page
// switch happens.
void ZRHallShopLayer::showBuilderHutGuide()
{
    ZRGuideDialog* dialog = ZRGuideManager::getInstance()->getDialogLayer();
    reloadTableViewDataSource(STORE_TYPE_RESOURCE);
    const float r = VisibleArea::getVisibleRect().size.height / 768.0f;
    eng::logInfo("SCALE_FACTOR_HEIGHT:%f", static_cast<double>(r));
    if (!dialog)
        return;
    // The scroll offset is chosen by screen height: 100 at exactly 768, 10 from a ratio of 0.85
    // up, otherwise -30. A height of 700 gives about 0.91 and so 10; 640 gives about 0.83 and so
    // -30.
    const float offset = r == 1 ? 100 : r >= 0.85f ? 10 : -30;
    // Moves without animation, because the hole's place is worked out just below from where the
    // card stands now.
    table_->setContentOffset(eng::Point(0, offset * s()), false);
    dialog->hideAll();
    ZRGuideManager::getInstance()->show();
    dialog->setVisible(true);
    const float hole = 256 * s();
    const eng::Point placed = builderHutHoleCorner(hole);
    dialog->onSetSpriteAndPosition(hole, hole, placed);
    // Uses the place the hole really has in the dialog, so the touch area and the arrow match it;
    // the requested place serves when there is no hole node.
    const eng::Point corner = dialog->getHoleNode() ? dialog->getHoleNode()->getPosition() : placed;
    // Clears areas left by earlier guide steps, so that the hole is the one area enabled here.
    dialog->removeAllEnableRect();
    dialog->addEnableRect(eng::Rect(corner.x, corner.y, hole, hole));
    eng::Sprite* arrow = dialog->getArrow();
    if (!arrow)
        return;
    arrow->setVisible(true);
    // Halfway across the hole and 0.88 up: for a hole of 256 that is 128 to the right and about
    // 225 above its corner.
    arrow->setPosition(corner + eng::Point(0.5f * hole, 0.88f * hole));
    dialog->showTipText("可增加建造队列", arrow->getPosition() + eng::Point(0, arrow->getContentSize().height),
                        eng::Size(180 * s(), 60 * s()));
}

eng::Point ZRHallShopLayer::builderHutHoleCorner(float hole) const
{
    // Centred on the card as the table shows it, so the press through the hole lands on it
    // whatever the card pictures' sizes; without the card in sight, where the second row's
    // middle card stands with the shipped pictures.
    const eng::Rect card = shownCardBox(ZR_BUILDING_BUILDER_HUT);
    // An empty box means the card isn't shown. Otherwise half the hole is taken off the card's
    // middle: a card at (400, 200) of 235 by 314 has its middle at (517.5, 357), so a hole of 256
    // gets the corner (389.5, 229).
    if (card.size.width > 0 && card.size.height > 0)
        return eng::Point(card.midX() - 0.5f * hole, card.midY() - 0.5f * hole);
    const float r = VisibleArea::getVisibleRect().size.height / 768.0f;
    // Uses the same height steps as the scroll offset in showBuilderHutGuide, so the two must be
    // changed together. At a ratio of 1 a hole of 256 starts about 179 above the bottom.
    const float up = r == 1 ? 0.7f : r >= 0.85f ? 0.35f : 0.2f;
    return VisibleArea::bottom() + eng::Point(0.05f * hole, up * hole);
}

// Finds the first item of the given type and returns its card's box in world coordinates, or an
// empty box if there is no such item or its row isn't present in the table.
eng::Rect ZRHallShopLayer::shownCardBox(int type) const
{
    const int count = items_ ? static_cast<int>(items_->count()) : 0;
    for (int index = 0; index < count; ++index) {
        if (ZRHallShopDataManager::itemType(dynamic_cast<const eng::Dictionary*>(items_->objectAtIndex(index))) != type)
            continue;
        // Item index to row and place: with three cards to a row, item 4 would be in row 1 at
        // place 1, the middle of the second row.
        const auto* row = dynamic_cast<const ZRHallShopTableViewCell*>(
            table_ ? table_->cellAtIndex(static_cast<unsigned>(index / ZRHallShopTableViewCell::kCards)) : nullptr);
        const ZRHallShopTableItemLayer* card = row ? row->getCard(index % ZRHallShopTableViewCell::kCards) : nullptr;
        if (!card)
            return eng::Rect();
        // Converting both corners, and not just one plus the card's size, brings the scrolling and
        // any scale of the row's parents into the box.
        const eng::Point low = row->convertToWorldSpace(card->getPosition());
        const eng::Point high = row->convertToWorldSpace(
            card->getPosition() + eng::Point(card->getContentSize().width, card->getContentSize().height));
        return eng::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }
    return eng::Rect();
}

// Finds the visible card of this row under the table's current touch, or null. Press, release and
// tap all go through it.
ZRHallShopTableItemLayer* ZRHallShopLayer::checkItem(ZRTableView* table, eng::TableViewCell* cell) const
{
    auto* row = dynamic_cast<ZRHallShopTableViewCell*>(cell);
    eng::Touch* touch = table ? table->getCurrentTouch() : nullptr;
    if (!row || !touch)
        return nullptr;
    // In the row's own coordinates the touch can be compared with the cards' positions directly,
    // however far the table has scrolled.
    const eng::Point point = row->convertToNodeSpace(touch->getLocation());
    for (int i = 0; i < ZRHallShopTableViewCell::kCards; ++i) {
        ZRHallShopTableItemLayer* card = row->getCard(i);
        // Hidden cards are passed over, so an empty place in a row doesn't react.
        if (!card || !card->isVisible())
            continue;
        const eng::Rect box(card->getPositionX(), card->getPositionY(), card->getContentSize().width,
                            card->getContentSize().height);
        if (box.containsPoint(point))
            return card;
    }
    return nullptr;
}

void ZRHallShopLayer::zrTouchBegan(ZRTableView* table, eng::TableViewCell* cell)
{
    HallShopRows::showPressed(checkItem(table, cell), true);
}

void ZRHallShopLayer::zrTouchEnded(ZRTableView* table, eng::TableViewCell* cell)
{
    HallShopRows::showPressed(checkItem(table, cell), false);
}

// One row fills the table's width; its height is that of a card, scaled.
eng::Size ZRHallShopLayer::cellSizeForTable(eng::TableView* /*table*/)
{
    return eng::Size(tableSize_.width, kRowHeight * s());
}

eng::TableViewCell* ZRHallShopLayer::tableCellAtIndex(eng::TableView* table, unsigned idx)
{
    // Rows are made anew every time; an offered one is dropped.
    table->dequeueCell();
    ZRHallShopTableViewCell* row = ZRHallShopTableViewCell::create();
    if (row)
        row->setupData(HallShopRows::itemsFromRow(items_, idx, ZRHallShopTableViewCell::kCards), currentPage_);
    return row;
}

unsigned ZRHallShopLayer::numberOfCellsInTableView(eng::TableView* /*table*/)
{
    return HallShopRows::rowCount(items_, ZRHallShopTableViewCell::kCards);
}

// A tap between the cards finds none and does nothing; otherwise the card acts according to the
// page shown.
void ZRHallShopLayer::tableCellTouched(eng::TableView* table, eng::TableViewCell* cell)
{
    if (ZRHallShopTableItemLayer* card = checkItem(dynamic_cast<ZRTableView*>(table), cell))
        card->shopItemClicked(currentPage_);
}

// Required by the delegate interface; the window doesn't react to scrolling or zooming.
void ZRHallShopLayer::scrollViewDidScroll(eng::ScrollView* /*view*/)
{
}

void ZRHallShopLayer::scrollViewDidZoom(eng::ScrollView* /*view*/)
{
}

// A swallowing registration; as touchBegan accepts each touch, the scene beneath gets none while
// the window is open.
void ZRHallShopLayer::registerWithTouchDispatcher()
{
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

bool ZRHallShopLayer::touchBegan(eng::Touch* /*touch*/)
{
    return true;
}

// This and onExit add nothing of their own, but they must keep calling the base class.
void ZRHallShopLayer::onEnter()
{
    eng::Layer::onEnter();
}

void ZRHallShopLayer::onExit()
{
    eng::Layer::onExit();
}
