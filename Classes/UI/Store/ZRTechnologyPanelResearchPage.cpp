// The research page of the laboratory panel: the row of the four technologies, the detail
// area (next level's effect and cost) and the option area (success chance and its price).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Data/ZRResourcesManager.h"
#include "Data/ZRTimeConvert.h"
#include "Role/ZRRoleConfigCache.h"
#include "UI/Store/ZRTechnologyPanel.h"
#include "UI/Store/ZRTechnologyTabelCell.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRGrayConvert.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLabelGroup.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"

namespace {

const eng::Color3B HeaderColour(138, 0, 0);
const eng::Color3B EffectColour(0, 81, 119);
const eng::Color3B TextColour(62, 44, 14);
constexpr int CostGold = 0;
constexpr int CostWater = 1;
// Both areas share this height, and their rows are laid out downwards from it. A row step in the
// detail area is 0.18 × 250 = 45.
constexpr float AreaHeight = 250;

const char* costName(int costType)
{
    // Whatever is neither gold nor water is named as crystal, without an error. costIcon falls
    // back in the same way, so name and icon agree.
    return costType == CostGold ? "金币" : costType == CostWater ? "圣水" : "水晶";
}

const char* costIcon(int costType)
{
    return costType == CostGold ? "icon_money_b.png" : costType == CostWater ? "icon_water_b.png" : "icon_crystal_b.png";
}

ZRShadowLabel* addLabel(eng::Node* area, const std::string& text, float size, const eng::Color3B& colour,
                        const eng::Point& at)
{
    ZRShadowLabel* label = ZRShadowLabel::create(text, "Arial", size);
    label->setColor(colour);
    // Anchored at the middle of the left edge: the given point is where the text starts, and its
    // length does not shift it. The label is returned so that a caller can place something after
    // it by its width.
    label->setAnchorPoint(eng::Point(0, 0.5f));
    label->setPosition(at);
    area->addChild(label);
    return label;
}

// The level entry's text of a key; an effect text may be absent.
std::string textOf(const eng::Dictionary* entry, const char* key)
{
    return entry ? entry->valueForKey(key) : std::string();
}

} // namespace

void ZRTechnologyPanel::buildResearchPage()
{
    const float s = interfaceScale();
    const eng::Size page = researchPage_->getContentSize();

    // The panel itself supplies the rows and, further down, acts as delegate, so it has to outlive
    // its use by the table.
    researchTable_ = ZRTableView::create(this, eng::Size(720 * s, 166 * s), ZRTableView::kDefaultTouchLevel);
    researchTable_->setDirection(eng::ScrollViewDirection::Horizontal);
    researchTable_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    researchTable_->setBounceable(false);
    researchTable_->setTouchEnabled(true);
    researchTable_->setDelegate(this);
    researchTable_->setPosition(eng::Point(0.06f * page.width, 0.62f * page.height));
    researchPage_->addChild(researchTable_);
    // The rows are loaded before showSelectionFrame runs at the end, since that asks the table for
    // the selected cell.
    researchTable_->reloadData();

    // The pictures on this page are optional: a missing frame leaves out its decoration and the
    // rest is still built.
    if (eng::Scale9Sprite* background =
            eng::Scale9Sprite::createWithSpriteFrameName("bg_myclub.png", eng::Rect(25, 25, 171, 42))) {
        background->setContentSize(eng::Size(730 * s, 270 * s));
        background->setPosition(eng::Point(0.5f * page.width, 0.32f * page.height));
        researchPage_->addChild(background);
    }
    if (eng::Sprite* divider = eng::Sprite::createWithSpriteFrameName("research_line.png")) {
        divider->setAnchorPoint(eng::Point(0.5f, 0));
        divider->setPosition(eng::Point(480 * s, 68 * s));
        divider->setRotation(180);
        researchPage_->addChild(divider);
    }
    // Kept in a member because showDetailArea hides it at the maximum level. It stays null if the
    // image is missing, which is why its users test it.
    startButton_ = ZRButton::createWithImage("button_startresearch.png");
    if (startButton_) {
        startButton_->setPosition(
            eng::Point(getContentSize().width / 2, startButton_->getContentSize().height / 2));
        startButton_->setOnClickListener(this, eng::controlSelector(&ZRTechnologyPanel::onApplyResearch));
        researchPage_->addChild(startButton_);
    }
    showSelectionFrame();
    // Called after the start button has been made, because this call also sets the button's first
    // visibility.
    showDetailArea();
    showOptionArea();
}

