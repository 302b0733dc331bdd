/*
 * Draws a captured frame with OpenGL ES 2: render commands become fans of vertices, gathered in a
 * batch under their texture, program, blend and scissor. A frame has a fixed order: glyph pixels
 * are uploaded, render textures get their outstanding passes, the screen is cleared and drawn, and
 * then the capture, atlas and textures are tidied. beginTarget() sets the viewport, the projection
 * and the eye distance that turnVertices() reads, so it has to run before drawCommands() for each
 * target. Nothing here makes the context current; the caller does that first.
 */
#include "engine/render/gl/GLRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/label/FontCache.h"
#include "engine/platform/FreedMemory.h"
#include "engine/render/GLState.h"
#include "engine/textures/Texture2D.h"

namespace eng {

namespace {

// Where a point of the shown picture (x right, y up, in texture pixels from the picture's
// bottom-left) lies in the texture, as 0..1 coordinates. Rotated frames are stored turned a
// quarter clockwise: the picture's x runs down the texture and its y runs right.
void textureCoordinate(const RenderCommand& command, const GLTexture& texture, float pictureX, float pictureY,
                       BatchVertex& vertex)
{
    const Rect& rect = command.textureRect;
    // For a 30x40 rect at (10, 20), the picture's bottom-left (0, 0) is stored at (10, 60) and its
    // top-right (30, 40) at (40, 20). Rotated, the same corners lie at (10, 20) and (50, 50): the
    // stored area is 40 wide and 30 high, while the rect keeps the size of the upright picture.
    float storedX = rect.minX() + pictureX;
    float storedY = rect.minY() + rect.size.height - pictureY;
    if (command.textureRotated) {
        storedX = rect.minX() + pictureY;
        storedY = rect.minY() + pictureX;
    }
    vertex.u = storedX / static_cast<float>(texture.width);
    vertex.v = storedY / static_cast<float>(texture.height);
    // Such a texture has its first row at the bottom, so v runs the other way: 0.25 becomes 0.75.
    if (texture.rowsFromBottom)
        vertex.v = 1 - vertex.v;
}

// Opacity is a fraction from 0 to 1. At 0.5 a red of 200 becomes 100 when premultiplied and stays
// 200 otherwise, leaving the multiplication to the blend; alpha is 128 in both cases.
void setColor(BatchVertex& vertex, const Color3B& color, float opacity, bool premultiplied)
{
    const float tint = premultiplied ? opacity : 1.0f;
    vertex.color[0] = static_cast<unsigned char>(std::lround(color.r * tint));
    vertex.color[1] = static_cast<unsigned char>(std::lround(color.g * tint));
    vertex.color[2] = static_cast<unsigned char>(std::lround(color.b * tint));
    vertex.color[3] = static_cast<unsigned char>(std::lround(255 * opacity));
}

// Column by column, as GL reads it: x from 0 to width and y from 0 to height land on -1 to 1, so
// 512 of 1024 gives 0. The negated z gives a point nearer the viewer the smaller depth.
void orthographic(float width, float height, float matrix[16])
{
    std::fill(matrix, matrix + 16, 0.0f);
    matrix[0] = 2 / width;
    matrix[5] = 2 / height;
    matrix[10] = -1;
    matrix[12] = -1;
    matrix[13] = -1;
    matrix[15] = 1;
}

constexpr float HalfViewAngle = 30.0f * 3.14159265f / 180.0f;

// Where a 60-degree eye stands in front of a picture `height` units high that just fills it.
float eyeDistanceFor(float height)
{
    return height / 2 / std::tan(HalfViewAngle);
}

// A 60-degree eye over the centre of a width x height rectangle, at the distance where the
// z = 0 plane just fills the view, so flat drawing lands where the orthographic view puts it.
void perspective(float width, float height, float matrix[16])
{
    const float focal = 1.0f / std::tan(HalfViewAngle);
    // For a height of 768 the eye stands about 665 units off. The far plane lies one picture
    // height behind z = 0, which leaves room for nodes that turn away from the viewer.
    const float eyeDistance = eyeDistanceFor(height);
    const float nearPlane = 0.5f;
    const float farPlane = eyeDistance + height;
    const float depthScale = (farPlane + nearPlane) / (nearPlane - farPlane);
    const float depthOffset = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    const float aspect = width / height;
    // The perspective times the move of the eye to (width / 2, height / 2, eyeDistance).
    std::fill(matrix, matrix + 16, 0.0f);
    matrix[0] = focal / aspect;
    matrix[5] = focal;
    matrix[10] = depthScale;
    matrix[11] = -1;
    // At z = 0 the resulting w is eyeDistance. A point at x = width gets focal * height / 2, which
    // is eyeDistance too, so the division puts the right edge at exactly 1.
    matrix[12] = -focal / aspect * width / 2;
    matrix[13] = -focal * height / 2;
    matrix[14] = -depthScale * eyeDistance + depthOffset;
    matrix[15] = eyeDistance;
}

} // namespace

// Works on vertices that already have their flat positions, so the draw methods call it last
// before handing them to the batch. It reads eyeDistance_ and depthInZ_ as the latest
// beginTarget() left them.
void GLRenderer::turnVertices(const RenderCommand& command, BatchVertex* vertices, std::size_t count) const
{
    if (!command.turned)
        return;
    // The eye stands straight in front of the turn's pivot, as far as the frame's own eye:
    // a point turned towards it grows, one turned away shrinks. The perspective goes into w
    // (the picture is then mapped in perspective too), the depth into z where the view is flat.
    const Point& pivot = command.turn.pivot;
    for (std::size_t index = 0; index < count; ++index) {
        BatchVertex& vertex = vertices[index];
        float turned[3];
        command.turn.apply(vertex.x, vertex.y, turned);
        // Kept off the eye's plane: a huge node turned edge on would otherwise fold behind it.
        const float w = std::max(eyeDistance_ - turned[2], 0.05f * eyeDistance_) / eyeDistance_;
        // The turned offset is relative to the pivot. After the division by w, x is pivot.x +
        // turned[0] / w: with the pivot at 100, an offset of 50 and w of 0.5, x is stored as 100
        // and shows at 200. Multiplying the pivot by w keeps it in place.
        vertex.x = pivot.x * w + turned[0];
        vertex.y = pivot.y * w + turned[1];
        // The factor w cancels in the division, leaving turned[2] / eyeDistance_ as the depth
        // before the projection negates it.
        vertex.z = depthInZ_ ? turned[2] / eyeDistance_ * w : 0;
        vertex.w = w;
    }
}

GLRenderer::GLRenderer() : capture_(atlas_)
{
    // Pictures loaded from now on are drawn: their files are read once, for size and pixels.
    Texture2D::keepFileDataForDecoding(true);
    atlas_.setFallbackFaces({FontCache::getInstance().getDefaultFontPath(), FontCache::LatinFontPath});
    // Gives the viewport and the capture's pixel scale their values before the first frame is set
    // by a caller.
    setFrame(framebufferWidth_, framebufferHeight_, Size(1024, 768));
}

bool GLRenderer::init()
{
    if (!programs_.init()) {
        logError("GL renderer: the standard program does not build; nothing can be drawn");
        return false;
    }
    return true;
}

void GLRenderer::setFrame(int framebufferWidth, int framebufferHeight, const Size& designSize)
{
    // A zero design size would divide by zero below, and a zero framebuffer would give a scale of
    // 0, by which drawLines() divides. A refused call leaves the previous frame settings in force.
    if (framebufferWidth <= 0 || framebufferHeight <= 0 || designSize.width <= 0 || designSize.height <= 0) {
        logError("GL renderer: frame %dx%d for design %.0fx%.0f refused", framebufferWidth, framebufferHeight,
                 designSize.width, designSize.height);
        return;
    }
    framebufferWidth_ = framebufferWidth;
    framebufferHeight_ = framebufferHeight;
    // The larger ratio fills the framebuffer and lets the design overhang in the other direction.
    // For 1024x768 on 1920x1080 the ratios are 1.875 and 1.406: the scale is 1.875, the picture is
    // 1440 pixels high and offsetY is -180, so 180 pixels are cut at the top and at the bottom.
    const float scale = std::max(framebufferWidth / designSize.width, framebufferHeight / designSize.height);
    screen_.scale = scale;
    screen_.offsetX = (framebufferWidth - designSize.width * scale) / 2;
    screen_.offsetY = (framebufferHeight - designSize.height * scale) / 2;
    screen_.width = designSize.width;
    screen_.height = designSize.height;
    capture_.setPixelScale(scale);
}

// Pixels count from the bottom-left, as GL's viewport does. With a scale of 1.875 and an offsetY
// of -180, the design point (512, 384) lands on (960, 540), the middle of a 1920x1080 frame.
Point GLRenderer::designToPixels(const Point& designPoint) const
{
    return Point(screen_.offsetX + designPoint.x * screen_.scale, screen_.offsetY + designPoint.y * screen_.scale);
}

void GLRenderer::renderScene(Node& scene, float dt)
{
    // Commands a director's walk may have left in the capture are dropped, so that only this scene
    // is drawn.
    capture_.reset();
    capture_.capture(scene);
    drawCapturedFrame(dt);
}

// Uses up the capture: it is reset at the end, so each call needs a fresh walk before it, by the
// director or through renderScene().
void GLRenderer::drawCapturedFrame(float dt)
{
    batch_.resetDrawCalls();
    // Glyphs go up before anything is drawn, since render texture passes and the screen may both
    // sample the atlas. The render textures follow before the screen, whose commands may sample
    // them in turn.
    uploadGlyphs();
    updateRenderTextures();

    // Updating render textures leaves a target's framebuffer bound, so the default one is bound
    // again here.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor but not the viewport: a clip left on would keep the clear from
    // reaching the whole framebuffer.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebufferWidth_, framebufferHeight_);
    glClearColor(0, 0, 0, 1);
    // Flat drawing lies at one depth and passes an equal test: only a turned node, standing
    // out of the screen's plane or sunk behind it, hides or is hidden, and only while the
    // game keeps the depth test on.
    if (GLState::getInstance().isDepthTestEnabled()) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glClearDepthf(1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glDisable(GL_DEPTH_TEST);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    beginTarget(screen_, projection_);
    drawCommands(capture_.commands(), screen_, dt);
    // The last fans still wait in the batch. They have to go out before the draw calls are read
    // and before textures they use can be released.
    batch_.flush();

    drawCallsLastFrame_ = batch_.drawCalls();
    particles_.dropUnused();
    // Lets go of the retained render textures ahead of releaseDroppedTextures(), so that one held
    // by nothing else is no longer alive when keys are checked there.
    capture_.reset();
    // Waits until the frame is drawn, because the captured glyph quads point at places in the
    // atlas.
    atlas_.recycleIfFull();
    releaseDroppedTextures();
}

void GLRenderer::uploadGlyphs()
{
    atlas_.setMaxSide(textures_.maxTextureSize());
    const GlyphAtlas::Changes changes = atlas_.takeChanges();
    const std::vector<unsigned char>& pixels = atlas_.pixels();
    // One coverage byte a texel, so a row is as many bytes as the atlas is wide: row 64 of an
    // atlas 512 wide starts at byte 32768.
    const std::size_t rowBytes = static_cast<std::size_t>(atlas_.width());
    // An atlas of unchanged size needs no upload without changed rows, and otherwise only those
    // rows. A resized atlas, or a row update that fails, falls through to the full upload. The row
    // count is tested first, so the pixel address is taken only when there are rows to send.
    if (!changes.resized
        && (changes.rowCount == 0
            || textures_.updateRows(GlyphAtlas::TextureKey, changes.firstRow, changes.rowCount,
                                    &pixels[changes.firstRow * rowBytes])))
        return;
    textures_.upload(GlyphAtlas::TextureKey, atlas_.width(), atlas_.height(), GLTextureFormat::Coverage, pixels.data(),
                     true);
}

void GLRenderer::releaseDroppedTextures()
{
    const bool released = textures_.endFrame();
    // Drops the pass counts of textures that no longer exist, which would otherwise pile up as
    // scenes change.
    if (released)
        std::erase_if(passesDrawn_, [](const auto& entry) { return !Texture2D::isKeyAlive(entry.first); });
    // Pictures decoded this frame left their buffers with the allocator, and pictures let go
    // went with the scene that drew them and its objects: a scene that has just loaded or left
    // hands that memory back rather than holding it for the rest of the run.
    if (textures_.takeDecodedBytes() > 0 || released)
        returnFreedMemory();
}

// Expects an empty batch, since fans gathered for the previous target belong to its projection.
// The viewport may reach outside the framebuffer: a design that overhangs gets a negative offset,
// and GL shows just the part inside.
void GLRenderer::beginTarget(const Viewport& viewport, Director::Projection projection)
{
    glViewport(static_cast<GLint>(std::lround(viewport.offsetX)), static_cast<GLint>(std::lround(viewport.offsetY)),
               static_cast<GLsizei>(std::lround(viewport.width * viewport.scale)),
               static_cast<GLsizei>(std::lround(viewport.height * viewport.scale)));
    float matrix[16];
    if (projection == Director::Projection::ThreeD)
        perspective(viewport.width, viewport.height, matrix);
    else
        orthographic(viewport.width, viewport.height, matrix);
    batch_.setProjection(matrix);
    // Kept for turnVertices() until the next target begins, so a node turned inside a render
    // texture is seen from a distance that fits that texture's height.
    eyeDistance_ = eyeDistanceFor(viewport.height);
    // The straight view maps z to depth as it is; the perspective one reads z as distance.
    depthInZ_ = projection == Director::Projection::TwoD;
}

// Render textures are drawn incrementally: passesDrawn_ remembers how many passes each one already
// holds. A target with five passes, three of them drawn, gets only the passes at index 3 and 4
// now.
void GLRenderer::updateRenderTextures()
{
    for (const RetainPtr<RenderTexture>& target : capture_.renderTextures()) {
        Texture2D* texture = target->getSprite()->getTexture();
        bool created = false;
        const GLTexture* gl = textures_.renderTarget(texture->getKey(), texture->getPixelsWide(),
                                                     texture->getPixelsHigh(), created);
        // The pass count is left alone here, so the outstanding passes stay due for a later frame.
        if (!gl)
            continue;
        // A key seen for the first time starts at 0. This is a reference, so the loop below
        // advances the stored count itself.
        std::size_t& drawn = passesDrawn_[texture->getKey()];
        const auto& passes = target->passes();
        // A newly made GL texture holds none of the earlier drawing, so the passes are replayed
        // from the first.
        if (created)
            drawn = 0;
        if (drawn >= passes.size())
            continue;
        glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer);
        Viewport viewport;
        viewport.width = static_cast<float>(gl->width);
        viewport.height = static_cast<float>(gl->height);
        beginTarget(viewport, Director::Projection::TwoD);
        for (; drawn < passes.size(); ++drawn) {
            const RenderTexture::Pass& pass = passes[drawn];
            if (pass.cleared) {
                // A clear takes effect at once while batched fans wait. Without this flush,
                // drawing recorded before the clear would appear on top of it.
                batch_.flush();
                glDisable(GL_SCISSOR_TEST);
                const Color4F& color = pass.clearColor;
                // Targets hold premultiplied colour, like every texture drawn from.
                glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
                glClear(GL_COLOR_BUFFER_BIT);
            }
            // The frame's time is not passed on: particles in a pass are stepped by 0, and only
            // the screen's commands advance them by dt.
            drawCommands(pass.commands, viewport, 0);
        }
        // The batch has to be empty before another framebuffer is bound, or the remaining fans
        // would be drawn into that one.
        batch_.flush();
    }
}

void GLRenderer::drawCommands(const std::vector<RenderCommand>& commands, const Viewport& viewport, float dt)
{
    // Commands go out in list order, which decides what covers what in flat drawing.
    for (const RenderCommand& command : commands) {
        switch (command.kind) {
        case RenderCommand::Kind::Quad:
        case RenderCommand::Kind::Polygon:
            drawTextured(command, viewport);
            break;
        case RenderCommand::Kind::ColorQuad:
            drawColored(command, viewport);
            break;
        case RenderCommand::Kind::Lines:
            drawLines(command, viewport);
            break;
        case RenderCommand::Kind::Particles:
            drawParticles(command, viewport, dt);
            break;
        }
    }
}

BatchState GLRenderer::stateFor(const RenderCommand& command, const GLTexture& texture, const Viewport& viewport)
{
    BatchState state;
    state.texture = texture.id;
    state.blend = command.blend;
    // The coverage program is used only when the node brings no program of its own; a node's
    // program samples the coverage texture itself and finds the glyph in alpha.
    const bool coverage = texture.format == GLTextureFormat::Coverage && command.shaderProgram == 0;
    state.program = coverage ? &programs_.coverage() : &programs_.programFor(command.shaderProgram);
    state.clipped = command.clipped;
    if (command.clipped) {
        const Rect& clip = command.clipRect;
        // Edges are rounded outwards so that partly covered pixels stay visible. At a scale of
        // 1.875 and an offset of -180, a clip from y 100 to 200.5 spans 7.5 to 195.9 in pixels:
        // the scissor starts at 7 and is 189 high.
        const float left = std::floor(viewport.offsetX + clip.minX() * viewport.scale);
        const float bottom = std::floor(viewport.offsetY + clip.minY() * viewport.scale);
        const float right = std::ceil(viewport.offsetX + clip.maxX() * viewport.scale);
        const float top = std::ceil(viewport.offsetY + clip.maxY() * viewport.scale);
        state.scissor[0] = static_cast<int>(left);
        state.scissor[1] = static_cast<int>(bottom);
        // glScissor rejects negative sizes, so a clip rect turned inside out becomes an empty one
        // that hides the drawing.
        state.scissor[2] = std::max(0, static_cast<int>(right - left));
        state.scissor[3] = std::max(0, static_cast<int>(top - bottom));
    }
    return state;
}

void GLRenderer::drawTextured(const RenderCommand& command, const Viewport& viewport)
{
    const GLTexture* texture = textures_.textureFor(command.texturePath);
    // The size test also keeps textureCoordinate() from dividing by zero.
    if (!texture || texture->width <= 0 || texture->height <= 0)
        return;
    // A source factor of One adds the colour as it is, so the tint has to carry the opacity
    // already.
    const bool premultiplied = command.blend.source == blend::One;
    const float opacity = command.opacity / 255.0f;
    std::vector<BatchVertex> vertices;
    const float width = command.textureRect.size.width;
    const float height = command.textureRect.size.height;
    if (command.kind == RenderCommand::Kind::Polygon) {
        // Positions and texture coordinates go in pairs; surplus entries of the longer list are
        // ignored.
        const std::size_t count = std::min(command.vertices.size(), command.textureCoordinates.size());
        for (std::size_t index = 0; index < count; ++index) {
            BatchVertex vertex;
            vertex.x = command.vertices[index].x;
            vertex.y = command.vertices[index].y;
            // Polygon coordinates are fractions of the picture: 0.5 across a picture 200 wide is
            // 100 texture pixels.
            const Point& fraction = command.textureCoordinates[index];
            textureCoordinate(command, *texture, fraction.x * width, fraction.y * height, vertex);
            setColor(vertex, command.color, opacity, premultiplied);
            vertices.push_back(vertex);
        }
    } else {
        // Corners bottom-left, bottom-right, top-right, top-left; a flip mirrors the picture.
        const float cornerX[4] = {0, width, width, 0};
        const float cornerY[4] = {0, 0, height, height};
        for (int corner = 0; corner < 4; ++corner) {
            BatchVertex vertex;
            vertex.x = command.quad[corner].x;
            vertex.y = command.quad[corner].y;
            // Only the picture coordinates are mirrored and the corners stay put: with flipX on a
            // width of 30, the left corners sample at 30 and the right ones at 0.
            const float pictureX = command.flipX ? width - cornerX[corner] : cornerX[corner];
            const float pictureY = command.flipY ? height - cornerY[corner] : cornerY[corner];
            textureCoordinate(command, *texture, pictureX, pictureY, vertex);
            setColor(vertex, command.color, opacity, premultiplied);
            vertices.push_back(vertex);
        }
    }
    turnVertices(command, vertices.data(), vertices.size());
    batch_.addFan(stateFor(command, *texture, viewport), vertices.data(), vertices.size());
}

void GLRenderer::drawColored(const RenderCommand& command, const Viewport& viewport)
{
    const bool premultiplied = command.blend.source == blend::One;
    BatchVertex vertices[4];
    for (int corner = 0; corner < 4; ++corner) {
        vertices[corner].x = command.quad[corner].x;
        vertices[corner].y = command.quad[corner].y;
        // The middle of the white texture, so the vertex colour alone decides the result.
        vertices[corner].u = vertices[corner].v = 0.5f;
        setColor(vertices[corner], command.color, command.opacity / 255.0f, premultiplied);
    }
    turnVertices(command, vertices, 4);
    batch_.addFan(stateFor(command, textures_.white(), viewport), vertices, 4);
}

void GLRenderer::drawLines(const RenderCommand& command, const Viewport& viewport)
{
    std::vector<std::pair<Point, Point>> segments;
    const std::vector<Point>& points = command.vertices;
    // A closed outline joins its last point to its first: four points give 0-1, 1-2, 2-3 and 3-0.
    if (command.closedPolyline) {
        for (std::size_t index = 0; index < points.size(); ++index)
            segments.emplace_back(points[index], points[(index + 1) % points.size()]);
    } else {
        // Open lists are separate segments, not a strip: points 0-1, then 2-3, and an odd last
        // point is left out. Adding to the index rather than subtracting from the size keeps an
        // empty list from wrapping round.
        for (std::size_t index = 0; index + 1 < points.size(); index += 2)
            segments.emplace_back(points[index], points[index + 1]);
    }
    const BatchState state = stateFor(command, textures_.white(), viewport);
    const bool premultiplied = command.blend.source == blend::One;
    const Color3B color{command.lineColor.r, command.lineColor.g, command.lineColor.b};
    // The width is in pixels, as GL's lines are.
    const float halfWidth = std::max(command.lineWidth, 1.0f) / 2 / viewport.scale;
    for (const auto& [from, to] : segments) {
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        const float length = std::hypot(dx, dy);
        // (nx, ny) points across the line and (ex, ey) along it, both half a width long. From (0,
        // 0) to (10, 0) with a half width of 1, the quad runs from (-1, -1) to (11, 1), so the
        // ends stick out and joints close. A segment of length 0 takes fixed directions instead of
        // dividing by zero, and becomes a square dot.
        const float nx = length > 0 ? -dy / length * halfWidth : 0;
        const float ny = length > 0 ? dx / length * halfWidth : halfWidth;
        const float ex = length > 0 ? dx / length * halfWidth : halfWidth;
        const float ey = length > 0 ? dy / length * halfWidth : 0;
        const Point corners[4] = {{from.x - ex + nx, from.y - ey + ny}, {from.x - ex - nx, from.y - ey - ny},
                                  {to.x + ex - nx, to.y + ey - ny}, {to.x + ex + nx, to.y + ey + ny}};
        BatchVertex vertices[4];
        for (int corner = 0; corner < 4; ++corner) {
            vertices[corner].x = corners[corner].x;
            vertices[corner].y = corners[corner].y;
            vertices[corner].u = vertices[corner].v = 0.5f;
            setColor(vertices[corner], color, command.lineColor.a / 255.0f, premultiplied);
        }
        turnVertices(command, vertices, 4);
        batch_.addFan(state, vertices, 4);
    }
}

void GLRenderer::drawParticles(const RenderCommand& command, const Viewport& viewport, float dt)
{
    const ParticleEmitter* emitter = capture_.emitterOf(command.node);
    const GLTexture* texture = textures_.textureFor(command.texturePath);
    // Leaving here also skips the step below, so an emitter without a usable texture does not
    // advance in this frame.
    if (!emitter || !texture)
        return;
    const BatchState state = stateFor(command, *texture, viewport);
    const bool premultiplied = command.blend.source == blend::One;
    // The simulation moves on here, as part of drawing: each particles command steps its emitter
    // by dt and draws the particles it gets back.
    for (const Particle& particle : particles_.step(*emitter, dt)) {
        // The particle is a square around its position: size 8 at (100, 50) covers x 96 to 104 and
        // y 46 to 54.
        const float half = particle.size() / 2;
        const Point& center = particle.position;
        const Point corners[4] = {{center.x - half, center.y - half}, {center.x + half, center.y - half},
                                  {center.x + half, center.y + half}, {center.x - half, center.y + half}};
        const float u[4] = {0, 1, 1, 0};
        // The whole texture is shown, whatever the command's texture rect. The bottom corners take
        // v = 1 because rows normally run from the top.
        const float v[4] = {1, 1, 0, 0};
        BatchVertex vertices[4];
        for (int corner = 0; corner < 4; ++corner) {
            vertices[corner].x = corners[corner].x;
            vertices[corner].y = corners[corner].y;
            vertices[corner].u = u[corner];
            vertices[corner].v = texture->rowsFromBottom ? 1 - v[corner] : v[corner];
            setColor(vertices[corner], Color3B(), particle.alpha(), premultiplied);
        }
        turnVertices(command, vertices, 4);
        batch_.addFan(state, vertices, 4);
    }
}

} // namespace eng
