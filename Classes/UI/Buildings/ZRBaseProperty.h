#pragma once

#include <string>

#include "Data/ZRTypes.h"
#include "engine/scene/LayerColor.h"

class ZRLabelGroup;
class ZRMapBuilding;
class ZRMediumBasePanel;

// Colours of the statistics in property panels.
namespace ZRPropertyColor {
constexpr eng::Color3B Label{62, 44, 14};
constexpr eng::Color3B Technology{0, 81, 119};
constexpr eng::Color3B Rune{88, 0, 155};
constexpr eng::Color3B Fact{138, 0, 0};
constexpr eng::Color3B Vip{191, 1, 1};
}  // namespace ZRPropertyColor

// The block of statistics a building puts into its information panel (the current level) and
// its upgrade confirmation (the current value with the next level's increase): rows of an
// icon, a label, a value and a value bar, from the top down. An invisible layer of a fixed
// size; the kinds fill it once, right after it is made, from the building, the building and
// technology configurations and the player's own store. It never changes afterwards.
class ZRBaseProperty : public eng::LayerColor {
public:
    // Sizes the panel from the "bg_box1.png" frame and sets the row step.
    bool init() override;

    // The technology hit points a building of that type gains from `level` to `level + 1`
    // at the player's level of the technology line; 0 for every line but defend.
    int getTechnologyDelta(int type, MAIN_TECHNOLOGY technology, int level) const;

    // One tenth of the panel's height: the unit of the gaps between rows.
    float getRowStep() const { return rowStep_; }

    // Stands the panel (by its lower left corner) at 0.44 of the width and 0.24 of the
    // height of a building panel's content, and adds it there. Nothing without a panel.
    void addToPanel(ZRMediumBasePanel* panel);

protected:
    ZRBaseProperty() = default;

    // What one value row shows. The bar's percentage is clamped by the bar itself.
    struct ValueRow {
        const char* icon;
        std::string label;
        std::string value;
        eng::Color3B valueColor;
        bool boldValue;
        const char* barFrame;
        int percent;
        // Shown beside the label group while the player is VIP; none when empty.
        std::string vipBonus = std::string();
    };

    // Where the first row stands.
    float firstRowY() const;
    // Adds the row at y and moves y below it.
    void addValueRow(float& y, const ValueRow& row);

    // The hit-point row: h + t now, or h + t and the next level's increase i; the bar shows
    // h (or h + i) against the reference hit points, unless fixedPercent is 0 or more.
    void addHitPointRow(float& y, const ZRMapBuilding& building, bool nextLevel, int referenceHitPoints,
                        int fixedPercent = -1);
    // The "hitpoints" of a level of the building's kind; 0 when the level has no entry.
    static int hitPointsOfLevel(const ZRMapBuilding& building, int level);
    // The number of levels of the building's kind.
    static int lastLevelOf(const ZRMapBuilding& building);
    // value x 100 / reference in whole numbers; 0 against a reference of 0.
    static int percentOf(long long value, long long reference);

private:
    // The VIP bonus beside a row's label group; only while the player is VIP.
    void addVipLabel(const ZRLabelGroup& group, const std::string& text);

    float rowStep_ = 0;
};

// Technology blue for a researched level (above 0), label brown otherwise. The result is one
// static colour that every call overwrites: use it at once.
const eng::Color3B& getMainTechColorByLevel(int level);
