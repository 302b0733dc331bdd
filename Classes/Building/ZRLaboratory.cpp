/*
 * Runs the troop research of the laboratory: it offers the kinds in a panel, checks and pays for a
 * research, counts its time down and raises the troop's level at the end. A tap on an item leads
 * through onExperimentApply to the soldier panel, whose confirm button calls soldierUpgrade, and
 * both ways of paying end in commitSoldierUpgrade. The kind, the time left and the total are
 * shared by the clock, the progress bar and the panel, so they are set before any of these is
 * refreshed. A restored research needs init, initData and reload in that order. The local state
 * moves on without waiting for the server's reply.
 */
#include "Building/ZRLaboratory.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "Data/ZRCommon.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Role/ZRRoleConfigCache.h"
#include "UI/Buildings/ZRLaboratoryProperty.h"
#include "UI/Buildings/ZRSoldierPanel.h"
#include "UI/Kit/DialogParam.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLabelBMTimer.h"
#include "Widget/ZRLongTouchButton.h"
#include "Widget/ZRTroopItem.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Value.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr const char* kDefendChangedTag = "NOTIFCATION_TAG_TECHNOLOGY_DEFEND_CHANGED";
constexpr const char* kResearchRoute = "building.buildHandler.research";
constexpr const char* kBuyElixirRoute = "player.playerHandler.reachTo";
constexpr const char* kFinishByGemRoute = "building.buildHandler.finishByGem";
constexpr const char* kBoldFont = "Arial-BoldMT";
// The bounds of the kinds that can be researched. Loops cast every number between them to a kind,
// and a running kind below the first counts as no research.
constexpr int kFirstKind = ZR_ROLE_INFANTRY;
constexpr int kLastKind = ZR_ROLE_WAR_LORD;
// Compared with the kind's own number, not with a count of items placed: the item of kind 5 ends
// the first row.
constexpr int kItemsPerRow = 5;

const eng::Color3B kBrown(62, 44, 14);

eng::Scheduler& scheduler()
{
    return eng::Director::getInstance()->getScheduler();
}

ZRResourcesManager& store()
{
    return *ZRResourcesManager::getInstance();
}

std::string levelEntryKey(int level)
{
    return "level_" + std::to_string(level);
}

// The "property_level" table of a kind in its configuration at a level; null (logged) when
// the kind has none.
const eng::Dictionary* researchLevels(ZR_ROLE_TYPE kind, int level)
{
    const eng::Dictionary* config = ZRRoleConfigCache::getInstance()->getRoleConfigDict(kind, level);
    const eng::Dictionary* levels = config ? config->dictionaryForKey("property_level") : nullptr;
    if (!levels)
        eng::logError("ZRLaboratory: no research levels for troop kind %d", static_cast<int>(kind));
    return levels;
}

// A level's own research entry; null when the table has none.
const eng::Dictionary* researchEntry(ZR_ROLE_TYPE kind, int level)
{
    const eng::Dictionary* levels = researchLevels(kind, level);
    return levels ? levels->dictionaryForKey(levelEntryKey(level)) : nullptr;
}

// A missing entry gives 0 and a negative number is raised to 0, so costs can be cast to unsigned
// and hours never make a negative time.
int nonNegative(const eng::Dictionary* entry, const char* key)
{
    return entry ? std::max(0, entry->intForKey(key)) : 0;
}

// Whole hours to seconds, saturating instead of wrapping on damaged configuration.
int hoursToSeconds(int hours)
{
    // 2 hours give 7200. The largest count that still fits is 596523 hours, 2147482800 seconds;
    // from 596524 on the result is INT_MAX.
    return static_cast<int>(std::min<long long>(static_cast<long long>(hours) * 3600, INT_MAX));
}

eng::LabelTTF* brownLabel(const char* text, float size)
{
    eng::LabelTTF* label = eng::LabelTTF::create(text, kBoldFont, size);
    label->setColor(kBrown);
    return label;
}

} // namespace