void ZRTechnologyPanel::refresh()
{
    closeDialog();
    showDetailArea();
    showOptionArea();
    // Reloading comes before the selection frame, which has to be put on the cell the table holds
    // afterwards.
    researchTable_->reloadData();
    showSelectionFrame();
}

void ZRTechnologyPanel::refresh(eng::Object*, unsigned)
{
    // The form with button arguments, used by the result dialog's confirm button; its arguments
    // are not needed.
    refresh();
}

void ZRTechnologyPanel::showSelectionFrame()
{
    // The table may have no cell for that index, for instance while the row is out of view. The
    // cast then gives null and no frame is drawn.
    if (auto* row = dynamic_cast<ZRTechnologyTabelCell*>(researchTable_->cellAtIndex(m_selected_idx)))
        row->onSelected();
}

// --- Levels ----------------------------------------------------------------------------------

eng::Dictionary* ZRTechnologyPanel::selectedEntry() const
{
    if (!config_ || m_selected_idx >= config_->count()) {
        // Where assertions are compiled out, the null return takes over, so callers have to test
        // the entry before using it.
        ENG_ASSERT(false, "m_selected_idx 不正确");
        return nullptr;
    }
    return config_->dictionaryAtIndex(m_selected_idx);
}

int ZRTechnologyPanel::maximumLevel() const
{
    const eng::Dictionary* entry = selectedEntry();
    const eng::Dictionary* levels = entry ? entry->dictionaryForKey("levels") : nullptr;
    // The level count doubles as the highest level number. This holds only while the keys under
    // "levels" run from "1" without a gap: ten entries mean that the last key is "10".
    return levels ? static_cast<int>(levels->count()) : 0;
}

int ZRTechnologyPanel::shownLevel() const
{
    // The level shown is the one to be researched next, not the one reached. With ten levels, a
    // current level of 3 gives 4, while 10 and 12 both give 10.
    const int current = ZRResourcesManager::getInstance()->getTechnologyLevelByType(
        static_cast<MAIN_TECHNOLOGY>(m_selected_idx));
    const int maximum = maximumLevel();
    // A level past the configured ones (a newer server) shows the last one, as reached.
    if (current >= maximum)
        return maximum;
    // A negative level is treated like 0, so the first level is offered in both cases.
    return current < 0 ? 1 : current + 1;
}

bool ZRTechnologyPanel::isAtMaximumLevel() const
{
    const int current = ZRResourcesManager::getInstance()->getTechnologyLevelByType(
        static_cast<MAIN_TECHNOLOGY>(m_selected_idx));
    // Compared with the current level, not with shownLevel, which gives the same number for the
    // last step still open and for the maximum reached: 10 for both 9 and 10 of ten. With no
    // configured levels, a current level of 0 already counts as the maximum.
    return current >= maximumLevel();
}

eng::Dictionary* ZRTechnologyPanel::shownLevelEntry() const
{
    const eng::Dictionary* entry = selectedEntry();
    const eng::Dictionary* levels = entry ? entry->dictionaryForKey("levels") : nullptr;
    // Levels are keyed by their number as text, so level 4 is looked up as "4". A missing key or
    // entry gives null, which callers treat as nothing to research or show.
    return levels ? levels->dictionaryForKey(std::to_string(shownLevel())) : nullptr;
}

// --- Detail area -----------------------------------------------------------------------------

