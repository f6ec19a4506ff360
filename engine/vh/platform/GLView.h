#pragma once

#include <string>

#include "vh/base/Ref.h"
#include "vh/base/Types.h"
#include "vh/platform/ResolutionPolicy.h"

struct SDL_Window;

namespace vh {

// The view: the frame (a window, or an off-screen size in headless runs) in pixels, and the design
// resolution in design units laid over it. Under FIXED_WIDTH and FIXED_HEIGHT the whole frame is visible,
// so the visible rectangle is (0, 0, design size) and the window size in design units equals it.
// The frame is the size the scenes are laid out for; it is fixed when the window opens. Its shape is kept
// between MIN_ASPECT (4:3) and MAX_ASPECT (the 2560x1080 shape): a window narrower (portrait) or wider
// than that is laid out at the nearest of the two, the largest such frame that fits, and shown with bars,
// so a portrait window shows a smaller, whole landscape game. Resizing the
// window or going fullscreen later changes only the window size: the frame is drawn whole into the
// largest rectangle of its aspect that fits (the viewport), with bars where the aspects differ, so nothing
// moves and nothing is cut.
class GLView : public Ref {
  public:
    // Narrowest and widest frame shapes (width / height) the game is laid out for.
    static constexpr float MIN_ASPECT = 4.0f / 3.0f;
    static constexpr float MAX_ASPECT = 2560.0f / 1080.0f;
    // The frame laid out for a window of `window` pixels: the window itself when its shape is within
    // MIN_ASPECT..MAX_ASPECT, else the largest frame of the nearest of the two that fits (whole pixels).
    static Size supportedFrame(const Size& window);

    // Opens an SDL window of rect.size * zoom pixels (SDL video must be initialised); the frame size is
    // rect.size (kept to the supported shapes). With `fullscreen` the window covers the desktop and the
    // frame is laid out for the desktop size.
    // Null and a "GLVIEW:" log line when the window cannot be opened.
    static GLView* createWithRect(const std::string& title, const Rect& rect, float zoom = 1.0f,
                                  bool fullscreen = false);
    // A view without a window of w x h pixels; the frame is supportedFrame of that.
    static GLView* createHeadless(int width, int height);
    ~GLView() override;

    // Sets the design resolution (design units) and the policy that fits it to the frame.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design resolution after the policy: under FIXED_WIDTH on a 1280x720 frame with 1024x768
    // requested this is 1024x576.
    Size getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // Frame size in pixels (without zoom).
    Size getFrameSize() const { return _frameSize; }
    // Changes the window size (a headless test, or before the first scene is laid out), lays the frame
    // out for it (supportedFrame) and refits the design resolution.
    void setFrameSize(float width, float height);
    float getFrameZoomFactor() const { return _zoom; }
    // The visible part of the design area: its size, its origin and both as a rectangle.
    Size getVisibleSize() const { return _designSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Rect getVisibleRect() const { return {getVisibleOrigin(), getVisibleSize()}; }
    // Pixels per design unit along x and y.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Window pixel (origin top left, y down, zoom included) to design units (origin bottom left, y up).
    Vec2 convertToDesign(const Vec2& pixel) const;
    // Design units to output pixels (origin top left, y down, zoom included): the root transform of drawing.
    AffineTransform getDesignToPixelTransform() const;

    // The window's drawable size in pixels (headless: the frame times the zoom until told otherwise).
    Size getWindowSize() const { return _windowSize; }
    // The window now has this size in pixels (a resize or fullscreen event); the layout stays.
    void setWindowSize(float width, float height);
    // Where the frame is shown inside the window, pixels from the top left; the rest are bars.
    Rect getViewportRect() const;
    // The window size to remember: the current size while windowed, the last windowed size while
    // fullscreen.
    Size getWindowedSize() const { return _windowedSize; }

    // Fills the desktop with the window (SDL's desktop fullscreen), or goes back to the windowed size.
    // Nothing in headless runs.
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const { return _fullscreen; }

    // The SDL window, or null in headless runs.
    SDL_Window* getWindow() const { return _window; }
    bool isHeadless() const { return _window == nullptr; }
    // Sets the window title (nothing in headless runs).
    void setTitle(const std::string& title);
    // Shows the picture file `path` (found through the search paths) as the window's icon; false with a
    // log line when it cannot be read. Nothing, and true, in headless runs.
    bool setWindowIcon(const std::string& path);

  private:
    GLView() = default;
    void refit();

    SDL_Window* _window = nullptr;  // owning
    Size _frameSize;
    Size _windowSize;    // pixels
    Size _windowedSize;  // pixels; the last size while not fullscreen
    bool _fullscreen = false;
    float _zoom = 1.0f;
    Size _requestedDesignSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::EXACT_FIT;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
};

}  // namespace vh
