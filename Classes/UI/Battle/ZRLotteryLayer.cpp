/*
 * Runs the draw as a chain of timed actions, one touch and one server reply. init builds the cards
 * and schedules turning them down and shuffling them; the end of the shuffle sets canDraw_, the
 * gate for touches. A tap on a card closes the gate, remembers the card in tappedBox_ and sends
 * the request. The reply either opens the gate again after a failure, or reveals the result and
 * schedules the layer's removal. boxes_ keeps the list order while the cards change places, so a
 * card's index says nothing about where it stands.
 */
#include "UI/Battle/ZRLotteryLayer.h"

#include <string>
#include <vector>

#include "Building/TechnologyConfigCache.h"
#include "Data/ZRJson.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "UI/Battle/ZRLotteryBox.h"
#include "UI/Battle/ZRPrizeRuneArt.h"
#include "UI/Kit/DialogParam.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "Widget/ZRGrayConvert.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/Touch.h"

namespace {

// With the final move each card makes 16 moves of 0.15 s, 2.4 s in all. Added to the 2 s face up
// and the 0.1 s pause, taps are accepted about 4.5 s after the start.
constexpr int ShuffleMoves = 15;
constexpr float MoveSeconds = 0.15f;
constexpr float RevealSeconds = 3;
constexpr int CodeSuccess = 200;
const char* const Sheet = "battle_end.plist";

// The hint's height is divided by this factor, so a smaller ratio puts the hint higher. For a
// panel 600 high, a ratio of 0.75 gives 210, 0.65 gives about 233 and 0.5 gives about 247. The
// bounds are exclusive: exactly 0.7 already takes 0.9.
float hintHeightFactor()
{
    const double ratio = VisibleArea::getAspectRatio();
    if (ratio > 0.7)
        return 1.0f;
    return ratio > 0.6 ? 0.9f : 0.85f;
}

// A reply whose code cannot be read counts as a failure, the same as a code other than 200.
bool isSuccess(const json_t& reply)
{
    int code = 0;
    return jsonReadInt(&reply, "code", code) && code == CodeSuccess;
}

// The prize list of the battle record; null when there is none.
const json_t* recordedPrizes()
{
    const json_t* prizes = ZRBattleUnitDataSource::getInstance()->getJiang();
    // A JSON null is a valid pointer in jansson, so it needs its own test to count as no list.
    return prizes && !json_is_null(prizes) ? prizes : nullptr;
}

} // namespace

ZRLotteryLayer* ZRLotteryLayer::create()
{
    auto* layer = new ZRLotteryLayer();
    return eng::autoreleasedOrNull(layer, layer->init());
}

ZRLotteryLayer::~ZRLotteryLayer()
{
    // Only a sheet this layer managed to load is removed again.
    if (sheetLoaded_)
        eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(Sheet);
}

