/*
 * Moves runes between the player's bag list and five slots, and keeps the counts in step with what
 * the slots hold. The page is built once, on first entry, as two layers that take turns on screen:
 * the slots, and a table of candidates. A slot button filters the bag into the candidates and
 * swaps the layers; a touched tile opens a quick menu, and its choose button fills the slot and
 * swaps back. The candidate array holds the same JSON records as the bag list, so a count changed
 * through one shows in the other. Resetting gives the slotted runes back and returns the page to
 * its first state.
 */
#include "UI/Store/ZRRuneFusion.h"

#include "Building/TechnologyConfigCache.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Store/ZRPackageViewCell.h"
#include "UI/Store/ZRRuneQuickMenu.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRRuneSprite.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRTableView.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/controls/Control.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/Touch.h"

namespace {

// A sacrifice slot's frame shows the idle picture while the slot is empty and the filled one,
// turning, once a rune is in it.
const char* const IdleFrame = "bg_pattern_rune_1.png";
const char* const FilledFrame = "bg_pattern_rune_2.png";
const char* const MainHint = "选择需要升级的符文";
const char* const SacrificeHint = "选择相同等级的符文进行献祭";
const char* const SacrificeTitle = "献祭符文";
const char* const ChooseTitle = "选择符文";
const char* const ChooseAgainTitle = "重新选择";
const eng::Color3B TitleColour(91, 57, 0);
const eng::Color3B HintColour(140, 0, 0);
constexpr int TurningTag = 1;
// Height of a table row before the interface scale is applied.
constexpr float RowHeight = 220;

const eng::Dictionary* bagConfig()
{
    return TechnologyConfigCache::getInstance()->getBagConfigDict();
}

// Null when there is no bag configuration, the id is empty or the id is unknown. textOf and intOf
// accept that null, so callers can chain them without a check.
const eng::Dictionary* itemOf(const std::string& id)
{
    const eng::Dictionary* items = bagConfig();
    return items && !id.empty() ? items->dictionaryForKey(id) : nullptr;
}

std::string textOf(const eng::Dictionary* item, const char* key)
{
    return item ? item->valueForKey(key) : std::string();
}

int intOf(const eng::Dictionary* item, const char* key)
{
    return item ? item->intForKey(key) : 0;
}

// A missing record, a missing key and a value that is not a JSON string all give "", because
// jansson returns null for each of them.
std::string recordText(const json_t* record, const char* key)
{
    const char* text = json_string_value(json_object_get(record, key));
    return text ? text : "";
}

int recordInt(const json_t* record, const char* key)
{
    int value = 0;
    jsonReadInt(record, key, value);
    return value;
}

// Replaces "cnt" inside the record itself, so each list that holds the record sees the new count:
// 3 with a change of -1 is stored as 2. The set_new call takes over the new integer's reference,
// so nothing is left to release here.
void addToCount(json_t* record, int change)
{
    json_object_set_new(record, "cnt", json_integer(recordInt(record, "cnt") + change));
}

ZRShadowLabel* boldLabel(const std::string& text, float size, const eng::Color3B& colour)
{
    ZRShadowLabel* label = ZRShadowLabel::create(text, "Arial-BoldMT", size);
    label->setColor(colour);
    return label;
}

} // namespace

// Two-step creation: a page whose init fails is deleted and null returned. A good one is
// autoreleased, so the caller has to add it to a parent or retain it to keep it.
ZRRuneFusion* ZRRuneFusion::create()
{
    auto* page = new ZRRuneFusion();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

ZRRuneFusion::~ZRRuneFusion()
{
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    // The table may be retained elsewhere and outlive the page, so its raw pointers back to the
    // page are cleared first.
    if (candidateTable_) {
        candidateTable_->setDataSource(nullptr);
        candidateTable_->setDelegate(nullptr);
    }
    // Either pointer may still be null if no rune list ever arrived; json_decref ignores null.
    json_decref(candidates_);
    json_decref(runes_);
}

bool ZRRuneFusion::init()
{
    if (!eng::Layer::init())
        return false;
    // Registered here and not when the page is built, so a list that is announced before the first
    // entry is already taken. loadRuneList checks built_ before it touches the table for that
    // reason.
    eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&ZRRuneFusion::loadRuneList),
                                                       "NOTIFICATION_TAG_RUNE_LOAD_RUNE_LIST_DONE");
    return true;
}

