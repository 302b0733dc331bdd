/*
 * Drives the clan window headless and lets a test see what it sends out. Posts on the notification
 * centre land in a recorder that retains their objects, toasts land in a second recorder, and
 * dialogs are read from the popup manager's node tree. Server traffic is played by hand: a test
 * opens a window, takes the requests queued on a route and answers them with JSON built here. The
 * player store and the popup manager are reached through getInstance(), so the player must be set
 * before a window opens, and the clan id is cleared at the end.
 */
#pragma once

#include <gtest/gtest.h>

#include <jansson.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UI/Clan/ZRGroupLayer.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRTableView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RetainPtr.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "tests/support/FriendsFixture.h"
#include "tests/support/ToastRecorder.h"

// The clan windows posted to the interface root to be shown, and those it is asked to close,
// each held while the recorder lives.
class ModalRecorder : public eng::Object {
public:
    ModalRecorder()
    {
        eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
        centre.addObserver(this, eng::selector(&ModalRecorder::onShow), "NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER");
        centre.addObserver(this, eng::selector(&ModalRecorder::onClose), "NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER");
        centre.addObserver(this, eng::selector(&ModalRecorder::onVisit), "NOTIFICATION_TAG_UI_SHOW_USER_HOME");
    }
    ~ModalRecorder() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }
    ModalRecorder(const ModalRecorder&) = delete;
    ModalRecorder& operator=(const ModalRecorder&) = delete;

    // Posts whose object is not a ZRGroupLayer leave no entry here, so the size counts clan
    // windows and not show posts.
    std::vector<eng::RetainPtr<ZRGroupLayer>> shown;
    std::vector<eng::RetainPtr<eng::Object>> closed;
    // The user id of each home visit asked for, in order; -1 marks a post that carried no
    // eng::Integer.
    std::vector<int> visits;

    // Compares by address. The entries are retained, so a closed window's address cannot be reused
    // by a later window and match by mistake.
    bool wasClosed(const eng::Object* window) const
    {
        for (const auto& object : closed)
            if (object.get() == window)
                return true;
        return false;
    }

private:
    void onShow(eng::Object* object)
    {
        if (auto* window = dynamic_cast<ZRGroupLayer*>(object))
            shown.emplace_back(window);
    }
    void onClose(eng::Object* object) { closed.emplace_back(object); }
    void onVisit(eng::Object* object)
    {
        auto* id = dynamic_cast<eng::Integer*>(object);
        visits.push_back(id ? id->value() : -1);
    }
};

// The clan window on a 1024 by 768 stage with the shipped asset pack, the popup manager and
// toasts on the scene; the player is guest 1001 with plenty of gold unless a test says else.
class ClanWindowFixture : public FriendsFixture {
protected:
    static constexpr int kPlayer = 1001;

    void SetUp() override
    {
        FriendsFixture::SetUp();
        // A sheet that fails to load leaves SetUp here with popups_ and both recorders still null;
        // TearDown still runs, and resetting an empty pointer does nothing.
        for (const char* sheet : {"clan.plist", "uihub_normal_2.plist", "uihub_normal_rgba8888.plist", "battle_end.plist"})
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
        popups_ = ZRPopupPanelLayer::getInstance();
        scene_->addChild(popups_, 50);
        setPlayer(kPlayer, 0);
        ZRResourcesManager* own = ZRResourcesManager::getInstance();
        own->setMaxGoldStorage(1000000);
        own->setCurrentGold(800000);
        own->setgroupUnread(0);
        // Made last, so the recorders hear nothing posted while the stage was being set up.
        recorder_ = std::make_unique<ModalRecorder>();
        toastRecorder_ = std::make_unique<ToastRecorder>();
    }

    void TearDown() override
    {
        // The recorders go first: they stop listening and drop the windows they retain, and the
        // drain then empties the release pool, all before the base takes its stage down.
        recorder_.reset();
        toastRecorder_.reset();
        // The store outlives the test, so a clan left in it would carry over to the next one.
        ZRResourcesManager::getInstance()->setGroupId(0);
        eng::AutoreleasePool::current().drain();
        FriendsFixture::TearDown();
    }

    static void setPlayer(int id, unsigned clan)
    {
        // The "i" format reads an int from the variable arguments, hence the cast of the unsigned
        // clan id.
        json_t* player = json_pack("{s:i, s:i}", "id", id, "clan_id", static_cast<int>(clan));
        ZRResourcesManager::getInstance()->verify(*player);
        json_decref(player);
        // Set directly as well, so the clan does not depend on what verify() takes from the
        // record.
        ZRResourcesManager::getInstance()->setGroupId(clan);
    }

    // A window on the stage, as the interface root shows it.
    ZRGroupLayer* open(int type)
    {
        // A failed creation is reported and null handed back, so callers must check before using
        // the window.
        ZRGroupLayer* window = ZRGroupLayer::createWithType(type);
        EXPECT_NE(window, nullptr);
        if (window)
            scene_->addChild(window, 10);
        step(0);
        return window;
    }

    // Answers every request of the route sent since the last take; the others are dropped.
    static int answerAll(const std::string& route, const std::string& reply)
    {
        // Each request gets the same reply. The count tells a test whether the window asked at
        // all: 0 means nothing was sent on the route.
        int answered = 0;
        for (auto& request : sentOn(route)) {
            answer(*request, reply);
            ++answered;
        }
        return answered;
    }

