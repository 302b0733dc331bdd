#pragma once

#include "Building/ZRBaseTrap.h"

// The trap kind of the configuration's "bomb" entry; it differs from the others only there.
class ZRBomb : public ZRBaseTrap {
public:
    static ZRBomb* createBomb();
    ~ZRBomb() override;

    // The trap's init, then its anchor on the ground, body and shadow sprites.
    bool init(eng::Dictionary* entry, int32_t level) override;

private:
    ZRBomb() = default;
};
