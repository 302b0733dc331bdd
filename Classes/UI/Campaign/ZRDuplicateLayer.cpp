/*
 * Shows the campaign levels as table rows, combining a level list from a property list with the
 * player's states from the server. Initialisation loads the list and sends the request; the reply
 * is checked as a whole, written into the level dictionaries, and only then is the table built and
 * scrolled. The rows read nothing but those dictionaries and the list of cleared ids, so both must
 * be up to date before a cell is filled. A row's countdown that runs out asks for the states
 * again, and that reply refills the cells already standing.
 */
#include "UI/Campaign/ZRDuplicateLayer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "Building/TechnologyConfigCache.h"
#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Campaign/ZRDuplicateLayerViewCell.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLabelTTFTimer.h"
#include "Widget/ZRLoadingSprite.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/data/PropertyList.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr const char* LevelsFile = "FBConfig.plist";
constexpr const char* RouteList = "fb.fbHandler.list";
// The sheets of the rows' own pictures and of the rune items' card.
const char* const Sheets[2] = {"missions.plist", "battle_end.plist"};
// In unscaled units. cellSizeForTable and scrollToRow both multiply it by interfaceScale(), and
// they have to agree or the list scrolls to the wrong row.
constexpr float RowHeight = 200;
constexpr const char* ListFailedText = "获取副本信息失败，请稍后再试！";
// The numbers of a level state and of its "reset" object.
const char* const StateNumbers[] = {"nodeid", "star", "gold_left", "elixir_left", "gold", "elixir"};
const char* const ResetNumbers[] = {"time_left", "price", "cfg"};

int readInt(const json_t* object, const char* key)
{
    int value = 0;
    jsonReadInt(object, key, value);
    return value;
}

// A number of a level state as a JSON integer: an integer or a real as it stands, a
// whole number written as text read as that number. False for any other value.
bool wholeNumberOf(const json_t* member, json_t*& number)
{
    long long value = 0;
    if (json_is_integer(member)) {
        value = json_integer_value(member);
    } else if (json_is_real(member) && std::isfinite(json_real_value(member))
               && std::fabs(json_real_value(member)) < 1e15) {
        value = static_cast<long long>(json_real_value(member));
    } else if (json_is_string(member)) {
        const char* text = json_string_value(member);
        char* end = nullptr;
        errno = 0;
        value = std::strtoll(text, &end, 10);
        // The text must be used up to its end: "12" passes, while "12a" stops at the "a" and is
        // refused, as is text without a leading number.
        if (end == text || *end != '\0' || errno == ERANGE)
            return false;
    } else {
        return false;
    }
    // Clamped so that later reads into an int cannot overflow: 3000000000 is stored as 2147483647.
    number = json_integer(std::clamp<long long>(value, INT_MIN, INT_MAX));
    return true;
}

// Writes the named numbers of the record into the copy as integers; false when one is there
// but no number.
bool copyNumbers(const json_t* record, const char* const* keys, std::size_t count, json_t* copy)
{
    for (std::size_t index = 0; index < count; ++index) {
        // json_object_get gives null for a null record, so a state without "reset" passes here and
        // leaves its copy empty. A number that is absent or null is likewise left out and does not
        // count as an error.
        const json_t* member = json_object_get(record, keys[index]);
        if (!member || json_is_null(member))
            continue;
        json_t* number = nullptr;
        if (!wholeNumberOf(member, number)) {
            eng::logError("ZRDuplicateLayer: a level state's \"%s\" is no number", keys[index]);
            return false;
        }
        json_object_set_new(copy, keys[index], number);
    }
    return true;
}

// The level states of a list reply with every number an integer, or null (logged) when the
// reply is refused or not a list of level states.
json_t* readLevelStates(const json_t& reply)
{
    // Starts at 0 so that a reply from which no code is read counts as refused.
    int code = 0;
    jsonReadInt(&reply, "code", code);
    if (code != 200) {
        eng::logWarning("ZRDuplicateLayer: the level list was refused with code %d", code);
        return nullptr;
    }
    const json_t* states = json_object_get(&reply, "data");
    if (!json_is_array(states)) {
        eng::logError("ZRDuplicateLayer: the level list came back without its \"data\" list");
        return nullptr;
    }
    json_t* read = json_array();
    std::size_t index = 0;
    const json_t* state = nullptr;
    json_array_foreach(states, index, state)
    {
        const json_t* reset = json_object_get(state, "reset");
        // Both copies are attached to the result before anything is checked, so the single
        // json_decref(read) on the error path frees them together with the states already read.
        json_t* copy = json_object();
        json_t* resetCopy = json_object();
        json_object_set_new(copy, "reset", resetCopy);
        json_array_append_new(read, copy);
        // One unreadable state refuses the whole list, which keeps resetAllFbBtn from ever merging
        // half a reply. The look-up of "reset" above may run before this check because
        // json_object_get returns null for a value that is no object.
        if (!json_is_object(state) || (reset && !json_is_object(reset) && !json_is_null(reset))
            || !copyNumbers(state, StateNumbers, std::size(StateNumbers), copy)
            || !copyNumbers(reset, ResetNumbers, std::size(ResetNumbers), resetCopy)) {
            eng::logError("ZRDuplicateLayer: level state %zu of the list cannot be read; the list is refused", index);
            json_decref(read);
            return nullptr;
        }
    }
    return read;
}

