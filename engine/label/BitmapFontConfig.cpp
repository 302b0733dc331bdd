#include "engine/label/BitmapFontConfig.h"

#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

std::unordered_map<std::string, std::unique_ptr<BitmapFontConfig>>& cache()
{
    static std::unordered_map<std::string, std::unique_ptr<BitmapFontConfig>> parsed;
    return parsed;
}

std::uint64_t pairKey(char32_t left, char32_t right)
{
    return (static_cast<std::uint64_t>(left) << 32) | right;
}

// The fields of one line: "char id=65 x=2 ..." gives tag "char" and the key-value pairs.
// Values may be quoted ("file="a b.png"").
struct FntLine {
    std::string tag;
    std::unordered_map<std::string, std::string> fields;

    float number(const std::string& key) const
    {
        const auto found = fields.find(key);
        if (found == fields.end())
            return 0;
        char* end = nullptr;
        const double value = std::strtod(found->second.c_str(), &end);
        if (end == found->second.c_str())
            return 0;
        return static_cast<float>(value);
    }

    const std::string& text(const std::string& key) const
    {
        static const std::string none;
        const auto found = fields.find(key);
        return found == fields.end() ? none : found->second;
    }
};

FntLine splitLine(const std::string& line)
{
    FntLine result;
    std::size_t index = 0;
    const auto skipSpaces = [&] {
        while (index < line.size() && (line[index] == ' ' || line[index] == '\t' || line[index] == '\r'))
            ++index;
    };
    skipSpaces();
    while (index < line.size() && line[index] != ' ' && line[index] != '\t' && line[index] != '\r')
        result.tag.push_back(line[index++]);
    while (index < line.size()) {
        skipSpaces();
        std::string key;
        while (index < line.size() && line[index] != '=' && line[index] != ' ' && line[index] != '\t')
            key.push_back(line[index++]);
        if (index >= line.size() || line[index] != '=')
            continue;
        ++index;
        std::string value;
        if (index < line.size() && line[index] == '"') {
            ++index;
            while (index < line.size() && line[index] != '"')
                value.push_back(line[index++]);
            if (index < line.size())
                ++index;
        } else {
            while (index < line.size() && line[index] != ' ' && line[index] != '\t' && line[index] != '\r')
                value.push_back(line[index++]);
        }
        if (!key.empty())
            result.fields[key] = value;
    }
    return result;
}

std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

const BitmapFontConfig* BitmapFontConfig::forFile(const std::string& fntFile)
{
    FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(fntFile);
    if (path.empty()) {
        logError("BitmapFontConfig: font file \"%s\" not found", fntFile.c_str());
        return nullptr;
    }
    auto& parsed = cache();
    const auto found = parsed.find(path);
    if (found != parsed.end())
        return found->second.get();
    std::unique_ptr<BitmapFontConfig> config = parse(files.getStringFromFile(path), path);
    if (!config)
        logError("BitmapFontConfig: \"%s\" is not a bitmap font description", fntFile.c_str());
    return parsed.emplace(path, std::move(config)).first->second.get();
}

void BitmapFontConfig::purgeCache()
{
    cache().clear();
}

std::unique_ptr<BitmapFontConfig> BitmapFontConfig::parse(const std::string& text, const std::string& fntPath)
{
    std::unique_ptr<BitmapFontConfig> config(new BitmapFontConfig());
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        config->parseLine(line, fntPath);
    if (!config->hasCommon_)
        return nullptr;
    return config;
}

void BitmapFontConfig::parseLine(const std::string& line, const std::string& fntPath)
{
    const FntLine fields = splitLine(line);
    if (fields.tag == "common") {
        hasCommon_ = true;
        lineHeight_ = fields.number("lineHeight");
        base_ = fields.number("base");
    } else if (fields.tag == "page") {
        // Only the first page is drawn from; the game's fonts have one.
        if (pageFile_.empty() && !fields.text("file").empty())
            pageFile_ = directoryOf(fntPath) + fields.text("file");
    } else if (fields.tag == "char") {
        const float id = fields.number("id");
        if (id < 0 || id > 0x10FFFF)
            return;
        BitmapGlyph glyph;
        glyph.rect = Rect(fields.number("x"), fields.number("y"), fields.number("width"), fields.number("height"));
        glyph.xOffset = fields.number("xoffset");
        glyph.yOffset = fields.number("yoffset");
        glyph.xAdvance = fields.number("xadvance");
        const auto character = static_cast<char32_t>(id);
        if (character < asciiGlyphs_.size())
            asciiGlyphs_[character] = glyph;
        else
            otherGlyphs_[character] = glyph;
    } else if (fields.tag == "kerning") {
        const float first = fields.number("first");
        const float second = fields.number("second");
        if (first < 0 || second < 0 || first > 0x10FFFF || second > 0x10FFFF)
            return;
        kernings_[pairKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] = fields.number("amount");
    }
}

const BitmapGlyph* BitmapFontConfig::glyph(char32_t character) const
{
    if (character < asciiGlyphs_.size()) {
        const std::optional<BitmapGlyph>& ascii = asciiGlyphs_[character];
        return ascii ? &*ascii : nullptr;
    }
    const auto found = otherGlyphs_.find(character);
    return found == otherGlyphs_.end() ? nullptr : &found->second;
}

float BitmapFontConfig::advance(char32_t character) const
{
    const BitmapGlyph* found = glyph(character);
    return found ? found->xAdvance : 0;
}

float BitmapFontConfig::kerning(char32_t left, char32_t right) const
{
    const auto found = kernings_.find(pairKey(left, right));
    return found == kernings_.end() ? 0 : found->second;
}

} // namespace eng