bool ZRLotteryLayer::init()
{
    if (!eng::Layer::init())
        return false;
    setTouchPriority(TouchPriority);
    setTouchEnabled(true);
    canDraw_ = false;
    // Loaded before any sprite is made, since the sprites below look up their frames in the cache.
    // A failure does not end init: the panel and the card parts fall back to empty sprites and the
    // title is left out.
    sheetLoaded_ = eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(Sheet);
    if (!sheetLoaded_)
        eng::logError("ZRLotteryLayer: missing sprite sheet \"%s\"", Sheet);

    panel_ = eng::Sprite::createWithSpriteFrameName("bg_box1.png");
    if (!panel_)
        panel_ = eng::Sprite::create();
    const eng::Director* director = eng::Director::getInstance();
    panel_->setPosition(VisibleArea::center());
    // Scales the panel by the visible height over the frame height: 640 visible on a frame of 960
    // gives about 0.67. The cards are children of the panel and shrink with it.
    panel_->setScale(director->getVisibleSize().height / director->getFrameSize().height);
    addChild(panel_);
    const eng::Size& panelSize = panel_->getContentSize();
    if (eng::Sprite* title = eng::Sprite::createWithSpriteFrameName("lottery_title.png")) {
        title->setPosition(eng::Point(0.5f * panelSize.width, 0.88f * panelSize.height));
        panel_->addChild(title);
    }
    // Created before the early return below, so getBoxes gives an array even when there are no
    // prizes. The RetainPtr holds it beyond this call.
    boxes_.reset(eng::Array::createWithCapacity(PrizeCount));

    const json_t* prizes = recordedPrizes();
    // Without prizes the layer is still created, but hidden and without cards; no shuffle is
    // scheduled and canDraw_ stays false.
    if (!prizes) {
        setVisible(false);
        return true;
    }
    addBoxes(prizes);

    auto* hint = ZRShadowLabel::create("您可在以上奖品中抽取一张，作为您的奖励！", "Arial", 21);
    hint->setColor(eng::Color3B(0, 0, 0));
    hint->setPosition(eng::Point(0.7f * panelSize.width, 0.35f * panelSize.height / hintHeightFactor()));
    // The hint is a child of the layer, not of the panel, so the panel's scale does not apply to
    // it.
    addChild(hint);

    // The prizes can be seen for 2 s before they are turned down; the short pause lets the
    // face-down cards show before they start to move.
    runAction(eng::Sequence::create({
        eng::DelayTime::create(2),
        eng::CallFunc::create(this, eng::selector(&ZRLotteryLayer::setAllBoxUnknown)),
        eng::DelayTime::create(0.1f),
        eng::CallFunc::create(this, eng::selector(&ZRLotteryLayer::playBoxsAnimation)),
    }));
    return true;
}

void ZRLotteryLayer::addBoxes(const json_t* prizes)
{
    // A short list makes fewer cards: an entry that is not there is never read.
    const std::size_t count = json_is_array(prizes) ? json_array_size(prizes) : 0;
    if (count != PrizeCount)
        eng::logWarning("ZRLotteryLayer: the prize list holds %zu entries instead of %d", count, PrizeCount);
    const eng::Size& panelSize = panel_->getContentSize();
    // The loop stops at the shorter of the two lengths, so surplus entries are ignored.
    for (std::size_t i = 0; i < count && i < PrizeCount; ++i) {
        const json_t* prize = json_array_get(prizes, i);
        const char* itemId = jsonReadString(prize, "id");
        int amount = 0;
        jsonReadInt(prize, "cnt", amount);
        ZRLotteryBox* box = ZRLotteryBox::create();
        // Places the cards in a row at equal steps: on a panel 1000 wide they start at 80, 250,
        // 420, 590 and 760.
        box->setPosition(eng::Point(0.08f * panelSize.width + 0.17f * panelSize.width * static_cast<float>(i),
                                    0.425f * panelSize.height));
        showPrize(box, itemId ? itemId : "", amount);
        panel_->addChild(box);
        boxes_->addObject(box);
    }
}

void ZRLotteryLayer::showPrize(ZRLotteryBox* box, const char* itemId, int count)
{
    // The box stores the pointer, not a copy, so the text behind itemId has to outlive the card.
    box->setPrizeId(itemId);
    // Set before the item is looked up, so a prize missing from the configuration still shows its
    // count, with an empty name.
    box->getCountLabel()->setString("X " + std::to_string(count));
    eng::Dictionary* bag = TechnologyConfigCache::getInstance()->getBagConfigDict();
    eng::Dictionary* item = bag ? bag->dictionaryForKey(itemId) : nullptr;
    if (!item) {
        eng::logWarning("ZRLotteryLayer: the prize %s is not in the bag configuration", itemId);
        box->getNameLabel()->setString("");
        return;
    }
    if (item->valueForKey("type") == "rune") {
        box->setRunePic(itemId);
        box->getNameLabel()->setString(prizeRuneName(item->intForKey("rune_type")));
    }
    // A rune's picture is a list of layers, which reads as no picture.
    const std::string& picture = item->valueForKey("picture");
    if (!picture.empty()) {
        box->setPic(picture);
        box->getNameLabel()->setString(item->valueForKey("name"));
    }
}