// A node can enter the scene many times, but the children are made on the first entry alone. The
// layout reads the page's content size at that moment, so the size has to be set before.
void ZRRuneFusion::onEnter()
{
    eng::Layer::onEnter();
    if (!built_)
        initOnce();
}

void ZRRuneFusion::setVisible(bool visible)
{
    eng::Layer::setVisible(visible);
    // While a fusion is out (its mask up) the slotted runes are the server's: giving them back
    // would count runes it is consuming. The reply, or the way back to the page, resets it.
    if (!built_ || getChildByTag(FusionMaskTag))
        return;
    cancelFutionRune();
    eng::logInfo("ZRRuneFusion::setVisible");
}

const std::string& ZRRuneFusion::getSlotId(int slot) const
{
    // Gives the reference something lasting to point at when the slot is out of range; such a slot
    // reads as empty.
    static const std::string none;
    return slot >= 0 && slot < SlotCount ? slotIds_[static_cast<size_t>(slot)] : none;
}

// --- Building ----------------------------------------------------------------------------------

void ZRRuneFusion::initOnce()
{
    built_ = true;
    const float s = interfaceScale();
    const eng::Size page = getContentSize();
    slotLayer_ = eng::Layer::create();
    slotLayer_->setContentSize(page);
    addChild(slotLayer_);
    buildOrnaments(s, page);
    ZRShadowLabel* hint = boldLabel("选择一个需要升级的符文以及四个相同等级的符文进行融合。\n"
                                    "融合后主符文等级提升1级，其余四个符文将会消失。",
                                    18 * s, TitleColour);
    hint->setPosition(eng::Point(page.width / 2, page.height - 42 * s));
    slotLayer_->addChild(hint);
    buildSlots(s, page);
    buildGroups(s, eng::Point(page.width / 2, page.height / 2));
    buildSelectionLayer(s, page);
}

void ZRRuneFusion::buildOrnaments(float s, const eng::Size& page)
{
    // The link is a frame of a sheet: the batch draws from the sheet's texture.
    eng::SpriteFrame* link = eng::SpriteFrameCache::getInstance().spriteFrameByName("pattern_rune_line.png");
    eng::SpriteBatchNode* batch = link ? eng::SpriteBatchNode::createWithTexture(link->getTexture(), 12) : nullptr;
    if (!batch) {
        eng::logError("ZRRuneFusion: missing \"pattern_rune_line.png\"");
        return;
    }
    slotLayer_->addChild(batch);
    // Five links on each side, mirrored about the page's middle: before scaling, x runs 26, 50,
    // 74, 98, 122 from the left edge and the same distances from the right. That makes ten
    // sprites, within the batch's initial capacity of 12.
    for (int i = 0; i < 5; ++i) {
        for (const float x : {26 * s + 24 * s * i, page.width - 26 * s - 24 * s * i}) {
            eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(link);
            sprite->setPosition(eng::Point(x, 475 * s));
            batch->addChild(sprite);
        }
    }
}

