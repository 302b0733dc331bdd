// libFuzzer target of the property-list reader: configuration files ship with the game but
// are also downloaded at start, so any bytes may arrive. Whatever is read is walked through
// the accessors the game uses (text, number and nested lookups, deep copy).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"

namespace {

constexpr int kMaxWalkDepth = 64;

void walk(const eng::Object* object, int depth);

void walkDictionary(const eng::Dictionary& dictionary, int depth)
{
    for (const std::string& key : dictionary.allKeys()) {
        dictionary.valueForKey(key);
        dictionary.intForKey(key);
        dictionary.floatForKey(key);
        dictionary.boolForKey(key);
        walk(dictionary.objectForKey(key), depth + 1);
    }
    dictionary.deepCopy();
}

void walk(const eng::Object* object, int depth)
{
    if (!object || depth > kMaxWalkDepth)
        return;
    if (const auto* dictionary = dynamic_cast<const eng::Dictionary*>(object)) {
        walkDictionary(*dictionary, depth);
    } else if (const auto* array = dynamic_cast<const eng::Array*>(object)) {
        for (const eng::Object* element : *array)
            walk(element, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (eng::setLogSink([](eng::LogLevel, const std::string&) {}), true);
    (void)quiet;
    walk(eng::PropertyList::readBuffer(reinterpret_cast<const char*>(data), size, "fuzz input"), 0);
    eng::AutoreleasePool::current().drain();
    return 0;
}