void ZRTechnologyPanel::addCostTo(eng::Node* area, const eng::Point& at, int costType, int amount) const
{
    if (eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(costIcon(costType))) {
        icon->setAnchorPoint(eng::Point(0, 0.5f));
        icon->setScale(0.6f);
        icon->setPosition(at);
        area->addChild(icon);
    }
    // Gold has its own digit picture, while water and crystal share the other one.
    const char* atlas = costType == CostGold ? "number/number_5.png" : "number/number_7.png";
    // The digit cells are 23 by 40 and the strip starts at the comma, so the character 0 is found
    // four cells in. A replacement picture has to keep that layout.
    if (eng::LabelAtlas* digits = eng::LabelAtlas::create(std::to_string(amount), atlas, 23, 40, ',')) {
        digits->setScale(0.7f);
        digits->setAnchorPoint(eng::Point(0, 0.5f));
        // The digits start a fixed 40 to the right of the icon's left edge, so they keep their
        // place even when the icon is missing.
        digits->setPosition(at + eng::Point(40, 0));
        area->addChild(digits);
    }
}

void ZRTechnologyPanel::showDetailArea()
{
    // The old area is removed first because this runs on each refresh; otherwise the new texts
    // would be drawn over the old ones.
    removeChildTagged(researchPage_, DetailAreaTag);
    const eng::Dictionary* entry = selectedEntry();
    if (!entry)
        return;
    eng::LayerColor* area = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0), 430, AreaHeight);
    area->setPosition(eng::Point(50, 6));
    researchPage_->addChild(area, 1, DetailAreaTag);

    const bool atMaximum = isAtMaximumLevel();
    if (startButton_)
        startButton_->setVisible(!atMaximum);
    // At the maximum this is still the last level's entry, so its effect stays on display while
    // the cost is left out.
    const eng::Dictionary* level = shownLevelEntry();
    const int costType = level ? level->intForKey("cost_type") : CostGold;
    const int amount = level ? level->intForKey("cost_count") : 0;
    const float step = 0.18f * AreaHeight;
    float y = AreaHeight;

    // Training needs its own layout because its "effect_intro" is a dictionary of savings per
    // troop, where the other technologies have a plain text.
    if (m_selected_idx == MAIN_TECHNOLOGY_TRAIN) {
        addLabel(area, "提升速度：", 24, HeaderColour, eng::Point(16, y));
        showTrainSavings(area, level, step);
        if (atMaximum)
            return;
        // Leaves room for the icons and the times below them: the icons stand at 250 - 90 = 160
        // and the cost line goes to 250 - 3.6 × 45 = 88.
        y -= 2 * step + 1.6f * step;
        ZRShadowLabel* label = addLabel(area, "所需圣水:", 24, HeaderColour, eng::Point(16, y));
        // The cost follows the measured width of its label: a label 110 wide puts the icon at 16 +
        // 110 + 20 = 146.
        addCostTo(area, eng::Point(16 + label->getContentSize().width + 20, y), costType, amount);
        return;
    }
    std::string header;
    switch (m_selected_idx) {
    case MAIN_TECHNOLOGY_COLLECT:
        // The run of spaces pushes the cost heading over the cost placed at x = 0.56 × 430 =
        // 240.8. Changing the font size or the wording means adjusting the spaces.
        header = atMaximum ? "提升效果：" : std::string("提升效果：                所需") + costName(costType) + "：";
        break;
    case MAIN_TECHNOLOGY_DEFEND:
        header = atMaximum ? "血量提升：" : "血量提升：                资源消耗：";
        break;
    default:
        header = atMaximum ? "提升攻击力：" : "提升攻击力：             资源消耗：";
        break;
    }
    addLabel(area, header, 24, HeaderColour, eng::Point(16, y));
    // From here y walks down the area: heading at 250, effect and cost at 205, the caption of the
    // description at 160 and its text from 128.5.
    y -= step;
    addLabel(area, textOf(level, "effect_intro"), 24, EffectColour, eng::Point(16, y));
    if (!atMaximum)
        addCostTo(area, eng::Point(0.56f * 430, y), costType, amount);
    y -= step;
    addLabel(area, "说明:", 24, HeaderColour, eng::Point(16, y));
    y -= 0.7f * step;
    // The description gets a fixed box 387 wide and 125 high, in which it wraps. Hung from its top
    // edge at 128.5, the box ends at 3.5, just inside the area.
    ZRShadowLabel* introduction =
        ZRShadowLabel::create(entry->valueForKey("introduction"), "Arial", 19, eng::Size(0.9f * 430, AreaHeight / 2),
                              eng::TextAlignment::Left, eng::VerticalTextAlignment::Top);
    introduction->setColor(TextColour);
    introduction->setAnchorPoint(eng::Point(0, 1));
    introduction->setPosition(eng::Point(16, y));
    area->addChild(introduction);
}

