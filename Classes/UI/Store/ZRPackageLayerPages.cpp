// The bag window's information page, a box's contents and the results of opening boxes.

#include <cstdio>

#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Buildings/ZRSoldierPanel.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Store/ZROpenBoxLayer.h"
#include "UI/Store/ZRPackageLayer.h"
#include "UI/Store/ZRPackageLayerItems.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRRuneSprite.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr const char* OpenRoute = "player.bagHandler.openBox";
const eng::Color3B TextColour{62, 44, 14};

eng::LabelTTF* infoLabel(const std::string& text, float size)
{
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", size, eng::Size(400 * interfaceScale(), 0),
                                                 eng::TextAlignment::Left);
    label->setColor(TextColour);
    return label;
}

// Falls back to an empty sprite and logs the name, which lets the page builders place and add the
// result without a null check.
eng::Sprite* picture(const std::string& frame)
{
    if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame))
        return sprite;
    eng::logError("ZRPackageLayer: no picture \"%s\"", frame.c_str());
    return eng::Sprite::create();
}

void centreInWindow(eng::Node* panel)
{
    const eng::Size& window = eng::Director::getInstance()->getWinSize();
    // With the anchor point counted, the position below names the panel's middle and not its
    // corner.
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(eng::Point(0.5f, 0.5f));
    panel->setPosition(eng::Point(window.width / 2, window.height / 2));
}

} // namespace

void ZRPackageLayer::infoBtnClick(int index)
{
    // One information page at a time: a second tap while a page is up does nothing, nor does an
    // index without an item.
    if (infoPanel_ || !itemAt(index))
        return;
    // Must precede initInfoLayer, which reads the item through the selected index.
    selectedIndex_ = index;
    initInfoLayer();
    // The grid is hidden only once a page exists; if building it failed, the player still sees the
    // grid.
    if (!infoPanel_)
        return;
    if (tablePanel_)
        tablePanel_->setVisible(false);
    addChild(infoPanel_);
}

// Builds the page for the selected item and stores it in infoPanel_ without adding it to the
// window; infoBtnClick does that. On failure infoPanel_ stays null.
void ZRPackageLayer::initInfoLayer()
{
    // Counts successful loads only, so that the releases on leaving match them. Opening three
    // pages can give a count of 3.
    if (eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(BagItems::BigPictureSheet))
        ++bigPictureLoads_;
    else
        eng::logError("ZRPackageLayer: could not load \"%s\"", BagItems::BigPictureSheet);
    const json_t* item = selectedItem();
    if (!item)
        return;
    selectedCount_ = BagItems::count(item);
    const std::string type = BagItems::type(item);
    const eng::Dictionary* config = configOf(BagItems::id(item));
    // Tested before "box", so a type text holding both words gets the troop page. This panel
    // brings its own close and back buttons, which need just their listeners; the plain panel
    // further down has them added.
    if (BagItems::names(type, "soldier")) {
        ZRSoldierPanel* panel = ZRSoldierPanel::create(nullptr);
        if (!panel)
            return;
        panel->setSoldier(static_cast<ZR_ROLE_TYPE>(BagItems::troopKind(config)));
        centreInWindow(panel);
        if (panel->getCloseBtn())
            panel->getCloseBtn()->setOnClickListener(this, eng::controlSelector(&ZRPackageLayer::closeButtonClicked));
        if (panel->getBackBtn())
            panel->getBackBtn()->setOnClickListener(this, eng::controlSelector(&ZRPackageLayer::showTableLayer));
        // Has to be set before addConfirmBtn, which adds its button to infoPanel_ and does nothing
        // while that is null.
        infoPanel_ = panel;
        addConfirmBtn();
        return;
    }
    infoPanel_ = ZRMediumBasePanel::create();
    if (!infoPanel_)
        return;
    centreInWindow(infoPanel_);
    infoPanel_->setTitle(BagItems::name(item));
    infoPanel_->addCloseBtn(this, eng::controlSelector(&ZRPackageLayer::closeButtonClicked));
    infoPanel_->addBackBtn(this, eng::controlSelector(&ZRPackageLayer::showTableLayer));
    // A box page carries its own two opening buttons in place of the confirm button.
    if (BagItems::names(type, "box")) {
        buildContentsPage(config);
        return;
    }
    buildDescriptionPage(item, config);
    addConfirmBtn();
}

