#include "vh/render/SDLRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vh/base/Letterbox.h"
#include "vh/base/Log.h"
#include "vh/render/AreaResampler.h"
#include "vh/render/Image.h"
#include "vh/render/Texture2D.h"
#include "vh/render/TriangleRasterizer.h"

namespace vh {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must be laid out like SDL_Vertex");
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color),
              "Vertex must be laid out like SDL_Vertex");
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord),
              "Vertex must be laid out like SDL_Vertex");

namespace {

// SDL's software blitters have their fast paths for this layout.
constexpr Uint32 kDevicePixelFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_BlendMode toSDL(BlendMode blend) {
    switch (blend) {
        case BlendMode::ALPHA:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::ADDITIVE:
            return SDL_BLENDMODE_ADD;
    }
    return SDL_BLENDMODE_BLEND;
}

// Output pixels beyond which a vertex is taken as broken: the output is a few thousand pixels wide, and
// SDL's software rasteriser overflows its fixed-point edges on coordinates near 1e9.
constexpr float kMaxCoordinate = 65536.0f;
// Texture coordinates beyond this many repeats of the picture are broken (they scale by the texture
// size inside SDL).
constexpr float kMaxTextureCoordinate = 1024.0f;

bool inRange(float value, float limit) {
    return std::isfinite(value) && std::fabs(value) <= limit;
}

// True when every vertex is finite and within the limits and every index names a vertex.
bool isDrawable(const Vertex* vertices, int vertexCount, const uint16_t* indices, int indexCount) {
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        if (!inRange(v.x, kMaxCoordinate) || !inRange(v.y, kMaxCoordinate) ||
            !inRange(v.u, kMaxTextureCoordinate) || !inRange(v.v, kMaxTextureCoordinate)) {
            return false;
        }
    }
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] >= vertexCount) {
            return false;
        }
    }
    return true;
}

// The quad layout of sprites and colour layers: corners 0-1 one edge, 2-3 the opposite edge,
// triangles (0, 1, 2) and (2, 1, 3).
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

// True for an unrotated quad of one colour showing an upright (or mirrored) part of its picture:
// what SDL's blitter can draw.
bool isBlittableQuad(const Vertex* v, int vertexCount, const uint16_t* indices, int indexCount) {
    if (vertexCount != 4 || indexCount != 6 || std::memcmp(indices, kQuadIndices, sizeof kQuadIndices) != 0) {
        return false;
    }
    bool rectangle = v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[2].x && v[1].x == v[3].x;
    bool uprightUV = v[0].u == v[2].u && v[1].u == v[3].u && v[0].v == v[1].v && v[2].v == v[3].v;
    bool oneColour = std::memcmp(&v[0].color, &v[1].color, sizeof(Color4B)) == 0 &&
                     std::memcmp(&v[0].color, &v[2].color, sizeof(Color4B)) == 0 &&
                     std::memcmp(&v[0].color, &v[3].color, sizeof(Color4B)) == 0;
    return rectangle && uprightUV && oneColour;
}

// Names of OpenGL drivers that rasterise on the CPU, as their GL_RENDERER string shows them (Mesa's
// llvmpipe, softpipe and swrast, Windows' GDI fallback).
constexpr const char* kCpuRasterisers[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer",
                                           "GDI Generic"};
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// The name of the CPU rasteriser behind `renderer`, or "" when it draws on a GPU (or cannot tell).
std::string softwareRasteriserOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) {
        return "";
    }
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        return info.name;
    }
    if (std::strncmp(info.name, "opengl", 6) != 0) {
        return "";  // Direct3D and Metal drivers are taken at their word
    }
    // SDL's GL renderers leave their context current once created.
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) {
        return "";
    }
    for (const char* cpu : kCpuRasterisers) {
        if (std::strstr(name, cpu)) {
            return name;
        }
    }
    return "";
}

