/*
 * Shows a modal report of the raids suffered while the player was away. Creating the panel puts up
 * a dimmed layer that holds back touches and at once requests the battle log; the visible content
 * is built only when a good reply arrives. The reply's list is copied into list_, and the table
 * rows and the score are both read from it, limited by the raid count given at creation. A refused
 * reply or a missing background closes the panel with a toast, otherwise the confirm button closes
 * it. The copy must therefore be in place before the content is built.
 */
#include "UI/Home/ZRAttackedTips.h"

#include <cstdio>

#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Data/ZRNumberAtlas.h"
#include "Data/ZRTimeConvert.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Home/AttackedTipsCell.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Log.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

constexpr int kReplyOk = 200;
constexpr int kBattleLog = 1;
constexpr float kDesignHeight = 768;
constexpr const char* kHeadFont = "Arial-BoldMT";
constexpr float kHeadFontSize = 30;
constexpr const char* kTitle = "“首领,你不在线! 我们的城镇被袭击了！”";
constexpr const char* kRefusedText = "战报获取失败，请稍后再试";
constexpr const char* kGainAtlas = "number/number_6.png";
constexpr const char* kLossAtlas = "number/number_8.png";

const eng::Color3B kHeadColour(62, 44, 14);

// Turns fractions of a size into a point, so the layout below follows the background picture's
// dimensions.
eng::Point at(const eng::Size& size, float x, float y)
{
    return eng::Point(size.width * x, size.height * y);
}

ZRShadowLabel* headLabel(const char* text)
{
    ZRShadowLabel* label = ZRShadowLabel::create(text, kHeadFont, kHeadFontSize);
    label->setColor(kHeadColour);
    label->setAnchorPoint(eng::Point(0, 0.5f));
    return label;
}

} // namespace

ZRAttackedTips* ZRAttackedTips::create(int count)
{
    // The new object's own reference is handed to the autorelease pool, so the caller has to add
    // the panel to a parent to keep it alive.
    auto* tips = new ZRAttackedTips();
    tips->init(count);
    tips->autorelease();
    return tips;
}

ZRAttackedTips::~ZRAttackedTips()
{
    // list_ stays null when no good reply came, and otherwise holds a reference that belongs to
    // this panel.
    if (list_)
        json_decref(list_);
}

bool ZRAttackedTips::init(int count)
{
    count_ = count;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    // Black at an alpha of 100 out of 255, about 39 percent, so the base stays visible behind the
    // panel while the reply is awaited.
    eng::LayerColor::initWithColor(eng::Color4B(0, 0, 0, 100), window.width, window.height);
    setTouchEnabled(true);
    // count_ must be set before this, because the reply leads to buildContent, which uses it for
    // the rows and the score.
    sendListRequest();
    return true;
}

