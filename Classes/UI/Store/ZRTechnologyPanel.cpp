/*
 * Sets up the laboratory window's three tabbed pages and holds what they share: dialogs, the busy
 * mask, the way to the shop and the data source of two tables. Creation checks the technology
 * configuration first, then adds the pages, asks for the rune list and builds the research page.
 * Each table callback compares the table it is given with the rune table and otherwise answers for
 * the research table. Dialogs, masks and the rune menu are found again by tag, so each is removed
 * before a new one takes its tag or when its work is done.
 */
#include "UI/Store/ZRTechnologyPanel.h"

#include "Building/TechnologyConfigCache.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Store/ZRMaskLayer.h"
#include "UI/Store/ZRRuneFusion.h"
#include "UI/Store/ZRTechnologyTabelCell.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const char* const DialogBackground = "dialog_bg.png";
// The bag's item tiles draw their frame from this sheet, which the panel holds while it lives.
const char* const ItemTileSheet = "battle_end.plist";
const eng::Color3B DialogText(62, 44, 14);
constexpr float DialogFontSize = 24;

} // namespace

ZRTechnologyPanel* ZRTechnologyPanel::createWithConfig()
{
    eng::Array* config = TechnologyConfigCache::getInstance()->getTechnologyConfigDict();
    // An empty configuration is treated like an unreadable one, so a panel that gets made has at
    // least one technology to show.
    if (!config || config->count() == 0) {
        ENG_ASSERT(false, "科技配置文件读取错误");
        return nullptr;
    }
    auto* panel = new ZRTechnologyPanel();
    // The base init must succeed before initWithConfig adds pages to it. On failure the panel is
    // deleted directly, as it has not been autoreleased yet.
    if (!panel->init() || !panel->initWithConfig(config)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

ZRTechnologyPanel::~ZRTechnologyPanel()
{
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    releaseHeldReply();
    // Only a sheet this panel loaded successfully is removed again.
    if (tileSheetLoaded_)
        eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(ItemTileSheet);
    // The rune table outlives its page only through this panel; it must not call back.
    if (runeTable_) {
        runeTable_->setDataSource(nullptr);
        runeTable_->setDelegate(nullptr);
    }
}

bool ZRTechnologyPanel::initWithConfig(eng::Array* config)
{
    eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&ZRTechnologyPanel::switchPanel),
                                                       NOTIFICATION_TAG_UI_TAB_PANEL_SWITCHED);
    // Stored before buildResearchPage, because the table callbacks take their row count and
    // entries from config_.
    config_.reset(config);
    tileSheetLoaded_ = eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(ItemTileSheet);
    if (!tileSheetLoaded_)
        eng::logError("ZRTechnologyPanel: missing sprite sheet \"%s\"", ItemTileSheet);
    // These two pages start out empty: the research page is filled at the end of this method, the
    // inlay page as part of the rune list flow.
    researchPage_ = eng::Layer::create();
    runeInlayPage_ = eng::Layer::create();
    eng::Layer* fusionPage = ZRRuneFusion::create();
    addContentLayer(runeInlayPage_, RuneInlayPageTag, "符文镶嵌");
    addContentLayer(fusionPage, RuneFusionPageTag, "符文融合");
    addContentLayer(researchPage_, ResearchPageTag, "研究科技");
    loadRuneList();
    addCloseBtn();
    buildResearchPage();
    return true;
}

// --- Dialogs and masks ---------------------------------------------------------------------

void ZRTechnologyPanel::showDialog(const std::string& text)
{
    // The null first label leaves a single button, which the full overload centres. The parameter
    // type Action selects the closeDialog that takes a sender and an event.
    showDialog(text, DialogText, DialogFontSize, nullptr, DialogText, nullptr, nullptr, "确认",
               &ZRTechnologyPanel::closeDialog);
}

void ZRTechnologyPanel::showDialog(const std::string& text, const char* firstLabel, Action firstAction,
                                   const char* secondLabel, Action secondAction)
{
    showDialog(text, DialogText, DialogFontSize, nullptr, DialogText, firstLabel, firstAction, secondLabel,
               secondAction);
}

