#pragma once

#include "Building/ZRBaseTrap.h"

// The trap kind of the configuration's "trap" entry; it differs from the others only there.
class ZRTrap : public ZRBaseTrap {
public:
    static ZRTrap* createTrap();
    ~ZRTrap() override;

    // The trap's init, then its anchor on the ground, body and shadow sprites.
    bool init(eng::Dictionary* entry, int32_t level) override;

private:
    ZRTrap() = default;
};
