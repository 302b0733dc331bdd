/*
 * Walks a scene in draw order, carrying a Context down the tree and turning node rectangles into
 * world space, and turns what it sees into findings. Checks that need one node and its
 * surroundings run during the walk; those that compare two nodes wait until the walk has filled
 * the lists of texts, pictures and touchables. The translucent panel check is the exception: it
 * runs mid-walk, because the pictures noted so far are exactly those drawn beneath. The lists hold
 * pointers into the scene, so the scene must not change during an inspection. Class names and
 * texture alphas are kept from one inspection to the next.
 */
#include "LayoutCheck.h"

#include <algorithm>
#include <cstdio>
#include <typeinfo>

#include "StepReporter.h"
#include "engine/controls/Control.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItem.h"
#include "engine/label/BitmapFontConfig.h"
#include "engine/label/FontCache.h"
#include "engine/label/FontFace.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/label/Utf8.h"
#include "engine/scene/ColorNode.h"
#include "engine/scroll/ScrollView.h"
#include "engine/scroll/TableView.h"
#include "engine/scroll/TableViewCell.h"
#include "engine/scroll/TableViewDataSource.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Texture2D.h"

namespace {

// Rounding and anti-aliasing: what passes its bound by less is not seen.
constexpr float Slack = 1.5f;
// A line may pass its box's height by this much of itself before its letters are cut: the
// line height holds the descender's room as well.
constexpr float LineCutShare = 0.25f;
// Touch rectangles that share less than this each way only touch at their edges.
constexpr float OverlapSlack = 2;
// Lines of text are set with room above and below their letters: two texts whose line boxes
// share less than this height are still apart (across, a text's box is its letters' advances).
constexpr float TextOverlapSlack = 4;
// A picture at least this large is a panel or a card a label sits on; smaller ones are icons
// that labels stand beside.
constexpr float CardSide = 64;
// A picture this large is a panel of its own (smaller ones are buttons, bars and badges).
constexpr float PanelWidth = 240;
constexpr float PanelHeight = 160;
// Below this alpha a frame shows what lies beneath it.
constexpr unsigned char OpaqueAlpha = 250;

// Rectangles that only share an edge do not meet: 0..10 and 10..20 give right equal to left. The
// result is then an empty rectangle, so callers can test its sides or its area without a special
// case.
eng::Rect intersection(const eng::Rect& first, const eng::Rect& second)
{
    const float left = std::max(first.minX(), second.minX());
    const float bottom = std::max(first.minY(), second.minY());
    const float right = std::min(first.maxX(), second.maxX());
    const float top = std::min(first.maxY(), second.maxY());
    if (right <= left || top <= bottom)
        return eng::Rect();
    return eng::Rect(left, bottom, right - left, top - bottom);
}

// One side of zero is enough. The text checks also use an empty rectangle as "nothing gathered
// yet".
bool isEmpty(const eng::Rect& rect)
{
    return rect.size.width <= 0 || rect.size.height <= 0;
}

// One side sticking out is enough. With an outer right edge at 100, an inner one at 101.5 still
// fits and one at 102 does not.
bool passes(const eng::Rect& inner, const eng::Rect& outer)
{
    return inner.minX() < outer.minX() - Slack || inner.maxX() > outer.maxX() + Slack
        || inner.minY() < outer.minY() - Slack || inner.maxY() > outer.maxY() + Slack;
}

std::string describe(const eng::Rect& rect)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f,%.0f %.0fx%.0f)", rect.minX(), rect.minY(), rect.size.width,
                  rect.size.height);
    return text;
}

// Characters that leave no mark, so checkTtf does not call them lacking when the font has no glyph
// for them.
bool isBlank(char32_t character)
{
    return character == U' ' || character == U'\n' || character == U'\t' || character == 0x3000
        || character == 0xA0;
}

// One character's bytes never match in the middle of another's in UTF-8, so the glyph checks can
// search their list of lacking characters with a plain find.
std::string utf8Of(char32_t character)
{
    return eng::encodeUtf8(std::u32string(1, character));
}

} // namespace

LayoutCheck::LayoutCheck(const eng::Rect& visibleArea) : visibleArea_(visibleArea) {}

