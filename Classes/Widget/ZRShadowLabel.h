#pragma once

#include <string>

#include "engine/label/LabelTTF.h"
#include "engine/scene/ColorNode.h"

// The game's standard text: a TTF label over a light copy of itself two units lower.
// The node itself stays at the origin with its default anchor; position and anchor are
// handed to the two labels, while scale, visibility, opacity and actions act on the node
// and so on both. Its content size is that of the main label.
class ZRShadowLabel : public eng::ColorNode {
public:
    static ZRShadowLabel* create(const std::string& text, const std::string& fontName, float fontSize);
    static ZRShadowLabel* create(const std::string& text, const std::string& fontName, float fontSize,
                                 const eng::Size& dimensions, eng::TextAlignment alignment);
    static ZRShadowLabel* create(const std::string& text, const std::string& fontName, float fontSize,
                                 const eng::Size& dimensions, eng::TextAlignment alignment,
                                 eng::VerticalTextAlignment verticalAlignment);

    bool initWithString(const std::string& text, const std::string& fontName, float fontSize);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const eng::Size& dimensions, eng::TextAlignment alignment);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const eng::Size& dimensions, eng::TextAlignment alignment,
                        eng::VerticalTextAlignment verticalAlignment);

    using eng::ColorNode::setPosition;
    void setPosition(const eng::Point& position) override;
    void setAnchorPoint(const eng::Point& anchor) override;
    const eng::Size& getContentSize() const override;

    // The main label's colour; the copy keeps its own.
    void setColor(const eng::Color3B& color) override;
    void setShadowColor(const eng::Color3B& color);
    void setShadowOpacity(unsigned char opacity);
    void setFontSize(float size);
    // Both labels show the text.
    virtual void setString(const std::string& text);
    const std::string& getString() const;

    eng::LabelTTF* getLabel() const { return label_; }
    eng::LabelTTF* getShadowLabel() const { return shadowLabel_; }

protected:
    ZRShadowLabel() = default;

private:
    void reLayout();

    eng::LabelTTF* label_ = nullptr;        // child, drawn on top
    eng::LabelTTF* shadowLabel_ = nullptr;  // child, drawn below
};
