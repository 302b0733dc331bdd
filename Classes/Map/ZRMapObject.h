#pragma once

#include <cstdint>

#include "Map/ZRMapCoordinate.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Node.h"

class ZRMapLayer;
class ZRMapSceneInterface;
class ZRProgress;

// Tags of the children of a map object's top node.
enum ZR_MAP_BUILDING_UI_TAG : int {
    ZR_MAP_BUILDING_UI_TAG_BUILDING_HP = 3,
    ZR_MAP_BUILDING_UI_TAG_UNIT_HP = 4,
    ZR_MAP_BUILDING_UI_TAG_PROGRESS = 5,
    ZR_MAP_BUILDING_UI_TAG_NAME_LEVEL = 6,
    ZR_MAP_BUILDING_UI_TAG_COUNTDOWN = 9,
    ZR_MAP_BUILDING_UI_TAG_ARROW = 18,
    ZR_MAP_BUILDING_UI_TAG_STATE_ICON = 21,
};

// The base of everything that stands on a base map: buildings, units and bullets. Not a node
// itself: it holds identity, tile, position and hit points, and four display nodes (ground,
// shadow, body, top) that the map layer places into its object layers.
//
// Hit points come in three parts, base, technology and rune; damage drains rune first, then
// technology, then base, and healing fills them the other way round. Each change shows a
// number from the damage-number pool over the object.
class ZRMapObject : public eng::Object {
public:
    ZRMapObject();
    ~ZRMapObject() override;

    virtual eng::Point getHitPoint(const eng::Point& from) const;
    virtual eng::Point getShotPoint(const eng::Point& target) const;
    virtual eng::Point getPosition() const;
    // Moves every display node with the object.
    virtual void setPosition(const eng::Point& position);
    // Subclasses stop their schedules here before the object leaves the map.
    virtual void clearUp();
    virtual int getPlusHpByRune() const { return runeHp_; }
    virtual void setPlusHpByRune(int value) { runeHp_ = value; }
    virtual int getMaxPlusHpByRune() const { return maxRuneHp_; }
    virtual void setMaxPlusHpByRune(int value) { maxRuneHp_ = value; }
    virtual int getmaxHP() const;
    // Sets the maximum of the base part only.
    virtual void setmaxHP(int value) { maxBaseHp_ = value; }
    virtual int getHP() const;
    virtual void setHP(int value);
    virtual bool getActive() const { return active_; }
    virtual void setActive(bool active) { active_ = active; }

    int getBaseHp() const { return baseHp_; }
    int getMaxBaseHp() const { return maxBaseHp_; }
    int getTechHp() const { return techHp_; }
    int getMaxTechHp() const { return maxTechHp_; }
    void setBaseHp(int value) { baseHp_ = value; }
    void setTechHp(int value) { techHp_ = value; }
    void setMaxTechHp(int value) { maxTechHp_ = value; }

    int32_t getId() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    int32_t getTypeCode() const { return typeCode_; }
    void setTypeCode(int32_t typeCode) { typeCode_ = typeCode; }
    const ZRMapCoordinate& getCoordinate() const { return coordinate_; }
    void setCoordinate(const ZRMapCoordinate& tile) { coordinate_ = tile; }

    // Set and cleared by the map layer and the map scene; neither is owned.
    ZRMapLayer* getMapLayer() const { return mapLayer_; }
    void setMapLayer(ZRMapLayer* layer) { mapLayer_ = layer; }
    ZRMapSceneInterface* getScene() const { return scene_; }
    void setScene(ZRMapSceneInterface* scene) { scene_ = scene; }

    // The display nodes are retained; any of them may be missing.
    eng::Node* getGroundNode() const { return groundNode_.get(); }
    eng::Node* getShadowNode() const { return shadowNode_.get(); }
    eng::Node* getBodyNode() const { return bodyNode_.get(); }
    eng::Node* getTopNode() const { return topNode_.get(); }
    void setGroundNode(eng::Node* node) { groundNode_.reset(node); }
    void setShadowNode(eng::Node* node) { shadowNode_.reset(node); }
    void setBodyNode(eng::Node* node) { bodyNode_.reset(node); }
    void setTopNode(eng::Node* node) { topNode_.reset(node); }

    void setHitPointValue(const eng::Point& point) { hitPoint_ = point; }
    void setShotPointValue(const eng::Point& point) { shotPoint_ = point; }

    // The owner's technology effect, retained.
    eng::Dictionary* getTechnologyEffect() const { return technologyEffect_.get(); }
    void setTechnologyEffect(eng::Dictionary* effect);

    // Stores the position and moves only the top node; walking units move their body themselves.
    // Inline: every walking unit calls it each frame.
    void setObjectPosition(const eng::Point& position)
    {
        position_ = position;
        if (topNode_)
            topNode_->setPosition(position);
    }
    // Orders the nodes in their layers so that objects lower on the screen draw in front.
    void updateZOrder();
    // Height of the body above its anchor.
    float getBodyHeight() const;
    bool isInScene(int sceneState) const;

    // Bars on the top node. Tags 3 (building health), 4 (unit health) and 5 (progress) make a
    // bar; any other tag only removes what has it.
    void showProgressBar(int tag);
    void hideProgressBar(int tag);
    void updateProgressBar(int tag, float percent);
    bool hasProgressBar(int tag) const;
    // Shows the hit-point bar `tag` at the current share of the maximum and hides it `seconds`
    // later, a timer tagged `timerTag` on the top node; a new call restarts the wait.
    void showHitPointBarFor(int tag, int timerTag, float seconds);
    void startProgress(int tag, float duration, float fromPercent, float toPercent);
    void assignProgressAddLoop(int tag);
    void unassingProgressUpdateLoop(int tag);

private:
    ZRProgress* progressBar(int tag) const;
    void showHpChange(int delta, int gain);

    int32_t id_ = 0;
    int32_t typeCode_ = 0;
    eng::Point position_;
    ZRMapCoordinate coordinate_;
    ZRMapLayer* mapLayer_ = nullptr;
    ZRMapSceneInterface* scene_ = nullptr;
    eng::RetainPtr<eng::Node> groundNode_;
    eng::RetainPtr<eng::Node> shadowNode_;
    eng::RetainPtr<eng::Node> bodyNode_;
    eng::RetainPtr<eng::Node> topNode_;
    eng::Point hitPoint_;
    eng::Point shotPoint_;
    int32_t runeHp_ = 0;
    int32_t maxRuneHp_ = 0;
    int32_t maxBaseHp_ = 0;
    int32_t baseHp_ = 0;
    int32_t techHp_ = 0;
    int32_t maxTechHp_ = 0;
    eng::RetainPtr<eng::Dictionary> technologyEffect_;
    bool active_ = true;
};
