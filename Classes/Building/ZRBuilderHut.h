#pragma once

#include "Building/ZRMapBuilding.h"
#include "Map/ZRMapCoordinate.h"
#include "engine/base/RetainPtr.h"

class ZRCivilian;
class ZRMapScene;

namespace eng {
class Sprite;
}

// A builder hut and its one builder. The builder walks from the hut to a building site,
// hammers there while the site's timer runs, swaps between two corners of the site every
// ten seconds, and walks home when the site is finished or cancelled. The player's count
// of free builders follows the huts: one less when a builder leaves, one more when it
// comes back. An idle hut in the own base shows three Z icons rising from its roof.
class ZRBuilderHut : public ZRMapBuilding {
public:
    // A hut of that level without configuration; init(entry, level) gives it its pictures.
    static ZRBuilderHut* create(int32_t level);
    ~ZRBuilderHut() override;

    void clearUp() override;
    bool init(eng::Dictionary* entry, int32_t level) override;
    void updateTechnology() override;
    // An idle hut that was moved calls its builder in through the new door.
    void onMove() override;
    // A new hut stands finished at once and needs no worker.
    void create() override;
    void reload(ZR_MAP_SCENE_STATE state) override;
    // Information only.
    int onCreateBuildingMenu() override;
    // The base panel with the hut's hit points.
    ZRMediumBasePanel* onCreateInfoPanel() override;
    // The idle icons, in the own base while the hut is idle.
    void showBuildingState() override;

    // Sends the builder to the site. With atOnce the builder stands at the site at once and
    // the free builder count is left alone (entering a map, where the server's count already
    // leaves out working builders); otherwise it walks there and takes one free builder. A
    // site without rest time gets no builder.
    void work(ZRMapBuilding* site, bool atOnce);
    // Ends the job on that site and calls the builder home. Only a hut that is really out
    // working on that site gives its builder back, so a repeated call, or one for another
    // site, leaves the free builder count true.
    void backHut(ZRMapBuilding* site);
    // The swap between the site's two corners, every ten seconds while the site is under
    // construction or upgrading; also re-routes the builder after the site moved.
    void update(float dt = 0.0f) override;
    // Takes the three idle icons down.
    void stopBuildingStateAmin();

    // Entering a map: every building with a job that needs a worker gets the builder of the
    // hut it names, standing at once. Conversions count too, so the free builder count
    // always matches the idle huts.
    static void resumeBuildersOnMap(ZRMapScene& scene);

    // The building the builder works on; kept after backHut. Not owned.
    ZRMapBuilding* getSite() const { return site_; }
    // Null until the first job.
    ZRCivilian* getBuilder() const { return builder_.get(); }
    bool isShowingIdleIcons() const { return zIcons_[0] != nullptr; }
    // The tile the builder hammers from first, and the opposite corner it swaps to.
    static ZRMapCoordinate workTileOf(const ZRMapBuilding& site);
    static ZRMapCoordinate otherCornerOf(const ZRMapBuilding& site);
    // The tile in front of the hut's door, where the builder goes in.
    ZRMapCoordinate doorTile() const;

    static constexpr float kCornerSwapSeconds = 10.0f;

protected:
    ZRBuilderHut() = default;

private:
    void walkBuilderTo(const ZRMapCoordinate& goal, bool hideAtEnd);
    void placeBuilderAt(const ZRMapCoordinate& tile);
    void startIdleIcon(int index);

    ZRMapBuilding* site_ = nullptr;
    eng::RetainPtr<ZRCivilian> builder_;
    eng::Sprite* zIcons_[3] = {nullptr, nullptr, nullptr};  // children of the top node
};
