// The bag window: its list, grid and the use of items.

#include "UI/Store/ZRPackageLayer.h"

#include <algorithm>

#include "Building/TechnologyConfigCache.h"
#include "Building/ZRArmyCamp.h"
#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Map/ZRMapObjectManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Role/ZRSoldier.h"
#include "Scene/ZRMapScene.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Kit/ZRPanelFactory.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Store/ZRPackageLayerItems.h"
#include "UI/Store/ZRPackageViewCell.h"
#include "UI/Store/ZRRuneQuickMenu.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/scene/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/Touch.h"

namespace {

constexpr const char* ListRoute = "player.bagHandler.show";
constexpr const char* UseRoute = "player.bagHandler.use";
constexpr const char* EmptyText = "您的包裹暂时没有任何道具，攻打副本或参加公会战有机会获得道具！";

} // namespace

ZRPackageLayer* ZRPackageLayer::create()
{
    auto* layer = new ZRPackageLayer();
    return eng::autoreleasedOrNull(layer, layer->initZRPackageLayer());
}

ZRPackageLayer::~ZRPackageLayer()
{
    // Gives back the reference taken in resultOfFBList. Jansson accepts null here, so a layer
    // whose list never arrived needs no check.
    json_decref(items_);
}

bool ZRPackageLayer::initZRPackageLayer()
{
    if (!eng::Layer::init())
        return false;
    if (!bagConfig_)
        bagConfig_.reset(TechnologyConfigCache::getInstance()->getBagConfigDict());
    initTableLayer();
    const float s = interfaceScale();
    if (tablePanel_) {
        const eng::Size& panel = tablePanel_->getContentSize();
        // Together with the table's position this leaves 50 free at either side and 100 above and
        // below: at a scale of 1, an 800 by 600 panel holds a 700 by 400 table.
        tableSize_ = eng::Size(panel.width - 100 * s, panel.height - 200 * s);
    }
    // The request goes out last because its reply builds the table from the panel and the size set
    // above.
    getFBList();
    return true;
}

void ZRPackageLayer::onEnter()
{
    eng::Layer::onEnter();
    // The flags record which sheets this layer has loaded, so none is loaded twice and onExit
    // gives back just those. A sheet that failed is tried again on the next entry.
    for (size_t index = 0; index < BagItems::WindowSheetCount; ++index) {
        if (windowSheetsLoaded_[index])
            continue;
        const char* sheet = BagItems::WindowSheets[index];
        windowSheetsLoaded_[index] = eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        if (!windowSheetsLoaded_[index])
            eng::logError("ZRPackageLayer: could not load \"%s\"", sheet);
    }
}

void ZRPackageLayer::onExit()
{
    // Counted loads: the sheet stays for whoever else still uses it.
    for (; bigPictureLoads_ > 0; --bigPictureLoads_)
        eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(BagItems::BigPictureSheet);
    for (size_t index = 0; index < BagItems::WindowSheetCount; ++index) {
        if (windowSheetsLoaded_[index])
            eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(BagItems::WindowSheets[index]);
        // Clearing the flag makes a later onEnter load the sheet again.
        windowSheetsLoaded_[index] = false;
    }
    eng::Layer::onExit();
}

void ZRPackageLayer::initTableLayer()
{
    // When the panel cannot be made the layer lives on without it, which is why the methods that
    // use it check the pointer.
    tablePanel_ = ZRMediumBasePanel::create();
    if (!tablePanel_)
        return;
    const eng::Size& window = eng::Director::getInstance()->getWinSize();
    tablePanel_->ignoreAnchorPointForPosition(false);
    tablePanel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    tablePanel_->setPosition(eng::Point(window.width / 2, window.height / 2));
    tablePanel_->setTitle("包裹");
    tablePanel_->addCloseBtn(this, eng::controlSelector(&ZRPackageLayer::closeButtonClicked));
    addChild(tablePanel_);
}

void ZRPackageLayer::getFBList()
{
    BagItems::send(new ZRRequest(ListRoute), new ZRResponse(this, responseSelector(&ZRPackageLayer::resultOfFBList)));
}

// Replaces the list with the one in the reply and shows either the table or the empty message. A
// failed reply leaves the earlier list as it was.
void ZRPackageLayer::resultOfFBList(json_t& reply)
{
    if (!BagItems::succeeded(reply))
        return;
    json_t* bag = json_object_get(&reply, "bag");
    json_decref(items_);
    // The array belongs to the reply, so a reference of its own keeps it alive afterwards. A
    // missing "bag", or one that is not an array, becomes a new empty array.
    items_ = json_is_array(bag) ? json_incref(bag) : json_array();
    if (itemCount() > 0)
        createTableView();
    else if (!emptyMessage_)
        addEmptyMessage();
}

