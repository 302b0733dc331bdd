#pragma once

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/RetainPtr.h"

namespace eng {

// A named group of map objects. Each object is one dictionary of text values: its
// attributes ("name", "type", "x", "y", "width", "height", ...) and its custom properties,
// in file order, with y measured from the map's bottom edge to the object's bottom.
class TMXObjectGroup : public Object {
public:
    static TMXObjectGroup* create(const std::string& name);

    const std::string& getGroupName() const { return name_; }
    Dictionary* getProperties() const { return properties_.get(); }
    Array* getObjects() const { return objects_.get(); }
    // The first object of that name; null when none has it.
    Dictionary* objectNamed(const std::string& name) const;

private:
    explicit TMXObjectGroup(const std::string& name);

    std::string name_;
    RetainPtr<Dictionary> properties_;
    RetainPtr<Array> objects_;
};

} // namespace eng