// The pixels an axis-aligned quad covers: rounded edges take exactly those whose centres lie inside.
SDL_Rect drawnPixels(const Vertex* v) {
    const int left = static_cast<int>(std::lround(std::min(v[0].x, v[1].x)));
    const int top = static_cast<int>(std::lround(std::min(v[0].y, v[2].y)));
    return {left, top, static_cast<int>(std::lround(std::max(v[0].x, v[1].x))) - left,
            static_cast<int>(std::lround(std::max(v[0].y, v[2].y))) - top};
}

// Moves `src` (a part of a picture stored resampled) to the size of `dst` when they differ by one
// pixel, the rounding of their edges: the picture then blits 1:1 a pixel's fraction off instead of
// being resampled again. The moved part stays inside the stored w x h pixels.
void fitToDrawnSize(SDL_Rect& src, const SDL_Rect& dst, int w, int h) {
    if (std::abs(src.w - dst.w) > 1 || std::abs(src.h - dst.h) > 1 || dst.w > w || dst.h > h) {
        return;
    }
    src.w = dst.w;
    src.h = dst.h;
    src.x = std::min(src.x, w - src.w);
    src.y = std::min(src.y, h - src.h);
}

// The pixels whose centres lie inside `clip` (output pixels).
SDL_Rect pixelsInside(const Rect& clip) {
    const int left = static_cast<int>(std::lround(clip.getMinX()));
    const int top = static_cast<int>(std::lround(clip.getMinY()));
    return {left, top, static_cast<int>(std::lround(clip.getMaxX())) - left,
            static_cast<int>(std::lround(clip.getMaxY())) - top};
}

}  // namespace

std::unique_ptr<SDLRenderer> SDLRenderer::createForWindow(SDL_Window* window, bool software) {
    if (!software) {
        SDL_Renderer* renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        const std::string rasteriser = renderer ? softwareRasteriserOf(renderer) : "";
        if (renderer && rasteriser.empty()) {
            return std::unique_ptr<SDLRenderer>(new SDLRenderer(renderer, nullptr, nullptr));
        }
        if (renderer) {
            // A GPU driver emulated on the CPU costs about twice what our own rasteriser does.
            log("RENDERER: the accelerated renderer draws on the CPU (%s); using software",
                rasteriser.c_str());
            SDL_DestroyRenderer(renderer);
        } else {
            logWarn("RENDERER: no accelerated renderer (%s); using software", SDL_GetError());
        }
    }
    // The window's own pixels, not a texture SDL would show through an OpenGL renderer of its own (on a
    // CPU rasteriser that costs more than all our drawing).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (!shown) {
        logError("RENDERER: cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SDLRenderer> renderer = createOffscreen(shown->w, shown->h);
    if (renderer) {
        renderer->_window = window;
    }
    return renderer;
}

std::unique_ptr<SDLRenderer> SDLRenderer::createOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kDevicePixelFormat);
    if (!surface) {
        logError("RENDERER: cannot create a %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        logError("RENDERER: cannot create a software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SDLRenderer>(new SDLRenderer(renderer, surface, nullptr));
}

SDLRenderer::SDLRenderer(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window)
    : _renderer(renderer), _surface(surface), _software(surface != nullptr), _window(window) {
    _batchVertices.reserve(4096);
    _batchIndices.reserve(6144);
    SDL_GetRendererOutputSize(_renderer, &_frameW, &_frameH);
    if (!_surface) {
        _frame = SDL_CreateTexture(_renderer, kDevicePixelFormat, SDL_TEXTUREACCESS_TARGET, _frameW, _frameH);
        if (_frame) {
            SDL_SetTextureBlendMode(_frame, SDL_BLENDMODE_NONE);
        } else {
            logWarn("RENDERER: no frame texture (%s); a resized window stretches the picture",
                    SDL_GetError());
        }
    }
}

SDLRenderer::~SDLRenderer() {
    detachAllTextures();
    if (_frame) {
        SDL_DestroyTexture(_frame);
    }
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_frameAsShown);
    if (_surface) {
        SDL_FreeSurface(_surface);
    }
}

void SDLRenderer::beginFrame(const Color4B& clear) {
    _frameBatches = 0;
    _batchVertices.clear();
    _batchIndices.clear();
    _batchTexture = nullptr;
    if (_frame) {
        SDL_SetRenderTarget(_renderer, _frame);
    }
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_renderer);
}

void SDLRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                                const uint16_t* indices, int indexCount, BlendMode blend) {
    if (vertexCount <= 0 || indexCount <= 0 || !vertices || !indices) {
        return;
    }
    if (!isDrawable(vertices, vertexCount, indices, indexCount)) {
        // One line for the first: a broken transform repeats every frame.
        if (_droppedDraws++ == 0) {
            logWarn(
                "RENDERER: dropped a draw with non-finite or out-of-range vertices (later ones are counted)");
        }
        return;
    }
    // A texture whose renderer is gone (or another renderer's) has nothing to show here.
    if (texture && (texture->getRenderer() != this || !texture->getBackendHandle())) {
        return;
    }
    // Software: an axis-aligned quad drawn at its stored size goes with the triangles; a scaled one is
    // drawn on its own, smoothly filtered, unless SDL's scale quality hint asked for nearest texels
    // when the texture was made. Both go straight into the surface.
    if (_software && texture && isBlittableQuad(vertices, vertexCount, indices, indexCount) &&
        !drawsOneToOne(texture, vertices) && isSmooth(texture)) {
        flush();
        drawSmoothly(texture, vertices, blend);
        return;
    }
    if (!_batchIndices.empty() && (texture != _batchTexture || blend != _batchBlend)) {
        flush();
    }
    _batchTexture = texture;
    _batchBlend = blend;
    int base = static_cast<int>(_batchVertices.size());
    _batchVertices.insert(_batchVertices.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) {
        _batchIndices.push_back(base + indices[i]);
    }
}

void SDLRenderer::flush() {
    if (_batchIndices.empty()) {
        return;
    }
    SDL_Texture* sdlTexture =
        _batchTexture ? static_cast<SDL_Texture*>(_batchTexture->getBackendHandle()) : nullptr;
    if (_software) {
        rasterizeBatch();
    } else {
        drawBatch(sdlTexture);
    }
    ++_frameBatches;
    _batchVertices.clear();
    _batchIndices.clear();
}

void SDLRenderer::drawBatch(SDL_Texture* sdlTexture) {
    if (sdlTexture) {
        SDL_SetTextureBlendMode(sdlTexture, toSDL(_batchBlend));
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, toSDL(_batchBlend));
    }
    SDL_RenderGeometry(_renderer, sdlTexture, reinterpret_cast<const SDL_Vertex*>(_batchVertices.data()),
                       static_cast<int>(_batchVertices.size()), _batchIndices.data(),
                       static_cast<int>(_batchIndices.size()));
}

TriangleRasterizer SDLRenderer::surfaceRasterizer() {
    SDL_RenderFlush(_renderer);  // what SDL has queued lies below what is drawn now
    const PixelBox box = _deviceClip.value_or(PixelBox{0, 0, _surface->w, _surface->h});
    return {{static_cast<uint32_t*>(_surface->pixels), _surface->w, _surface->h, _surface->pitch}, box};
}

bool SDLRenderer::lockStoredPixels(Texture2D* texture, PixelView& out) {
    // Software textures are streaming: locking one lends its stored pixels, as they are.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(static_cast<SDL_Texture*>(texture->getBackendHandle()), nullptr, &pixels, &pitch) !=
        0) {
        logError("RENDERER: cannot read a texture to draw it: %s", SDL_GetError());
        return false;
    }
    out = {static_cast<uint32_t*>(pixels), texture->getPixelsWide(), texture->getPixelsHigh(), pitch};
    return true;
}

void SDLRenderer::rasterizeBatch() {
    const TriangleRasterizer rasterizer = surfaceRasterizer();
    const int indexCount = static_cast<int>(_batchIndices.size());
    if (!_batchTexture) {
        rasterizer.draw(nullptr, _batchVertices.data(), _batchIndices.data(), indexCount, _batchBlend);
        return;
    }
    PixelView picture;
    if (!lockStoredPixels(_batchTexture, picture)) {
        return;
    }
    rasterizer.draw(&picture, _batchVertices.data(), _batchIndices.data(), indexCount, _batchBlend);
    SDL_UnlockTexture(static_cast<SDL_Texture*>(_batchTexture->getBackendHandle()));
}

