#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/ViewTurn.h"

namespace eng {

class Node;

// What a node asks to be drawn, in world space. The headless walk keeps these so tests can
// look at a frame; a GL renderer turns each into draw calls.
struct RenderCommand {
    enum class Kind {
        Quad,         // a textured quad: sprites, 9-slice pieces, tiles, render textures
        Polygon,      // a textured polygon: radial progress; points in `vertices`
        Lines,        // primitives: segments of `vertices` in pairs, or one polyline
        Particles,    // an emitter; headless it only carries its look
        ColorQuad,    // an untextured quad in a colour
    };

    Kind kind = Kind::Quad;
    const Node* node = nullptr;
    // Bottom-left, bottom-right, top-right, top-left of the drawn area in world space.
    std::array<Point, 4> quad;
    // Full key of the texture (its file's full path); empty for untextured commands.
    std::string texturePath;
    // The sprite frame drawn, when the picture came from the frame cache.
    std::string frameName;
    // In texture pixels, y down from the top of the texture.
    Rect textureRect;
    bool textureRotated = false;
    bool flipX = false;
    bool flipY = false;
    Color3B color;
    unsigned char opacity = 255;
    BlendFunc blend;
    // 0 is the engine's standard program for the kind; otherwise ShaderProgram::getProgramId.
    unsigned shaderProgram = 0;
    bool clipped = false;
    Rect clipRect;  // world space, when clipped
    // Set when the node, or the nearest node above it that has a camera, is seen through a
    // turned camera (an orbit action): the renderer draws the points turned in 3D.
    bool turned = false;
    ViewTurn turn;

    // Polygon and line points in world space; `textureCoordinates` gives each polygon
    // point's place in the texture rect, 0 to 1 from the bottom-left.
    std::vector<Point> vertices;
    std::vector<Point> textureCoordinates;
    float lineWidth = 1;
    Color4B lineColor;
    // Lines: true when `vertices` is one polyline closed back to its first point; false when
    // they are independent segments taken in pairs.
    bool closedPolyline = false;
};

} // namespace eng