void ZRPackageLayer::buildDescriptionPage(const json_t* item, const eng::Dictionary* config)
{
    // Without configuration the page keeps its title and buttons but has no text or picture.
    if (!config)
        return;
    const float s = interfaceScale();
    const eng::Size& panel = infoPanel_->getContentSize();
    const std::string type = BagItems::type(item);
    eng::LabelTTF* text = infoLabel(config->valueForKey("info"), 24 * s);
    text->setAnchorPoint(eng::Point(0, 0.5f));
    // Measured from the right edge: on a panel 1000 wide at scale 1 the text starts at 540.
    text->setPosition(eng::Point(panel.width - 460 * s, panel.height / 2));
    infoPanel_->addChild(text);

    eng::Sprite* image = picture(config->valueForKey("infoPicture"));
    const bool resource = BagItems::names(type, "gold") || BagItems::names(type, "elixir") || BagItems::names(type, "gem");
    // Anchored by its right edge, the picture ends where the text begins, whatever its width.
    // Gold, elixir and gem pictures stop 60 scaled units further left.
    image->setAnchorPoint(eng::Point(1, 0.5f));
    // Crystal pictures sit a little higher, at 0.6 of the panel's height instead of half.
    const float share = BagItems::names(type, "crystal") ? 0.6f : 0.5f;
    image->setPosition(eng::Point(text->getPositionX() - (resource ? 60 * s : 0), share * panel.height));
    infoPanel_->addChild(image);
}

void ZRPackageLayer::buildContentsPage(const eng::Dictionary* config)
{
    if (!config)
        return;
    const float s = interfaceScale();
    const eng::Size& panel = infoPanel_->getContentSize();
    eng::LabelTTF* heading = infoLabel("可能开出的道具", 24 * s);
    heading->setAnchorPoint(eng::Point(0, 0));
    heading->setPosition(eng::Point(panel.width - 440 * s, panel.height - 150 * s));
    infoPanel_->addChild(heading);

    eng::Sprite* box = picture(config->valueForKey("infoPicture"));
    box->setPosition(eng::Point(0.27f * panel.width, 0.6f * panel.height));
    infoPanel_->addChild(box);

    if (eng::Scale9Sprite* frame = eng::Scale9Sprite::createWithSpriteFrameName("bg_myclub.png")) {
        frame->setContentSize(eng::Size(385 * s, 340 * s));
        frame->setAnchorPoint(eng::Point(0, 0));
        frame->setPosition(eng::Point(panel.width - 450 * s, panel.height - 510 * s));
        infoPanel_->addChild(frame);
    } else {
        eng::logError("ZRPackageLayer: no picture \"bg_myclub.png\"");
    }
    if (const eng::Array* yields = config->arrayForKey("willOpen")) {
        // An entry that isn't a dictionary is skipped but still uses up its index, so its place in
        // the two-column grid stays empty.
        for (std::size_t index = 0; index < yields->count(); ++index) {
            if (auto* entry = dynamic_cast<const eng::Dictionary*>(yields->objectAtIndex(index)))
                addContentsEntry(entry, static_cast<int>(index));
        }
    }

    // The buttons hang from the picture's lower edge, so they follow boxes of different heights.
    // The bounding box is used because it includes any scaling.
    const float boxBottom = box->getPositionY() - box->boundingBox().size.height / 2;
    ZRButton* one = ZRButton::createWithImageAndLabel("btn_box2_green.png", "开启 1 个");
    ZRButton* all = ZRButton::createWithImageAndLabel("btn_box2_red.png", "全部开启");
    if (one) {
        one->setPosition(eng::Point(box->getPositionX(), boxBottom - one->getContentSize().height / 2 - 10 * s));
        one->setOnClickListener(this, eng::controlSelector(&ZRPackageLayer::openOneBox));
        infoPanel_->addChild(one);
        openOneButton_ = one;
    }
    if (all) {
        // Places the second button one button height and 10 scaled units below the first. With
        // both 60 high at scale 1 and the first centred at 200, the second is centred at 130:
        // their edges are at 170 and 160, a gap of 10.
        const float below = one ? one->getPositionY() - one->getContentSize().height : boxBottom;
        all->setPosition(eng::Point(box->getPositionX(), below - 10 * s));
        all->setOnClickListener(this, eng::controlSelector(&ZRPackageLayer::openAllBox));
        infoPanel_->addChild(all);
        openAllButton_ = all;
    }
}