void ZRPackageLayer::addEmptyMessage()
{
    if (!tablePanel_)
        return;
    const float s = interfaceScale();
    const eng::Size& panel = tablePanel_->getContentSize();
    ZRShadowLabel* message = ZRShadowLabel::create(EmptyText, "Arial_BoldMT", 24 * s, eng::Size(400 * s, 0),
                                                   eng::TextAlignment::Center);
    message->setColor(eng::Color3B{157, 124, 53});
    message->setAnchorPoint(eng::Point(0.5f, 0.5f));
    message->setPosition(eng::Point(panel.width / 2, 0.35f * panel.height));
    tablePanel_->addChild(message);
    // Remembering the message keeps a second empty reply from adding another one.
    emptyMessage_ = message;
    if (eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName("pattern_norecords.png")) {
        picture->setAnchorPoint(eng::Point(0.5f, 0));
        // A shadow label's node stays at the origin; its text stands where its label is.
        const eng::LabelTTF* text = message->getLabel();
        // Half the text's height above its position is its top edge, and the picture stands on
        // that edge by its bottom anchor.
        picture->setPosition(eng::Point(panel.width / 2, text->getPositionY() + text->getContentSize().height / 2));
        tablePanel_->addChild(picture);
    } else {
        eng::logError("ZRPackageLayer: no picture \"pattern_norecords.png\"");
    }
}

// Makes the table on the first call and reloads it on each later one, so removeItem also uses it
// as a refresh.
void ZRPackageLayer::createTableView()
{
    if (!tableView_ && tablePanel_) {
        tableView_ = ZRTableView::create(this, tableSize_);
        if (!tableView_)
            return;
        const float s = interfaceScale();
        tableView_->setDirection(eng::ScrollViewDirection::Vertical);
        tableView_->setPosition(eng::Point(50 * s, 100 * s));
        tableView_->setDelegate(this);
        tableView_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
        tablePanel_->addChild(tableView_);
    }
    if (tableView_)
        tableView_->reloadData();
}

// Takes the info panel away and brings the list back. The button pointers are cleared along with
// the panel so that nothing reaches for them once it is gone.
void ZRPackageLayer::showTableLayer(eng::Object*, unsigned)
{
    if (infoPanel_) {
        infoPanel_->removeFromParent();
        infoPanel_ = nullptr;
        openOneButton_ = nullptr;
        openAllButton_ = nullptr;
    }
    if (tablePanel_)
        tablePanel_->setVisible(true);
}

void ZRPackageLayer::closeButtonClicked(eng::Object*, unsigned)
{
    // The layer does not remove itself; it asks for that with a notification and passes itself
    // along.
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER", this);
}

size_t ZRPackageLayer::itemCount() const
{
    return items_ ? json_array_size(items_) : 0;
}

// The item is borrowed from the list and must not be released by the caller. An index out of range
// gives null, so the -1 of indexOfItem can be passed on unchecked.
json_t* ZRPackageLayer::itemAt(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < itemCount() ? json_array_get(items_, static_cast<size_t>(index))
                                                                   : nullptr;
}

// Null when there is no configuration, the id is empty or it has no entry; callers have to check.
const eng::Dictionary* ZRPackageLayer::configOf(const std::string& id) const
{
    return bagConfig_ && !id.empty() ? bagConfig_->dictionaryForKey(id) : nullptr;
}

eng::Size ZRPackageLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(tableSize_.width, RowHeight * interfaceScale());
}

unsigned ZRPackageLayer::numberOfCellsInTableView(eng::TableView*)
{
    const size_t count = itemCount();
    // Rounds up to whole rows: with four tiles to a row, 9 items give (9 - 1) / 4 + 1 = 3. Zero is
    // handled apart because the unsigned count - 1 would wrap round.
    return count == 0 ? 0 : static_cast<unsigned>((count - 1) / ZRPackageViewCell::TileCount + 1);
}

eng::TableViewCell* ZRPackageLayer::tableCellAtIndex(eng::TableView* table, unsigned idx)
{
    auto* row = dynamic_cast<ZRPackageViewCell*>(table->dequeueCell());
    if (!row)
        row = ZRPackageViewCell::create(cellSizeForTable(table), this,
                                        static_cast<ZRItemIndexSelector>(&ZRPackageLayer::infoBtnClick));
    if (!row)
        return nullptr;
    for (int position = 0; position < ZRPackageViewCell::TileCount; ++position) {
        // With four tiles to a row, row 2 and position 1 show item 9. Positions past the end of
        // the list are reset with null, so a reused row does not keep earlier items there.
        const int index = static_cast<int>(idx) * ZRPackageViewCell::TileCount + position;
        if (json_t* item = itemAt(index))
            row->resetPropData(index, item, position, bagConfig_.get());
        else
            row->resetPropData(index, nullptr, position, nullptr);
    }
    return row;
}

