#pragma once

#include <jansson.h>

#include <cstdint>
#include <string>
#include <type_traits>

#include "Data/ZRTypes.h"
#include "Map/ZRMapAreaSize.h"
#include "Map/ZRMapObject.h"
#include "Map/ZRMapSceneInterface.h"
#include "engine/base/RetainPtr.h"

namespace eng {
class Array;
class Dictionary;
class Node;
class Sprite;
class Touch;
}
class ZRBaseProperty;
class ZRMediumBasePanel;
class ZRResourcesManager;
enum ZR_BUILDING_MENU_TYPE : int;

// The state of a building, as the server record's "state" gives it.
enum ZRMapBuildingState : int {
    ZR_MAP_BUILDING_STATE_IDLE = 0,
    ZR_MAP_BUILDING_STATE_CONSTRUCTING = 1,
    ZR_MAP_BUILDING_STATE_UPGRADING = 2,
    ZR_MAP_BUILDING_STATE_BUILDER_BUSY = 3,
    ZR_MAP_BUILDING_STATE_REMOVING = 4,
    ZR_MAP_BUILDING_STATE_RESEARCHING = 5,
    ZR_MAP_BUILDING_STATE_TRAINING = 6,
    ZR_MAP_BUILDING_STATE_CAMPS_FULL = 7,
    ZR_MAP_BUILDING_STATE_CONVERTING = 8,
};

// Child tags a building puts on its display nodes besides the top node's bars and labels.
enum ZR_MAP_BUILDING_CHILD_TAG : int {
    ZR_BUILDING_CHILD_TAG_SCAFFOLD = 14,           // body
    ZR_BUILDING_CHILD_TAG_RUIN = 19,               // ground
    ZR_BUILDING_CHILD_TAG_EXPLOSION = 24,          // ground
    ZR_BUILDING_CHILD_TAG_DUST = 25,               // body
    ZR_BUILDING_CHILD_TAG_TECHNOLOGY_GLOW = 509,   // body (defend) or ground (collect, train)
};

// Action tags: on the body the selection bounce and blink, on the top node the health
// bar's hide timer.
enum ZR_MAP_BUILDING_ACTION_TAG : int {
    ZR_BUILDING_ACTION_TAG_HEALTH_TIMER = 3,
    ZR_BUILDING_ACTION_TAG_BOUNCE = 255,
    ZR_BUILDING_ACTION_TAG_BLINK = 256,
};

// A building on a base map: a map object with a configuration entry, a level, a size in
// tiles, a state with a running timer, the builder hut working on it and a ruin flag. It
// draws on the map object's four nodes (ground, shadow, body sprites and the top node).
//
// Life cycle: the factory makes the object, calls init(entry, level) and, for a server
// record, sets the scene and calls initData(record); the map scene adds it and calls
// reload(state) when it enters. reload schedules the finisher of the running state from the
// record's rest time; each finisher unschedules itself, so it runs once. clearUp (the scene
// calls it when the building leaves) stops every timer and observation of the building.
//
// The life-cycle operation create() is virtual, so a subclass cannot declare a static
// create() without parameters; subclasses name their maker differently or give it
// parameters. GL thread only.
class ZRMapBuilding : public ZRMapObject {
public:
    static constexpr int GuideArrowTag = ZR_MAP_BUILDING_UI_TAG_ARROW;

    // A plain building of that type with an area and a level, without configuration (the
    // kinds that have no class of their own, and tests).
    static ZRMapBuilding* create(int32_t typeCode, int32_t level, const ZRMapAreaSize& areaSize);
    ~ZRMapBuilding() override;

    // Where attackers aim and shots leave: the offset of the facing towards `from`.
    eng::Point getHitPoint(const eng::Point& from) const override;
    eng::Point getShotPoint(const eng::Point& from) const override;
    // Stops every timer and observation of the building before it leaves its scene.
    void clearUp() override;

