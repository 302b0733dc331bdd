/*
 * Turns a picture description into a painted canvas: first the look fills the shape, then the
 * caption, if there is one, is drawn over it. Simple looks are built from the canvas's own panels,
 * ellipses and rectangles, while stars, rings, rays and top shades are computed pixel by pixel.
 * addPictures runs a whole table through this and hands each canvas to the sheet under the
 * picture's name. Nothing is kept between pictures, so an entry's result depends only on its own
 * fields and the rasterizer.
 */
#include "PicturePainter.h"

#include <algorithm>
#include <cmath>

namespace {

const float Pi = 3.14159265f;
const Rgba White{255, 255, 255, 255};
const Rgba Sheen{255, 255, 255, 50};

// Works in polar form: for each pixel it finds how far the star reaches in that direction and
// fills the pixel if it lies nearer the centre.
void fillStar(Canvas& canvas, int size, Rgba colour)
{
    const float centre = size / 2.0f;
    const float inner = centre * 0.45f;
    const float sector = 2 * Pi / 5;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Inside when the distance stays under the star's edge at that angle.
            const float dx = x + 0.5f - centre;
            // Flipped so that up is positive; with atan2(dx, dy) the angle then starts at the top,
            // which puts one point of the star upright.
            const float dy = centre - (y + 0.5f);
            // Adding a full turn keeps the fmod argument from going negative. The phase is 0 at a
            // point, and the fold on the next line makes it peak at 0.5 in the notch between two
            // points.
            float phase = std::fmod(std::atan2(dx, dy) + 2 * Pi, sector) / sector;
            phase = phase > 0.5f ? 1 - phase : phase;
            // The edge runs from the full radius at a point to the inner radius in a notch. For
            // size 60 these are 30 and 13.5, so at phase 0.25 the edge lies at 21.75.
            if (std::hypot(dx, dy) <= centre + (inner - centre) * phase * 2)
                canvas.blendPixel(x, y, colour);
        }
}

void fillRing(Canvas& canvas, int size, Rgba colour)
{
    const float centre = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's middle, hence the 0.5, which keeps the ring symmetrical.
            // For size 60 it fills distances from 20 to 30.
            const float distance = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
            if (distance <= centre && distance >= centre * 2 / 3)
                canvas.blendPixel(x, y, colour);
        }
}

void fillRays(Canvas& canvas, int size, Rgba colour)
{
    const float centre = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - centre;
            const float dy = y + 0.5f - centre;
            const float distance = std::hypot(dx, dy);
            // The cosine peaks twelve times in a turn, one ray each; the 0.3 threshold leaves each
            // ray about 12 of its 30 degrees. Strength falls from 255 at the centre to 0 at the
            // rim.
            if (distance <= centre && std::cos(std::atan2(dy, dx) * 12) > 0.3f)
                canvas.blendPixel(x, y, colour, static_cast<int>(255 * (1 - distance / centre)));
        }
}

// How far a top shade reaches down before it has faded out.
const int TopShadeDepth = 16;

// With depth 16 the strength is 255 in row 0, 127 in row 8 and 15 in row 15. A depth of 0 skips
// the loop, so nothing is divided by it.
void fillTopShade(Canvas& canvas, int width, int depth, Rgba colour)
{
    for (int y = 0; y < depth; ++y)
        for (int x = 0; x < width; ++x)
            canvas.blendPixel(x, y, colour, 255 * (depth - y) / depth);
}