void ZRLotteryLayer::setAllBoxUnknown()
{
    for (eng::Object* box : *boxes_)
        static_cast<ZRLotteryBox*>(box)->setStateUnKnown();
}

// Builds one long sequence for each card and starts them together. The 15 random moves may go to
// any card's place, even the same one twice or the card's own; only the final move is chosen so
// that no two cards end on one place.
void ZRLotteryLayer::playBoxsAnimation()
{
    // Every target is read now, before any card moves, so each lands on one of the slots.
    eng::RetainPtr<eng::Array> freeSlots(eng::Array::create());
    // The cards themselves stand for the slots, since each still stands on its own place while the
    // sequences are built.
    for (eng::Object* box : *boxes_)
        freeSlots->addObject(box);
    // With no cards this is not a usable index, but then the loop does not run and taps stay
    // closed.
    const std::size_t last = boxes_->count() - 1;
    for (std::size_t index = 0; index < boxes_->count(); ++index) {
        auto* box = static_cast<ZRLotteryBox*>(boxes_->objectAtIndex(index));
        std::vector<eng::FiniteTimeAction*> steps;
        auto addMove = [&](const eng::Point& target) {
            // CallFuncN hands the callback the node that runs the action, so one set of methods on
            // the layer serves all the cards.
            steps.push_back(eng::CallFuncN::create(this, eng::selector(&ZRLotteryLayer::setStateAnim)));
            steps.push_back(eng::MoveTo::create(MoveSeconds, target));
            steps.push_back(eng::CallFuncN::create(this, eng::selector(&ZRLotteryLayer::setStateUnKnown)));
        };
        for (int move = 0; move < ShuffleMoves; ++move)
            addMove(static_cast<eng::Node*>(boxes_->randomObject())->getPosition());
        eng::Object* slot = freeSlots->randomObject();
        addMove(static_cast<eng::Node*>(slot)->getPosition());
        // Taking the slot out of the list is what makes the final places unique: with five cards
        // the choices are 5, 4, 3, 2 and 1. The card itself is still held by boxes_.
        freeSlots->removeObject(slot);
        steps.push_back(eng::CallFuncN::create(this, eng::selector(&ZRLotteryLayer::setStateWenHao)));
        // All sequences have the same length, so one callback, on the last card, is enough to open
        // the draw once the cards have landed.
        if (index == last)
            steps.push_back(eng::CallFunc::create(this, eng::selector(&ZRLotteryLayer::setCanLottery)));
        box->runAction(eng::Sequence::create(steps));
    }
}

void ZRLotteryLayer::setStateAnim(eng::Node* box)
{
    static_cast<ZRLotteryBox*>(box)->setStateAnim();
}

void ZRLotteryLayer::setStateUnKnown(eng::Node* box)
{
    static_cast<ZRLotteryBox*>(box)->setStateUnKnown();
}

void ZRLotteryLayer::setStateWenHao(eng::Node* box)
{
    static_cast<ZRLotteryBox*>(box)->setStateWenHao();
}

void ZRLotteryLayer::setCanLottery()
{
    canDraw_ = true;
}

// Removal may release the last reference to the layer, so no member should be used after this
// call.
void ZRLotteryLayer::closeButtonClicked()
{
    removeFromParentAndCleanup(true);
}

bool ZRLotteryLayer::touchBegan(eng::Touch* touch)
{
    // Every touch is taken, so nothing under the draw is reached while it is shown.
    if (!canDraw_)
        return true;
    // The cards stand on the panel: the touch is tested where the panel is drawn.
    ZRLotteryBox* box = boxAt(panel_->convertToNodeSpace(touch->getLocation()));
    // A touch beside the cards, or a record without a positive fid, sends nothing and leaves the
    // draw open for another try.
    if (box && ZRBattleUnitDataSource::getInstance()->getfid() > 0) {
        // Closed before the request goes out, so further taps cannot send a second draw while the
        // reply is awaited. Only a failed reply opens it again.
        canDraw_ = false;
        tappedBox_ = box;
        sendDraw();
    }
    return true;
}