ZRLaboratory* ZRLaboratory::createLaboratory()
{
    auto* laboratory = new ZRLaboratory();
    laboratory->setTypeCode(ZR_BUILDING_LABORATORY);
    laboratory->autorelease();
    return laboratory;
}

ZRLaboratory::~ZRLaboratory()
{
    // A laboratory that never reached a scene was never cleared up; the centre does not retain.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    scheduler().unschedule(eng::selector(&ZRLaboratory::countDown), this);
    // Its research buttons may outlive it in a panel still open.
    ZRLongTouchButton::forgetTarget(this);
}

void ZRLaboratory::clearUp()
{
    // The base takes every observation and timer of the building, the clock included.
    ZRMapBuilding::clearUp();
    experimentPanel_.reset();
}

// ---- data ---------------------------------------------------------------------------------

bool ZRLaboratory::init(eng::Dictionary* entry, int32_t level)
{
    // The code below runs even if the base init fails; its result is only passed on. The research
    // fields are cleared here, so initData has to come after init or a restored research would be
    // lost.
    const bool read = ZRMapBuilding::init(entry, level);
    setTypeCode(ZR_BUILDING_LABORATORY);
    const eng::Point anchor(0.5f, 0.35f);
    for (eng::Node* node : {getGroundNode(), getShadowNode(), getBodyNode()}) {
        if (node)
            node->setAnchorPoint(anchor);
    }
    remainingTime_ = 0;
    researchKind_ = kIdleKind;
    return read;
}

void ZRLaboratory::initData(const json_t& record)
{
    ZRMapBuilding::initData(record);
    if (json_typeof(&record) != JSON_OBJECT)
        return;
    const json_t* tech = json_object_get(&record, "tech");
    if (!tech)
        return;
    // Without "tech" the kind stays as init left it. A value that is no string, or an unknown
    // code, ends as ZR_ROLE_NONE and is logged.
    researchKind_ = json_is_string(tech) ? soldierTypeOfServerToClient(json_string_value(tech)) : ZR_ROLE_NONE;
    if (researchKind_ == ZR_ROLE_NONE)
        eng::logError("ZRLaboratory: \"tech\" names no troop code s01 to s10");
    // The kind is kept in every scene, but the time left and the total are worked out only at
    // home, the one scene where reload starts the clock.
    if (sceneState() != ZR_MAP_SCENE_STATE_HOME || researchKind_ < kFirstKind)
        return;
    const auto kind = static_cast<ZR_ROLE_TYPE>(researchKind_);
    remainingTime_ = static_cast<int>(getRestTime());
    // The running research leads to the next level: its length is that level's.
    researchTotal_ = getTroopUpgradeTime(kind, troopLevel(kind) + 1);
}

void ZRLaboratory::readTechnologyHitPoints()
{
    applyDefendHitPointsOf("laboratory");
}

void ZRLaboratory::observeDefendTechnology()
{
    eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&ZRMapBuilding::onTechnologyChanged),
                                                       kDefendChangedTag);
}

void ZRLaboratory::reload(ZR_MAP_SCENE_STATE state)
{
    ZRMapBuilding::reload(state);
    observeDefendTechnology();
    readTechnologyHitPoints();
    // The clock uses the time left and the total from initData, so the record has to be read
    // before this. A ruined laboratory, or one that is not researching, starts no clock.
    if (state == ZR_MAP_SCENE_STATE_HOME && !getRuinFlag() && getBuildingState() == ZR_MAP_BUILDING_STATE_RESEARCHING)
        startCountDown();
}

void ZRLaboratory::updateTechnology()
{
    // The observation stays: every later defend research must reach the hit points too.
    ZRMapBuilding::updateTechnology();
    readTechnologyHitPoints();
}

