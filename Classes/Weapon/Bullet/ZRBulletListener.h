#pragma once

class ZRBullet;

// Told when a bullet lands, or when it leaves the map without landing (its map is cleared up
// mid-flight), so that what it holds for the flight can be let go either way.
class ZRBulletListener {
public:
    virtual ~ZRBulletListener() = default;

    virtual void onShotDone(ZRBullet* bullet) = 0;
    virtual void onShotAbandoned(ZRBullet* bullet) = 0;
};