std::vector<LayoutCheck::Finding> LayoutCheck::inspect(const eng::Node& scene)
{
    // Emptied first so that one object can inspect many scenes; the lists would otherwise still
    // point at nodes of the scene before.
    findings_.clear();
    touchables_.clear();
    pictures_.clear();
    texts_.clear();
    // The walk starts without a screen, so nodes with no layer above them share the null screen
    // and are compared with one another.
    walk(scene, Context{});
    checkTexts();
    checkIcons();
    checkTouchables();
    return findings_;
}

void LayoutCheck::walk(const eng::Node& node, const Context& parent)
{
    // A node still growing or shrinking (a popup opening) is not in its place yet.
    const bool resizing = node.numberOfRunningActions() > 0 && (node.getScaleX() != 1 || node.getScaleY() != 1);
    // Returning here drops the whole subtree. A node that merely moves at scale 1, or rests at
    // another scale with no action running, is still inspected.
    if (!node.isVisible() || resizing)
        return;
    // A copy, so what this node adds reaches its own descendants and not its siblings.
    Context context = parent;
    context.toWorld = parent.toWorld.after(node.nodeToParentTransform());
    const std::string& name = nameOf(node);
    // The two nearest game classes name where a node is: "ZRTaskTableViewCell/ZRShadowLabel".
    if (name.rfind("eng::", 0) != 0) {
        // With the parent's owner "A/B" and the name "C" this keeps "B" and gives "B/C". An owner
        // without a slash is kept whole, since npos + 1 wraps to 0: "A" gives "A/C". Engine nodes
        // leave the owner as it is.
        const std::string nearest = parent.owner.substr(parent.owner.find('/') + 1);
        context.owner = nearest.empty() ? name : nearest + "/" + name;
    }

    const std::vector<eng::Node*>& children = node.getChildren();
    std::size_t index = 0;
    // Taken before this node's panel, window and screen are set: children of negative z-order are
    // drawn beneath the node, so they do not sit on it. The loop stops at the first child that is
    // not negative and so relies on the children being sorted by z-order.
    Context below = context;
    for (; index < children.size() && children[index]->getZOrder() < 0; ++index)
        walk(*children[index], below);
    // The node is judged by what surrounds it, so this comes before it becomes a panel or a screen
    // itself. It gets the parent's owner because inspectNode appends the node's own name, which
    // would otherwise appear twice.
    inspectNode(node, context, parent.owner);

    // What the node is to the nodes drawn on it.
    const eng::Rect world = context.toWorld.apply(eng::Rect(eng::Point(), node.getContentSize()));
    const auto* scroll = dynamic_cast<const eng::ScrollView*>(&node);
    // The mark stays on for everything below. It turns off the overlap and translucency checks
    // there, while box, glyph and panel checks still run.
    if (scroll && !dynamic_cast<const eng::TableView*>(&node))
        context.onMap = true;
    if (scroll && scroll->isClippingToBounds()) {
        // Nested windows narrow one another. If they share nothing the clip is empty but still in
        // force, so texts, pictures and touchables below are passed over as scrolled out.
        const eng::Rect window = context.toWorld.apply(eng::Rect(eng::Point(), scroll->getViewSize()));
        context.clip = context.clipped ? intersection(context.clip, window) : window;
        context.clipped = true;
    }
    const bool picture = dynamic_cast<const eng::Scale9Sprite*>(&node) || dynamic_cast<const eng::Sprite*>(&node);
    // Both sides must reach the bound: on a bar of 300x40, labels are still measured against the
    // panel further out. The nearest large picture replaces the outer one.
    if (picture && world.size.width >= CardSide && world.size.height >= CardSide) {
        context.onPanel = true;
        context.panel = world;
    }
    if (const auto* cell = dynamic_cast<const eng::TableViewCell*>(&node)) {
        // The size arrives in the cell's own space and is moved to world space below. A cell is a
        // panel for its labels whatever its size, even one lower than CardSide.
        context.inCell = hasCellSize(*cell, &context.cell);
        if (context.inCell) {
            context.cell = context.toWorld.apply(context.cell);
            context.onPanel = true;
            context.panel = context.cell;
        }
    }
    const auto* layer = dynamic_cast<const eng::Layer*>(&node);
    // Controls and menus are passed over so that their contents stay on the screen around them;
    // with a screen each, two overlapping controls would never be compared.
    if (layer && !dynamic_cast<const eng::Control*>(&node) && !dynamic_cast<const eng::Menu*>(&node))
        context.screen = &node;
    for (; index < children.size(); ++index)
        walk(*children[index], context);
}