void ZRPackageLayer::tableCellTouched(eng::TableView*, eng::TableViewCell* cell)
{
    auto* row = dynamic_cast<ZRPackageViewCell*>(cell);
    eng::Touch* touch = tableView_ ? tableView_->getCurrentTouch() : nullptr;
    if (!row || !touch)
        return;
    // The touch is turned into the row's own coordinates to find the tile under it. An index
    // outside the list, such as that of an unfilled tile, ends the matter here.
    const int index = row->selectItem(row->convertToNodeSpace(touch->getLocation()));
    if (index < 0 || static_cast<size_t>(index) >= itemCount())
        return;
    // Just a rune comes back with an id, and its menu opens at the touched tile; the other kinds
    // have been dealt with by then.
    const std::string id = useSelectedProp(index);
    if (!id.empty())
        openRuneMenu(id, row, index);
}

void ZRPackageLayer::openRuneMenu(const std::string& id, eng::TableViewCell* cell, int index)
{
    // The one caller has already checked the cell's type, so a static cast is enough.
    auto* row = static_cast<ZRPackageViewCell*>(cell);
    ZRPropNode* tile = row->getTile(index % ZRPackageViewCell::TileCount);
    if (!tile || !tile->getFrame())
        return;
    ZRRuneQuickMenu* menu = ZRRuneQuickMenu::create(id);
    if (!menu)
        return;
    const float f = VisibleArea::getVisibleRect().size.height /
                    eng::Director::getInstance()->getDesignResolutionSize().height;
    const eng::Size& frame = tile->getFrame()->boundingBox().size;
    // The menu hangs on the popup layer rather than in the row, so its place is worked out in
    // world coordinates. At a height ratio of 1, a frame of 100 by 120 puts it 90 right of and 96
    // above the tile's origin.
    const eng::Point origin = tile->convertToWorldSpace(eng::Point(0, 0));
    menu->setMenuPosition(origin + eng::Point(0.9f * frame.width * f, 0.8f * frame.height * f));
    menu->addMenuButton(RUNE_QUICK_MENU_SET, this, eng::selector(&ZRPackageLayer::useRune));
    ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
    // One rune menu at a time: an earlier one under the same tag goes before the new one is added.
    if (eng::Node* earlier = popups->getChildByTag(RuneMenuTag))
        earlier->removeFromParent();
    popups->addChild(menu, 0, RuneMenuTag);
}

void ZRPackageLayer::scrollViewDidScroll(eng::ScrollView*)
{
}

void ZRPackageLayer::scrollViewDidZoom(eng::ScrollView*)
{
}

// Stores the selection and its count before acting, since useProp works on the selected item and
// not on an argument.
std::string ZRPackageLayer::useSelectedProp(int index)
{
    selectedIndex_ = index;
    const json_t* item = selectedItem();
    selectedCount_ = item ? BagItems::count(item) : 0;
    return useProp();
}

// Acts by the first type that matches. A box goes to infoBtnClick, troop cards and resources send
// a use request, and a rune sends nothing: its id is returned so the caller can open the menu. The
// result is empty in the other cases.
std::string ZRPackageLayer::useProp()
{
    const json_t* item = selectedItem();
    if (!item)
        return std::string();
    const std::string type = BagItems::type(item);
    if (BagItems::names(type, "box"))
        infoBtnClick(selectedIndex_);
    else if (BagItems::names(type, "soldier"))
        useSoldier(item);
    else if (BagItems::names(type, "rune"))
        return BagItems::id(item);
    else
        useResource(item);
    return std::string();
}

void ZRPackageLayer::useSoldier(const json_t* item)
{
    const std::string id = BagItems::id(item);
    const int kind = BagItems::troopKind(configOf(id));
    const int housing = BagItems::housingSpace(kind);
    if (housing <= 0) {
        eng::logError("ZRPackageLayer: the troop item \"%s\" has no usable housing space (kind %d)", id.c_str(), kind);
        return;
    }
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    // Despite its name the troop count is measured in housing space. With a capacity of 200, 196
    // taken and a troop of 5, 4 are free, so a tip appears and no request is sent.
    const int free = store->getArmyCampsCapacity() - store->getCurrTroopCount();
    if (free < housing) {
        showTips("兵营人口数超出上限，请先升级兵营！");
        return;
    }
    // One card is used per request, and the room was checked for exactly one.
    BagItems::send(BagItems::itemRequest(UseRoute, id, 1),
                   new ZRResponse(this, responseSelector(&ZRPackageLayer::resultOfUseSoldier), rememberUse(id)));
}

