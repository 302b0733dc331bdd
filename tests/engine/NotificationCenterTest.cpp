/*
 * Checks who hears a posted notification, in what order, and what happens when registrations
 * change in the middle of a post. Observers register a selector under a tag, with an optional
 * filter object, and a post calls the matching ones in order of registration. Listener passes its
 * calls on to hooks that log a name or act on the center. The last test works on the shared
 * instance, the others on a center of their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Object.h"
#include "engine/base/RetainPtr.h"

namespace {

using eng::NotificationCenter;

// An observer whose handlers run whatever the test hooks in.
class Listener : public eng::Object {
public:
    // A listener without a hook may still be registered; the call is then simply dropped.
    void heard(Object* object) { if (onHeard) onHeard(object); }
    void heardOther(Object* object) { if (onHeardOther) onHeardOther(object); }

    std::function<void(Object*)> onHeard;
    std::function<void(Object*)> onHeardOther;
};

const eng::ObjectSelector Heard = eng::selector(&Listener::heard);
const eng::ObjectSelector HeardOther = eng::selector(&Listener::heardOther);

// A new object starts with one reference and the holder adds a second, so the release leaves the
// holder as sole owner. The hooks copy the name but keep only a pointer to the log, which must
// outlive the listener.
eng::RetainPtr<Listener> makeListener(std::vector<std::string>* log, const std::string& name)
{
    auto* listener = new Listener;
    eng::RetainPtr<Listener> held(listener);
    listener->release();
    listener->onHeard = [log, name](eng::Object*) { log->push_back(name); };
    listener->onHeardOther = [log, name](eng::Object*) { log->push_back(name + " (other)"); };
    return held;
}

TEST(NotificationCenter, FilterDecidesWhichPostsAreHeard)
{
    eng::Object subject;
    eng::Object stranger;
    struct Case {
        const char* name;
        eng::Object* filter;
        eng::Object* posted;
        bool heard;
    };
    const Case cases[] = {
        {"no filter, no object", nullptr, nullptr, true},
        {"no filter hears any object", nullptr, &stranger, true},
        {"filter hears its own object", &subject, &subject, true},
        {"filter ignores another object", &subject, &stranger, false},
        {"filter ignores a post without object", &subject, nullptr, false},
    };
    for (const Case& c : cases) {
        NotificationCenter center;
        Listener listener;
        std::vector<eng::Object*> received;
        listener.onHeard = [&](eng::Object* object) { received.push_back(object); };
        center.addObserver(&listener, Heard, "TAG", c.filter);
        center.postNotification("TAG", c.posted);
        // Same object under another tag, which must reach nobody, filter or not.
        center.postNotification("OTHER_TAG", c.posted);
        // A heard post without an object leaves one null entry in the list, which is different
        // from an empty list, so the first row really proves a call.
        EXPECT_EQ(received, c.heard ? std::vector<eng::Object*>{c.posted}
                                    : std::vector<eng::Object*>{})
            << c.name;
    }
}

TEST(NotificationCenter, OneRegistrationPerObserverAndTagInRegistrationOrder)
{
    NotificationCenter center;
    std::vector<std::string> log;
    auto first = makeListener(&log, "first");
    auto second = makeListener(&log, "second");
    center.addObserver(second.get(), Heard, "TAG");
    center.addObserver(first.get(), Heard, "TAG");
    // This observer already has an entry for the tag, so the call changes nothing: the first
    // selector stays, and so does its place ahead of the other listener.
    center.addObserver(second.get(), HeardOther, "TAG");
    // Uniqueness holds per tag, so the same observer may use another selector here.
    center.addObserver(second.get(), HeardOther, "OTHER_TAG");
    EXPECT_EQ(center.observerCount("TAG"), 2u);
    // The centre holds no reference of its own.
    EXPECT_EQ(first->referenceCount(), 1u);

    center.postNotification("TAG");
    center.postNotification("OTHER_TAG");
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first", "second (other)"}));
}

TEST(NotificationCenter, RemovalByTagAndAllAtOnce)
{
    NotificationCenter center;
    std::vector<std::string> log;
    auto a = makeListener(&log, "a");
    auto b = makeListener(&log, "b");
    center.addObserver(a.get(), Heard, "ONE");
    center.addObserver(a.get(), Heard, "TWO");
    center.addObserver(b.get(), Heard, "ONE");
    center.addObserver(b.get(), Heard, "TWO");

    // Takes away one tag only; the same observer's entry under the other tag stays.
    center.removeObserver(a.get(), "ONE");
    EXPECT_EQ(center.observerCount("ONE"), 1u);
    EXPECT_EQ(center.observerCount("TWO"), 2u);
    center.removeAllObservers(b.get());
    EXPECT_EQ(center.observerCount("ONE"), 0u);
    EXPECT_EQ(center.observerCount("TWO"), 1u);

    center.postNotification("ONE");
    center.postNotification("TWO");
    // Nobody is left under the first tag, so the single line comes from the second one.
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    // Registering again after removal works as a new registration.
    center.addObserver(b.get(), Heard, "ONE");
    center.postNotification("ONE");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST(NotificationCenter, ChangesDuringAPostTakeEffectAsPromised)
{
    NotificationCenter center;
    std::vector<std::string> log;
    auto remover = makeListener(&log, "remover");
    auto removed = makeListener(&log, "removed");
    auto adder = makeListener(&log, "adder");
    auto added = makeListener(&log, "added");
    auto nested = makeListener(&log, "nested");
    // Replaces the logging hook. It removes an observer whose turn is still to come, which must
    // then be skipped in this same post, and also removes itself while its own handler is running.
    remover->onHeard = [&](eng::Object*) {
        log.push_back("remover");
        center.removeObserver(removed.get(), "TAG");
        center.removeAllObservers(remover.get());
    };
    adder->onHeard = [&](eng::Object*) {
        log.push_back("adder");
        // An observer added during a post must wait for the next one, so it is missing from the
        // first log below.
        center.addObserver(added.get(), Heard, "TAG");
        // A post made inside a handler runs to its end before the outer post goes on.
        center.postNotification("NESTED");
    };
    center.addObserver(remover.get(), Heard, "TAG");
    center.addObserver(removed.get(), Heard, "TAG");
    center.addObserver(adder.get(), Heard, "TAG");
    center.addObserver(nested.get(), Heard, "NESTED");

    center.postNotification("TAG");
    EXPECT_EQ(log, (std::vector<std::string>{"remover", "adder", "nested"}));
    // Two of the three original entries are gone, and the one added on the way makes two again.
    EXPECT_EQ(center.observerCount("TAG"), 2u);
    log.clear();
    // The adder registers the same listener once more, which changes nothing, so that listener is
    // heard just once and in its place after the adder.
    center.postNotification("TAG");
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "nested", "added"}));
}

TEST(NotificationCenter, BadRegistrationsAreLoggedAndIgnored)
{
    std::vector<std::string> lines;
    eng::LogSink previous = eng::setLogSink(
        [&](eng::LogLevel, const std::string& line) { lines.push_back(line); });
    NotificationCenter center;
    std::vector<std::string> log;
    auto listener = makeListener(&log, "listener");
    center.addObserver(nullptr, Heard, "TAG");
    center.addObserver(listener.get(), nullptr, "TAG");
    center.addObserver(listener.get(), Heard, "");
    center.postNotification("");
    center.postNotification("TAG");
    center.removeObserver(nullptr, "TAG");
    center.removeAllObservers(nullptr);
    // The sink writes into a local vector, so it has to be replaced before the test ends.
    eng::setLogSink(std::move(previous));

    // One line per refused registration. The posts and the removals with a null observer add none.
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(center.observerCount("TAG"), 0u);
}

TEST(NotificationCenter, SharedInstanceResetForgetsEveryObserver)
{
    std::vector<std::string> log;
    auto listener = makeListener(&log, "listener");
    NotificationCenter& center = NotificationCenter::getInstance();
    EXPECT_EQ(&center, &NotificationCenter::getInstance());
    center.addObserver(listener.get(), Heard, "TAG");
    NotificationCenter::resetInstance();
    // The reference was taken before the reset and is used after it, so this relies on the reset
    // emptying the shared center in place.
    center.postNotification("TAG");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(center.observerCount("TAG"), 0u);
}

} // namespace