eng::String* numberText(int value)
{
    // Room for the longest int, "-2147483648", which is 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return eng::String::create(text);
}

// The level's "reset" dictionary, made when the file left it out.
eng::Dictionary* resetOf(eng::Dictionary* level)
{
    eng::Dictionary* reset = level->dictionaryForKey("reset");
    if (!reset) {
        reset = eng::Dictionary::create();
        level->setObject(reset, "reset");
    }
    return reset;
}

} // namespace

ZRDuplicateLayer* ZRDuplicateLayer::create(const eng::Size& size)
{
    auto* list = new ZRDuplicateLayer();
    return eng::autoreleasedOrNull(list, list->initZRDuplicateLayer(size));
}

// json_decref accepts null, so a list that never got a reply needs no check. Only the sheets that
// this list managed to add are removed again.
ZRDuplicateLayer::~ZRDuplicateLayer()
{
    json_decref(levelStates_);
    for (int sheet = 0; sheet < 2; ++sheet)
        if (sheetsLoaded_[sheet])
            eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(Sheets[sheet]);
}

bool ZRDuplicateLayer::initZRDuplicateLayer(const eng::Size& size)
{
    if (!eng::Node::init())
        return false;
    viewWidth_ = size.width;
    viewHeight_ = size.height;
    for (int sheet = 0; sheet < 2; ++sheet) {
        sheetsLoaded_[sheet] = eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(Sheets[sheet]);
        if (!sheetsLoaded_[sheet])
            eng::logError("ZRDuplicateLayer: missing sprite sheet \"%s\"", Sheets[sheet]);
    }
    levels_.reset(eng::PropertyList::arrayFromFile(LevelsFile));
    if (!levels_)
        eng::logError("ZRDuplicateLayer: no level list in \"%s\"; the page stays empty", LevelsFile);
    if (!bagConfig_)
        bagConfig_.reset(TechnologyConfigCache::getInstance()->getBagConfigDict());
    // The reply handlers write to this array, so it has to exist before the request goes out. The
    // view size above is likewise needed by the table that the reply builds, which is why
    // getFBList comes last.
    clearedIds_.reset(eng::Array::create());
    getFBList();
    return true;
}

void ZRDuplicateLayer::onEnter()
{
    eng::Node::onEnter();
    ZRLoadingSprite* loading = ZRLoadingSprite::create();
    if (!loading)
        return;
    loading->setAnchorPoint(eng::Point(0.5f, 0.5f));
    const eng::Rect visible = VisibleArea::getVisibleRect();
    // The height is negative because the list draws downwards from its origin: on a visible area
    // 1000 high the spinner stands at -350. applyListReply finds it by its tag and removes it.
    loading->setPosition(eng::Point(visible.size.width * 0.5f, -visible.size.height * 0.35f));
    addChild(loading, 5, kLoadingTag);
}

eng::Dictionary* ZRDuplicateLayer::levelAt(int row) const
{
    // The sign is tested before the cast, since -1 as std::size_t would be a huge index. An entry
    // that is no dictionary also gives null, so callers have to check the result.
    if (!levels_ || row < 0 || static_cast<std::size_t>(row) >= levels_->count())
        return nullptr;
    return dynamic_cast<eng::Dictionary*>(levels_->objectAtIndex(static_cast<std::size_t>(row)));
}

// --- Level states -------------------------------------------------------------------------------

void ZRDuplicateLayer::sendList(void (ZRDuplicateLayer::*handler)(json_t&))
{
    // Decided afresh for each request, so a refresh follows the player's progress: step 17 still
    // counts as tutorial, step 18 does not. The reply handlers and fillCell then read the stored
    // flag and not the guide step itself.
    tutorialMode_ = ZRResourcesManager::getInstance()->getGuideStep() <= kLastTutorialListStep;
    if (tutorialMode_)
        ZRGuideManager::getInstance()->openAttackTip();
    auto* request = new ZRRequest(RouteList);
    request->putInt("fbid", kFirstLevel);
    request->setResponse(new ZRResponse(this, responseSelector(handler)));
    listRequest_ = request;
    ZRNetworkService::getInstance()->send(request);
}

