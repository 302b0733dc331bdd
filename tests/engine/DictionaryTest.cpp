/*
 * Exercises a string-keyed dictionary that keeps insertion order and holds references to its
 * objects. The cases cover order across sets and removals, typed reads of absent or unsuitable
 * entries, refusal of null, reference counts, and copying of nested containers. Objects come from
 * create() and belong to the release pool, so a test that drains the pool halfway holds its
 * dictionary in a RetainPtr. Order is observed by walking the dictionary and joining its keys into
 * one string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"

namespace {

// Objects made by a test live in the release pool until the test ends.
class DictionaryTest : public ::testing::Test {
protected:
    void TearDown() override { eng::AutoreleasePool::current().drain(); }
};

// Joins the keys with no separator, so the result is unambiguous only for one-letter keys like
// those used here.
std::string keyOrder(const eng::Dictionary& dictionary)
{
    std::string order;
    for (const auto& [key, object] : dictionary)
        order += key;
    return order;
}

TEST_F(DictionaryTest, IteratesInInsertionOrderAndMovesResetKeysToTheEnd)
{
    // Each step: a key to set, or "-key" to remove.
    const struct {
        // In the second case "a" is set again after "b" and "c", which moves it to the back and
        // gives "bca". In the third, "b" is removed and then set, so it returns behind "c" and
        // gives "acb". Removing the absent "missing" must leave the rest untouched.
        std::vector<std::string> steps;
        std::string order;
    } cases[] = {
        {{"c", "a", "b"}, "cab"},
        {{"a", "b", "c", "a"}, "bca"},
        {{"a", "b", "c", "-b", "b"}, "acb"},
        {{"a", "b", "-a", "-missing"}, "b"},
        {{"a", "-a"}, ""},
    };
    for (const auto& c : cases) {
        eng::Dictionary* dictionary = eng::Dictionary::create();
        for (const std::string& step : c.steps) {
            // front() needs a non-empty step, so a case must not contain an empty key.
            if (step.front() == '-')
                dictionary->removeObjectForKey(step.substr(1));
            else
                dictionary->setObject(eng::String::create(step), step);
        }
        EXPECT_EQ(keyOrder(*dictionary), c.order);
        // Comparing with the string's length works because each key is one character long.
        EXPECT_EQ(dictionary->count(), c.order.size());
        std::string keys;
        // allKeys() is checked apart from iteration, since both must report the same order.
        for (const std::string& key : dictionary->allKeys())
            keys += key;
        EXPECT_EQ(keys, c.order);
    }
}

TEST_F(DictionaryTest, MissingAndMistypedKeysReadAsEmpty)
{
    eng::Dictionary* dictionary = eng::Dictionary::create();
    dictionary->setObject(eng::String::create("12abc"), "level");
    dictionary->setObject(eng::Integer::create(5), "boxed");
    dictionary->setObject(eng::Array::create(), "list");

    EXPECT_EQ(dictionary->objectForKey("none"), nullptr);
    EXPECT_EQ(dictionary->valueForKey("none"), "");
    EXPECT_EQ(dictionary->intForKey("none"), 0);
    EXPECT_FALSE(dictionary->boolForKey("none"));
    EXPECT_EQ(dictionary->floatForKey("none"), 0.0f);
    EXPECT_EQ(dictionary->dictionaryForKey("none"), nullptr);

    // The number is read from the leading digits and stops at the "a", so "12abc" gives 12.
    EXPECT_EQ(dictionary->intForKey("level"), 12);
    EXPECT_TRUE(dictionary->boolForKey("level"));
    EXPECT_EQ(dictionary->valueForKey("boxed"), "") << "only Strings have a text value";
    EXPECT_NE(dictionary->arrayForKey("list"), nullptr);
    // A container of the wrong type reads as null, just like a missing key, so callers can't tell
    // the two apart by this result.
    EXPECT_EQ(dictionary->dictionaryForKey("list"), nullptr);
    EXPECT_EQ(dictionary->arrayForKey("level"), nullptr);
}

TEST_F(DictionaryTest, NullObjectsAreRefused)
{
    std::vector<std::string> errors;
    // The sink captures errors by reference, so the previous one has to be put back before this
    // test's locals go out of scope.
    const eng::LogSink previous = eng::setLogSink(
        [&errors](eng::LogLevel, const std::string& line) { errors.push_back(line); });
    eng::Dictionary* dictionary = eng::Dictionary::create();
    dictionary->setObject(eng::String::create("kept"), "k");
    dictionary->setObject(nullptr, "k");
    eng::setLogSink(previous);
    // The refused null neither replaces nor removes the entry already stored under the key.
    EXPECT_EQ(dictionary->valueForKey("k"), "kept");
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(DictionaryTest, ResettingTheSameObjectKeepsItAlive)
{
    // The RetainPtr keeps the dictionary alive through the drain below, which gives up the pool's
    // references.
    eng::RetainPtr<eng::Dictionary> dictionary(eng::Dictionary::create());
    eng::String* text = eng::String::create("same");
    dictionary->setObject(text, "k");
    eng::AutoreleasePool::current().drain();
    // With the pool's reference gone, the dictionary's own is the last one left.
    EXPECT_EQ(text->referenceCount(), 1u);
    // Releasing the old object before retaining the new one would destroy the text here, because
    // both are the same object with a count of 1.
    dictionary->setObject(text, "k");
    EXPECT_EQ(text->referenceCount(), 1u);
    EXPECT_EQ(dictionary->valueForKey("k"), "same");
}

TEST_F(DictionaryTest, ManyRemovalsKeepOrderAndLookups)
{
    eng::Dictionary* dictionary = eng::Dictionary::create();
    for (int i = 0; i < 300; ++i)
        dictionary->setObject(eng::Integer::create(i), std::to_string(i));
    for (int i = 0; i < 300; ++i) {
        if (i % 5 != 0)
            dictionary->removeObjectForKey(std::to_string(i));
    }
    // Re-setting a survivor moves it behind all others.
    dictionary->setObject(eng::Integer::create(0), "0");
    // Multiples of 5 below 300 survive: 0, 5, up to 295, which makes 60.
    ASSERT_EQ(dictionary->count(), 60u);
    std::vector<int> seen;
    for (const auto& [key, object] : *dictionary) {
        const int value = static_cast<eng::Integer*>(object)->value();
        EXPECT_EQ(key, std::to_string(value));
        EXPECT_EQ(dictionary->objectForKey(key), object);
        seen.push_back(value);
    }
    ASSERT_EQ(seen.size(), 60u);
    // The last element is left out because it is the re-set 0. The others start at 5, so seen[0]
    // is 5 and seen[58] is 295.
    for (std::size_t i = 0; i + 1 < seen.size(); ++i)
        EXPECT_EQ(seen[i], static_cast<int>(5 * (i + 1)));
    EXPECT_EQ(seen.back(), 0);
    EXPECT_EQ(dictionary->objectForKey("7"), nullptr);
}

// An object that looks into its dictionary while it is being destroyed.
class Inspector : public eng::Object {
public:
    explicit Inspector(eng::Dictionary* home) : home_(home) {}
    // Runs inside the dictionary's own setObject, so the walk is sound only if the dictionary has
    // already finished its update when it releases the old object.
    ~Inspector() override
    {
        seenCount = home_->count();
        for (const auto& entry : *home_)
            EXPECT_NE(entry.object, this);
    }
    // Static, so that the count can be read after the object is gone.
    static inline std::size_t seenCount = 0;

private:
    eng::Dictionary* home_;
};

TEST_F(DictionaryTest, ReleasesReplacedObjectsOnlyOnceConsistent)
{
    eng::RetainPtr<eng::Dictionary> dictionary(eng::Dictionary::create());
    auto* inspector = new Inspector(dictionary.get());
    dictionary->setObject(inspector, "k");
    // Gives up the reference from new, leaving the dictionary as sole owner, so that replacing "k"
    // destroys the inspector at once.
    inspector->release();
    dictionary->setObject(eng::String::create("other"), "j");
    dictionary->setObject(eng::String::create("new"), "k");
    // At that moment the dictionary already holds "j" and the new "k", hence 2.
    EXPECT_EQ(Inspector::seenCount, 2u);
    EXPECT_EQ(dictionary->valueForKey("k"), "new");
}

TEST_F(DictionaryTest, DeepCopyCopiesContainersKeepsOrderAndSharesScalars)
{
    eng::String* scalar = eng::String::create("1");
    eng::Dictionary* inner = eng::Dictionary::create();
    inner->setObject(eng::String::create("x"), "deep");
    eng::Array* list = eng::Array::create();
    // The same inner dictionary is reachable both through the list and directly under "m".
    list->addObject(inner);
    eng::Dictionary* original = eng::Dictionary::create();
    original->setObject(scalar, "z");
    original->setObject(list, "a");
    original->setObject(inner, "m");

    eng::Dictionary* copy = original->deepCopy();
    EXPECT_EQ(keyOrder(*copy), "zam");
    // Pointer equality shows the scalar is shared, while the containers below must be different
    // objects.
    EXPECT_EQ(copy->objectForKey("z"), scalar);
    ASSERT_NE(copy->arrayForKey("a"), nullptr);
    EXPECT_NE(copy->arrayForKey("a"), list);
    ASSERT_NE(copy->arrayForKey("a")->dictionaryAtIndex(0), nullptr);
    EXPECT_NE(copy->arrayForKey("a")->dictionaryAtIndex(0), inner);
    EXPECT_EQ(copy->arrayForKey("a")->dictionaryAtIndex(0)->valueForKey("deep"), "x");
    // Writing through the copy must not reach the original's inner dictionary.
    copy->dictionaryForKey("m")->setObject(eng::String::create("changed"), "deep");
    EXPECT_EQ(inner->valueForKey("deep"), "x");
}

} // namespace