void ZRRuneFusion::buildSlots(float s, const eng::Size& page)
{
    const eng::Point middle(page.width / 2, page.height / 2);
    if (eng::Sprite* frame = eng::Sprite::createWithSpriteFrameName("bg_pattern_rune_3.png")) {
        frame->setPosition(middle);
        slotLayer_->addChild(frame, 0, SlotFrameTagBase + MainSlot);
    }
    if (eng::Sprite* box = eng::Sprite::createWithSpriteFrameName("bg_rune_box_update.png")) {
        box->setPosition(middle);
        slotLayer_->addChild(box);
    }
    // Slots 0 and 1 are the upper and lower left, 2 and 3 the upper and lower right; the index
    // here is the slot number used in the tags, so slot 2 has frame 102, button 202 and icon 302.
    const eng::Point places[4] = {eng::Point(121 * s, 372 * s), eng::Point(121 * s, 167 * s),
                                  eng::Point(page.width - 121 * s, 372 * s), eng::Point(page.width - 121 * s, 167 * s)};
    for (int slot = 0; slot < 4; ++slot) {
        const eng::Point at = places[slot];
        if (eng::Sprite* frame = eng::Sprite::createWithSpriteFrameName(IdleFrame)) {
            frame->setPosition(at);
            // The tag matters beyond the drawing: fillSlot looks the frame up by it to place the
            // icon, and without a frame no icon is shown.
            slotLayer_->addChild(frame, 0, SlotFrameTagBase + slot);
        }
        if (eng::Sprite* box = eng::Sprite::createWithSpriteFrameName("bg_rune_box.png")) {
            box->setPosition(at);
            slotLayer_->addChild(box);
        }
        ZRButton* button = addButton(slotLayer_, "btn_box2_blue.png", SacrificeTitle, at - eng::Point(0, 97 * s),
                                     &ZRRuneFusion::selectRuneButtonClicked);
        if (!button)
            continue;
        button->setTag(SlotButtonTagBase + slot);
        button->setScale(0.7f);
        button->setZoomOnTouchDown(false);
        // Sacrifices are filtered by the main rune's level, so their buttons stay hidden until
        // runeMenuButtonClicked has put a main rune in.
        button->setVisible(false);
    }
}

// Two groups share the lower middle of the page, and one is visible at a time: the choose group
// with the main slot's button and hint, and the action group with start and cancel. Both are found
// again by tag.
void ZRRuneFusion::buildGroups(float s, const eng::Point& middle)
{
    const eng::Size page = getContentSize();
    eng::Node* choose = eng::Node::create();
    choose->setContentSize(page);
    slotLayer_->addChild(choose, 0, ChooseGroupTag);
    if (ZRButton* button = addButton(choose, "btn_box2_blue.png", ChooseTitle, middle - eng::Point(0, 222 * s),
                                     &ZRRuneFusion::selectRuneButtonClicked))
        button->setTag(SlotButtonTagBase + MainSlot);
    ZRShadowLabel* hint = boldLabel(MainHint, 24 * s, HintColour);
    hint->setPosition(middle - eng::Point(0, 140 * s));
    choose->addChild(hint, 0, HintTag);

    // Hidden until all four sacrifice slots are filled. Showing it hides the choose group and with
    // it the main slot's button, so from then on the main rune is changed by cancelling first.
    eng::Node* action = eng::Node::create();
    action->setContentSize(page);
    action->setVisible(false);
    slotLayer_->addChild(action, 0, ActionGroupTag);
    addButton(action, "btn_box2_green.png", "开始融合", middle - eng::Point(0, 158 * s), &ZRRuneFusion::startFusionRune);
    addButton(action, "btn_box2_red.png", "取消", middle - eng::Point(0, 222 * s), &ZRRuneFusion::cancelFutionRune);
}