void ZRDuplicateLayer::getFBList()
{
    sendList(&ZRDuplicateLayer::resultOfFBList);
}

void ZRDuplicateLayer::reGetFBList()
{
    sendList(&ZRDuplicateLayer::reResultOfFBList);
}

bool ZRDuplicateLayer::applyListReply(json_t& reply)
{
    // Read completely before the old states are touched; a failed refresh therefore keeps the
    // earlier levelStates_ and the values already merged into the levels.
    json_t* states = readLevelStates(reply);
    // A failed or unreadable list says so and leaves the window as it was, without the spinner.
    if (getChildByTag(kLoadingTag))
        removeChildByTag(kLoadingTag);
    if (!states) {
        showTips(ListFailedText);
        return false;
    }
    json_decref(levelStates_);
    levelStates_ = states;
    // The order from here on matters. resetAllFbBtn empties clearedIds_, so the tutorial's level
    // can only be added after it; createTableView fills cells from clearedIds_, so both must come
    // before it; and scrollToRow needs the table.
    resetAllFbBtn();
    if (tutorialMode_)
        clearedIds_->addObject(eng::Integer::create(kFirstLevel));
    createTableView();
    scrollToRow(tutorialMode_ ? 0 : lastOpenRow());
    if (tutorialMode_)
        tableView_->setTouchEnabled(false);
    return true;
}

void ZRDuplicateLayer::resultOfFBList(json_t& reply)
{
    applyListReply(reply);
}

// applyListReply builds the table only once, so on a refresh the cells on screen would keep their
// old contents. The loop fills them again from the merged levels; a row for which the table
// returns no cell is passed over and gets its values in tableCellAtIndex. After a failed reply the
// rows are refilled from the earlier states.
void ZRDuplicateLayer::reResultOfFBList(json_t& reply)
{
    applyListReply(reply);
    if (!levelStates_ || !tableView_)
        return;
    for (std::size_t row = 0; row < json_array_size(levelStates_); ++row)
        if (auto* cell = dynamic_cast<ZRDuplicateLayerViewCell*>(tableView_->cellAtIndex(static_cast<unsigned>(row))))
            fillCell(cell, static_cast<int>(row));
}

// Writes each state into every level whose "fid" equals its "nodeid", and rebuilds the cleared ids
// from the states that have at least one star. Levels for which the reply holds no state keep the
// values they had. Numbers are stored as text, the form in which the property list's values and
// createBattleJson's input are read.
void ZRDuplicateLayer::resetAllFbBtn()
{
    clearedIds_->removeAllObjects();
    const std::size_t count = levels_ ? levels_->count() : 0;
    for (std::size_t index = 0; index < json_array_size(levelStates_); ++index) {
        const json_t* state = json_array_get(levelStates_, index);
        const int levelId = readInt(state, "nodeid");
        const int stars = readInt(state, "star");
        if (stars > 0)
            clearedIds_->addObject(eng::Integer::create(levelId));
        const json_t* reset = json_object_get(state, "reset");
        for (std::size_t row = 0; row < count; ++row) {
            eng::Dictionary* level = levelAt(static_cast<int>(row));
            if (!level || level->intForKey("fid") != levelId)
                continue;
            level->setObject(numberText(stars), "star");
            // The keys change meaning between reply and level: what is left becomes "gold", what
            // was taken becomes "gold_snatch". A state with "gold_left" 300 and "gold" 200 gives
            // the level "gold" 300 and "gold_snatch" 200. The elixir pair works the same way.
            level->setObject(numberText(readInt(state, "gold_left")), "gold");
            level->setObject(numberText(readInt(state, "elixir_left")), "elixir");
            level->setObject(numberText(readInt(state, "gold")), "gold_snatch");
            level->setObject(numberText(readInt(state, "elixir")), "elixir_snatch");
            eng::Dictionary* levelReset = resetOf(level);
            // Any number other than 0 becomes "1", because the cell reads this entry as a boolean.
            levelReset->setObject(eng::String::create(readInt(reset, "cfg") != 0 ? "1" : "0"), "config");
            levelReset->setObject(numberText(readInt(reset, "time_left")), "time_left");
            levelReset->setObject(numberText(readInt(reset, "price")), "price_left");
        }
    }
}

// A level is open when it or its parent is cleared, and the last such row in list order wins. With
// 100 and 101 cleared, and 102 having 101 as its parent, the row of 102 is returned. Without any
// open level the result is row 0.
int ZRDuplicateLayer::lastOpenRow() const
{
    int last = 0;
    const std::size_t count = levels_ ? levels_->count() : 0;
    for (std::size_t row = 0; row < count; ++row) {
        const eng::Dictionary* level = levelAt(static_cast<int>(row));
        if (level && (isIntValueInArray(clearedIds_.get(), level->intForKey("fid"))
                      || isIntValueInArray(clearedIds_.get(), level->intForKey("parent"))))
            last = static_cast<int>(row);
    }
    return last;
}

