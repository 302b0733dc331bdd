/*
 * Turns the outcome of a clan war into a scrolling panel: a win or loss headline, a row of rewards
 * and a table of players. createWithEndData unpacks the server's JSON and hands the parts to
 * createWithData, and initWithData builds everything in one pass. The builders depend on each
 * other's results: buildRewards returns the height at which buildPlayerList hangs the table, and
 * buildScrollView needs the table's finished size. Rewards and table are children of container_,
 * whose y grows upwards from the bottom, so positions at the top depend on the number of players.
 * The JSON is read only during creation and not kept.
 */
#include "UI/ClanWar/ZRClanWarResultPanel.h"

#include "Building/TechnologyConfigCache.h"
#include "Data/ZRJson.h"
#include "Data/ZRNumberAtlas.h"
#include "Data/ZRResourcesManager.h"
#include "Map/DialogBuilder.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRTerrainDialogLayer.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/ClanWar/WarPanelParts.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "UI/ClanWar/ZRWarReportTabelCell.h"
#include "UI/Kit/ScreenParts.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRRuneSprite.h"
#include "Widget/ZRScrollView.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRSoldierStar.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

const eng::Color3B Ink{62, 44, 14};

// Null, a string or a real number gives 0, as json_is_integer accepts none of them.
int readInteger(const json_t* value)
{
    return json_is_integer(value) ? static_cast<int>(json_integer_value(value)) : 0;
}

} // namespace

ZRClanWarResultPanel* ZRClanWarResultPanel::createWithData(eng::Array* players, json_t* prize, json_t* prize_score,
                                                           json_t* prize_rank, bool win)
{
    auto* panel = new ZRClanWarResultPanel();
    return eng::autoreleasedOrNull(panel, panel->initWithData(players, prize, prize_score, prize_rank, win));
}

ZRClanWarResultPanel* ZRClanWarResultPanel::createWithEndData(const json_t* endData)
{
    // json_object_get returns null for a missing key or a null object, so a reply without data
    // still yields a panel: no players, no prize list and the losing headline. The references are
    // borrowed, so endData has to live until this call returns.
    json_t* data = json_object_get(endData, "data");
    eng::Array* players = eng::Array::create();
    const json_t* info = json_object_get(data, "info");
    for (std::size_t i = 0; json_is_array(info) && i < json_array_size(info); ++i) {
        // Records from which no player can be made are left out, so the table counts only the
        // players that were read.
        if (ZRPlayerStrongholdDataSource* player = ZRPlayerStrongholdDataSource::createWithJson(json_array_get(info, i)))
            players->addObject(player);
    }
    int result = 0;
    jsonReadInt(data, "result", result);
    // Any result other than 0 counts as a win.
    return createWithData(players, json_object_get(data, "prize"), json_object_get(data, "prize_score"),
                          json_object_get(data, "prize_rank"), result != 0);
}

ZRClanWarResultPanel::~ZRClanWarResultPanel()
{
    // The flag stays false until initWithData has asked for the sheet, so a panel that failed
    // earlier gives nothing back.
    WarPanelParts::releaseSheet(sheetLoaded_);
}

bool ZRClanWarResultPanel::initWithData(eng::Array* players, json_t* prize, json_t* prize_score, json_t* prize_rank,
                                        bool win)
{
    if (!eng::LayerColor::initWithColor(eng::Color4B(20, 20, 20, 150)))
        return false;
    sheetLoaded_ = WarPanelParts::holdSheet();
    // Measured before buildRewards, which derives the slot row and label positions from it.
    slotSize_ = ScreenParts::frameSize("soldier_h.png");
    buildFrame(win);
    const int count = players ? static_cast<int>(players->count()) : 0;
    // Filled while still without a parent; buildScrollView gives it its size and hands it to the
    // scroll view at the end.
    container_ = eng::Node::create();
    container_->setAnchorPoint(eng::Point(0, 0));
    const float top = buildRewards(count, prize, readInteger(prize_score), readInteger(prize_rank));
    buildPlayerList(players, top);
    // 55 is the title bar's height in design units, the same figure buildRewards uses for the top
    // of the content.
    buildScrollView(55 * interfaceScale());
    setTouchEnabled(true);
    return true;
}

