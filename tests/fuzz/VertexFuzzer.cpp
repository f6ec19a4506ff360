// The renderer's vertex path: arbitrary vertices and indices into SDL's software rasteriser, textured
// and flat, as quads (the blit path) and as triangle lists.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "vh/render/Image.h"
#include "vh/render/SDLRenderer.h"
#include "vh/render/Texture2D.h"

namespace {

// Both live for the whole process and are reused by each input, so an input has to close its frame
// and pop its clip rectangle before it returns.
std::unique_ptr<vh::SDLRenderer> renderer;
vh::Texture2D* texture = nullptr;  // retained

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    renderer = vh::SDLRenderer::createOffscreen(128, 96);
    vh::Image picture;
    picture.initWithColor(8, 8, vh::Color4B(200, 100, 50, 255));
    texture = renderer->createTexture(picture);
    texture->retain();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const uint8_t flags = data[0];
    // The second byte asks for 1 to 16 vertices (200 gives 200 % 16 + 1 = 9), cut down to the
    // whole vertices that the remaining bytes can fill.
    const size_t vertexCount = std::min<size_t>(data[1] % 16 + 1, (size - 2) / sizeof(vh::Vertex));
    if (vertexCount == 0) {
        return 0;
    }
    std::vector<vh::Vertex> vertices(vertexCount);
    // Copied rather than cast, because the fuzzer's bytes need not be aligned for a Vertex.
    std::memcpy(vertices.data(), data + 2, vertexCount * sizeof(vh::Vertex));
    const uint8_t* rest = data + 2 + vertexCount * sizeof(vh::Vertex);
    const size_t restSize = size - 2 - vertexCount * sizeof(vh::Vertex);
    std::vector<uint16_t> indices;
    if (flags & 1) {
        indices = {0, 1, 2, 2, 1, 3};  // the quad layout the blitter takes
    } else {
        // Each index is two bytes, low byte first (2, 1 gives 258); an odd last byte is dropped
        // and 48 indices is the limit. Values are not held below vertexCount, so the renderer also
        // meets indices past the vertices.
        for (size_t i = 0; i + 1 < restSize && indices.size() < 48; i += 2) {
            indices.push_back(static_cast<uint16_t>(rest[i] | (rest[i + 1] << 8)));
        }
    }
    if (indices.empty()) {
        return 0;
    }
    renderer->beginFrame(vh::Color4B::BLACK);
    if (flags & 4) {
        renderer->pushClipRect(vh::Rect(10, 10, 60, 40));
    }
    // The flag bits combine freely: 11 is 8 + 2 + 1, a textured quad blended additively with no
    // clip.
    renderer->drawTriangles((flags & 2) ? texture : nullptr, vertices.data(), static_cast<int>(vertexCount),
                            indices.data(), static_cast<int>(indices.size()),
                            (flags & 8) ? vh::BlendMode::ADDITIVE : vh::BlendMode::ALPHA);
    if (flags & 4) {
        renderer->popClipRect();
    }
    renderer->endFrame();
    return 0;
}
