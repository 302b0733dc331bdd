/*
 * Turns two lists of players and a dictionary of clans into one flat table of headers and player
 * rows. The players are split by site at creation, and afterwards the table's row index is the
 * only link to the data: it is mapped to a row kind first, then to a clan or a player. The row
 * count, the row kinds and the two lookups all rest on the same layout, so a change to one has to
 * be carried into the others. The rows are loaded when the panel enters the scene, by which time
 * its overlay can be set.
 */
#include "UI/ClanWar/ZRWarReportPanel.h"

#include <string>

#include "Map/ZRClanDataSource.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/ClanWar/WarPanelParts.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "UI/ClanWar/ZRWarReportTabelCell.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/label/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

ZRWarReportPanel* ZRWarReportPanel::createWithData(eng::Array* players, eng::Dictionary* clans, int mode)
{
    auto* panel = new ZRWarReportPanel();
    return eng::autoreleasedOrNull(panel, panel->initWithData(players, clans, mode));
}

ZRWarReportPanel::~ZRWarReportPanel()
{
    for (eng::Object* held : {static_cast<eng::Object*>(siteOne_), static_cast<eng::Object*>(siteTwo_),
                              static_cast<eng::Object*>(clans_)}) {
        // The lists are still null if the layer's initialisation failed before they were created.
        if (held)
            held->release();
    }
    WarPanelParts::releaseSheet(sheetLoaded_);
}

bool ZRWarReportPanel::initWithData(eng::Array* players, eng::Dictionary* clans, int mode)
{
    // The layer's own initialisation reads the mode.
    mode_ = mode;
    if (!init())
        return false;
    // Needs background_, which init has just built.
    addCloseBtn();
    siteOne_ = eng::Array::create();
    // The array comes autoreleased, so it is retained to last as long as the panel. The destructor
    // gives this reference back.
    siteOne_->retain();
    siteTwo_ = eng::Array::create();
    siteTwo_->retain();
    if (players) {
        for (eng::Object* object : *players) {
            auto* player = dynamic_cast<ZRPlayerStrongholdDataSource*>(object);
            // Entries of another type, or with a site that is neither red nor blue, are left out
            // and get no row.
            if (player && player->site == TYPE_OF_PLAYER_RED)
                siteOne_->addObject(player);
            else if (player && player->site == TYPE_OF_PLAYER_BLUE)
                siteTwo_->addObject(player);
        }
    }
    // An empty dictionary stands in for null, so clanAt can search without a check and simply
    // finds nothing. The caller's dictionary is shared, not copied.
    clans_ = clans ? clans : eng::Dictionary::create();
    clans_->retain();
    return true;
}

bool ZRWarReportPanel::init()
{
    // Over the battle history, which is dimmed already, the finished war's report is clear.
    const unsigned char opacity = mode_ == WAR_REPORT_MODE_FINISHED_WAR ? 0 : 150;
    if (!eng::LayerColor::initWithColor(eng::Color4B(20, 20, 20, opacity)))
        return false;
    setTouchEnabled(true);
    sheetLoaded_ = WarPanelParts::holdSheet();
    const float s = interfaceScale();
    background_ = WarPanelParts::addBackground(this, VisibleArea::center());
    titleLabel_ = WarPanelParts::addTitle(background_, "战报");
    tableView_ = ZRTableView::create(this, eng::Size(800 * s, 500 * s), TouchPriority);
    tableView_->setDirection(eng::ScrollViewDirection::Vertical);
    tableView_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    tableView_->setBounceable(false);
    tableView_->setPosition(eng::Point(20 * s, 20 * s));
    background_->addChild(tableView_);
    return true;
}

void ZRWarReportPanel::addCloseBtn()
{
    closeButton_ = WarPanelParts::addCloseButton(background_, this, eng::controlSelector(&ZRWarReportPanel::closeBtnClick));
}

void ZRWarReportPanel::onEnter()
{
    eng::LayerColor::onEnter();
    // Loaded here and not in init, because the overlay is set between creation and addChild, and
    // the rescue rows need it to find the own side. Entering again reloads the table.
    tableView_->reloadData();
}

void ZRWarReportPanel::registerWithTouchDispatcher()
{
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, TouchPriority, true);
}

bool ZRWarReportPanel::touchBegan(eng::Touch*)
{
    return true;
}

void ZRWarReportPanel::setTitle(const std::string& text)
{
    titleLabel_->setString(text);
}

// Walks from the overlay over the scene and the own node to its player, and any missing link gives
// 0. playerAt and clanAt treat that 0 as having no own side.
int ZRWarReportPanel::ownSite() const
{
    ZRTerrainScene* scene = uiLayer_ ? uiLayer_->getTerrainScene() : nullptr;
    ZRStronghold* own = scene ? scene->getSelfStronghold() : nullptr;
    ZRPlayerStrongholdDataSource* self = own ? own->getPlayerDataSource() : nullptr;
    return self ? self->site : 0;
}