void ZRPackageLayer::useResource(const json_t* item)
{
    const std::string type = BagItems::type(item);
    int count = 1;
    // Gems are used up all at once. Gold, elixir and whatever else lands here go one at a time; a
    // type that names gold or elixir keeps to 1 even if it names gems too.
    if (!BagItems::names(type, "gold") && !BagItems::names(type, "elixir") && BagItems::names(type, "gem"))
        count = BagItems::count(item);
    const std::string id = BagItems::id(item);
    BagItems::send(BagItems::itemRequest(UseRoute, id, count),
                   new ZRResponse(this, responseSelector(&ZRPackageLayer::resultOfUseResource), rememberUse(id)));
}

// Files the id under a growing number and sends that number along as the request's context
// pointer. It is a key and must never be dereferenced. Uses still waiting for replies each keep
// their own id, whatever is selected meanwhile.
void* ZRPackageLayer::rememberUse(const std::string& id)
{
    pendingUses_[++lastUse_] = id;
    return reinterpret_cast<void*>(lastUse_);
}

std::string ZRPackageLayer::takeUse(void* use)
{
    const auto found = pendingUses_.find(reinterpret_cast<std::uintptr_t>(use));
    if (found == pendingUses_.end())
        return std::string();
    // The id is moved out first because erasing the entry destroys its string. A number therefore
    // yields its id once, and an unknown one gives an empty string.
    std::string id = std::move(found->second);
    pendingUses_.erase(found);
    return id;
}

// Replies look their item up by id because the list may have changed since the request, which
// would make a remembered index point at another item. The first match counts, and -1 means it is
// gone.
int ZRPackageLayer::indexOfItem(const std::string& id) const
{
    for (size_t index = 0; index < itemCount(); ++index) {
        if (BagItems::id(json_array_get(items_, index)) == id)
            return static_cast<int>(index);
    }
    return -1;
}

void ZRPackageLayer::resultOfUseSoldier(json_t& reply, void* use)
{
    // Taken before the success check so that a refused use is cleared from the pending ones too.
    const std::string id = takeUse(use);
    if (!BagItems::succeeded(reply))
        return;
    const int used = BagItems::usedCount(reply);
    const eng::Dictionary* config = configOf(id);
    const int kind = BagItems::troopKind(config);
    const int housing = BagItems::housingSpace(kind);
    // The housing space is a divisor in stationTroops, so zero must not get past this point.
    if (housing <= 0 || used <= 0) {
        eng::logError("ZRPackageLayer: the troop use of \"%s\" (kind %d, %d used) is not applied", id.c_str(), kind, used);
        return;
    }
    const std::string name = config ? config->valueForKey("name") : std::string();
    // The server took the card: its troops are stationed even when the list no longer shows it.
    consumeItem(indexOfItem(id), used, name);
    showTips(("您使用了" + std::to_string(used) + "个" + name).c_str());
    stationTroops(kind, BagItems::troopLevel(kind), housing, used);
}

void ZRPackageLayer::resultOfUseResource(json_t& reply, void* use)
{
    const std::string id = takeUse(use);
    if (!BagItems::succeeded(reply))
        return;
    const int used = BagItems::usedCount(reply);
    const eng::Dictionary* config = configOf(id);
    const std::string type = config ? config->valueForKey("type") : std::string();
    const std::string name = config ? config->valueForKey("name") : std::string();
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    if (BagItems::names(type, "gold") || BagItems::names(type, "elixir")) {
        // The amount credited is the count the server reports as used, not the one asked for. It
        // is credited even when the item is no longer in the list.
        consumeItem(indexOfItem(id), used, name);
        if (BagItems::names(type, "gold"))
            store->updateCurrentGold(used);
        if (BagItems::names(type, "elixir"))
            store->updateCurrentEnergy(used);
    } else if (BagItems::names(type, "gem")) {
        // The whole entry goes, because the request for gems asked for their full count.
        removeItem(indexOfItem(id));
        store->updateCurrentDiamond(used);
    }
}

