#pragma once

#include <jansson.h>

#include "Building/ZRMapBuilding.h"
#include "Data/ZRTypes.h"
#include "engine/base/Object.h"
#include "engine/base/RetainPtr.h"

namespace eng {
class Dictionary;
class Layer;
}
class ZRTroopItem;

// The laboratory: it researches the next level of one troop kind at a time.
//
// The player picks a kind in the research panel; the laboratory checks that level's rules
// (laboratory level, crystal or elixir and the elixir storage), charges the cost, tells the
// server and counts the research time down in state 5. When the time has run out, or the
// player pays gems, the kind's local research level rises by one; the server's level comes
// with the next player record. In the own base a record in state 5 resumes its research.
//
// GL thread only.
class ZRLaboratory : public ZRMapBuilding {
public:
    static constexpr int kIdleKind = -1;
    static constexpr float kClockInterval = 1.0f;
    // The bottom area of the research panel, on its content layer.
    static constexpr int kUpgradingAreaTag = 11;
    // The gem price on the area's quick-finish button.
    static constexpr int kGemPriceTag = 41;
    static constexpr int kCostTypeElixir = 1;
    static constexpr int kCostTypeCrystal = 101;

    // A research waiting for the player's answer to the elixir purchase.
    class PendingResearch : public eng::Object {
    public:
        PendingResearch(ZR_ROLE_TYPE kind, int cost, int seconds) : kind(kind), cost(cost), seconds(seconds) {}

        const ZR_ROLE_TYPE kind;
        const int cost;
        const int seconds;
    };

    // An idle laboratory; init(entry, level) gives it its pictures and statistics.
    static ZRLaboratory* createLaboratory();
    ~ZRLaboratory() override;

    // Stops the research clock and every observation before the laboratory leaves.
    void clearUp() override;
    bool init(eng::Dictionary* entry, int32_t level) override;
    using ZRMapBuilding::init;
    // Reads the kind under research from "tech" and, in the own base, its time left from
    // "rest_time" and its full length from the level being researched.
    void initData(const json_t& record) override;
    void updateTechnology() override;
    // In the own base a standing laboratory in state 5 starts its research clock.
    void reload(ZR_MAP_SCENE_STATE state) override;
    // The base panels with the laboratory's hit points: this level, or the next one's gain.
    ZRMediumBasePanel* onCreateInfoPanel() override;
    ZRMediumBasePanel* onCreateUpdateConfirmPanel() override;
    // The research panel is gone: the laboratory stops drawing on it.
    void onCloseBuildingPanel() override;
    // Adds the research button in the own base while idle or researching.
    int onCreateBuildingMenu() override;
    // The "训练" badge over an idle laboratory in the own base.
    void showBuildingState() override;

    // The research panel: the ten troop kinds in two rows and the upgrading area below.
    virtual eng::Layer* onCreateExperimentPanel();

    // Rebuilds the research panel's bottom area; nothing while no research panel is open.
    void refreshUpgradingArea();
    // Commit selector of a troop item: opens the research confirmation of its kind.
    void onExperimentApply(eng::Object* item, int count);
    // A troop item's info button: the kind's soldier panel, information mode.
    void onInfoBtnClick(eng::Object* button, unsigned event);
    // The confirmation's button (tagged with the kind): checks, charges and starts the
    // research. Refusals are toasts; short elixir offers gems for it in a dialog.
    void soldierUpgrade(eng::Object* button, unsigned event);
    // "是" of the elixir dialog; data is the dialog's PendingResearch.
    void confirmUseGemChangeWater(eng::Object* sender, void* pending);
    // Starts the research locally and sends "building.buildHandler.research".
    void commitSoldierUpgrade(ZR_ROLE_TYPE kind, int seconds);
    // Reply of the research request: a "code" 200 reply's "player" goes to the store.
    void responseOfChangeWater(json_t& reply);

    // The research rules of a level's own entry, in the configuration of (kind, level);
    // 0 when the entry is missing.
    static int getTroopUpgradeTime(ZR_ROLE_TYPE kind, int level);
    static int getTroopUpgradeEnergy(ZR_ROLE_TYPE kind, int level);

    // The research clock: a one-second tick counts the time left down; at 0 the research
    // completes.
    void startCountDown();
    void countDown(float dt);
    void troopUpgradeComplete();
    // Finishes the running research for the gem price of its time left.
    void onQuickFinishBtnClick(eng::Object* button, unsigned event);
    // Greys the panel's items that cannot be researched now.
    void checkUpgradeAvailable();

    int getRemainingTime() const { return remainingTime_; }
    int getResearchTotal() const { return researchTotal_; }
    // The kind under research; kIdleKind while idle, 0 for a code the client does not know.
    int getResearchKind() const { return researchKind_; }
    // The content layer of the open research panel; null while none is open.
    eng::Layer* getExperimentPanel() const { return experimentPanel_.get(); }

private:
    ZRLaboratory() = default;

    void readTechnologyHitPoints();
    void observeDefendTechnology();
    // The player's research level of a kind; 1 when the store has none.
    static int troopLevel(ZR_ROLE_TYPE kind);
    void raiseTroopLevel(ZR_ROLE_TYPE kind, int level);
    // Sets a research troop item up as the panel's item of its kind.
    void wireItem(ZRTroopItem* item, ZR_ROLE_TYPE kind);
    ZRTroopItem* itemOfKind(int kind) const;
    void addResearchArea(eng::Layer* area);

    int remainingTime_ = 0;
    int researchTotal_ = 0;
    int researchKind_ = 0;
    // Held while the panel is open, so a panel that goes without telling the laboratory
    // leaves it drawing on a detached layer rather than on freed memory.
    eng::RetainPtr<eng::Layer> experimentPanel_;
    // Fractions of a second the clock's ticks brought beyond whole seconds.
    float clockCarry_ = 0;
};
