/*
 * Drives reference counts by hand, through the autorelease pool and through RetainPtr, and watches
 * an int in the test that the object's destructor raises. A new object starts with one reference,
 * and autorelease passes that one to the current pool, which gives it up at the next drain. The
 * pool outlives a single test, so an object left in it would upset the empty-pool check of
 * another.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Object.h"
#include "engine/base/RetainPtr.h"

namespace {

// Counts deletions so tests can see exactly when the last reference went.
class Tracked : public eng::Object {
public:
    explicit Tracked(int* deletions) : deletions_(deletions) {}
    ~Tracked() override { ++*deletions_; }
    bool init(bool succeed) { return succeed; }

    static Tracked* create(int* deletions, bool succeed)
    {
        auto* object = new Tracked(deletions);
        // Success puts the creation reference in the pool; failure deletes the object, so the
        // caller gets null and has nothing to release.
        return eng::autoreleasedOrNull(object, object->init(succeed));
    }

private:
    // Not owned: the int must outlive the object, because the destructor writes through this
    // pointer.
    int* deletions_;
};

TEST(Object, LastReleaseDeletes)
{
    int deletions = 0;
    auto* object = new Tracked(&deletions);
    object->retain();
    EXPECT_EQ(object->referenceCount(), 2u);
    object->release();
    EXPECT_EQ(deletions, 0);
    object->release();
    EXPECT_EQ(deletions, 1);
}

TEST(Object, CreateHandsTheObjectToThePoolUntilDrain)
{
    int deletions = 0;
    Tracked* object = Tracked::create(&deletions, true);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(eng::AutoreleasePool::current().contains(object));
    // A second reference, so that the object can still be read after the drain: two before it, one
    // after.
    object->retain();
    eng::AutoreleasePool::current().drain();
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(object->referenceCount(), 1u);
    object->release();
    EXPECT_EQ(deletions, 1);
}

TEST(Object, FailedInitDeletesAndGivesNull)
{
    int deletions = 0;
    EXPECT_EQ(Tracked::create(&deletions, false), nullptr);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(eng::AutoreleasePool::current().size(), 0u);
}

TEST(Object, ObjectAutoreleasedDuringDrainWaitsForTheNextDrain)
{
    int deletions = 0;
    // An object whose destructor autoreleases another must not disturb the drain in progress.
    class Chained : public eng::Object {
    public:
        // Takes no reference of its own; the destructor hands the one tail was created with to the
        // pool.
        explicit Chained(eng::Object* next) : next_(next) {}
        ~Chained() override { next_->autorelease(); }
    private:
        eng::Object* next_;
    };
    auto* tail = new Tracked(&deletions);
    (new Chained(tail))->autorelease();
    eng::AutoreleasePool::current().drain();
    EXPECT_EQ(deletions, 0);
    EXPECT_TRUE(eng::AutoreleasePool::current().contains(tail));
    eng::AutoreleasePool::current().drain();
    EXPECT_EQ(deletions, 1);
}

TEST(RetainPtr, RetainsAndReleasesAcrossCopiesMovesAndSelfReset)
{
    int deletions = 0;
    auto* object = new Tracked(&deletions);
    {
        eng::RetainPtr<Tracked> first(object);
        object->release();  // the pointer now holds the only reference
        eng::RetainPtr<Tracked> second = first;
        EXPECT_EQ(object->referenceCount(), 2u);
        eng::RetainPtr<Tracked> third = std::move(second);
        EXPECT_EQ(second.get(), nullptr);
        EXPECT_EQ(object->referenceCount(), 2u);
        // Setting the object it already holds leaves the count at 2, one for first and one for
        // third.
        third.reset(object);
        EXPECT_EQ(object->referenceCount(), 2u);
        first.reset();
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 1);
}

} // namespace