void ZRClanWarResultPanel::buildFrame(bool win)
{
    background_ = WarPanelParts::addBackground(this, VisibleArea::center());
    headline_ = WarPanelParts::addTitle(background_, win ? "你赢了" : "你输了");
    WarPanelParts::addCloseButton(background_, this, eng::controlSelector(&ZRClanWarResultPanel::closeBtnClick));
}

float ZRClanWarResultPanel::slotX(int slot) const
{
    const float s = interfaceScale();
    // At a scale of 1 the slots' left edges are at 45, 195, 345 and so on.
    return 45 * s + 150 * s * static_cast<float>(slot);
}

float ZRClanWarResultPanel::buildRewards(int players, json_t* prize, int score, int honour)
{
    const float s = interfaceScale();
    // The height is built up from the bottom: the title bar, 60 for each player and one more 60,
    // and 195 for the rewards. Three players at a scale of 1 give 55 + 240 + 195 = 490, and the
    // bar, 55 high, is centred at 462.5.
    const float top = 55 * s + 60 * s * static_cast<float>(players + 1) + 195 * s;
    eng::Scale9Sprite* bar = ScreenParts::slicedFrame("bg_vattlefield_title.png", eng::Rect(0, 0, 250 * s, 55 * s));
    bar->setPreferredSize(eng::Size(800 * s, 55 * s));
    const float barHeight = bar->getContentSize().height;
    bar->setPosition(eng::Point(400 * s, top - 0.5f * barHeight));
    eng::Sprite* caption = ScreenParts::frameSprite("battlefield_title_reward.png");
    caption->setPosition(eng::Point(0.5f * bar->getContentSize().width, 0.5f * barHeight));
    bar->addChild(caption);
    container_->addChild(bar);

    // The slots' middle line. 0.8 of the bar's height below its centre is 0.3 below its lower
    // edge, so a bar 55 high leaves 16.5 above the slots.
    const float y = bar->getPosition().y - 0.8f * barHeight - 0.5f * slotSize_.height;
    // Counts the places used so far, so the rewards close up from the left. Two prizes, a score of
    // 30 and an honour of 0 take slots 0 and 1, then 2, then 3.
    int slot = 0;
    for (std::size_t i = 0; json_is_array(prize) && i < json_array_size(prize); ++i)
        addItemSlot(slot++, json_array_get(prize, i), y);
    if (score > 0)
        addSlot(slot++, y, "soldier_h18.png", "公会积分 + " + converToZRNumberAtlas(std::to_string(score)));
    // Unlike the score, an honour of 0 still gets its slot; only a negative one is left out.
    if (honour >= 0)
        addSlot(slot, y, "soldier_h19.png", "荣誉 + " + converToZRNumberAtlas(std::to_string(honour)));
    // Without a reward label the list stands right under the title bar.
    if (rewardLabels_.empty())
        return bar->getPosition().y - 0.5f * barHeight - 0.3f * barHeight;
    const ZRShadowLabel* last = rewardLabels_.back();
    return last->getLabel()->getPosition().y - 0.5f * last->getContentSize().height - 0.3f * barHeight;
}

ZRShadowLabel* ZRClanWarResultPanel::addRewardLabel(int slot, float y, const std::string& text)
{
    ZRShadowLabel* label = ZRShadowLabel::create("x0", "Arial", 19 * interfaceScale());
    label->setAnchorPoint(eng::Point(0.5f, 0.5f));
    // Centred under the slot: y is the slot's middle, so the label's centre lies 0.12 of the
    // slot's height below its lower edge.
    label->setPosition(eng::Point(slotX(slot) + 0.5f * slotSize_.width, y - 0.62f * slotSize_.height));
    label->setColor(eng::Color3B(138, 0, 0));
    label->setShadowOpacity(165);
    label->setString(text);
    container_->addChild(label);
    // The order matters, because buildRewards takes the last entry to find where the player list
    // may begin. The container owns the label; this is only a pointer to it.
    rewardLabels_.push_back(label);
    return label;
}

// Draws the empty frame and then what it is given: a null iconFrame leaves out the icon, an empty
// text the label. Without a label rewardLabels_ does not grow, so such a slot does not move the
// player list.
void ZRClanWarResultPanel::addSlot(int slot, float y, const char* iconFrame, const std::string& text)
{
    eng::Sprite* frame = ScreenParts::frameSprite("soldier_h.png");
    frame->setAnchorPoint(eng::Point(0, 0.5f));
    frame->setPosition(eng::Point(slotX(slot), y));
    container_->addChild(frame);
    slots_.push_back(frame);
    if (iconFrame) {
        eng::Sprite* icon = ScreenParts::frameSprite(iconFrame);
        icon->setAnchorPoint(eng::Point(0, 0.5f));
        icon->setPosition(eng::Point(slotX(slot), y));
        container_->addChild(icon);
        slotIcons_.push_back(icon);
    }
    if (!text.empty())
        addRewardLabel(slot, y, text);
}