// A finished war with 3 red and 2 blue players has the first header at 0, the reds at 1 to 3, the
// second header at 4 and the blues at 5 and 6. Without reds there is no second header, and all
// rows after 0 are players.
int ZRWarReportPanel::getTypeByIdx(unsigned index) const
{
    if (mode_ == WAR_REPORT_MODE_RESCUE)
        return index == 0 ? WAR_REPORT_ROW_RESCUE_CLAN : WAR_REPORT_ROW_RESCUE_PLAYER;
    if (index == 0)
        return WAR_REPORT_ROW_FIRST_CLAN;
    if (siteOne_->count() != 0 && index == siteOne_->count() + 1)
        return WAR_REPORT_ROW_SECOND_CLAN;
    return WAR_REPORT_ROW_PLAYER;
}

unsigned ZRWarReportPanel::numberOfCellsInTableView(eng::TableView*)
{
    const unsigned players = static_cast<unsigned>(siteOne_->count() + siteTwo_->count());
    // Two headers are counted only when there are red players: 3 red and 2 blue make 7 rows, 0 red
    // and 2 blue make 3. The other modes have a single header.
    if (mode_ == WAR_REPORT_MODE_FINISHED_WAR && siteOne_->count() != 0)
        return players + 2;
    return players + 1;
}

eng::Size ZRWarReportPanel::cellSizeForTable(eng::TableView*)
{
    const float s = interfaceScale();
    return eng::Size(ZRWarReportTabelCell::Width * s, ZRWarReportTabelCell::PlayerHeight * s);
}

eng::Size ZRWarReportPanel::tableCellSizeForIndex(eng::TableView*, unsigned index)
{
    return eng::Size(ZRWarReportTabelCell::Width * interfaceScale(), ZRWarReportTabelCell::heightOf(getTypeByIdx(index)));
}

// Expects a player row, so index is at least 1; row 0 is always a header. An index past the end of
// the chosen list gives null.
ZRPlayerStrongholdDataSource* ZRWarReportPanel::playerAt(unsigned index, int type) const
{
    const eng::Array* list = siteTwo_;
    std::size_t at = index - 1;
    if (type == WAR_REPORT_ROW_RESCUE_PLAYER) {
        // Without an own side the rows list the players as given and offer no rescue.
        const int site = ownSite();
        // With no own side the two lists are read as one, reds first: with 3 reds, row 4 starts as
        // position 3 and becomes position 0 of the blues.
        if (site == TYPE_OF_PLAYER_RED || (site == 0 && at < siteOne_->count()))
            list = siteOne_;
        else if (site == 0)
            at -= siteOne_->count();
    } else if (index <= siteOne_->count()) {
        list = siteOne_;
    } else if (siteOne_->count() != 0) {
        // Takes off the reds and both headers: with 3 reds, row 5 becomes 0, the first blue.
        // Without reds the initial index - 1 already fits.
        at = index - siteOne_->count() - 2;
    }
    return at < list->count() ? static_cast<ZRPlayerStrongholdDataSource*>(list->objectAtIndex(at)) : nullptr;
}

ZRClanDataSource* ZRWarReportPanel::clanAt(unsigned index, int type) const
{
    // With no red players the only header belongs to the second side, so row 0 then takes the clan
    // under "2".
    std::string key = index == 0 && siteOne_->count() != 0 ? "1" : "2";
    if (type == WAR_REPORT_ROW_RESCUE_CLAN)
        key = std::to_string(ownSite());
    // Null when the key is absent, as with "0" for a rescue list without an own side.
    return dynamic_cast<ZRClanDataSource*>(clans_->objectForKey(key));
}

eng::TableViewCell* ZRWarReportPanel::tableCellAtIndex(eng::TableView* table, unsigned index)
{
    const int type = getTypeByIdx(index);
    auto* cell = dynamic_cast<ZRWarReportTabelCell*>(table->dequeueCell());
    // A free row of another kind is dropped.
    if (!cell || cell->getType() != type) {
        cell = ZRWarReportTabelCell::createWithType(type);
        if (!cell)
            return nullptr;
        // The panel and the mode are set before the row is filled. A reused row keeps both from
        // its creation, as it was made here for this same panel.
        cell->setWarReportPanel(this);
        cell->setFrom(mode_);
    }
    if (ZRWarReportTabelCell::isHeader(type))
        cell->upsetView(clanAt(index, type));
    else
        cell->upsetView(playerAt(index, type));
    return cell;
}

void ZRWarReportPanel::tableCellTouched(eng::TableView*, eng::TableViewCell*) {}

void ZRWarReportPanel::scrollViewDidScroll(eng::ScrollView*) {}

void ZRWarReportPanel::scrollViewDidZoom(eng::ScrollView*) {}

void ZRWarReportPanel::closeBtnClick(eng::Object*, unsigned)
{
    // Posted before the removal, which may drop the last reference to the panel.
    eng::NotificationCenter::getInstance().postNotification(ResetButtonsTag);
    // The overlay has to close its own report so that its reportPanel_ is cleared; otherwise it
    // would refuse to open another. A finished war's report, or one without an overlay, takes
    // itself off its parent.
    if (mode_ != WAR_REPORT_MODE_FINISHED_WAR && uiLayer_)
        uiLayer_->hideReportPanel();
    else
        removeFromParent();
}
