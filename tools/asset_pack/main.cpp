// asset_pack SOURCE_DIR OUTPUT_DIR
// Generates the shipped asset pack: sprite sheets, digit atlases and loose pictures, bitmap
// fonts, tile maps, the sound effects and the rules data. The output is deterministic, so a
// rerun on an unchanged tree changes no file.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BitmapFontWriter.h"
#include "CampaignData.h"
#include "ClanWarSignupPictures.h"
#include "GlyphRasterizer.h"
#include "MailPictures.h"
#include "Pictures.h"
#include "RulesData.h"
#include "ShopLists.h"
#include "SoundWriter.h"

namespace fs = std::filesystem;

namespace {

const char* const LatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const ChineseFont = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

// The bitmap fonts the game names, in "fonts/".
const struct {
    const char* name;
    BitmapFontStyle style;
} BitmapFonts[] = {
    {"font_24_building_soldier", {24, {255, 255, 255, 255}, 1}},
    {"font_32_building_soldier", {32, {255, 255, 255, 255}, 2}},
    {"font_24_Message", {24, {255, 236, 160, 255}, 1}},
    {"font_24_title_bar", {24, {255, 255, 255, 255}, 1}},
};

// The sounds the game plays, in "music/". The tunes are WAV data under the names the game
// asks for: the sound device tells a file by its contents.
const struct {
    const char* name;
    PackSound sound;
} Sounds[] = {
    {"btn_pickup_1.wav", PackSound::Click},
    {"shot.wav", PackSound::Shot},
    {"hit.wav", PackSound::Hit},
    {"ruin.wav", PackSound::Ruin},
    {"task_done.wav", PackSound::Reward},
    {"building_construct.wav", PackSound::Hammer},
    {"building_finished.wav", PackSound::Finished},
    {"background-battle.mp3", PackSound::BattleTune},
    {"background-hometown.mp3", PackSound::HomeTune},
    {"battle_win.mp3", PackSound::Victory},
    {"battle_lost.mp3", PackSound::Defeat},
};

// The files' contents, in the order of their sorted paths.
std::string contentsOf(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::string texts;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        texts += content.str();
    }
    return texts;
}

// Every character the fonts carry: printable ASCII and each other character written in the
// game's sources, the generated texts or the configuration files written (the names of items
// and troops a toast shows come from there), so any text the game shows can be drawn.
std::vector<char32_t> fontCharacters(const fs::path& sourceDir, const fs::path& configDir)
{
    std::set<char32_t> characters;
    for (char32_t c = 32; c < 127; ++c)
        characters.insert(c);
    std::string texts;
    for (const std::string& tip : tipTexts())
        texts += tip;
    for (const BuildingKind& kind : buildingKinds())
        texts += kind.title;
    for (const std::string& name : technologyNames())
        texts += name;
    texts += shopListTexts();
    texts += contentsOf(sourceDir / "Classes");
    texts += contentsOf(configDir);
    for (char32_t c : GlyphRasterizer::decodeUtf8(texts))
        if (c >= 0x3000 || (c >= 0xA0 && c < 0x2400) || (c >= 0xFF00 && c < 0xFFF0))
            characters.insert(c);
    return {characters.begin(), characters.end()};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: asset_pack SOURCE_DIR OUTPUT_DIR\n");
        return 2;
    }
    const fs::path sourceDir = argv[1];
    const fs::path output = argv[2];
    const fs::path images = output / "android-img";
    for (const fs::path& folder : {images / "fonts", images / "number", images / "home_map", images / "music",
                                   output / "ZRConfig"})
        fs::create_directories(folder);

    GlyphRasterizer rasterizer(LatinFont, ChineseFont);
    if (!rasterizer.ready())
        return 1;
    bool written = writePictures(rasterizer, images.string());
    written = writeTileMaps(images.string()) && written;
    for (const auto& sound : Sounds)
        written = writePackSound((images / "music" / sound.name).string(), sound.sound) && written;
    // The configuration first: the fonts carry its characters.
    written = writeRulesData((output / "ZRConfig").string()) && written;
    written = writeCampaignData((output / "ZRConfig").string()) && written;
    written = writeGameInfo((output / "ZRConfig").string()) && written;
    written = writeClanWarInfo((output / "ZRConfig").string()) && written;
    const std::vector<char32_t> characters = fontCharacters(sourceDir, output / "ZRConfig");
    for (const auto& font : BitmapFonts)
        written = writeBitmapFont(rasterizer, characters, font.style, (images / "fonts").string(), font.name) && written;
    if (!written) {
        std::fprintf(stderr, "asset_pack: some files could not be written\n");
        return 1;
    }
    std::printf("asset_pack: wrote %s (%zu font characters)\n", output.string().c_str(), characters.size());
    return 0;
}
