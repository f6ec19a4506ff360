/*
 * Keeps the window size, the frame size and the design size in step and converts points between
 * them. A change of the frame or of the requested design resolution ends in `refit`, which derives
 * the design size and the two scales that both conversions use. A change of the window size alone
 * needs no refit, because the viewport is worked out anew on each call. SDL calls that act on the
 * window are skipped when there is none, so headless views run the same layout code.
 */
#include "vh/platform/GLView.h"

#include <SDL.h>

#include <cmath>

#include "vh/base/Letterbox.h"
#include "vh/base/Log.h"
#include "vh/platform/FileUtils.h"
#include "vh/render/Image.h"

namespace vh {

// Keeps one side and shortens the other, so the frame never exceeds the window. A 3000x1000 window
// has aspect 3, above MAX_ASPECT, and gets a 2370x1000 frame. An empty window is returned
// unchanged, which also avoids dividing by a zero height.
Size GLView::supportedFrame(const Size& window) {
    if (window.width <= 0 || window.height <= 0) {
        return window;
    }
    const float aspect = window.width / window.height;
    if (aspect < MIN_ASPECT) {
        return Size(window.width, std::floor(window.width / MIN_ASPECT));
    }
    if (aspect > MAX_ASPECT) {
        return Size(std::floor(window.height * MAX_ASPECT), window.height);
    }
    return window;
}

GLView* GLView::createWithRect(const std::string& title, const Rect& rect, float zoom, bool fullscreen) {
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    int w = static_cast<int>(rect.size.width * zoom);
    int h = static_cast<int>(rect.size.height * zoom);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        logError("GLVIEW: cannot open a %dx%d window: %s", w, h, SDL_GetError());
        return nullptr;
    }
    auto* view = new GLView();
    view->_window = window;
    view->_zoom = zoom > 0 ? zoom : 1.0f;
    view->_fullscreen = fullscreen;
    view->_windowedSize = Size(static_cast<float>(w), static_cast<float>(h));
    // SDL opens a desktop fullscreen window at the desktop's size, not the one asked for, so the
    // size is read back. `_windowedSize` was stored before that and still holds the requested size
    // for leaving fullscreen. The division by the zoom turns window pixels into frame pixels.
    if (fullscreen) {
        SDL_GetWindowSize(window, &w, &h);
        view->_frameSize = supportedFrame(Size(w / view->_zoom, h / view->_zoom));
    } else {
        view->_frameSize = supportedFrame(rect.size);
    }
    view->_windowSize = Size(static_cast<float>(w), static_cast<float>(h));
    // Until a design resolution is set, one design unit is one frame pixel and both scales are 1.
    view->_requestedDesignSize = view->_frameSize;
    view->refit();
    view->autorelease();
    return view;
}

GLView* GLView::createHeadless(int width, int height) {
    auto* view = new GLView();
    view->_windowSize = Size(static_cast<float>(width), static_cast<float>(height));
    view->_frameSize = supportedFrame(view->_windowSize);
    view->_windowedSize = view->_windowSize;
    view->_requestedDesignSize = view->_frameSize;
    view->refit();
    view->autorelease();
    return view;
}

GLView::~GLView() {
    if (_window) {
        SDL_DestroyWindow(_window);
    }
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // `refit` divides by the design size, so a zero side must not get through; the former
    // resolution stays in force.
    if (width <= 0 || height <= 0) {
        logError("GLVIEW: design resolution %gx%g refused", width, height);
        return;
    }
    _requestedDesignSize = Size(width, height);
    _policy = policy;
    refit();
}

void GLView::setFrameSize(float width, float height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    // The arguments are frame pixels without zoom. `_windowSize` takes them in full even if the
    // frame is cut to a supported shape, and the difference shows as bars. Only the recorded sizes
    // change; SDL is not asked to resize anything.
    _frameSize = supportedFrame(Size(width, height));
    _windowSize = Size(width * _zoom, height * _zoom);
    if (!_fullscreen) {
        _windowedSize = _windowSize;
    }
    refit();
}

