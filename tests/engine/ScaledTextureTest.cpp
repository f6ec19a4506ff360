/*
 * Draws and resamples small known pictures and compares sizes and pixels, to pin down how textures
 * are stored when the output is smaller than the design. A picture of two plain colours is drawn
 * as a quad between beginFrame and endFrame, and the frame is then read back. The stored size
 * follows the scale the renderer holds, so setOutputScale comes before createTexture, or after it
 * where rescaling a live texture is the point. Further tests give AreaResampler rows and columns
 * with results worked out by hand, and compare textures scaled on a loader worker with those the
 * renderer scales itself.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "vh/platform/FileUtils.h"
#include "vh/platform/GLView.h"
#include "vh/render/AreaResampler.h"
#include "vh/render/Image.h"
#include "vh/render/SDLRenderer.h"
#include "vh/render/Texture2D.h"
#include "vh/render/TextureScale.h"
#include "vh/scene/Director.h"
#include "vh/scene/ImageLoader.h"

namespace vh {
namespace {

// Two triangles that share the diagonal from corner 1 to corner 2; the order of the corners in
// drawQuad must match these indices.
constexpr uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};

// A w x h quad at (x, y) output pixels showing all of `texture`, turned `degrees` about its centre.
void drawQuad(Renderer& renderer, Texture2D* texture, float x, float y, float w, float h, float degrees = 0) {
    const float cx = x + w / 2;
    const float cy = y + h / 2;
    // At 0 degrees the cosine is exactly 1 and the sine exactly 0, so an upright quad keeps
    // exactly vertical and horizontal edges, which the tests of upright quads depend on.
    const float c = std::cos(degrees * 3.14159265f / 180);
    const float s = std::sin(degrees * 3.14159265f / 180);
    // Offsets from the centre, then texture coordinates. Output y grows downwards, so the corners
    // with the larger y take v = 1, the bottom row of the picture.
    const float corners[4][4] = {
        {-w / 2, h / 2, 0, 1}, {w / 2, h / 2, 1, 1}, {-w / 2, -h / 2, 0, 0}, {w / 2, -h / 2, 1, 0}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const float px = corners[i][0];
        const float py = corners[i][1];
        // Each offset is turned first and moved to the centre afterwards; the other way round the
        // quad would swing about the output's origin.
        v[i] =
            Vertex{cx + px * c - py * s, cy + px * s + py * c, Color4B::WHITE, corners[i][2], corners[i][3]};
    }
    renderer.drawTriangles(texture, v, 4, kQuad, 6);
}

// An opaque w x h picture: red on its left half, blue on its right half.
Image halves(int w, int h) {
    Image image;
    image.initWithColor(w, h, Color4B(0, 0, 255, 255));
    for (int y = 0; y < h; ++y) {
        // The division drops the remainder, so with an odd width the middle column stays blue.
        for (int x = 0; x < w / 2; ++x) {
            uint8_t* p = &image.getData()[(static_cast<size_t>(y) * w + x) * 4];
            // Only red and blue are swapped over; green 0 and alpha 255 stay from the fill.
            p[0] = 255;
            p[2] = 0;
        }
    }
    return image;
}

// Where the frame is not black: the covered rectangle, pixels (w = 0 when nothing is).
Rect coverage(SDLRenderer& renderer) {
    Image frame;
    // EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns a Rect.
    EXPECT_TRUE(renderer.readPixels(frame));
    // Starts as an inside-out rectangle: the first lit pixel sets all four edges, and right stays
    // -1 when there is none.
    int left = frame.getWidth(), top = frame.getHeight(), right = -1, bottom = -1;
    for (int y = 0; y < frame.getHeight(); ++y) {
        for (int x = 0; x < frame.getWidth(); ++x) {
            const Color4B p = frame.getPixel(x, y);
            if (p.r || p.g || p.b) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    // The edges are inclusive, hence the + 1: columns 10 to 39 are 30 wide.
    return right < 0 ? Rect() : Rect(left, top, right - left + 1, bottom - top + 1);
}

TEST(ScaledTextureTest, AScaledTextureKeepsItsDesignSizeAndDrawsInTheSamePlace) {
    auto renderer = SDLRenderer::createOffscreen(100, 100);
    ASSERT_NE(renderer, nullptr);
    // Unequal scales show up swapped axes: 40 x 20 is stored as 40 * 0.75 = 30 by 20 * 0.5 = 10.
    renderer->setOutputScale(0.75f, 0.5f);
    Texture2D* texture = renderer->createTexture(halves(40, 20));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize().width, 40);
    EXPECT_EQ(texture->getContentSize().height, 20);
    EXPECT_EQ(texture->getPixelsWide(), 30);
    EXPECT_EQ(texture->getPixelsHigh(), 10);

    // Drawn at its size on the output (design size times the scale), at a fractional place.
    renderer->beginFrame(Color4B::BLACK);
    // The quad spans x from 10.4 to 40.4. Pixel centres from 10.5 to 39.5 lie inside, so columns
    // 10 to 39 are lit; by the same count rows 20 to 29 are.
    drawQuad(*renderer, texture, 10.4f, 20.4f, 30, 10);
    renderer->endFrame();
    const Rect covered = coverage(*renderer);
    EXPECT_EQ(covered.origin.x, 10);
    EXPECT_EQ(covered.origin.y, 20);
    EXPECT_EQ(covered.size.width, 30);
    EXPECT_EQ(covered.size.height, 10);
    Image frame;
    ASSERT_TRUE(renderer->readPixels(frame));
    // The colours meet at x = 10.4 + 15 = 25.4, so columns 12 and 37 are well clear of the seam
    // and of the quad's edges.
    EXPECT_EQ(frame.getPixel(12, 25).r, 255) << "the left half stays red";
    EXPECT_EQ(frame.getPixel(37, 25).b, 255) << "the right half stays blue";
}

TEST(ScaledTextureTest, ScalesAboveOneKeepThePictureAtItsOwnSize) {
    auto renderer = SDLRenderer::createOffscreen(16, 16);
    ASSERT_NE(renderer, nullptr);
    // Multiplying would give 12 x 8 here; the stored size has to stay 8 x 4, as enlarging adds no
    // detail.
    renderer->setOutputScale(1.5f, 2.0f);
    Texture2D* texture = renderer->createTexture(halves(8, 4));
    EXPECT_EQ(texture->getPixelsWide(), 8);
    EXPECT_EQ(texture->getPixelsHigh(), 4);
}

TEST(ScaledTextureTest, AScaleChangeRescalesLiveTexturesAndTheyStillDraw) {
    auto renderer = SDLRenderer::createOffscreen(64, 64);
    ASSERT_NE(renderer, nullptr);
    Texture2D* texture = renderer->createTexture(halves(32, 16));
    // Held until the release at the end, so the same texture can be examined before and after the
    // scale changes.
    texture->retain();
    EXPECT_EQ(texture->getPixelsWide(), 32);
    // No scale was set before, and 32 pixels were stored. The change must reach the texture that
    // already exists: 32 x 16 becomes 16 x 8, while its design size stays.
    renderer->setOutputScale(0.5f, 0.5f);
    EXPECT_EQ(texture->getPixelsWide(), 16);
    EXPECT_EQ(texture->getPixelsHigh(), 8);
    EXPECT_EQ(texture->getContentSize().width, 32);

    renderer->beginFrame(Color4B::BLACK);
    drawQuad(*renderer, texture, 4, 4, 16, 8);
    renderer->endFrame();
    Image frame;
    ASSERT_TRUE(renderer->readPixels(frame));
    // The quad lights columns 4 to 19 with the colours meeting at 12, so 5 is in the red half and
    // 18 in the blue.
    EXPECT_EQ(frame.getPixel(5, 6).r, 255);
    EXPECT_EQ(frame.getPixel(18, 6).b, 255);
    texture->release();
}

TEST(ScaledTextureTest, TheDirectorGivesTheRendererTheViewsScale) {
    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::createHeadless(800, 600));
    // Both axes give the same factor: 800 / 1024 and 600 / 768 are 0.78125.
    director->getOpenGLView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::FIXED_WIDTH);
    director->setRenderer(SDLRenderer::createOffscreen(800, 600));
    // The test never sets an output scale itself, so a stored width of 1024 * 0.78125 = 800 shows
    // that the director passed it on.
    Texture2D* texture = director->getRenderer()->createTexture(halves(1024, 8));
    EXPECT_EQ(texture->getPixelsWide(), 800);
    EXPECT_EQ(texture->getContentSize().width, 1024);
    // The director is shared by the whole process; without this, later tests would start with this
    // view and renderer.
    Director::destroyInstance();
}

// Quads of one texture share one device call, turned or upright at the picture's stored size (both go
// to the rasteriser texel for pixel); an upright quad drawn scaled is drawn on its own, smoothly
// filtered, as the game's scale quality asks. With nearest texels it goes with the batch.
TEST(ScaledTextureTest, QuadsOfOneTextureShareOneDeviceCallUnlessScaledUpright) {
    auto renderer = SDLRenderer::createOffscreen(64, 64);
    ASSERT_NE(renderer, nullptr);
    struct Quad {
        float angle;  // 0 = upright
        float size;   // pixels a side; the picture is stored 8 x 8
    };
    struct Case {
        const char* name;
        std::vector<Quad> quads;
        // A scaled upright quad also splits the batch around it: turned, scaled, turned makes 3
        // calls, and two scaled ones make 2.
        int smoothBatches;   // scale quality "1", as the game sets it
        int nearestBatches;  // scale quality "0"
    };
    const Case cases[] = {
        {"three turned", {{10, 8}, {20, 8}, {-15, 8}}, 1, 1},
        {"upright at stored size between", {{10, 8}, {0, 8}, {20, 8}}, 1, 1},
        {"upright ones at stored size", {{0, 8}, {0, 8}}, 1, 1},
        {"upright scaled between", {{10, 8}, {0, 12}, {20, 8}}, 3, 1},
        {"upright scaled ones", {{0, 12}, {0, 12}}, 2, 1},
    };
    for (const bool smooth : {true, false}) {
        // SDL takes a texture's scale mode from this hint when the texture is created, so the hint
        // is set first and each setting gets a texture of its own.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, smooth ? "1" : "0");
        Texture2D* texture = renderer->createTexture(halves(8, 8));
        for (const Case& c : cases) {
            renderer->beginFrame(Color4B::BLACK);
            float x = 4;
            for (const Quad& quad : c.quads) {
                drawQuad(*renderer, texture, x, 20, quad.size, quad.size, quad.angle);
                // Steps of 14 keep the quads apart, the 12 pixel ones and the turned ones
                // included, so overlap plays no part in the counts.
                x += 14;
            }
            renderer->endFrame();
            EXPECT_EQ(renderer->getLastFrameBatchCount(), smooth ? c.smoothBatches : c.nearestBatches)
                << c.name << (smooth ? ", smooth" : ", nearest");
        }
    }
    // The hint is global to SDL; later tests must not inherit the nearest setting.
    SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
}

// 32-bit pixels with alpha last, as the resampler reads them.
std::vector<uint8_t> pixelsOf(std::initializer_list<Color4B> colours) {
    std::vector<uint8_t> out;
    for (const Color4B& c : colours) {
        out.insert(out.end(), {c.r, c.g, c.b, c.a});
    }
    return out;
}

TEST(ScaledTextureTest, ResamplingAveragesTheCoveredAreaWeightedByAlpha) {
    struct Case {
        const char* name;
        std::vector<uint8_t> source;  // srcW x 1
        int srcW;
        int dstW;
        std::vector<uint8_t> expected;
    };
    const Color4B red(200, 0, 0, 255);
    // Colours are averaged with alpha as weight, alpha by area alone. Red beside a clear pixel
    // gives 200 * 255 / 255 = 200 and alpha 255 / 2, rounded to 128. From three pixels to two,
    // each target covers 1.5 sources, so the second is half a red and one black: 200 * 0.5 / 1.5,
    // rounded to 67. With no alpha at all there is no weight to divide by, and the result is all
    // zeros, not the hidden 9s.
    const Case cases[] = {
        {"pairs average", pixelsOf({red, Color4B(0, 0, 200, 255), red, red}), 4, 2,
         pixelsOf({Color4B(100, 0, 100, 255), red})},
        {"a transparent neighbour does not darken", pixelsOf({red, Color4B(0, 0, 0, 0)}), 2, 1,
         pixelsOf({Color4B(200, 0, 0, 128)})},
        {"wholly transparent stays so", pixelsOf({Color4B(9, 9, 9, 0), Color4B(0, 0, 0, 0)}), 2, 1,
         pixelsOf({Color4B(0, 0, 0, 0)})},
        {"a third of a pixel", pixelsOf({red, red, Color4B(0, 0, 0, 255)}), 3, 2,
         pixelsOf({red, Color4B(67, 0, 0, 255)})},
        {"the same size copies", pixelsOf({red, Color4B(1, 2, 3, 4)}), 2, 2,
         pixelsOf({red, Color4B(1, 2, 3, 4)})},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        // One row in and one row out, so only the horizontal averaging is at work; the pitch is in
        // bytes, four a pixel.
        AreaResampler::resample(c.source.data(), c.srcW, 1, c.srcW * 4, c.dstW, 1, out);
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(ScaledTextureTest, ResamplingReadsRowsAtTheirPitch) {
    // 2 x 2 pixels in rows of three pixels' room: the padding must not leak in.
    std::vector<uint8_t> source = pixelsOf({Color4B(40, 0, 0, 255), Color4B(40, 0, 0, 255), Color4B::WHITE,
                                            Color4B(0, 80, 0, 255), Color4B(0, 80, 0, 255), Color4B::WHITE});
    std::vector<uint8_t> out;
    // The pitch of 12 bytes is three pixels while the width is two. The four real pixels average
    // to red 40 / 2 = 20 and green 80 / 2 = 40; any white read from the padding would show up in
    // blue.
    AreaResampler::resample(source.data(), 2, 2, 12, 1, 1, out);
    EXPECT_EQ(out, pixelsOf({Color4B(20, 40, 0, 255)}));
}

// Down the rows, a source row that straddles two target rows counts in both, by the part each covers.
TEST(ScaledTextureTest, ResamplingDownSharesAStraddlingRowBetweenBothTargetRows) {
    const Color4B red(90, 0, 0, 255);
    const Color4B green(0, 90, 0, 255);
    const Color4B blue(0, 0, 90, 255);
    const Color4B clear(0, 0, 0, 0);
    // From three rows to two, each target covers 1.5 rows: red is 90 * 1 / 1.5 = 60 and green 90 *
    // 0.5 / 1.5 = 30. With a clear middle row the colour stays 90 and only alpha drops, 255 / 1.5
    // = 170. From five to two, each covers 2.5 rows: 90 * 2 / 2.5 = 72 and 90 * 0.5 / 2.5 = 18.
    const struct Case {
        const char* name;
        std::vector<Color4B> column;  // one pixel a row, top first
        int dstH;
        std::vector<Color4B> expected;
    } cases[] = {
        {"three rows to two", {red, green, blue}, 2, {Color4B(60, 30, 0, 255), Color4B(0, 30, 60, 255)}},
        {"a clear middle row", {red, clear, blue}, 2, {Color4B(90, 0, 0, 170), Color4B(0, 0, 90, 170)}},
        {"two rows to three", {red, green}, 3, {red, Color4B(45, 45, 0, 255), green}},
        {"five rows to two",
         {red, red, green, blue, blue},
         2,
         {Color4B(72, 18, 0, 255), Color4B(0, 18, 72, 255)}},
    };
    // Does for a vector what pixelsOf does for a braced list; the columns in the table are
    // vectors.
    const auto bytesOf = [](const std::vector<Color4B>& colours) {
        std::vector<uint8_t> out;
        for (const Color4B& c : colours) {
            out.insert(out.end(), {c.r, c.g, c.b, c.a});
        }
        return out;
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> source = bytesOf(c.column);
        std::vector<uint8_t> out;
        // A single column has a pitch of 4 bytes, so rows follow each other directly and only the
        // vertical averaging is at work.
        AreaResampler::resample(source.data(), 1, static_cast<int>(c.column.size()), 4, 1, c.dstH, out);
        EXPECT_EQ(out, bytesOf(c.expected)) << c.name;
    }
}

// A w x h picture with different bytes in every channel and alpha from transparent to opaque.
Image pattern(int w, int h) {
    Image image;
    image.initWithColor(w, h, Color4B::WHITE);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &image.getData()[(static_cast<size_t>(y) * w + x) * 4];
            // The cast keeps the low byte, so values wrap round instead of clamping; neighbouring
            // pixels differ and a shifted row or column would be noticed.
            p[0] = static_cast<uint8_t>(x * 37 + y * 11);
            p[1] = static_cast<uint8_t>(x * 5 + y * 53);
            p[2] = static_cast<uint8_t>(x * y * 7);
            p[3] = static_cast<uint8_t>((x * 29 + y * 13) % 256);
        }
    }
    return image;
}

// The pixels `texture` stores, row after row (a software texture can be read back).
std::vector<uint8_t> storedPixels(Texture2D* texture) {
    auto* handle = static_cast<SDL_Texture*>(texture->getBackendHandle());
    void* pixels = nullptr;
    int pitch = 0;
    // SDL locks only streaming textures, and it chooses the pitch, which may be larger than the
    // row of pixels.
    EXPECT_EQ(SDL_LockTexture(handle, nullptr, &pixels, &pitch), 0);
    std::vector<uint8_t> out;
    const auto* row = static_cast<const uint8_t*>(pixels);
    for (int y = 0; y < texture->getPixelsHigh(); ++y, row += pitch) {
        // Copies just the pixels of the row, so that bytes in the padding cannot make two equal
        // textures compare unequal.
        out.insert(out.end(), row, row + static_cast<size_t>(texture->getPixelsWide()) * 4);
    }
    // The pointer holds only while the texture is locked, which is why the bytes were copied out
    // first.
    SDL_UnlockTexture(handle);
    return out;
}

// The picture of `path` read whole, as the main thread would read it.
Image decodedFile(const std::string& path) {
    const std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
    Image image;
    EXPECT_TRUE(image.initWithImageData(bytes.data(), bytes.size()));
    return image;
}

TEST(ScaledTextureTest, APictureScaledByALoaderWorkerStoresWhatTheRendererScalesItTo) {
    auto renderer = SDLRenderer::createOffscreen(64, 64);
    ASSERT_NE(renderer, nullptr);
    // The process id keeps test runs that go on at the same time from writing the same file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vh_scaled_" + std::to_string(getpid()) + ".png"))
            .string();
    ASSERT_TRUE(pattern(50, 37).saveToPNG(path));
    // Decoded from the file and not taken from pattern directly, so both ways start from the same
    // PNG.
    const Image picture = decodedFile(path);
    struct Case {
        const char* name;
        float scaleX;
        float scaleY;
    };
    const Case cases[] = {{"the game's 800 of 1024", 0.78125f, 0.78125f},
                          {"unequal axes", 0.5f, 0.9f},
                          {"unscaled", 1.0f, 1.0f}};
    ImageLoader loader;
    for (const Case& c : cases) {
        renderer->setOutputScale(c.scaleX, c.scaleY);
        // Read back after setOutputScale, so the worker scales by what the renderer will use in
        // createTexture.
        const TextureScale scale = renderer->getTextureScale();
        ImageLoader::Result read = loader.take(loader.submit(path, true, scale));
        ASSERT_TRUE(read.loaded) << c.name;
        // The result reports the size of the picture in the file, while its image already has the
        // stored size; createScaledTexture needs both.
        EXPECT_EQ(read.width, 50) << c.name;
        EXPECT_EQ(read.height, 37) << c.name;
        EXPECT_EQ(read.image->getWidth(), scale.storedWidth(50)) << c.name;
        EXPECT_EQ(read.image->getHeight(), scale.storedHeight(37)) << c.name;

        Texture2D* onMainThread = renderer->createTexture(picture);
        Texture2D* fromWorker = renderer->createScaledTexture(*read.image, read.width, read.height);
        ASSERT_NE(onMainThread, nullptr) << c.name;
        ASSERT_NE(fromWorker, nullptr) << c.name;
        EXPECT_EQ(fromWorker->getContentSize(), Size(50, 37)) << c.name;
        EXPECT_EQ(fromWorker->getPixelsWide(), onMainThread->getPixelsWide()) << c.name;
        EXPECT_EQ(fromWorker->getPixelsHigh(), onMainThread->getPixelsHigh()) << c.name;
        // Equal sizes are not enough: the two ways must agree in every stored byte, or a picture
        // would look different depending on how it was loaded.
        EXPECT_EQ(storedPixels(fromWorker), storedPixels(onMainThread)) << c.name;
    }
    std::filesystem::remove(path);
    // Reading the file created the shared FileUtils; it is dropped so that later tests start with
    // a new one.
    FileUtils::destroyInstance();
}

TEST(ScaledTextureTest, APictureScaledForAnotherScaleIsRefused) {
    auto renderer = SDLRenderer::createOffscreen(64, 64);
    ASSERT_NE(renderer, nullptr);
    const Image picture = pattern(40, 20);
    std::vector<uint8_t> half;
    // Halves 40 x 20 to 20 x 10; the fourth argument is the source pitch in bytes.
    TextureScale(0.5f, 0.5f).scalePixels(picture.getData().data(), 40, 20, 40 * 4, half);
    Image scaled;
    ASSERT_TRUE(scaled.initWithRawData(half.data(), 20, 10));
    // At 0.75 a 40 x 20 picture is stored as 30 x 15, so the 20 x 10 pixels do not fit and null
    // comes back. At 0.5 the same pixels are accepted.
    renderer->setOutputScale(0.75f, 0.75f);
    EXPECT_EQ(renderer->createScaledTexture(scaled, 40, 20), nullptr);
    renderer->setOutputScale(0.5f, 0.5f);
    EXPECT_NE(renderer->createScaledTexture(scaled, 40, 20), nullptr);
}

}  // namespace
}  // namespace vh
