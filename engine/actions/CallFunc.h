#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Selectors.h"

namespace eng {

// Calls back when reached: a member function of a target object, or a function. The call
// keeps a reference to its target object for as long as the call exists, because the same
// call may fire again (inside a repeat, or when a held action is run again). Its reverse is
// the same call. Creation with no target, no selector or an empty function gives null
// (logged).
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Object* target, CallSelector selector);
    static CallFunc* create(std::function<void()> function);

    void update(float progress) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

private:
    CallFunc(Object* target, CallSelector selector, std::function<void()> function);

    RetainPtr<Object> callTarget_;
    CallSelector selector_;
    std::function<void()> function_;
};

// The same, passing the node that runs the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(Object* target, NodeSelector selector);
    static CallFuncN* create(std::function<void(Node*)> function);

    void update(float progress) override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;

private:
    CallFuncN(Object* target, NodeSelector selector, std::function<void(Node*)> function);

    RetainPtr<Object> callTarget_;
    NodeSelector selector_;
    std::function<void(Node*)> function_;
};

// The same, passing the node and a pointer the caller chose (not owned).
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(Object* target, NodeDataSelector selector, void* data);
    static CallFuncND* create(std::function<void(Node*, void*)> function, void* data);

    void update(float progress) override;
    CallFuncND* clone() const override;
    CallFuncND* reverse() const override;

private:
    CallFuncND(Object* target, NodeDataSelector selector, std::function<void(Node*, void*)> function,
               void* data);

    RetainPtr<Object> callTarget_;
    NodeDataSelector selector_;
    std::function<void(Node*, void*)> function_;
    void* data_;
};

// The same, passing an object chosen at creation, which the call keeps a reference to.
class CallFuncO : public ActionInstant {
public:
    static CallFuncO* create(Object* target, ObjectSelector selector, Object* object);
    static CallFuncO* create(std::function<void(Object*)> function, Object* object);

    void update(float progress) override;
    CallFuncO* clone() const override;
    CallFuncO* reverse() const override;

private:
    CallFuncO(Object* target, ObjectSelector selector, std::function<void(Object*)> function,
              Object* object);

    RetainPtr<Object> callTarget_;
    ObjectSelector selector_;
    std::function<void(Object*)> function_;
    RetainPtr<Object> object_;
};

} // namespace eng
