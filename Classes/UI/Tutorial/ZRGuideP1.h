#pragma once

#include "engine/scene/LayerColor.h"

namespace eng {
class LabelTTF;
class Sprite;
}

// The opening story of a new player: three comic pages with a caption each, turning by
// themselves (page 1 after 5 s, page 2 after 4.5 s) or at a tap, ending 1.5 s into page 3
// with two pictures and a hint asking for a tap. Reaching the end stores tutorial step 2.
//
// The story takes no touches: the tutorial manager shows it inside its dialog and calls
// callNextStep at each tap. It holds the sheet "guide.plist" from creation until it is
// destroyed (the sheet is counted). Main thread only.
class ZRGuideP1 : public eng::LayerColor {
public:
    static constexpr const char* kSheet = "guide.plist";
    static constexpr int kPages = 3;
    static constexpr int kStoryEndStep = 2;

    static ZRGuideP1* create();
    ~ZRGuideP1() override;

    // Page 1 with its animations.
    bool init() override;

    // Builds the next page while fewer than three are built; afterwards stores step 2 (sent
    // to the server at each call). Taps and the pages' own timers both call it.
    void callNextStep();
    // Builds the page after the last one built.
    void playAnimations();
    // The background of the last page built: "2-0.jpg" on page 2, else "1-0.jpg".
    void replaceBg();
    // The end pictures and the hint, then callNextStep.
    void showEm();

    // Pages built so far, 0 to 3.
    int getPageCount() const { return pageCount_; }
    eng::Sprite* getBackground() const { return background_; }
    eng::LabelTTF* getCaption() const { return caption_; }
    eng::Sprite* getCentrePicture() const { return centrePicture_; }
    eng::Sprite* getLeftPicture() const { return leftPicture_; }
    eng::Sprite* getRightPicture() const { return rightPicture_; }
    // Null before page 2.
    eng::Sprite* getLowerPicture() const { return lowerPicture_; }

private:
    ZRGuideP1();

    void buildFirstPage();
    void buildSecondPage();
    void buildThirdPage();
    void turnAfter(float seconds);

    bool sheetLoaded_ = false;
    int pageCount_ = 0;
    // Children.
    eng::Sprite* background_ = nullptr;
    eng::LabelTTF* caption_ = nullptr;
    eng::Sprite* centrePicture_ = nullptr;
    eng::Sprite* leftPicture_ = nullptr;
    eng::Sprite* rightPicture_ = nullptr;
    eng::Sprite* lowerPicture_ = nullptr;
};
