#pragma once

#include <jansson.h>

#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "UI/Social/ZRMessageLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRTableView.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/FriendsFixture.h"
#include "tests/support/QueuedRequests.h"

// What the mail window posts for the navigation hub and the friends panel: the replay and
// revenge records and the player ids of friend requests, in order.
class MailNoticeRecorder : public eng::Object {
public:
    struct Posted {
        std::string tag;
        int messageId = 0;
        int warId = 0;
        int playerId = 0;
    };

    MailNoticeRecorder()
    {
        eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
        centre.addObserver(this, eng::selector(&MailNoticeRecorder::onReplay), "NOTIFICATION_TAG_UI_MESSAGE_REPLAY_WAR");
        centre.addObserver(this, eng::selector(&MailNoticeRecorder::onRevenge), "NOTIFICATION_TAG_UI_MESSAGE_REVENGE_WAR");
        centre.addObserver(this, eng::selector(&MailNoticeRecorder::onAddFriend),
                           "NOTIFICATION_TAG_FRIEND_ADD_FRIEND_BY_PID");
        centre.addObserver(this, eng::selector(&MailNoticeRecorder::onClose), "NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER");
    }
    ~MailNoticeRecorder() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }
    MailNoticeRecorder(const MailNoticeRecorder&) = delete;
    MailNoticeRecorder& operator=(const MailNoticeRecorder&) = delete;

    std::vector<Posted> posted;
    std::vector<eng::Object*> closed;

private:
    void record(const char* tag, eng::Object* object)
    {
        Posted entry;
        entry.tag = tag;
        if (auto* info = dynamic_cast<eng::Dictionary*>(object)) {
            const auto read = [info](const char* key) {
                auto* value = dynamic_cast<eng::Integer*>(info->objectForKey(key));
                return value ? value->value() : -1;
            };
            entry.messageId = read("revenge_msg_id");
            entry.warId = read("revenge_war_id");
            entry.playerId = read("tpid");
        } else if (auto* id = dynamic_cast<eng::Integer*>(object)) {
            entry.playerId = id->value();
        }
        posted.push_back(entry);
    }
    void onReplay(eng::Object* object) { record("replay", object); }
    void onRevenge(eng::Object* object) { record("revenge", object); }
    void onAddFriend(eng::Object* object) { record("add", object); }
    void onClose(eng::Object* object) { closed.push_back(object); }
};

// The friends stage with the battle overlay's sheet (troop and star pictures) loaded and the
// player known by id and name.
class MailFixture : public FriendsFixture {
protected:
    static constexpr int kOwnId = 7001;

    void SetUp() override
    {
        FriendsFixture::SetUp();
        for (const char* sheet : {"battle_overlay.plist", "uihub_normal_rgba8888.plist"})
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
        json_t* player = parseJson(R"({"id": 7001, "name": "Aster"})");
        ZRResourcesManager::getInstance()->verify(*player);
        json_decref(player);
        ZRResourcesManager::getInstance()->clearPendingNotifyData();
        dropQueuedRequests();
    }

    void TearDown() override
    {
        ZRResourcesManager::getInstance()->clearPendingNotifyData();
        FriendsFixture::TearDown();
    }

    // The "type" of each list request sent since the last take, in order.
    static std::vector<int> listTypes(std::vector<std::unique_ptr<ZRRequest>>& requests)
    {
        std::vector<int> types;
        for (auto& request : requests)
            types.push_back(static_cast<int>(json_integer_value(json_object_get(request->getMsg(), "type"))));
        return types;
    }

    MailNoticeRecorder notices_;
};

// A mail window on the stage, opened on a tab, whose list requests the test answers.
class MailWindowFixture : public MailFixture {
protected:
    void TearDown() override
    {
        pending_.clear();
        MailFixture::TearDown();
    }

    void open(MESSAGE_TYPE type = MESSAGE_TYPE_SYSTEM)
    {
        window_ = ZRMessageLayer::createWithType(type);
        ASSERT_NE(window_, nullptr);
        scene_->addChild(window_);
        step(0);
        collect();
    }

    // Keeps the list requests sent since the last look, in order.
    void collect()
    {
        for (auto& request : sentOn("player.msgHandler.list"))
            pending_.push_back(std::move(request));
    }

    // Answers the oldest list request still out for that server "type".
    void answerType(int serverType, const std::string& reply)
    {
        collect();
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (json_integer_value(json_object_get((*it)->getMsg(), "type")) != serverType)
                continue;
            std::unique_ptr<ZRRequest> request = std::move(*it);
            pending_.erase(it);
            answer(*request, reply);
            return;
        }
        ADD_FAILURE() << "no list request of type " << serverType << " is out";
    }

    void selectTab(MESSAGE_TYPE type) { window_->switchTabBtnHandler(window_->getTab(type)); }

    // Selects the tab and answers its request with a list of these entries.
    void showList(MESSAGE_TYPE type, const std::string& entries)
    {
        static const int serverTypes[] = {4, 1, 2};
        selectTab(type);
        answerType(serverTypes[type], R"({"code": 200, "list": [)" + entries + "]}");
    }

    template <typename Row>
    Row* row(MESSAGE_TYPE type, unsigned index) const
    {
        return dynamic_cast<Row*>(window_->getTable(type)->cellAtIndex(index));
    }

    static bool displays(const eng::Sprite* sprite, const char* frame)
    {
        return sprite && sprite->isFrameDisplayed(eng::SpriteFrameCache::getInstance().spriteFrameByName(frame));
    }

    ZRMessageLayer* window_ = nullptr;
    std::vector<std::unique_ptr<ZRRequest>> pending_;
};
