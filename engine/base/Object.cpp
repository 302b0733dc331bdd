#include "engine/base/Object.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace eng {

namespace {
unsigned long nextObjectId = 1;
}

Object::Object() : id_(nextObjectId++) {}

Object::~Object() = default;

void Object::retain()
{
    ENG_ASSERT(references_ > 0, "retain of a released object");
    ++references_;
}

void Object::release()
{
    ENG_ASSERT(references_ > 0, "release of a released object");
    if (--references_ == 0)
        delete this;
}

Object* Object::autorelease()
{
    AutoreleasePool::current().add(this);
    return this;
}

void Object::update(float) {}

} // namespace eng
