#pragma once

#include <jansson.h>

#include <string>

#include "engine/scene/Node.h"

namespace eng {
class Dictionary;
class Scale9Sprite;
class Sprite;
}
class ZRShadowLabel;

// One prize tile of the box-opening results: the prize's picture by its kind (crystal,
// troop with its ground shadow, gold, elixir, gems, or the rune icon), its name and its
// count as "x n".
class ZROpenBoxNode : public eng::Node {
public:
    static constexpr int PictureTag = 1111;
    static constexpr int ShadowTag = 1112;
    static constexpr const char* CrystalId = "p100";

    static ZROpenBoxNode* create(const eng::Size& size);
    bool initZROpenBoxNode(const eng::Size& size);

    // Shows the prize {"id", "cnt"} as the bag configuration describes its id, or empties
    // the tile (no picture, background and labels hidden) when the prize is null.
    void resetZROpenBoxNodeData(const json_t* prize, int prizeIndex, const eng::Dictionary* bagConfig);

    eng::Scale9Sprite* getBackground() const { return background_; }
    ZRShadowLabel* getNameLabel() const { return nameLabel_; }
    ZRShadowLabel* getCountLabel() const { return countLabel_; }

private:
    ZROpenBoxNode() = default;

    // The picture of the prize's kind, anchored at its left middle and added; null when
    // it cannot be made.
    eng::Sprite* addPicture(const std::string& id, const std::string& type, int troopKind);
    void addTroopShadow(const eng::Sprite& picture);
    void placeLabels(const eng::Sprite* picture, const std::string& type, const std::string& name, int count);

    eng::Size size_;
    ZRShadowLabel* countLabel_ = nullptr;
    ZRShadowLabel* nameLabel_ = nullptr;
    eng::Scale9Sprite* background_ = nullptr;
};