// Level of a kind in the player's list, where kind 1 stands at index 0. A kind outside the list,
// an entry that is no integer and a level of 0 or less all give 1, so callers can always add 1 for
// the next level.
int ZRLaboratory::troopLevel(ZR_ROLE_TYPE kind)
{
    const eng::Array* levels = store().getTroopsLevel();
    const int index = static_cast<int>(kind) - 1;
    if (index < 0 || static_cast<std::size_t>(index) >= levels->count())
        return 1;
    const auto* level = dynamic_cast<const eng::Integer*>(levels->objectAtIndex(static_cast<std::size_t>(index)));
    return level && level->value() > 0 ? level->value() : 1;
}

int ZRLaboratory::getTroopUpgradeTime(ZR_ROLE_TYPE kind, int level)
{
    return hoursToSeconds(nonNegative(researchEntry(kind, level), "upgrade_hour"));
}

int ZRLaboratory::getTroopUpgradeEnergy(ZR_ROLE_TYPE kind, int level)
{
    return nonNegative(researchEntry(kind, level), "upgrade_cost");
}

// ---- menu, badge and the standard panels --------------------------------------------------

int ZRLaboratory::onCreateBuildingMenu()
{
    int menu = ZRMapBuilding::onCreateBuildingMenu();
    const ZRMapBuildingState state = getBuildingState();
    // Research is offered while one is running too, since the same panel then shows the time left
    // and the button to finish at once.
    if (sceneState() == ZR_MAP_SCENE_STATE_HOME &&
        (state == ZR_MAP_BUILDING_STATE_IDLE || state == ZR_MAP_BUILDING_STATE_RESEARCHING))
        menu |= ZR_BUILDING_MENU_RESEARCH;
    return menu;
}

void ZRLaboratory::showBuildingState()
{
    if (sceneState() != ZR_MAP_SCENE_STATE_HOME || getBuildingState() != ZR_MAP_BUILDING_STATE_IDLE)
        return;
    showStateBadge("训练");
}

ZRMediumBasePanel* ZRLaboratory::onCreateInfoPanel()
{
    return withStatistics(ZRMapBuilding::onCreateInfoPanel(), &ZRLaboratoryProperty::initWithLaboratory, this, false);
}

ZRMediumBasePanel* ZRLaboratory::onCreateUpdateConfirmPanel()
{
    ZRMediumBasePanel* panel = ZRMapBuilding::onCreateUpdateConfirmPanel();
    if (panel)
        panel->setBuilding(this);
    return withStatistics(panel, &ZRLaboratoryProperty::initWithLaboratory, this, true);
}

void ZRLaboratory::onCloseBuildingPanel()
{
    ZRMapBuilding::onCloseBuildingPanel();
    // From here on itemOfKind finds nothing and refreshUpgradingArea returns at once, so a
    // research that ends with the panel closed still raises the level without touching any item.
    experimentPanel_.reset();
}

// ---- the research panel -------------------------------------------------------------------

eng::Layer* ZRLaboratory::onCreateExperimentPanel()
{
    ZRMediumBasePanel* panel = ZRMediumBasePanel::create();
    if (!panel)
        return nullptr;
    panel->setBuilding(this);
    panel->setTitle("黑暗实验室");
    eng::Layer* content = panel->getContentLayer();
    // The content layer is kept, not the panel, because the items and the research area are its
    // direct children and are looked up there by tag.
    experimentPanel_.reset(content);

    const int height = static_cast<int>(content->getContentSize().height);
    const int rowStart = static_cast<int>(panel->getContentSize().width * 0.162f);
    float x = static_cast<float>(rowStart);
    // Whole pixels: a content height of 400 gives 400 - 4 * 20 = 320 for the first row.
    float y = static_cast<float>(height - 4 * static_cast<int>(height * 0.05f));
    for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
        ZRTroopItem* item = ZRTroopItem::createWithSolider(static_cast<ZR_ROLE_TYPE>(kind), ZRTroopItem::MODE_RESEARCH);
        if (!item)
            continue;
        item->setPosition(eng::Point(x, y));
        wireItem(item, static_cast<ZR_ROLE_TYPE>(kind));
        item->setCommitSelector(this, static_cast<ZRLongTouchButton::CommitSelector>(&ZRLaboratory::onExperimentApply));
        // The tag is the kind, which is how itemOfKind finds the item again. The research area is
        // a child of the same layer, so kUpgradingAreaTag must stay outside the range of kinds.
        content->addChild(item, 0, kind);
        x = static_cast<float>(static_cast<int>(x + item->getContentSize().width));
        if (kind == kItemsPerRow) {
            y -= item->getContentSize().height;
            x = static_cast<float>(rowStart);
        }
    }
    // Both calls need experimentPanel_ and the items in place, so they come last.
    checkUpgradeAvailable();
    refreshUpgradingArea();
    return panel;
}

