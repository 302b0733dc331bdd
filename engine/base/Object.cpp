/*
 * Numbers objects from 1 with a plain, unlocked counter, forwards misuse reports and autorelease
 * to their services, and supplies an update that does nothing unless overridden.
 */
#include "engine/base/Object.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace eng {

namespace {
unsigned long nextObjectId = 1;
}

Object::Object() : id_(nextObjectId++) {}

Object::~Object() = default;

void Object::reportReleasedUse(const char* message)
{
    reportAssertion(__FILE__, __func__, __LINE__, message);
}

Object* Object::autorelease()
{
    AutoreleasePool::current().add(this);
    return this;
}

void Object::update(float) {}

} // namespace eng