    // The building's own operations, in this order; subclasses add theirs after these.
    virtual void showArrow(int step);
    virtual void hideArrow();
    virtual void showAttackTarget();
    virtual void moveToScreenCenter(float fx, float fy, float seconds);
    virtual void init();
    // Reads the configuration entry of the kind at that level. False for a null entry,
    // which leaves the building without pictures and statistics.
    virtual bool init(eng::Dictionary* entry, int32_t level);
    // Reads the server record's id, first tile, state, builder hut, rest time and ruin flag,
    // and the owner's defend-technology effect. Missing or mistyped keys keep the current
    // values (logged). The scene must be set first.
    virtual void initData(const json_t& record);
    // The current level's time cost, resource type and cost, and base hit points.
    virtual void loadProperty();
    virtual void updateTechnology();
    virtual bool getMoveAble() const { return moveAble_; }
    virtual void setMoveAble(bool moveAble) { moveAble_ = moveAble; }
    virtual void onSelected();
    virtual void onLineWallSelected(bool playSound);
    virtual void blink();
    virtual void stopBlink();
    // After the building was put on new tiles.
    virtual void onMove();
    virtual void create();
    virtual void upgrade();
    // Takes the bar and countdown down; the state is the caller's.
    virtual void cancel();
    virtual void remove();
    virtual void production();
    virtual void regeneration();
    // Destroyed in battle: the explosion, then the ruin; the building becomes inactive.
    virtual void destory();
    virtual void onAttack();
    // A ruin in the own base stands again after the level's "regenerate" seconds.
    virtual void recover();
    virtual void recoverDone();
    virtual void reload(ZR_MAP_SCENE_STATE state);
    virtual void finishCreation(bool animated);
    virtual void finishUpgrade(bool animated);
    virtual void finishProduction();
    virtual void finishRemove(bool animated);
    virtual void showCollectIcon();
    virtual void hideCollectIcon();
    // True for the operations the building carries out itself (cancel, quick finish).
    virtual bool onMenuItemSelected(ZR_BUILDING_MENU_TYPE type);
    // The standard panels (autoreleased); null when the panel frame cannot be made (logged).
    virtual ZRMediumBasePanel* onCreateInfoPanel();
    virtual ZRMediumBasePanel* onCreateUpdateConfirmPanel();
    virtual void onCloseBuildingPanel();
    // The ZR_BUILDING_MENU_TYPE bits of the operations the building offers now.
    virtual int onCreateBuildingMenu();
    virtual void playGatherAnimation(int count);
    virtual void playBuildingrAnimation();
    virtual void showBuildingInfo();
    virtual void hideBuildingInfo();
    virtual void showBuildingState();
    virtual void hideBuildingState();

    // What the object manager asks of storages, the town hall, army camps and magic towers;
    // a plain building has none of those roles. The town hall takes one amount per storage
    // type (gold or water storage code).
    virtual unsigned getStorageMax() const { return 0; }
    virtual void setStoredAmount(int storageType, unsigned amount);
    virtual void updateBuildImgByStorge() {}
    virtual int getCapacity() const { return 0; }
    virtual int getCurrHousingSpace() const { return 0; }
    virtual bool getGemFlag() const { return false; }

    // The store of the player whose base this is, by the building's own map: the player's in
    // the own base and off any map, the other side's on every other map. Timers of a visited
    // base finish there, so they never touch the player's figures.
    ZRResourcesManager* getOwnerStore() const;

    // Destruction and recovery steps, run by destory and recover.
    void showRuin();
    void destoryFinished();
    // The dust puff after a move.
    void mist();
    void mistFinished();

