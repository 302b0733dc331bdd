/*
 * Shows a single hit-point row for a builder hut: create() yields the base panel without rows and
 * initWithBuilderHut() then adds the row.
 */
#include "UI/Buildings/ZRBuilderHutProperty.h"

#include "Building/ZRBuilderHut.h"

ZRBuilderHutProperty* ZRBuilderHutProperty::create()
{
    auto* panel = new ZRBuilderHutProperty();
    return eng::autoreleasedOrNull(panel, panel->init());
}

bool ZRBuilderHutProperty::initWithBuilderHut(ZRBuilderHut* hut)
{
    if (!hut)
        return false;
    float y = firstRowY();
    // The hut passes no level comparison: the flag is fixed to false and the figures are
    // constants.
    addHitPointRow(y, *hut, false, 0, 100);
    return true;
}
