#pragma once

#include <string>

#include "Map/ZRPlayerStrongholdDataSource.h"
#include "engine/base/Geometry.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Node.h"

namespace eng {
class Array;
class FiniteTimeAction;
class Sprite;
}
class ZRStronghold;
class ZRTerrainScene;

// The little figure that walks a war player across the world map, one 1.5 s hop per node of
// the route, turned towards each next node. It runs the caller's prefix before the walk and
// the suffix after it (the world map's suffix removes it), and keeps its depth in the node
// layer by its height so that a lower figure is drawn in front.
class ZRTerrainChessman : public eng::Node {
public:
    static constexpr int WalkActionTag = 9999999;
    static constexpr float HopSeconds = 1.5f;
    static constexpr int Level = 1;

    // The side is the troop kind the figure walks as.
    static ZRTerrainChessman* createWithType(TYPE_OF_PLAYER type);

    virtual bool initWithType(TYPE_OF_PLAYER type);
    // Not owned.
    virtual ZRTerrainScene* getTerrainScene() const { return terrainScene_; }
    virtual void setTerrainScene(ZRTerrainScene* scene) { terrainScene_ = scene; }
    virtual eng::Sprite* getRoleNode() const { return roleNode_; }
    virtual void setRoleNode(eng::Sprite* sprite) { roleNode_ = sprite; }
    virtual eng::Sprite* getShadowNode() const { return shadowNode_; }
    virtual void setShadowNode(eng::Sprite* sprite) { shadowNode_ = sprite; }
    // Both actions are held until the walker goes.
    virtual eng::FiniteTimeAction* getPrefixAction() const { return prefixAction_.get(); }
    virtual void setPrefixAction(eng::FiniteTimeAction* action);
    virtual eng::FiniteTimeAction* getSuffixAction() const { return suffixAction_.get(); }
    virtual void setSuffixAction(eng::FiniteTimeAction* action);

    // Walks the record's player from `from` to `to` along the scene's route; without a route
    // the suffix follows the prefix at once.
    void move(ZRPlayerStrongholdDataSource* record, ZRStronghold* from, ZRStronghold* to);
    // The start of one hop: faces the target and plays the run animation of that facing.
    void playWalkAction(const eng::Point& target);
    void updateFaceDirectionByMoveAngle(const eng::Point& vector);
    void updateFrameIndex(const char* prefix);

    void onEnter() override;
    // Keeps the depth in the node layer by the figure's height on the map.
    void update(float dt) override;

    int getFaceDirection() const { return faceDirection_; }
    const std::string& getCurrentAnimationName() const { return animationName_; }
    TYPE_OF_PLAYER getRoleType() const { return roleType_; }

private:
    ZRTerrainChessman() = default;

    eng::FiniteTimeAction* createWalk(eng::Array* path);

    int faceDirection_ = 0;
    std::string animationName_;
    TYPE_OF_PLAYER roleType_ = TYPE_OF_PLAYER_RED;
    ZRTerrainScene* terrainScene_ = nullptr;
    eng::Sprite* roleNode_ = nullptr;    // child
    eng::Sprite* shadowNode_ = nullptr;  // never made
    eng::RetainPtr<eng::FiniteTimeAction> prefixAction_;
    eng::RetainPtr<eng::FiniteTimeAction> suffixAction_;
};
