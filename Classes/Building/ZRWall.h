#pragma once

#include <string>

#include "Building/ZRMapBuilding.h"

// A wall: one tile whose picture follows the walls on its upper neighbours, so that a run
// of walls draws as one line. Its upgrade is instant, all walls of a level can be upgraded
// together (the one-key upgrade), and its menu can choose and rotate the straight line it
// stands in.
//
// The configuration's image_path "body" maps each level to a list of four frames: both
// upper neighbours, only (x - 1, y), only (x, y - 1), none. A level whose list is not four
// frame names keeps whatever picture the body shows (logged).
//
// An upgrade never runs on a timer, so finishUpgrade does nothing; the home controller
// finishes the other walls of a one-key upgrade with the base's, each one level up.
// GL thread only.
class ZRWall : public ZRMapBuilding {
public:
    static constexpr int kFrameBoth = 0;
    static constexpr int kFrameLeftOnly = 1;
    static constexpr int kFrameDownOnly = 2;
    static constexpr int kFrameAlone = 3;
    // Tags of the one-key panel's chosen count and total cost labels.
    static constexpr int kChosenCountTag = 10012;
    static constexpr int kTotalCostTag = 10013;

    static ZRWall* create(int32_t level);

    bool init(eng::Dictionary* entry, int32_t level) override;
    void updateTechnology() override;
    void create() override;
    // Instant: the next level at once, idle; the cost is the home scene's.
    void upgrade() override;
    // Stands the wall again and refreshes its picture and its dependents'; no reload.
    void recoverDone() override;
    void reload(ZR_MAP_SCENE_STATE state) override;
    void finishUpgrade(bool animated) override;
    ZRMediumBasePanel* onCreateInfoPanel() override;
    // Also sets the one-key count to 1: an ordinary upgrade covers this wall alone.
    ZRMediumBasePanel* onCreateUpdateConfirmPanel() override;
    int onCreateBuildingMenu() override;
    // The panel that upgrades every wall of this level at once, with a slider choosing how
    // many; null when the panel frame cannot be made.
    virtual ZRMediumBasePanel* onCreateOneKeyToUpdateConfirmPanel();

    // The two walls whose picture depends on this one: on (x, y + 1) and on (x + 1, y).
    // None when the tile holds no wall or the wall is not on a map scene.
    ZRWall* leftNeighborWall() const;
    ZRWall* downNeighborWall() const;

    // Picks the frame from the walls on (x - 1, y) and (x, y - 1); with the flag the two
    // dependent walls re-pick theirs too. Nothing for a wall outside a map scene.
    void updateWallDirection(bool alsoDependents);
    // The frame in use, 0 to 3; -1 until the first refresh after init.
    int getDirection() const { return frameIndex_; }

    // Set when a line was chosen from this wall's menu; the next menu offers its rotation.
    bool getLineMenuFlag() const { return lineSelected_; }
    void setLineMenuFlag(bool flag) { lineSelected_ = flag; }

    // How many walls of this level the next upgrade covers.
    int getOneKeyUpateCount() const { return oneKeyCount_; }
    void setOneKeyUpateCount(int count) { oneKeyCount_ = count; }
    // The one-key slider's value-changed handler: the chosen count and its total cost.
    void selectOneKeyUpdateCount(eng::Object* sender, unsigned event);

    // The frame of a level's list, or "" when the list is not four frame names (logged).
    std::string wallFrameName(int32_t level, int index) const;

private:
    ZRWall() = default;

    ZRWall* wallAt(int32_t dx, int32_t dy) const;
    void showWallFrame(int index);
    void showGroundFrame();
    void applyWallTechnologyHitPoints();
    int nextLevelCost() const;
    void checkRuinFrame() const;
    void onConfirmOneKeyUpgrade(eng::Object* sender, unsigned event);

    int frameIndex_ = -1;
    bool lineSelected_ = false;
    int oneKeyCount_ = 1;
};
