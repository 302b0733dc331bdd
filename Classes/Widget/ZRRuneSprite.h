#pragma once

#include <string>

#include "engine/sprites/Sprite.h"

// The icon of a rune, the same on every screen: three layers of the item's "picture" in the
// bag configuration stacked on one another, the base layer (the last name) as the sprite's
// own frame and the other two centred on it, the first name on top. Centred anchor, the
// base frame's size.
class ZRRuneSprite : public eng::Sprite {
public:
    // Null for an id the bag configuration lacks, for a "picture" that is not exactly three
    // names, or when the base frame is not loaded.
    static ZRRuneSprite* create(const std::string& pid);

    using eng::Sprite::init;
    virtual bool init(const std::string& pid);

    // The bag configuration is taken from its cache once and kept; tests that change the
    // configuration files let it go with this.
    static void forgetBagConfig();

private:
    ZRRuneSprite() = default;
};

// A rune type's display name: "统帅符文" for 1 up to "炮击符文" for 6, "未知符文" for any
// other value.
const char* getRuneNameByType(int type);
