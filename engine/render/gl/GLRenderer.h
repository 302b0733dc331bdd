#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/gl/DrawBatch.h"
#include "engine/render/gl/FrameCapture.h"
#include "engine/render/gl/GLProgramCache.h"
#include "engine/render/gl/GLTextureStore.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/ParticleSimulator.h"
#include "engine/scene/Director.h"

namespace eng {

// Draws scene frames with OpenGL ES 2 into the current context's framebuffer. A frame is
// walked into a FrameCapture (by the director through frameVisitor(), or by renderScene) and
// then drawn: render textures first get their new passes, then the commands in walk order,
// batched by texture and state. Nodes under an orbit camera are drawn turned in perspective,
// hiding what lies behind them while the depth test is on. The design rectangle fills the
// frame without borders, keeping its aspect ratio; what overflows is cropped, as the director
// maps touches.
class GLRenderer {
public:
    GLRenderer();
    // False (logged) when the context cannot build the standard program.
    bool init();

    // The framebuffer's pixel size and the design size drawn into it.
    void setFrame(int framebufferWidth, int framebufferHeight, const Size& designSize);
    // How the frame looks at design space (render textures are always drawn straight on).
    void setProjection(Director::Projection projection) { projection_ = projection; }

    // The visitor a director walks the running scene into each frame.
    NodeVisitor& frameVisitor() { return capture_; }
    // Draws what was walked since the last draw, moving particles on by dt seconds.
    void drawCapturedFrame(float dt);
    // Walks and draws the scene in one go.
    void renderScene(Node& scene, float dt);

    unsigned drawCallsLastFrame() const { return drawCallsLastFrame_; }
    // The GPU's textures: their bytes, and the limit of their size.
    GLTextureStore& textureStore() { return textures_; }
    // The frame's pixels for a design-space point (y up from the bottom).
    Point designToPixels(const Point& designPoint) const;

private:
    // Design space to framebuffer pixels: a scale and the offset of the design origin.
    struct Viewport {
        float scale = 1;
        float offsetX = 0;
        float offsetY = 0;
        float width = 0;  // design units shown across the target
        float height = 0;
    };

    void uploadGlyphs();
    void updateRenderTextures();
    // Between frames: what the engine no longer holds leaves the GPU.
    void releaseDroppedTextures();
    void drawCommands(const std::vector<RenderCommand>& commands, const Viewport& viewport, float dt);
    void drawTextured(const RenderCommand& command, const Viewport& viewport);
    void drawColored(const RenderCommand& command, const Viewport& viewport);
    void drawLines(const RenderCommand& command, const Viewport& viewport);
    void drawParticles(const RenderCommand& command, const Viewport& viewport, float dt);
    BatchState stateFor(const RenderCommand& command, const GLTexture& texture, const Viewport& viewport);
    // Puts the points of a command under a turned camera where the turn shows them.
    void turnVertices(const RenderCommand& command, BatchVertex* vertices, std::size_t count) const;
    void beginTarget(const Viewport& viewport, Director::Projection projection);

    GlyphAtlas atlas_;
    FrameCapture capture_;
    GLProgramCache programs_;
    GLTextureStore textures_;
    ParticleSimulator particles_;
    DrawBatch batch_;
    Viewport screen_;
    Director::Projection projection_ = Director::Projection::TwoD;
    // The distance of the eye that sees turned nodes, and whether their depth is drawn,
    // for the target being drawn.
    float eyeDistance_ = 1;
    bool depthInZ_ = true;
    int framebufferWidth_ = 1024;
    int framebufferHeight_ = 768;
    // Passes of each render texture already drawn into its target, by its texture's key.
    std::unordered_map<std::string, std::size_t> passesDrawn_;
    unsigned drawCallsLastFrame_ = 0;
};

} // namespace eng
