/*
 * Shows help pages chosen by tabs, all driven by one index, currentTab_, into a constant table.
 * init builds the fixed frame and the tab area, then calls the three upset methods, which draw the
 * picture, the tab row and the tip box for the current index. A tab press stores the new index and
 * runs the same three methods again, so there is one drawing path for the first display and for
 * later changes. Each upset method removes what it built before and relies on background_ and
 * tabArea_, which init creates first.
 */
#include "UI/ClanWar/ZRClanWarGuidePanel.h"

#include "UI/ClanWar/WarPanelParts.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "UI/Kit/ScreenParts.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Log.h"
#include "engine/controls/ControlButton.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

// One page of the help. The strings are literals, so plain pointers stay valid for the whole run.
struct HelpTab {
    const char* title;
    const char* picture;
    const char* firstLine;  // null: the tab has only the green line
    const char* secondLine;
};

// The position in this table is the tab's index, its tag and its place in the row. A larger
// TabCount without a new entry here would leave null titles and pictures at the end.
const HelpTab Tabs[ZRClanWarGuidePanel::TabCount] = {
    {"移动与攻击", "help/clubbattle_help_1.jpg", "行动冷却：每次攻击或移动后将有10分钟的行动冷却时间",
     "小诀窍：偷偷消除冷却时间，可以在很大程度上提高胜利几率！"},
    {"接力战斗", "help/clubbattle_help_2.jpg", "当你阵亡后，你的战友可以继续未完的战斗，直到公会战结束！",
     "小诀窍：阵亡后迅速复活，可以偷袭对手获得胜利！复活队友还可以获得一个青铜宝箱！"},
    {"胜利条件", "help/clubbattle_help_3.jpg", nullptr, "小诀窍：战斗前，使用攻击型符文装备自己，让胜利来得更加轻松！"},
    {"建筑说明", "help/clubbattle_help_4.jpg", nullptr, "小诀窍：战斗前，提升主城防御力，坚决不拖战友后腿！"},
};

ZRShadowLabel* tipLine(const char* text, const eng::Point& at)
{
    ZRShadowLabel* label = ZRShadowLabel::create(text, "Arial", 19 * interfaceScale());
    label->setShadowColor(eng::Color3B(0, 0, 0));
    label->setAnchorPoint(eng::Point(0.5f, 0.5f));
    label->setPosition(at);
    return label;
}

} // namespace

ZRClanWarGuidePanel* ZRClanWarGuidePanel::create()
{
    auto* panel = new ZRClanWarGuidePanel();
    return eng::autoreleasedOrNull(panel, panel->init());
}

ZRClanWarGuidePanel::~ZRClanWarGuidePanel()
{
    // sheetLoaded_ is still false when init stopped at its base class, and then nothing is given
    // back.
    WarPanelParts::releaseSheet(sheetLoaded_);
}

bool ZRClanWarGuidePanel::init()
{
    if (!eng::LayerColor::initWithColor(eng::Color4B(20, 20, 20, 150)))
        return false;
    setTouchEnabled(true);
    // Taken before any part is built, so that frames coming from the sheet can be found by name.
    sheetLoaded_ = WarPanelParts::holdSheet();
    const float s = interfaceScale();
    background_ = WarPanelParts::addBackground(this, VisibleArea::center());
    WarPanelParts::addTitle(background_, "公会战帮助");
    WarPanelParts::addCloseButton(background_, this, eng::controlSelector(&ZRClanWarGuidePanel::closeBtnClick));
    const eng::Size& size = background_->getContentSize();
    tabArea_ = eng::Node::create();
    tabArea_->setContentSize(eng::Size(785 * s, 70 * s));
    tabArea_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    tabArea_->setPosition(eng::Point(0.5f * size.width, 485 * s));
    // Depth 5 draws the tabs over the tip box at 4 and the picture at 0, also after those two have
    // been rebuilt and added again.
    background_->addChild(tabArea_, 5);
    upsetContentArea();
    upsetTabArea();
    upsetTipsArea();
    return true;
}

void ZRClanWarGuidePanel::registerWithTouchDispatcher()
{
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, TouchPriority, true);
}

bool ZRClanWarGuidePanel::touchBegan(eng::Touch*)
{
    return true;
}

void ZRClanWarGuidePanel::upsetContentArea()
{
    // picture_ is null only on the first call; later calls remove the old picture before its
    // pointer is overwritten.
    if (picture_)
        picture_->removeFromParent();
    picture_ = eng::Sprite::create(Tabs[currentTab_].picture);
    if (!picture_) {
        eng::logError("ZRClanWarGuidePanel: no picture \"%s\"", Tabs[currentTab_].picture);
        // An empty sprite stands in, so the calls below and the removal at the next tab change
        // always have a node.
        picture_ = eng::Sprite::create();
    }
    picture_->setPosition(eng::Point(0.5f * background_->getContentSize().width, 276 * interfaceScale()));
    background_->addChild(picture_, 0);
}

