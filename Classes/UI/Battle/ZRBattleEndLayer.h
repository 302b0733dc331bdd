#pragma once

#include <jansson.h>

#include "engine/scene/Layer.h"

namespace eng {
class Dictionary;
class LabelAtlas;
class LabelBMFont;
class Node;
class Object;
class Sprite;
}

class ZRButton;

// The screen that closes a raid, a campaign battle or a clan-war battle. Over the battle map it
// reveals, on a fixed timeline, the ribbon and the stars won one by one, the destroy
// percentage with the victory or defeat title, the gold and elixir taken counting up, the
// honour won or lost and the troops used. Its back button goes home (or back to the clan
// war's map); in a raid on a player who is no friend yet a second button asks for the
// friendship. After a three-star campaign or clan-war battle with a prize it hosts the prize
// draw, and the way back waits until the battle's end reply has been announced.
//
// Everything shown comes from the battle record and the player store. Touch priority -130,
// swallowing every touch; its buttons and the prize draw, registered later at the same
// priority, are asked first.
class ZRBattleEndLayer : public eng::Layer {
public:
    static constexpr int TouchPriority = -130;
    static constexpr int AddFriendTag = 209;
    static constexpr int PrizeDrawTag = 9999;

    // The dictionary is not read: the battle controller passes an empty one.
    static ZRBattleEndLayer* create(eng::Dictionary* info);
    ~ZRBattleEndLayer() override;

    using eng::Layer::init;
    bool init(eng::Dictionary* info);
    void onEnter() override;
    void onExit() override;
    bool touchBegan(eng::Touch* touch) override;

    // Button actions.
    void backHomeButtonClicked(eng::Object* sender, unsigned event);
    void addFriends(eng::Object* sender, unsigned event);
    // Reply handlers of the friendship request and of the return to the clan war's map.
    void addFirendsResult(json_t& reply);
    void resultOfEntryBattle(json_t& reply);
    // The battle's end reply has been handled (posted by the battle controller).
    void popPrizeLayer(eng::Object* unused);

    // The timeline's steps.
    void SetBattleWinBgVisble(float dt);
    void ShowDestroyPrecentAndTitle(float dt);
    void StarCountAddLoop(float dt);
    void RobGoldAddLoop(float dt);
    void RobElixirAddLoop(float dt);

    // Victory: two stars or more in a clan-war battle, one or more in any other.
    static bool isVictory();

    bool isPrizeReady() const { return prizeReady_; }
    eng::Sprite* getStar(int index) const { return stars_[index]; }
    eng::Sprite* getTitle() const { return title_; }
    eng::Sprite* getLight() const { return light_; }
    eng::Sprite* getLeftRibbon() const { return leftRibbon_; }
    eng::LabelBMFont* getDestroyCaption() const { return destroyCaption_; }
    eng::LabelBMFont* getDestroyPercent() const { return destroyPercent_; }
    eng::Node* getLootRow() const { return lootRow_; }
    eng::Sprite* getGoldIcon() const { return goldIcon_; }
    eng::Sprite* getElixirIcon() const { return elixirIcon_; }
    eng::Sprite* getHonourIcon() const { return honourIcon_; }
    eng::LabelAtlas* getGoldCount() const { return goldCount_; }
    eng::LabelAtlas* getElixirCount() const { return elixirCount_; }
    eng::LabelAtlas* getHonourCount() const { return honourCount_; }
    eng::Node* getTroopsRow() const { return troopsRow_; }
    ZRButton* getBackButton() const { return backButton_; }
    ZRButton* getAddFriendButton() const;

private:
    ZRBattleEndLayer() = default;

    void addRibbonAndStars(float k);
    void addDestroyTexts(float k);
    void addLootRow(float k);
    void addButtons(float k);
    void addPrizeDrawIfWon();
    bool hasWonPrize() const;

    void layOutLoot(float goldX);
    void adjustForBattleKind();
    void centreBackButton();
    void showHonour();
    void showVictoryOrDefeat();
    void addTroopsUsed();
    void hideLootByBattleKind();
    void fitLootRow(const eng::Node* lastItem);
    // The count moves toward the target in fifth steps, the last 200 at once; false when
    // it has reached it.
    static bool countTowards(int& shown, int target, eng::LabelAtlas* label);
    void leave();

    bool prizeReady_ = false;
    eng::Sprite* centreRibbon_ = nullptr;
    eng::Sprite* leftRibbon_ = nullptr;
    eng::Sprite* rightRibbon_ = nullptr;
    eng::Sprite* stars_[3] = {nullptr, nullptr, nullptr};
    eng::Sprite* title_ = nullptr;
    eng::Sprite* light_ = nullptr;
    eng::LabelBMFont* destroyCaption_ = nullptr;
    eng::LabelBMFont* destroyPercent_ = nullptr;
    eng::Sprite* goldIcon_ = nullptr;
    eng::Sprite* elixirIcon_ = nullptr;
    eng::Sprite* honourIcon_ = nullptr;
    eng::LabelAtlas* goldCount_ = nullptr;
    eng::LabelAtlas* elixirCount_ = nullptr;
    eng::LabelAtlas* honourCount_ = nullptr;
    eng::Node* lootRow_ = nullptr;
    eng::Node* troopsRow_ = nullptr;
    ZRButton* backButton_ = nullptr;
    int shownGold_ = 0;
    int shownElixir_ = 0;
    int shownStars_ = 0;
    int destroyStep_ = 0;
    // The screen's sheet is held while the screen lives.
    bool sheetLoaded_ = false;
};

// The sprite frame of a troop's icon: "soldier_s1.png" to "soldier_s10.png" for the role
// types 1 to 10, "soldier_s_null.png" for any other.
const char* battleUnitNormalImgNameByType(int roleType);

// A level as stars: "*" to "******" for 1 to 6, empty for any other.
const char* battleUnitLevelStr(int level);