    // The requests of the route, kept by the test to answer later.
    static std::unique_ptr<ZRRequest> takeOne(const std::string& route)
    {
        auto requests = sentOn(route);
        EXPECT_EQ(requests.size(), 1u) << route;
        // With several requests the last is returned and the others are destroyed with the vector;
        // with none the result is null. Both cases have already failed the expectation above.
        return requests.empty() ? nullptr : std::move(requests.back());
    }

    static std::string bodyOf(const ZRRequest& request)
    {
        // Sorted keys make the text independent of the order the body was filled in, so it can be
        // compared with a literal. json_dumps returns null on failure, which becomes an empty
        // string, and otherwise a buffer the caller frees.
        char* text = json_dumps(request.getMsg(), JSON_SORT_KEYS | JSON_COMPACT);
        std::string body = text ? text : "";
        std::free(text);
        return body;
    }

    // A clan record as the detail route gives it; members "id:name:leveL:rank:vip" each.
    static std::string clanJson(int id, int leader, const std::string& description, int members, int needApproval,
                                const std::vector<int>& memberIds, int flag = 2)
    {
        std::string list;
        for (std::size_t i = 0; i < memberIds.size(); ++i) {
            if (i)
                list += ",";
            // Level, rank and vip follow from the position: ids {7, 9} give m7 with level 3, rank
            // 0, vip 0, and m9 with level 4, rank 100, vip 1.
            list += R"({"id":)" + std::to_string(memberIds[i]) + R"(,"name":"m)" + std::to_string(memberIds[i]) +
                    R"(","level":)" + std::to_string(3 + static_cast<int>(i)) + R"(,"rank":)" +
                    std::to_string(100 * static_cast<int>(i)) + R"(,"vip":)" + std::to_string(i % 2) + "}";
        }
        // The description is pasted in unescaped, so it must not hold a bare quote or backslash.
        // The member count is a number of its own and need not match the length of the list; the
        // score is ten times the id, 50 for clan 5.
        return R"({"id":)" + std::to_string(id) + R"(,"pid":)" + std::to_string(leader) + R"(,"name":"clan)" +
               std::to_string(id) + R"(","desc":")" + description + R"(","need_approval":)" +
               std::to_string(needApproval) + R"(,"members":)" + std::to_string(members) + R"(,"score":)" +
               std::to_string(id * 10) + R"(,"flag_id":)" + std::to_string(flag) + R"(,"member_list":[)" + list + "]}";
    }

    static std::string detailReply(const std::string& clan) { return R"({"code":200,"ret":)" + clan + "}"; }

    // A member's window with its own clan answered.
    ZRGroupLayer* openAsMember(int type, int clan, int leader, const std::vector<int>& members)
    {
        // The player joins the clan before the window is built, and the detail reply comes after,
        // since it can only answer a request already sent. The reply states 12 members however
        // many are listed.
        setPlayer(kPlayer, static_cast<unsigned>(clan));
        ZRGroupLayer* window = open(type);
        answerAll("clan.clanHandler.detail", detailReply(clanJson(clan, leader, "desc", 12, 0, members)));
        return window;
    }

    // Every text of the dialogs on show, the button captions among them.
    std::vector<std::string> dialogTexts() const
    {
        std::vector<std::string> texts;
        // A std::function, because the lambda calls itself by name. It walks depth first, so a
        // node's own text comes before its children's.
        std::function<void(const eng::Node*)> collect = [&](const eng::Node* node) {
            if (const auto* label = dynamic_cast<const eng::LabelTTF*>(node))
                texts.push_back(label->getString());
            if (const auto* label = dynamic_cast<const eng::LabelBMFont*>(node))
                texts.push_back(label->getString());
            for (const eng::Node* child : node->getChildren())
                collect(child);
        };
        collect(popups_->getDialogLayer());
        return texts;
    }

    bool dialogSays(const std::string& text) const
    {
        // The whole text must match; a part of a longer message does not count.
        for (const std::string& shown : dialogTexts())
            if (shown == text)
                return true;
        return false;
    }

    size_t dialogCount() const { return popups_->getDialogLayer()->getChildrenCount(); }

    // Presses the dialog's button of the tag (1 yes, 2 no) as a touch would end on it.
    void answerDialog(int tag)
    {
        ASSERT_GT(dialogCount(), 0u);
        // The last child of the dialog layer is the one answered. A failed assertion here returns
        // from this helper only, and the test carries on.
        eng::Node* dialog = popups_->getDialogLayer()->getChildren().back();
        auto* button = dynamic_cast<ZRButton*>(dialog->getChildByTag(tag));
        ASSERT_NE(button, nullptr);
        // The manager's handler is called directly, so the button's own registered targets are not
        // exercised, unlike in click().
        popups_->onDialogBtnClick2(button, eng::ControlEvent::TouchUpInside);
    }

    static void click(eng::Control* button)
    {
        ASSERT_NE(button, nullptr);
        button->sendActionsForControlEvents(eng::ControlEvent::TouchUpInside);
    }

    template <typename Cell>
    static Cell* cellAt(ZRTableView* table, unsigned idx)
    {
        // Null for a missing table, a missing cell or a cell of another type, so one check in the
        // test covers all three.
        return table ? dynamic_cast<Cell*>(table->cellAtIndex(idx)) : nullptr;
    }

    // Valid only between SetUp and TearDown, while the recorder exists.
    const std::vector<std::string>& toasts() const { return toastRecorder_->toasts(); }

    ZRPopupPanelLayer* popups_ = nullptr;
    std::unique_ptr<ModalRecorder> recorder_;
    std::unique_ptr<ToastRecorder> toastRecorder_;
};
