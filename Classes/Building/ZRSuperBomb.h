#pragma once

#include "Building/ZRBaseTrap.h"

// The trap kind of the configuration's "super_bomb" entry; it differs from the others only there.
class ZRSuperBomb : public ZRBaseTrap {
public:
    static ZRSuperBomb* createSuperBomb();
    ~ZRSuperBomb() override;

    // The trap's init, then its anchor on the ground, body and shadow sprites.
    bool init(eng::Dictionary* entry, int32_t level) override;

private:
    ZRSuperBomb() = default;
};