void ZRClanWarResultPanel::addItemSlot(int slot, const json_t* prize, float y)
{
    const char* id = jsonReadString(prize, "id");
    int count = 0;
    jsonReadInt(prize, "cnt", count);
    const eng::Dictionary* bag = TechnologyConfigCache::getInstance()->getBagConfigDict();
    // id may be null, so it is tested before the lookup; a prize without an id then goes the same
    // way as an unknown one.
    const eng::Dictionary* item = id && bag ? bag->dictionaryForKey(id) : nullptr;
    if (!item) {
        // An item the configuration does not know keeps its slot, empty.
        eng::logError("ZRClanWarResultPanel: prize \"%s\" is not in the bag configuration", id ? id : "");
        addSlot(slot, y, nullptr, "");
        return;
    }
    const std::string& picture = item->valueForKey("picture");
    const std::string& name = item->valueForKey("name");
    const std::string itemId = id;
    // These four ids show only their name. Any other prize gets its count too, such as the name
    // followed by x 3 for a count of 3.
    const bool nameAlone = itemId == "p401" || itemId == "p402" || itemId == "p501" || itemId == "p502";
    const std::string text = nameAlone ? name : name + converToZRNumberAtlas(" x " + std::to_string(count));
    addSlot(slot, y, picture.empty() ? nullptr : picture.c_str(), text);
    if (picture.empty()) {
        // A rune: its stacked icon in the middle of the slot, when it has one.
        if (ZRRuneSprite* rune = ZRRuneSprite::create(itemId)) {
            rune->setScale(0.8f);
            rune->setPosition(eng::Point(slotX(slot) + 0.5f * slotSize_.width, y));
            container_->addChild(rune);
            slotIcons_.push_back(rune);
        }
    }
    // Only soldiers carry stars; other prizes are finished here.
    if (item->valueForKey("type") != "soldier")
        return;
    const int kind = item->intForKey("subType");
    const eng::Array* levels = ZRResourcesManager::getInstance()->getTroopsLevel();
    // A troop kind outside the research levels has no stars to show.
    if (!levels || kind < 1 || static_cast<std::size_t>(kind) > levels->count())
        return;
    // subType counts from 1 and the array from 0, so kind 3 reads entry 2. The check above keeps
    // the index in range, and an entry that is no Integer counts as level 0.
    const auto* level = dynamic_cast<const eng::Integer*>(levels->objectAtIndex(static_cast<std::size_t>(kind - 1)));
    if (ZRSoldierStar* stars = ZRSoldierStar::createWithCount(level ? level->value() : 0)) {
        stars->setAnchorPoint(eng::Point(0.5f, 0.5f));
        // 0.35 of the slot's height above its middle puts the stars near the upper edge, over the
        // icon.
        stars->setPosition(eng::Point(slotX(slot) + 0.5f * slotSize_.width, y + 0.35f * slotSize_.height));
        container_->addChild(stars);
    }
}

