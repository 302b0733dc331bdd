// libFuzzer target of the tile-map reader. The input is written as a map file beside the
// shipped tileset pictures, read as the map scenes read theirs, and every layer and object
// group is walked.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

// A folder of its own per process, holding the map under test and links to the pictures the
// shipped maps' tilesets name; removed when the fuzzer exits.
class MapFolder {
public:
    MapFolder()
        : path_(std::filesystem::temp_directory_path() / ("zr-fuzz-tmx-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(path_);
        const std::filesystem::path pictures = ZR_SOURCE_DIR "/assets/android-img/home_map";
        for (const char* picture :
             {"landscape_tiles.png", "ground_tiles.png", "fb_ground_tiles.png", "fb_landscape_tiles.png"}) {
            std::error_code ignored;
            std::filesystem::create_symlink(pictures / picture, path_ / picture, ignored);
        }
    }
    ~MapFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string mapFile() const { return (path_ / "map.tmx").string(); }

private:
    const std::filesystem::path path_;
};

void walk(const eng::TMXTiledMap& map)
{
    for (eng::Node* child : map.getChildren()) {
        const auto* layer = dynamic_cast<const eng::TMXLayer*>(child);
        if (!layer)
            continue;
        const eng::Size size = layer->getLayerSize();
        // The corners and one step beyond them on every side.
        for (float x : {-1.0f, 0.0f, size.width - 1, size.width}) {
            for (float y : {-1.0f, 0.0f, size.height - 1, size.height}) {
                layer->tileGIDAt(eng::Point(x, y));
                layer->positionAt(eng::Point(x, y));
            }
        }
    }
    for (const auto& group : map.getObjectGroups())
        group->getObjects()->count();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const MapFolder folder;
    static const bool quiet = (eng::setLogSink([](eng::LogLevel, const std::string&) {}), true);
    (void)quiet;
    const std::string path = folder.mapFile();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    if (const eng::TMXTiledMap* map = eng::TMXTiledMap::create(path))
        walk(*map);
    eng::AutoreleasePool::current().drain();
    return 0;
}
