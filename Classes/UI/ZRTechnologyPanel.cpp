/*
 * Creates the technology panel around its configuration and applies the server's answer to a
 * research request after a short delay. resultOfResearch keeps a copy of the reply and schedules
 * showResearchResult, which checks the code, updates the store and posts the notification of the
 * selected technology. The held copy links the two steps; it is dropped after use, on an error,
 * when a newer reply arrives and in the destructor.
 */
#include "UI/ZRTechnologyPanel.h"

#include <iterator>

#include "Building/TechnologyConfigCache.h"
#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Widget/ZRButton.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"

namespace {

constexpr int kResearchSucceeded = 200;

const char* const kTechnologyChangedTags[] = {
    "NOTIFCATION_TAG_TECHNOLOGY_COLLECT_CHANGED",
    "NOTIFCATION_TAG_TECHNOLOGY_TRAIN_CHANGED",
    "NOTIFCATION_TAG_TECHNOLOGY_DEFEND_CHANGED",
    "NOTIFCATION_TAG_TECHNOLOGY_ATTACK_CHANGED",
};

} // namespace

ZRTechnologyPanel* ZRTechnologyPanel::createWithConfig()
{
    eng::Array* config = TechnologyConfigCache::getInstance()->getTechnologyConfigDict();
    if (!config || config->count() == 0) {
        ENG_ASSERT(false, "科技配置文件读取错误");
        return nullptr;
    }
    auto* panel = new ZRTechnologyPanel();
    if (!panel->init() || !panel->initWithConfig(config)) {
        // The panel is not autoreleased yet, so a failure has to delete it here.
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

ZRTechnologyPanel::~ZRTechnologyPanel()
{
    releaseHeldReply();
}

bool ZRTechnologyPanel::initWithConfig(eng::Array* config)
{
    config_.reset(config);
    return true;
}

const char* ZRTechnologyPanel::technologyChangedTag(unsigned technology)
{
    // Index 2 gives the DEFEND tag; 4 and above give null, and the caller then posts nothing.
    return technology < std::size(kTechnologyChangedTags) ? kTechnologyChangedTags[technology] : nullptr;
}

void ZRTechnologyPanel::resultOfResearch(json_t& reply)
{
    releaseHeldReply();
    // The delayed action runs after this call has returned, so it needs a copy of its own and not
    // the caller's reply.
    heldResearchReply_ = json_deep_copy(&reply);
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kResultDelaySeconds),
         eng::CallFunc::create(this, eng::selector(&ZRTechnologyPanel::showResearchResult))}));
}

void ZRTechnologyPanel::showResearchResult()
{
    // When two replies come within the delay, the first action handles the newer one and the
    // second finds nothing held.
    if (!heldResearchReply_)
        return;
    int code = 0;
    jsonReadInt(heldResearchReply_, "code", code);
    if (code != kResearchSucceeded) {
        eng::logWarning("ZRTechnologyPanel: research answered with code %d", code);
        showTips("研究出错");
        releaseHeldReply();
        return;
    }
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    // The two parts are independent: a reply without a technology list still updates the player.
    if (json_t* technologies = json_object_get(heldResearchReply_, "main_tech"); json_is_array(technologies))
        store->setMainTech(technologies);
    else
        eng::logWarning("ZRTechnologyPanel: research reply without a technology list");
    if (json_t* player = json_object_get(heldResearchReply_, "player"); json_is_object(player))
        store->verify(*player);
    // Both values read above are borrowed from the reply, so it is released only after the store
    // has used them.
    releaseHeldReply();
    // Posted last, so that observers find the store already updated.
    if (const char* tag = technologyChangedTag(m_selected_idx))
        eng::NotificationCenter::getInstance().postNotification(tag);
}

void ZRTechnologyPanel::releaseHeldReply()
{
    if (heldResearchReply_)
        json_decref(heldResearchReply_);
    heldResearchReply_ = nullptr;
}
