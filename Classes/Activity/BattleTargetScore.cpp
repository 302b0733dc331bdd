/*
 * Pairs a target with its score in an autoreleased entry and orders entries by a strict less-than,
 * so of two equal scores neither ranks before the other.
 */
#include "Activity/BattleTargetScore.h"

BattleTargetScore* BattleTargetScore::create(int score, ZRMapObject* target)
{
    BattleTargetScore* entry = new BattleTargetScore();
    return eng::autoreleasedOrNull(entry, entry->init(score, target));
}

bool BattleTargetScore::init(int score, ZRMapObject* target)
{
    score_ = score;
    target_ = target;
    return true;
}

bool compareHScores(const BattleTargetScore* a, const BattleTargetScore* b)
{
    return a->getScore() < b->getScore();
}
