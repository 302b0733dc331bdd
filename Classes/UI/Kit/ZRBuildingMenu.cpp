/*
 * Builds the row of operation buttons for one building and passes taps on to the home scene.
 * initWithMenuItem asks the building for a bit mask, makes one icon button per set bit through
 * createMenuItem, and hands the list to createMenuItems, which lays the icons into cells over a
 * shared background. The operation's bit travels as the tag of both icon and cell, so
 * onItemSelected can forward the sender as it is. Badges read their amounts through building_, so
 * that field has to be set before a button is made.
 */
#include "UI/Kit/ZRBuildingMenu.h"

#include "Building/ZRMapBuilding.h"
#include "Data/ZRCommon.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRBuildingUIServices.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/label/LabelAtlas.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"

namespace {

// The loop in initWithMenuItem covers 2 << 0 = 2 up to 2 << 12 = 8192, the first and last values
// of ZR_BUILDING_MENU_TYPE; a new operation above 8192 needs a larger count here.
constexpr int FirstMenuBit = 2;
constexpr int MenuBitCount = 13;
constexpr float IconScale = 1.1f;
constexpr float CellWidth = 125;
constexpr float RowHeight = 138;
constexpr float RowMargin = 55;
constexpr float RowRaise = 10;
constexpr float BadgeScale = 0.6f;
constexpr float ArrowPulse = 0.5f;

const char* const GemFont = "number/number_8.png";

const char* iconOf(ZR_BUILDING_MENU_TYPE type)
{
    switch (type) {
    case ZR_BUILDING_MENU_UPGRADE: return "icon_operate_ungrade.png";
    case ZR_BUILDING_MENU_REMOVE: return "icon_operate_remove.png";
    case ZR_BUILDING_MENU_CANCEL: return "icon_operate_cancel.png";
    case ZR_BUILDING_MENU_QUICK_FINISH: return "icon_operate_quick_finish.png";
    case ZR_BUILDING_MENU_TRAIN_TROOPS: return "icon_operate_train_troops.png";
    case ZR_BUILDING_MENU_RESEARCH: return "icon_operate_train.png";
    case ZR_BUILDING_MENU_SELL: return "icon_operate_sell.png";
    case ZR_BUILDING_MENU_CONVERT: return "icon_operate_convert.png";
    case ZR_BUILDING_MENU_ONE_KEY_UPGRADE: return "icon_operate_onupdate.png";
    case ZR_BUILDING_MENU_TECHNOLOGY: return "icon_operate_research.png";
    case ZR_BUILDING_MENU_SELECT_LINE: return "icon_operate_selectlist.png";
    case ZR_BUILDING_MENU_ROTATE_LINE: return "icon_operate_rotate.png";
    default: return "icon_operate_info.png";
    }
}

// The digit atlas of a resource type; an upgrade also has one for type 101. Null: no badge.
const char* digitFontOf(int resourceType, bool upgrade)
{
    switch (resourceType) {
    case 0: return "number/number_5.png";
    case 1: return "number/number_7.png";
    case 100: return "number/number_5.png";
    case 101: return upgrade ? "number/number_11.png" : nullptr;
    default: return nullptr;
    }
}

// The font decides whether a badge appears: an amount of 0 with a font is still drawn, while an
// amount without a font is not.
struct Badge {
    int amount = 0;
    const char* font = nullptr;  // null: no badge
};

// The cost in the configuration entry, in the font of the entry's resource.
Badge badgeOfConfiguration(const eng::Dictionary* configuration, bool upgrade)
{
    Badge badge;
    if (!configuration)
        return badge;
    badge.amount = configuration->intForKey("resource_cost");
    badge.font = digitFontOf(configuration->intForKey("resource_type"), upgrade);
    return badge;
}

Badge badgeOf(ZR_BUILDING_MENU_TYPE type, const ZRMapBuilding* building)
{
    const int buildingType = building->getTypeCode();
    const int level = building->getLevel();
    switch (type) {
    case ZR_BUILDING_MENU_UPGRADE:
        // The price shown is that of the level being bought, so a building at level 3 reads entry
        // 4.
        return badgeOfConfiguration(building->getPropertyOfLevel(level + 1), true);
    case ZR_BUILDING_MENU_REMOVE:
        // Obstacles keep their configuration under their server kind number as level.
        return badgeOfConfiguration(building->getPropertyOfLevel(clientBuildingTypeToServerBuildingType(buildingType)),
                                    false);
    case ZR_BUILDING_MENU_QUICK_FINISH:
        return Badge{ZRResourcesManager::conversionTimeToDiamond(building->getBuildingRemainTime()), GemFont};
    case ZR_BUILDING_MENU_SELL: {
        const eng::Dictionary* property = building->getProperty();
        if (!property)
            return Badge{};
        // The refund is a share of the property's cost with the fraction cut off: a cost of 125
        // gives 62 at 0.5 and 12 at 0.1. The font follows the building's own resource type, not
        // the entry's.
        const double share = buildingTypeEqualType(buildingType, 0x12000) ? 0.1 : 0.5;
        return Badge{static_cast<int>(property->intForKey("resource_cost") * share),
                     digitFontOf(building->getResourceType(), false)};
    }
    case ZR_BUILDING_MENU_CONVERT:
        return badgeOfConfiguration(building->getPropertyOfLevel(level), false);
    default:
        return Badge{};
    }
}

} // namespace