void ZRClanWarResultPanel::buildPlayerList(eng::Array* players, float top)
{
    const float s = interfaceScale();
    const float rowHeight = ZRWarReportTabelCell::PlayerHeight * s;
    const int count = players ? static_cast<int>(players->count()) : 0;
    playerList_ = eng::Node::create();
    // Anchored at its upper left corner, so the table hangs down from top. This works out through
    // the content size set at the end of the method.
    playerList_->setAnchorPoint(eng::Point(0, 1));
    playerList_->setPosition(eng::Point(0, top));
    // The first record is the bottom row.
    for (int k = 0; k < count; ++k) {
        ZRWarReportTabelCell* row = ZRWarReportTabelCell::createWithType(WAR_REPORT_ROW_PLAYER);
        if (!row)
            continue;
        // The row's place comes from k, not from the rows made so far, so a row that could not be
        // created leaves its space free and the others stay where they are.
        row->setPosition(eng::Point(0, rowHeight * static_cast<float>(k)));
        row->upsetView(dynamic_cast<ZRPlayerStrongholdDataSource*>(players->objectAtIndex(static_cast<std::size_t>(k))));
        playerList_->addChild(row);
    }
    const float rows = rowHeight * static_cast<float>(count);
    float separatorHeight = 0;
    if (ZRCarving* separator = ZRCarving::createWithCount(52)) {
        // Stands on top of the rows. Without it separatorHeight stays 0 and the column heads move
        // down by that much.
        separator->setPosition(eng::Point(20 * s, rows));
        separatorHeight = separator->getContentSize().height;
        playerList_->addChild(separator);
    }
    const float gap = 30 * s;
    const float y = rows + separatorHeight + gap;
    // x is in design units and is scaled below. An anchorX of 0 starts the text at x, as for the
    // name and the score; 0.5 centres the three counts on it.
    const struct {
        const char* text;
        float x;
        float anchorX;
    } heads[] = {{"昵称", 40, 0}, {"攻占", 330, 0.5f}, {"失守", 450, 0.5f}, {"救援", 560, 0.5f}, {"本轮积分", 660, 0}};
    float headHeight = 0;
    for (const auto& head : heads) {
        ZRShadowLabel* label = ZRShadowLabel::create(head.text, "Arial", 24 * s);
        label->setColor(Ink);
        label->setAnchorPoint(eng::Point(head.anchorX, 0.5f));
        label->setPosition(eng::Point(head.x * s, y));
        playerList_->addChild(label);
        headHeight = label->getContentSize().height;
    }
    // Needed before buildScrollView, which adds this height to the content. Rows of 180, a gap of
    // 30, a separator of 4 and heads of 28 would give 242.
    playerList_->setContentSize(eng::Size(800 * s, rows + gap + separatorHeight + headHeight));
    container_->addChild(playerList_);
}

void ZRClanWarResultPanel::buildScrollView(float barHeight)
{
    const float s = interfaceScale();
    // The bar and the 195 for the rewards are the same amounts that buildRewards added above the
    // table, so a change to either has to be made in both places.
    const eng::Size content(800 * s, barHeight + playerList_->getContentSize().height + 195 * s);
    container_->setContentSize(content);
    scrollView_ = ZRScrollView::createWithPriority(ScrollPriority);
    // The visible window is 500 high. Content 700 high starts at offset 500 - 700 = -200, which
    // shows its upper 500; shorter content gets a positive offset and still begins at the top
    // edge.
    scrollView_->setViewSize(eng::Size(800 * s, 500 * s));
    scrollView_->setContainer(container_);
    scrollView_->setContentSize(content);
    scrollView_->setPosition(eng::Point(20 * s, 20 * s));
    scrollView_->setDirection(eng::ScrollViewDirection::Vertical);
    scrollView_->setBounceable(false);
    scrollView_->setTouchEnabled(true);
    // The top of the content, the title bar and the rewards, shows first.
    scrollView_->setContentOffset(eng::Point(0, 500 * s - content.height), false);
    background_->addChild(scrollView_);
}

void ZRClanWarResultPanel::registerWithTouchDispatcher()
{
    // The panel swallows what it claims, and touchBegan claims every touch that reaches it, so
    // nothing behind it reacts while it is open.
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, TouchPriority, true);
}

bool ZRClanWarResultPanel::touchBegan(eng::Touch*)
{
    return true;
}

void ZRClanWarResultPanel::scrollViewDidScroll(eng::ScrollView*) {}

void ZRClanWarResultPanel::scrollViewDidZoom(eng::ScrollView*) {}

void ZRClanWarResultPanel::closeBtnClick(eng::Object*, unsigned)
{
    ZRTerrainDialogLayer* dialog = terrainScene_ ? terrainScene_->getDialogLayer() : nullptr;
    // Only a panel opened from the map, with a dialog layer at hand, asks before leaving. In all
    // other cases, including a missing scene, it just removes itself.
    if (from_ != CLAN_WAR_RESULT_FROM_MAP || !dialog) {
        removeFromParent();
        return;
    }
    DialogBuilder builder;
    builder.text = "公会战已结束，回到主城？";
    builder.target = uiLayer_;
    // Target and callback are set or null together. The panel stays in place while the question is
    // open, and the way home is the overlay's backBtnClick.
    builder.okCallback = uiLayer_ ? eng::controlSelector(&ZRTerrainUILayer::backBtnClick) : nullptr;
    dialog->showDialog(builder, nullptr, nullptr);
}