    // The glow of a raised technology line: grade 1 for levels 5 to 9, 2 for 10 to 13, 3 from
    // 14; level 4 or less takes the line's glow off.
    void setTechnology(MAIN_TECHNOLOGY technology, int level);
    // The grade last shown, 0 while none; the line and level last given.
    int getTechnologyGrade() const { return technologyGrade_; }
    MAIN_TECHNOLOGY getTechnology() const { return technology_; }
    int getTechnologyLevel() const { return technologyLevel_; }
    // Observer form of updateTechnology for the technology tags.
    void onTechnologyChanged(eng::Object* object);
    // The technology hit points, current and maximum, from the held defend effect for the
    // kind's configuration key and the level; 0 without an effect. For the kinds to call.
    void applyTechnologyHitPoints();

    // Stores the hit ("hit") or shot ("shot") point of a facing ("up", "up_right", ...).
    void resetOffset(const char* kind, const char* facing);

    // Timer display: a bar from the share already done to full over `rest` seconds, with the
    // countdown; a total of 0 shows a full bar.
    void showProgress(int total, int rest);
    void showCountDown(int seconds);
    void hideCountDown();
    // Seconds left on the countdown; 0 without one.
    int getBuildingRemainTime() const;
    void addRepairUI();
    void removeRepairUI();

    // Draws the building's sprites over their neighbours. Nothing for a building off the map.
    void bringToFront();
    // Whether the touch falls on the body or on any of its children.
    bool containTouch(const eng::Touch* touch) const;
    // The edge tile of the area nearest to c; ties go to the smaller x, then the smaller y.
    // (-1, -1) for an empty area.
    ZRMapCoordinate getNearestCoordinate(const ZRMapCoordinate& c) const;
    // The health bar: for that many seconds, or until hidden.
    void showHealthBar(float seconds);
    void showHealthBar();
    void hideHealthBar();
    // The upgrade confirmation's button outside a home scene: hands the building to the
    // installed home-scene services.
    void onConfirmUpgradePressed(eng::Object* sender, unsigned event);
    // Action callback: the node leaves its parent with clean-up.
    void removeFromParent(eng::Node* sprite);
    bool isBlinking() const;
    // The one selection sound of a building made without an entry's "music" lists.
    void setSelectionSound(const std::string& path) { selectionSound_ = path; }

    // The configuration entry given to init, and its parts; retained, may be null.
    eng::Dictionary* getEntry() const { return entry_.get(); }
    // The property of a level of the entry ("property"[level]); null when there is none.
    eng::Dictionary* getPropertyOfLevel(int32_t level) const;
    // The current level's property.
    eng::Dictionary* getProperty() const { return property_.get(); }
    void setProperty(eng::Dictionary* property);
    eng::Dictionary* getOffsetConfig() const { return offsetConfig_.get(); }
    eng::Dictionary* getImagePaths() const { return imagePaths_.get(); }
    // The sound lists of the entry's "music"; null when absent.
    eng::Array* getAttackMusic() const { return attackMusic_.get(); }
    eng::Array* getAttackDoneMusic() const { return attackDoneMusic_.get(); }
    eng::Array* getOnAttackMusic() const { return onAttackMusic_.get(); }
    eng::Array* getDeadMusic() const { return deadMusic_.get(); }
    eng::Array* getOnSelectedMusic() const { return onSelectedMusic_.get(); }
    eng::Array* getOnGatherMusic() const { return onGatherMusic_.get(); }