void ZRTechnologyPanel::showTrainSavings(eng::Node* area, const eng::Dictionary* levelEntry, float step)
{
    // For this technology the key holds a dictionary from troop number to the time saved. Without
    // one there is nothing to list.
    const eng::Dictionary* savings = levelEntry ? levelEntry->dictionaryForKey("effect_intro") : nullptr;
    if (!savings)
        return;
    const float y = AreaHeight - 2 * step;
    float x = 16;
    for (int kind = 1; kind <= 10; ++kind) {
        const std::string key = std::to_string(kind);
        // Troops without a saving are skipped before x moves on, so the remaining icons stand side
        // by side without gaps.
        if (!savings->objectForKey(key))
            continue;
        char picture[32];
        std::snprintf(picture, sizeof picture, "battle_h%d.png", kind);
        eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(picture);
        if (!icon) {
            eng::logError("ZRTechnologyPanel: missing \"%s\"", picture);
            continue;
        }
        icon->setAnchorPoint(eng::Point(0, 0));
        icon->setPosition(eng::Point(x, y));
        area->addChild(icon);
        // The time is based on the troop's configuration at level 1, whatever level the player's
        // own troops have. If that configuration is missing, the training time counts as 0.
        const eng::Dictionary* troop = ZRRoleConfigCache::getInstance()->getRoleConfigDict(kind, 1);
        const eng::Dictionary* base = troop ? troop->dictionaryForKey("property_base") : nullptr;
        const int training = base ? base->intForKey("training_time") : 0;
        // What is shown is the time left, not the saving: 60 less 15 gives 45. A saving larger
        // than the time, such as 30 of 20, is cut off at 0.
        const int left = std::max(0, training - savings->intForKey(key));
        eng::LabelTTF* time = eng::LabelTTF::create(timeConvert(left, 2), "Arial", 24);
        time->setColor(TextColour);
        time->setAnchorPoint(eng::Point(0.5f, 1));
        // The time is a child of the icon, so these coordinates count from the icon's lower left
        // corner: centred, with its top 10 below the icon.
        time->setPosition(eng::Point(icon->getContentSize().width / 2, -10));
        icon->addChild(time);
        // Advances by the icon's real width plus a gap of 30: after an icon 60 wide at x = 16 the
        // next one stands at 106.
        x += icon->getContentSize().width + 30;
    }
}

// --- Option area -----------------------------------------------------------------------------

double ZRTechnologyPanel::successChancePrice(int gemCost, int per, int baseProbability, int deltaProbability)
{
    // k counts the steps already bought, and each doubles the price. With cost 10, base 50 and
    // step 5, a chance of 60 gives k = 2 and a price of 40. The division drops remainders, so 59
    // still gives k = 1 and 20. The test keeps a step of 0 from dividing by zero and leaves the
    // plain cost.
    const int k = deltaProbability == 0 ? 0 : (per - baseProbability) / deltaProbability;
    return gemCost * std::pow(2.0, k);
}