void SDLRenderer::drawSmoothly(Texture2D* texture, const Vertex* v, BlendMode blend) {
    ++_frameBatches;
    PixelView picture;
    if (!lockStoredPixels(texture, picture)) {
        return;
    }
    surfaceRasterizer().drawSmoothQuad(picture, v, blend);
    SDL_UnlockTexture(static_cast<SDL_Texture*>(texture->getBackendHandle()));
}

bool SDLRenderer::isSmooth(Texture2D* texture) {
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(static_cast<SDL_Texture*>(texture->getBackendHandle()), &mode);
    return mode != SDL_ScaleModeNearest;
}

bool SDLRenderer::drawsOneToOne(Texture2D* texture, const Vertex* v) const {
    if (!texture) {
        return true;  // a flat colour has no texels to filter
    }
    const SDL_Rect dst = drawnPixels(v);
    const SDL_Rect src = sourcePixels(texture, v, dst);
    return src.w == dst.w && src.h == dst.h;
}

SDL_Rect SDLRenderer::sourcePixels(Texture2D* texture, const Vertex* v, const SDL_Rect& dst) {
    // Texture coordinates of the screen's left and top edges; reversed ones mean a mirrored picture.
    const bool leftFirst = v[0].x <= v[1].x;
    const bool topFirst = v[2].y <= v[0].y;
    const float leftU = leftFirst ? v[0].u : v[1].u;
    const float rightU = leftFirst ? v[1].u : v[0].u;
    const float topV = topFirst ? v[2].v : v[0].v;
    const float bottomV = topFirst ? v[0].v : v[2].v;
    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());
    SDL_Rect src{static_cast<int>(std::lround(std::min(leftU, rightU) * texW)),
                 static_cast<int>(std::lround(std::min(topV, bottomV) * texH)),
                 static_cast<int>(std::lround(std::fabs(rightU - leftU) * texW)),
                 static_cast<int>(std::lround(std::fabs(bottomV - topV) * texH))};
    const bool resampled = texture->getPixelsWide() != static_cast<int>(texture->getContentSize().width) ||
                           texture->getPixelsHigh() != static_cast<int>(texture->getContentSize().height);
    if (resampled) {
        fitToDrawnSize(src, dst, texture->getPixelsWide(), texture->getPixelsHigh());
    }
    return src;
}

void SDLRenderer::endFrame() {
    flush();
    _batchTexture = nullptr;
    _lastFrameBatches = _frameBatches;
    if (_frame) {
        presentFrame();  // presents once, from the window's own target
        return;
    }
    SDL_RenderPresent(_renderer);  // a software renderer draws what it has queued into its surface
    if (_window) {
        presentSurface();
    }
}

void SDLRenderer::presentFrame() {
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    int windowW = 0;
    int windowH = 0;
    SDL_GetRendererOutputSize(_renderer, &windowW, &windowH);
    const SDL_Rect dst = viewportIn(windowW, windowH);
    SDL_RenderCopy(_renderer, _frame, nullptr, &dst);
    SDL_RenderPresent(_renderer);
}

SDL_Rect SDLRenderer::viewportIn(int windowW, int windowH) const {
    Rect viewport = letterboxRect(Size(static_cast<float>(_frameW), static_cast<float>(_frameH)),
                                  Size(static_cast<float>(windowW), static_cast<float>(windowH)));
    return {static_cast<int>(viewport.origin.x), static_cast<int>(viewport.origin.y),
            static_cast<int>(viewport.size.width), static_cast<int>(viewport.size.height)};
}

void SDLRenderer::presentSurface() {
    SDL_Surface* shown = SDL_GetWindowSurface(_window);  // a new one after each resize
    if (!shown) {
        logError("RENDERER: the window has no surface to show the frame: %s", SDL_GetError());
        return;
    }
    SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
    SDL_Rect dst = viewportIn(shown->w, shown->h);
    SDL_SetSurfaceBlendMode(_surface, SDL_BLENDMODE_NONE);
    if (dst.w == _frameW && dst.h == _frameH) {
        SDL_BlitSurface(_surface, nullptr, shown, &dst);
    } else {
        stretchFrameInto(shown, dst);
    }
    SDL_UpdateWindowSurface(_window);
}