// Lays out one possible prize as an icon with its name and amount to the right, two to a line. The
// amount comes from the box's entry, while name, type and picture come from the prize's own
// configuration, looked up by its "pid".
void ZRPackageLayer::addContentsEntry(const eng::Dictionary* entry, int index)
{
    const float s = interfaceScale();
    const eng::Size& panel = infoPanel_->getContentSize();
    const std::string pid = entry->valueForKey("pid");
    const int count = entry->intForKey("count");
    const eng::Dictionary* yield = configOf(pid);
    const std::string type = yield ? yield->valueForKey("type") : std::string();
    const bool rune = type == "rune";
    const char* runeName = rune ? getRuneNameByType(yield->intForKey("rune_type")) : nullptr;
    // A rune takes its name from its rune type, another known item from its configuration, and an
    // unknown one shows its bare id.
    const std::string label = rune ? std::string(runeName ? runeName : "") : yield ? yield->valueForKey("name") : pid;

    eng::Node* icon = nullptr;
    // The kind of "picture" value decides here: an array means the icon is a rune sprite built
    // from the id, anything else uses the "packagePicture" frame.
    const bool picturesList = yield && dynamic_cast<const eng::Array*>(yield->objectForKey("picture"));
    if (picturesList) {
        icon = ZRRuneSprite::create(pid);
        if (icon)
            icon->setScale(0.6f);
    } else {
        icon = picture(yield ? yield->valueForKey("packagePicture") : std::string());
    }
    // The code below uses the icon unchecked, so a rune sprite that could not be made is replaced
    // by an empty one.
    if (!icon)
        icon = eng::Sprite::create();
    // Scaling has to be finished before the bounding box is read below, as the shadow and both
    // labels are placed by the icon's scaled width.
    if (pid == "p100")
        icon->setScale(0.25f);
    icon->setAnchorPoint(eng::Point(0, 0.5f));
    // Even indexes go left, odd ones right. At scale 1, index 3 is column 1, row 1: 270 from the
    // panel's right edge before the shift, and 340 below its top.
    const int column = index % 2;
    const int row = index / 2;
    const float shift = type == "soldier" ? -10 * s : type == "gem" ? 25 * s : 20 * s;
    icon->setPosition(eng::Point(panel.width - 440 * s + 170 * s * static_cast<float>(column) + shift,
                                 panel.height - 240 * s - 100 * s * static_cast<float>(row)));
    if (type == "soldier") {
        eng::Sprite* shadow = picture("role_shadow.png");
        shadow->setScale(2.3f);
        // The icon is anchored at its left edge, so half its width is added to bring the shadow
        // under its middle. The shadow is added before the icon to lie behind it.
        shadow->setPosition(icon->getPosition() + eng::Point(icon->boundingBox().size.width / 2, 0));
        infoPanel_->addChild(shadow);
    }
    infoPanel_->addChild(icon);

    // The name stands on the line at top and the amount hangs below it, both starting 10 scaled
    // units after the icon.
    const float right = icon->getPositionX() + icon->boundingBox().size.width + 10 * s;
    const float top = panel.height - 235 * s - 100 * s * static_cast<float>(row);
    eng::LabelTTF* name = eng::LabelTTF::create(label, "Arial", 20 * s);
    name->setColor(TextColour);
    name->setAnchorPoint(eng::Point(0, 0));
    name->setPosition(eng::Point(right, top));
    infoPanel_->addChild(name);
    char amount[32];
    std::snprintf(amount, sizeof amount, "x %d", count);
    eng::LabelTTF* number = eng::LabelTTF::create(amount, "Arial", 24 * s);
    number->setColor(eng::Color3B{138, 0, 0});
    number->setAnchorPoint(eng::Point(0, 1));
    number->setPosition(eng::Point(right, top));
    infoPanel_->addChild(number);
}

void ZRPackageLayer::addConfirmBtn()
{
    ZRButton* confirm = ZRButton::createWithImage("button_confirm.png");
    // Needs infoPanel_ to be set already; without the panel or the button picture, the page simply
    // has no confirm button.
    if (!confirm || !infoPanel_)
        return;
    const eng::Size& panel = infoPanel_->getContentSize();
    confirm->setPosition(eng::Point(0.5f * panel.width, 0.085f * panel.height));
    confirm->setOnClickListener(this, eng::controlSelector(&ZRPackageLayer::confirmClicked));
    infoPanel_->addChild(confirm);
}

void ZRPackageLayer::confirmClicked(eng::Object*, unsigned)
{
    // A rune's page only describes it: its inlay goes through the grid's rune menu.
    useProp();
}

