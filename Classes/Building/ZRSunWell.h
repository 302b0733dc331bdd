#pragma once

#include "Building/ZRResourceProducer.h"

// The sun well: produces elixir into the player's water storages, and flashes while it stands.
class ZRSunWell : public ZRResourceProducer {
public:
    // The flash sprite on the body.
    static constexpr int kFlashTag = 1001212;
    static constexpr const char* kFlashAnimationName = "sunWellFlashAnimation";

    // An empty well; init(entry, level) gives it its kind's pictures and statistics.
    static ZRSunWell* createSunWell();

    // 1 when the water storages are full (nothing is sent), else 0 after sending the request.
    int collectWater() { return collect(); }

    // The endless flash over the body; its animation is built once and kept in the cache.
    void playBuildingrAnimation() override;

private:
    ZRSunWell();
};
