#pragma once

#include <map>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/AffineTransform.h"

namespace eng {
class LabelBMFont;
class LabelTTF;
class Node;
class ColorNode;
class Scale9Sprite;
class TableViewCell;
class Texture2D;
} // namespace eng

// Looks at a running scene as a player would and reports what is plainly wrong with its layout:
// a label whose text is wider or taller than its box or runs past the panel or card it sits on,
// a character its font lacks, a picture that runs out of its table cell, two touchable controls of one screen that overlap, a control
// partly outside the visible area, and a translucent panel drawn over other pictures.
// Only what is drawn counts: hidden nodes, transparent ones and those scrolled out of their
// view are skipped, and so are nodes whose size is being animated.
class LayoutCheck {
public:
    struct Finding {
        // What is wrong: "label-wider", "label-taller", "label-past-panel", "missing-glyph",
        // "picture-past-cell", "labels-overlap", "icon-over-label", "controls-overlap", "control-off-screen" or "translucent-frame".
        std::string kind;
        // The node by the classes of the two nearest game nodes above it and its own, e.g.
        // "ZRTaskTableViewCell/ZRShadowLabel/eng::LabelTTF", a picture with what it shows, e.g.
        // "ZRBattleUnitBarCell/eng::Sprite(line_war.png)"; stable from run to run, so a list
        // can name it.
        std::string where;
        // The text and the rectangles, for the reader.
        std::string detail;

        // "KIND WHERE", as an allow-list names a finding.
        std::string key() const { return kind + " " + where; }
    };

    // `visibleArea` in design space, where the scene's world space lies.
    explicit LayoutCheck(const eng::Rect& visibleArea);

    // Each finding once, in draw order.
    std::vector<Finding> inspect(const eng::Node& scene);

private:
    // What the walk carries down the tree.
    struct Context {
        eng::AffineTransform toWorld;
        // The scroll views' windows the node is drawn through, in world space.
        bool clipped = false;
        eng::Rect clip;
        // The nearest picture beneath the node's labels: a frame or card it sits on.
        bool onPanel = false;
        eng::Rect panel;
        // Drawn on a map (a scroll view that is not a table), whose pictures are no panels.
        bool onMap = false;
        // The table cell the node is drawn in, whose pictures stay inside it.
        bool inCell = false;
        eng::Rect cell;
        // The screen the node belongs to: its nearest layer that is neither a control nor a menu.
        const eng::Node* screen = nullptr;
        // The classes of the two nearest game nodes at or above it, which name where a finding is.
        std::string owner;
    };

    struct Touchable {
        eng::Rect rect;
        const eng::Node* screen;
        std::string where;
    };

    struct Text {
        eng::Rect block;
        const eng::Node* node;
        const eng::Node* screen;
        bool onMap;
        std::string where;
        std::string text;
    };

    // A picture drawn, which later ones may lie over.
    struct Picture {
        eng::Rect rect;
        const eng::Node* node;
        const eng::Node* screen;
        bool onMap;
        std::string where;
    };

    void walk(const eng::Node& node, const Context& parent);
    // The sprite frame's name, or else the texture's file name.
    static std::string pictureName(const eng::Node& picture);
    // The cell's rectangle in its own space, from its table's data source.
    static bool hasCellSize(const eng::TableViewCell& cell, eng::Rect* rect);
    // `ownerAbove` names the nearest game nodes above this one.
    void inspectNode(const eng::Node& node, const Context& context, const std::string& ownerAbove);
    void checkTtf(const eng::LabelTTF& label, const Context& context, const std::string& where);
    void checkBitmapFont(const eng::LabelBMFont& label, const Context& context, const std::string& where);
    void checkTextBlock(const eng::Node& label, const eng::Rect& localBlock, const std::string& text,
                        const Context& context, const std::string& where);
    void noteTouchable(const eng::Node& node, const Context& context, const std::string& where);
    void notePicture(const eng::Node& picture, const Context& context, const std::string& where);
    // The texture rectangle a 9-slice's centre is drawn from.
    static eng::Rect centreOf(const eng::Scale9Sprite& frame);
    void checkTexts();
    // Small pictures (icons) drawn over a text they do not carry.
    void checkIcons();
    static bool isWithin(const eng::Node& node, const eng::Node& ancestor);
    void checkTouchables();
    // By the picture's opacity, or its texture's alpha at the middle of `area` (texture pixels).
    bool isTranslucent(const eng::Texture2D* texture, const eng::Rect& area, const eng::ColorNode& picture);
    void report(const char* kind, const std::string& where, const std::string& detail);
    const std::string& nameOf(const eng::Node& node);

    eng::Rect visibleArea_;
    std::vector<Finding> findings_;
    std::vector<Touchable> touchables_;
    std::vector<Picture> pictures_;
    std::vector<Text> texts_;
    std::unordered_map<std::type_index, std::string> names_;
    // The centre alpha of each frame picture, by texture and rectangle: a sheet is decoded once.
    std::map<std::string, unsigned char> centreAlphas_;
};
