#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "vh/render/PixelBox.h"
#include "vh/render/Renderer.h"
#include "vh/render/TriangleRasterizer.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace vh {

// The SDL2 backend: textured triangles through SDL_RenderGeometry, colour and opacity in the vertex
// colour, one device call per run of draws with the same texture and blend mode. Either draws into a
// window (accelerated or software) or into an off-screen surface (headless runs and screenshots).
// Software renderers always draw into a surface of their own, everything with `TriangleRasterizer`
// straight into its pixels (several times faster than SDL's triangle rasteriser and blitter): batches of
// triangles (particles, rotated sprites and unrotated quads drawn at their stored size, texel for pixel),
// and each unrotated quad drawn at another size on its own, smoothly filtered (unless SDL's scale quality
// hint says nearest). A software renderer
// stores each texture at the output's scale (never above its own size), resampled once when it is made
// and again when the scale changes, so a sprite drawn at its design size is copied texel for pixel.
// A window renderer draws every frame at the window's size when it was made (the size the scenes are
// laid out for) — an accelerated one into a frame texture, a software one into its surface — and then
// copies it, scaled, into the largest rectangle of that aspect the window holds now, on black bars (a
// software one through the window's own surface). So a resized or fullscreen window shows the whole
// frame in proportion, and the frame can be read back with any renderer, accelerated or not.
class SDLRenderer : public Renderer {
  public:
    // A renderer for `window` (plain link, must outlive the renderer); `software` forces the software
    // renderer, which is also taken when the accelerated one SDL finds rasterises on the CPU (an OpenGL
    // driver such as Mesa's llvmpipe: it costs about twice the CPU). Null with a "RENDERER:" log line
    // when SDL refuses.
    static std::unique_ptr<SDLRenderer> createForWindow(SDL_Window* window, bool software);
    // A software renderer drawing into an off-screen width x height surface. Null with a log line on failure.
    static std::unique_ptr<SDLRenderer> createOffscreen(int width, int height);
    ~SDLRenderer() override;

