// The rune inlay page of the laboratory panel: loading the two rune lists, drawing the five
// holes over the bag's rune grid, and the rune menu of a hole or a bag tile.

#include <cstdio>
#include <string>

#include "Building/TechnologyConfigCache.h"
#include "Data/RuneHoleRecord.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Store/ZRMaskLayer.h"
#include "UI/Store/ZRPackageViewCell.h"
#include "UI/Store/ZRRuneQuickMenu.h"
#include "UI/Store/ZRTechnologyPanel.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRRuneSprite.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRTableView.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/label/LabelAtlas.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/Touch.h"

namespace {

constexpr int CodeSuccess = 200;
const eng::Color3B TitleColour(91, 57, 0);
const char* const IdlePattern = "bg_pattern_rune_1.png";
const char* const FilledPattern = "bg_pattern_rune_2.png";
// Marks the endless rotation so that it can be stopped on its own, leaving other actions of the
// pattern alone.
constexpr int TurningTag = 1;

// Holes stand in one row, 150 units apart. At a scale of 1, hole 0 is centred at (100, 375) and
// hole 4 at (700, 375).
eng::Point holeCentre(int hole)
{
    const float s = interfaceScale();
    return eng::Point(100 * s + 150 * s * static_cast<float>(hole), 375 * s);
}

// The anchor is in the middle, so callers give the position of the text's centre.
ZRShadowLabel* boldLabel(const std::string& text, const eng::Color3B& colour)
{
    ZRShadowLabel* label = ZRShadowLabel::create(text, "Arial-BoldMT", 24 * interfaceScale());
    label->setColor(colour);
    label->setAnchorPoint(eng::Point(0.5f, 0.5f));
    return label;
}

} // namespace

// The list is fetched from the store at each call and may be null: resultOfRuneList stores null
// when the reply has no such array.
json_t* ZRTechnologyPanel::bagRunes()
{
    return ZRResourcesManager::getInstance()->getPackageRunes();
}

json_t* ZRTechnologyPanel::runeHoles()
{
    return ZRResourcesManager::getInstance()->getMainRune();
}

eng::Size ZRTechnologyPanel::runeTableSize() const
{
    return eng::Size(765 * interfaceScale(), 250 * interfaceScale());
}

// Out-of-range indexes, including the -1 of a failed search, give null, as does a hole whose
// button has not been created.
ZRButton* ZRTechnologyPanel::getHoleButton(int hole) const
{
    return hole >= 0 && hole < HoleCount ? holeButtons_[static_cast<size_t>(hole)].get() : nullptr;
}

int ZRTechnologyPanel::holeOfButton(const eng::Object* sender) const
{
    for (int hole = 0; hole < HoleCount; ++hole) {
        // The sender is tested first because empty slots hold null: a null sender would otherwise
        // match the first hole without a button.
        if (sender && holeButtons_[static_cast<size_t>(hole)].get() == sender)
            return hole;
    }
    return -1;
}

void ZRTechnologyPanel::onExit()
{
    // The rune menu hangs on the popup manager and calls this panel: it goes with it.
    removeRuneMenu();
    ZRTabBasePanel::onExit();
}

// --- Loading and drawing ---------------------------------------------------------------------

