#pragma once

#include "vh/render/BlendMode.h"
#include "vh/render/PixelBox.h"
#include "vh/render/PixelView.h"
#include "vh/render/Vertex.h"

namespace vh {

// Draws textured, coloured triangles straight into 32-bit pixels: the software renderer's sprites and
// particles. A pixel belongs to a triangle when its centre
// lies inside (on a shared edge, to the triangle on its top or left side, so two triangles of a quad never
// both draw it). The texture is read at the nearest pixel to the interpolated coordinate, multiplied by the
// interpolated vertex colour, and blended over the target by `BlendMode` (see `SpanBlender`): no
// divisions per pixel, a few multiplications. A sprite drawn larger or smaller than its stored picture
// is drawn smoothly instead (`drawSmoothQuad`).
class TriangleRasterizer {
  public:
    // Draws into `target`, nothing outside `clip` (itself cut to the target).
    TriangleRasterizer(const PixelView& target, const PixelBox& clip);

    // The triangles `indices` (three per triangle) pick from `vertices` (output pixels; u and v as
    // fractions of the texture), showing `texture` (null: the vertex colour alone). Indices must name
    // vertices; the caller checks them.
    void draw(const PixelView* texture, const Vertex* vertices, const int* indices, int indexCount,
              BlendMode blend) const;
    // The upright quad `corners` (four: 0-1 one edge, 2-3 the opposite one; unrotated, one colour, an
    // upright or mirrored part of the picture) showing `texture` smoothly: each pixel mixes the four texels
    // around its centre by their distance (bilinear, weights in 128ths, down first, then across, each
    // mix truncated), tinted and blended as `draw` does. It never reads texels outside the part the quad
    // shows, so a frame of a sheet takes nothing from its neighbours; pixels past the outermost texel
    // centres show the edge texels. A texture without pixels draws nothing.
    void drawSmoothQuad(const PixelView& texture, const Vertex* corners, BlendMode blend) const;

  private:
    // True when the six indices make the two triangles of an unrotated quad of one colour showing an
    // upright (or mirrored) part of the texture, laid out as sprites and particles are: corners k .. k+3,
    // triangles (k, k+1, k+2) and (k+2, k+1, k+3), k and k+1 one edge.
    static bool isUprightQuad(const Vertex* vertices, const int* six);
    // True when the `count` texel columns a one-to-one row reads from `uAtFirst` on (texels, at the first
    // pixel's centre; backwards unless `forward`) all lie in a picture `textureWidth` wide; the first
    // column goes to `firstColumn`.
    static bool columnsFit(int textureWidth, float uAtFirst, bool forward, int count, int& firstColumn);
    // The pixels the two triangles of the upright quad `v` cover, cut to the clip (possibly empty).
    PixelBox uprightQuadPixels(const Vertex* v) const;
    // Such a quad, corners `v`, row by row without edge tests: the same pixels its triangles cover. A
    // picture drawn at its stored size is copied texel by texel along each row.
    void drawUprightQuad(const PixelView* texture, const Vertex* v, BlendMode blend) const;
    // `texture` is null or has pixels.
    void drawTriangle(const PixelView* texture, const Vertex& a, const Vertex& b, const Vertex& c,
                      BlendMode blend) const;

    // Row `y` of the target.
    uint32_t* targetRow(int y) const;

    PixelView _target;
    PixelBox _clip;
};

}  // namespace vh
