#pragma once

#include "Map/ZRMapBattleTouchControllerDelegate.h"
#include "Scene/ZRMapScene.h"

class ZRBattleTouchDelegate;

// The map scene every battle and replay is shown on: the battle music while it is on the
// stage, the bullet pictures and animations, and the deploy touches of the battle touch
// controller handed to the battle controller.
class ZRBattleScene : public ZRMapScene, public ZRMapBattleTouchControllerDelegate {
public:
    static constexpr const char* MusicPath = "music/background-battle.mp3";
    static constexpr const char* BulletSheet = "Bullet/bullet.plist";
    static constexpr const char* BulletAnimations = "bullet_config.plist";
    static constexpr const char* NoDeployText = "这个位置不能放置士兵";

    static ZRBattleScene* create();

    // Not owned; the controller clears it when it goes, so nothing reaches a freed controller.
    void setBattleTouchDelegate(ZRBattleTouchDelegate* delegate) { delegate_ = delegate; }
    ZRBattleTouchDelegate* getBattleTouchDelegate() const { return delegate_; }

    // Starts the battle music, empties the texture cache and loads the bullets before the map
    // enters.
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    // ZRMapBattleTouchControllerDelegate
    void canPlaceSolider(const eng::Point& position, const ZRMapCoordinate& tile) override;
    // The no-deploy border for 2 s and the toast.
    void canNotPlaceSolider() override;

private:
    ZRBattleScene() = default;

    ZRBattleTouchDelegate* delegate_ = nullptr;
};
