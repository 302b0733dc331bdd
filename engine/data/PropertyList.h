#pragma once

#include <cstddef>
#include <string>

namespace eng {

class Array;
class Dictionary;
class Object;

// Reads XML property lists into Dictionary and Array, keeping the file's order. Every
// scalar (string, integer, real, date, data) becomes a String holding the element's text;
// <true/> and <false/> become "1" and "0". A file that is malformed, truncated, nested too
// deeply or not rooted in a dictionary or array gives null and a logged error.
// Results are in the release pool.
class PropertyList {
public:
    // The name is resolved through FileUtils' search paths.
    static Object* readFile(const std::string& filename);
    // The name only labels log lines.
    static Object* readBuffer(const char* data, std::size_t size, const std::string& name);

    // As readFile, but a root of the other kind is also an error.
    static Dictionary* dictionaryFromFile(const std::string& filename);
    static Array* arrayFromFile(const std::string& filename);
};

} // namespace eng
