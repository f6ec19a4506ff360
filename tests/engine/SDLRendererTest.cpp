/*
 * Draws into a small off-screen SDL renderer and checks the resulting pixels, batch counts and
 * dropped draws. A test usually opens a frame with beginFrame(), sends triangles directly or
 * through square(), closes it with endFrame() and then copies the picture out with readPixels().
 * Coordinates are pixels with y pointing down. The tests cover batching, mirroring, tinting,
 * transparency, clipping, refusal of broken input and the life of textures after their renderer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "vh/render/Image.h"
#include "vh/render/SDLRenderer.h"
#include "vh/render/Texture2D.h"

namespace vh {
namespace {

// An off-screen 64x64 software renderer and two white 4x4 textures.
class SDLRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer = SDLRenderer::createOffscreen(64, 64);
        ASSERT_NE(renderer, nullptr);
        Image white;
        // White leaves a vertex colour unchanged when the two are multiplied, so pixels show the
        // colour that was sent.
        white.initWithColor(4, 4, Color4B::WHITE);
        first = renderer->createTexture(white);
        second = renderer->createTexture(white);
        // The fixture holds its own references, so both textures stay valid until TearDown even
        // when a test destroys the renderer first.
        first->retain();
        second->retain();
    }
    void TearDown() override {
        first->release();
        second->release();
    }

    // A square of `size` pixels at (x, y) in one colour.
    void square(Texture2D* texture, float x, float y, float size, Color4B color,
                BlendMode blend = BlendMode::ALPHA) {
        // Corners run bottom left, bottom right, top left, top right; the two triangles share the
        // diagonal between corners 1 and 2.
        static const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
        const Vertex corners[4] = {{x, y + size, color, 0, 1},
                                   {x + size, y + size, color, 1, 1},
                                   {x, y, color, 0, 0},
                                   {x + size, y, color, 1, 0}};
        renderer->drawTriangles(texture, corners, 4, indices, 6, blend);
    }

    std::unique_ptr<SDLRenderer> renderer;
    Texture2D* first = nullptr;
    Texture2D* second = nullptr;
};

TEST_F(SDLRendererTest, ConsecutiveTrianglesOfOneTextureAndBlendShareABatch) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, BlendMode>> draws;  // texture 0 / 1, blend
        int batches;
    };
    // Only neighbouring draws merge. In "alternating" the third draw uses the first texture again
    // but cannot join the first batch, because that would change the order of painting.
    const Case cases[] = {
        {"same texture", {{0, BlendMode::ALPHA}, {0, BlendMode::ALPHA}, {0, BlendMode::ALPHA}}, 1},
        {"alternating", {{0, BlendMode::ALPHA}, {1, BlendMode::ALPHA}, {0, BlendMode::ALPHA}}, 3},
        {"runs",
         {{0, BlendMode::ALPHA}, {0, BlendMode::ALPHA}, {1, BlendMode::ALPHA}, {1, BlendMode::ALPHA}},
         2},
        {"blend change", {{0, BlendMode::ALPHA}, {0, BlendMode::ADDITIVE}}, 2},
    };
    static const uint16_t indices[3] = {0, 1, 2};
    const Vertex corners[3] = {
        {0, 0, Color4B::WHITE, 0, 0}, {8, 0, Color4B::WHITE, 1, 0}, {0, 8, Color4B::WHITE, 0, 1}};
    for (const Case& c : cases) {
        renderer->beginFrame(Color4B::BLACK);
        for (const auto& [which, blend] : c.draws) {
            renderer->drawTriangles(which == 0 ? first : second, corners, 3, indices, 3, blend);
        }
        renderer->endFrame();
        // Read after endFrame(), when the last run of triangles has been counted as well.
        EXPECT_EQ(renderer->getLastFrameBatchCount(), c.batches) << c.name;
    }
}

TEST_F(SDLRendererTest, MirroredQuadsShowTheMirroredPicture) {
    // 2x2 picture: red, green on the top row; blue, white below.
    const uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    Image picture;
    picture.initWithRawData(pixels, 2, 2);
    Texture2D* texture = renderer->createTexture(picture);
    struct Case {
        const char* name;
        bool mirrorX, mirrorY;
        Color4B topLeft;
    };
    const Case cases[] = {{"upright", false, false, Color4B(255, 0, 0, 255)},
                          {"mirrored x", true, false, Color4B(0, 255, 0, 255)},
                          {"mirrored y", false, true, Color4B(0, 0, 255, 255)},
                          {"both", true, true, Color4B(255, 255, 255, 255)}};
    for (const Case& c : cases) {
        // Mirroring swaps the texture coordinates and leaves the corners in place. For "mirrored
        // x", l is 1 and r is 0, so the top left corner takes the top right texel, green.
        float l = c.mirrorX ? 1.0f : 0.0f, r = 1 - l, t = c.mirrorY ? 1.0f : 0.0f, b = 1 - t;
        static const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
        // Corners bottom left, bottom right, top left, top right, as sprites send them.
        const Vertex corners[4] = {{0, 16, Color4B::WHITE, l, b},
                                   {16, 16, Color4B::WHITE, r, b},
                                   {0, 0, Color4B::WHITE, l, t},
                                   {16, 0, Color4B::WHITE, r, t}};
        renderer->beginFrame(Color4B::BLACK);
        renderer->drawTriangles(texture, corners, 4, indices, 6);
        renderer->endFrame();
        Image frame;
        ASSERT_TRUE(renderer->readPixels(frame));
        // Each texel covers 8x8 pixels of the 16-pixel square, so (2, 2) lies well inside the top
        // left one.
        EXPECT_EQ(frame.getPixel(2, 2), c.topLeft) << c.name;
    }
}

TEST_F(SDLRendererTest, VertexColourTintsAndFadesTheTexture) {
    renderer->beginFrame(Color4B::BLACK);
    square(first, 0, 0, 16, Color4B(255, 0, 0, 255));
    square(first, 32, 0, 16, Color4B(0, 255, 0, 128));
    // A null texture means plain vertex colour.
    square(nullptr, 0, 32, 16, Color4B(0, 0, 255, 255));
    renderer->endFrame();
    Image frame;
    ASSERT_TRUE(renderer->readPixels(frame));
    EXPECT_EQ(frame.getPixel(8, 8), Color4B(255, 0, 0, 255));
    Color4B faded = frame.getPixel(40, 8);
    EXPECT_EQ(faded.r, 0);
    // Half-transparent green over black gives 255 * 128 / 255 = 128; the margin of 2 allows for
    // rounding in the blend.
    EXPECT_NEAR(faded.g, 128, 2);
    EXPECT_EQ(frame.getPixel(8, 40), Color4B(0, 0, 255, 255));
    EXPECT_EQ(frame.getPixel(60, 60), Color4B(0, 0, 0, 255));
}

TEST_F(SDLRendererTest, ScaledPicturesKeepTheirTransparency) {
    // 2x2 picture: transparent top left, white elsewhere; drawn 8 times larger over blue, after an
    // opaque picture drawn larger still.
    const uint8_t pixels[16] = {0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    Image picture;
    picture.initWithRawData(pixels, 2, 2);
    Texture2D* texture = renderer->createTexture(picture);
    const Color4B blue(0, 0, 255, 255);
    renderer->beginFrame(blue);
    // This opaque draw comes first on purpose of order: if its opacity carried over to the next
    // picture, (4, 4) would no longer show the blue behind it.
    square(first, 0, 32, 32, Color4B::WHITE);
    square(texture, 0, 0, 16, Color4B::WHITE);
    renderer->endFrame();
    Image frame;
    ASSERT_TRUE(renderer->readPixels(frame));
    EXPECT_EQ(frame.getPixel(4, 4), blue);
    EXPECT_EQ(frame.getPixel(12, 4), Color4B::WHITE);
    EXPECT_EQ(frame.getPixel(4, 12), Color4B::WHITE);
    // This point lies outside both squares and shows the background.
    EXPECT_EQ(frame.getPixel(20, 20), blue);
}

TEST_F(SDLRendererTest, ClipsLimitBlittedQuadsAndTrianglesAlike) {
    struct Case {
        const char* name;
        std::vector<Rect> clips;  // pushed in order
        std::vector<std::pair<int, int>> drawn;
        std::vector<std::pair<int, int>> untouched;
    };
    // Clip edges round to the nearest pixel: 7.6 becomes 8 and 7.6 + 16 = 23.6 becomes 24, so
    // columns 8 to 23 are drawn. The nested pair overlaps in 24..39. The disjoint pair leaves an
    // empty clip, which must hide everything and not count as no clip at all.
    const Case cases[] = {
        {"one", {Rect(8, 8, 16, 16)}, {{8, 8}, {23, 23}}, {{7, 8}, {8, 24}, {40, 40}}},
        {"nested",
         {Rect(8, 8, 32, 32), Rect(24, 24, 32, 32)},
         {{24, 24}, {39, 39}},
         {{23, 30}, {40, 40}, {10, 10}}},
        {"disjoint", {Rect(0, 0, 8, 8), Rect(32, 32, 8, 8)}, {}, {{4, 4}, {36, 36}}},
        {"fractional edges", {Rect(7.6f, 8.4f, 16, 16)}, {{8, 8}, {23, 23}}, {{7, 8}, {24, 24}}},
    };
    // The blitter takes the upright quad, the triangle rasteriser the same square as two loose triangles.
    static const uint16_t looseIndices[6] = {0, 1, 2, 3, 4, 5};
    // Six separate corners and no shared indices, so the draw does not have the shape of a quad,
    // though it covers the same 64x64 pixels.
    const Vertex loose[6] = {{0, 0, Color4B::WHITE, 0, 0},   {64, 0, Color4B::WHITE, 1, 0},
                             {0, 64, Color4B::WHITE, 0, 1},  {64, 0, Color4B::WHITE, 1, 0},
                             {64, 64, Color4B::WHITE, 1, 1}, {0, 64, Color4B::WHITE, 0, 1}};
    for (const Case& c : cases) {
        // Both paths are held to the same pixels, so a clip that rounds differently in one of them
        // fails here.
        for (bool blitted : {true, false}) {
            renderer->beginFrame(Color4B::BLACK);
            for (const Rect& clip : c.clips) {
                renderer->pushClipRect(clip);
            }
            if (blitted) {
                square(first, 0, 0, 64, Color4B::WHITE);
            } else {
                renderer->drawTriangles(first, loose, 6, looseIndices, 6);
            }
            // One pop for each push, so that the red square is drawn with no clip in force and the
            // next case starts with an empty stack.
            for (size_t i = 0; i < c.clips.size(); ++i) {
                renderer->popClipRect();
            }
            square(nullptr, 60, 60, 4, Color4B(255, 0, 0, 255));  // after the pops: unclipped
            renderer->endFrame();
            Image frame;
            ASSERT_TRUE(renderer->readPixels(frame));
            const std::string name = std::string(c.name) + (blitted ? ", blitted" : ", triangles");
            for (auto [x, y] : c.drawn) {
                EXPECT_EQ(frame.getPixel(x, y), Color4B::WHITE) << name << " at " << x << "," << y;
            }
            for (auto [x, y] : c.untouched) {
                EXPECT_EQ(frame.getPixel(x, y), Color4B::BLACK) << name << " at " << x << "," << y;
            }
            EXPECT_EQ(frame.getPixel(62, 62), Color4B(255, 0, 0, 255)) << name;
        }
    }
}

TEST_F(SDLRendererTest, BrokenVerticesAreDroppedAndTheRestIsDrawn) {
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    // A rotated quad (not axis-aligned, so it goes to the rasteriser) with one corner spoilt.
    struct Case {
        const char* name;
        int corner;
        float x, y, u, v;
    };
    // Each row replaces one corner and spoils a single value of it; the other values match the
    // sound quad below. Finite values count as broken too when they are extremely large.
    const Case cases[] = {
        {"nan u", 1, 40, 20, nan, 0},       {"nan v", 2, 20, 40, 0, nan},
        {"nan x", 0, nan, 10, 0, 1},        {"infinite y", 3, 50, inf, 1, 0},
        {"x far left", 0, -1e9f, 10, 0, 1}, {"y far down", 3, 50, 1e9f, 1, 0},
        {"huge u", 1, 40, 20, 1e9f, 0},     {"huge negative v", 2, 20, 40, 0, -1e12f},
    };
    static const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    // Declared outside the loop because the renderer's count runs on across frames: two draws for
    // each of the eight cases make 16 at the end.
    long dropped = 0;
    for (const Case& c : cases) {
        Vertex quad[4] = {{30, 10, Color4B::WHITE, 0, 1},
                          {40, 20, Color4B::WHITE, 1, 1},
                          {20, 40, Color4B::WHITE, 0, 0},
                          {30, 50, Color4B::WHITE, 1, 0}};
        quad[c.corner] = Vertex{c.x, c.y, Color4B::WHITE, c.u, c.v};
        renderer->beginFrame(Color4B::BLACK);
        // The cast gives both list entries one type, without which the loop would not compile. Bad
        // texture coordinates drop the draw even when there is no texture to read.
        for (Texture2D* texture : {first, static_cast<Texture2D*>(nullptr)}) {
            renderer->drawTriangles(texture, quad, 4, indices, 6);
            ++dropped;
        }
        square(nullptr, 2, 2, 4, Color4B(0, 255, 0, 255));  // a good draw after the broken ones
        renderer->endFrame();
        Image frame;
        ASSERT_TRUE(renderer->readPixels(frame));
        // The middle of the quad, on the diagonal shared by its triangles. With corner 0 spoilt
        // the triangle 2, 1, 3 is still sound, yet it must not appear either: a draw is refused as
        // a whole.
        EXPECT_EQ(frame.getPixel(30, 30), Color4B::BLACK) << c.name;
        EXPECT_EQ(frame.getPixel(3, 3), Color4B(0, 255, 0, 255)) << c.name;
        EXPECT_EQ(renderer->getDroppedDrawCount(), dropped) << c.name;
    }
}

TEST_F(SDLRendererTest, IndicesPastTheVerticesDropTheDraw) {
    // With three corners the valid indices are 0 to 2, so 7 would read past the array. The draw is
    // counted as dropped and opens no batch.
    const uint16_t indices[3] = {0, 1, 7};
    const Vertex corners[3] = {
        {0, 0, Color4B::WHITE, 0, 0}, {8, 0, Color4B::WHITE, 1, 0}, {0, 8, Color4B::WHITE, 0, 1}};
    renderer->beginFrame(Color4B::BLACK);
    renderer->drawTriangles(nullptr, corners, 3, indices, 3);
    renderer->endFrame();
    EXPECT_EQ(renderer->getDroppedDrawCount(), 1);
    EXPECT_EQ(renderer->getLastFrameBatchCount(), 0);
}

TEST_F(SDLRendererTest, TexturesOutliveTheirRendererSafely) {
    // Destroying the renderer clears the link and the backend handle in its textures, while the
    // size remains readable. TearDown can then release them without reaching for a renderer that
    // is gone.
    renderer.reset();
    EXPECT_EQ(first->getRenderer(), nullptr);
    EXPECT_EQ(first->getBackendHandle(), nullptr);
    EXPECT_EQ(first->getContentSize(), Size(4, 4));
}

}  // namespace
}  // namespace vh
