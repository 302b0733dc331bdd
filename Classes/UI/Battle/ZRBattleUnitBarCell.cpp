/*
 * Builds a cell once from sprites and labels and then changes it in two ways. setupInfo binds it
 * to a row and sets the whole look at once, without animation, while setSelected and
 * updateUnitCount animate a cell that is already bound. setupInfo also keeps both picture names,
 * so updateUnitCount can switch to the empty picture without seeing the item again. The row index
 * has to be set before setupInfo is called.
 */
#include "UI/Battle/ZRBattleUnitBarCell.h"

#include <cstdio>

#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRBattleUnitItem.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const char* const HighlightPicture = "soldier_s_over.png";
const char* const SeparatorPicture = "line_war.png";
const char* const CountFont = "fonts/fonts_24_cooper.fnt";
const eng::Color3B LevelColour{255, 204, 81};
// The selected picture is drawn at four fifths of its size; the durations below are in seconds.
constexpr float SelectedIconScale = 0.8f;
constexpr float IconScaleDuration = 0.1f;
constexpr float HighlightFadeDuration = 0.2f;
constexpr float PulseScale = 1.5f;
constexpr float PulseDuration = 0.05f;
constexpr int HighestStarredLevel = 6;

std::string countText(int count)
{
    return "x" + std::to_string(count);
}

// Levels 1 to 6 as that many stars; any other level shows none.
std::string levelText(int level)
{
    if (level < 1 || level > HighestStarredLevel)
        return std::string();
    return std::string(static_cast<std::size_t>(level), '*');
}

} // namespace

ZRBattleUnitBarCell* ZRBattleUnitBarCell::create()
{
    auto* cell = new ZRBattleUnitBarCell();
    return eng::autoreleasedOrNull(cell, cell->init());
}

bool ZRBattleUnitBarCell::init()
{
    if (!eng::TableViewCell::init())
        return false;
    highlight_ = eng::Sprite::createWithSpriteFrameName(HighlightPicture);
    // The highlight's frame is only a placeholder here; setupInfo puts the troop's own picture in
    // its place.
    icon_ = eng::Sprite::createWithSpriteFrameName(HighlightPicture);
    countLabel_ = eng::LabelBMFont::create("x1", CountFont);
    levelLabel_ = eng::LabelBMFont::create("", CountFont);
    // All four are tested before the first use, since the layout below works on them without
    // further checks.
    if (!highlight_ || !icon_ || !countLabel_ || !levelLabel_) {
        eng::logError("ZRBattleUnitBarCell: missing \"%s\" or \"%s\"", HighlightPicture, CountFont);
        return false;
    }
    const float scale = interfaceScale();
    setContentSize(eng::Size(Width * scale, Height * scale));
    highlight_->setPosition(eng::Point(46.5f * scale, 60 * scale));
    // The highlight is present from the start but fully transparent; selection changes only its
    // opacity.
    highlight_->setOpacity(0);
    addChild(highlight_);
    if (eng::Sprite* separator = eng::Sprite::createWithSpriteFrameName(SeparatorPicture)) {
        // Centred on the cell's right edge, at half of the 120 height, so it divides this cell
        // from the next.
        separator->setPosition(eng::Point(Width * scale, 60 * scale));
        addChild(separator);
    }
    icon_->setPosition(eng::Point(31.5f * scale, 60 * scale));
    addChild(icon_);
    levelLabel_->setColor(LevelColour);
    levelLabel_->setScale(0.6f);
    levelLabel_->setPosition(eng::Point(46.5f * scale, 7 * scale));
    addChild(levelLabel_);
    countLabel_->setPosition(eng::Point(46.5f * scale, 103 * scale));
    addChild(countLabel_);
    return true;
}

void ZRBattleUnitBarCell::setupInfo(const ZRBattleUnitItem& item)
{
    countLabel_->setString(countText(item.count));
    levelLabel_->setString(levelText(item.level));
    // Pictures are addressed by kinds 1 to 10 and any other type falls back to 1: type 10 gives
    // soldier_s10.png, type 12 gives soldier_s1.png.
    const int kind = item.roleType >= 1 && item.roleType <= 10 ? item.roleType : 1;
    // The longest name, soldier_s10_lose.png, has 20 characters, so it fits with its terminator.
    char name[32];
    std::snprintf(name, sizeof name, "soldier_s%d.png", kind);
    normalFrameName_ = name;
    std::snprintf(name, sizeof name, "soldier_s%d_lose.png", kind);
    emptyFrameName_ = name;
    showFrame(item.count > 0 ? normalFrameName_ : emptyFrameName_);

    // A negative selectedIndex turns into a very large unsigned number here and so matches no
    // ordinary row.
    const bool onSelectedRow = static_cast<unsigned>(ZRBattleUnitDataSource::getInstance()->selectedIndex) == index_;
    // A reused cell may still be running the animations of setSelected; left alone, they would go
    // on to overwrite the scale and opacity set below.
    icon_->stopAllActions();
    highlight_->stopAllActions();
    icon_->setScale(onSelectedRow ? SelectedIconScale : 1.0f);
    highlight_->setOpacity(onSelectedRow ? 255 : 0);
}

// Both nodes drop their running actions first, so a quick change of selection does not leave a
// fade in and a fade out competing. The new actions start from whatever scale and opacity the old
// ones had reached.
void ZRBattleUnitBarCell::setSelected(bool selected)
{
    selected_ = selected;
    icon_->stopAllActions();
    highlight_->stopAllActions();
    icon_->runAction(eng::ScaleTo::create(IconScaleDuration, selected ? SelectedIconScale : 1.0f));
    if (selected)
        highlight_->runAction(eng::FadeIn::create(HighlightFadeDuration));
    else
        highlight_->runAction(eng::FadeOut::create(HighlightFadeDuration));
}

void ZRBattleUnitBarCell::updateUnitCount(unsigned count)
{
    countLabel_->setString(countText(static_cast<int>(count)));
    // An update during a pulse would leave the label at some size between 1 and 1.5, so the old
    // pulse is stopped and the scale reset before the new one. A pulse lasts 0.05 s up and 0.05 s
    // down.
    countLabel_->stopAllActions();
    countLabel_->setScale(1.0f);
    countLabel_->runAction(eng::Sequence::create({eng::ScaleTo::create(PulseDuration, PulseScale),
                                                  eng::ScaleTo::create(PulseDuration, 1.0f)}));
    // Only the switch to the empty picture happens here; the normal one is chosen in setupInfo.
    if (count == 0) {
        eng::logInfo("%s", emptyFrameName_.c_str());
        showFrame(emptyFrameName_);
    }
}

// When the frame is not in the cache, the icon keeps the picture it had, which in a reused cell
// can be that of another row.
void ZRBattleUnitBarCell::showFrame(const std::string& name)
{
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(name))
        icon_->setDisplayFrame(frame);
    else
        eng::logError("ZRBattleUnitBarCell: missing picture \"%s\"", name.c_str());
}
