/*
 * Stores a building kind and a count, with no setters.
 */
#include "Building/BuildingUnit.h"

BuildingUnit::BuildingUnit(ZR_MAP_SUBTYPE_BUILDING type, int count) : type_(type), count_(count)
{
}