ZRBuildingMenu* ZRBuildingMenu::createWithMenuTypes(ZRMapBuilding* building)
{
    auto* menu = new ZRBuildingMenu();
    menu->init();
    menu->initWithMenuItem(building);
    menu->autorelease();
    return menu;
}

bool ZRBuildingMenu::initWithMenuItem(ZRMapBuilding* building)
{
    building_ = building;
    // A null building gives mask 0 and thus an empty row; the badge code, which dereferences the
    // building, is then not reached from here.
    const int mask = building ? building->onCreateBuildingMenu() : 0;
    std::vector<ZRButton*> items;
    for (int i = 0; i < MenuBitCount; ++i) {
        // Mask 38 (2 + 4 + 32) passes at i = 0, 1 and 4 and yields the info, upgrade and quick
        // finish buttons in that order.
        const int bit = FirstMenuBit << i;
        if (!(mask & bit))
            continue;
        if (ZRButton* item = createMenuItem(static_cast<ZR_BUILDING_MENU_TYPE>(bit)))
            items.push_back(item);
    }
    row_ = createMenuItems(items);
    row_->setAnchorPoint(eng::Point(0.5f, 0));
    const eng::Point bottom = VisibleArea::bottom();
    row_->setPosition(eng::Point(bottom.x, bottom.y + RowRaise * interfaceScale()));
    addChild(row_);
    return true;
}

ZRButton* ZRBuildingMenu::createMenuItem(ZR_BUILDING_MENU_TYPE type)
{
    const char* icon = iconOf(type);
    // The plain sprite is never added to anything; it proves the frame exists and supplies the
    // size for the button, while the nine-slice is what the button is made from.
    eng::Sprite* plain = eng::Sprite::createWithSpriteFrameName(icon);
    eng::Scale9Sprite* nineSlice = eng::Scale9Sprite::createWithSpriteFrameName(icon);
    ZRButton* button = nineSlice ? ZRButton::create(nineSlice) : nullptr;
    if (!plain || !button) {
        eng::logError("ZRBuildingMenu: missing icon \"%s\"", icon);
        return nullptr;
    }
    plain->setScale(IconScale);
    nineSlice->setScale(IconScale);
    button->setTag(type);
    button->setOnClickListener(this, eng::controlSelector(&ZRBuildingMenu::onItemSelected));
    button->setPreferredSize(plain->getContentSize());
    button->setZoomOnTouchDown(true);
    // At -131 the icon is asked before the kit's full-screen layers at -130, so it still gets its
    // touches while one of them is up.
    button->setTouchPriority(ItemTouchPriority);

    if (type == ZR_BUILDING_MENU_TRAIN_TROOPS &&
        ZRResourcesManager::getInstance()->getGuideStep() == GuideStepOfTraining)
        addGuideArrow(button);
    addAmountBadge(button, type);
    return button;
}

void ZRBuildingMenu::addGuideArrow(ZRButton* button)
{
    eng::Sprite* arrow = eng::Sprite::createWithSpriteFrameName("guide_arrow.png");
    if (!arrow) {
        eng::logError("ZRBuildingMenu: missing \"guide_arrow.png\"");
        return;
    }
    const eng::Size& size = button->getContentSize();
    arrow->setTag(GuideArrowTag);
    arrow->setPosition(eng::Point(0.5f * size.width, 1.5f * size.height));
    // One pulse lasts a second: down to 95 percent in half a second, then back. ScaleTo names the
    // absolute end size, so repeated pulses cannot drift.
    arrow->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleBy::create(ArrowPulse, 0.95f), eng::ScaleTo::create(ArrowPulse, 1.0f)})));
    button->addChild(arrow);
}