    const ZRMapAreaSize& getAreaSize() const { return areaSize_; }
    void setAreaSize(const ZRMapAreaSize& size) { areaSize_ = size; }
    ZRMapBuildingState getBuildingState() const { return state_; }
    void setBuildingState(ZRMapBuildingState state) { state_ = state; }
    // Seconds left of the running state's timer.
    float getRestTime() const { return restTime_; }
    void setRestTime(float seconds) { restTime_ = seconds; }
    // The builder hut working on the building (the record's "fammer"); 0 when none.
    int32_t getBuilderHutId() const { return builderHutId_; }
    void setBuilderHutId(int32_t hutId) { builderHutId_ = hutId; }
    int32_t getLevel() const { return level_; }
    void setLevel(int32_t level) { level_ = level; }
    bool getRuinFlag() const { return ruinFlag_; }
    void setRuinFlag(bool ruin) { ruinFlag_ = ruin; }
    int32_t getTimeCost() const { return timeCost_; }
    void setTimeCost(int32_t seconds) { timeCost_ = seconds; }
    // 0 gold, 1 water (elixir), 101 crystal.
    int32_t getResourceType() const { return resourceType_; }
    void setResourceType(int32_t type) { resourceType_ = type; }
    int32_t getResourceCost() const { return resourceCost_; }
    void setResourceCost(int32_t cost) { resourceCost_ = cost; }
    // The gather effects of the town hall and the producers, retained: water first, money
    // second.
    eng::Object* getWaterGatherEffect() const { return waterGatherEffect_.get(); }
    void setWaterGatherEffect(eng::Object* effect) { waterGatherEffect_.reset(effect); }
    eng::Object* getMoneyGatherEffect() const { return moneyGatherEffect_.get(); }
    void setMoneyGatherEffect(eng::Object* effect) { moneyGatherEffect_.reset(effect); }
    // Explosion and dust-puff scales; 0 means none.
    float getBoomScale() const { return boomScale_; }
    void setBoomScale(float scale) { boomScale_ = scale; }
    float getMistScale() const { return mistScale_; }
    void setMistScale(float scale) { mistScale_ = scale; }

protected:
    // Creates the ground, shadow and body sprites empty and the top node.
    ZRMapBuilding();

    // The parts of init every kind reads alike, for kinds that draw themselves: the level,
    // the entry, the area, the image paths and the offset configuration (false for a null
    // entry, logged); then the level's property with loadProperty, and the sounds.
    bool readEntry(eng::Dictionary* entry, int32_t level);
    void readLevelProperty();
    // The end of a recovery without the reload: the timer, bar and countdown go, the
    // sprites show again without the ruin, and the ruin flag clears.
    void standAgain();

    // Stands the ground, shadow and body sprites on the same anchor point.
    void setSpriteAnchors(const eng::Point& anchor);
    // Puts up the state badge over the building (tag 21 on the top node): the word on
    // "text_uinodebox.png" over a black copy two units lower, replacing the badge before.
    void showStateBadge(const char* word);

    // The panel with the statistics block added where building panels hold it; the panel
    // as it is without a block, null without a panel.
    static ZRMediumBasePanel* withStatistics(ZRMediumBasePanel* panel, ZRBaseProperty* statistics);
    // The same with a block of that kind made and filled for the building, now or with the
    // next level's increases; nothing is made without a panel.
    template <typename Property, typename Building, typename Result>
    static ZRMediumBasePanel* withStatistics(ZRMediumBasePanel* panel, Result (Property::*fill)(Building*, bool),
                                             std::type_identity_t<Building>* building, bool nextLevel)
    {
        Property* statistics = panel ? Property::create() : nullptr;
        if (statistics)
            (statistics->*fill)(building, nextLevel);
        return withStatistics(panel, statistics);
    }

