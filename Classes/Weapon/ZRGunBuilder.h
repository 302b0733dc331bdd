#pragma once

// Kinds of bullet; each sets the flight speed, heading, spin and animations of a shot.
enum BulletTypes : int {
    BULLET_TYPE_NONE = 0,
    BULLET_TYPE_A = 1,  // no flight (troops 1, 3, 4, 10)
    BULLET_TYPE_B = 2,  // musketeer
    BULLET_TYPE_C = 3,  // demolition rat's blast at its own position
    BULLET_TYPE_D = 4,  // griffin rider
    BULLET_TYPE_E = 5,  // cannon
    BULLET_TYPE_F = 6,  // mortar shell
    BULLET_TYPE_G = 7,  // air defence
    BULLET_TYPE_H = 8,  // archer tower
    BULLET_TYPE_I = 9,  // blizzard tower
    BULLET_TYPE_J = 10, // fire tower
    BULLET_TYPE_K = 11, // lightning tower
    BULLET_TYPE_L = 12, // gunner
    BULLET_TYPE_M = 13, // priest
    BULLET_TYPE_N = 14, // dragon
};

// How a gun aims its bullets.
enum ShotModes : int {
    // From the owner's shot point to where the target was struck at the shot.
    SHOT_MODE_AIMED = 0,
    // From the owner's shot point, following the target frame by frame.
    SHOT_MODE_HOMING = 1,
    // Starts and ends at the target's hit point.
    SHOT_MODE_STRIKE = 2,
};

// What a gun fires. The owner creates it and hands it to its gun, which frees it.
struct ZRGunBuilder {
    BulletTypes bulletType = BULLET_TYPE_A;
};
