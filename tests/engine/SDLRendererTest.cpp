/*
 * Draws small scenes through the renderer and compares the pixels, batch counts and dropped-draw
 * counts it reports with known values. Most cases use one fixture, whose off-screen renderer makes
 * two textures that the tests share; a frame runs from beginFrame through drawTriangles to
 * endFrame, and results are read after that. Scaled drawing is instead compared with a picture
 * built by SDL's own surface functions, and the window case counts SDL's memory requests while
 * frames are shown. Quads go out as four corners and six indices, in the order bottom left, bottom
 * right, top left, top right, with y growing downwards.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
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
    // The renderer must exist before the textures, since it creates them. The assertion ends the
    // setup early when there is none, so createTexture is not called through a null pointer.
    void SetUp() override {
        renderer = SDLRenderer::createOffscreen(64, 64);
        ASSERT_NE(renderer, nullptr);
        Image white;
        white.initWithColor(4, 4, Color4B::WHITE);
        first = renderer->createTexture(white);
        second = renderer->createTexture(white);
        // The fixture takes its own reference to both textures, which TearDown gives back.
        // TexturesOutliveTheirRendererSafely relies on it: it destroys the renderer and then goes
        // on using `first`.
        first->retain();
        second->retain();
    }
    // Runs before the fixture's members are destroyed, so the renderer normally still exists when
    // the references are given back; after a test that has reset it, the textures are released
    // without one.
    void TearDown() override {
        first->release();
        second->release();
    }

    // A square of `size` pixels at (x, y) in one colour.
    void square(Texture2D* texture, float x, float y, float size, Color4B color,
                BlendMode blend = BlendMode::ALPHA) {
        // Two triangles, 0-1-2 and 2-1-3, share the diagonal from bottom right to top left and
        // together cover the square without overlapping. An overlap would blend half-transparent
        // colours twice.
        static const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
        // The bottom corners have the larger y and v = 1, so the picture stands upright. A null
        // `texture` gives a square of plain `color`.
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
        // A batch ends when the texture or the blend mode differs from that of the draw before it,
        // so this is one more than the number of such changes.
        int batches;
    };
    // "alternating" needs 3 batches although it uses two textures: merging the first and third
    // draw would move one of them past the second and change what covers what. "runs" changes
    // texture once in four draws, which gives 2.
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
        // The count describes the last finished frame, so it is read after endFrame.
        renderer->endFrame();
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
        // Mirroring swaps the texture coordinates and leaves the corners where they are. With
        // mirrorX, l = 1 and r = 0, so the left edge of the quad shows the right column of the
        // picture and the top left pixel turns from red to green.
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
        // Each texel covers 8 x 8 output pixels, so (2, 2) lies well inside the top left one, away
        // from the borders where a neighbour's colour could mix in.
        EXPECT_EQ(frame.getPixel(2, 2), c.topLeft) << c.name;
    }
}

TEST_F(SDLRendererTest, VertexColourTintsAndFadesTheTexture) {
    renderer->beginFrame(Color4B::BLACK);
    square(first, 0, 0, 16, Color4B(255, 0, 0, 255));
    // White texels times this tint give green at alpha 128. Over black that leaves 255 * 128 / 255
    // = 128 in the green channel, and the check below allows 2 levels for rounding.
    square(first, 32, 0, 16, Color4B(0, 255, 0, 128));
    // Without a texture the vertex colour is the whole colour, so blue must arrive unchanged.
    square(nullptr, 0, 32, 16, Color4B(0, 0, 255, 255));
    renderer->endFrame();
    Image frame;
    ASSERT_TRUE(renderer->readPixels(frame));
    EXPECT_EQ(frame.getPixel(8, 8), Color4B(255, 0, 0, 255));
    Color4B faded = frame.getPixel(40, 8);
    EXPECT_EQ(faded.r, 0);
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
    // The opaque picture goes first so that a blend setting left over from it would show in the
    // next draw, as a wrong colour where the transparent texel should let the blue through.
    square(first, 0, 32, 32, Color4B::WHITE);
    square(texture, 0, 0, 16, Color4B::WHITE);
    renderer->endFrame();
    Image frame;
    ASSERT_TRUE(renderer->readPixels(frame));
    EXPECT_EQ(frame.getPixel(4, 4), blue);
    EXPECT_EQ(frame.getPixel(12, 4), Color4B::WHITE);
    EXPECT_EQ(frame.getPixel(4, 12), Color4B::WHITE);
    // Outside both squares: the small one ends at 16 and the large one starts at y = 32, so the
    // background must be untouched here.
    EXPECT_EQ(frame.getPixel(20, 20), blue);
}

// A part of a picture drawn scaled, as SDL's own software renderer would draw it.
struct ScaledDraw {
    const char* name;
    // May be one frame of a larger sheet; texels next to it must not leak into the result.
    SDL_Rect part;  // of the picture, texels
    // May reach outside the frame, in which case the outer part is cut off.
    SDL_Rect onto;  // output pixels
    bool mirrorX, mirrorY;
    Color4B tint;
    BlendMode blend;
};

// SDL's path for `draw`: the part stretched smoothly onto a surface of its drawn size, mirrored, then
// blitted tinted onto `target`.
void drawWithSDL(SDL_Surface* target, SDL_Surface* picture, const ScaledDraw& draw) {
    SDL_Surface* stretched =
        SDL_CreateRGBSurfaceWithFormat(0, draw.onto.w, draw.onto.h, 32, SDL_PIXELFORMAT_ARGB8888);
    // A failed assertion leaves this helper but not the test that called it. The target then keeps
    // its plain background, which the caller notices because no pixel of it has changed.
    ASSERT_NE(stretched, nullptr);
    SDL_Rect part = draw.part;
    // SDL stretches only between surfaces of the same pixel format, which is why `picture` is also
    // ARGB8888. The null rectangle means the whole of `stretched`.
    ASSERT_EQ(SDL_SoftStretchLinear(picture, &part, stretched, nullptr), 0) << SDL_GetError();
    auto* pixels = static_cast<uint32_t*>(stretched->pixels);
    const int w = stretched->w;
    const int h = stretched->h;
    for (int y = 0; y < h; ++y) {
        // Going over half the row is enough, since a full pass would swap each pair back again.
        // With w = 17, columns 0 to 7 change places with 16 to 9 and column 8 stays.
        for (int x = 0; x < (draw.mirrorX ? w / 2 : 0); ++x) {
            std::swap(pixels[y * w + x], pixels[y * w + w - 1 - x]);
        }
    }
    // Whole rows change places in the same way: with h = 5, row 0 goes with 4 and row 1 with 3,
    // while row 2 stays.
    for (int y = 0; y < (draw.mirrorY ? h / 2 : 0); ++y) {
        std::swap_ranges(pixels + y * w, pixels + y * w + w, pixels + (h - 1 - y) * w);
    }
    SDL_SetSurfaceBlendMode(stretched,
                            draw.blend == BlendMode::ADDITIVE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(stretched, draw.tint.r, draw.tint.g, draw.tint.b);
    SDL_SetSurfaceAlphaMod(stretched, draw.tint.a);
    // SDL_BlitSurface writes the clipped rectangle back into its last argument, so it gets a copy
    // and the case stays unchanged. It also does the cutting at the target's edge.
    SDL_Rect onto = draw.onto;
    SDL_BlitSurface(stretched, nullptr, target, &onto);
    SDL_FreeSurface(stretched);
}

// Pictures drawn larger or smaller than they are stored (with the game's smooth scale quality) look as
// SDL's own stretching and blending would make them, within a few levels per channel: enlarged and
// shrunk, mirrored, tinted, half-transparent, additive, cut by the frame's edge, and only ever showing
// their own part of a sheet of frames.
TEST(SDLRendererSmoothTest, ScaledPicturesLookAsSDLWouldDrawThem) {
    // SDL reads this hint when a texture is created, so it has to be set before the first one. It
    // applies to the whole process, hence the reset at the end of the test.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    auto renderer = SDLRenderer::createOffscreen(64, 64);
    ASSERT_NE(renderer, nullptr);
    // A sheet of two 6 x 8 frames, every texel different, alpha from transparent to opaque.
    constexpr int kSheetW = 12;
    constexpr int kSheetH = 8;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kSheetH; ++y) {
        for (int x = 0; x < kSheetW; ++x) {
            const bool firstFrame = x < kSheetW / 2;
            // The frames get clearly different colours, so a texel taken from the wrong one shows.
            // In the first, red falls from 255 to 45 down the rows; in the second it rises from
            // 120 to 220 across the columns. The formulas stay within 0 to 255 without wrapping.
            rgba.push_back(static_cast<uint8_t>(firstFrame ? 255 - 30 * y : 20 * x));
            rgba.push_back(static_cast<uint8_t>(40 * (x % 6)));
            rgba.push_back(static_cast<uint8_t>(firstFrame ? 30 * y : 250 - 17 * x));
            // Without the limit the sum would pass 255 and wrap round to a low alpha: column 3 in
            // row 5 gives 210 + 50 = 260.
            rgba.push_back(static_cast<uint8_t>(std::min(255, (x % 6) * 70 + y * 10)));
        }
    }
    Image sheet;
    ASSERT_TRUE(sheet.initWithRawData(rgba.data(), kSheetW, kSheetH));
    Texture2D* texture = renderer->createTexture(sheet);
    ASSERT_NE(texture, nullptr);
    // The same texels again as an SDL surface, so that both paths start from equal data. RGBA32
    // names the byte order in memory, which is the order in which `rgba` was filled.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kSheetW, kSheetH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_ConvertPixels(kSheetW, kSheetH, SDL_PIXELFORMAT_RGBA32, rgba.data(), kSheetW * 4,
                      SDL_PIXELFORMAT_ARGB8888, picture->pixels, picture->pitch);
    // The drawn sizes are mostly not whole multiples of the part, such as 6 texels onto 23 pixels,
    // so the smoothing has to work at uneven positions.
    const ScaledDraw draws[] = {
        {"enlarged", {0, 0, 6, 8}, {4, 2, 23, 30}, false, false, Color4B::WHITE, BlendMode::ALPHA},
        {"mirrored, tinted",
         {6, 0, 6, 8},
         {30, 5, 17, 40},
         true,
         false,
         Color4B(200, 120, 255, 180),
         BlendMode::ALPHA},
        {"shrunk, upside down", {0, 0, 12, 8}, {2, 40, 9, 5}, false, true, Color4B::WHITE, BlendMode::ALPHA},
        {"additive",
         {6, 0, 6, 8},
         {10, 10, 40, 40},
         false,
         false,
         Color4B(255, 255, 255, 160),
         BlendMode::ADDITIVE},
        {"cut by the edge", {0, 0, 6, 8}, {-7, 50, 30, 20}, true, true, Color4B::WHITE, BlendMode::ALPHA},
    };
    const Color4B background(40, 90, 160, 255);
    constexpr int kTolerance = 4;  // levels per channel: SDL truncates where the game rounds
    for (const ScaledDraw& draw : draws) {
        // Texture coordinates are fractions of the whole sheet: the second frame starts at texel 6
        // of 12, so it runs from 0.5 to 1.
        const float left = static_cast<float>(draw.part.x) / kSheetW;
        const float right = static_cast<float>(draw.part.x + draw.part.w) / kSheetW;
        const float top = static_cast<float>(draw.part.y) / kSheetH;
        const float bottom = static_cast<float>(draw.part.y + draw.part.h) / kSheetH;
        // The renderer is asked to mirror by exchanged coordinates, while drawWithSDL moves the
        // pixels. The two ways must agree.
        const float uLeft = draw.mirrorX ? right : left;
        const float uRight = draw.mirrorX ? left : right;
        const float vTop = draw.mirrorY ? bottom : top;
        const float vBottom = draw.mirrorY ? top : bottom;
        const auto x0 = static_cast<float>(draw.onto.x);
        const auto y0 = static_cast<float>(draw.onto.y);
        const auto x1 = static_cast<float>(draw.onto.x + draw.onto.w);
        const auto y1 = static_cast<float>(draw.onto.y + draw.onto.h);
        static const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
        const Vertex corners[4] = {{x0, y1, draw.tint, uLeft, vBottom},
                                   {x1, y1, draw.tint, uRight, vBottom},
                                   {x0, y0, draw.tint, uLeft, vTop},
                                   {x1, y0, draw.tint, uRight, vTop}};
        renderer->beginFrame(background);
        renderer->drawTriangles(texture, corners, 4, indices, 6, draw.blend);
        renderer->endFrame();
        Image frame;
        ASSERT_TRUE(renderer->readPixels(frame));

        // A fresh target for each case, filled with the frame's background, so that blending
        // starts from the same colour on both sides.
        SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(expected, nullptr,
                     SDL_MapRGBA(expected->format, background.r, background.g, background.b, background.a));
        drawWithSDL(expected, picture, draw);
        int changed = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const uint32_t pixel = static_cast<const uint32_t*>(expected->pixels)[y * 64 + x];
                // ARGB8888 holds alpha in the top byte, then red, green and blue. The casts keep
                // the lowest 8 bits after each shift.
                const Color4B want(static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                                   static_cast<uint8_t>(pixel), static_cast<uint8_t>(pixel >> 24));
                const Color4B got = frame.getPixel(x, y);
                const int difference = std::max({std::abs(want.r - got.r), std::abs(want.g - got.g),
                                                 std::abs(want.b - got.b), std::abs(want.a - got.a)});
                // Counts what SDL's path changed. If a case drew nothing at all, both pictures
                // could be plain background and agree without having tested anything.
                changed += want != background ? 1 : 0;
                EXPECT_LE(difference, kTolerance) << draw.name << " at " << x << "," << y;
            }
        }
        EXPECT_GT(changed, 0) << draw.name << " drew nothing to compare";
        SDL_FreeSurface(expected);
    }
    SDL_FreeSurface(picture);
    SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
}

// Counts SDL's allocations while it lives, each handed on to the allocator SDL had.
class SDLAllocationCount {
  public:
    // The current functions are saved before the counting ones are installed, because those pass
    // their calls on to the saved ones. The count starts from zero again as it is shared by all
    // objects of this class. Freeing is not counted, so SDL keeps its own function for that.
    SDLAllocationCount() {
        SDL_GetMemoryFunctions(&_malloc, &_calloc, &_realloc, &_free);
        _count = 0;
        SDL_SetMemoryFunctions(&countedMalloc, &countedCalloc, &countedRealloc, _free);
    }
    // Puts the saved functions back. Memory obtained meanwhile came from the same allocator, so it
    // can still be freed afterwards.
    ~SDLAllocationCount() { SDL_SetMemoryFunctions(_malloc, _calloc, _realloc, _free); }
    long get() const { return _count; }

  private:
    static void* countedMalloc(size_t size) {
        ++_count;
        return _malloc(size);
    }
    static void* countedCalloc(size_t count, size_t size) {
        ++_count;
        return _calloc(count, size);
    }
    static void* countedRealloc(void* memory, size_t size) {
        ++_count;
        return _realloc(memory, size);
    }

    // Static because SDL takes plain functions without an object to pass along. Two counters alive
    // at once would therefore overwrite each other's saved functions, and the second would save
    // the counting ones and call itself without end.
    static inline SDL_malloc_func _malloc = nullptr;
    static inline SDL_calloc_func _calloc = nullptr;
    static inline SDL_realloc_func _realloc = nullptr;
    static inline SDL_free_func _free = nullptr;
    static inline long _count = 0;
};

// A software window shown larger than its frame (a maximised window) stretches the frame into it
// frame after frame without allocating anything.
TEST(SDLRendererWindowTest, AStretchedSoftwareWindowAllocatesNothingPerFrame) {
    // SDL's offscreen video driver gives a real window without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // SDL picks its video driver here, so the environment variable has to be set by now.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("stretch", 0, 0, 64, 48, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The enclosing block destroys the renderer before SDL_DestroyWindow takes away the window
        // it draws to.
        auto renderer = SDLRenderer::createForWindow(window, true);
        ASSERT_NE(renderer, nullptr);
        // Resized after the renderer was made for 64 x 48, so the frame keeps its size and each of
        // its pixels covers 2 x 2 in the window.
        SDL_SetWindowSize(window, 128, 96);
        const Color4B red(220, 30, 30, 255);
        const auto drawFrame = [&renderer, &red] {
            static const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
            const Vertex corners[4] = {
                {0, 48, red, 0, 1}, {64, 48, red, 1, 1}, {0, 0, red, 0, 0}, {64, 0, red, 1, 0}};
            renderer->beginFrame(Color4B::BLACK);
            renderer->drawTriangles(nullptr, corners, 4, indices, 6);
            renderer->endFrame();
        };
        drawFrame();  // the window's surface at its new size
        long allocations = 0;
        {
            // Starts after the first frame at the new size, so whatever that one had to set up is
            // not counted.
            const SDLAllocationCount count;
            for (int frame = 0; frame < 5; ++frame) {
                drawFrame();
            }
            allocations = count.get();
        }
        EXPECT_EQ(allocations, 0);
        Image shown;
        ASSERT_TRUE(renderer->readWindowPixels(shown));
        EXPECT_EQ(shown.getWidth(), 128);
        // This point lies outside 64 x 48, so it is red only if the frame was really stretched; it
        // shows frame pixel (50, 40).
        EXPECT_EQ(shown.getPixel(100, 80), red) << "the frame fills the larger window";
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
}

TEST_F(SDLRendererTest, ClipsLimitBlittedQuadsAndTrianglesAlike) {
    struct Case {
        const char* name;
        std::vector<Rect> clips;  // pushed in order
        // Pixels that must be white, mostly the first and last inside the clip; those in
        // `untouched` must stay black, many of them just outside it.
        std::vector<std::pair<int, int>> drawn;
        std::vector<std::pair<int, int>> untouched;
    };
    // The right and bottom edges are exclusive: a clip from 8 with size 16 covers 8 to 23. Nested
    // clips intersect, here to 24 to 39, and disjoint ones leave nothing. Fractional edges go to
    // the nearest pixel: 7.6 and 8.4 become 8, and 23.6 and 24.4 become 24.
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
    // No vertex is shared between the two triangles, so they do not have the four-corner form of a
    // quad although they cover the same 64 x 64 area.
    const Vertex loose[6] = {{0, 0, Color4B::WHITE, 0, 0},   {64, 0, Color4B::WHITE, 1, 0},
                             {0, 64, Color4B::WHITE, 0, 1},  {64, 0, Color4B::WHITE, 1, 0},
                             {64, 64, Color4B::WHITE, 1, 1}, {0, 64, Color4B::WHITE, 0, 1}};
    for (const Case& c : cases) {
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
            // One pop for each push, so that neither the red square below nor the next case
            // inherits a clip.
            for (size_t i = 0; i < c.clips.size(); ++i) {
                renderer->popClipRect();
            }
            // Lies in the corner outside all the clips above, so it appears only if the pops
            // really lifted them.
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
    const Case cases[] = {
        {"nan u", 1, 40, 20, nan, 0},       {"nan v", 2, 20, 40, 0, nan},
        {"nan x", 0, nan, 10, 0, 1},        {"infinite y", 3, 50, inf, 1, 0},
        {"x far left", 0, -1e9f, 10, 0, 1}, {"y far down", 3, 50, 1e9f, 1, 0},
        {"huge u", 1, 40, 20, 1e9f, 0},     {"huge negative v", 2, 20, 40, 0, -1e12f},
    };
    static const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    // Keeps the expected total over all cases, since beginFrame does not reset the renderer's
    // count: 2 after the first case and 16 after the eighth.
    long dropped = 0;
    for (const Case& c : cases) {
        Vertex quad[4] = {{30, 10, Color4B::WHITE, 0, 1},
                          {40, 20, Color4B::WHITE, 1, 1},
                          {20, 40, Color4B::WHITE, 0, 0},
                          {30, 50, Color4B::WHITE, 1, 0}};
        // Replaces the whole corner, position and texture coordinates together; the other three
        // stay sound, so one bad vertex must be enough to drop the quad.
        quad[c.corner] = Vertex{c.x, c.y, Color4B::WHITE, c.u, c.v};
        renderer->beginFrame(Color4B::BLACK);
        // Drawn with and without a texture: bad texture coordinates drop the draw even when there
        // is no texture to read.
        for (Texture2D* texture : {first, static_cast<Texture2D*>(nullptr)}) {
            renderer->drawTriangles(texture, quad, 4, indices, 6);
            ++dropped;
        }
        square(nullptr, 2, 2, 4, Color4B(0, 255, 0, 255));  // a good draw after the broken ones
        renderer->endFrame();
        Image frame;
        ASSERT_TRUE(renderer->readPixels(frame));
        // The middle of the quad, which would be white if any of it had been drawn. The green
        // square then shows that the frame goes on normally after dropped draws.
        EXPECT_EQ(frame.getPixel(30, 30), Color4B::BLACK) << c.name;
        EXPECT_EQ(frame.getPixel(3, 3), Color4B(0, 255, 0, 255)) << c.name;
        EXPECT_EQ(renderer->getDroppedDrawCount(), dropped) << c.name;
    }
}

TEST_F(SDLRendererTest, IndicesPastTheVerticesDropTheDraw) {
    // With 3 vertices the valid indices are 0 to 2. The 7 drops the whole draw, so it is counted
    // as dropped and starts no batch.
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
    // Destroys the renderer while the fixture still holds its references. The textures must then
    // have lost their link to it and their backend handle, but keep their size, which needs no
    // renderer.
    renderer.reset();
    EXPECT_EQ(first->getRenderer(), nullptr);
    EXPECT_EQ(first->getBackendHandle(), nullptr);
    EXPECT_EQ(first->getContentSize(), Size(4, 4));
}

}  // namespace
}  // namespace vh