// The other overloads end here. The mask covers the whole panel and carries the background, which
// in turn carries the texts and buttons, so removing the mask by DialogTag removes the entire
// dialog.
void ZRTechnologyPanel::showDialog(const std::string& text, const eng::Color3B& textColour, float fontSize,
                                   const char* secondText, const eng::Color3B& secondColour, const char* firstLabel,
                                   Action firstAction, const char* secondLabel, Action secondAction)
{
    // Two children with one tag could not be told apart by getDialog or closeDialog, so an earlier
    // dialog goes first.
    closeDialog();
    ZRMaskLayer* mask = ZRMaskLayer::create();
    mask->setTouchEnabled(true);
    mask->setContentSize(getContentSize());
    addChild(mask, 10, DialogTag);

    eng::Sprite* background = eng::Sprite::createWithSpriteFrameName(DialogBackground);
    if (!background) {
        // The mask stays, so the player can still leave through a button of the dialog.
        eng::logError("ZRTechnologyPanel: missing \"%s\"", DialogBackground);
        background = eng::Sprite::create();
        background->setContentSize(eng::Size(480, 300));
    }
    const eng::Size maskSize = mask->getContentSize();
    background->setPosition(eng::Point(maskSize.width / 2, maskSize.height / 2));
    mask->addChild(background);
    const eng::Size box = background->getContentSize();

    if (!text.empty()) {
        // The text box is sized by the mask, but the label is placed relative to the background,
        // 38 above its middle to leave room for the second line and the buttons.
        eng::LabelTTF* message =
            eng::LabelTTF::create(text, "Arial", fontSize, eng::Size(0.75f * maskSize.width, 0.8f * maskSize.height),
                                  eng::TextAlignment::Center, eng::VerticalTextAlignment::Center);
        message->setColor(textColour);
        message->setPosition(eng::Point(box.width / 2, box.height / 2 + 38));
        background->addChild(message);
    }
    if (secondText) {
        eng::LabelTTF* second = eng::LabelTTF::create(secondText, "Arial", 24);
        second->setColor(secondColour);
        second->setPosition(eng::Point(box.width / 2, 0.4f * box.height));
        background->addChild(second);
    }
    // share is the button's centre as a fraction of the background's width. On a 480 wide box a
    // pair sits at 144 and 336, and a lone second button at 240.
    auto addButton = [this, background, box](const char* picture, const char* label, Action action, float share) {
        ZRButton* button = ZRButton::createWithImageAndSmallLabel(picture, label);
        if (!button)
            return;
        // The same priority as the mask that covers the panel, so the mask does not outrank its
        // own buttons.
        button->setTouchPriority(ZRMaskLayer::TouchPriority);
        button->setPosition(eng::Point(share * box.width, button->getContentSize().height + 15));
        if (action)
            button->setOnClickListener(this, eng::controlSelector(action));
        background->addChild(button);
    };
    if (firstLabel)
        addButton("btn_box2_red.png", firstLabel, firstAction, 0.3f);
    if (secondLabel)
        addButton("btn_box2_green.png", secondLabel, secondAction, firstLabel ? 0.7f : 0.5f);
}

// Does nothing when the tag is absent, so the closing methods built on it can be called at any
// time, even twice in a row.
void ZRTechnologyPanel::removeChildTagged(eng::Node* parent, int tag)
{
    if (parent->getChildByTag(tag))
        parent->removeChildByTag(tag, true);
}

void ZRTechnologyPanel::closeDialog()
{
    removeChildTagged(this, DialogTag);
}

void ZRTechnologyPanel::closeDialog(eng::Object*, unsigned)
{
    closeDialog();
}

void ZRTechnologyPanel::removeMaskLayer()
{
    removeChildTagged(this, BusyMaskTag);
}

void ZRTechnologyPanel::removeRuneMenu()
{
    // The rune menu hangs on the popup manager, not on this panel, so it is looked up there.
    removeChildTagged(ZRPopupPanelLayer::getInstance(), RuneMenuTag);
}

ZRMaskLayer* ZRTechnologyPanel::getDialog() const
{
    return dynamic_cast<ZRMaskLayer*>(getChildByTag(DialogTag));
}

ZRMaskLayer* ZRTechnologyPanel::getBusyMask() const
{
    return dynamic_cast<ZRMaskLayer*>(getChildByTag(BusyMaskTag));
}