// The point is in panel coordinates, the same space as the boxes' positions. A box's position is
// its card's lower left corner: a card 100 by 140 at (250, 200) is hit by (300, 250). The name and
// count below the card do not count as part of it, and where areas overlap the first in list order
// wins.
ZRLotteryBox* ZRLotteryLayer::boxAt(const eng::Point& panelPoint) const
{
    for (eng::Object* object : *boxes_) {
        auto* box = static_cast<ZRLotteryBox*>(object);
        const eng::Size& card = box->getCard()->getContentSize();
        const eng::Rect area(box->getPosition().x, box->getPosition().y, card.width, card.height);
        if (area.intersectsRect(eng::Rect(panelPoint.x, panelPoint.y, 1, 1)))
            return box;
    }
    return nullptr;
}

void ZRLotteryLayer::sendDraw()
{
    ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    // The record decides which handler gets the draw; the request is otherwise the same for both
    // kinds of battle.
    auto* request = new ZRRequest(record->getisGroupBattle() ? "war.cwarHandler.openJiang" : "fb.fbHandler.openJiang");
    request->putInt("nodeid", record->getfid());
    request->setResponse(new ZRResponse(this, responseSelector(&ZRLotteryLayer::openJiangDataResult)));
    ZRNetworkService::getInstance()->send(request);
}

// On success the gate stays closed, so one layer gives at most one successful draw. The reply is
// read only during this call.
void ZRLotteryLayer::openJiangDataResult(json_t& reply)
{
    if (!isSuccess(reply)) {
        auto* param = new DialogParam();
        param->type = 2;
        param->text = "抽奖失败，请重试！如有问题请联系GM！";
        param->yesLabel = "确定";
        param->setTarget(this);
        // Without a popup layer there is nobody to hand the parameter to, so it is released here.
        if (ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance())
            popups->showDialog(param);
        else
            param->release();
        // Lets the player tap again; the next tap on a card replaces tappedBox_.
        canDraw_ = true;
        return;
    }
    const char* wonId = jsonReadString(json_object_get(&reply, "data"), "id");
    if (!wonId)
        eng::logWarning("ZRLotteryLayer: the draw reply names no prize");
    revealWonCard(wonId ? wonId : "");
    // Scheduled even when the reply names no prize, so the draw closes in that case too.
    runAction(eng::Sequence::create({
        eng::DelayTime::create(RevealSeconds),
        eng::CallFunc::create(this, eng::selector(&ZRLotteryLayer::closeButtonClicked)),
    }));
}

// When no card carries the won id, nothing is swapped and no card flashes; all are turned up grey.
void ZRLotteryLayer::revealWonCard(const char* wonId)
{
    // The tapped place holds one card: the first card of the prize won moves there.
    ZRLotteryBox* won = nullptr;
    for (eng::Object* object : *boxes_) {
        auto* box = static_cast<ZRLotteryBox*>(object);
        // Compares the text, not the pointers: one id comes from the reply, the other from the
        // recorded prize list.
        if (std::string(box->getPrizeId()) == wonId) {
            won = box;
            break;
        }
    }
    if (won && tappedBox_) {
        // The two cards trade places: with the won card at x 80 and the tapped one at 420, the won
        // card ends at 420 and the tapped one at 80. If the player tapped the won card itself, the
        // swap changes nothing.
        const eng::Point wonPlace = won->getPosition();
        won->setPosition(tappedBox_->getPosition());
        tappedBox_->setPosition(wonPlace);
        won->setStateFlash();
        // Taken out so that the loop below does not reset its flash and grey it. The panel still
        // holds the card as a child, so it stays on screen.
        boxes_->removeObject(won);
    }
    for (eng::Object* object : *boxes_) {
        auto* box = static_cast<ZRLotteryBox*>(object);
        box->setStateNormal();
        _gray_convert(box->getCard());
        _gray_convert(box->getPicture());
        if (eng::Node* icon = box->getRuneIcon())
            gray_convert(icon);
    }
}
