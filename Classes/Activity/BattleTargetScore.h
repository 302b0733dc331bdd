#pragma once

#include "engine/base/Object.h"

class ZRMapObject;

// A candidate target of one troop decision and its distance score; lives only inside that
// decision, so the target is not kept alive.
class BattleTargetScore : public eng::Object {
public:
    // Autoreleased.
    static BattleTargetScore* create(int score, ZRMapObject* target);
    bool init(int score, ZRMapObject* target);

    int getScore() const { return score_; }
    ZRMapObject* getTarget() const { return target_; }

private:
    BattleTargetScore() = default;

    int score_ = 0;
    ZRMapObject* target_ = nullptr;
};

// Sort order of the scores: a before b when a's score is smaller.
bool compareHScores(const BattleTargetScore* a, const BattleTargetScore* b);