void ZRAttackedTips::sendListRequest()
{
    auto* request = new ZRRequest("player.msgHandler.list");
    request->putInt("type", kBattleLog);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRAttackedTips::resultOfAttackedList)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRAttackedTips::registerWithTouchDispatcher()
{
    // The last argument makes the panel swallow the touches it claims, and touchBegan claims every
    // one. Together they keep touches from reaching listeners that come later in priority.
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

bool ZRAttackedTips::touchBegan(eng::Touch* /*touch*/)
{
    return true;
}

// --- The reply ------------------------------------------------------------------------------

void ZRAttackedTips::resultOfAttackedList(json_t& reply)
{
    int code = 0;
    // The list is still owned by the reply. A missing list gives null, which json_is_array
    // rejects, so one test covers a bad code, a missing list and a list of the wrong type.
    const json_t* list = json_object_get(&reply, "list");
    if (!jsonReadInt(&reply, "code", code) || code != kReplyOk || !json_is_array(list)) {
        eng::logWarning("ZRAttackedTips: the battle log was refused (code %d)", code);
        closeWithToast();
        return;
    }
    if (list_)
        json_decref(list_);
    // A deep copy, because the table asks for rows while the player scrolls, long after this call
    // has returned. The previous copy is released first so that it does not leak.
    list_ = json_deep_copy(list);
    buildContent();
}

void ZRAttackedTips::closeWithToast()
{
    showTips(kRefusedText);
    // Removal can drop the last reference to the panel, so callers return at once and touch no
    // member afterwards.
    removeFromParentAndCleanup(true);
}

void ZRAttackedTips::buildContent()
{
    eng::Sprite* background = eng::Sprite::createWithSpriteFrameName("bg_box3.jpg");
    if (!background) {
        eng::logError("ZRAttackedTips: missing picture \"bg_box3.jpg\"");
        closeWithToast();
        return;
    }
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    background->setPosition(eng::Point(window.width / 2, window.height / 2));
    // Only the background is scaled. Everything else is its child and is placed by its unscaled
    // size, so it all shrinks or grows together: a visible height of 640 gives 640 / 768, about
    // 0.83.
    background->setScale(VisibleArea::getVisibleRect().size.height / kDesignHeight);
    addChild(background);
    const eng::Size size = background->getContentSize();

    if (eng::Sprite* soldier = eng::Sprite::createWithSpriteFrameName("soldier_b8.png")) {
        soldier->setPosition(at(size, 0.15f, 0.6f));
        soldier->setScale(1.5f);
        background->addChild(soldier);
    }
    if (eng::LabelBMFont* title = eng::LabelBMFont::create(kTitle, "fonts/font_24_building_soldier.fnt")) {
        title->setScale(1.2f);
        title->setAnchorPoint(eng::Point(0, 0.5f));
        title->setPosition(at(size, 0.25f, 0.915f));
        background->addChild(title);
    }
    ZRShadowLabel* enemies = headLabel("敌军");
    enemies->setPosition(at(size, 0.43f, 0.765f));
    background->addChild(enemies);
    ZRShadowLabel* when = headLabel("袭击时间");
    when->setPosition(at(size, 0.73f, 0.765f));
    background->addChild(when);
    for (float y : {0.715f, 0.27f}) {
        if (ZRCarving* divider = ZRCarving::createWithCount(30)) {
            divider->setAnchorPoint(eng::Point(0, 0.5f));
            divider->setPosition(at(size, 0.4f, y));
            background->addChild(divider);
        }
    }

    // The panel is both the data source and the delegate of the table. The table and the confirm
    // button get touch priorities of their own, since the panel itself takes every touch offered
    // to it.
    table_ = ZRTableView::create(this, eng::Size(size.width * 0.7f, size.height * 0.4f), kTouchPriority);
    table_->setDirection(eng::ScrollViewDirection::Vertical);
    table_->setDelegate(this);
    table_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    table_->setPosition(at(size, 0.43f, 0.305f));
    background->addChild(table_);
    // Comes after the direction, delegate and fill order are set, because loading asks this class
    // for the row count, sizes and cells with those settings in force.
    table_->reloadData();

    ZRShadowLabel* score = headLabel("得分:");
    score->setPosition(at(size, 0.43f, 0.16f));
    background->addChild(score);
    createScoreLabel();
    // createScoreLabel leaves the pointer null when the atlas cannot be loaded; the panel then
    // appears without a figure.
    if (scoreLabel_) {
        scoreLabel_->setScale(0.85f);
        scoreLabel_->setAnchorPoint(eng::Point(0, 0.5f));
        scoreLabel_->setPosition(at(size, 0.53f, 0.16f));
        background->addChild(scoreLabel_);
    }

    if (ZRButton* confirm = ZRButton::createWithImageAndSmallLabel("btn_box2_green.png", "知道了")) {
        confirm->setTouchPriority(kButtonTouchPriority);
        confirm->setAnchorPoint(eng::Point(1, 0.5f));
        // The anchor is on the right edge, so the button ends here and grows to the left: on a
        // background 1000 wide its right edge is at 880.
        confirm->setPosition(eng::Point(size.width * 0.6f + 280, size.height * 0.16f));
        confirm->setOnClickListener(this, eng::controlSelector(&ZRAttackedTips::onConfrimBtnClick));
        background->addChild(confirm);
    }
}

void ZRAttackedTips::createScoreLabel()
{
    // A total of 35 gives "-35" in the loss digits, -12 gives "+12" and 0 gives "+0", both in the
    // gain digits. The sign and the atlas are chosen by the same test and must stay in step.
    const long long total = honourTaken();
    char text[32];
    // Honour taken is honour lost: a loss shows as a minus, none or a gain as a plus.
    if (total <= 0)
        std::snprintf(text, sizeof text, "+%lld", -total);
    else
        std::snprintf(text, sizeof text, "%lld", -total);
    // LabelAtlas picks a glyph by its distance from the start character, here ',', so the text
    // goes through converToZRNumberAtlas first. Each glyph is 23 by 40.
    scoreLabel_ = eng::LabelAtlas::create(converToZRNumberAtlas(text), total <= 0 ? kGainAtlas : kLossAtlas, 23, 40, ',');
    if (!scoreLabel_)
        eng::logError("ZRAttackedTips: missing digit atlas for the score");
}

void ZRAttackedTips::onConfrimBtnClick(eng::Object* /*sender*/, unsigned /*event*/)
{
    removeFromParentAndCleanup(true);
}

// --- Rows -----------------------------------------------------------------------------------

const json_t* ZRAttackedTips::entryAt(unsigned index) const
{
    // Null before the reply and for an index past the end of the list, so callers must accept
    // null.
    return list_ ? json_array_get(list_, index) : nullptr;
}

std::string ZRAttackedTips::attackerAt(unsigned index) const
{
    // json_object_get returns null for a null object, so a missing entry or field passes down the
    // chain and ends as an empty name.
    const json_t* data = json_object_get(entryAt(index), "data");
    const char* name = jsonReadString(json_object_get(data, "user"), "name");
    return name ? name : "";
}

std::string ZRAttackedTips::timeTextAt(unsigned index) const
{
    const json_t* entry = entryAt(index);
    if (!entry)
        return "";
    // An entry without a readable pass_time counts as 0 seconds. The suffix means "ago".
    int seconds = 0;
    jsonReadInt(entry, "pass_time", seconds);
    return timeConvert(seconds, 2) + "前";
}

long long ZRAttackedTips::honourTaken() const
{
    // Summed in long long so that many int values cannot overflow. The loop covers the same
    // indices as the table's rows, so the score matches the raids listed; entries without a
    // readable srank add nothing.
    long long total = 0;
    for (unsigned index = 0; index < static_cast<unsigned>(count_ > 0 ? count_ : 0); ++index) {
        const json_t* stat = json_object_get(json_object_get(entryAt(index), "data"), "statInfo");
        int honour = 0;
        if (jsonReadInt(stat, "srank", honour))
            total += honour;
    }
    return total;
}

eng::Size ZRAttackedTips::cellSizeForTable(eng::TableView* /*table*/)
{
    return eng::Size(AttackedTipsCell::kRowWidth, AttackedTipsCell::kRowHeight);
}

eng::TableViewCell* ZRAttackedTips::tableCellAtIndex(eng::TableView* table, unsigned idx)
{
    // A cell that scrolled out of view is used again if there is one; the cast of a null stays
    // null and leads to a new cell. Both texts are set either way, so nothing of the former row
    // remains.
    auto* cell = dynamic_cast<AttackedTipsCell*>(table->dequeueCell());
    if (!cell)
        cell = AttackedTipsCell::create();
    cell->setItem(attackerAt(idx), timeTextAt(idx));
    return cell;
}

unsigned ZRAttackedTips::numberOfCellsInTableView(eng::TableView* /*table*/)
{
    // The number of raids decides, not the length of the list: with 3 raids and a log of 10
    // entries only the first 3 are shown. A negative count gives no rows instead of a huge
    // unsigned number.
    return count_ > 0 ? static_cast<unsigned>(count_) : 0;
}

// Rows are for reading only, so a tap on one does nothing.
void ZRAttackedTips::tableCellTouched(eng::TableView* /*table*/, eng::TableViewCell* /*cell*/) {}

void ZRAttackedTips::scrollViewDidScroll(eng::ScrollView* /*view*/) {}

void ZRAttackedTips::scrollViewDidZoom(eng::ScrollView* /*view*/) {}