void ZRRuneFusion::buildSelectionLayer(float s, const eng::Size& page)
{
    const eng::Size visible = VisibleArea::getVisibleRect().size;
    selectionLayer_ = eng::Layer::create();
    selectionLayer_->setContentSize(page);
    selectionLayer_->setVisible(false);
    // While hidden, the layer is also parked a full visible area up and to the right.
    // selectRuneButtonClicked brings it to the origin and parks the slot layer the same way.
    selectionLayer_->setPosition(eng::Point(visible.width, visible.height));
    addChild(selectionLayer_);
    if (eng::Scale9Sprite* frame =
            eng::Scale9Sprite::createWithSpriteFrameName("bg_myclub.png", eng::Rect(25 * s, 25 * s, 171 * s, 42 * s))) {
        frame->setContentSize(eng::Size(730 * s, 410 * s));
        frame->setAnchorPoint(eng::Point(0, 0));
        frame->setPosition(eng::Point(41 * s, 18 * s));
        selectionLayer_->addChild(frame);
    }
    ZRShadowLabel* title = boldLabel(MainHint, 24 * s, TitleColour);
    title->setPosition(eng::Point(page.width / 2, page.height - 45 * s));
    selectionLayer_->addChild(title, 0, HintTag);
    if (ZRButton* fold = addButton(selectionLayer_, "btn_box2_green.png", "收起",
                                   eng::Point(page.width - 92 * s, page.height - 45 * s),
                                   &ZRRuneFusion::closeSelectRuneLayer)) {
        fold->setScale(0.7f);
        fold->setZoomOnTouchDown(false);
    }
    // The table is held by candidateTable_ as well as by its parent, which lets the destructor
    // still reach it. The page is passed as its data source, so the table calls back into the
    // methods below.
    candidateTable_.reset(ZRTableView::create(this, eng::Size(725 * s, 406 * s)));
    candidateTable_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    candidateTable_->setDirection(eng::ScrollViewDirection::Vertical);
    candidateTable_->setTouchEnabled(true);
    candidateTable_->setDelegate(this);
    candidateTable_->setPosition(eng::Point(41 * s, 20 * s));
    selectionLayer_->addChild(candidateTable_.get());
    // Also shows a list that was loaded before the page was built. With no list yet, candidates_
    // is null, its size counts as 0 and the table has no rows.
    candidateTable_->reloadData();
}

// Null when the button cannot be made, so callers check before they set a tag or a scale. The cast
// turns a member of this class into the engine's general selector type, which is valid because the
// target registered with it is this page.
ZRButton* ZRRuneFusion::addButton(eng::Node* parent, const char* frame, const char* title, const eng::Point& at,
                                  void (ZRRuneFusion::*handler)(eng::Object*, unsigned))
{
    ZRButton* button = ZRButton::createWithImageAndSmallLabel(frame, title);
    if (!button)
        return nullptr;
    button->setPosition(at);
    button->setOnClickListener(this, static_cast<eng::ControlSelector>(handler));
    parent->addChild(button);
    return button;
}

// --- The candidates --------------------------------------------------------------------------

void ZRRuneFusion::takeRuneList(json_t* runes)
{
    // The new list is retained before the old one is released: when both are the same array and
    // this page holds its last reference, the other order would free it before it is stored.
    json_incref(runes);
    json_decref(runes_);
    runes_ = runes;
}

void ZRRuneFusion::loadRuneList(eng::Object* /*notice*/)
{
    takeRuneList(ZRResourcesManager::getInstance()->getPackageRunes());
    json_decref(candidates_);
    // Starts with every record of the bag, including those that cannot be raised further;
    // filterPackgesRune narrows the list each time a slot button opens the selection.
    candidates_ = json_array();
    for (size_t index = 0; index < json_array_size(runes_); ++index) {
        json_t* record = json_array_get(runes_, index);
        const eng::Dictionary* item = itemOf(recordText(record, "id"));
        if (!item)
            eng::logWarning("ZRRuneFusion: no bag configuration for rune \"%s\"", recordText(record, "id").c_str());
        // Level and next id are written into the shared bag record, where the filter and the
        // choosing code read them later. A rune without configuration gets level 0 and an empty
        // next id, and the empty id keeps it out of the filtered list.
        json_object_set_new(record, "level", json_integer(intOf(item, "level")));
        json_object_set_new(record, "next_level_pid", json_string(textOf(item, "next_level_pid").c_str()));
        // The append adds a reference of its own and copies nothing, so candidates_ and runes_
        // point at one and the same record.
        json_array_append(candidates_, record);
    }
    if (built_)
        candidateTable_->reloadData();
}