void LayoutCheck::inspectNode(const eng::Node& node, const Context& context, const std::string& ownerAbove)
{
    const auto* colour = node.asColorNode();
    // Only this node is skipped. The walk still goes on to its children, which are asked for their
    // own displayed opacity.
    if (colour && colour->getDisplayedOpacity() == 0)
        return;
    const std::string& name = nameOf(node);
    const std::string where = ownerAbove.empty() ? name : ownerAbove + "/" + name;
    if (const auto* ttf = dynamic_cast<const eng::LabelTTF*>(&node))
        checkTtf(*ttf, context, where);
    else if (const auto* bitmap = dynamic_cast<const eng::LabelBMFont*>(&node))
        checkBitmapFont(*bitmap, context, where);
    const bool picture = dynamic_cast<const eng::Sprite*>(&node) || dynamic_cast<const eng::Scale9Sprite*>(&node);
    if (picture) {
        // Pictures are told apart by what they show.
        const std::string named = where + "(" + pictureName(node) + ")";
        notePicture(node, context, named);
        const eng::Rect rect = context.toWorld.apply(eng::Rect(eng::Point(), node.getContentSize()));
        // Neither rectangle is clipped here, so a cell half scrolled out of its table is judged as
        // a whole.
        if (context.inCell && passes(rect, context.cell))
            report("picture-past-cell", named, describe(rect) + " in a cell " + describe(context.cell));
    }
    noteTouchable(node, context, where);
}

std::string LayoutCheck::pictureName(const eng::Node& picture)
{
    const eng::SpriteFrame* frame = nullptr;
    const eng::Texture2D* texture = nullptr;
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&picture)) {
        frame = sprite->displayFrame();
        texture = sprite->getTexture();
    } else if (const auto* nineSlice = dynamic_cast<const eng::Scale9Sprite*>(&picture)) {
        frame = nineSlice->getSpriteFrame();
        texture = nineSlice->getTexture();
    }
    // The frame's name comes first because many frames can share one sheet, whose file name would
    // not tell them apart.
    if (frame && !frame->getName().empty())
        return frame->getName();
    // A key such as "ui/line_war.png" gives "line_war.png"; a key without a slash is used whole.
    if (texture)
        return texture->getKey().substr(texture->getKey().find_last_of('/') + 1);
    return "";
}

// Expects the cell's grandparent to be the table. When it is not, or the table has no source, the
// result is false and `rect` is left untouched.
bool LayoutCheck::hasCellSize(const eng::TableViewCell& cell, eng::Rect* rect)
{
    // A cell lies in its table's container; the table's source knows each cell's size.
    const eng::Node* container = cell.getParent();
    auto* table = container ? dynamic_cast<eng::TableView*>(container->getParent()) : nullptr;
    if (!table || !table->getDataSource())
        return false;
    // The source's size query is not const; it only reads.
    *rect = eng::Rect(eng::Point(), table->getDataSource()->tableCellSizeForIndex(table, cell.getIdx()));
    return true;
}