// Ties an item and its info button to a kind and to this laboratory. The handlers know the kind
// from the tag alone, so this is repeated after an item is initialised again, as
// troopUpgradeComplete does.
void ZRLaboratory::wireItem(ZRTroopItem* item, ZR_ROLE_TYPE kind)
{
    item->setTag(kind);
    item->setUserData(this);
    if (ZRButton* info = item->getInfoBtn())
        info->setTag(kind);
    item->setInfoBtnSelector(this, eng::controlSelector(&ZRLaboratory::onInfoBtnClick));
}

ZRTroopItem* ZRLaboratory::itemOfKind(int kind) const
{
    return experimentPanel_ ? dynamic_cast<ZRTroopItem*>(experimentPanel_->getChildByTag(kind)) : nullptr;
}

// Greys the items whose required level is above the laboratory's and the one being researched. It
// never takes the grey away: the item of a finished kind is initialised anew before this runs
// again.
void ZRLaboratory::checkUpgradeAvailable()
{
    for (int kind = kFirstKind; kind <= kLastKind; ++kind) {
        ZRTroopItem* item = itemOfKind(kind);
        if (item && (getLevel() < item->getRequiredLabLevel() || kind == researchKind_))
            item->setGray();
    }
}

void ZRLaboratory::refreshUpgradingArea()
{
    if (!experimentPanel_)
        return;
    eng::Layer* content = experimentPanel_.get();
    // The old area goes first, so that repeated refreshes do not stack areas and the new one
    // always matches the current research.
    content->removeChildByTag(kUpgradingAreaTag, true);
    const eng::Size contentSize = content->getContentSize();
    eng::Layer* area = eng::Layer::create();
    // A layer ignores its anchor point when positioned unless told otherwise; with the anchor at
    // the middle of the lower edge, the area stands centred just above the panel's bottom.
    area->ignoreAnchorPointForPosition(false);
    area->setContentSize(eng::Size(0.84f * contentSize.width, 0.3f * contentSize.height));
    area->setAnchorPoint(eng::Point(0.5f, 0.0f));
    area->setPosition(eng::Point(0.5f * contentSize.width, 8.0f * interfaceScale()));
    content->addChild(area, 0, kUpgradingAreaTag);

    const eng::Size size = area->getContentSize();
    // Centres of the four ornaments as fractions of the area's size, not pixels.
    const eng::Point carvings[] = {{0.05f, 0.9f}, {0.65f, 0.9f}, {0.05f, 0.2f}, {0.65f, 0.2f}};
    for (const eng::Point& at : carvings) {
        if (ZRCarving* carving = ZRCarving::createWithCount(14)) {
            carving->setAnchorPoint(eng::Point(0.5f, 0.5f));
            carving->setPosition(eng::Point(at.x * size.width, at.y * size.height));
            area->addChild(carving);
        }
    }
    if (researchKind_ < kFirstKind) {
        eng::LabelTTF* prompt = brownLabel("请选择要升级的兵种", 24.0f * interfaceScale());
        prompt->setPosition(eng::Point(0.5f * size.width, 0.5f * size.height));
        area->addChild(prompt);
        return;
    }
    addResearchArea(area);
}

