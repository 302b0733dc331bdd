/*
 * Creates the link autoreleased, so whoever keeps it must retain it.
 */
#include "UI/Clan/ZRGroupWindowLink.h"

ZRGroupWindowLink* ZRGroupWindowLink::create(ZRGroupLayer* window)
{
    auto* link = new ZRGroupWindowLink(window);
    link->autorelease();
    return link;
}
