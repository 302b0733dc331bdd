#pragma once

#include <string>

#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "tests/support/FriendsFixture.h"

// The friends fixture's stage with the sheets the missions window, the leaderboards and the
// campaign list draw from, and the player's unread record as a push would store it.
class MissionsFixture : public FriendsFixture {
protected:
    void SetUp() override
    {
        FriendsFixture::SetUp();
        for (const char* sheet : {"missions.plist", "battle_end.plist", "uihub_normal_rgba8888.plist", "battle_overlay.plist"})
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
    }

    void TearDown() override
    {
        ZRResourcesManager::getInstance()->erasePendingNotifyData(NOTIFYS_DATA_MESSAGE_UNREAD);
        FriendsFixture::TearDown();
    }

    static void storeUnread(const std::string& record)
    {
        json_t* payload = parseJson(record);
        ZRResourcesManager::getInstance()->storePendingNotifyData(NOTIFYS_DATA_MESSAGE_UNREAD, payload);
        json_decref(payload);
    }
};
