/*
 * Keeps each object given to a setter twice: in a holder that retains it, and in the public raw
 * pointer that answer() reads when it makes the call.
 */
#include "UI/Kit/DialogParam.h"

void DialogParam::setTarget(eng::Object* object)
{
    heldTarget_.reset(object);
    target = object;
}

void DialogParam::setYesData(eng::Object* data)
{
    heldYesData_.reset(data);
    yesData = data;
}

void DialogParam::setNoData(eng::Object* data)
{
    heldNoData_.reset(data);
    noData = data;
}

void DialogParam::answer(int buttonTag, eng::Object* sender) const
{
    if (!target)
        return;
    if (buttonTag == 1 && yesCallback)
        (target->*yesCallback)(sender, yesData);
    else if (buttonTag == 2 && noCallback)
        (target->*noCallback)(sender, noData);
}
