#pragma once

class ZRRole;

// Told when a walking unit that names it as its listener arrives.
class ZRRoleMoveListener {
public:
    virtual ~ZRRoleMoveListener() = default;

    virtual void onMoveEnd(ZRRole* role) = 0;
};
