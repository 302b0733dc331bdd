// The sign-up page's rules page: a title bar, the sections of "ClanWarInfo.plist" in a
// vertical list stacked from the bottom up so that they read from the top in file order,
// and a back button.
#include "UI/ClanWar/ClanWarSignupPage.h"
#include "UI/ClanWar/ClanWarSignupPageParts.h"
#include "UI/Kit/ScreenParts.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRScrollView.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/sprites/Scale9Sprite.h"

using namespace ClanWarSignupPageParts;

namespace {

constexpr const char* kRulesFile = "ClanWarInfo.plist";

// Narrow displays move the list up, as their visible height leaves more room below it.
float aspectStep()
{
    // The result divides the list's bottom, so a smaller step means a higher list. With a bottom
    // share of 0.1 and a visible height of 1000, a ratio of 0.75 gives 100, 0.65 gives about 154
    // and 0.5 gives 250.
    const double ratio = VisibleArea::getAspectRatio();
    if (ratio > 0.7)
        return 1;
    if (ratio > 0.6)
        return 0.65f;
    return 0.4f;
}

// The rule sections; none (logged) when the file or its "item" list is missing.
const eng::Array* ruleSections()
{
    const eng::Dictionary* rules = eng::PropertyList::dictionaryFromFile(kRulesFile);
    const eng::Array* sections = rules ? rules->arrayForKey("item") : nullptr;
    if (!sections)
        eng::logError("clan-war rules: \"%s\" has no \"item\" list; the rules list is empty", kRulesFile);
    // May be null; addRulesList then counts zero sections and builds an empty list.
    return sections;
}

// A wrapped section text, bottom-left at (x, y); returns its height.
float addSectionText(eng::Node* container, const std::string& text, float size, const eng::Color3B& colour,
                     float width, const eng::Point& at)
{
    // The font size is scaled here but the width is taken as it stands, so callers pass a width
    // already in final units.
    ZRShadowLabel* label = ZRShadowLabel::create(text, "Arial", size * interfaceScale(), eng::Size(width, 0),
                                                 eng::TextAlignment::Left);
    label->setColor(colour);
    label->setShadowOpacity(165);
    label->setAnchorPoint(eng::Point(0, 0));
    label->setPosition(at);
    container->addChild(label);
    return label->getContentSize().height;
}

}  // namespace

// Works once: a null page or a second call changes nothing. The page is only pointed to, not
// retained, so the host has to keep it alive as long as this object uses it.
void ClanWarSignupPage::buildRulesPage(eng::Layer* page)
{
    if (!page || rulesPage_)
        return;
    rulesPage_ = page;
    if (look_.backgrounds)
        addBackgrounds(page, false);
    addRulesTitle(page);
    addRulesList(page);
    addRulesBackButton(page);
}

void ClanWarSignupPage::addRulesTitle(eng::Layer* page)
{
    const float s = interfaceScale();
    eng::Scale9Sprite* bar = ScreenParts::slicedFrame("title_gameinfo.png");
    bar->setPreferredSize(eng::Size(200 * s, 55 * s));
    bar->setAnchorPoint(eng::Point(0, 1));
    // Down is negative y from the visible top. A rulesTitleDown of 10 at scale 1 and height ratio
    // 0.75 puts the bar's top 7.5 below it.
    bar->setPosition(VisibleArea::leftTop() + eng::Point(90 * s, -look_.rulesTitleDown * s * heightRatio()));
    page->addChild(bar);
    eng::LabelTTF* title = eng::LabelTTF::create(look_.rulesTitle, "Arial", 24 * s);
    title->setAnchorPoint(eng::Point(0.5f, 0.5f));
    // Read after the preferred size is set, so the title is centred on the stretched bar and not
    // on the bare frame.
    const eng::Size size = bar->getContentSize();
    title->setPosition(eng::Point(size.width / 2, size.height / 2));
    bar->addChild(title);
    if (ZRCarving* line = ZRCarving::createWithCount(59)) {
        line->setAnchorPoint(eng::Point(0, 0.5f));
        // The bar hangs from its top left corner, so taking off its height reaches its lower edge;
        // the line starts a little to the left of the bar.
        line->setPosition(bar->getPosition() - eng::Point(10 * s, size.height));
        page->addChild(line);
    }
}

