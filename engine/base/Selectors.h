#pragma once

namespace eng {

class Object;
class Node;

// Callbacks the engine keeps as (target, member function) pairs. Keeping them as member
// pointers of Object gives every registration an identity, so it can be found and removed.
using ScheduleSelector = void (Object::*)(float dt);
using CallSelector = void (Object::*)();
using NodeSelector = void (Object::*)(Node* node);
using NodeDataSelector = void (Object::*)(Node* node, void* data);
using ObjectSelector = void (Object::*)(Object* object);

// Turn a member function of a derived class into the engine's selector type:
//   scheduler.schedule(eng::selector(&Building::tick), building, 1.0f);
template <typename T>
ScheduleSelector selector(void (T::*function)(float))
{
    return static_cast<ScheduleSelector>(function);
}

template <typename T>
CallSelector selector(void (T::*function)())
{
    return static_cast<CallSelector>(function);
}

template <typename T>
NodeSelector selector(void (T::*function)(Node*))
{
    return static_cast<NodeSelector>(function);
}

template <typename T>
NodeDataSelector selector(void (T::*function)(Node*, void*))
{
    return static_cast<NodeDataSelector>(function);
}

template <typename T>
ObjectSelector selector(void (T::*function)(Object*))
{
    return static_cast<ObjectSelector>(function);
}

} // namespace eng
