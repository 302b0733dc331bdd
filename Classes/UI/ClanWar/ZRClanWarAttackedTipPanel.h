#pragma once

#include "engine/scene/LayerColor.h"

class ZRTerrainUILayer;

// The notice over the world map while an enemy attacks the player's own node: who attacks,
// that the troops cannot act meanwhile, and the way home. It claims every touch at -131; only
// its back button, at -132, reacts. It keeps no reference to the overlay. Main thread only.
class ZRClanWarAttackedTipPanel : public eng::LayerColor {
public:
    static constexpr int TouchPriority = -131;
    static constexpr int BackButtonPriority = -132;

    // Null for an empty attacker name: there is then no notice to show.
    static ZRClanWarAttackedTipPanel* createWithData(const char* attacker, ZRTerrainUILayer* overlay);

    virtual bool initWithData(const char* attacker, ZRTerrainUILayer* overlay);
    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;

private:
    ZRClanWarAttackedTipPanel() = default;
};
