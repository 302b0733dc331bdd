#pragma once

#include <jansson.h>

#include "Building/ZRBattleResourceBuilding.h"
#include "Building/ZRMapBuilding.h"

namespace eng {
class Object;
class ParticleSystem;
}

// A building that produces a resource the player collects by hand: the gold mine and the sun
// well. In the own base it estimates once a minute what has been produced since the last
// collection, shows a collect icon once that reaches 5 % of its capacity, and on a tap sends
// the collect request. The server keeps the true amount: the record's "producted" is what is
// waiting, and the collect reply's player record replaces the client's figures. Other scenes
// show no production.
class ZRResourceProducer : public ZRMapBuilding, public ZRBattleResourceBuilding {
public:
    // What sets the two producers apart.
    struct Kind {
        int typeCode;
        Resource resource;
        const char* particleFile;
        const char* iconFrame;
        const char* fullIconFrame;
        const char* digitImage;
    };

    // Top node tags of the collect icon and of the popped count.
    static constexpr int kCollectIconTag = 18;
    static constexpr int kCollectedCountTag = 20;
    static constexpr float kProductionInterval = 60.0f;
    static constexpr float kCollectThreshold = 0.05f;

    ~ZRResourceProducer() override;

    void clearUp() override;
    bool init(eng::Dictionary* entry, int32_t level) override;
    using ZRMapBuilding::init;
    // Also takes the record's "producted", the amount waiting.
    void initData(const json_t& record) override;
    void updateTechnology() override;
    void recoverDone() override;
    void reload(ZR_MAP_SCENE_STATE state) override;
    void finishCreation(bool animated) override;
    void finishUpgrade(bool animated) override;
    void showCollectIcon() override;
    void hideCollectIcon() override;
    // The burst of a collection or of a robbery; nothing while one plays or without capacity.
    void playGatherAnimation(int count) override;
    // The base panels with the building's statistics, now or with the next level's increases.
    ZRMediumBasePanel* onCreateInfoPanel() override;
    ZRMediumBasePanel* onCreateUpdateConfirmPanel() override;

    // The number that rises from the building when it is collected: what waits, or what
    // still fits into the player's storage when that is less.
    virtual void popCollectedCount();

    // Capacity and plain rate of the current level; a level without them keeps the old values.
    void loadProductConfig();
    // In the own base, no ruin, and neither being built nor upgraded.
    bool canProduce() const;
    bool isCollectEnabled() const;
    // Arms the next minute of production (own base only).
    void setProductAction();
    void onProductUpdate();
    // 1 when the player's storage is full (nothing is sent), else 0 after sending the request.
    int collect();
    void onCollectCallback(json_t& reply);
    // Observer of the current-amount tag: the icon's picture follows the storage's fill.
    void reloadCollectIcon(eng::Object* object);
    void resetRunningGatherAnimation();

    int getGenerationMax() const { return generationMax_; }
    float getProductCount() const { return productCount_; }
    // A campaign battle scales what the producer holds to the level's loot.
    void setProductCount(float amount) { productCount_ = amount; }
    int getGenerationPerHour() const { return generationPerHour_; }
    int getVipGenerationPerHour() const { return vipGenerationPerHour_; }
    int getTechGenerationPerHour() const { return techGenerationPerHour_; }
    bool isGatherRunning() const { return isGatherRunning_; }
    eng::ParticleSystem* getGatherEffect() const;
    const Kind& getKind() const { return kind_; }

protected:
    explicit ZRResourceProducer(const Kind& kind);

private:
    void makeGatherEffect();
    // The rate of the level with its bonuses. Entering a scene takes the collect technology
    // of the own base only and recomputes the VIP bonus; a technology change takes the
    // player's level everywhere and keeps the last VIP bonus.
    void computeRate(bool enteringScene);
    int plainRateOfLevel() const;
    // Shows the icon when due and arms the timer, or stops it when the building cannot produce.
    void resumeProduction();
    void stopProductionTimer();
    void onCollectIconPressed(eng::Object* sender);

    const Kind kind_;
    int generationMax_ = 0;
    float productCount_ = 0.0f;
    int generationPerHour_ = 0;
    int vipGenerationPerHour_ = 0;
    int techGenerationPerHour_ = 0;
    bool isGatherRunning_ = false;
    bool isGatherEffectAdded_ = false;
};
