#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "engine/scroll/ScrollView.h"

// The boxed description text of a building's information panel: the picture
// "bg_building_infobox.png" with the text inside it, clipped to the picture by a scroll view
// that the player cannot scroll. Text longer than the box is cut.
class ZRIntroArea : public eng::Layer, public eng::ScrollViewDelegate {
public:
    // Null (logged) when the picture is missing.
    static ZRIntroArea* createWithString(const std::string& text);

    virtual bool initWithString(const std::string& text);
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

private:
    ZRIntroArea() = default;
};
