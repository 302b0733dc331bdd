#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class LabelAtlas;
class LabelBMFont;
class LabelTTF;
class Node;
class Object;
class ProgressTimer;
class Sprite;
}
class ZRBattleUnitBar;
class ZRButton;
class ZRUIProgressBar;

// The overlay of a raid, a campaign battle and a clan-war battle: who is attacked and what is
// at stake, the player's gold, elixir and gems, the scouting clock (30 s) and the battle clock
// (180 s), the destroy percentage with its stars, the troop bar, the mercenary offers, the end
// button and, for a random opponent, the next button with its gold cost.
//
// It never calls the battle controller: it reads the battle record and the player store,
// follows their tags, and posts the scouting time-up and the end tags, which the controller
// acts on. The overlay decides when scouting is over; the fight's end by time is the battle's
// own, whose seconds the battle clock only shows. The campaign has no clock.
// While it is off stage nothing of it runs: its clock, its gem count-up and its observers stop
// when it leaves the scene. Main thread only.
class BattleUILayer : public eng::Layer {
public:
    static constexpr int ScoutingSeconds = 30;
    static constexpr int BattleSeconds = 180;
    static constexpr float ClockInterval = 0.965f;
    // The battle clock shows the fight's seconds, which the battle counts and ends on.
    static constexpr float BattleClockInterval = 1.0f;
    static constexpr int ButtonTouchPriority = -129;
    // The touch blocker laid over the interface root while the battle ends or the next
    // opponent is searched.
    static constexpr int OverLayerTag = 7891;
    // The mercenary buttons are the overlay's children of tags 10086 and up, in offer order.
    static constexpr int FirstMercenaryTag = 10086;
    static constexpr int ShownMercenaries = 3;

    // Null when the layer cannot be made.
    static BattleUILayer* create();
    // The same, as the interface root's display maker.
    static eng::Node* createDisplay();
    ~BattleUILayer() override;

    bool init() override;
    void onEnter() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    virtual bool getIsBattleStart() const { return isBattleStart_; }
    virtual void setIsBattleStart(bool started) { isBattleStart_ = started; }

    // One clock tick, every ClockInterval seconds while scouting, every BattleClockInterval
    // from the fight's start.
    void countDownLoop(float dt);
    // The battle phase: the 180-second clock from now, the destroy panel in, the next button
    // out. Running it twice changes nothing more.
    void waitTimeUp();
    void endBattleButtonClicked(eng::Object* button, unsigned event);
    void confirmEndBattle(eng::Object* sender, void* data);
    void nextPlayerButtonClicked(eng::Object* button, unsigned event);
    // The gem label counts toward the player's gems; the first update is shown at once.
    void updateDiamond(int gems);
    void updateDiamondAction();
    // Lays the tutorial's layer over the overlay while the tutorial runs and shows the
    // battle step.
    void checkGuide();

    // Seconds left on the running clock, one below the last shown once it has ticked.
    int getClock() const { return clock_; }
    int getShownGems() const { return gemShown_; }
    eng::LabelBMFont* getClockLabel() const { return clockLabel_; }
    eng::Sprite* getClockTitle() const { return clockTitle_; }
    eng::Node* getHonourGroup() const { return honourGroup_; }
    eng::LabelAtlas* getHonourWinLabel() const { return honourWinLabel_; }
    eng::LabelAtlas* getHonourLoseLabel() const { return honourLoseLabel_; }
    eng::LabelAtlas* getGoldLeftLabel() const { return goldLeftLabel_; }
    eng::LabelAtlas* getElixirLeftLabel() const { return elixirLeftLabel_; }
    eng::LabelAtlas* getGemLabel() const { return gemLabel_; }
    eng::LabelBMFont* getDestroyLabel() const { return destroyLabel_; }
    eng::ProgressTimer* getDestroyProgress() const { return destroyProgress_; }
    eng::Sprite* getDestroyBackground() const { return destroyBackground_; }
    // Star n of 1 to 3; null outside.
    eng::Sprite* getFilledStar(int n) const;
    eng::Sprite* getEmptyStar(int n) const;
    eng::Sprite* getCountdownImage(int n) const;
    ZRButton* getEndButton() const { return endButton_; }
    ZRButton* getNextButton() const { return nextButton_; }
    eng::Node* getNextCostGroup() const { return nextCostGroup_; }
    eng::LabelAtlas* getNextCostLabel() const { return nextCostLabel_; }
    eng::Sprite* getMercenaryBackground() const { return mercenaryBackground_; }
    ZRBattleUnitBar* getUnitBar() const { return unitBar_; }
    ZRUIProgressBar* getGoldBar() const { return goldBar_; }
    ZRUIProgressBar* getElixirBar() const { return elixirBar_; }

private:
    BattleUILayer() = default;

