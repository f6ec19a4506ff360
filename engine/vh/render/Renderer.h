#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "vh/base/Types.h"
#include "vh/render/BlendMode.h"
#include "vh/render/Vertex.h"

namespace vh {

class Image;
class Texture2D;

// The drawing backend. A frame is `beginFrame`, any number of `drawTriangles`, `endFrame` (present).
// Consecutive draws with the same texture and blend mode are sent to the device as one batch.
// Draws may be limited to a clip rectangle; clips nest, each inside the one before.
// Textures made by a renderer are detached (they draw nothing) when the renderer is destroyed.
class Renderer {
  public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual ~Renderer();

    // Starts a frame cleared to `clear`.
    virtual void beginFrame(const Color4B& clear) = 0;
    // False for a backend that draws nothing: callers may then pass null `vertices` and `indices` (with
    // the counts they would have drawn), so a draw still counts as a batch without its geometry being
    // worked out.
    virtual bool buildsVertices() const { return true; }
    // Queues indexed triangles; `texture` may be null for flat colour. `indices` index `vertices`.
    virtual void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount,
                               const uint16_t* indices, int indexCount,
                               BlendMode blend = BlendMode::ALPHA) = 0;
    // Flushes the last batch and presents the frame.
    virtual void endFrame() = 0;
    // Copies the last presented frame into `out`; false when this backend cannot read back.
    virtual bool readPixels(Image& out) = 0;
    // Uploads `image` into a new texture (auto-released); null with a log line on failure.
    virtual Texture2D* createTexture(const Image& image) = 0;
    // False for a backend that never reads a texture's pixels: the texture cache then reads an image
    // file's header alone and makes the texture with `createTextureOfSize`.
    virtual bool needsPixels() const { return true; }
    // A texture of `width` x `height` pixels without a picture (auto-released), for a backend whose
    // `needsPixels` is false; null with a log line from any other backend.
    virtual Texture2D* createTextureOfSize(int width, int height);
    // Output size in pixels.
    virtual Size getOutputSize() const = 0;
    // Output pixels per design unit along x and y. A backend that blits stored pixels may keep its
    // textures at this scale (live ones are rescaled); the default ignores it.
    virtual void setOutputScale(float /*scaleX*/, float /*scaleY*/) {}
    // Device draw calls (batches) sent during the last frame.
    int getLastFrameBatchCount() const { return _lastFrameBatches; }

    // Limits the following draws to `pixels` (output pixels, y down) within the clip in force; what is
    // already queued is drawn unclipped first. Each push is undone by one `popClipRect`.
    void pushClipRect(const Rect& pixels);
    // Restores the clip in force before the matching push; without one it logs and changes nothing.
    void popClipRect();
    // The clip in force (output pixels), or null when draws may cover the whole output.
    const Rect* getClipRect() const { return _clips.empty() ? nullptr : &_clips.back(); }

    // Called by a texture that is being deleted: frees its handle.
    void forgetTexture(Texture2D* texture);

  protected:
    // Makes a texture object owned by this renderer with the backend `handle` (may be null): `width` x
    // `height` design units stored in `pixelsWide` x `pixelsHigh` pixels (0: the same).
    Texture2D* makeTexture(int width, int height, void* handle, int pixelsWide = 0, int pixelsHigh = 0);
    // Gives a live texture a new backend `handle` storing it in `pixelsWide` x `pixelsHigh` pixels; the
    // old handle is freed.
    void replaceTextureHandle(Texture2D* texture, void* handle, int pixelsWide, int pixelsHigh);
    const std::unordered_set<Texture2D*>& getLiveTextures() const { return _textures; }
    // Frees every live texture's handle and detaches it; derived destructors call this first.
    void detachAllTextures();
    // Frees one backend handle (never null).
    virtual void destroyTextureHandle(void* handle) = 0;
    // Called when the clip in force changed to `clip` (null: none); a backend draws what it has queued
    // under the old clip before applying the new one. The default ignores clips.
    virtual void applyClipRect(const Rect* clip);

    int _frameBatches = 0;
    int _lastFrameBatches = 0;

  private:
    std::unordered_set<Texture2D*> _textures;  // plain links to live textures made here
    std::vector<Rect> _clips;  // nested clips, innermost last; each lies inside the one before
};

}  // namespace vh