void LayoutCheck::checkTtf(const eng::LabelTTF& label, const Context& context, const std::string& where)
{
    const std::vector<eng::TextLine>& lines = label.getLines();
    if (lines.empty())
        return;
    const eng::Size& box = label.getDimensions();
    const float lineHeight = label.getLineHeight();
    float widest = 0;
    eng::Rect block;
    std::u32string shown;
    for (const eng::TextLine& line : lines) {
        widest = std::max(widest, line.width);
        const eng::Rect rect(line.origin, eng::Size(line.width, lineHeight));
        // The first line replaces the empty block instead of joining it: a union with the zero
        // rectangle would stretch the block to the label's origin.
        block = isEmpty(block) ? rect : block.unionWith(rect);
        shown += line.text;
    }
    const std::string text = label.getString();
    // A box side of 0 sets no bound, here and for the height below.
    if (box.width > 0 && widest > box.width + Slack) {
        report("label-wider", where, "\"" + text + "\" " + std::to_string(static_cast<int>(widest)) + " wide in a box "
               + std::to_string(static_cast<int>(box.width)) + " wide");
    }
    const float height = static_cast<float>(lines.size()) * lineHeight;
    if (box.height > 0 && height > box.height + LineCutShare * lineHeight) {
        report("label-taller", where, "\"" + text + "\" " + std::to_string(lines.size()) + " lines, "
               + std::to_string(static_cast<int>(height)) + " high in a box " + std::to_string(static_cast<int>(box.height))
               + " high");
    }
    // The box cuts what passes it.
    checkTextBlock(label, intersection(block, eng::Rect(eng::Point(), label.getContentSize())), text, context, where);

    // Without a face nothing is reported as lacking. The characters looked up are those of the
    // laid-out lines, not of the label's string.
    const eng::FontFace* face = eng::FontCache::getInstance().faceForName(label.getFontName());
    std::string lacking;
    for (const char32_t character : shown) {
        if (!isBlank(character) && face && !face->covers(character) && lacking.find(utf8Of(character)) == std::string::npos)
            lacking += utf8Of(character);
    }
    if (!lacking.empty())
        report("missing-glyph", where, "\"" + text + "\" in " + label.getFontPath() + " lacks \"" + lacking + "\"");
}

void LayoutCheck::checkBitmapFont(const eng::LabelBMFont& label, const Context& context, const std::string& where)
{
    const std::string text = label.getString();
    const float width = label.getWidth();
    for (const eng::TextLine& line : label.getLines()) {
        if (width > 0 && line.width > width + Slack) {
            report("label-wider", where, "\"" + text + "\" " + std::to_string(static_cast<int>(line.width))
                   + " wide in a box " + std::to_string(static_cast<int>(width)) + " wide");
            // One finding a label, naming the first line that is too wide, where checkTtf names
            // the widest.
            break;
        }
    }
    // Built from the glyphs' own rectangles, so it follows what is drawn rather than the line
    // boxes. A text without glyphs leaves no block and takes no part in the overlap checks.
    eng::Rect block;
    for (const eng::BitmapGlyphQuad& quad : label.getGlyphQuads())
        block = isEmpty(block) ? quad.rect : block.unionWith(quad.rect);
    if (!isEmpty(block))
        checkTextBlock(label, block, text, context, where);

    const eng::BitmapFontConfig* font = eng::BitmapFontConfig::forFile(label.getFntFile());
    if (!font)
        return;
    std::string lacking;
    // Only the line break is exempt here: a space the font has no glyph for is reported, unlike in
    // checkTtf.
    for (const char32_t character : eng::decodeUtf8(text)) {
        if (character != U'\n' && !font->glyph(character) && lacking.find(utf8Of(character)) == std::string::npos)
            lacking += utf8Of(character);
    }
    if (!lacking.empty())
        report("missing-glyph", where, "\"" + text + "\" in " + label.getFntFile() + " lacks \"" + lacking + "\"");
}

void LayoutCheck::checkTextBlock(const eng::Node& label, const eng::Rect& localBlock, const std::string& text,
                                 const Context& context, const std::string& where)
{
    eng::Rect block = context.toWorld.apply(localBlock);
    // Clipping comes before the panel test, so a text partly scrolled away is judged by the part
    // that shows.
    if (context.clipped) {
        block = intersection(block, context.clip);
        if (isEmpty(block))
            return;
    }
    if (context.onPanel && passes(block, context.panel))
        report("label-past-panel", where, "\"" + text + "\" at " + describe(block) + " on " + describe(context.panel));
    texts_.push_back({block, &label, context.screen, context.onMap, where, text});
}