void ZRPackageLayer::openOneBox(eng::Object*, unsigned)
{
    // The two opening handlers differ in this flag alone, and openBox turns it into the count to
    // request.
    openAll_ = false;
    openBox();
}

void ZRPackageLayer::openAllBox(eng::Object*, unsigned)
{
    openAll_ = true;
    openBox();
}

// Sends the request for the selected box and keeps its name and count for the result title. They
// can't be read later: the list is requested again before the title is built, and the selection
// may have changed by then.
void ZRPackageLayer::openBox()
{
    const json_t* item = selectedItem();
    if (!item)
        return;
    openedBoxName_ = BagItems::name(item);
    // With 7 boxes in the record, opening all asks for 7 and opening one asks for 1.
    openCount_ = openAll_ ? BagItems::count(item) : 1;
    BagItems::send(BagItems::itemRequest(OpenRoute, BagItems::id(item), openCount_),
                   new ZRResponse(this, responseSelector(&ZRPackageLayer::resultOfOpenBox)));
}

void ZRPackageLayer::resultOfOpenBox(json_t& reply)
{
    // A failed reply changes nothing: the box page stays up and the list is not requested again.
    if (!BagItems::succeeded(reply))
        return;
    // The opened boxes and their prizes change what the player owns, so the list is fetched again
    // even when the results below are not shown.
    getFBList();
    json_t* prizes = json_object_get(&reply, "data");
    // Data that is missing or not an array skips the loop, since jansson's type check accepts
    // null.
    for (std::size_t index = 0; json_is_array(prizes) && index < json_array_size(prizes); ++index) {
        const json_t* prize = json_array_get(prizes, index);
        // This prize is passed on to the resources store here, once for every entry with the id.
        if (BagItems::id(prize) == "p100")
            ZRResourcesManager::getInstance()->updateCurrentQuartz(BagItems::count(prize));
    }
    // A second reply arriving while results are up has still refreshed the list and passed on its
    // prizes, but it doesn't replace the panel on screen.
    if (resultPanel_)
        return;
    initOpenBoxLayer(prizes);
    // The other two panels are hidden, not removed, so they still exist when the results are
    // dismissed.
    if (infoPanel_)
        infoPanel_->setVisible(false);
    if (tablePanel_)
        tablePanel_->setVisible(false);
    if (resultPanel_)
        addChild(resultPanel_);
}

// Builds the result panel without adding it; resultOfOpenBox does so afterwards. The prizes are a
// borrowed reference into the reply.
void ZRPackageLayer::initOpenBoxLayer(json_t* prizes)
{
    resultPanel_ = ZRMediumBasePanel::create();
    if (!resultPanel_)
        return;
    const float s = interfaceScale();
    centreInWindow(resultPanel_);
    char title[160];
    // Uses the values openBox stored: the number of boxes requested, not the number of prizes
    // received.
    std::snprintf(title, sizeof title, "开启了%d个%s", openCount_, openedBoxName_.c_str());
    resultPanel_->setTitle(title);
    resultPanel_->addCloseBtn(this, eng::controlSelector(&ZRPackageLayer::closeButtonClicked));
    const eng::Size& panel = resultPanel_->getContentSize();
    // The list gets the panel's size less 120 by 260 scaled units: a panel of 900 by 640 at scale
    // 1 leaves it 780 by 380.
    if (ZROpenBoxLayer* list = ZROpenBoxLayer::create(eng::Size(panel.width - 120 * s, panel.height - 260 * s), prizes,
                                                      bagConfig_.get())) {
        // Centred in the frame, clear of the title and the confirm button: the panel's own
        // space, not the window's, which would push the list off the frame.
        list->setPosition(eng::Point(panel.width / 2, panel.height / 2 + 10 * s));
        resultPanel_->addChild(list);
    }
    if (ZRButton* confirm = ZRButton::createWithImageAndLabel("button_confirm.png", "")) {
        confirm->setPosition(eng::Point(panel.width / 2, 0.085f * panel.height));
        confirm->setOnClickListener(this, eng::controlSelector(&ZRPackageLayer::hideOpenBoxLayer));
        resultPanel_->addChild(confirm);
    }
}

void ZRPackageLayer::hideOpenBoxLayer(eng::Object*, unsigned)
{
    if (resultPanel_) {
        resultPanel_->removeFromParent();
        // Cleared because the parent held the panel, and because resultOfOpenBox shows new results
        // only while this is null.
        resultPanel_ = nullptr;
    }
    showTableLayer();
}