void paintLook(Canvas& canvas, const Picture& picture)
{
    const int w = picture.width;
    const int h = picture.height;
    const Rgba colour = picture.colour;
    switch (picture.look) {
    // The corner radius is capped at a third of the shorter side, so a small frame keeps straight
    // edges: 24 high gives 8, 40 high gives the full 12.
    case PictureLook::Panel: canvas.fillPanel(0, 0, w, h, std::min(12, std::min(w, h) / 3), colour, 2); break;
    case PictureLook::Button:
    case PictureLook::TopCaptionButton:
        canvas.fillPanel(0, 0, w, h, h / 3, colour, 3);
        // The sheen is inset by the corner radius to stay between the rounded corners. A 170 by 52
        // button has radius 17 and a sheen 136 wide; the max stops a narrow button from giving a
        // negative width.
        canvas.fillRect(h / 3, 5, std::max(0, w - 2 * (h / 3)), h / 4, Sheen);
        break;
    case PictureLook::RoundButton:
        canvas.fillEllipse(0, 0, w, h, colour.darker(40));
        canvas.fillEllipse(4, 4, w - 8, h - 8, colour);
        canvas.fillEllipse(w / 5, 6, w * 3 / 5, h / 4, Rgba{255, 255, 255, 60});
        break;
    case PictureLook::Badge:
        canvas.fillEllipse(0, 0, w, h, colour.darker(40));
        // The rim grows with the size: 4 units at 56, 2 at 24.
        canvas.fillEllipse(w / 16 + 1, h / 16 + 1, w - 2 * (w / 16 + 1), h - 2 * (h / 16 + 1), colour);
        break;
    case PictureLook::Shadow: canvas.fillEllipse(0, 0, w, h, colour); break;
    case PictureLook::Bar: canvas.fillPanel(0, 0, w, h, h / 2, colour, 1); break;
    case PictureLook::Card:
        canvas.fillPanel(0, 0, w, h, 8, colour, 3);
        canvas.fillPanel(6, 6, w - 12, h - 12, 6, colour.darker(12), 1);
        break;
    // Stars, rings and rays fill a square of the shorter side from the top left corner, so they
    // are centred only in a square picture.
    case PictureLook::Star: fillStar(canvas, std::min(w, h), colour); break;
    case PictureLook::Ring: fillRing(canvas, std::min(w, h), colour); break;
    case PictureLook::Rays: fillRays(canvas, std::min(w, h), colour); break;
    case PictureLook::Line: canvas.fillRect(0, 0, w, h, colour); break;
    case PictureLook::Title: canvas.fillPanel(0, 0, w, h, h / 3, Rgba{20, 20, 20, 165}, 1); break;
    // The table's alpha is replaced by a fixed 120 here; only its red, green and blue count.
    case PictureLook::Highlight: canvas.fillPanel(0, 0, w, h, 12, Rgba{colour.r, colour.g, colour.b, 120}, 3); break;
    case PictureLook::TopShade: fillTopShade(canvas, w, std::min(h, TopShadeDepth), colour); break;
    }
}

// The caption fits the picture's width as well as its height; a title's fills its strip.
void drawCaption(GlyphRasterizer& rasterizer, Canvas& canvas, const Picture& picture)
{
    const int w = picture.width;
    const int h = picture.height;
    const bool title = picture.look == PictureLook::Title;
    // Counts decoded characters, not bytes, since one Chinese character takes three bytes in
    // UTF-8. The minimum of 1 keeps the division below valid.
    const int characters = std::max<int>(1, static_cast<int>(GlyphRasterizer::decodeUtf8(picture.caption).size()));
    // A 150 by 36 title with four characters gets min(24, 40, 35) = 24. The floor of 10 wins over
    // the width, so a very long caption can still run past the sides.
    const int size = std::max(10, std::min({title ? h * 2 / 3 : h * 2 / 5, 40, (w - 8) / characters}));
    const Rgba text = title ? picture.colour : White;
    if (picture.look == PictureLook::TopCaptionButton)
        rasterizer.drawCentred(canvas, picture.caption, w / 2, h / 4, std::max(10, size * 2 / 3), text);
    else
        rasterizer.drawCentred(canvas, picture.caption, w / 2, h / 2, size, text);
}

} // namespace

Canvas paintPicture(GlyphRasterizer& rasterizer, const Picture& picture)
{
    Canvas canvas(picture.width, picture.height);
    paintLook(canvas, picture);
    // A null caption and an empty one both mean no text.
    if (picture.caption && picture.caption[0])
        drawCaption(rasterizer, canvas, picture);
    return canvas;
}

void addPictures(GlyphRasterizer& rasterizer, SheetPacker& sheet, const std::vector<Picture>& pictures)
{
    for (const Picture& picture : pictures)
        sheet.add(picture.name, paintPicture(rasterizer, picture));
}
