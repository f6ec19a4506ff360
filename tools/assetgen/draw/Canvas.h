#pragma once

#include <cairo.h>

// One drawable RGBA image (cairo ARGB32, premultiplied alpha) with its drawing context.
// Move-only; the canvas owns both the surface and the context.
class Canvas {
  public:
    // A fully transparent image of width x height pixels (both at least 1).
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The drawing context; its state (transform, clip, source) is the caller's to restore.
    cairo_t* cr() const { return context; }
    // The pixels; flushed before every read by the writers.
    cairo_surface_t* surface() const { return image; }
    int width() const { return w; }
    int height() const { return h; }

    // A deep copy of the pixels (with a fresh context).
    Canvas copy() const;
    // A copy scaled down so that neither side exceeds maxSide pixels (never scaled up).
    Canvas thumbnail(int maxSide) const;
    // The pixel's alpha, 0..255; 0 outside the image. x from the left, y from the top.
    int alphaAt(int x, int y) const;

    // A rectangle of pixels: left, top, width, height.
    struct Box {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    // The smallest box holding every pixel whose alpha is at least minAlpha (0..255); width 0
    // when there is none.
    Box opaqueBox(int minAlpha) const;

  private:
    void release();

    cairo_surface_t* image = nullptr;
    cairo_t* context = nullptr;
    int w = 0;
    int h = 0;
};
