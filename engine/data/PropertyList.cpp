#include "engine/data/PropertyList.h"

#include <cstring>
#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

// Far beyond any real configuration, and shallow enough that hostile nesting cannot
// exhaust the stack of the recursive conversion.
constexpr int MaximumDepth = 256;

class Converter {
public:
    explicit Converter(const std::string& name) : name_(name) {}

    // Null on the first structural fault, which is logged.
    Object* convert(const pugi::xml_node& node, int depth)
    {
        if (depth > MaximumDepth)
            return fail(node, "nested too deeply");
        const char* tag = node.name();
        if (std::strcmp(tag, "dict") == 0)
            return convertDictionary(node, depth);
        if (std::strcmp(tag, "array") == 0)
            return convertArray(node, depth);
        if (std::strcmp(tag, "true") == 0)
            return String::create("1");
        if (std::strcmp(tag, "false") == 0)
            return String::create("0");
        if (isScalar(tag)) {
            if (node.find_child([](const pugi::xml_node& child) { return child.type() == pugi::node_element; }))
                return fail(node, "a value holds an element");
            return String::create(node.child_value());
        }
        return fail(node, "unknown element");
    }

    Object* fail(const pugi::xml_node& node, const char* reason)
    {
        logError("plist %s: %s at <%s> (offset %td)", name_.c_str(), reason, node.name(), node.offset_debug());
        return nullptr;
    }

private:
    static bool isScalar(const char* tag)
    {
        for (const char* scalar : {"string", "integer", "real", "date", "data"}) {
            if (std::strcmp(tag, scalar) == 0)
                return true;
        }
        return false;
    }

    static pugi::xml_node nextElement(pugi::xml_node node)
    {
        while (node && node.type() != pugi::node_element)
            node = node.next_sibling();
        return node;
    }

    Object* convertDictionary(const pugi::xml_node& node, int depth)
    {
        Dictionary* dictionary = Dictionary::create();
        for (pugi::xml_node key = nextElement(node.first_child()); key;
             key = nextElement(key.next_sibling())) {
            if (std::strcmp(key.name(), "key") != 0)
                return fail(key, "a dictionary entry lacks its key");
            const pugi::xml_node value = nextElement(key.next_sibling());
            if (!value)
                return fail(key, "a key lacks its value");
            Object* object = convert(value, depth + 1);
            if (!object)
                return nullptr;
            dictionary->setObject(object, key.child_value());
            key = value;
        }
        return dictionary;
    }

    Object* convertArray(const pugi::xml_node& node, int depth)
    {
        Array* array = Array::create();
        for (pugi::xml_node element = nextElement(node.first_child()); element;
             element = nextElement(element.next_sibling())) {
            Object* object = convert(element, depth + 1);
            if (!object)
                return nullptr;
            array->addObject(object);
        }
        return array;
    }

    const std::string& name_;
};

} // namespace

Object* PropertyList::readFile(const std::string& filename)
{
    const std::string contents = FileUtils::getInstance().getStringFromFile(filename);
    if (contents.empty()) {
        logError("plist %s: no data", filename.c_str());
        return nullptr;
    }
    return readBuffer(contents.data(), contents.size(), filename);
}

Object* PropertyList::readBuffer(const char* data, std::size_t size, const std::string& name)
{
    pugi::xml_document document;
    // Whitespace-only text is kept only where it is an element's whole content, so
    // <string> </string> stays a blank while the indentation between elements goes.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result parsed = document.load_buffer(data, size, options);
    if (!parsed) {
        logError("plist %s: %s (offset %td)", name.c_str(), parsed.description(), parsed.offset);
        return nullptr;
    }
    pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "plist") == 0)
        root = root.find_child([](const pugi::xml_node& child) { return child.type() == pugi::node_element; });
    if (!root || (std::strcmp(root.name(), "dict") != 0 && std::strcmp(root.name(), "array") != 0)) {
        logError("plist %s: the root is not a dictionary or an array", name.c_str());
        return nullptr;
    }
    Converter converter(name);
    return converter.convert(root, 0);
}

Dictionary* PropertyList::dictionaryFromFile(const std::string& filename)
{
    Object* root = readFile(filename);
    auto* dictionary = dynamic_cast<Dictionary*>(root);
    if (root && !dictionary)
        logError("plist %s: the root is not a dictionary", filename.c_str());
    return dictionary;
}

Array* PropertyList::arrayFromFile(const std::string& filename)
{
    Object* root = readFile(filename);
    auto* array = dynamic_cast<Array*>(root);
    if (root && !array)
        logError("plist %s: the root is not an array", filename.c_str());
    return array;
}

} // namespace eng