// Fills the area for a running research: the pulsing troop picture, the time left and the button
// to finish with gems. It reads researchKind_ and remainingTime_ once, so both must be set before
// the area is built. A missing picture is logged and the rest still appears; without a button
// image the price is left out too.
void ZRLaboratory::addResearchArea(eng::Layer* area)
{
    const eng::Size size = area->getContentSize();
    const float scale = interfaceScale();
    char picture[32];
    // Kind 3 gives "soldier_s3.png", without a leading zero.
    std::snprintf(picture, sizeof picture, "soldier_s%d.png", researchKind_);
    if (eng::Sprite* troop = eng::Sprite::createWithSpriteFrameName(picture)) {
        troop->setPosition(eng::Point(0.5f * size.width, 0.5f * size.height));
        // Half a second to dark and half a second back to full colour, repeated until the picture
        // is removed with the area.
        troop->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::TintTo::create(0.5f, 64, 64, 64), eng::TintTo::create(0.5f, 255, 255, 255)})));
        area->addChild(troop);
    } else {
        eng::logError("ZRLaboratory: no picture \"%s\"", picture);
    }

    eng::LabelTTF* total = brownLabel("总时间", 19.0f * scale);
    total->setAnchorPoint(eng::Point(0.0f, 0.5f));
    total->setPosition(eng::Point(0.05f * size.width, 0.5f * size.height));
    area->addChild(total);
    if (ZRLabelBMTimer* timer = ZRLabelBMTimer::create("fonts/font_24_building_soldier.fnt")) {
        timer->setAnchorPoint(eng::Point(0.0f, 0.5f));
        timer->setPosition(eng::Point(0.16f * size.width, 0.5f * size.height));
        // The label counts by itself from this value; countDown keeps the laboratory's own time
        // and does not write to it.
        timer->startCountDown(remainingTime_);
        area->addChild(timer);
    }
    eng::LabelTTF* quick = brownLabel("快速完成", 19.0f * scale);
    quick->setPosition(eng::Point(0.7f * size.width, 0.5f * size.height));
    area->addChild(quick);

    ZRButton* button = ZRButton::createWithImage("btn_box2_green.png", 0.8f);
    if (!button)
        return;
    button->setPosition(eng::Point(0.9f * size.width, 0.5f * size.height));
    button->setOnClickListener(this, eng::controlSelector(&ZRLaboratory::onQuickFinishBtnClick));
    area->addChild(button);
    const eng::Size buttonSize = button->getContentSize();
    if (eng::Sprite* gem = eng::Sprite::createWithSpriteFrameName("icon_gem_b.png")) {
        gem->setPosition(eng::Point(0.3f * buttonSize.width, 0.5f * buttonSize.height));
        gem->setScale(0.6f);
        button->addChild(gem);
    }
    // The price of the time left when the area was built; the clock does not change it.
    const int price = ZRResourcesManager::conversionTimeToDiamond(remainingTime_);
    eng::LabelTTF* priceLabel = eng::LabelTTF::create(std::to_string(price), kBoldFont, 24.0f * scale);
    priceLabel->setAnchorPoint(eng::Point(0.5f, 0.5f));
    priceLabel->setPosition(eng::Point(0.64f * buttonSize.width, 0.5f * buttonSize.height));
    button->addChild(priceLabel, 0, kGemPriceTag);
}

void ZRLaboratory::onInfoBtnClick(eng::Object* button, unsigned)
{
    auto* node = dynamic_cast<eng::Node*>(button);
    ZRSoldierPanel* panel = node ? ZRSoldierPanel::create(this) : nullptr;
    if (!panel)
        return;
    // The tag is the kind that wireItem put on the info button.
    panel->setSoldier(static_cast<ZR_ROLE_TYPE>(node->getTag()));
    ZRPopupPanelLayer::getInstance()->showBuildingPanel(panel);
}

