/*
 * Loads a TMX file into a node tree. initWithFile parses the XML, checks the map's size, reads the
 * tilesets, and then walks the map's elements in order, turning layers into children and object
 * groups into entries of objectGroups_. Tilesets come first because each layer picks one of them
 * by its tile ids. A bad map header or bad layer data fails the whole load, while an unreadable
 * tileset or image is logged and loading goes on.
 */
#include "engine/tilemap/TMXTiledMap.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/TextureCache.h"

namespace eng {

namespace {

// No map of the game comes near this; a corrupt size must not allocate without bound.
constexpr int MaxTilesPerSide = 4096;
// This is 4194304 tiles, so 2048x2048 just fits while 4096x4096 is refused although each side is
// within its own limit. It also caps the unpacked ids of one layer at 16 MiB.
constexpr std::size_t MaxTiles = 1u << 22;
// The top three bits of a stored id; clearing them turns 0x80000005 into tile 5.
constexpr std::uint32_t GidFlipFlags = 0xE0000000u;

// The slash is kept so that a file name can be appended directly: "maps/level.tmx" gives "maps/".
// A path without a slash gives an empty folder, which leaves appended names unchanged.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void readProperties(const pugi::xml_node& owner, Dictionary& into)
{
    // An owner without a properties element yields a null node with no children, so the loop
    // simply does not run.
    for (const pugi::xml_node& property : owner.child("properties").children("property"))
        into.setObject(String::create(property.attribute("value").as_string()), property.attribute("name").as_string());
}

// Whole numbers stay whole in the text, as the map's integer coordinates are read back.
std::string numberText(double value)
{
    // Large enough for either format: the whole-number branch is limited to 15 digits and a sign.
    // 96 becomes "96" and 96.5 becomes "96.5".
    char text[32];
    if (std::floor(value) == value && std::fabs(value) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Appends the decoded bytes to out and stops at the first '='. Whitespace is skipped because the
// text in the file may be indented or wrapped; any other foreign character fails the call,
// possibly with some bytes already appended.
bool decodeBase64(const char* text, std::vector<unsigned char>& out)
{
    unsigned buffer = 0;
    int bits = 0;
    for (const char* cursor = text; *cursor; ++cursor) {
        const char c = *cursor;
        int value;
        if (c >= 'A' && c <= 'Z') value = c - 'A';
        else if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
        else if (c >= '0' && c <= '9') value = c - '0' + 52;
        else if (c == '+') value = 62;
        else if (c == '/') value = 63;
        else if (c == '=') break;
        else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        else return false;
        // Each character adds six bits, and a byte is taken as soon as eight are waiting. For
        // "TWFu", T (19) and W (22) make 1238 in 12 bits; shifting right by 4 gives 77, the first
        // byte, and 4 bits wait for the next character. Old high bits fall off the unsigned buffer
        // harmlessly, and bits left over at the end are dropped.
        buffer = (buffer << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((buffer >> bits) & 0xFF));
        }
    }
    return true;
}

// Inflates a zlib or gzip stream that holds exactly `expected` bytes; a longer one is refused
// before it is unpacked further, so a small corrupt map never allocates without bound.
bool inflateTiles(const std::vector<unsigned char>& packed, bool gzip, std::size_t expected,
                  std::vector<unsigned char>& out, std::string& problem)
{
    z_stream stream{};
    // 15 is the largest window; +16 reads the gzip wrapper instead of zlib's.
    if (inflateInit2(&stream, gzip ? 15 + 16 : 15) != Z_OK) {
        problem = "zlib cannot start";
        return false;
    }
    // One spare byte shows a stream that goes on past the layer's tiles.
    out.resize(expected + 1);
    // zlib's interface takes a non-const pointer here but inflate only reads the input.
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = out.data();
    // The cast cannot truncate: the caller's tile limit keeps this size at or below 16777217
    // bytes.
    stream.avail_out = static_cast<uInt>(out.size());
    // One call suffices because the whole input and all the permitted output are available.
    // Z_STREAM_END means the stream finished and its checksum matched.
    const int result = inflate(&stream, Z_FINISH);
    const std::size_t produced = out.size() - stream.avail_out;
    // Both conditions are needed, as a stream can end properly with too few or too many bytes. For
    // a 10x10 layer 400 bytes are expected and 401 offered: a 500-byte stream fills all 401 and is
    // refused, and one that ends after 396 is refused too.
    if (result == Z_STREAM_END && produced == expected) {
        inflateEnd(&stream);
        out.resize(expected);
        return true;
    }
    // Size mismatches are reported first; what remains is a stream that broke off or was invalid,
    // where zlib may supply a message.
    if (result == Z_STREAM_END || produced > expected)
        problem = "it unpacks to " + std::to_string(produced) + (produced > expected ? " or more" : "")
            + " bytes where the layer holds " + std::to_string(expected);
    else if (stream.msg)
        problem = stream.msg;
    else
        problem = "the data ends early";
    inflateEnd(&stream);
    return false;
}

// Fills gids from any of the supported encodings, then applies one count check and one flag mask
// to them all. gids must arrive empty, since its total size is compared with count. A layer
// without a data element reads as plain XML with no tiles and fails that check.
bool readLayerData(const pugi::xml_node& data, std::size_t count, const std::string& where,
                   std::vector<std::uint32_t>& gids)
{
    const std::string encoding = data.attribute("encoding").as_string();
    const std::string compression = data.attribute("compression").as_string();
    if (!compression.empty() && (encoding != "base64" || (compression != "zlib" && compression != "gzip"))) {
        logError("%s: %s-compressed %s layer data cannot be read; the map may compress base64 data with zlib or gzip",
                 where.c_str(), compression.c_str(), encoding.empty() ? "XML" : encoding.c_str());
        return false;
    }
    if (encoding == "csv") {
        const std::string text = data.text().as_string();
        const char* cursor = text.c_str();
        while (*cursor) {
            // Line breaks count as separators too, so rows need no special handling and a trailing
            // comma does no harm.
            while (*cursor == ',' || *cursor == ' ' || *cursor == '\n' || *cursor == '\r' || *cursor == '\t')
                ++cursor;
            if (!*cursor)
                break;
            char* end = nullptr;
            const unsigned long long value = std::strtoull(cursor, &end, 10);
            // An unmoved end pointer means no digits were found. Values too large for strtoull
            // come back as its maximum and fail the range test, as does -1, which wraps to that
            // same maximum.
            if (end == cursor || value > 0xFFFFFFFFull) {
                logError("%s: bad CSV tile data", where.c_str());
                return false;
            }
            gids.push_back(static_cast<std::uint32_t>(value));
            cursor = end;
        }
    } else if (encoding == "base64") {
        std::vector<unsigned char> bytes;
        if (!decodeBase64(data.text().as_string(), bytes)) {
            logError("%s: bad base64 tile data", where.c_str());
            return false;
        }
        if (!compression.empty()) {
            std::vector<unsigned char> packed;
            // The swap leaves bytes empty to receive the unpacked data, so the code below handles
            // compressed and plain base64 alike.
            packed.swap(bytes);
            std::string problem;
            if (!inflateTiles(packed, compression == "gzip", count * 4, bytes, problem)) {
                logError("%s: corrupt %s-compressed tile data: %s", where.c_str(), compression.c_str(),
                         problem.c_str());
                return false;
            }
        }
        if (bytes.size() % 4 != 0) {
            logError("%s: bad base64 tile data", where.c_str());
            return false;
        }
        // Ids are four bytes, lowest first, whatever the host's byte order: 05 00 00 80 gives
        // 0x80000005. The casts come before the shifts so that the top byte is not shifted into
        // the sign bit of an int.
        for (std::size_t offset = 0; offset < bytes.size(); offset += 4) {
            gids.push_back(static_cast<std::uint32_t>(bytes[offset]) | (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
                           (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) |
                           (static_cast<std::uint32_t>(bytes[offset + 3]) << 24));
        }
    } else if (encoding.empty()) {
        // Read as unsigned long long because flip bits push an id past the range of a signed int.
        // A tile without a gid attribute reads as 0, an empty cell.
        for (const pugi::xml_node& tile : data.children("tile"))
            gids.push_back(static_cast<std::uint32_t>(tile.attribute("gid").as_ullong()));
    } else {
        logError("%s: unknown layer encoding \"%s\"", where.c_str(), encoding.c_str());
        return false;
    }
    if (gids.size() != count) {
        logError("%s: %zu tiles where the layer holds %zu", where.c_str(), gids.size(), count);
        return false;
    }
    // Without this a flipped tile would look like a huge id and match the wrong tileset and
    // picture.
    for (std::uint32_t& gid : gids)
        gid &= ~GidFlipFlags;
    return true;
}

// firstGid is passed in because it belongs to the map's reference to the tileset, not to the
// tileset's own description. folder is that of the file holding the node, since image paths are
// relative to it.
TMXTileset readTileset(const pugi::xml_node& node, std::uint32_t firstGid, const std::string& folder)
{
    TMXTileset tileset;
    tileset.name = node.attribute("name").as_string();
    tileset.firstGid = firstGid;
    tileset.tileSize = Size(node.attribute("tilewidth").as_float(), node.attribute("tileheight").as_float());
    tileset.spacing = node.attribute("spacing").as_float();
    tileset.margin = node.attribute("margin").as_float();
    const pugi::xml_node image = node.child("image");
    const std::string source = image.attribute("source").as_string();
    if (!source.empty()) {
        tileset.imagePath = source.front() == '/' ? source : folder + source;
        // A failed load leaves the texture null and the tileset is still returned, so its id range
        // keeps its place when layers choose a tileset.
        tileset.texture.reset(TextureCache::getInstance().addImage(tileset.imagePath));
    }
    // The loaded texture's size wins over the declared one, because rectForGid counts columns from
    // it; the attributes serve only when there is no texture.
    tileset.imageSize = tileset.texture ? tileset.texture->getContentSize()
                                        : Size(image.attribute("width").as_float(), image.attribute("height").as_float());
    return tileset;
}

} // namespace

TMXTiledMap* TMXTiledMap::create(const std::string& file)
{
    auto* map = new TMXTiledMap();
    return autoreleasedOrNull(map, map->initWithFile(file));
}

// Meant to run once on a new map: layers and object groups are added without clearing earlier
// ones. On failure the object may be half filled.
bool TMXTiledMap::initWithFile(const std::string& file)
{
    if (!init())
        return false;
    FileUtils& files = FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(file);
    const std::string text = fullPath.empty() ? std::string() : files.getStringFromFile(fullPath);
    if (text.empty()) {
        logError("tile map %s: missing or empty", file.c_str());
        return false;
    }
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    const pugi::xml_node map = document.child("map");
    // Both checks are needed: a broken document can still contain a map element, and a well-formed
    // one can lack it.
    if (!parsed || !map) {
        logError("tile map %s: not a TMX map (%s)", file.c_str(), parsed ? "no <map>" : parsed.description());
        return false;
    }
    const std::string orientation = map.attribute("orientation").as_string("orthogonal");
    if (orientation != "orthogonal" && orientation != "isometric") {
        logError("tile map %s: %s maps are not supported", file.c_str(), orientation.c_str());
        return false;
    }
    orientation_ = orientation == "isometric" ? TMXLayer::Orientation::Isometric : TMXLayer::Orientation::Orthogonal;
    const int width = map.attribute("width").as_int();
    const int height = map.attribute("height").as_int();
    tileSize_ = Size(map.attribute("tilewidth").as_float(), map.attribute("tileheight").as_float());
    // Missing attributes read as 0 and are refused here too. This comes before any layer is read,
    // because layers fall back to these dimensions.
    if (width <= 0 || height <= 0 || width > MaxTilesPerSide || height > MaxTilesPerSide || tileSize_.width <= 0 ||
        tileSize_.height <= 0 || static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > MaxTiles) {
        logError("tile map %s: unusable map size %dx%d or tile size %gx%g", file.c_str(), width, height,
                 tileSize_.width, tileSize_.height);
        return false;
    }
    mapSize_ = Size(static_cast<float>(width), static_cast<float>(height));
    setContentSize(Size(mapSize_.width * tileSize_.width, mapSize_.height * tileSize_.height));
    properties_.reset(Dictionary::create());
    readProperties(map, *properties_);

    const std::string folder = folderOf(fullPath);
    std::vector<TMXTileset> tilesets;
    // A separate pass completes the list before any layer is read, so layers can keep pointers
    // into the vector without it growing underneath them.
    for (const pugi::xml_node& node : map.children("tileset")) {
        const auto firstGid = static_cast<std::uint32_t>(node.attribute("firstgid").as_uint(1));
        const std::string source = node.attribute("source").as_string();
        if (source.empty()) {
            tilesets.push_back(readTileset(node, firstGid, folder));
            continue;
        }
        // An external tileset lives in its own file next to the map.
        pugi::xml_document external;
        const std::string externalText = files.getStringFromFile(source.front() == '/' ? source : folder + source);
        if (!external.load_buffer(externalText.data(), externalText.size()) || !external.child("tileset")) {
            logError("tile map %s: tileset file %s unreadable", file.c_str(), source.c_str());
            continue;
        }
        const std::string externalPath = source.front() == '/' ? source : folder + source;
        // Image paths in an external tileset are relative to that file, not to the map: with the
        // map in "maps/" and source "sets/a.tsx", images are looked up from "maps/sets/".
        tilesets.push_back(readTileset(external.child("tileset"), firstGid, folderOf(externalPath)));
    }

    // Used to flip object coordinates: on a map 320 high, an object with y 64 and height 32 gets y
    // 320 - 64 - 32 = 224.
    const float mapPixelHeight = mapSize_.height * tileSize_.height;
    // Counts tile layers only, so object groups between them leave no gaps in the z order.
    int z = 0;
    for (const pugi::xml_node& node : map.children()) {
        const std::string kind = node.name();
        if (kind == "layer") {
            const std::string name = node.attribute("name").as_string();
            const std::string where = "tile map " + file + ", layer " + name;
            const int layerWidth = node.attribute("width").as_int(width);
            const int layerHeight = node.attribute("height").as_int(height);
            // Negative sizes are raised to 0 before the cast, which would otherwise turn them into
            // enormous counts.
            const std::size_t count =
                static_cast<std::size_t>(std::max(layerWidth, 0)) * static_cast<std::size_t>(std::max(layerHeight, 0));
            if (layerWidth <= 0 || layerHeight <= 0 || layerWidth > MaxTilesPerSide || layerHeight > MaxTilesPerSide
                || count > MaxTiles) {
                logError("%s: unusable size", where.c_str());
                return false;
            }
            std::vector<std::uint32_t> gids;
            if (!readLayerData(node.child("data"), count, where, gids))
                return false;
            // A layer draws from the tileset of its first tile.
            const TMXTileset* tileset = nullptr;
            // Only the first non-empty tile matters. Its tileset is the one with the highest
            // firstGid not above the id: with sets starting at 1 and 101, tile 150 picks the
            // second and tile 40 the first. The list need not be sorted. A layer of empty tiles
            // gets no tileset.
            for (std::uint32_t gid : gids) {
                if (gid == 0)
                    continue;
                for (const TMXTileset& candidate : tilesets) {
                    if (candidate.firstGid <= gid && (!tileset || candidate.firstGid > tileset->firstGid))
                        tileset = &candidate;
                }
                break;
            }
            // Logged but not fatal: the layer is still created and its tiles can be queried,
            // though it draws nothing.
            if (tileset && !tileset->texture)
                logError("%s: tileset %s has no usable image", where.c_str(), tileset->name.c_str());
            TMXLayer* layer = TMXLayer::create(name, Size(static_cast<float>(layerWidth), static_cast<float>(layerHeight)),
                                               tileSize_, orientation_, std::move(gids), tileset);
            if (!layer)
                return false;
            readProperties(node, *layer->getProperties());
            layer->setVisible(node.attribute("visible").as_int(1) != 0);
            // Clamping keeps the result within a byte, and rounding makes 0.5 (127.5) become 128.
            // A missing attribute means fully opaque.
            layer->setOpacity(static_cast<unsigned char>(std::lround(std::clamp(node.attribute("opacity").as_float(1), 0.0f, 1.0f) * 255)));
            addChild(layer, z++);
        } else if (kind == "objectgroup") {
            TMXObjectGroup* group = TMXObjectGroup::create(node.attribute("name").as_string());
            readProperties(node, *group->getProperties());
            for (const pugi::xml_node& object : node.children("object")) {
                // Tiled measures y down to the object's top; the engine measures up to its bottom.
                const double y = mapPixelHeight - object.attribute("y").as_double() - object.attribute("height").as_double();
                Dictionary* values = Dictionary::create();
                // Attributes are stored as text under their own names; x and y alone are
                // reformatted, and y is replaced by the flipped value.
                for (const pugi::xml_attribute& attribute : object.attributes()) {
                    const std::string name = attribute.name();
                    if (name == "x")
                        values->setObject(String::create(numberText(attribute.as_double())), name);
                    else if (name == "y")
                        values->setObject(String::create(numberText(y)), name);
                    else
                        values->setObject(String::create(attribute.value()), name);
                }
                // Both coordinates are filled in when absent, so readers can rely on them. A
                // missing y counts as 0 from the top and goes through the same flip.
                if (!object.attribute("x"))
                    values->setObject(String::create("0"), "x");
                if (!object.attribute("y"))
                    values->setObject(String::create(numberText(y)), "y");
                // Custom properties share the dictionary with the attributes and are written after
                // them.
                readProperties(object, *values);
                group->getObjects()->addObject(values);
            }
            // create returns an autoreleased group, so this RetainPtr is what keeps it alive with
            // the map.
            objectGroups_.emplace_back(group);
        }
    }
    return true;
}

TMXLayer* TMXTiledMap::layerNamed(const std::string& name) const
{
    // Looks at direct children only. The cast passes over other kinds of node added to the map,
    // and the first match in child order wins.
    for (Node* child : getChildren()) {
        auto* layer = dynamic_cast<TMXLayer*>(child);
        if (layer && layer->getLayerName() == name)
            return layer;
    }
    return nullptr;
}

TMXObjectGroup* TMXTiledMap::objectGroupNamed(const std::string& name) const
{
    // Groups are not child nodes, so they are searched in their own list, in file order.
    for (const RetainPtr<TMXObjectGroup>& group : objectGroups_) {
        if (group->getGroupName() == name)
            return group.get();
    }
    return nullptr;
}

} // namespace eng
