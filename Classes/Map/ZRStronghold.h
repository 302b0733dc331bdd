#pragma once

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}
class ZRFBStrongholdDataSource;
class ZRPlayerStrongholdDataSource;
class ZRTerrainScene;

// The kinds of world-map node.
enum TYPE_OF_STRONGHOLD : int {
    TYPE_OF_STRONGHOLD_NPC_BASE = 100,   // no path passes through it
    TYPE_OF_STRONGHOLD_RED_BASE = 101,   // blue players cannot pass
    TYPE_OF_STRONGHOLD_BLUE_BASE = 102,  // red players cannot pass
    TYPE_OF_STRONGHOLD_NONE = 200,
    TYPE_OF_STRONGHOLD_RED_POSITION = 201,
    TYPE_OF_STRONGHOLD_BLUE_POSITION = 202,
};

// The halo colours: a free position, a node to move to, one to attack, the own node.
enum COLOR_OF_HALO : int {
    COLOR_OF_HALO_BLUE = 0,
    COLOR_OF_HALO_GREEN = 1,
    COLOR_OF_HALO_RED = 2,
    COLOR_OF_HALO_YELLOW = 3,
};

// One node of the clan war's world map, built from an object of the map's "point" group. It
// keeps the node's fixed properties and its occupant, and draws the flag chosen from type,
// occupant, side and state, the battle badge, the pulsing halo, the own node's title, the
// holding clan's mark and a recovering player's bar with its countdown.
class ZRStronghold : public eng::Node {
public:
    static constexpr int TitleTag = 3;
    static constexpr int RecoverTag = 4;
    static constexpr int HaloActionTag = 99;
    static constexpr int SelectActionTag = 1;
    static constexpr int BlinkActionTag = 2;
    static constexpr int ClanMarkTag = 5;

    // `properties` is one "point" object; null gives a node without pictures.
    static ZRStronghold* createWithProperty(eng::Dictionary* properties, ZRTerrainScene* scene);
    ~ZRStronghold() override;

    virtual bool initWithProperty(eng::Dictionary* properties, ZRTerrainScene* scene);

    virtual ZRTerrainScene* getTerrainScene() const { return terrainScene_; }
    virtual void setTerrainScene(ZRTerrainScene* scene) { terrainScene_ = scene; }
    virtual int getType() const { return type_; }
    virtual void setType(int type) { type_ = type; }
    virtual int getID() const { return id_; }
    virtual bool getOccupy() const { return occupy_; }
    virtual void setOccupy(bool occupy) { occupy_ = occupy; }
    virtual bool getRelay() const { return relay_; }
    virtual void setRelay(bool relay) { relay_ = relay; }
    virtual bool getRevive() const { return revive_; }
    virtual void setRevive(bool revive) { revive_ = revive; }
    virtual bool getStand() const { return stand_; }
    virtual void setStand(bool stand) { stand_ = stand; }
    virtual bool getReachAble() const { return reachAble_; }
    virtual void setReachAble(bool reachable) { reachAble_ = reachable; }
    virtual eng::Sprite* getFlag() const { return flag_; }
    virtual void setFlag(eng::Sprite* flag) { flag_ = flag; }
    virtual ZRPlayerStrongholdDataSource* getPlayerDataSource() const { return player_; }
    // Holds one reference; a record that replaces another stops the recovery countdown
    // that wrote into the old one.
    virtual void setPlayerDataSource(ZRPlayerStrongholdDataSource* record);
    virtual ZRFBStrongholdDataSource* getFBDataSource() const { return fb_; }
    virtual void setFBDataSource(ZRFBStrongholdDataSource* record);
    virtual bool getSelectedEnable() const { return selectedEnable_; }
    virtual void setSelectedEnable(bool enable) { selectedEnable_ = enable; }
    virtual eng::Sprite* getHalo() const { return halo_; }
    virtual void setHalo(eng::Sprite* halo) { halo_ = halo; }
    virtual eng::Sprite* getStateImg() const { return stateImg_; }
    virtual void setStateImg(eng::Sprite* badge) { stateImg_ = badge; }

    // Integer lists as JSON array text; null changes nothing, bad text gives an empty list.
    void setNearId(const char* text);
    eng::Array* getNearId() const { return nearId_; }
    void setBuleRevivePoint(const char* text);
    eng::Array* getBuleRevivePoint() const { return blueRevive_; }
    void setRedRevivePoint(const char* text);
    eng::Array* getRedRevivePoint() const { return redRevive_; }
    const std::string& getPicture() const { return picture_; }

    void updateFlagImg();
    // Any colour outside the four shows the blue frame.
    void showHaloAnimation(int color);
    void showYallowHaloAnimation() { showHaloAnimation(COLOR_OF_HALO_YELLOW); }
    void palyHaloAnimationComplete();
    void hideHaloAnimation();
    void showTitle();
    void hideTitle();
    void showClanFlagIcon();
    void showRecoverProgress();
    void hideRecoverProgress();
    void recoverDone();
    void onSelected();
    void onDisSelected();
    void blink();
    void stopBlink();
    // The point in world space lies on the shown flag, edges included.
    bool isContainPosition(const eng::Point& worldPoint) const;

    // The name of the picture the flag shows, empty while hidden.
    const std::string& getFlagPicture() const { return flagPicture_; }
    // The halo's frame name, empty before its first pulse.
    const std::string& getHaloPicture() const { return haloPicture_; }
    const std::string& getStatePicture() const { return statePicture_; }

private:
    ZRStronghold() = default;

    static void replaceList(eng::Array*& list, const char* text);
    std::string basePicture() const;
    std::string occupantPicture(const std::string& base) const;
    void updateStateBadge();
    void showFrame(eng::Sprite* sprite, const std::string& frame, std::string& shown);

    ZRTerrainScene* terrainScene_ = nullptr;
    int type_ = TYPE_OF_STRONGHOLD_NONE;
    int id_ = 0;
    bool occupy_ = false;
    bool relay_ = false;
    bool revive_ = false;
    bool stand_ = false;
    bool reachAble_ = false;
    bool selectedEnable_ = false;
    eng::Sprite* flag_ = nullptr;      // child
    eng::Sprite* halo_ = nullptr;      // child
    eng::Sprite* stateImg_ = nullptr;  // child
    ZRPlayerStrongholdDataSource* player_ = nullptr;
    ZRFBStrongholdDataSource* fb_ = nullptr;
    eng::Array* nearId_ = nullptr;
    eng::Array* blueRevive_ = nullptr;
    eng::Array* redRevive_ = nullptr;
    std::string picture_;
    std::string flagPicture_;
    std::string haloPicture_;
    std::string statePicture_;
    bool greyed_ = false;
};
