#pragma once

#include "Data/ZRTypes.h"
#include "UI/Kit/ZRMediumBasePanel.h"

namespace eng {
class Dictionary;
}

// The information panel of one trainable unit kind: its large picture, name and level, its
// damage, hit points and training cost at the player's troop level with bars measured
// against the top level, its description and six facts (favourite target, targets, damage
// type, housing space, training time, movement speed). In research mode the title asks to
// confirm raising the kind by one level, the research cost and time show, each statistic
// carries the gain of the next level, and the confirm button carries the kind as its tag.
//
// Filled once by setSoldier; it reads the troop and technology configurations and the
// player's store, sends nothing and is not refreshed while open.
class ZRSoldierPanel : public ZRMediumBasePanel {
public:
    static constexpr const char* BigPictureSheet = "role_big_img.plist";

    // The building may be null (the bag's item information); it is not owned. Null (logged)
    // when the frame cannot be made.
    static ZRSoldierPanel* create(ZRMapBuilding* building);

    bool init() override;
    // Unloads the big pictures, when this panel was the one that loaded them.
    void onExit() override;
    // The medium panel's confirm button, tagged with the unit kind: call after setSoldier.
    void addConfirmBtn(eng::Object* target, eng::ControlSelector selector, void* userData) override;

    virtual bool getUpgrade() const { return upgrade_; }
    virtual void setUpgrade(bool upgrade) { upgrade_ = upgrade; }

    void setSoldier(ZR_ROLE_TYPE kind);
    ZR_ROLE_TYPE getSoldier() const { return kind_; }

    // The close button: tells the building its panel closes, then closes the panel stack.
    void onPanelClose(eng::Object* sender, unsigned event);

    // The gain of a technology's effect between troop level and level + 1 at the player's
    // level of that technology. Only the attack technology has one; 0 without the
    // technology or at the last troop level of its table.
    static int getTechnologyDelta(ZR_ROLE_TYPE kind, MAIN_TECHNOLOGY technology, int level);

private:
    ZRSoldierPanel() = default;

    // The research cost and time (research mode).
    void addResearchCost(const eng::Dictionary* next);
    void addDescription(const eng::Dictionary* base);
    // The damage, hit-point and training-cost rows with their bars, then the facts.
    void addStatistics(const eng::Dictionary* base, const eng::Dictionary* levels, int level);
    // One statistic: the icon label at y, its bar beneath; y moves below both.
    void addStatisticRow(const char* icon, const std::string& text, const eng::Color3B* colour,
                         const char* barFrame, int percent, float x, float& y);
    void addFacts(const eng::Dictionary* base, float x, float y);

    ZR_ROLE_TYPE kind_ = ZR_ROLE_NONE;
    bool upgrade_ = false;
    // Whether init put the big pictures into the frame cache (they may have been there before).
    bool loadedBigPictures_ = false;
};
