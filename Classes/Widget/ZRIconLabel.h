#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}
class ZRShadowLabel;

// An icon followed by a shadowed brown text, as one node whose content size covers both:
// (icon width + margin + text width, the taller of the two).
class ZRIconLabel : public eng::Node {
public:
    // Null (logged) when the icon frame is missing.
    static ZRIconLabel* create(const std::string& iconFrame, const std::string& text);

    virtual bool init(const std::string& iconFrame, const std::string& text);
    // The gap between icon and text; init lays out with the margin of that moment.
    virtual int getMargin() const { return margin_; }
    virtual void setMargin(int margin) { margin_ = margin; }
    const eng::Size& getContentSize() const override;

    void setFontColor(const eng::Color3B& color);
    void setFontSize(float size);
    void setString(const std::string& text);
    // Shows another frame as the icon; a missing frame keeps the current one (logged).
    void setDisplayImg(const std::string& frameName);

    eng::Sprite* getIcon() const { return icon_; }
    ZRShadowLabel* getLabel() const { return label_; }

private:
    ZRIconLabel();
    using eng::Node::init;

    eng::Sprite* icon_ = nullptr;    // child
    ZRShadowLabel* label_ = nullptr;  // child
    int margin_;
    mutable eng::Size size_;  // what getContentSize last measured
};