void ZRTechnologyPanel::sendRuneRequest(const char* route, const char* field, json_t* value,
                                        void (ZRTechnologyPanel::*handler)(json_t&))
{
    // The route names the server's handler, and the member function passed in receives the reply.
    // Field and value are sent only if both are given; the list and activation requests pass
    // neither.
    auto* request = new ZRRequest(route);
    if (field && value)
        request->putJson(field, value);
    // The caller's reference to the value ends here, whether or not it was put into the request,
    // so callers pass a fresh json_string or json_integer and must not use it afterwards.
    if (value)
        json_decref(value);
    request->setResponse(new ZRResponse(this, responseSelector(handler)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRTechnologyPanel::loadRuneList()
{
    // The mask stays up from here until resultOfRuneList takes it down, which it does before
    // looking at the code.
    putBusyMaskUp(true);
    runeInlayPage_->removeAllChildren();
    // Children, table and buttons are dropped together. While the reply is awaited, holeOfButton
    // finds nothing and code that uses the table sees null.
    runeTable_.reset();
    holeButtons_ = {};
    sendRuneRequest("player.runeHandler.list", nullptr, nullptr, &ZRTechnologyPanel::resultOfRuneList);
}

void ZRTechnologyPanel::resultOfRuneList(json_t& reply)
{
    removeMaskLayer();
    int code = 0;
    jsonReadInt(&reply, "code", code);
    // On failure the page stays empty, as loadRuneList left it, and the lists in the store keep
    // what they held.
    if (code != CodeSuccess) {
        eng::logWarning("ZRTechnologyPanel: rune list answered with code %d", code);
        return;
    }
    // Clearing again keeps a second reply from drawing its page on top of the first one's.
    runeInlayPage_->removeAllChildren();
    holeButtons_ = {};
    const float s = interfaceScale();
    const eng::Size page = runeInlayPage_->getContentSize();
    ZRShadowLabel* title = boldLabel("当前已镶嵌的符文", TitleColour);
    title->setPosition(eng::Point(page.width / 2, page.height - 40 * s));
    runeInlayPage_->addChild(title);

    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    json_t* lists = json_object_get(&reply, "ret");
    // json_object_get gives borrowed references, so nothing is released here. It also accepts
    // null, so a reply without "ret" simply leads to two null lists.
    json_t* packages = json_object_get(lists, "packages");
    json_t* runes = json_object_get(lists, "runes");
    store->setPackageRunes(json_is_array(packages) ? packages : nullptr);
    store->setMainRune(json_is_array(runes) ? runes : nullptr);
    // The lists must be in the store by now, because both the test and the price shown in the
    // group are read from them.
    if (!isAllRuneHoleActive())
        drawHolePriceGroup();
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_RUNE_LOAD_RUNE_LIST_DONE");
    // Holes need both lists. The bag is drawn in either case; a null list has size 0, so the rows
    // then show no runes.
    if (bagRunes() && runeHoles())
        drawHoles();
    drawRuneBag();
}

void ZRTechnologyPanel::drawHolePriceGroup()
{
    const float s = interfaceScale();
    const eng::Size page = runeInlayPage_->getContentSize();
    eng::Node* group = eng::Node::create();
    // The group joins the page before it is filled, so it can be found by its tag and removed as a
    // whole even if a missing picture ends the drawing early.
    runeInlayPage_->addChild(group, 0, HolePriceGroupTag);
    ZRShadowLabel* label = boldLabel("开启所需", eng::Color3B(140, 0, 0));
    label->setPosition(eng::Point(0.8f * page.width, page.height - 40 * s));
    group->addChild(label);
    eng::Sprite* gem = eng::Sprite::createWithSpriteFrameName("diamond_icon.png");
    if (!gem)
        return;
    gem->setPosition(eng::Point(0.88f * page.width, page.height - 40 * s));
    group->addChild(gem);
    // The cell size is cut to whole pixels: at a scale of 1.25, 14 * 1.25 = 17.5 becomes 17.
    const auto cellWidth = static_cast<unsigned>(14 * s);
    const auto cellHeight = static_cast<unsigned>(22 * s);
    eng::LabelAtlas* digits =
        eng::LabelAtlas::create(std::to_string(newRuneHolePrice()), "number/number_1.png", cellWidth, cellHeight, ',');
    if (!digits)
        return;
    digits->setScale(1.3f);
    digits->setAnchorPoint(eng::Point(0, 0));
    digits->setPosition(gem->getPosition() + eng::Point(gem->getContentSize().width - 10 * s, -13 * s));
    // The tag lets resultOfOpenRuneHole change the number without drawing the group again.
    group->addChild(digits, 0, HolePriceDigitsTag);
}

void ZRTechnologyPanel::drawHoles()
{
    eng::SpriteFrame* boxFrame = eng::SpriteFrameCache::getInstance().spriteFrameByName("bg_rune_box.png");
    json_t* holes = runeHoles();
    // The number of holes on the page is fixed by HoleCount, not by the length of the list.
    // Pattern, button and lock or rune share one centre and one depth, so the order in which they
    // are added decides what lies on top.
    for (int hole = 0; hole < HoleCount; ++hole) {
        const eng::Point at = holeCentre(hole);
        if (eng::Sprite* pattern = eng::Sprite::createWithSpriteFrameName(IdlePattern)) {
            pattern->setPosition(at);
            // Each kind of part has its own tag base plus the hole index, which is how the rune
            // actions later find the part of one hole.
            runeInlayPage_->addChild(pattern, 0, HolePatternTagBase + hole);
        }
        if (boxFrame) {
            ZRButton* button = ZRButton::create(eng::Scale9Sprite::createWithSpriteFrame(boxFrame));
            button->setPreferredSize(boxFrame->getOriginalSize());
            button->setTouchPriority(ZRMaskLayer::TouchPriority);
            button->setZoomOnTouchDown(false);
            button->setPosition(at);
            button->setOnClickListener(this, eng::controlSelector(&ZRTechnologyPanel::runeHoleClicked));
            runeInlayPage_->addChild(button);
            // runeHoleClicked gets only the sender, so the button is kept here for holeOfButton to
            // turn it back into an index.
            holeButtons_[static_cast<size_t>(hole)] = button;
        } else {
            eng::logError("ZRTechnologyPanel: missing \"bg_rune_box.png\"");
        }
        const RuneHoleRecord record(holes, hole);
        // A hole is drawn in one of three states: locked with a lock, filled with a rune and a
        // turning pattern, or active and empty with just the idle pattern and the button.
        if (!record.isActive()) {
            if (eng::Sprite* lock = eng::Sprite::createWithSpriteFrameName("icon_rune_lock.png")) {
                lock->setPosition(at);
                runeInlayPage_->addChild(lock, 0, HoleLockTagBase + hole);
            }
        } else if (record.hasRune()) {
            if (ZRRuneSprite* icon = ZRRuneSprite::create(record.getRuneId())) {
                icon->setScale(0.8f);
                icon->setPosition(at);
                runeInlayPage_->addChild(icon, 0, HoleRuneTagBase + hole);
            }
            // The pattern turns even if the icon could not be made, so the hole still shows as
            // filled.
            startPatternTurning(hole);
        }
    }
}

void ZRTechnologyPanel::drawRuneBag()
{
    const float s = interfaceScale();
    const eng::Size size = runeTableSize();
    if (eng::Scale9Sprite* box =
            eng::Scale9Sprite::createWithSpriteFrameName("bg_fuwen_box.png", eng::Rect(25 * s, 25 * s, 31 * s, 25 * s))) {
        box->setContentSize(size);
        box->setAnchorPoint(eng::Point(0, 0));
        box->setPosition(eng::Point(20 * s, 0));
        runeInlayPage_->addChild(box);
    }
    runeTable_ = ZRTableView::create(this, size, ZRTableView::kDefaultTouchLevel);
    runeTable_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    runeTable_->setDirection(eng::ScrollViewDirection::Vertical);
    runeTable_->setPosition(eng::Point(20 * s, 0));
    runeTable_->setTouchEnabled(true);
    // The delegate is set before reloadData so that it is in place when the rows are built.
    runeTable_->setDelegate(this);
    runeInlayPage_->addChild(runeTable_.get());
    runeTable_->reloadData();

    ZRShadowLabel* hint = boldLabel("包裹里的符文，点击可镶嵌，相同类型的符文只能镶嵌一个", TitleColour);
    // The hint sits 25 units above the top edge of the grid, whose height is that of
    // runeTableSize.
    hint->setPosition(eng::Point(runeInlayPage_->getContentSize().width / 2, size.height + 25 * s));
    runeInlayPage_->addChild(hint);
}

void ZRTechnologyPanel::startPatternTurning(int hole)
{
    auto* pattern = dynamic_cast<eng::Sprite*>(runeInlayPage_->getChildByTag(HolePatternTagBase + hole));
    if (!pattern)
        return;
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(FilledPattern))
        pattern->setDisplayFrame(frame);
    // An older rotation is stopped first, since two running at once would add up and turn the
    // pattern twice as fast. One turn of 360 degrees takes 6 s, which is 60 degrees a second.
    pattern->stopActionByTag(TurningTag);
    eng::Action* turning = eng::RepeatForever::create(eng::RotateBy::create(6, 360));
    turning->setTag(TurningTag);
    pattern->runAction(turning);
}

void ZRTechnologyPanel::stopPatternTurning(int hole)
{
    auto* pattern = dynamic_cast<eng::Sprite*>(runeInlayPage_->getChildByTag(HolePatternTagBase + hole));
    if (!pattern)
        return;
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(IdlePattern))
        pattern->setDisplayFrame(frame);
    pattern->stopActionByTag(TurningTag);
    // Stopping the action leaves the pattern at whatever angle it had reached, so the angle is set
    // back by hand.
    pattern->setRotation(0);
}

// --- The bag table ---------------------------------------------------------------------------

eng::TableViewCell* ZRTechnologyPanel::runeRowAt(eng::TableView* table, unsigned idx)
{
    // A row that scrolled out of view is used again if there is one; the cast of a null cell gives
    // null and leads to a new row.
    auto* row = dynamic_cast<ZRPackageViewCell*>(table->dequeueCell());
    if (!row)
        row = ZRPackageViewCell::create(cellSizeForTable(table), this,
                                        static_cast<ZRItemIndexSelector>(&ZRTechnologyPanel::infoBtnClick));
    if (!row)
        return nullptr;
    json_t* runes = bagRunes();
    const size_t count = json_array_size(runes);
    const eng::Dictionary* items = TechnologyConfigCache::getInstance()->getBagConfigDict();
    for (int tile = 0; tile < ZRPackageViewCell::TileCount; ++tile) {
        // Tiles are numbered through all rows, so the first tile of row 2 shows entry 2 *
        // TileCount.
        const size_t item = static_cast<size_t>(idx) * ZRPackageViewCell::TileCount + static_cast<size_t>(tile);
        // Tiles past the end of the list are reset with null, otherwise a reused row would go on
        // showing runes from its former place.
        if (item >= count)
            row->resetPropData(static_cast<int>(item), nullptr, tile, nullptr);
        else if (items)
            row->resetPropData(static_cast<int>(item), json_array_get(runes, item), tile, items);
    }
    return row;
}

void ZRTechnologyPanel::runeRowTouched(eng::TableViewCell* cell)
{
    auto* row = dynamic_cast<ZRPackageViewCell*>(cell);
    eng::Touch* touch = runeTable_ ? runeTable_->getCurrentTouch() : nullptr;
    if (!row || !touch)
        return;
    // The touch is converted to the row's own space before the row picks the tile. The result is
    // an index into the whole list, and an empty tile in the last row gives one at or beyond the
    // list's size, which is dropped.
    const int item = row->selectItem(row->convertToNodeSpace(touch->getLocation()));
    if (item < 0 || static_cast<size_t>(item) >= json_array_size(bagRunes()))
        return;
    chosenPosition_ = item;
    const std::string id = packageRunePid(item);
    if (id.empty())
        return;
    // Reverses the numbering of runeRowAt: in row 2, entry 2 * TileCount + 3 is tile 3.
    ZRPropNode* tile = row->getTile(item - ZRPackageViewCell::TileCount * static_cast<int>(row->getIdx()));
    if (!tile || !tile->getFrame())
        return;
    // Tells runeMenuButtonClicked that chosenPosition_ is a bag position and the rune is to be
    // set.
    runeMenuFlag_ = 1;
    openRuneMenu(id, tile, tile->getFrame()->boundingBox(), 1.0f, 0.8f, RUNE_QUICK_MENU_SET);
}

void ZRTechnologyPanel::openRuneMenu(const std::string& id, eng::Node* anchor, const eng::Rect& box,
                                     float widthShare, float heightShare, int kind)
{
    ZRRuneQuickMenu* menu = ZRRuneQuickMenu::create(id);
    if (!menu)
        return;
    // The offsets are scaled by the visible height over the design height. With a factor of 1, a
    // 100 by 100 box and shares of 0.9 and 0.4, the menu lies 90 right of and 40 above the
    // anchor's origin.
    const float f = VisibleArea::getVisibleRect().size.height /
                    eng::Director::getInstance()->getDesignResolutionSize().height;
    const eng::Point origin = anchor->convertToWorldSpace(eng::Point(0, 0));
    menu->setMenuPosition(origin +
                          eng::Point(box.size.width * widthShare * f, box.size.height * heightShare * f));
    menu->addMenuButton(kind, this, eng::selector(&ZRTechnologyPanel::runeMenuButtonClicked));
    // The old menu goes before the new one is added, so no more than one carries RuneMenuTag. If
    // the new menu could not be created, the old one stays.
    removeRuneMenu();
    ZRPopupPanelLayer::getInstance()->addChild(menu, 0, RuneMenuTag);
}
