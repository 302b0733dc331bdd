#include "Role/ZRSoldier.h"

#include "Data/ZRResourcesManager.h"
#include "engine/base/Log.h"

namespace {
constexpr int lowestLevel = 1;
constexpr int highestLevel = 7;
}

ZRSoldier* ZRSoldier::create(ZR_ROLE_TYPE kind, int level, int attackTechnology)
{
    ENG_ASSERT(level >= lowestLevel && level <= highestLevel, "士兵等级只有1-5级");
    ZRSoldier* soldier = new ZRSoldier(kind, level, attackTechnology);
    soldier->applyRuneBonuses();
    return eng::autoreleasedOrNull(soldier, true);
}

ZRSoldier::ZRSoldier(ZR_ROLE_TYPE kind, int level, int attackTechnology)
    : kind_(kind), level_(level), attackTechnology_(attackTechnology)
{
}

// Always the player's own runes, also when the soldier fights in a replay or for a clan.
void ZRSoldier::applyRuneBonuses()
{
    const ZRResourcesManager* player = ZRResourcesManager::getInstance();
    movementSpeedPlus_ = player->getMovementSpeedPlusByRoleType(kind_);
    if (movementSpeedPlus_ > 0)
        eng::logDebug("小兵移动速度增加:%d", movementSpeedPlus_);
    const int attackBonus = player->getAttackPlusByRoleType(kind_, level_);
    if (attackBonus > 0) {
        plusAttackByRune_ = attackBonus;
        eng::logDebug("小兵攻击力增加:%d", attackBonus);
    }
    const int hitPointBonus = player->getHPPlusByRoleType(kind_, level_);
    if (hitPointBonus > 0) {
        runeHitPoints_ = hitPointBonus;
        eng::logDebug("小兵血量增加:%d", hitPointBonus);
    }
}

void ZRSoldier::stopAndClearup()
{
    for (eng::Node* node : {getBodyNode(), getShadowNode()}) {
        if (node)
            node->stopAllActions();
    }
    if (eng::Node* body = getBodyNode())
        body->unscheduleAllSelectors();
}
