#pragma once

#include <gtest/gtest.h>

#include <jansson.h>

#include <cstddef>
#include <vector>

#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/LocalGameServer.h"

// Keeps a copy of every reply it is handed, in arrival order.
class ReplyLog : public eng::Object {
public:
    ~ReplyLog() override
    {
        for (json_t* reply : replies)
            json_decref(reply);
    }
    void onReply(json_t& reply) { replies.push_back(json_deep_copy(&reply)); }
    std::vector<json_t*> replies;
};

// Requests sent over the game's own link to the local game server, each reply awaited and
// kept: for tests of what the server's scenarios answer. The subclass starts the server.
class ServerReplyFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pointer holds the only reference.
        log_.reset(new ReplyLog());
        log_->release();
        eng::Director* director = eng::Director::getInstance();
        if (!director->getRunningScene()) {
            director->runWithScene(eng::Scene::create());
            director->stepFrame(1.0f / 60);
        }
    }

    void TearDown() override
    {
        link_->disconnectServer();
        eng::AutoreleasePool::current().drain();
    }

    // Sends the request and waits for its reply, which the log keeps; null when none came.
    json_t* send(ZRRequest* request)
    {
        const std::size_t before = log_->replies.size();
        request->setResponse(new ZRResponse(log_.get(), responseSelector(&ReplyLog::onReply)));
        link_->send(request);
        if (!pumpUntil([this, before] { return log_->replies.size() > before; }))
            return nullptr;
        return log_->replies.back();
    }

    LocalGameServer server_;
    ZRNetworkService* link_ = ZRNetworkService::getInstance();
    eng::RetainPtr<ReplyLog> log_;
};
