#pragma once

namespace eng {
class Dictionary;
class Object;
}

// The battle-log entry that a replay or a revenge raid answers. It travels with the replay
// and revenge notifications as a dictionary of Integer objects under "revenge_msg_id",
// "revenge_war_id" and "tpid".
struct RevengeWarInfo {
    int revengeMsgId = 0;
    int revengeWarId = 0;
    // The player who raided us.
    int targetPlayerId = 0;

    // The dictionary form (autoreleased), as the battle log posts it.
    eng::Dictionary* createDictionary() const;
    // False, logged, when the object is not such a dictionary or lacks an id.
    static bool read(const eng::Object* object, RevengeWarInfo& info);
};
