#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "GlyphRasterizer.h"
#include "SheetPacker.h"

// The flat looks the interface pictures are painted in. Every screen's pictures are a table
// of these, so one painter draws them all alike.
enum class PictureLook {
    Panel,       // rounded frame with a border
    Button,      // rounded, bordered, with a sheen along the top
    TopCaptionButton, // a button whose caption stands in its upper third, over a cost below
    RoundButton, // a disc with a rim and a sheen
    Badge,       // a small disc with a darker rim
    Shadow,      // a plain ellipse, for shadows under figures
    Bar,         // a bar with fully rounded ends
    Card,        // a bordered card with an inset face
    Star,        // a five-pointed star filling the square
    Ring,        // a ring a third of the radius wide
    Rays,        // twelve soft rays fading outwards
    Line,        // a plain rectangle: rules, separators, bars' fills
    Title,       // a dark translucent strip; its caption takes the picture's colour
    Highlight,   // a translucent rounded glow for pressed or chosen cells
    TopShade,    // a shade along the top edge fading out downwards, clear below it
};

// One picture the game names: its size in design pixels, look, colour and caption.
struct Picture {
    const char* name;
    int width;
    int height;
    PictureLook look;
    Rgba colour;
    const char* caption;
};

Canvas paintPicture(GlyphRasterizer& rasterizer, const Picture& picture);
// Paints each picture of the table into the sheet under its name.
void addPictures(GlyphRasterizer& rasterizer, SheetPacker& sheet, const std::vector<Picture>& pictures);