    void beginFrame(const Color4B& clear) override;
    // A draw with a non-finite vertex, a coordinate beyond 65536 output pixels, a texture coordinate
    // beyond 1024 or an index past the vertices is dropped whole (SDL's rasteriser would crash on it);
    // the first drop logs one warning.
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, BlendMode blend = BlendMode::ALPHA) override;
    // Draws dropped for broken vertices since the renderer was made.
    long getDroppedDrawCount() const { return _droppedDraws; }
    void endFrame() override;
    // The last frame at the frame's size (window renderers read their frame texture); false with a log
    // line when SDL cannot read it.
    bool readPixels(Image& out) override;
    Texture2D* createTexture(const Image& image) override;
    TextureScale getTextureScale() const override { return {_textureScaleX, _textureScaleY}; }
    Texture2D* createScaledTexture(const Image& stored, int width, int height) override;
    // The frame's size in pixels: what drawing targets (for a window, not the window's current size).
    Size getOutputSize() const override;
    // Software renderers store textures at this scale, capped at 1 (a larger output scales them on
    // drawing, as before); live textures are resampled from the pixels they hold, so one made smaller
    // and then larger again is softer. Accelerated renderers keep every picture at its own size.
    void setOutputScale(float scaleX, float scaleY) override;

    // The window as presented, bars included, at the window's size (software window renderers only:
    // accelerated ones cannot read a presented picture back); false with a log line otherwise.
    bool readWindowPixels(Image& out);
    // Shows the last frame again, fitted to the window's current size (after a resize or an expose while
    // nothing is drawn); nothing for off-screen renderers.
    void presentAgain();

  protected:
    void destroyTextureHandle(void* handle) override;
    // Draws the pending batch, then clips to `clip` rounded to whole pixels.
    void applyClipRect(const Rect* clip) override;

  private:
    // `surface` (owned) makes it a software renderer drawing into it; `window` (plain link) shows it.
    SDLRenderer(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window);
    void flush();
    // The pending batch through SDL_RenderGeometry (accelerated renderers).
    void drawBatch(SDL_Texture* sdlTexture);
    // Software renderers: a rasteriser drawing into the surface within the clip, after what SDL has
    // queued (the frame's clear).
    TriangleRasterizer surfaceRasterizer();
    // Software renderers: `out` lends the stored pixels of `texture` until its SDL texture is unlocked;
    // false with a log line when SDL refuses.
    bool lockStoredPixels(Texture2D* texture, PixelView& out);
    // The pending batch drawn straight into the surface by our own rasteriser (software renderers).
    void rasterizeBatch();
    // The unrotated, single-colour quad `v` showing `texture` at another size than it is stored,
    // smoothly filtered, straight into the surface (software renderers).
    void drawSmoothly(Texture2D* texture, const Vertex* v, BlendMode blend);
    // True when `texture` is filtered when scaled (SDL's scale quality hint was "1" or "2" when it was
    // made, as the game sets it), false for nearest texels.
    static bool isSmooth(Texture2D* texture);
    // True when the unrotated, single-colour quad `v` shows its texture's stored pixels one to one (or
    // no texture): the rasteriser copies it texel for pixel.
    bool drawsOneToOne(Texture2D* texture, const Vertex* v) const;
    // The stored pixels of `texture` that such a quad shows on `dst` (output pixels).
    static SDL_Rect sourcePixels(Texture2D* texture, const Vertex* v, const SDL_Rect& dst);
    // Clips the device to `clip` (output pixels) or not at all, without drawing what is queued.
    void setDeviceClip(const Rect* clip);
    // Copies the frame texture into the window's viewport on black bars and presents it.
    void presentFrame();
    // Software windows: copies the surface into the window's own surface, fitted on black bars, and
    // shows it.
    void presentSurface();
    // Copies the surface, smoothly scaled, onto `dst` of the window's surface `shown`.
    void stretchFrameInto(SDL_Surface* shown, SDL_Rect& dst);
    // The largest rectangle of the frame's aspect inside a windowW x windowH window, centred.
    SDL_Rect viewportIn(int windowW, int windowH) const;
    // A texture of `width` x `height` design units holding `picture` (RGBA) resampled to storedW x
    // storedH; null with a log line when SDL refuses.
    Texture2D* upload(const Image& picture, int width, int height, int storedW, int storedH);
    // Software only: a texture of `picture`'s size holding it, converted straight into the texture's
    // pixels (no copy of the picture besides the texture itself); null with a log line when SDL refuses.
    SDL_Texture* uploadConverted(const Image& picture);
    // A texture holding `pixels` (w x h device pixels, rows `pitch` bytes apart) resampled to storedW x
    // storedH; null with a log line when SDL refuses.
    SDL_Texture* uploadPixels(const uint8_t* pixels, int w, int h, int pitch, int storedW, int storedH);
    // Stores `texture` again at the current texture scale, from the pixels it holds.
    void rescaleTexture(Texture2D* texture);

    SDL_Renderer* _renderer;        // owning
    SDL_Surface* _surface;          // owning; the software renderer's target, or null
    bool _software;                 // SDL's software renderer: frames can be read back, quads are blitted
    SDL_Window* _window = nullptr;  // plain link; a software window shows the surface in it, or null
    SDL_Surface* _frameAsShown = nullptr;  // owning; the surface's pixels read in the window's layout when
                                           // stretched into it, or null
    long _droppedDraws = 0;                // draws refused for broken vertices
    float _textureScaleX = 1.0f;  // software only: stored pixels per design unit of textures, at most 1
    float _textureScaleY = 1.0f;
    SDL_Texture* _frame = nullptr;  // owning; window renderers: the render target of every frame, or null
    int _frameW = 0;                // the frame's size, pixels
    int _frameH = 0;
    std::optional<PixelBox> _deviceClip;  // the clip the device draws with (output pixels), if any
    Texture2D* _batchTexture = nullptr;   // plain link to the texture of the pending batch
    BlendMode _batchBlend = BlendMode::ALPHA;
    std::vector<Vertex> _batchVertices;  // reused every frame
    std::vector<int> _batchIndices;      // reused every frame
};

}  // namespace vh