void SDLRenderer::stretchFrameInto(SDL_Surface* shown, SDL_Rect& dst) {
    // Smooth scaling wants the same layout on both sides; a window without alpha stores the colour
    // bytes where the frame does, so the frame is read as the window's format.
    const Uint32 format = shown->format->format;
    if (format != kDevicePixelFormat && format != SDL_PIXELFORMAT_RGB888) {
        SDL_BlitScaled(_surface, nullptr, shown, &dst);
        return;
    }
    // Made once per window format, not every frame: a frame allocates nothing.
    if (!_frameAsShown || _frameAsShown->format->format != format) {
        SDL_FreeSurface(_frameAsShown);
        _frameAsShown = SDL_CreateRGBSurfaceWithFormatFrom(_surface->pixels, _frameW, _frameH, 32,
                                                           _surface->pitch, format);
    }
    if (!_frameAsShown || SDL_SoftStretchLinear(_frameAsShown, nullptr, shown, &dst) != 0) {
        SDL_BlitScaled(_surface, nullptr, shown, &dst);
    }
}

void SDLRenderer::presentAgain() {
    if (_frame) {
        presentFrame();
    } else if (_window) {
        presentSurface();
    }
}

namespace {

// Reads the renderer's current target, w x h pixels, into out.
bool readTarget(SDL_Renderer* renderer, int w, int h, Image& out) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
        logError("RENDERER: reading the frame failed: %s", SDL_GetError());
        return false;
    }
    return out.initWithRawData(pixels.data(), w, h);
}

}  // namespace

bool SDLRenderer::readPixels(Image& out) {
    if (!_frame) {
        if (!_software) {
            logError("RENDERER: this renderer cannot read its frame back; use the software renderer");
            return false;
        }
        return readTarget(_renderer, _frameW, _frameH, out);
    }
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, _frame);
    bool read = readTarget(_renderer, _frameW, _frameH, out);
    SDL_SetRenderTarget(_renderer, target);
    return read;
}

bool SDLRenderer::readWindowPixels(Image& out) {
    SDL_Surface* shown = _window ? SDL_GetWindowSurface(_window) : nullptr;
    if (!shown) {
        logError("RENDERER: only a software window renderer can read the presented window back");
        return false;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(shown->w) * shown->h * 4);
    if (SDL_ConvertPixels(shown->w, shown->h, shown->format->format, shown->pixels, shown->pitch,
                          SDL_PIXELFORMAT_RGBA32, pixels.data(), shown->w * 4) != 0) {
        logError("RENDERER: reading the window failed: %s", SDL_GetError());
        return false;
    }
    return out.initWithRawData(pixels.data(), shown->w, shown->h);
}

Texture2D* SDLRenderer::createTexture(const Image& image) {
    if (image.isEmpty()) {
        logError("RENDERER: cannot make a texture of an empty image");
        return nullptr;
    }
    const TextureScale scale = getTextureScale();
    const int w = image.getWidth();
    const int h = image.getHeight();
    return upload(image, w, h, scale.storedWidth(w), scale.storedHeight(h));
}

Texture2D* SDLRenderer::createScaledTexture(const Image& stored, int width, int height) {
    if (!isStoredAtCurrentScale(stored, width, height)) {
        return nullptr;
    }
    return upload(stored, width, height, stored.getWidth(), stored.getHeight());
}

Texture2D* SDLRenderer::upload(const Image& picture, int width, int height, int storedW, int storedH) {
    const int w = picture.getWidth();
    const int h = picture.getHeight();
    SDL_Texture* texture = nullptr;
    if (_software && storedW == w && storedH == h) {
        texture = uploadConverted(picture);
    } else {
        // Resampling treats the colour bytes alike whatever their order, so converting first or after
        // (as a loader thread's scaled picture is) stores the same pixels.
        std::vector<uint8_t> converted(static_cast<size_t>(w) * h * 4);
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, picture.getData().data(), w * 4, kDevicePixelFormat,
                          converted.data(), w * 4);
        texture = uploadPixels(converted.data(), w, h, w * 4, storedW, storedH);
    }
    if (!texture) {
        return nullptr;
    }
    return makeTexture(width, height, texture, storedW, storedH);
}