void ZRBuildingMenu::addAmountBadge(ZRButton* button, ZR_BUILDING_MENU_TYPE type)
{
    const Badge badge = badgeOf(type, building_);
    if (!badge.font)
        return;
    const float scale = interfaceScale();
    eng::LabelAtlas* label = eng::LabelAtlas::create(intToString(badge.amount), badge.font,
                                                     static_cast<unsigned>(23 * scale),
                                                     static_cast<unsigned>(40 * scale), ',');
    if (!label) {
        eng::logError("ZRBuildingMenu: missing digit atlas \"%s\"", badge.font);
        return;
    }
    const eng::Size& size = button->getContentSize();
    label->setScale(BadgeScale);
    label->setAnchorPoint(eng::Point(0.5f, 0));
    label->setPosition(eng::Point(0.5f * size.width, 0.95f * size.height));
    button->addChild(label);
}

eng::Node* ZRBuildingMenu::createMenuItems(const std::vector<ZRButton*>& items)
{
    eng::Node* row = eng::Node::create();
    if (items.empty())
        return row;
    const float scale = interfaceScale();
    const float count = static_cast<float>(items.size());
    // Three items at scale 1 give 3 * 125 + 2 * 55 = 485 by 138, the margins lying left and right
    // of the cells.
    const eng::Size rowSize(count * CellWidth * scale + 2 * RowMargin * scale, RowHeight * scale);

    eng::Scale9Sprite* background = eng::Scale9Sprite::createWithSpriteFrameName(
        "bg_operate.png", eng::Rect(RowMargin * scale, 0, 161 * scale, RowHeight * scale));
    if (background) {
        background->setAnchorPoint(eng::Point(0, 0));
        background->setContentSize(rowSize);
        row->addChild(background);
    } else {
        eng::logError("ZRBuildingMenu: missing \"bg_operate.png\"");
    }

    for (std::size_t i = 0; i < items.size(); ++i) {
        ZRButton* cell = ZRButton::createWithImage("bg_operate_middle.png");
        if (!cell) {
            eng::logError("ZRBuildingMenu: missing \"bg_operate_middle.png\"");
            // The item is then attached to nothing and its slot stays empty, since later cells are
            // placed by their own index.
            continue;
        }
        const float index = static_cast<float>(i);
        // The cell is a transparent button behind the icon with the same tag and handler, so a tap
        // beside the icon picks the same operation.
        cell->setOpacity(0);
        cell->setZoomOnTouchDown(false);
        cell->setTag(items[i]->getTag());
        cell->setOnClickListener(this, eng::controlSelector(&ZRBuildingMenu::onItemSelected));
        cell->setAnchorPoint(eng::Point(0, 0));
        // The growing half unit pulls neighbouring cells slightly together: at scale 1 the first
        // three start at 54.5, 179 and 303.5, which is 124.5 apart instead of 125.
        cell->setPosition(eng::Point(CellWidth * scale * index + RowMargin * scale - 0.5f * (index + 1), 0));
        items[i]->setPosition(eng::Point(0.5f * CellWidth * scale, 0.45f * RowHeight * scale));
        cell->addChild(items[i]);
        // Separators stand only between cells, at the right edge of the left one, so the last cell
        // has none.
        if (i + 1 < items.size()) {
            if (eng::Sprite* separator = eng::Sprite::createWithSpriteFrameName("line_operate.png")) {
                separator->setAnchorPoint(eng::Point(1, 0.5f));
                separator->setPosition(eng::Point(CellWidth * scale, 0.5f * RowHeight * scale));
                cell->addChild(separator);
            }
        }
        row->addChild(cell);
    }
    row->setContentSize(rowSize);
    return row;
}

// The local reference keeps the menu alive until the services call returns, even if that call
// takes it off the stage. Without a building the scene passed on is null, and the services in use
// must cope with that.
void ZRBuildingMenu::onItemSelected(eng::Object* sender, unsigned)
{
    // The scene usually hides this menu while it carries the operation out.
    eng::RetainPtr<ZRBuildingMenu> self(this);
    ZRMapSceneInterface* scene = building_ ? building_->getScene() : nullptr;
    ZRBuildingUIServices::current().onBuildingMenuSelected(scene, sender);
}