// Opens the soldier panel in upgrade mode for the tapped kind. Nothing is paid or started here;
// the confirm button leads to soldierUpgrade, which makes the checks of cost and laboratory level.
void ZRLaboratory::onExperimentApply(eng::Object* item, int)
{
    auto* node = dynamic_cast<eng::Node*>(item);
    if (!node || node->getTag() < kFirstKind || node->getTag() > kLastKind)
        return;
    const auto kind = static_cast<ZR_ROLE_TYPE>(node->getTag());
    const int level = troopLevel(kind);
    const eng::Dictionary* levels = researchLevels(kind, level);
    if (!levels)
        return;
    // The number of entries in the level table is the highest level: with 6 entries a troop at
    // level 6 is refused and one at level 5 may go on.
    if (level >= static_cast<int>(levels->count())) {
        showTips("已经是最高等级了");
        return;
    }
    ZRSoldierPanel* panel = ZRSoldierPanel::create(this);
    if (!panel)
        return;
    panel->setUpgrade(true);
    panel->setSoldier(kind);
    panel->addConfirmBtn(this, eng::controlSelector(&ZRLaboratory::soldierUpgrade), nullptr);
    ZRPopupPanelLayer::getInstance()->showBuildingPanel(panel);
}

// ---- starting a research ------------------------------------------------------------------

void ZRLaboratory::soldierUpgrade(eng::Object* button, unsigned)
{
    auto* node = dynamic_cast<eng::Node*>(button);
    if (!node || node->getTag() < kFirstKind || node->getTag() > kLastKind)
        return;
    const auto kind = static_cast<ZR_ROLE_TYPE>(node->getTag());
    const int nextLevel = troopLevel(kind) + 1;
    const eng::Dictionary* next = researchEntry(kind, nextLevel);
    if (!next) {
        showTips("已经是最高等级了");
        return;
    }
    const int seconds = hoursToSeconds(nonNegative(next, "upgrade_hour"));
    const int costType = next->intForKey("cost_type");
    const int cost = nonNegative(next, "upgrade_cost");
    const unsigned price = static_cast<unsigned>(cost);
    ZRResourcesManager& player = store();

    // One research at a time: this also stops a confirm button pressed while another kind is
    // running.
    if (researchKind_ >= kFirstKind) {
        showTips("实验室正在使用中");
        return;
    }
    if (getLevel() < next->intForKey("lab_lv_require")) {
        showTips("实验室等级不够,升级失败");
        return;
    }
    if (costType == kCostTypeCrystal && player.getCurrentQuartz() < price) {
        showTips("水晶不足，无法完成升级。");
        return;
    }
    // Capacity is tested before the stock. If the storages hold at most 4000 and the price is
    // 5000, the player is told so and is not offered gems for elixir that would not fit.
    if (costType == kCostTypeElixir && player.getMaxEnergyStorage() < price) {
        showTips("圣水池容量不足,升级失败");
        return;
    }
    if (costType == kCostTypeElixir && player.getCurrentEnergy() < price) {
        auto* dialog = new DialogParam();
        dialog->type = 1;
        dialog->text = "圣水不够，是否使用宝石兑换？";
        dialog->yesLabel = "是";
        dialog->noLabel = "否";
        dialog->setTarget(this);
        dialog->yesCallback = dialogCallback(&ZRLaboratory::confirmUseGemChangeWater);
        // The dialog is answered after this function has returned, so kind, cost and time travel
        // with it in an object of their own. The release gives up the reference from its creation
        // once the dialog has the object.
        auto* pending = new PendingResearch(kind, cost, seconds);
        dialog->setYesData(pending);
        pending->release();
        ZRPopupPanelLayer::getInstance()->showDialog(dialog);
        return;
    }
    ZRPopupPanelLayer::getInstance()->hideBuildingPanel();
    // Only the stock named by the cost type is charged; the checks above have made sure that it
    // covers the cost.
    if (costType == kCostTypeElixir)
        player.updateCurrentEnergy(-cost);
    else if (costType == kCostTypeCrystal)
        player.updateCurrentQuartz(-cost);
    commitSoldierUpgrade(kind, seconds);
}