    // The owner's defend effect into the map object's technology effect. Levels outside
    // 1 .. upperLevel (0: no upper bound) zero the technology hit points instead.
    void readDefendTechnology(int ownerLevel, int upperLevel);
    // The technology hit points, current and maximum, from the held defend effect's entry
    // under that key at the level (0 without the entry); without an effect only the current
    // part goes to 0 and the maximum stays.
    void applyDefendHitPointsOf(const char* key);
    // The owner's defend-technology level in a scene state, as reload reads it, and as the
    // server record is read (only the own base, raids and replays have one there). The owner
    // of a raided or replayed base is the defender of the battle record, so a replay stands as
    // its raid did, whoever watches it.
    static int defendLevelOfScene(ZR_MAP_SCENE_STATE state);
    static int defendLevelOfRecord(ZR_MAP_SCENE_STATE state);
    // The defend technology's "effect" at a level; null outside the configured levels.
    static eng::Dictionary* defendEffectOfLevel(int level);
    ZR_MAP_SCENE_STATE sceneState() const;

private:
    void finishCreationTimer(float dt);
    void finishUpgradeTimer(float dt);
    void finishRemoveTimer(float dt);
    void recoverDoneTimer(float dt);
    void scheduleTimer(void (ZRMapBuilding::*timer)(float), float seconds);
    void unscheduleTimer(void (ZRMapBuilding::*timer)(float));
    // The work's timer, bar and countdown gone, the building idle and its builder sent home.
    void endBuilderWork(void (ZRMapBuilding::*timer)(float));
    void reloadBase(ZR_MAP_SCENE_STATE state);
    void reassignStorageOfResource(int resourceType);
    void runBounce(bool thenBlink);
    // The building's selection music, else its selection sound.
    void playSelectionSound();
    // A selection puts away the tutorial's hint, the arrow and the state badge.
    void hideSelectionHints();
    eng::Sprite* spriteOnBodyAnchor(const char* frame) const;
    // The configured offsets of the hit and the shot point per facing, read on first use:
    // every shot asks for one.
    enum OffsetKind { HitOffset, ShotOffset, OffsetKindCount };
    static constexpr int FacingCount = 8;
    struct ReadOffset {
        bool read = false;
        // A facing entry without a readable point: reported at each use, as the offset 0.
        bool unreadable = false;
        eng::Point offset;
    };
    eng::Point offsetOf(OffsetKind kind, const eng::Point& from) const;
    const ReadOffset& readOffset(OffsetKind kind, int facing) const;
    // The configured offsets of a facing ("up", "left", ...), at the level for a cannon.
    const eng::Dictionary* offsetsOfFacing(const char* facing) const;
    // A point at an offset (in design units) from the shadow, or from the building without one.
    eng::Point pointAtOffset(const eng::Point& offset) const;
    void readMusic(const eng::Dictionary* entry);

    ZRMapAreaSize areaSize_;
    eng::RetainPtr<eng::Dictionary> property_;
    eng::RetainPtr<eng::Dictionary> offsetConfig_;
    // The offsets as read from offsetConfig_ at the level (a cannon's depend on its level).
    mutable const eng::Dictionary* offsetsReadFrom_ = nullptr;
    mutable int32_t offsetsReadLevel_ = 0;
    mutable ReadOffset readOffsets_[OffsetKindCount][FacingCount];
    eng::RetainPtr<eng::Dictionary> imagePaths_;
    eng::RetainPtr<eng::Array> attackMusic_;
    eng::RetainPtr<eng::Array> attackDoneMusic_;
    eng::RetainPtr<eng::Array> onAttackMusic_;
    eng::RetainPtr<eng::Array> deadMusic_;
    eng::RetainPtr<eng::Array> onSelectedMusic_;
    eng::RetainPtr<eng::Array> onGatherMusic_;
    ZRMapBuildingState state_ = ZR_MAP_BUILDING_STATE_IDLE;
    float restTime_ = 0;
    int32_t builderHutId_ = 0;
    int32_t level_ = 0;
    bool ruinFlag_ = false;
    int32_t timeCost_ = 0;
    int32_t resourceType_ = 0;
    int32_t resourceCost_ = 0;
    bool moveAble_ = true;
    eng::RetainPtr<eng::Object> waterGatherEffect_;
    eng::RetainPtr<eng::Object> moneyGatherEffect_;
    float boomScale_ = 0;
    float mistScale_ = 0;

    eng::RetainPtr<eng::Dictionary> entry_;
    MAIN_TECHNOLOGY technology_ = MAIN_TECHNOLOGY_COLLECT;
    int technologyLevel_ = 0;
    int technologyGrade_ = 0;
    std::string selectionSound_;
};

// Whether the touch falls inside the node's rectangle or, depth first, any descendant's.
bool containTouch(const eng::Node* node, const eng::Touch* touch);
