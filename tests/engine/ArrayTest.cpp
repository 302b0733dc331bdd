/*
 * Checks the reference-counted Array: the order after edits, the references it holds, its answers
 * to bad input, its typed reads, random picks and deep copies. Objects come from create()
 * functions that leave a reference in the release pool, so tests that count references drain the
 * pool first, and a RetainPtr keeps what must survive that. Random picks go through a current
 * generator set for the whole program, which a test replaces and has to put back before its own
 * generator goes out of scope.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"
#include "engine/platform/Random.h"
#include "tests/support/LogCapture.h"

namespace {

// Objects made by a test live in the release pool until the test ends.
class ArrayTest : public ::testing::Test {
protected:
    void TearDown() override { eng::AutoreleasePool::current().drain(); }
};

// Joins the elements in order, so one comparison checks content and order together. The cast is
// unchecked: use it for arrays that hold nothing but eng::String.
std::string texts(const eng::Array& array)
{
    std::string joined;
    for (eng::Object* object : array)
        joined += static_cast<eng::String*>(object)->text();
    return joined;
}

TEST_F(ArrayTest, EditsKeepTheExpectedOrder)
{
    eng::RetainPtr<eng::Array> array(eng::Array::create());
    eng::String* a = eng::String::create("a");
    eng::String* b = eng::String::create("b");
    array->addObject(a);
    array->addObject(b);
    array->insertObject(eng::String::create("c"), 0);
    EXPECT_EQ(texts(*array), "cab");
    // An index equal to the count is still valid and appends: "cab" has three elements, so 3 is
    // the place after the last.
    array->insertObject(eng::String::create("d"), 3);
    EXPECT_EQ(texts(*array), "cabd");
    array->addObject(a);
    EXPECT_EQ(texts(*array), "cabda");
    array->removeObject(a);
    EXPECT_EQ(texts(*array), "cbda") << "only the first occurrence goes";
    array->removeObjectAtIndex(0);
    EXPECT_EQ(texts(*array), "bda");
    EXPECT_EQ(array->indexOfObject(b), 0u);
    // Search goes by identity, not by text: another string that also reads "b" is not found.
    EXPECT_EQ(array->indexOfObject(eng::String::create("b")), eng::Array::NotFound);
    EXPECT_TRUE(array->containsObject(a));
    EXPECT_EQ(array->lastObject(), a);
    EXPECT_EQ(array->count(), 3u);
    array->removeAllObjects();
    EXPECT_EQ(array->count(), 0u);
    EXPECT_EQ(array->lastObject(), nullptr);
}

TEST_F(ArrayTest, HoldsOneReferenceForEachPlaceAnObjectTakes)
{
    eng::RetainPtr<eng::String> text(eng::String::create("x"));
    // Drops the pool's reference and leaves the one of the RetainPtr, so the counts below are 1
    // plus one for each place in the array: 1 + 2 = 3.
    eng::AutoreleasePool::current().drain();
    {
        eng::RetainPtr<eng::Array> array(eng::Array::create());
        array->addObject(text.get());
        array->addObject(text.get());
        EXPECT_EQ(text->referenceCount(), 3u);
        array->removeObjectAtIndex(1);
        EXPECT_EQ(text->referenceCount(), 2u);
        // The pool also holds the array. Without this drain the array would outlive the scope,
        // keep its reference to the text, and the last count would be 2.
        eng::AutoreleasePool::current().drain();
    }
    EXPECT_EQ(text->referenceCount(), 1u);
}

TEST_F(ArrayTest, CapacityIsOnlyAHint)
{
    eng::Array* array = eng::Array::createWithCapacity(2);
    for (int i = 0; i < 5; ++i)
        array->addObject(eng::Integer::create(i));
    EXPECT_EQ(array->count(), 5u);
    EXPECT_EQ(static_cast<eng::Integer*>(array->objectAtIndex(4))->value(), 4);
}

TEST_F(ArrayTest, BadIndicesAndNullObjectsAreLoggedAndIgnored)
{
    LogCapture log;
    eng::Array* array = eng::Array::create();
    array->addObject(eng::String::create("only"));
    array->addObject(nullptr);
    array->insertObject(eng::String::create("far"), 5);
    array->removeObjectAtIndex(3);
    EXPECT_EQ(array->objectAtIndex(1), nullptr);
    EXPECT_EQ(array->valueAtIndex(9), "");
    EXPECT_EQ(texts(*array), "only");
    // One error for each of the five bad calls: the null object, the insert at 5, the removal at 3
    // and the reads at 1 and 9.
    EXPECT_EQ(log.errors().size(), 5u);
}

TEST_F(ArrayTest, TypedReadsCheckTheElementType)
{
    eng::Array* array = eng::Array::create();
    array->addObject(eng::String::create("text"));
    array->addObject(eng::Dictionary::create());
    array->addObject(eng::Array::create());
    EXPECT_EQ(array->valueAtIndex(0), "text");
    EXPECT_EQ(array->dictionaryAtIndex(0), nullptr);
    EXPECT_NE(array->dictionaryAtIndex(1), nullptr);
    // A read of the wrong type gives an empty text or a null pointer, never the element under a
    // false type.
    EXPECT_EQ(array->valueAtIndex(1), "");
    EXPECT_EQ(array->arrayAtIndex(1), nullptr);
    EXPECT_NE(array->arrayAtIndex(2), nullptr);
}

TEST_F(ArrayTest, RandomPickCoversEveryElementAndMayRepeat)
{
    eng::Random seeded(2024);
    eng::Random::setCurrent(&seeded);
    eng::Array* array = eng::Array::create();
    for (const char* name : {"a", "b", "c"})
        array->addObject(eng::String::create(name));
    std::map<eng::Object*, int> picks;
    for (int draw = 0; draw < 3000; ++draw)
        ++picks[array->randomObject()];
    // Put back before the assertion, which would leave the test early on failure with the current
    // generator pointing at a dead local.
    eng::Random::setCurrent(nullptr);
    ASSERT_EQ(picks.size(), 3u);
    for (const auto& [object, times] : picks) {
        EXPECT_TRUE(array->containsObject(object));
        // Three elements in 3000 draws make about 1000 each, with 200 allowed either way. The
        // fixed seed repeats the same draws on every run.
        EXPECT_GT(times, 800);
        EXPECT_LT(times, 1200);
    }
    EXPECT_EQ(eng::Array::create()->randomObject(), nullptr);
}

// A draw of exactly 1 must still land inside the array.
class TopOfRange : public eng::Random {
protected:
    // The largest number that fits in 48 bits.
    std::uint64_t nextState() override { return (1ULL << 48) - 1; }
};

TEST_F(ArrayTest, RandomPickOfADrawOfOneIsTheLastElement)
{
    TopOfRange top;
    eng::Random::setCurrent(&top);
    eng::Array* array = eng::Array::create();
    array->addObject(eng::String::create("first"));
    array->addObject(eng::String::create("last"));
    // Scaled by the count of two, a draw of 1 would give index 2, one past the end; the pick must
    // come down to index 1.
    EXPECT_EQ(array->randomObject(), array->lastObject());
    eng::Random::setCurrent(nullptr);
}

TEST_F(ArrayTest, DeepCopyCopiesContainersAndSharesScalars)
{
    eng::Array* inner = eng::Array::create();
    inner->addObject(eng::String::create("deep"));
    eng::Dictionary* record = eng::Dictionary::create();
    record->setObject(eng::String::create("v"), "k");
    eng::String* scalar = eng::String::create("top");
    eng::Array* original = eng::Array::create();
    original->addObject(scalar);
    original->addObject(inner);
    original->addObject(record);

    eng::Array* copy = original->deepCopy();
    ASSERT_EQ(copy->count(), 3u);
    EXPECT_EQ(copy->objectAtIndex(0), scalar);
    ASSERT_NE(copy->arrayAtIndex(1), nullptr);
    EXPECT_NE(copy->arrayAtIndex(1), inner);
    EXPECT_EQ(copy->arrayAtIndex(1)->valueAtIndex(0), "deep");
    ASSERT_NE(copy->dictionaryAtIndex(2), nullptr);
    EXPECT_NE(copy->dictionaryAtIndex(2), record);
    // Emptying the copied containers and then finding the originals still filled proves that the
    // two share no storage.
    copy->arrayAtIndex(1)->removeAllObjects();
    copy->dictionaryAtIndex(2)->removeAllObjects();
    EXPECT_EQ(inner->count(), 1u);
    EXPECT_EQ(record->valueForKey("k"), "v");
}

} // namespace
