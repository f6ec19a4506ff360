/*
 * Wraps a cairo image surface and its context in one movable owner, and reads the pixels back.
 * Drawing goes through the context, while the alpha queries flush the surface and then read its
 * memory directly. copy() and thumbnail() paint this image into a new canvas and leave this one's
 * pixels alone. A moved-from canvas holds null handles, so it may only be destroyed or assigned
 * to.
 */
#include "draw/Canvas.h"

#include <algorithm>
#include <cstdint>

Canvas::Canvas(int width, int height) : w(std::max(1, width)), h(std::max(1, height)) {
    image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    context = cairo_create(image);
}

Canvas::~Canvas() {
    release();
}

Canvas::Canvas(Canvas&& other) noexcept : image(other.image), context(other.context), w(other.w), h(other.h) {
    other.image = nullptr;
    other.context = nullptr;
}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    // Self-assignment must skip this, because release() would destroy the very handles about to be
    // taken over.
    if (this != &other) {
        release();
        image = other.image;
        context = other.context;
        w = other.w;
        h = other.h;
        other.image = nullptr;
        other.context = nullptr;
    }
    return *this;
}

void Canvas::release() {
    if (context) {
        cairo_destroy(context);
    }
    if (image) {
        cairo_surface_destroy(image);
    }
    // Nulling both handles makes a second release() do nothing.
    context = nullptr;
    image = nullptr;
}

Canvas Canvas::copy() const {
    Canvas result(w, h);
    cairo_set_source_surface(result.cr(), image, 0, 0);
    // SOURCE replaces the target pixels, alpha included, instead of blending. OVER is cairo's
    // default and is put back for later drawing.
    cairo_set_operator(result.cr(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(result.cr());
    cairo_set_operator(result.cr(), CAIRO_OPERATOR_OVER);
    return result;
}

Canvas Canvas::thumbnail(int maxSide) const {
    double scale = std::min(1.0, double(maxSide) / std::max(w, h));
    // Adding 0.5 rounds to the nearest pixel: 800x400 with maxSide 200 gives scale 0.25 and
    // 200x100. A side that rounds to 0 becomes 1 in the constructor.
    Canvas result(int(w * scale + 0.5), int(h * scale + 0.5));
    cairo_t* c = result.cr();
    cairo_save(c);
    cairo_scale(c, scale, scale);
    cairo_set_source_surface(c, image, 0, 0);
    cairo_paint(c);
    cairo_restore(c);
    return result;
}

int Canvas::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) {
        return 0;
    }
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    // ARGB32 pixels are native-endian 32-bit words with alpha in the top byte, so 0x80000000
    // yields 128. Rows are stride bytes apart.
    uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
    return int(pixel >> 24);
}

Canvas::Box Canvas::opaqueBox(int minAlpha) const {
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    int left = w;
    int top = h;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            if (int(row[x] >> 24) >= minAlpha) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    // Both edges are inclusive, hence the + 1: a single match at (3, 5) gives {3, 5, 1, 1}. right
    // stays -1 when nothing matched.
    return right < 0 ? Box{} : Box{left, top, right - left + 1, bottom - top + 1};
}