void GLView::setWindowSize(float width, float height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    _windowSize = Size(width, height);
    // In fullscreen the new size is the desktop's, and storing it would lose the size to go back
    // to.
    if (!_fullscreen) {
        _windowedSize = _windowSize;
    }
}

Rect GLView::getViewportRect() const {
    return letterboxRect(Size(_frameSize.width * _zoom, _frameSize.height * _zoom), _windowSize);
}

bool GLView::setWindowIcon(const std::string& path) {
    if (!_window) {
        return true;
    }
    const std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
    // The surface made below points at this image's pixels instead of copying them, so the image
    // must live until the surface is freed.
    Image icon;
    std::string reason;
    if (bytes.empty() || !icon.initWithImageData(bytes.data(), bytes.size(), &reason)) {
        logError("GLVIEW: window icon [%s] cannot be read (%s)", path.c_str(),
                 bytes.empty() ? "not found" : reason.c_str());
        return false;
    }
    // The image's RGBA8 bytes in memory order, whatever the machine's byte order.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(icon.getData().data(), icon.getWidth(), icon.getHeight(), 32,
                                           icon.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logError("GLVIEW: window icon [%s]: %s", path.c_str(), SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(_window, surface);  // SDL copies the pixels
    SDL_FreeSurface(surface);
    return true;
}

void GLView::setFullscreen(bool fullscreen) {
    if (!_window || fullscreen == _fullscreen) {
        return;
    }
    // The flag changes only once SDL has succeeded, so after a failure `isFullscreen` still tells
    // the real state and the switch can be tried again.
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logWarn("GLVIEW: cannot %s fullscreen: %s", fullscreen ? "enter" : "leave", SDL_GetError());
        return;
    }
    _fullscreen = fullscreen;
    if (!fullscreen) {
        SDL_SetWindowSize(_window, static_cast<int>(_windowedSize.width),
                          static_cast<int>(_windowedSize.height));
    }
}

// For a 1280x720 frame and 1024x768 requested, FIXED_HEIGHT gives a design size of about 1365x768
// and 0.9375 for both scales. EXACT_FIT keeps 1024x768, so the scales differ (1.25 and 0.9375) and
// the picture is stretched.
void GLView::refit() {
    if (_frameSize.width <= 0 || _frameSize.height <= 0) {
        return;
    }
    switch (_policy) {
        case ResolutionPolicy::FIXED_WIDTH:
            _designSize = Size(_requestedDesignSize.width,
                               _requestedDesignSize.width * _frameSize.height / _frameSize.width);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            _designSize = Size(_requestedDesignSize.height * _frameSize.width / _frameSize.height,
                               _requestedDesignSize.height);
            break;
        case ResolutionPolicy::EXACT_FIT:
            _designSize = _requestedDesignSize;
            break;
    }
    _scaleX = _frameSize.width / _designSize.width;
    _scaleY = _frameSize.height / _designSize.height;
}

// With a 1280x720 frame, a 1024x576 design size (scale 1.25) and a 2560x1440 window, pixel (640,
// 360) is frame pixel (320, 180) and design point (256, 432). Nothing is clamped: a pixel on a bar
// gives a point outside the design area.
Vec2 GLView::convertToDesign(const Vec2& pixel) const {
    // Window pixels to frame pixels through the viewport, then frame pixels to design units.
    Rect viewport = getViewportRect();
    float fx = (pixel.x - viewport.origin.x) * _frameSize.width / viewport.size.width;
    float fy = (pixel.y - viewport.origin.y) * _frameSize.height / viewport.size.height;
    return {fx / _scaleX, (_frameSize.height - fy) / _scaleY};
}

AffineTransform GLView::getDesignToPixelTransform() const {
    // Flip y: design origin is the bottom left, pixel origin the top left.
    AffineTransform t = AffineTransform::scaling(_scaleX * _zoom, -_scaleY * _zoom);
    // Moves the flipped picture down by the zoomed frame height, so design y 0 lands on the bottom
    // edge and the design height on row 0. The viewport's offset in the window is not included.
    t.ty = _frameSize.height * _zoom;
    return t;
}

void GLView::setTitle(const std::string& title) {
    if (_window) {
        SDL_SetWindowTitle(_window, title.c_str());
    }
}

}  // namespace vh
