#pragma once

#include <string>
#include <vector>

#include "Map/DialogBuilder.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/LayerColor.h"

namespace eng {
class LabelTTF;
}

// The world map's own modal message box, over the map, the HUD and the node panel. While a
// box is up it swallows every touch its buttons do not take, at priority -132. A button first
// calls its callback and then closes the boxes that were up when it was pressed, so a notice
// that the callback shows stays up. A text too long for the room between the box's top and
// its buttons ends in an ellipsis there.
class ZRTerrainDialogLayer : public eng::LayerColor {
public:
    static constexpr int TouchPriority = -132;

    // Hidden until a box is shown.
    static ZRTerrainDialogLayer* create();

    bool init() override;
    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;

    // The objects, when given, become the OK and cancel buttons' user objects.
    void showDialog(DialogBuilder& builder, eng::Object* okObject, eng::Object* cancelObject);
    void hideDialog();

    // A player's name as a box's sentence quotes it: a name wider than half a line of the box's
    // text is shortened to that with an ellipsis, so that the rest of the sentence shows.
    static std::string quotedName(const std::string& name);

private:
    ZRTerrainDialogLayer() = default;

    // The button's top edge in the box, or 0 without a button.
    float addButton(eng::Node* box, const char* frame, const char* label, float x, eng::Object* target,
                    eng::ControlSelector callback, eng::Object* userObject);
    // Cuts the text to the lines that fit between the box's top and `buttonsTop` about its middle,
    // one line at least.
    static void fitText(eng::LabelTTF& text, float boxHeight, float buttonsTop);
    // The three actions of every button, in order: what is up, the callback, the close.
    void notePressed(eng::Object* sender, unsigned event);
    void closePressed(eng::Object* sender, unsigned event);

    std::vector<eng::RetainPtr<eng::Node>> pressedBoxes_;
};