// Level 0 stands for any level and is used for the main rune. A record without a next level is
// dropped in either case, so with level 3 just the level 3 runes that can still be raised remain.
// Records with a count of 0 stay in. Positions change with each call, so the table has to be
// reloaded afterwards.
void ZRRuneFusion::filterPackgesRune(int level)
{
    json_decref(candidates_);
    candidates_ = json_array();
    for (size_t index = 0; index < json_array_size(runes_); ++index) {
        json_t* record = json_array_get(runes_, index);
        const int recordLevel = recordInt(record, "level");
        eng::logInfo("filter level:%d ,l:%d", recordLevel, level);
        if ((recordLevel == level || level == 0) && !recordText(record, "next_level_pid").empty())
            json_array_append(candidates_, record);
    }
}

std::string ZRRuneFusion::packageFilterRunePid(int position) const
{
    if (position < 0)
        return "";
    const json_t* record = json_array_get(candidates_, static_cast<size_t>(position));
    return record ? recordText(record, "id") : "";
}

// The record is borrowed from runes_: the caller must not release it, and it should not be kept
// across a reload of the list.
json_t* ZRRuneFusion::getRuneByPid(const std::string& id) const
{
    for (size_t index = 0; index < json_array_size(runes_); ++index) {
        json_t* record = json_array_get(runes_, index);
        if (recordText(record, "id") == id)
            return record;
    }
    return nullptr;
}

eng::Size ZRRuneFusion::cellSizeForTable(eng::TableView* table)
{
    return eng::Size(table->getContentSize().width, RowHeight * interfaceScale());
}

unsigned ZRRuneFusion::numberOfCellsInTableView(eng::TableView* /*table*/)
{
    const size_t count = json_array_size(candidates_);
    // Rounds up to whole rows: at five tiles a row, 11 candidates give (11 - 1) / 5 + 1 = 3. Zero
    // is handled apart because the unsigned count - 1 would wrap to a huge number.
    return count == 0 ? 0 : static_cast<unsigned>((count - 1) / ZRPackageViewCell::TileCount + 1);
}

eng::TableViewCell* ZRRuneFusion::tableCellAtIndex(eng::TableView* table, unsigned idx)
{
    // A row that has scrolled out is reused when the table has one; a null from dequeueCell stays
    // null through the cast and leads to a new row.
    auto* row = dynamic_cast<ZRPackageViewCell*>(table->dequeueCell());
    if (!row)
        row = ZRPackageViewCell::create(cellSizeForTable(table), this,
                                        static_cast<ZRItemIndexSelector>(&ZRRuneFusion::infoBtnClick));
    if (!row)
        return nullptr;
    const size_t count = json_array_size(candidates_);
    const eng::Dictionary* items = bagConfig();
    for (int tile = 0; tile < ZRPackageViewCell::TileCount; ++tile) {
        // Position in the candidate list: row 2, tile 3 at five tiles a row is 2 * 5 + 3 = 13.
        const size_t k = static_cast<size_t>(idx) * ZRPackageViewCell::TileCount + static_cast<size_t>(tile);
        // Tiles past the end are reset with no item, which hides them. Skipping them would leave a
        // reused row showing the items of its former place.
        if (k >= count)
            row->resetPropData(static_cast<int>(k), nullptr, tile, nullptr);
        else if (items)
            row->resetPropData(static_cast<int>(k), json_array_get(candidates_, k), tile, items);
    }
    return row;
}