void ZRDuplicateLayer::scrollToRow(int row)
{
    const float s = interfaceScale();
    const float contentHeight = tableView_->getContentSize().height;
    // The content is measured from its bottom edge. With content 4000 high, scale 1 and row 5, y
    // is 4000 - 7 * 200 = 2600: the view then starts at the foot of row 6, so row 5 has one more
    // row beneath it. The tutorial takes the topmost position instead.
    float y = tutorialMode_ ? contentHeight - viewHeight_ : contentHeight - (row + 2) * RowHeight * s;
    // Near the end of the list y would fall below the content: row 19 of 20 gives 4000 - 4200 =
    // -200, which becomes 0.
    y = std::max(y, 0.0f);
    tableView_->setContentOffset(eng::Point(0, -y), false);
}

// Does nothing once the table exists, so it can be called for every reply. The delegate and fill
// order are set before reloadData, which asks this list for its cells.
void ZRDuplicateLayer::createTableView()
{
    if (tableView_)
        return;
    tableView_ = ZRTableView::create(this, eng::Size(viewWidth_, viewHeight_));
    tableView_->setDirection(eng::ScrollViewDirection::Vertical);
    // A layer places its lower left corner at its position: the view fills y = 0 to -height.
    tableView_->setAnchorPoint(eng::Point(0, 1));
    tableView_->setPosition(eng::Point(0, -viewHeight_));
    tableView_->setDelegate(this);
    tableView_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    addChild(tableView_);
    tableView_->reloadData();
}

// --- Rows ---------------------------------------------------------------------------------------

eng::Size ZRDuplicateLayer::cellSizeForTable(eng::TableView* /*table*/)
{
    return eng::Size(viewWidth_, RowHeight * interfaceScale());
}

unsigned ZRDuplicateLayer::numberOfCellsInTableView(eng::TableView* /*table*/)
{
    return levels_ ? static_cast<unsigned>(levels_->count()) : 0;
}

eng::TableViewCell* ZRDuplicateLayer::tableCellAtIndex(eng::TableView* table, unsigned idx)
{
    // A cell taken from the queue still shows another level, so fillCell has to set everything
    // that can differ between rows.
    auto* cell = dynamic_cast<ZRDuplicateLayerViewCell*>(table->dequeueCell());
    if (!cell)
        cell = ZRDuplicateLayerViewCell::create(cellSizeForTable(table), this,
                                                ZRDuplicateLayerViewCell::callback(&ZRDuplicateLayer::btnClick));
    if (!cell)
        return nullptr;
    fillCell(cell, static_cast<int>(idx));
    // When a row's countdown ends, the whole list is requested again, since the server decides
    // what the reset brought.
    cell->getCountdown()->setCompleteSelector(this, eng::selector(&ZRDuplicateLayer::reGetFBList));
    return cell;
}

// resetCellData comes first, as it sets the row number, the loot and the reset widgets; the
// branches after it decide whether the row is open and may correct the reset part. In the tutorial
// only ids in clearedIds_ open a row, and it shows no earned stars; a cleared parent does not
// count there.
void ZRDuplicateLayer::fillCell(ZRDuplicateLayerViewCell* cell, int row)
{
    eng::Dictionary* level = levelAt(row);
    if (!level)
        return;
    cell->resetCellData(level, row, level->arrayForKey("Article"), bagConfig_.get());
    const bool cleared = isIntValueInArray(clearedIds_.get(), level->intForKey("fid"));
    if (tutorialMode_) {
        cell->canAttack(cleared);
        if (cleared)
            cell->createStar(0);
        return;
    }
    if (cleared) {
        cell->canAttack(true);
        cell->createStar(level->intForKey("star"));
    } else if (isIntValueInArray(clearedIds_.get(), level->intForKey("parent"))) {
        cell->canAttack(true);
        cell->createStar(level->intForKey("star"));
        // A level its parent opened offers a reset as soon as loot was taken from it.
        resetOf(level)->setObject(eng::String::create("1"), "config");
        cell->resetItem(level);
    } else {
        cell->canAttack(false);
    }
}

void ZRDuplicateLayer::tableCellTouched(eng::TableView* /*table*/, eng::TableViewCell* /*cell*/) {}

void ZRDuplicateLayer::scrollViewDidScroll(eng::ScrollView* /*view*/) {}

void ZRDuplicateLayer::scrollViewDidZoom(eng::ScrollView* /*view*/) {}
