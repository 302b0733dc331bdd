/*
 * Builds four kinds of instant action whose update makes one call: to the function if one is held,
 * otherwise to a member function of a retained object. The create functions check their arguments
 * and the private constructors do not, so update can rely on one of the two forms being complete.
 * Clones go straight to the constructor, as what they copy has already passed that check. The
 * kinds differ only in what they pass on: nothing, the running node, the node and a raw pointer,
 * or a retained object.
 */
#include "engine/actions/CallFunc.h"

#include <utility>

#include "engine/base/Log.h"

namespace eng {

namespace {

// A call is made either from a target and a selector or from a function.
bool validCall(const Object* target, bool hasSelector, bool hasFunction, const char* kind)
{
    // A function is enough alone, while a selector is a member function and needs an object to be
    // called on: a target with a null selector and no function fails.
    if (hasFunction || (target && hasSelector))
        return true;
    logError("%s needs a target and a selector, or a function", kind);
    return false;
}

// Leaves the creation reference to the release pool, so a caller that wants to keep the call must
// retain it.
template <typename Call>
Call* autoreleasedCall(Call* call)
{
    call->autorelease();
    return call;
}

} // namespace

CallFunc::CallFunc(Object* target, CallSelector selector, std::function<void()> function)
    : callTarget_(target), selector_(selector), function_(std::move(function))
{
}

CallFunc* CallFunc::create(Object* target, CallSelector selector)
{
    if (!validCall(target, selector != nullptr, false, "CallFunc"))
        return nullptr;
    // The null becomes an empty std::function, which is what sends update down its selector
    // branch.
    return autoreleasedCall(new CallFunc(target, selector, nullptr));
}

CallFunc* CallFunc::create(std::function<void()> function)
{
    // Turned down here because calling an empty std::function throws. The test has to come before
    // the move below, which may leave the parameter empty.
    if (!validCall(nullptr, false, bool(function), "CallFunc"))
        return nullptr;
    return autoreleasedCall(new CallFunc(nullptr, nullptr, std::move(function)));
}

void CallFunc::update(float)
{
    if (function_)
        function_();
    else
        (callTarget_.get()->*selector_)();
}

// The copy retains the same target object, but its function is a copy too, so state captured by
// value is no longer shared.
CallFunc* CallFunc::clone() const
{
    return autoreleasedCall(new CallFunc(callTarget_.get(), selector_, function_));
}

CallFunc* CallFunc::reverse() const
{
    return clone();
}

CallFuncN::CallFuncN(Object* target, NodeSelector selector, std::function<void(Node*)> function)
    : callTarget_(target), selector_(selector), function_(std::move(function))
{
}

CallFuncN* CallFuncN::create(Object* target, NodeSelector selector)
{
    if (!validCall(target, selector != nullptr, false, "CallFuncN"))
        return nullptr;
    return autoreleasedCall(new CallFuncN(target, selector, nullptr));
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    if (!validCall(nullptr, false, bool(function), "CallFuncN"))
        return nullptr;
    return autoreleasedCall(new CallFuncN(nullptr, nullptr, std::move(function)));
}

// Two nodes may be involved: callTarget_ receives the call, and target_, the node running the
// action, is its argument.
void CallFuncN::update(float)
{
    if (function_)
        function_(target_);
    else
        (callTarget_.get()->*selector_)(target_);
}

CallFuncN* CallFuncN::clone() const
{
    return autoreleasedCall(new CallFuncN(callTarget_.get(), selector_, function_));
}

CallFuncN* CallFuncN::reverse() const
{
    return clone();
}

CallFuncND::CallFuncND(Object* target, NodeDataSelector selector,
                       std::function<void(Node*, void*)> function, void* data)
    : callTarget_(target), selector_(selector), function_(std::move(function)), data_(data)
{
}

CallFuncND* CallFuncND::create(Object* target, NodeDataSelector selector, void* data)
{
    if (!validCall(target, selector != nullptr, false, "CallFuncND"))
        return nullptr;
    return autoreleasedCall(new CallFuncND(target, selector, nullptr, data));
}

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> function, void* data)
{
    if (!validCall(nullptr, false, bool(function), "CallFuncND"))
        return nullptr;
    return autoreleasedCall(new CallFuncND(nullptr, nullptr, std::move(function), data));
}

void CallFuncND::update(float)
{
    if (function_)
        function_(target_, data_);
    else
        (callTarget_.get()->*selector_)(target_, data_);
}

// Only the pointer is copied, so what it points at must outlive the clones as well as this call.
CallFuncND* CallFuncND::clone() const
{
    return autoreleasedCall(new CallFuncND(callTarget_.get(), selector_, function_, data_));
}

CallFuncND* CallFuncND::reverse() const
{
    return clone();
}

CallFuncO::CallFuncO(Object* target, ObjectSelector selector, std::function<void(Object*)> function,
                     Object* object)
    : callTarget_(target), selector_(selector), function_(std::move(function)), object_(object)
{
}

// The check covers the target and selector only; a null object does not stop the creation.
CallFuncO* CallFuncO::create(Object* target, ObjectSelector selector, Object* object)
{
    if (!validCall(target, selector != nullptr, false, "CallFuncO"))
        return nullptr;
    return autoreleasedCall(new CallFuncO(target, selector, nullptr, object));
}

CallFuncO* CallFuncO::create(std::function<void(Object*)> function, Object* object)
{
    if (!validCall(nullptr, false, bool(function), "CallFuncO"))
        return nullptr;
    return autoreleasedCall(new CallFuncO(nullptr, nullptr, std::move(function), object));
}

void CallFuncO::update(float)
{
    if (function_)
        function_(object_.get());
    else
        (callTarget_.get()->*selector_)(object_.get());
}

CallFuncO* CallFuncO::clone() const
{
    return autoreleasedCall(new CallFuncO(callTarget_.get(), selector_, function_, object_.get()));
}

CallFuncO* CallFuncO::reverse() const
{
    return clone();
}

} // namespace eng
