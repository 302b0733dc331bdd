#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class LabelBMFont;
class LayerColor;
class Object;
}
class ZRButton;

// The overlay of a replayed raid: a title and a 180-second clock at the top, a button back to
// the own base and, once the battle controller says the replay is over, a dimmed map with a
// button that plays the same battle again. The battle's id is taken from the battle record
// when the overlay is built. Nothing of it runs while it is off stage. Main thread only.
class ZRBattleReplayUILayer : public eng::Layer {
public:
    static constexpr int ClockSeconds = 180;
    static constexpr float ClockInterval = 0.998f;
    static constexpr int BackButtonTouchPriority = -129;
    static constexpr int ReplayButtonTouchPriority = -130;

    static ZRBattleReplayUILayer* create();
    // The same, as the interface root's display maker.
    static eng::Node* createDisplay();
    ~ZRBattleReplayUILayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // One clock tick, every ClockInterval seconds until the clock has shown "0S".
    void countDownLoop(float dt);
    // Observer of the replay's end: the clock stops, the map dims and replay-again shows.
    void showReplayBF(eng::Object* object);
    // Asks the navigation hub to play the battle again.
    void replayBF(eng::Object* button, unsigned event);
    // Stops the battle and goes home.
    void backHomeButtonClicked(eng::Object* button, unsigned event);

    int getRevengeWarId() const { return revengeWarId_; }
    int getSecondsLeft() const { return secondsLeft_; }
    eng::LabelBMFont* getClockLabel() const { return clockLabel_; }
    eng::LayerColor* getDimmer() const { return dimmer_; }
    ZRButton* getReplayButton() const { return replayButton_; }
    ZRButton* getBackButton() const { return backButton_; }

private:
    ZRBattleReplayUILayer() = default;

    void addBackButton();
    void addClock();
    void addDimmer();

    int revengeWarId_ = 0;
    eng::LabelBMFont* clockLabel_ = nullptr;  // children, null where their art is missing
    int secondsLeft_ = ClockSeconds;
    eng::LayerColor* dimmer_ = nullptr;
    ZRButton* replayButton_ = nullptr;  // child of the dimmer
    ZRButton* backButton_ = nullptr;
};
