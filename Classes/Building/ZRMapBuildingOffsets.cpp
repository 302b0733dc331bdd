/*
 * Works out where a building is hit and where it shoots from, for a given point on the map. The
 * direction towards that point selects a facing, the facing selects a configured text offset, and
 * the parsed offset is scaled and added to the building's base position. Parsed offsets are cached
 * per kind and facing, while the final point is computed anew on each call.
 */
#include "Building/ZRMapBuilding.h"

#include <cstdio>
#include <string>

#include "Role/ZRFaceDirection.h"
#include "Widget/ZRInterfaceScale.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"

// The hit and shot points of a building: configured offsets per facing from the shadow's place.

namespace {

// The engine's point text form: two numbers in braces, "{x, y}".
bool parsePoint(const std::string& text, eng::Point& point)
{
    float x = 0;
    float y = 0;
    // Both numbers must convert, and blanks around them do not matter: "{12,-5}" gives 12 and -5.
    // On failure the point is left untouched, so the caller keeps its default offset.
    if (std::sscanf(text.c_str(), " { %f , %f }", &x, &y) != 2)
        return false;
    point = eng::Point(x, y);
    return true;
}

// Directions count clockwise from up. 6 has no case because it shares "left" with every value out
// of range.
const char* facingName(int direction)
{
    switch (direction) {
    case 0: return "up";
    case 1: return "up_right";
    case 2: return "right";
    case 3: return "down_right";
    case 4: return "down";
    case 5: return "down_left";
    case 7: return "up_left";
    default: return "left";
    }
}

// The facing every direction without a name of its own counts as.
constexpr int kLeftFacing = 6;

// The configuration words of the offset kinds, in the order of ZRMapBuilding::OffsetKind.
const char* const kOffsetKindNames[] = {"hit", "shot"};

} // namespace

eng::Point ZRMapBuilding::offsetOf(OffsetKind kind, const eng::Point& from) const
{
    // The angle is taken from the building towards the given point. A direction outside the
    // cache's range is replaced before it is used as an index.
    const int direction = getFaceDirectionByMoveAngle(from - getPosition());
    const ReadOffset& read = readOffset(kind, direction >= 0 && direction < FacingCount ? direction : kLeftFacing);
    if (read.unreadable)
        eng::logError("ZRMapBuilding: no %s offset for facing %s", kOffsetKindNames[kind], facingName(direction));
    return pointAtOffset(read.offset);
}

const ZRMapBuilding::ReadOffset& ZRMapBuilding::readOffset(OffsetKind kind, int facing) const
{
    // The cache belongs to one configuration object and one level. When either changes, all slots
    // are cleared, since a cannon going from level 3 to 4 reads other offsets.
    if (offsetsReadFrom_ != offsetConfig_.get() || offsetsReadLevel_ != level_) {
        offsetsReadFrom_ = offsetConfig_.get();
        offsetsReadLevel_ = level_;
        for (auto& ofKind : readOffsets_)
            for (ReadOffset& read : ofKind)
                read = ReadOffset();
    }
    ReadOffset& read = readOffsets_[kind][facing];
    if (read.read)
        return read;
    // The slot is marked before parsing, so a failed text is remembered too and not parsed again.
    read.read = true;
    const eng::Dictionary* ofFacing = offsetsOfFacing(facingName(facing));
    // Only a facing that has an entry with a malformed text counts as unreadable; a facing without
    // an entry quietly keeps the default offset.
    read.unreadable = ofFacing && !parsePoint(ofFacing->valueForKey(kOffsetKindNames[kind]), read.offset);
    return read;
}

const eng::Dictionary* ZRMapBuilding::offsetsOfFacing(const char* facing) const
{
    // A cannon's offsets differ per level.
    const eng::Dictionary* offsets = offsetConfig_.get();
    if (offsets && getTypeCode() == ZR_BUILDING_CANNON)
        offsets = offsets->dictionaryForKey(std::to_string(level_));
    return offsets ? offsets->dictionaryForKey(facing) : nullptr;
}

eng::Point ZRMapBuilding::pointAtOffset(const eng::Point& offset) const
{
    const eng::Point base = getShadowNode() ? getShadowNode()->getPosition() : getPosition();
    // Offsets are multiplied by half the interface scale: 40 becomes 20 at scale 1 and 40 at scale
    // 2.
    return base + offset * (interfaceScale() * 0.5f);
}

// Reads the configuration directly, past the cache, and stores a finished point. Every kind other
// than "shot" sets the hit point.
void ZRMapBuilding::resetOffset(const char* kind, const char* facing)
{
    eng::Point offset;
    if (const eng::Dictionary* ofFacing = offsetsOfFacing(facing))
        parsePoint(ofFacing->valueForKey(kind), offset);
    const eng::Point point = pointAtOffset(offset);
    if (std::string(kind) == "shot")
        setShotPointValue(point);
    else
        setHitPointValue(point);
}

eng::Point ZRMapBuilding::getHitPoint(const eng::Point& from) const
{
    return offsetOf(HitOffset, from);
}

eng::Point ZRMapBuilding::getShotPoint(const eng::Point& from) const
{
    return offsetOf(ShotOffset, from);
}
