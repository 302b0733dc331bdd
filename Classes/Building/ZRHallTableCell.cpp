/*
 * Fills a table cell with a building picture on a card and a "+n" count label. The cell is made
 * empty and autoreleased, then filled by setBuilding, which drops all earlier children and builds
 * the new ones, so one cell can be filled again and again. The picture's frame name comes from the
 * shared building configuration; when no name or frame is found, the card and the count still
 * appear.
 */
#include "Building/ZRHallTableCell.h"

#include <cstdio>
#include <string>

#include "Building/ZRMapBuildingFactory.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"

namespace {

const char* const kCountFont = "fonts/font_24_building_soldier.fnt";

const eng::Dictionary* buildingEntryOfType(int type)
{
    const char* key = ZRMapBuildingFactory::getBuildingKeyTypeByType(type);
    return key ? ZRMapBuildingFactory::shareBuildingConfig()->dictionaryForKey(key) : nullptr;
}

}  // namespace

ZRHallTableCell* ZRHallTableCell::create()
{
    auto* cell = new ZRHallTableCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

void ZRHallTableCell::setBuilding(ZR_MAP_SUBTYPE_BUILDING type, int count, int level)
{
    // The two members are plain pointers to children, so they are cleared together with them;
    // otherwise a fill that finds no picture would leave a dangling pointer.
    removeAllChildrenWithCleanup(true);
    picture_ = nullptr;
    countLabel_ = nullptr;

    eng::Sprite* background = eng::Sprite::createWithSpriteFrameName("building_bg.png");
    if (background) {
        const eng::Size size = background->getContentSize();
        background->setPosition(eng::Point(size.width * 0.5f, size.height * 0.5f));
        addChild(background);
        setContentSize(size);
    }

    char levelKey[16];
    std::snprintf(levelKey, sizeof levelKey, "%d", level);
    const eng::Dictionary* entry = buildingEntryOfType(type);
    const eng::Dictionary* imagePaths = entry ? entry->dictionaryForKey("image_path") : nullptr;
    const eng::Dictionary* bodies = imagePaths ? imagePaths->dictionaryForKey("body") : nullptr;
    std::string frame;
    // Walls keep an array of frame names per level, of which the first is shown; other kinds keep
    // a single name under the level's number, such as "1".
    if (bodies && type == ZR_BUILDING_WALL) {
        const eng::Array* pictures = bodies->arrayForKey(levelKey);
        const auto* first = pictures && pictures->count() > 0 ? dynamic_cast<const eng::String*>(pictures->objectAtIndex(0)) : nullptr;
        if (first)
            frame = first->text();
    } else if (bodies) {
        frame = bodies->valueForKey(levelKey);
    }
    const eng::Size size = getContentSize();
    if (!frame.empty() && (picture_ = eng::Sprite::createWithSpriteFrameName(frame))) {
        picture_->setPosition(eng::Point(size.width * 0.5f, size.height * 0.5f));
        picture_->setScale(0.6f);
        addChild(picture_);
    }

    char text[24];
    std::snprintf(text, sizeof text, "+%d", count);
    if ((countLabel_ = eng::LabelBMFont::create(text, kCountFont))) {
        countLabel_->setPosition(eng::Point(size.width * 0.76f, size.height * 0.85f));
        // Centred at 0.76 of the cell, a count such as "+20" would pass the cell's right edge: it
        // is scaled down to end there.
        const float room = 2 * (size.width - countLabel_->getPositionX());
        const float width = countLabel_->getContentSize().width;
        // With a cell 100 wide the label's centre is at 76 and the room is 48, so a label 60 wide
        // is scaled to 0.8.
        if (width > room && room > 0)
            countLabel_->setScale(room / width);
        addChild(countLabel_);
    }
}
