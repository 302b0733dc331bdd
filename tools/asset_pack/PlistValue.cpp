/*
 * Builds a tree of property-list values in memory and saves it as XML. Callers start from a
 * dictionary or an array, fill it through set, append and child, then call writeFile on the root,
 * which walks the tree recursively. The kind given at creation decides which store is written;
 * filling a value never changes its kind, so entries set on a text value would not reach the file.
 */
#include "PlistValue.h"

#include <cstdio>
#include <pugixml.hpp>

class PlistXml {
public:
    static void write(const PlistValue& value, pugi::xml_node parent)
    {
        switch (value.kind_) {
        case PlistValue::Kind::Text:
            parent.append_child("string").text().set(value.text_.c_str());
            break;
        case PlistValue::Kind::Dictionary: {
            pugi::xml_node dict = parent.append_child("dict");
            for (const auto& [key, entry] : value.entries_) {
                // A plist dictionary has no pair element: each key must be directly followed by
                // its value as a sibling.
                dict.append_child("key").text().set(key.c_str());
                write(entry, dict);
            }
            break;
        }
        case PlistValue::Kind::Array: {
            pugi::xml_node array = parent.append_child("array");
            for (const PlistValue& item : value.items_)
                write(item, array);
            break;
        }
        }
    }
};

PlistValue PlistValue::text(std::string value)
{
    PlistValue result;
    result.text_ = std::move(value);
    return result;
}

PlistValue PlistValue::number(long long value)
{
    return text(std::to_string(value));
}

PlistValue PlistValue::real(double value)
{
    // %g keeps six significant digits and drops trailing zeros: 0.08 gives "0.08", 2.0 / 3 gives
    // "0.666667", 1000 gives "1000", but 1000000 would give "1e+06".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return text(buffer);
}

PlistValue PlistValue::dictionary()
{
    PlistValue result;
    result.kind_ = Kind::Dictionary;
    return result;
}

PlistValue PlistValue::array()
{
    PlistValue result;
    result.kind_ = Kind::Array;
    return result;
}

PlistValue& PlistValue::set(const std::string& key, PlistValue value)
{
    // A repeated key replaces the value in its old place, so keys stay unique and the written
    // order is that of first insertion.
    for (auto& entry : entries_)
        if (entry.first == key) {
            entry.second = std::move(value);
            return *this;
        }
    entries_.emplace_back(key, std::move(value));
    return *this;
}

PlistValue& PlistValue::append(PlistValue value)
{
    items_.push_back(std::move(value));
    return *this;
}

// The reference points into the entries vector: adding another key to this same dictionary may
// move the entries and leave it dangling, so finish with it first or look it up again. An existing
// entry is returned whatever its kind.
PlistValue& PlistValue::child(const std::string& key)
{
    for (auto& entry : entries_)
        if (entry.first == key)
            return entry.second;
    entries_.emplace_back(key, dictionary());
    return entries_.back().second;
}

bool PlistValue::writeFile(const std::string& path) const
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    document.append_child(pugi::node_doctype)
        .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    PlistXml::write(*this, plist);
    // A failed save is reported here and returned as false, so a caller can go on with its other
    // files and still pass the failure up.
    if (!document.save_file(path.c_str(), "  ")) {
        std::fprintf(stderr, "asset_pack: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