void ZRPackageLayer::consumeItem(int index, int used, const std::string& name)
{
    json_t* item = itemAt(index);
    if (!item)
        return;
    // A count of 5 with 2 used leaves 3, which is shown and stored; with 5 used nothing is left
    // and the entry is removed. An item no longer listed has been passed over above.
    const int left = BagItems::count(item) - used;
    if (index == selectedIndex_)
        selectedCount_ = left;
    if (left <= 0) {
        removeItem(index);
        return;
    }
    const unsigned row = static_cast<unsigned>(index / ZRPackageViewCell::TileCount);
    // A row without a cell at the moment has no label to change; tableCellAtIndex hands it the
    // item with its new count when it is next filled.
    if (auto* cell = dynamic_cast<ZRPackageViewCell*>(tableView_ ? tableView_->cellAtIndex(row) : nullptr))
        cell->modifyCountLabel(index % ZRPackageViewCell::TileCount, name, left);
    json_object_set_new(item, "cnt", json_integer(left));
}

void ZRPackageLayer::removeItem(int index)
{
    if (!itemAt(index))
        return;
    // Later items move down by one and the list's reference to this one is dropped, so a pointer
    // to it must not be used after the call; consumeItem returns at once. With item 5 selected,
    // removing item 2 makes the selection 4.
    json_array_remove(items_, static_cast<size_t>(index));
    // The selection keeps to its item when an earlier one leaves.
    if (index < selectedIndex_)
        --selectedIndex_;
    // The items behind the removed one now belong to other tiles, so the rows are filled again
    // before the list is brought back.
    createTableView();
    showTableLayer();
}

// Runs from the rune menu's button. It closes the bag and the menu first, then opens the
// technology panel on the first hall; without a hall the bag still closes.
void ZRPackageLayer::useRune()
{
    closeButtonClicked();
    ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
    if (eng::Node* menu = popups->getChildByTag(RuneMenuTag))
        menu->removeFromParent();
    ZRMapBuilding* hall = BagItems::firstHall();
    if (!hall)
        return;
    if (eng::Layer* panel = ZRPanelFactory::createBuildingPanel(PANEL_BUILDING_MODE_TECHNOLOGY, hall)) {
        BagItems::setPanelBuilding(panel, hall);
        popups->showBuildingPanel(panel);
    }
}

// Enters the used troops in the store's army list and then spreads them over the camps on the map.
// The housing space must be above zero, as the caller has checked.
void ZRPackageLayer::stationTroops(int kind, int level, int housing, int used)
{
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    // The total grows by space, not by heads: 3 troops of 5 add 15.
    store->updateCurrTroopCount(housing * used);
    const int attack = store->getTechnologyLevelByType(MAIN_TECHNOLOGY_ATTACK);
    const auto role = static_cast<ZR_ROLE_TYPE>(kind);

    eng::Array* troops = store->enlistArmyTroops(role, level, used);
    // These soldiers belong to the army list alone; the camps get objects of their own further
    // down.
    for (int made = 0; made < used; ++made) {
        if (ZRSoldier* soldier = ZRSoldier::create(role, level, attack))
            troops->addObject(soldier);
    }

    ZRMapScene* scene = store->getMapScene();
    const eng::Array* camps = scene && scene->getObjectManager()
                                  ? scene->getObjectManager()->getBuildingByType(ZR_BUILDING_ARMY_CAMP)
                                  : nullptr;
    // Camps are filled in the order they are listed until no troops remain. The list is null
    // without a map scene, so inside the loop the scene is known to exist.
    int remaining = used;
    for (std::size_t index = 0; camps && index < camps->count() && remaining > 0; ++index) {
        auto* camp = dynamic_cast<ZRArmyCamp*>(camps->objectAtIndex(index));
        // A building that is not a camp counts as having no room and is passed over.
        const int free = camp ? camp->getCapacity() - camp->getCurrHousingSpace() : 0;
        if (free <= 0)
            continue;
        // A camp with any room takes troops until it reaches or just passes its capacity.
        const int put = std::min((free - 1) / housing + 1, remaining);
        // With 7 free and a housing space of 5, (7 - 1) / 5 + 1 = 2 troops go in and take up 10;
        // the minimum keeps the last camp from getting more than are left.
        remaining -= put;
        if (!camp->getSoldiers()) {
            // The camp takes over the reference held here.
            eng::Array* list = eng::Array::create();
            list->retain();
            camp->setSoldiers(list);
        }
        for (int placed = 0; placed < put; ++placed) {
            ZRSoldier* soldier = ZRSoldier::create(role, level, attack);
            if (!soldier)
                continue;
            // The soldier joins both the camp's list and the map, where it appears at the camp's
            // coordinate.
            camp->getSoldiers()->addObject(soldier);
            scene->addMapObjectInCoordinate(soldier, camp->getCoordinate());
        }
        // Called once for each camp that was given troops, after the whole batch has been handled.
        camp->station();
    }
}
