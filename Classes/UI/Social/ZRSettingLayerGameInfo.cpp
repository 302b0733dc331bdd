// The settings window's game information page: the sections of "GameInfo.plist" laid out
// from the bottom up in a vertical scroll view, so that they read from the top in file order.
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Social/ZRSettingLayer.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRScrollView.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Scale9Sprite.h"

namespace {

constexpr const char* kGameInfoFile = "GameInfo.plist";
const eng::Color3B kBody{62, 44, 14};
const eng::Color3B kSubtitle{138, 0, 0};
const eng::Color3B kLight{255, 249, 231};

// A wrapped paragraph tw wide, bottom-left at (x, y); returns its height.
float addParagraph(eng::Node* content, const std::string& text, const char* font, float size, float width,
                   const eng::Point& at, const eng::Color3B& colour)
{
    // The height is that of the main label alone; the light copy hanging slightly below it is not
    // counted.
    return addSettingText(content, text, font, size, width, eng::Point(0, 0), at, colour)->getContentSize().height;
}

// The array under key of a dictionary, or an empty one (logged) when it is missing.
const eng::Array* arrayOf(const eng::Dictionary* dictionary, const char* key, const char* what)
{
    // A null dictionary counts as a missing list, so callers may pass the result of a failed load
    // or cast. They must in turn take null as zero entries.
    if (const eng::Array* array = dictionary ? dictionary->arrayForKey(key) : nullptr)
        return array;
    eng::logError("ZRSettingLayer: %s has no \"%s\" list; it shows nothing", what, key);
    return nullptr;
}

} // namespace

// The panel is built only when none is held. Going back through showSettingLayer discards it, so
// the next visit reads the file again.
void ZRSettingLayer::gameInfoChecked(eng::Object* /*button*/, unsigned /*event*/)
{
    if (!gameInfoPanel_)
        initGameInfoLayer();
    // The clicked button belongs to this panel; discardPanel keeps it alive until the click is
    // over.
    discardPanel(mainPanel_);
    removeAllChildrenWithCleanup(true);
    if (gameInfoPanel_)
        addChild(gameInfoPanel_.get());
}

void ZRSettingLayer::initGameInfoLayer()
{
    ZRMediumBasePanel* panel = ZRMediumBasePanel::create();
    if (!panel)
        return;
    gameInfoPanel_.reset(panel);
    const eng::Size& window = eng::Director::getInstance()->getWinSize();
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(eng::Point(0.5f, 0.5f));
    panel->setPosition(eng::Point(window.width / 2, window.height / 2));
    panel->setTitle("游戏说明");
    panel->addCloseBtn(this, eng::controlSelector(&ZRSettingLayer::closeButtonClicked));
    // Back runs showSettingLayer, which discards this very panel from inside its own button's
    // click.
    panel->addBackBtn(this, eng::controlSelector(&ZRSettingLayer::showSettingLayer));

    const float s = interfaceScale();
    const eng::Size size = panel->getContentSize();
    const float mx = 0.1f * size.width;
    const float my = 0.16f * size.height;
    // Equal margins on opposite sides: a panel of 1000 by 600 gives margins of 100 and 96 and a
    // view of 800 by 408.
    const eng::Size view(size.width - 2 * mx, size.height - 2 * my);
    ZRScrollView* scroll = ZRScrollView::create(view);
    eng::Layer* content = eng::Layer::create();
    scroll->setContainer(content);
    scroll->setDirection(eng::ScrollViewDirection::Vertical);
    scroll->ignoreAnchorPointForPosition(false);
    scroll->setAnchorPoint(eng::Point(0, 0));
    scroll->setPosition(eng::Point(mx, my));
    panel->addChild(scroll);

    const float indent = 0.02f * view.width;
    const float textWidth = view.width - 2 * indent;
    const float bodySize = 24 * 0.9f * s;
    // The lowest free height in the content. Everything is placed at y and then raises it, so the
    // last thing placed is the topmost.
    float y = 0;
    const eng::Dictionary* info = eng::PropertyList::dictionaryFromFile(kGameInfoFile);
    const eng::Array* sections = arrayOf(info, "contents", kGameInfoFile);
    const std::size_t sectionCount = sections ? sections->count() : 0;
    // The index is unsigned, so it is tested before it is lowered: a count of 3 visits 2, 1, 0,
    // and a count of 0 visits nothing.
    for (std::size_t sectionIndex = sectionCount; sectionIndex-- > 0;) {
        // An entry of another type becomes null here; the section then has no items and an empty
        // title, but its line and bar are still drawn.
        const auto* section = dynamic_cast<const eng::Dictionary*>(sections->objectAtIndex(sectionIndex));
        const eng::Array* items = arrayOf(section, "items", "a game information section");
        const std::size_t itemCount = items ? items->count() : 0;
        for (std::size_t itemIndex = itemCount; itemIndex-- > 0;) {
            const auto* item = dynamic_cast<const eng::Dictionary*>(items->objectAtIndex(itemIndex));
            const std::string body = item ? item->valueForKey("content") : "";
            const std::string subtitle = item ? item->valueForKey("subTitle") : "";
            // The body comes before its subtitle because the page grows upwards.
            y += addParagraph(content, body, "Arial", bodySize, textWidth, eng::Point(indent, y), kBody);
            if (!subtitle.empty())
                y += 0.02f * size.height;
            y += addParagraph(content, subtitle, "Arial-BoldMT", bodySize + 3, textWidth, eng::Point(indent, y),
                              kSubtitle);
            // Item 0 is the section's topmost, so no item gap follows it; the section's line comes
            // next.
            if (itemIndex != 0)
                y += 0.03f * size.height;
        }
        if (ZRCarving* line = ZRCarving::createWithCount(42)) {
            line->setAnchorPoint(eng::Point(0, 0));
            line->setPosition(eng::Point(0, y + 7 * s));
            content->addChild(line);
        }
        // Raised whether or not the line could be made. The line sits 7 units above the text and
        // the bar 2 units above that.
        y += 9 * s;
        if (eng::Scale9Sprite* bar = eng::Scale9Sprite::createWithSpriteFrameName("title_gameinfo.png")) {
            bar->setAnchorPoint(eng::Point(0, 0));
            bar->setPosition(eng::Point(indent, y));
            // Only the width is stretched; the picture keeps its own height, which later also
            // raises y.
            bar->setPreferredSize(eng::Size(150 * s, bar->getContentSize().height));
            content->addChild(bar);
            const std::string title = section ? section->valueForKey("title") : "";
            // Two copies in the same colour, one scaled unit apart. The drop lowers the text box
            // against the bar, whose size it shares.
            for (float drop : {15.0f, 16.0f}) {
                eng::LabelTTF* label = eng::LabelTTF::create(title, "Arial", 24 * s, bar->getContentSize(),
                                                             eng::TextAlignment::Center);
                label->setColor(kLight);
                label->setAnchorPoint(eng::Point(0, 0));
                label->setPosition(eng::Point(indent, y - drop * s));
                content->addChild(label);
            }
            y += bar->getContentSize().height;
        } else {
            eng::logError("ZRSettingLayer: missing picture \"title_gameinfo.png\"");
        }
        // No gap above section 0, which ends the content at the top.
        if (sectionIndex != 0)
            y += 0.1f * size.height;
    }
    scroll->setContentSize(eng::Size(view.width, y));
    // Lines up the content's top with the view's top: with a view of 408 and content of 1000 the
    // offset is -592. Content shorter than the view gets a positive offset and also starts at the
    // top.
    scroll->setContentOffset(eng::Point(0, view.height - y), false);
}
