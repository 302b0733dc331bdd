#pragma once

#include <jansson.h>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace eng {
class Dictionary;
class LabelTTF;
class Sprite;
}
class ZRButton;
class ZRShadowLabel;

// A handler told of an item by its index in the owner's list.
using ZRItemIndexSelector = void (eng::Object::*)(int itemIndex);

// One item tile of the item grid: the item's picture (or rune icon), the level stars of a
// troop item, its name, its count as "X n" and an info button for boxes and troops. The tile
// holds no item: the owner fills it with a record {"id", "type", "name", "cnt"} and the
// index of that record in its own list.
class ZRPropNode : public eng::Node {
public:
    static constexpr int IconTag = 1111;
    static constexpr const char* FrameName = "soldier_h.png";

    static ZRPropNode* create(const eng::Size& size, eng::Object* owner, ZRItemIndexSelector handler);
    bool initZRPropNode(const eng::Size& size);

    // Shows the item (or, with no item, hides the tile) and keeps the index. The bag
    // configuration gives a troop item's kind and a picture's frame.
    void resetZRPropNodeData(const json_t* item, int itemIndex, const eng::Dictionary* bagConfig);
    // A row of that many level stars in the star holder.
    void createStar(int level);
    void modifyCountLabel(const std::string& name, int count);
    void infoBtnClicked(eng::Object* sender, unsigned event);

    int getItemIndex() const { return itemIndex_; }
    // The frame behind the icon, whose box is the tile's hit area.
    eng::Sprite* getFrame() const { return frame_; }
    eng::Node* getStarHolder() const { return starHolder_; }
    ZRButton* getInfoButton() const { return infoButton_; }
    eng::LabelTTF* getCountLabel() const { return countLabel_; }
    ZRShadowLabel* getNameLabel() const { return nameLabel_; }

private:
    ZRPropNode() = default;

    void showStarsOfTroop(const eng::Dictionary* itemConfig);
    void addIcon(const std::string& id, const std::string& type, const eng::Dictionary* itemConfig);
    // Reference points of the tile: the icon's centre, the name's and the count's.
    eng::Point iconCentre() const;

    eng::Object* owner_ = nullptr;
    ZRItemIndexSelector handler_ = nullptr;
    eng::Size size_;
    eng::Node* starHolder_ = nullptr;
    ZRButton* infoButton_ = nullptr;
    eng::LabelTTF* countLabel_ = nullptr;
    ZRShadowLabel* nameLabel_ = nullptr;
    eng::Sprite* frame_ = nullptr;
    int itemIndex_ = -1;
};