void ZRRuneFusion::tableCellTouched(eng::TableView* /*table*/, eng::TableViewCell* cell)
{
    auto* row = dynamic_cast<ZRPackageViewCell*>(cell);
    eng::Touch* touch = candidateTable_ ? candidateTable_->getCurrentTouch() : nullptr;
    if (!row || !touch)
        return;
    // The touch is turned into the row's own coordinates to find the tile under it. The result is
    // used as a position in candidates_, and a negative one or one past the end ends the handling
    // here.
    const int k = row->selectItem(row->convertToNodeSpace(touch->getLocation()));
    if (k < 0 || static_cast<size_t>(k) >= json_array_size(candidates_))
        return;
    // Remembered for runeMenuButtonClicked, which gets no argument and reads the candidate from
    // this field.
    chosenCandidate_ = k;
    const std::string id = packageFilterRunePid(k);
    if (id.empty())
        return;
    // Turns the list position back into a tile of this row: position 13 in row 2 is tile 13 - 5 *
    // 2 = 3.
    ZRPropNode* tile = row->getTile(k - ZRPackageViewCell::TileCount * static_cast<int>(row->getIdx()));
    if (!tile || !tile->getFrame())
        return;
    ZRRuneQuickMenu* menu = ZRRuneQuickMenu::create(id);
    if (!menu)
        return;
    const eng::Rect box = tile->getFrame()->boundingBox();
    // The tile's box is in design units while the menu is placed in world coordinates, so the
    // offset is scaled by visible over design height. With 960 over 640 the factor is 1.5, and a
    // box of 100 by 100 moves the menu by 150 and 120.
    const float f =
        VisibleArea::getVisibleRect().size.height / eng::Director::getInstance()->getDesignResolutionSize().height;
    menu->setMenuPosition(tile->convertToWorldSpace(eng::Point(0, 0)) +
                          eng::Point(box.size.width * f, box.size.height * 0.8f * f));
    // A rune whose last copy already sits in a slot has count 0: its menu still opens, but without
    // the choose button.
    if (recordInt(json_array_get(candidates_, static_cast<size_t>(k)), "cnt") > 0)
        menu->addMenuButton(RUNE_QUICK_MENU_CHOOSE, this, eng::selector(&ZRRuneFusion::runeMenuButtonClicked));
    // The menu hangs on the shared popup layer and is known by its tag alone, so an earlier one
    // goes before the new one is added.
    removeRuneMenu();
    ZRPopupPanelLayer::getInstance()->addChild(menu, 0, RuneMenuTag);
}

void ZRRuneFusion::infoBtnClick(int position)
{
    eng::logInfo("%d", position);
}

void ZRRuneFusion::removeRuneMenu()
{
    ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
    if (popups->getChildByTag(RuneMenuTag))
        popups->removeChildByTag(RuneMenuTag);
}

// --- Choosing --------------------------------------------------------------------------------

void ZRRuneFusion::selectRuneButtonClicked(eng::Object* sender, unsigned /*event*/)
{
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button || !built_)
        return;
    // Holds the button's tag, not the slot number: 202 means slot 2. The pressed button alone
    // decides which slot the next chosen rune goes to.
    chosenSlotButton_ = button->getTag();
    auto* title = dynamic_cast<ZRShadowLabel*>(selectionLayer_->getChildByTag(HintTag));
    if (chosenSlotButton_ == SlotButtonTagBase + MainSlot) {
        filterPackgesRune(0);
        if (title)
            title->setString(MainHint);
    } else {
        filterPackgesRune(mainLevel_);
        if (title)
            title->setString(SacrificeHint);
    }
    // The filter has just replaced the candidate array, so rows built from the old one would show
    // and report the wrong positions.
    candidateTable_->reloadData();
    const eng::Size visible = VisibleArea::getVisibleRect().size;
    slotLayer_->setVisible(false);
    slotLayer_->setPosition(eng::Point(visible.width, visible.height));
    selectionLayer_->setVisible(true);
    selectionLayer_->setPosition(eng::Point(0, 0));
}

// Reverses the layer swap of selectRuneButtonClicked. It changes no rune or count, and calling it
// with the slots already on screen has no further effect, which is why cancelling can call it
// unconditionally.
void ZRRuneFusion::closeSelectRuneLayer(eng::Object* /*sender*/, unsigned /*event*/)
{
    if (!built_)
        return;
    const eng::Size visible = VisibleArea::getVisibleRect().size;
    selectionLayer_->setVisible(false);
    selectionLayer_->setPosition(eng::Point(visible.width, visible.height));
    slotLayer_->setVisible(true);
    slotLayer_->setPosition(eng::Point(0, 0));
}