void ZRLaboratory::confirmUseGemChangeWater(eng::Object*, void* data)
{
    // The data must have been handed over as an eng::Object pointer, since the first cast checks
    // nothing; the second rejects null and objects of another type.
    const auto* pending = dynamic_cast<const PendingResearch*>(static_cast<eng::Object*>(data));
    if (!pending)
        return;
    ZRResourcesManager& player = store();
    // The stock is read again, as it may have changed while the dialog was open. With a cost of
    // 5000 and 3200 held, 1800 are converted to gems; if the stock now covers the cost, the amount
    // is 0 rather than negative.
    const long long missing = static_cast<long long>(pending->cost) - player.getCurrentEnergy();
    const int price = ZRResourcesManager::conversionEnergyToDiamond(static_cast<int>(std::max(0LL, missing)));
    if (player.getCurrentDiamond() < static_cast<unsigned>(price)) {
        showTips("宝石不足");
        return;
    }
    // The server buys the elixir and charges the research; its player record brings both.
    auto* request = new ZRRequest(kBuyElixirRoute);
    // The request carries the whole cost, 5000 in that case, not the 1800 missing. It is sent
    // before commitSoldierUpgrade sends the research request.
    request->putInt("cnt", pending->cost);
    request->putString("type", "elixir");
    ZRNetworkService::getInstance()->send(request);
    commitSoldierUpgrade(pending->kind, pending->seconds);
}

void ZRLaboratory::commitSoldierUpgrade(ZR_ROLE_TYPE kind, int seconds)
{
    // The code is looked up before any state changes, so a kind without one leaves the laboratory
    // as it was.
    const char* code = soldierTypeOfClientToServer(kind);
    if (!code) {
        eng::logError("ZRLaboratory: no server code for troop kind %d; no research", static_cast<int>(kind));
        return;
    }
    // Kind, state and both times come first because the calls after them read these: the area
    // shows the kind and the time left, the clock works out the percentage, and the last call
    // greys the item just chosen.
    researchKind_ = kind;
    setBuildingState(ZR_MAP_BUILDING_STATE_RESEARCHING);
    remainingTime_ = seconds;
    researchTotal_ = seconds;
    refreshUpgradingArea();
    startCountDown();
    checkUpgradeAvailable();
    auto* request = new ZRRequest(kResearchRoute);
    request->putInt("bid", getId());
    request->putString("tech", code);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRLaboratory::responseOfChangeWater)));
    ZRNetworkService::getInstance()->send(request);
}

// Handles the reply to the research request. A code other than 200, or none at all, is only
// logged: neither the clock nor the level is turned back. After a 200 the player record, if there
// is one, goes to the store.
void ZRLaboratory::responseOfChangeWater(json_t& reply)
{
    const json_t* code = json_object_get(&reply, "code");
    if (!json_is_integer(code) || json_integer_value(code) != 200) {
        eng::logError("ZRLaboratory: the research request was refused; the research goes on");
        return;
    }
    if (json_t* player = json_object_get(&reply, "player"))
        store().verify(*player);
}

// ---- the research clock -------------------------------------------------------------------

void ZRLaboratory::startCountDown()
{
    // A fraction left from an earlier research must not shorten this one.
    clockCarry_ = 0;
    scheduler().schedule(eng::selector(&ZRLaboratory::countDown), this, kClockInterval, false);
    showProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS);
    // With a total of 7200 and 1800 left, 5400 seconds are done and the bar starts at 75 percent.
    // The 64-bit type keeps the product with 100 from overflowing on long times, and the clamp
    // covers a time left that is negative or above the total. A total of 0 starts at 0 percent.
    const long long done = static_cast<long long>(researchTotal_) - remainingTime_;
    const int percent =
        researchTotal_ > 0 ? static_cast<int>(std::clamp<long long>(done * 100 / researchTotal_, 0, 100)) : 0;
    updateProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS, static_cast<float>(percent));
    startProgress(ZR_MAP_BUILDING_UI_TAG_PROGRESS, static_cast<float>(std::max(0, remainingTime_)),
                  static_cast<float>(percent), 100.0f);
    showCountDown(remainingTime_);
}