void ZRClanWarGuidePanel::upsetTabArea()
{
    // The pressed tab may be among these; the dispatcher holds it until its press is over.
    tabArea_->removeAllChildren();
    // x runs along the row: with tabs 189 wide and a scale of 1 they start at 0, 199, 398 and 597,
    // and the last ends at 786, about the width of the area.
    float x = 0;
    for (int index = 0; index < TabCount; ++index) {
        eng::ControlButton* tab = createTabButton(Tabs[index].title, index);
        tab->setPositionX(x);
        tabArea_->addChild(tab);
        x += tab->getContentSize().width + 10 * interfaceScale();
    }
}

eng::ControlButton* ZRClanWarGuidePanel::createTabButton(const char* text, int index)
{
    const float s = interfaceScale();
    const bool chosen = index == currentTab_;
    ZRShadowLabel* label = ZRShadowLabel::create(text, "Arial-BoldMT", 24 * s - 1);
    label->setShadowColor(eng::Color3B(62, 44, 14));
    label->setAnchorPoint(eng::Point(0.5f, 0.5f));
    eng::Scale9Sprite* look = ScreenParts::slicedFrame(chosen ? "btn_club_battle_over.png" : "btn_club_battle.png");
    eng::ControlButton* tab = eng::ControlButton::create(look);
    // Set before the content size is read below, since the label is centred in the resulting size.
    tab->setPreferredSize(eng::Size(189 * s, (chosen ? 65 : 60) * s));
    if (chosen) {
        label->setColor(eng::Color3B(164, 252, 255));
        label->setFontSize(24 * s + 1);
        // The anchor is put at the button's centre, so 0.38 lifts the text by 0.12 of its height,
        // and 0.48 on the other tabs by 0.02.
        label->setAnchorPoint(eng::Point(0.5f, 0.38f));
    } else {
        label->setAnchorPoint(eng::Point(0.5f, 0.48f));
    }
    tab->setAnchorPoint(eng::Point(0, 1));
    // Tabs hang from a common top edge at 65 units. The chosen one, 65 high, reaches down to 0,
    // the others, 60 high, end at 5. The caller changes only x.
    tab->setPosition(eng::Point(0, 65 * s));
    tab->setTouchPriority(TouchPriority);
    // tabBtnClick reads this tag back as the index into Tabs.
    tab->setTag(index);
    tab->setZoomOnTouchDown(false);
    tab->addTargetWithActionForControlEvents(this, eng::controlSelector(&ZRClanWarGuidePanel::tabBtnClick),
                                             eng::ControlEvent::TouchUpInside);
    const eng::Size& size = tab->getContentSize();
    label->setPosition(eng::Point(size.width / 2, size.height / 2));
    tab->addChild(label);
    return tab;
}

void ZRClanWarGuidePanel::upsetTipsArea()
{
    if (tipsBox_)
        tipsBox_->removeFromParent();
    const float s = interfaceScale();
    tipsBox_ = ScreenParts::slicedFrame("bg_clubbattle_tips.png", eng::Rect(50 * s, 60 * s, 10, 10));
    tipsBox_->setPreferredSize(eng::Size(780 * s, 84 * s));
    tipsBox_->setPosition(eng::Point(0.5f * background_->getContentSize().width, 65 * s));
    background_->addChild(tipsBox_, 4);
    const eng::Size& box = tipsBox_->getContentSize();
    const HelpTab& tab = Tabs[currentTab_];
    if (tab.firstLine)
        tipsBox_->addChild(tipLine(tab.firstLine, eng::Point(0.5f * box.width, 0.65f * box.height)));
    // In a box 84 high two lines stand at about 54.6 and 29.4; a single line moves to the middle,
    // 42.
    ZRShadowLabel* second = tipLine(tab.secondLine, eng::Point(0.5f * box.width, (tab.firstLine ? 0.35f : 0.5f) * box.height));
    second->setColor(eng::Color3B(78, 255, 0));
    tipsBox_->addChild(second);
}

void ZRClanWarGuidePanel::tabBtnClick(eng::Object* sender, unsigned)
{
    auto* tab = dynamic_cast<eng::Node*>(sender);
    // The tag becomes an array index, so a sender that is no node or has a tag outside 0 to
    // TabCount - 1 is ignored.
    if (!tab || tab->getTag() < 0 || tab->getTag() >= TabCount)
        return;
    // Stored first because all three methods read it. upsetTabArea removes the pressed tab itself,
    // so tab must not be used after that call.
    currentTab_ = tab->getTag();
    upsetContentArea();
    upsetTabArea();
    upsetTipsArea();
}

void ZRClanWarGuidePanel::closeBtnClick(eng::Object*, unsigned)
{
    // With an overlay, closing is left to it; a panel without one takes itself off its parent.
    if (uiLayer_)
        uiLayer_->hideGuidePanel();
    else
        removeFromParent();
}
