#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RetainPtr.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Node.h"
#include "engine/textures/Texture2D.h"

namespace eng {

// An emitter configured from a particle property list (the particle designer's keys:
// "maxParticles", "duration", "particleLifespan", "startParticleSize", "finishParticleSize",
// "speed", each with its "...Variance", "textureFileName", "blendFuncSource"/"...Destination").
// Headless it simulates no particles: it keeps its configuration and whether it runs, which
// is what the game changes and what a renderer needs.
class ParticleSystem : public Node, public Drawable {
public:
    // Null (logged) when the file cannot be read or asks for no particles.
    static ParticleSystem* create(const std::string& plist);

    unsigned getTotalParticles() const { return totalParticles_; }
    void setTotalParticles(unsigned count) { totalParticles_ = count; }
    // Seconds; -1 emits for ever.
    float getDuration() const { return duration_; }
    float getLife() const { return life_; }
    float getLifeVar() const { return lifeVar_; }
    float getStartSize() const { return startSize_; }
    void setStartSize(float size) { startSize_ = size; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setStartSizeVar(float variance) { startSizeVar_ = variance; }
    float getEndSize() const { return endSize_; }
    void setEndSize(float size) { endSize_ = size; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setEndSizeVar(float variance) { endSizeVar_ = variance; }
    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeedVar() const { return speedVar_; }
    void setSpeedVar(float variance) { speedVar_ = variance; }
    Texture2D* getTexture() const { return texture_.get(); }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // Starts emitting from the beginning.
    void resetSystem();
    void stopSystem() { active_ = false; }
    bool isActive() const { return active_; }
    unsigned getResetCount() const { return resets_; }

    void draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld) override;
    void appendRenderCommands(RenderSink& sink, const AffineTransform& nodeToWorld) const override;

private:
    ParticleSystem() = default;
    bool initWithFile(const std::string& plist);

    unsigned totalParticles_ = 0;
    float duration_ = -1;
    float life_ = 0;
    float lifeVar_ = 0;
    float startSize_ = 0;
    float startSizeVar_ = 0;
    float endSize_ = 0;
    float endSizeVar_ = 0;
    float speed_ = 0;
    float speedVar_ = 0;
    RetainPtr<Texture2D> texture_;
    BlendFunc blend_;
    bool active_ = true;
    unsigned resets_ = 0;
};

} // namespace eng
