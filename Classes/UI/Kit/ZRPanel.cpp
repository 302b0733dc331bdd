/*
 * An invisible base layer that claims each touch offered to it.
 */
#include "UI/Kit/ZRPanel.h"

bool ZRPanel::init()
{
    return initWithColor(eng::Color4B(0, 0, 0, 0));
}

void ZRPanel::setOnCloseBtnClick(eng::Object*)
{
}

bool ZRPanel::touchBegan(eng::Touch*)
{
    return true;
}