void ZRLaboratory::countDown(float dt)
{
    // Whole seconds only; the fractions a tick brings carry over to the next.
    const float passed = clockCarry_ + std::max(0.0f, dt);
    const int seconds = static_cast<int>(passed);
    // A carry of 0.25 and a tick of 1.5 make 1.75: one second is taken off and 0.75 is carried on.
    // Without the carry, ticks shorter than a second would never count.
    clockCarry_ = passed - static_cast<float>(seconds);
    remainingTime_ -= seconds;
    if (remainingTime_ <= 0)
        troopUpgradeComplete();
}

// Ends the research, whether its time ran out or gems paid for it. The clock is unscheduled here,
// so the level rises once per research.
void ZRLaboratory::troopUpgradeComplete()
{
    setBuildingState(ZR_MAP_BUILDING_STATE_IDLE);
    // The kind is saved before it is reset, because the refresh below must already see an idle
    // laboratory while the level and the item still need the finished kind.
    const int kind = researchKind_;
    researchKind_ = kIdleKind;
    remainingTime_ = 0;
    hideProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS);
    hideCountDown();
    scheduler().unschedule(eng::selector(&ZRLaboratory::countDown), this);
    refreshUpgradingArea();
    if (kind < kFirstKind || kind > kLastKind)
        return;
    // The level rises whether or not the panel is open: the barracks and the soldier panel
    // read it until the server's next record.
    const auto troop = static_cast<ZR_ROLE_TYPE>(kind);
    raiseTroopLevel(troop, troopLevel(troop) + 1);
    ZRTroopItem* item = itemOfKind(kind);
    if (!item)
        return;
    item->initWithSolider(troop, ZRTroopItem::MODE_RESEARCH);
    wireItem(item, troop);
    // The item now stands for the following level, which may ask for a higher laboratory, so it
    // may have to turn grey again.
    checkUpgradeAvailable();
}

void ZRLaboratory::raiseTroopLevel(ZR_ROLE_TYPE kind, int level)
{
    eng::Array* levels = store().getTroopsLevel();
    const auto index = static_cast<std::size_t>(kind - 1);
    // Kinds the store never listed train at level 1 until now.
    while (levels->count() <= index)
        levels->addObject(eng::Integer::create(1));
    levels->removeObjectAtIndex(index);
    levels->insertObject(eng::Integer::create(level), index);
    // The army keeps its own copy of the level under the kind's number; a kind without an entry
    // there is left out.
    if (eng::Dictionary* entry = store().getArmy()->dictionaryForKey(std::to_string(static_cast<int>(kind))))
        entry->setObject(eng::Integer::create(level), "level");
}

void ZRLaboratory::onQuickFinishBtnClick(eng::Object*, unsigned)
{
    // The button may be pressed after the clock has already finished the research; nothing is
    // charged then.
    if (getBuildingState() != ZR_MAP_BUILDING_STATE_RESEARCHING)
        return;
    // Worked out from the time left now, so it can be lower than the price on the button. It has
    // to come before troopUpgradeComplete, which sets the time left to 0.
    const int price = ZRResourcesManager::conversionTimeToDiamond(remainingTime_);
    ZRResourcesManager& player = store();
    if (player.getCurrentDiamond() < static_cast<unsigned>(price)) {
        showTips("宝石不足");
        return;
    }
    troopUpgradeComplete();
    player.updateCurrentDiamond(-price);
    auto* request = new ZRRequest(kFinishByGemRoute);
    request->putInt("bid", getId());
    ZRNetworkService::getInstance()->send(request);
}