void LayoutCheck::noteTouchable(const eng::Node& node, const Context& context, const std::string& where)
{
    bool touchable = false;
    if (const auto* control = dynamic_cast<const eng::Control*>(&node)) {
        touchable = control->isEnabled() && control->isTouchEnabled();
    } else if (const auto* item = dynamic_cast<const eng::MenuItem*>(&node)) {
        // An item counts only directly under its menu, and the menu must itself be enabled and
        // take touches.
        const auto* menu = dynamic_cast<const eng::Menu*>(node.getParent());
        touchable = item->isEnabled() && menu && menu->isEnabled() && menu->isTouchEnabled();
    }
    if (!touchable)
        return;
    eng::Rect rect = context.toWorld.apply(eng::Rect(eng::Point(), node.getContentSize()));
    if (context.clipped)
        rect = intersection(rect, context.clip);
    // A control wholly outside the visible area is taken as put away and is not reported; only one
    // that crosses the edge is. In an area 0..1000 wide, a button at 980..1040 is a finding and
    // one at 1010..1070 is not.
    if (isEmpty(rect) || !rect.intersectsRect(visibleArea_))
        return;
    if (passes(rect, visibleArea_))
        report("control-off-screen", where, describe(rect) + " in " + describe(visibleArea_));
    touchables_.push_back({rect, context.screen, where});
}

void LayoutCheck::notePicture(const eng::Node& picture, const Context& context, const std::string& where)
{
    eng::Rect rect = context.toWorld.apply(eng::Rect(eng::Point(), picture.getContentSize()));
    if (context.clipped)
        rect = intersection(rect, context.clip);
    if (isEmpty(rect))
        return;
    const auto* frame = dynamic_cast<const eng::Scale9Sprite*>(&picture);
    const auto* sprite = dynamic_cast<const eng::Sprite*>(&picture);
    const bool panel = !context.onMap && rect.size.width >= PanelWidth && rect.size.height >= PanelHeight;
    // The caller passes only sprites and 9-slices, so when `frame` is null `sprite` is not.
    if (panel && isTranslucent(frame ? frame->getTexture() : sprite->getTexture(),
                               frame ? centreOf(*frame) : sprite->getTextureRect(), *picture.asColorNode())) {
        for (const Picture& beneath : pictures_) {
            const eng::Rect shared = intersection(rect, beneath.rect);
            // A sixteenth of the panel must lie over the other picture: for 400x320 that is 8000,
            // such as 100x80. The first match ends the search, so a panel is reported once.
            if (shared.size.width * shared.size.height >= rect.size.width * rect.size.height / 16) {
                report("translucent-frame", where, describe(rect) + " over " + beneath.where + " " + describe(beneath.rect));
                break;
            }
        }
    }
    // Added only after the search above, or the picture would be found beneath itself.
    pictures_.push_back({rect, &picture, context.screen, context.onMap, where});
}

eng::Rect LayoutCheck::centreOf(const eng::Scale9Sprite& frame)
{
    // The centre piece is what lies over the panel beneath.
    const eng::Point middle(frame.getContentSize().width / 2, frame.getContentSize().height / 2);
    for (const eng::Scale9Sprite::Slice& slice : frame.slices()) {
        if (slice.local.containsPoint(middle))
            return slice.textureRect;
    }
    // No slice holds the middle: isTranslucent takes the empty rectangle as opaque and goes by the
    // opacity alone.
    return eng::Rect();
}

bool LayoutCheck::isTranslucent(const eng::Texture2D* texture, const eng::Rect& area, const eng::ColorNode& picture)
{
    if (picture.getDisplayedOpacity() < OpaqueAlpha)
        return true;
    // Textures drawn in memory have made-up keys without a folder: only files can be read.
    if (!texture || isEmpty(area) || texture->getKey().find('/') == std::string::npos)
        return false;
    const int x = static_cast<int>(area.midX());
    const int y = static_cast<int>(area.midY());
    // The position is part of the key because frames of one sheet have different middles.
    const std::string key = texture->getKey() + "@" + std::to_string(x) + "," + std::to_string(y);
    auto found = centreAlphas_.find(key);
    if (found == centreAlphas_.end()) {
        std::vector<unsigned char> pixels;
        // Stays opaque when the point lies outside the texture or the pixels cannot be loaded.
        // That answer is cached too, so a failed load is not repeated for this key.
        unsigned char alpha = 255;
        // Four bytes a pixel, alpha last: at x 10, y 2 in a texture 256 wide the index is (2 * 256
        // + 10) * 4 + 3 = 2091.
        if (x >= 0 && y >= 0 && x < texture->getPixelsWide() && y < texture->getPixelsHigh() && texture->loadPixels(pixels))
            alpha = pixels[(static_cast<std::size_t>(y) * texture->getPixelsWide() + x) * 4 + 3];
        found = centreAlphas_.emplace(key, alpha).first;
    }
    return found->second < OpaqueAlpha;
}