eng::Node* ZRTechnologyPanel::makePercentButton(int per, const eng::Dictionary* levelEntry)
{
    ZRButton* button = ZRButton::createWithImage("btn_box2_green.png", 0.8f);
    if (!button)
        return nullptr;
    // Set before the branch below, so the greyed button reacts as well and clickAddProbBtn can
    // explain why nothing can be bought.
    button->setOnClickListener(this, eng::controlSelector(&ZRTechnologyPanel::clickAddProbBtn));
    const eng::Size size = button->getContentSize();
    // The entry is used without a null test here; showOptionArea returns before this call when
    // there is no level entry.
    if (per >= levelEntry->intForKey("max_probablility")) {
        button->add24BMFontLabel("无法提升", 0.7f);
        gray_convert(button);
        // The tag is the signal to clickAddProbBtn: 0 means the highest chance has been reached, 1
        // that a step can be bought.
        button->setTag(0);
        return button;
    }
    button->setTag(1);
    eng::Sprite* gem = eng::Sprite::createWithSpriteFrameName("diamond_icon.png");
    float digitsX = 0.3f * size.width;
    if (gem) {
        gem->setScale(0.8f);
        gem->setPosition(eng::Point(0.3f * size.width, size.height / 2));
        button->addChild(gem);
        // Moves the digits past the right half of the scaled gem plus a gap of 10. On a button 200
        // wide with a gem 50 wide they start at 60 + 20 + 10 = 90; without the gem they start at
        // 60.
        digitsX += 0.8f * gem->getContentSize().width / 2 + 10;
    }
    const double price = successChancePrice(levelEntry->intForKey("gem_cost"), per,
                                            levelEntry->intForKey("base_probability"),
                                            levelEntry->intForKey("delta_probability"));
    // The conversion to a whole number keeps std::to_string from adding six decimals, which it
    // does for a double.
    const std::string whole = std::to_string(static_cast<long long>(price));
    if (eng::LabelAtlas* digits = eng::LabelAtlas::create(whole, "number/number_6.png", 23, 40, ',')) {
        digits->setScale(0.7f);
        digits->setAnchorPoint(eng::Point(0, 0.5f));
        digits->setPosition(eng::Point(digitsX, size.height / 2));
        button->addChild(digits);
    }
    return button;
}

void ZRTechnologyPanel::showOptionArea()
{
    // Removed before the selection is tested, so an invalid selection leaves the area empty
    // instead of showing the previous technology's chance.
    removeChildTagged(researchPage_, OptionAreaTag);
    if (!selectedEntry())
        return;
    eng::LayerColor* area = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0), 200, AreaHeight);
    area->setPosition(eng::Point(480, 6));
    researchPage_->addChild(area, 1, OptionAreaTag);
    const int per = ZRResourcesManager::getInstance()->getTechnoloygProbablilityByType(
        static_cast<MAIN_TECHNOLOGY>(m_selected_idx));

    addLabel(area, "成功率：", 24, HeaderColour, eng::Point(46, 250));
    // The frame and the text inside it, either the chance or the note of a full level, share this
    // centre so that they stay aligned.
    const eng::Point frameCentre(146, 187);
    if (eng::Sprite* frame = eng::Sprite::createWithSpriteFrameName("bg_star_flashlist.png")) {
        frame->setPosition(frameCentre);
        area->addChild(frame);
    }
    const eng::Dictionary* level = shownLevelEntry();
    // At the maximum there is no next attempt, so chance, step and buy button are all left out.
    // The null test also protects the uses of the entry further down.
    if (isAtMaximumLevel() || !level) {
        eng::LabelTTF* full = eng::LabelTTF::create("已满级", "Arial-BoldMT", 38);
        full->setColor(TextColour);
        full->setPosition(frameCentre);
        area->addChild(full);
        return;
    }
    if (eng::LabelBMFont* percent = eng::LabelBMFont::create(std::to_string(per) + "%",
                                                             "fonts/font_32_building_soldier.fnt")) {
        percent->setPosition(frameCentre);
        area->addChild(percent);
    }
    ZRLabelGroup* step = ZRLabelGroup::create();
    step->setFontSize(19);
    step->addLabel(TextColour, "提高");
    step->addLabel(HeaderColour, " " + std::to_string(level->intForKey("delta_probability")) + "% ");
    step->addLabel(TextColour, "成功率");
    // The size is known only once all three parts have been added, so the position comes last.
    // Half of it is subtracted by hand: a group 100 by 20 goes to (96, 114).
    step->setPosition(eng::Point(146 - step->getContentSize().width / 2, 124 - step->getContentSize().height / 2));
    area->addChild(step);
    // The button is null when its image is missing; the chance and the step text stay on display
    // without it.
    if (eng::Node* button = makePercentButton(per, level)) {
        button->setPosition(eng::Point(146, 79));
        area->addChild(button);
    }
}
