#pragma once

#include <jansson.h>

#include <string>
#include <vector>

#include "engine/scene/LayerColor.h"
#include "engine/scroll/ScrollView.h"

namespace eng {
class Array;
class LabelBMFont;
class Sprite;
}
class ZRScrollView;
class ZRShadowLabel;
class ZRTerrainScene;
class ZRTerrainUILayer;

// Where a result panel was opened; any value but the world map closes like the home base.
enum CLAN_WAR_RESULT_FROM : int {
    CLAN_WAR_RESULT_FROM_HOME = 1,
    CLAN_WAR_RESULT_FROM_MAP = 2,
};

// The end of a clan war, shown once: whether the own side won, the rewards (bag items, clan
// points, honour) and the war's players, all in one scroll view that opens on its top. On the
// world map its close asks whether to go home; on the home base it just goes. It claims
// every touch at -131; its close button (-131) and scroll view (-132) go first.
class ZRClanWarResultPanel : public eng::LayerColor, public eng::ScrollViewDelegate {
public:
    static constexpr int TouchPriority = -131;
    static constexpr int ScrollPriority = -132;

    // players: ZRPlayerStrongholdDataSource; prize: an array of {"id", "cnt"}; prize_score
    // and prize_rank: integers. Each JSON argument may be absent.
    static ZRClanWarResultPanel* createWithData(eng::Array* players, json_t* prize, json_t* prize_score,
                                                json_t* prize_rank, bool win);
    // The same from the payload of the end-of-war push, whose "data" holds them all.
    static ZRClanWarResultPanel* createWithEndData(const json_t* endData);

    virtual bool initWithData(eng::Array* players, json_t* prize, json_t* prize_score, json_t* prize_rank, bool win);
    void registerWithTouchDispatcher() override;
    bool touchBegan(eng::Touch* touch) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;
    ~ZRClanWarResultPanel() override;

    virtual int getFrom() const { return from_; }
    virtual void setFrom(int from) { from_ = from; }
    // Neither is retained; the world-map overlay sets both.
    virtual ZRTerrainScene* getTerrainScene() const { return terrainScene_; }
    virtual void setTerrainScene(ZRTerrainScene* scene) { terrainScene_ = scene; }
    virtual ZRTerrainUILayer* getUILayer() const { return uiLayer_; }
    virtual void setUILayer(ZRTerrainUILayer* overlay) { uiLayer_ = overlay; }

    void closeBtnClick(eng::Object* sender, unsigned event);

    eng::Sprite* getBackground() const { return background_; }
    eng::LabelBMFont* getHeadline() const { return headline_; }
    ZRScrollView* getScrollView() const { return scrollView_; }
    eng::Node* getContainer() const { return container_; }
    eng::Node* getPlayerList() const { return playerList_; }
    // The reward labels in slot order; an empty slot has none.
    const std::vector<ZRShadowLabel*>& getRewardLabels() const { return rewardLabels_; }
    // The slot pictures in order, then each slot's icon.
    const std::vector<eng::Node*>& getSlots() const { return slots_; }
    const std::vector<eng::Node*>& getSlotIcons() const { return slotIcons_; }

private:
    ZRClanWarResultPanel() = default;

    void buildFrame(bool win);
    // The title bar and the reward row; the height the player list's top stands at.
    float buildRewards(int players, json_t* prize, int score, int honour);
    void addItemSlot(int slot, const json_t* prize, float y);
    void addSlot(int slot, float y, const char* iconFrame, const std::string& text);
    ZRShadowLabel* addRewardLabel(int slot, float y, const std::string& text);
    void buildPlayerList(eng::Array* players, float top);
    void buildScrollView(float barHeight);
    float slotX(int slot) const;

    int from_ = CLAN_WAR_RESULT_FROM_MAP;
    ZRTerrainScene* terrainScene_ = nullptr;
    ZRTerrainUILayer* uiLayer_ = nullptr;
    // Children.
    eng::Sprite* background_ = nullptr;
    eng::LabelBMFont* headline_ = nullptr;
    ZRScrollView* scrollView_ = nullptr;
    eng::Node* container_ = nullptr;
    eng::Node* playerList_ = nullptr;
    std::vector<ZRShadowLabel*> rewardLabels_;
    std::vector<eng::Node*> slots_;
    std::vector<eng::Node*> slotIcons_;
    eng::Size slotSize_;
    bool sheetLoaded_ = false;
};
