#pragma once

#include <string>
#include <utility>
#include <vector>

// A property-list value being built: text, dictionary (in insertion order) or array. Numbers
// are written as text, which is how the game's rules files keep them.
class PlistValue {
public:
    static PlistValue text(std::string value);
    static PlistValue number(long long value);
    static PlistValue real(double value);
    static PlistValue dictionary();
    static PlistValue array();

    PlistValue& set(const std::string& key, PlistValue value);
    PlistValue& append(PlistValue value);
    // The dictionary under a key, made when absent.
    PlistValue& child(const std::string& key);

    bool writeFile(const std::string& path) const;

private:
    enum class Kind { Text, Dictionary, Array };
    friend class PlistXml;

    Kind kind_ = Kind::Text;
    std::string text_;
    std::vector<std::pair<std::string, PlistValue>> entries_;
    std::vector<PlistValue> items_;
};