    // The screen, corner by corner.
    void addOpponent();
    void addOpponentIcons();
    void addLootAndHonour(float shift);
    void addClock();
    void addCountdownImages();
    void addResources();
    void addMercenaryPanel(const eng::Point& gemFrameAnchor);
    void addDestroyPanel();
    void addUnitBar();
    void addNextButton();

    void registerObservers();
    void showByBattleKind();
    void startClock();
    void showNextCost();
    // A blocker over the interface root, recorded in the player store for the next display.
    void layTouchBlocker();

    // Tag handlers; the object is the tag's payload.
    void setTableUnitDataSource(eng::Object* troops);
    void updateSelectedUnit(eng::Object* item);
    void updateCurrentGold(eng::Object* gold);
    void updateCurrentElixir(eng::Object* elixir);
    void updateRobGold(eng::Object* taken);
    void updateRobElixir(eng::Object* taken);
    void onBattleStart(eng::Object* object);
    void updateDestroyPercent(eng::Object* percent);
    void changeVisable(eng::Object* visible);
    void sentFirstSoldier(eng::Object* object);
    void updateDataSource(eng::Object* object);
    void onDiamondUpdate(eng::Object* gems);
    void selectItem(eng::Object* index);
    // The navigation hub refused the next-opponent search: the blocker goes and the buttons
    // work again.
    void nextPlayerRefused(eng::Object* object);

    void reloadUnitBar();
    void showLootLeft(eng::LabelAtlas* label, unsigned lootable, eng::Object* taken);
    void showGems(int gems);
    void stopEverything();

    bool isBattleStart_ = false;
    bool firstGemUpdatePending_ = true;
    int gemTarget_ = 0;
    int gemShown_ = 0;
    int clock_ = ScoutingSeconds;
    float shift_ = 0;
    ZRUIProgressBar* goldBar_ = nullptr;  // children, null where their pictures are missing
    ZRUIProgressBar* elixirBar_ = nullptr;
    eng::LabelAtlas* goldLeftLabel_ = nullptr;
    eng::LabelAtlas* elixirLeftLabel_ = nullptr;
    eng::Node* lootGroup_ = nullptr;
    eng::Node* honourGroup_ = nullptr;
    eng::LabelAtlas* honourWinLabel_ = nullptr;
    eng::LabelAtlas* honourLoseLabel_ = nullptr;
    eng::Node* clockGroup_ = nullptr;
    eng::Sprite* clockTitle_ = nullptr;
    eng::LabelBMFont* clockLabel_ = nullptr;
    eng::Sprite* countdownImages_[3] = {};
    eng::Sprite* destroyBackground_ = nullptr;
    eng::Sprite* destroyCaption_ = nullptr;
    eng::ProgressTimer* destroyProgress_ = nullptr;
    eng::LabelBMFont* destroyLabel_ = nullptr;
    ZRButton* endButton_ = nullptr;
    eng::Sprite* emptyStars_[3] = {};
    eng::Sprite* filledStars_[3] = {};
    eng::Sprite* mercenaryBackground_ = nullptr;
    eng::LabelTTF* mercenaryTitle_ = nullptr;
    ZRBattleUnitBar* unitBar_ = nullptr;
    eng::LabelAtlas* gemLabel_ = nullptr;
    eng::Sprite* gemFrame_ = nullptr;
    ZRButton* nextButton_ = nullptr;
    eng::Node* nextCostGroup_ = nullptr;
    eng::Sprite* nextCostCoin_ = nullptr;
    eng::LabelAtlas* nextCostLabel_ = nullptr;
};