void ClanWarSignupPage::addRulesList(eng::Layer* page)
{
    const float r = heightRatio();
    const eng::Size visible = VisibleArea::getVisibleRect().size;
    const float margin = 0.07f * visible.width;
    // The view starts one margin in and ends at the right edge: for a visible width of 1000 the
    // margin is 70 and the view 930 wide.
    const eng::Size view(visible.width - margin, look_.listHeightShare * visible.height);
    rulesList_ = ZRScrollView::createWithPriority(look_.buttonPriority);
    rulesList_->setViewSize(view);
    rulesList_->setDirection(eng::ScrollViewDirection::Vertical);
    rulesList_->setTouchEnabled(true);
    rulesList_->setBounceable(true);
    rulesList_->ignoreAnchorPointForPosition(false);
    rulesList_->setAnchorPoint(eng::Point(0, 0));
    rulesList_->setPosition(eng::Point(margin, look_.listBottomShare * visible.height / aspectStep()));
    if (look_.listTag >= 0)
        rulesList_->setTag(look_.listTag);
    eng::LayerColor* container = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
    container->setPosition(eng::Point(0, 0));
    rulesList_->setContainer(container);
    page->addChild(rulesList_);

    // For a visible width of 1000 the text is 846 wide and starts at 17.5, so it ends at 863.5,
    // inside the 930 of the view.
    const float textWidth = visible.width - 2.2f * margin;
    const float x = 0.25f * margin;
    // The height filled so far, counted up from the container's bottom; after the loop it is the
    // whole content height.
    float y = 0;
    const eng::Array* sections = ruleSections();
    const std::size_t count = sections ? sections->count() : 0;
    // Tests before it decrements, so the unsigned index runs from count - 1 down to 0 without
    // wrapping, and a count of 0 skips the body and never touches a null list.
    for (std::size_t index = count; index-- > 0;) {
        // An entry that is not a dictionary gives two empty texts but still adds its gaps.
        const auto* section = dynamic_cast<const eng::Dictionary*>(sections->objectAtIndex(index));
        const std::string content = section ? section->valueForKey("content") : "";
        const std::string title = section ? section->valueForKey("title") : "";
        // The content goes in first because its title must stand above it. At a visible height of
        // 1000, a content 200 high puts the title at 214; a title 30 high then starts the next
        // section at 281.
        y += addSectionText(container, content, 20, kBrown, textWidth, eng::Point(x, y)) + 0.014f * visible.height;
        y += addSectionText(container, title, 24, kRed, textWidth, eng::Point(x, y));
        // Index 0 is placed last and ends up on top, so it gets the top padding instead of the gap
        // between sections.
        y += index == 0 ? 17 * r : 0.037f * visible.height;
    }
    rulesList_->setContentSize(eng::Size(view.width, y));
    container->setContentSize(eng::Size(view.width, y));
    // Lines the content's top up with the view's top, so it needs the final y. A view of 600 with
    // content of 1500 gives -900; content of only 400 gives 200 and still hangs from the top.
    rulesList_->setContentOffset(eng::Point(0, view.height - y), false);
}

void ClanWarSignupPage::addRulesBackButton(eng::Layer* page)
{
    const float s = interfaceScale();
    eng::Scale9Sprite* frame = ScreenParts::slicedFrame("btn_hall_back.png");
    const eng::Size size = frame->getContentSize();
    ZRButton* button = ZRButton::create(frame);
    button->setPreferredSize(size);
    button->setTouchPriority(look_.buttonPriority);
    button->setAnchorPoint(eng::Point(0.5f, 0.5f));
    // The button's top edge stays 5 below the visible top whatever its height: a frame 60 high has
    // its centre at 35. Unlike the 48 across, the 5 is not scaled.
    button->setPosition(VisibleArea::leftTop() + eng::Point(48 * s, -(5 + size.height / 2)));
    // The click goes straight to the host's operation; this class does not switch pages on its
    // own.
    button->setOnClickListener(actions_.target, actions_.back);
    page->addChild(button);
    backButton_ = button;
}

// Each pointer is checked, so this may be called before either page is built; it then acts on
// whatever exists.
void ClanWarSignupPage::showRules(bool shown)
{
    if (mainPage_)
        mainPage_->setVisible(!shown);
    if (rulesPage_)
        rulesPage_->setVisible(shown);
    // The list takes touches by its own visibility, not its page's.
    if (rulesList_)
        rulesList_->setVisible(shown);
}
