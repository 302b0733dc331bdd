#pragma once

class ZRBullet;

// Told when a bullet lands.
class ZRBulletListener {
public:
    virtual ~ZRBulletListener() = default;

    virtual void onShotDone(ZRBullet* bullet) = 0;
};
