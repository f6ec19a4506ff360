#pragma once

#include <optional>
#include <vector>

#include "vh/render/Image.h"
#include "vh/render/Renderer.h"
#include "vh/render/Texture2D.h"

namespace vh::test {

// A renderer that draws nothing and remembers every call of the current frame, so tests can check what
// was drawn, in which order, with which colour, where and under which clip (output pixels).
class RecordingRenderer : public Renderer {
  public:
    struct Draw {
        Texture2D* texture;  // plain link, valid during the test
        std::vector<Vertex> vertices;
        BlendMode blend;
        std::optional<Rect> clip;  // the clip in force, if any
    };

    void beginFrame(const Color4B&) override {
        draws.clear();
        clipChanges.clear();
        ++frames;
    }
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const uint16_t*, int,
                       BlendMode blend = BlendMode::ALPHA) override {
        draws.push_back(
            {texture, std::vector<Vertex>(vertices, vertices + vertexCount), blend, currentClip()});
    }
    void endFrame() override { ++presented; }
    bool readPixels(Image&) override { return false; }
    Texture2D* createTexture(const Image& image) override {
        return image.isEmpty() ? nullptr : makeTexture(image.getWidth(), image.getHeight(), nullptr);
    }
    Size getOutputSize() const override { return {1024, 768}; }

    std::vector<Draw> draws;  // of the latest frame
    std::vector<std::optional<Rect>>
        clipChanges;  // of the latest frame: each new clip in force, none = lifted
    int frames = 0;
    int presented = 0;

  protected:
    void destroyTextureHandle(void*) override {}
    void applyClipRect(const Rect*) override { clipChanges.push_back(currentClip()); }

  private:
    std::optional<Rect> currentClip() const {
        const Rect* clip = getClipRect();
        return clip ? std::optional<Rect>(*clip) : std::nullopt;
    }
};

}  // namespace vh::test