void LayoutCheck::checkTexts()
{
    for (std::size_t first = 0; first < texts_.size(); ++first) {
        // Starting after `first` compares each pair once and no text with itself.
        for (std::size_t second = first + 1; second < texts_.size(); ++second) {
            const Text& one = texts_[first];
            const Text& other = texts_[second];
            // The same text twice is a shadow or an outline drawn under its text; a map's texts
            // (names, the counts a collection pops) move with it and pass one another.
            if (one.screen != other.screen || one.onMap || other.onMap || one.text.empty() || other.text.empty()
                || one.text == other.text)
                continue;
            const eng::Rect shared = intersection(one.block, other.block);
            // Both must hold: more than 0.5 across and more than 4 in height. Line boxes that
            // share 3 in height are still apart.
            if (shared.size.width > Slack / 3 && shared.size.height > TextOverlapSlack)
                report("labels-overlap", one.where + "+" + other.where,
                       "\"" + one.text + "\" " + describe(one.block) + " and \"" + other.text + "\" " + describe(other.block));
        }
    }
}

void LayoutCheck::checkIcons()
{
    for (const Picture& icon : pictures_) {
        // One long side is enough to rule a picture out, so a bar of 300x20 is no icon.
        if (icon.onMap || icon.rect.size.width >= CardSide || icon.rect.size.height >= CardSide)
            continue;
        for (const Text& text : texts_) {
            // A text inside the icon's subtree, or an icon inside the text's, belongs to it and
            // may cover it.
            if (text.screen != icon.screen || text.onMap || text.text.empty() || isWithin(*text.node, *icon.node)
                || isWithin(*icon.node, *text.node))
                continue;
            const eng::Rect shared = intersection(icon.rect, text.block);
            if (shared.size.width > OverlapSlack && shared.size.height > TextOverlapSlack)
                report("icon-over-label", text.where + "+" + icon.where,
                       "\"" + text.text + "\" " + describe(text.block) + " and " + describe(icon.rect));
        }
    }
}

bool LayoutCheck::isWithin(const eng::Node& node, const eng::Node& ancestor)
{
    // Starts at the parent, so a node is not within itself.
    for (const eng::Node* above = node.getParent(); above; above = above->getParent()) {
        if (above == &ancestor)
            return true;
    }
    return false;
}

void LayoutCheck::checkTouchables()
{
    for (std::size_t first = 0; first < touchables_.size(); ++first) {
        for (std::size_t second = first + 1; second < touchables_.size(); ++second) {
            const Touchable& one = touchables_[first];
            const Touchable& other = touchables_[second];
            if (one.screen != other.screen)
                continue;
            // The rectangles were clipped when noted, so parts scrolled out of view cannot
            // overlap.
            const eng::Rect shared = intersection(one.rect, other.rect);
            if (shared.size.width > OverlapSlack && shared.size.height > OverlapSlack)
                report("controls-overlap", one.where + "+" + other.where,
                       describe(one.rect) + " and " + describe(other.rect));
        }
    }
}

void LayoutCheck::report(const char* kind, const std::string& where, const std::string& detail)
{
    findings_.push_back({kind, where, detail});
}

const std::string& LayoutCheck::nameOf(const eng::Node& node)
{
    // typeid of the reference gives the node's actual class. References into an unordered_map
    // outlive later insertions, so callers may keep the returned name while others are added.
    const auto found = names_.find(typeid(node));
    if (found != names_.end())
        return found->second;
    return names_.emplace(typeid(node), StepReporter::className(typeid(node))).first->second;
}
