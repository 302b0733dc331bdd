#include "Building/ZRBuilderHut.h"

ZRBuilderHut* ZRBuilderHut::create()
{
    auto* hut = new ZRBuilderHut();
    hut->setTypeCode(ZR_BUILDING_BUILDER_HUT);
    hut->autorelease();
    return hut;
}

ZRBuilderHut::~ZRBuilderHut() = default;

void ZRBuilderHut::work(ZRMapBuilding* site, bool)
{
    site_ = site;
}

void ZRBuilderHut::backHut(ZRMapBuilding*)
{
}

void ZRBuilderHut::update(float)
{
}

void ZRBuilderHut::stopBuildingStateAmin()
{
}

ZRMapCoordinate ZRBuilderHut::workTileOf(const ZRMapBuilding& site)
{
    const ZRMapCoordinate& tile = site.getCoordinate();
    return ZRMapCoordinate(tile.x + static_cast<int32_t>(site.getAreaSize().w) - 1, tile.y + 1);
}

ZRMapCoordinate ZRBuilderHut::otherCornerOf(const ZRMapBuilding& site)
{
    const ZRMapCoordinate& tile = site.getCoordinate();
    return ZRMapCoordinate(tile.x + 1, tile.y + static_cast<int32_t>(site.getAreaSize().h) - 1);
}

ZRMapCoordinate ZRBuilderHut::doorTile() const
{
    return ZRMapCoordinate(getCoordinate().x + 1, getCoordinate().y + 1);
}