void ZRRuneFusion::runeMenuButtonClicked()
{
    removeRuneMenu();
    closeSelectRuneLayer();
    // After a reset the stored tag is 0, which gives -200 here and is turned away by the range
    // check.
    const int slot = chosenSlotButton_ - SlotButtonTagBase;
    if (slot < 0 || slot >= SlotCount || !candidates_)
        return;
    // Read before cleanRuneHole empties the slot. The frame of a refilled slot is already turning,
    // and starting a second rotation on it would add to the first.
    const bool wasEmpty = getSlotId(slot).empty();
    // The rune being replaced goes back to the bag before the new one is taken. If both are the
    // same kind with a count of 1, the count goes to 2 and then to 1 again.
    cleanRuneHole(slot);
    json_t* candidate = json_array_get(candidates_, static_cast<size_t>(chosenCandidate_));
    if (!candidate || recordInt(candidate, "cnt") <= 0)
        return;
    fillSlot(slot, recordText(candidate, "id"), slot == MainSlot ? 1.3f : 0.8f);
    // The candidate is the bag's own record, so this also lowers the count that the next filtering
    // will see.
    addToCount(candidate, -1);
    if (slot == MainSlot) {
        setHint(SacrificeHint);
        mainLevel_ = recordInt(candidate, "level");
        // A new main rune may have another level, so whatever the sacrifice slots hold goes back
        // to the bag and their buttons and frames return to the empty state.
        for (int sacrifice = 0; sacrifice < MainSlot; ++sacrifice) {
            if (eng::Node* button = slotLayer_->getChildByTag(SlotButtonTagBase + sacrifice))
                button->setVisible(true);
            setButtonTitle(SlotButtonTagBase + sacrifice, SacrificeTitle);
            restoreFrame(sacrifice);
            cleanRuneHole(sacrifice);
        }
    } else {
        if (wasEmpty)
            startFrameTurning(slot);
        // The main slot needs no check: sacrifice buttons become visible only after a main rune
        // has gone in.
        bool allFilled = true;
        for (int sacrifice = 0; sacrifice < MainSlot; ++sacrifice)
            allFilled = allFilled && !getSlotId(sacrifice).empty();
        if (allFilled) {
            slotLayer_->getChildByTag(ActionGroupTag)->setVisible(true);
            slotLayer_->getChildByTag(ChooseGroupTag)->setVisible(false);
        }
    }
    setButtonTitle(chosenSlotButton_, ChooseAgainTitle);
    // Counts have changed, both by the rune taken and by any given back, so the tiles are drawn
    // anew.
    candidateTable_->reloadData();
}

// The id is stored before the icon is attempted, so a missing picture or frame leaves the slot
// filled all the same and its rune can still be given back. The count is the caller's task. A
// previous icon with the same tag is removed first.
void ZRRuneFusion::fillSlot(int slot, const std::string& id, float scale)
{
    slotIds_[static_cast<size_t>(slot)] = id;
    if (slotLayer_->getChildByTag(SlotIconTagBase + slot))
        slotLayer_->removeChildByTag(SlotIconTagBase + slot);
    ZRRuneSprite* icon = ZRRuneSprite::create(id);
    eng::Node* frame = slotLayer_->getChildByTag(SlotFrameTagBase + slot);
    if (!icon || !frame)
        return;
    icon->setPosition(frame->getPosition());
    icon->setScale(scale);
    slotLayer_->addChild(icon, 0, SlotIconTagBase + slot);
}

// Gives the slot's rune back to the bag. An empty slot is left alone, so a second call does not
// count the rune twice. When the bag has no record of the id, the slot keeps it; cancelFutionRune
// clears that case itself.
void ZRRuneFusion::cleanRuneHole(int slot)
{
    if (slot < 0 || slot >= SlotCount)
        return;
    std::string& id = slotIds_[static_cast<size_t>(slot)];
    if (id.empty())
        return;
    json_t* record = getRuneByPid(id);
    if (!record)
        return;
    addToCount(record, 1);
    eng::logInfo("ZRRuneFusion::cleanRuneHole:加数量");
    if (slotLayer_ && slotLayer_->getChildByTag(SlotIconTagBase + slot))
        slotLayer_->removeChildByTag(SlotIconTagBase + slot);
    // Cleared last, since id refers to the slot's own string and the lookup above needs its value.
    id.clear();
}

