/*
 * Loads a particle effect from a property list and passes it to the renderer as a single command;
 * no particle is simulated here. initWithFile() takes the parsed file from a shared cache, checks
 * the count, copies the settings and loads the picture. From then on draw() lets the system
 * through only while it is active and has a texture, and appendRenderCommands() relies on that
 * check.
 */
#include "engine/particles/ParticleSystem.h"

#include <unordered_map>

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderSink.h"
#include "engine/textures/TextureCache.h"

namespace eng {

namespace {

// More than any effect needs; a corrupt count must not size a renderer's buffers.
constexpr int MaxParticles = 100000;

// The parsed particle file at the full path, shared by every system made from it: a base
// makes each building's gather effects from the same few files. Kept while the file lookups
// hold, so a downloaded file is read anew.
const Dictionary* sharedConfig(const std::string& fullPath)
{
    static std::unordered_map<std::string, RetainPtr<Dictionary>> parsed;
    static unsigned long parsedAt = 0;
    // A changed revision empties the whole cache, not just one path. The map holds the references,
    // so a returned pointer is good only until such a clearing; initWithFile() uses it at once and
    // does not store it.
    const unsigned long revision = FileUtils::lookupRevision();
    if (revision != parsedAt) {
        parsed.clear();
        parsedAt = revision;
    }
    if (const auto known = parsed.find(fullPath); known != parsed.end())
        return known->second.get();
    Dictionary* config = PropertyList::dictionaryFromFile(fullPath);
    // A file that failed to parse is not remembered, so the next system tries it again.
    if (config)
        parsed.emplace(fullPath, config);
    return config;
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plist)
{
    auto* system = new ParticleSystem();
    return autoreleasedOrNull(system, system->initWithFile(plist));
}

bool ParticleSystem::initWithFile(const std::string& plist)
{
    if (!init())
        return false;
    const std::string fullPlist = FileUtils::getInstance().fullPathForFilename(plist);
    const Dictionary* config = fullPlist.empty() ? nullptr : sharedConfig(fullPlist);
    if (!config) {
        logError("particles %s: unreadable", plist.c_str());
        return false;
    }
    const int count = config->intForKey("maxParticles");
    // Tested while still signed: after the cast below, a count of -1 would become a huge unsigned
    // number.
    if (count <= 0 || count > MaxParticles) {
        logError("particles %s: particle count %d out of range", plist.c_str(), count);
        return false;
    }
    totalParticles_ = static_cast<unsigned>(count);
    duration_ = config->floatForKey("duration");
    life_ = config->floatForKey("particleLifespan");
    lifeVar_ = config->floatForKey("particleLifespanVariance");
    startSize_ = config->floatForKey("startParticleSize");
    startSizeVar_ = config->floatForKey("startParticleSizeVariance");
    endSize_ = config->floatForKey("finishParticleSize");
    endSizeVar_ = config->floatForKey("finishParticleSizeVariance");
    speed_ = config->floatForKey("speed");
    speedVar_ = config->floatForKey("speedVariance");
    // An absent or empty entry keeps the blend factor the system already has; the two factors are
    // independent.
    if (!config->valueForKey("blendFuncSource").empty())
        blend_.source = static_cast<unsigned>(config->intForKey("blendFuncSource"));
    if (!config->valueForKey("blendFuncDestination").empty())
        blend_.destination = static_cast<unsigned>(config->intForKey("blendFuncDestination"));

    const std::string& textureName = config->valueForKey("textureFileName");
    if (!textureName.empty()) {
        // The picture lies next to the particle file.
        const std::size_t slash = fullPlist.find_last_of('/');
        // The slash stays in the folder: "fx/gather.plist" with "smoke.png" gives "fx/smoke.png".
        // A path without a slash leaves the folder empty.
        const std::string folder = slash == std::string::npos ? std::string() : fullPlist.substr(0, slash + 1);
        texture_.reset(TextureCache::getInstance().addImage(folder + textureName));
    }
    // Not a failure: the system is still created, and draw() skips it.
    if (!texture_)
        logError("particles %s: no usable texture; the effect draws nothing", plist.c_str());
    return true;
}

void ParticleSystem::resetSystem()
{
    active_ = true;
    // Goes up on every call, even when already active, so each restart has its own number.
    ++resets_;
}

void ParticleSystem::draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld)
{
    if (active_ && texture_)
        visitor.drawNode(*this, nodeToWorld);
}

void ParticleSystem::appendRenderCommands(RenderSink& sink, const AffineTransform& nodeToWorld) const
{
    RenderCommand command;
    command.kind = RenderCommand::Kind::Particles;
    command.node = this;
    const Point origin = nodeToWorld.apply(Point());
    // All four corners are the node's origin in world space: the quad marks where the effect sits
    // and covers no area.
    command.quad = {origin, origin, origin, origin};
    // Needs a texture; draw() is where its absence is caught.
    command.texturePath = texture_->getKey();
    command.textureRect = Rect(Point(), texture_->getContentSize());
    command.blend = blend_;
    sink.addCommand(std::move(command));
}

} // namespace eng