// Replaces any mask already up, so there is at most one under BusyMaskTag and a single
// removeMaskLayer call frees the panel again.
void ZRTechnologyPanel::putBusyMaskUp(bool showLoading)
{
    removeMaskLayer();
    ZRMaskLayer* mask = ZRMaskLayer::create();
    mask->setShowLoading(showLoading);
    mask->setTouchEnabled(true);
    mask->setContentSize(getContentSize());
    addChild(mask, 10, BusyMaskTag);
}

// Takes away only the loading view; the mask goes on blocking touches until removeMaskLayer.
void ZRTechnologyPanel::removeBusyMaskLoading()
{
    if (ZRMaskLayer* mask = getBusyMask())
        mask->removeLoadingView();
}

// --- Pages and the shop ----------------------------------------------------------------------

void ZRTechnologyPanel::switchPanel(eng::Object* tag)
{
    const auto* page = dynamic_cast<const eng::Integer*>(tag);
    // A null or non-integer object fails the cast above and is ignored, as are switches to the
    // other pages.
    if (!page || page->value() != RuneInlayPageTag)
        return;
    eng::logInfo("ZRTechnologyPanel::switchPanel");
    loadRuneList();
}

void ZRTechnologyPanel::gotoShop()
{
    // Closing the building panel lets this panel go; it lives until the post is out.
    const eng::RetainPtr<ZRTechnologyPanel> keep(this);
    // The dialog is closed while the panel is still in place, then the building panel goes, and
    // only after that is the shop asked for.
    closeDialog();
    ZRPopupPanelLayer::getInstance()->closeBuildingPanel();
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_SHOW_HALL_BUY_LAYER");
}

void ZRTechnologyPanel::gotoShop(eng::Object*, unsigned)
{
    gotoShop();
}

// --- Both tables ------------------------------------------------------------------------------

eng::Size ZRTechnologyPanel::cellSizeForTable(eng::TableView* table)
{
    // A rune row spans the table's full width because it holds up to five runes; a research cell
    // holds one technology.
    if (table == runeTable_.get())
        return eng::Size(runeTableSize().width, 220 * interfaceScale());
    return eng::Size(180 * interfaceScale(), 166 * interfaceScale());
}

unsigned ZRTechnologyPanel::numberOfCellsInTableView(eng::TableView* table)
{
    if (table == runeTable_.get()) {
        const size_t runes = json_array_size(bagRunes());
        // Rounds up to whole rows of five: 5 runes give 1 row, 6 give 2. Zero is handled apart
        // because runes - 1 would wrap around in the unsigned type. Before the first list reply
        // bagRunes() is null, which json_array_size counts as 0.
        return runes == 0 ? 0 : static_cast<unsigned>((runes - 1) / 5 + 1);
    }
    return config_ ? static_cast<unsigned>(config_->count()) : 0;
}

eng::TableViewCell* ZRTechnologyPanel::tableCellAtIndex(eng::TableView* table, unsigned idx)
{
    if (table == runeTable_.get())
        return runeRowAt(table, idx);
    // Reuses a row the table has released; the cast gives null when there is none, and a new row
    // is made instead.
    auto* row = dynamic_cast<ZRTechnologyTabelCell*>(table->dequeueCell());
    if (!row)
        row = ZRTechnologyTabelCell::createWithIndex(static_cast<int>(idx));
    if (!row)
        return nullptr;
    // tableCellTouched reads the technology's index back from this tag, so it must be set again on
    // reused rows, which still carry their old one.
    row->setTag(static_cast<int>(idx));
    row->reloadView(config_ ? config_->dictionaryAtIndex(idx) : nullptr);
    return row;
}

void ZRTechnologyPanel::tableCellTouched(eng::TableView* table, eng::TableViewCell* cell)
{
    if (table == runeTable_.get()) {
        runeRowTouched(cell);
        return;
    }
    // The row is read before the reload hands the rows out again.
    const int touched = cell ? cell->getTag() : -1;
    // Covers a touch without a cell. Index 0 is a valid row, so only negative values are turned
    // away.
    if (touched < 0)
        return;
    researchTable_->reloadData();
    // Stored ahead of the three calls below, which take no index and so depend on the member.
    m_selected_idx = static_cast<unsigned>(touched);
    eng::logInfo("m_selected_idx:%d", touched);
    showSelectionFrame();
    showDetailArea();
    showOptionArea();
}
