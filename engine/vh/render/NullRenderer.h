#pragma once

#include "vh/render/Renderer.h"

namespace vh {

// A renderer that draws nothing: simulation runs and most tests. Textures keep their sizes; each
// `drawTriangles` counts as one batch so draw cost can still be measured; it reads no vertices, so nodes
// need not build them (`buildsVertices` is false).
class NullRenderer : public Renderer {
  public:
    explicit NullRenderer(Size outputSize = Size(1024, 768)) : _outputSize(outputSize) {}
    ~NullRenderer() override;

    bool buildsVertices() const override { return false; }
    void beginFrame(const Color4B& clear) override;
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, BlendMode blend = BlendMode::ALPHA) override;
    void endFrame() override;
    // Always false: nothing is drawn.
    bool readPixels(Image& out) override;
    Texture2D* createTexture(const Image& image) override;
    // False: textures only keep their sizes.
    bool needsPixels() const override { return false; }
    Texture2D* createTextureOfSize(int width, int height) override;
    Size getOutputSize() const override { return _outputSize; }

  protected:
    void destroyTextureHandle(void* handle) override;

  private:
    Size _outputSize;
};

}  // namespace vh