void ZRRuneFusion::setHint(const char* text)
{
    eng::Node* choose = slotLayer_->getChildByTag(ChooseGroupTag);
    if (auto* hint = dynamic_cast<ZRShadowLabel*>(choose ? choose->getChildByTag(HintTag) : nullptr))
        hint->setString(text);
}

void ZRRuneFusion::setButtonTitle(int tag, const char* title)
{
    // The main slot's button lives in the choose group, the others on the slot layer.
    eng::Node* parent = tag == SlotButtonTagBase + MainSlot ? slotLayer_->getChildByTag(ChooseGroupTag) : slotLayer_;
    if (auto* button = dynamic_cast<ZRButton*>(parent ? parent->getChildByTag(tag) : nullptr))
        button->setTitleForState(title, eng::ControlState::Normal);
}

void ZRRuneFusion::restoreFrame(int slot)
{
    auto* frame = dynamic_cast<eng::Sprite*>(slotLayer_->getChildByTag(SlotFrameTagBase + slot));
    if (!frame)
        return;
    // The rotation can be stopped at any angle, for instance 180 degrees after three of its six
    // seconds, so the angle is set back to 0 as well.
    frame->stopAllActions();
    frame->setRotation(0);
    if (eng::SpriteFrame* idle = eng::SpriteFrameCache::getInstance().spriteFrameByName(IdleFrame))
        frame->setDisplayFrame(idle);
}

void ZRRuneFusion::startFrameTurning(int slot)
{
    auto* frame = dynamic_cast<eng::Sprite*>(slotLayer_->getChildByTag(SlotFrameTagBase + slot));
    if (!frame)
        return;
    if (eng::SpriteFrame* filled = eng::SpriteFrameCache::getInstance().spriteFrameByName(FilledFrame))
        frame->setDisplayFrame(filled);
    // One full turn in six seconds, 60 degrees a second, repeated until restoreFrame stops it.
    eng::Action* turning = eng::RepeatForever::create(eng::RotateBy::create(6, 360));
    turning->setTag(TurningTag);
    frame->runAction(turning);
}

// --- Resetting -------------------------------------------------------------------------------

void ZRRuneFusion::cancelFutionRune(eng::Object* /*sender*/, unsigned /*event*/)
{
    // Before the page is built the layers and groups used below do not exist.
    if (!built_)
        return;
    closeSelectRuneLayer();
    if (slotLayer_->getChildByTag(ResultGroupTag))
        slotLayer_->removeChildByTag(ResultGroupTag);
    slotLayer_->getChildByTag(ChooseGroupTag)->setVisible(true);
    slotLayer_->getChildByTag(ActionGroupTag)->setVisible(false);
    mainLevel_ = 0;
    chosenCandidate_ = 0;
    // No slot button has tag 0, so a choose without a newly pressed slot button is ignored.
    chosenSlotButton_ = 0;
    setHint(MainHint);
    for (int slot = 0; slot < SlotCount; ++slot) {
        // Noted before cleanRuneHole, which clears the id when it succeeds.
        const bool held = !getSlotId(slot).empty();
        cleanRuneHole(slot);
        // A rune whose record is gone cannot be given back; its slot empties all the same.
        if (held) {
            slotIds_[static_cast<size_t>(slot)].clear();
            if (slotLayer_->getChildByTag(SlotIconTagBase + slot))
                slotLayer_->removeChildByTag(SlotIconTagBase + slot);
        }
        // The main slot needs just its title back: its button is shown and hidden with the choose
        // group, and its frame is not set turning when a rune goes in.
        if (slot == MainSlot) {
            setButtonTitle(SlotButtonTagBase + MainSlot, ChooseTitle);
            continue;
        }
        if (eng::Node* button = slotLayer_->getChildByTag(SlotButtonTagBase + slot))
            button->setVisible(false);
        setButtonTitle(SlotButtonTagBase + slot, SacrificeTitle);
        restoreFrame(slot);
    }
}