SDL_Texture* SDLRenderer::uploadConverted(const Image& picture) {
    const int w = picture.getWidth();
    const int h = picture.getHeight();
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, kDevicePixelFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture) {
        logError("RENDERER: cannot create a %dx%d texture: %s", w, h, SDL_GetError());
        return nullptr;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        logError("RENDERER: cannot write a %dx%d texture: %s", w, h, SDL_GetError());
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, picture.getData().data(), w * 4, kDevicePixelFormat,
                      pixels, pitch);
    SDL_UnlockTexture(texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* SDLRenderer::uploadPixels(const uint8_t* pixels, int w, int h, int pitch, int storedW,
                                       int storedH) {
    // Software textures are streaming so that a rescale can read them back; SDL's software renderer
    // keeps both kinds in the same surface.
    const int access = _software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* texture = SDL_CreateTexture(_renderer, kDevicePixelFormat, access, storedW, storedH);
    if (!texture) {
        logError("RENDERER: cannot create a %dx%d texture: %s", storedW, storedH, SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t> stored;
    if (storedW != w || storedH != h) {
        AreaResampler::resample(pixels, w, h, pitch, storedW, storedH, stored);
        pixels = stored.data();
        pitch = storedW * 4;
    }
    SDL_UpdateTexture(texture, nullptr, pixels, pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void SDLRenderer::setOutputScale(float scaleX, float scaleY) {
    if (!_software || !(scaleX > 0) || !(scaleY > 0)) {
        return;
    }
    scaleX = std::min(scaleX, 1.0f);
    scaleY = std::min(scaleY, 1.0f);
    if (scaleX == _textureScaleX && scaleY == _textureScaleY) {
        return;
    }
    flush();
    _batchTexture = nullptr;
    _textureScaleX = scaleX;
    _textureScaleY = scaleY;
    for (Texture2D* texture : getLiveTextures()) {
        rescaleTexture(texture);
    }
}

void SDLRenderer::rescaleTexture(Texture2D* texture) {
    auto* old = static_cast<SDL_Texture*>(texture->getBackendHandle());
    const TextureScale scale = getTextureScale();
    const int storedW = scale.storedWidth(static_cast<int>(texture->getContentSize().width));
    const int storedH = scale.storedHeight(static_cast<int>(texture->getContentSize().height));
    if (!old || (storedW == texture->getPixelsWide() && storedH == texture->getPixelsHigh())) {
        return;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(old, nullptr, &pixels, &pitch) != 0) {
        logError("RENDERER: cannot read a texture back to rescale it: %s", SDL_GetError());
        return;
    }
    SDL_Texture* rescaled = uploadPixels(static_cast<const uint8_t*>(pixels), texture->getPixelsWide(),
                                         texture->getPixelsHigh(), pitch, storedW, storedH);
    SDL_UnlockTexture(old);
    if (rescaled) {
        replaceTextureHandle(texture, rescaled, storedW, storedH);
    }
}

Size SDLRenderer::getOutputSize() const {
    return {static_cast<float>(_frameW), static_cast<float>(_frameH)};
}

void SDLRenderer::destroyTextureHandle(void* handle) {
    SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
}

void SDLRenderer::applyClipRect(const Rect* clip) {
    flush();
    setDeviceClip(clip);
}

void SDLRenderer::setDeviceClip(const Rect* clip) {
    if (!clip) {
        _deviceClip.reset();
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const SDL_Rect pixels = pixelsInside(*clip);
    _deviceClip = PixelBox{pixels.x, pixels.y, pixels.x + pixels.w, pixels.y + pixels.h};
    SDL_RenderSetClipRect(_renderer, &pixels);
}

}  // namespace vh
