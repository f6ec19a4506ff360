#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/EngineTest.h"
#include "vh/base/Log.h"
#include "vh/render/Image.h"
#include "vh/render/NullRenderer.h"
#include "vh/render/Texture2D.h"
#include "vh/scene/TextureCache.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// Two small pictures, "wide.png" (8x4) and "tall.png" (2x6), in a temporary resource folder.
class TextureCacheTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = fs::temp_directory_path() / ("vh_textures_" + std::to_string(getpid()));
        fs::create_directories(dir);
        writePicture("wide.png", 8, 4);
        writePicture("tall.png", 2, 6);
        FileUtils::getInstance()->setResourceRoot(dir.string());
        cache = Director::getInstance()->getTextureCache();
        Log::setSink([](LogLevel, const std::string&) {});
    }
    void TearDown() override {
        Log::resetSink();
        EngineTest::TearDown();
        fs::remove_all(dir);
    }
    void writePicture(const std::string& name, int w, int h) {
        Image image;
        image.initWithColor(w, h, Color4B(255, 0, 0, 255));
        image.saveToPNG((dir / name).string());
    }
    void writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A w x h PNG cut off after its header: its size is readable, its pixels are not.
    void writeCutPicture(const std::string& name, int w, int h) {
        writePicture(name, w, h);
        fs::resize_file(dir / name, 40);
    }
    // A JPEG whose frame header (w x h) follows a comment segment of 6000 bytes: past the first bytes a
    // header-only read looks at. Its pixels are missing.
    void writeLateJpegHeader(const std::string& name, int w, int h) {
        std::vector<uint8_t> bytes = {0xff, 0xd8, 0xff, 0xfe, 6000 >> 8, 6000 & 0xff};
        bytes.resize(bytes.size() + 5998, 'x');
        const std::vector<uint8_t> frame = {0xff,
                                            0xc0,
                                            0x00,
                                            0x11,
                                            0x08,
                                            static_cast<uint8_t>(h >> 8),
                                            static_cast<uint8_t>(h),
                                            static_cast<uint8_t>(w >> 8),
                                            static_cast<uint8_t>(w),
                                            0x03};
        bytes.insert(bytes.end(), frame.begin(), frame.end());
        writeBytes(name, bytes);
    }
    // From here on the director draws with the null renderer, which needs no pixels.
    static void useNullRenderer() { Director::getInstance()->setRenderer(std::make_unique<NullRenderer>()); }
    // Error lines logged from here on.
    void recordErrors() {
        Log::setSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::ERROR) {
                errors.push_back(line);
            }
        });
    }
    // Runs frames until `done()` or a generous bound, letting the loader thread work in between.
    template <typename Done>
    void runFramesUntil(Done done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frame();
        }
    }

    fs::path dir;
    TextureCache* cache = nullptr;
    std::vector<std::string> errors;
};

struct Delivery {
    std::string request;
    Texture2D* texture;
    std::thread::id thread;
};

TEST_F(TextureCacheTest, AsyncLoadsAnswerOncePerRequestInOrderOnTheMainThread) {
    Texture2D* preloaded = cache->addImage("tall.png");
    ASSERT_NE(preloaded, nullptr);
    std::vector<Delivery> deliveries;
    const std::vector<std::string> requests = {"wide.png", "missing.png", "tall.png", "wide.png"};
    for (const std::string& name : requests) {
        cache->addImageAsync(name, [&deliveries, name](Texture2D* texture) {
            deliveries.push_back({name, texture, std::this_thread::get_id()});
        });
    }
    EXPECT_TRUE(deliveries.empty());  // never inside the request, even for a cached picture

    runFramesUntil([&] { return deliveries.size() >= requests.size(); });
    for (int i = 0; i < 3; ++i) {
        frame();  // no late duplicates
    }

    ASSERT_EQ(deliveries.size(), requests.size());
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(deliveries[i].request, requests[i]);
        EXPECT_EQ(deliveries[i].thread, std::this_thread::get_id());
    }
    ASSERT_NE(deliveries[0].texture, nullptr);
    EXPECT_EQ(deliveries[0].texture->getContentSize(), Size(8, 4));
    EXPECT_EQ(deliveries[1].texture, nullptr);
    EXPECT_EQ(deliveries[2].texture, preloaded);
    EXPECT_EQ(deliveries[3].texture, deliveries[0].texture);
    EXPECT_EQ(cache->getTextureForKey("wide.png"), deliveries[0].texture);
    EXPECT_EQ(cache->getTextureCount(), 2u);
}

// Under virtual time the frame a callback runs in is fixed by the order of requests alone: the k-th
// request answers in the k-th frame, however fast the loader thread is. Big pictures make the decodes
// slow enough that the main thread has to wait for some of them.
TEST_F(TextureCacheTest, OnTheVirtualClockEachFrameDeliversExactlyTheOldestRequest) {
    writePicture("big1.png", 1024, 1024);
    writePicture("big2.png", 1024, 1024);
    const std::vector<std::string> requests = {"big1.png", "wide.png", "missing.png", "big2.png", "tall.png"};
    for (int round = 0; round < 2; ++round) {
        cache->removeAllTextures();
        std::vector<std::pair<std::string, unsigned>> deliveries;  // request, frame it arrived in
        unsigned frameNumber = 0;
        for (const std::string& name : requests) {
            cache->addImageAsync(name, [&deliveries, &frameNumber, name](Texture2D*) {
                deliveries.emplace_back(name, frameNumber);
            });
        }
        if (round == 1) {
            // The loader finishes everything before the first frame; still one per frame.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        for (frameNumber = 1; frameNumber <= requests.size() + 2; ++frameNumber) {
            frame();
            EXPECT_EQ(cache->getPendingCount(),
                      requests.size() - std::min<size_t>(frameNumber, requests.size()));
        }
        ASSERT_EQ(deliveries.size(), requests.size()) << "round " << round;
        for (size_t i = 0; i < requests.size(); ++i) {
            EXPECT_EQ(deliveries[i].first, requests[i]);
            EXPECT_EQ(deliveries[i].second, i + 1) << requests[i] << " in round " << round;
        }
    }
}

// On the real clock loads arrive as they finish: once the loader has decoded them all, the next frame
// delivers every one of them, still in request order.
TEST_F(TextureCacheTest, OnTheRealClockAFrameDeliversEveryFinishedLoadInOrder) {
    TimeOfDay::useReal();
    const std::vector<std::string> requests = {"wide.png", "missing.png", "tall.png", "wide.png"};
    std::vector<std::string> deliveries;
    for (const std::string& name : requests) {
        cache->addImageAsync(name, [&deliveries, name](Texture2D*) { deliveries.push_back(name); });
    }
    // Give the loader ample time to finish all four small decodes before the frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Director::getInstance()->mainLoop();
    EXPECT_EQ(deliveries, requests);
    EXPECT_EQ(cache->getPendingCount(), 0u);

    // With nothing decoded yet a frame does not wait: big pictures are still in the loader.
    writePicture("big1.png", 2048, 2048);
    std::vector<std::string> late;
    cache->addImageAsync("big1.png", [&late](Texture2D*) { late.push_back("big1.png"); });
    Director::getInstance()->mainLoop();
    EXPECT_TRUE(late.empty());
    for (int i = 0; i < 3000 && late.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Director::getInstance()->mainLoop();
    }
    EXPECT_EQ(late.size(), 1u);
}

TEST_F(TextureCacheTest, SyncLoadIsCachedByFullPath) {
    Texture2D* first = cache->addImage("wide.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache->addImage((dir / "wide.png").string()), first);
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    cache->removeTextureForKey("wide.png");
    EXPECT_EQ(cache->getTextureForKey("wide.png"), nullptr);
}

TEST_F(TextureCacheTest, AFailedLoadIsOneLineAndNotRetried) {
    std::vector<std::string> errors;
    Log::setSink([&errors](LogLevel level, const std::string& line) {
        if (level == LogLevel::ERROR) {
            errors.push_back(line);
        }
    });
    writePicture("huge.png", Image::MAX_SIDE + 1, 1);
    std::ofstream(dir / "garbage.png", std::ios::binary) << "not a picture at all";
    for (const char* name : {"huge.png", "garbage.png", "missing.png"}) {
        errors.clear();
        int answers = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cache->addImage(name), nullptr) << name;
            cache->addImageAsync(name, [&answers](Texture2D* texture) {
                EXPECT_EQ(texture, nullptr);
                ++answers;
            });
        }
        runFramesUntil([&] { return answers == 3; });
        EXPECT_EQ(answers, 3) << name;
        ASSERT_EQ(errors.size(), 1u) << name;
        EXPECT_NE(errors[0].find(std::string("[") + name + "]"), std::string::npos) << errors[0];
    }
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, QuitDropsPendingCallbacks) {
    int calls = 0;
    cache->addImageAsync("wide.png", [&calls](Texture2D*) { ++calls; });
    cache->waitForQuit();
    frame();
    frame();
    EXPECT_EQ(calls, 0);
    cache->addImageAsync("tall.png", [&calls](Texture2D*) { ++calls; });  // the loader starts again
    runFramesUntil([&] { return calls > 0; });
    EXPECT_EQ(calls, 1);
}

enum class LoadWay { ONE_BY_ONE, ALL_AT_ONCE, ASYNC };

// The three ways into the cache answer alike with the null renderer: textures of the size the file's
// header claims, read without decoding (the cut pictures have no pixels to decode).
TEST_F(TextureCacheTest, WithoutPixelsTexturesHaveTheSizeTheHeaderClaims) {
    useNullRenderer();
    writeCutPicture("cut.png", 5, 7);
    writeLateJpegHeader("late.jpg", 640, 480);
    const std::vector<std::pair<std::string, Size>> files = {{"wide.png", Size(8, 4)},
                                                             {"tall.png", Size(2, 6)},
                                                             {"cut.png", Size(5, 7)},
                                                             {"late.jpg", Size(640, 480)}};
    std::vector<std::string> names;
    for (const auto& file : files) {
        names.push_back(file.first);
    }
    recordErrors();
    for (LoadWay way : {LoadWay::ONE_BY_ONE, LoadWay::ALL_AT_ONCE, LoadWay::ASYNC}) {
        cache->removeAllTextures();
        std::vector<Texture2D*> answers;
        if (way == LoadWay::ONE_BY_ONE) {
            for (const std::string& name : names) {
                answers.push_back(cache->addImage(name));
            }
        } else if (way == LoadWay::ALL_AT_ONCE) {
            cache->addImages(names);
            for (const std::string& name : names) {
                answers.push_back(cache->getTextureForKey(name));
            }
        } else {
            for (const std::string& name : names) {
                cache->addImageAsync(name, [&answers](Texture2D* texture) { answers.push_back(texture); });
            }
            runFramesUntil([&] { return answers.size() == names.size(); });
        }
        ASSERT_EQ(answers.size(), files.size());
        for (size_t i = 0; i < files.size(); ++i) {
            ASSERT_NE(answers[i], nullptr) << files[i].first << " way " << static_cast<int>(way);
            EXPECT_EQ(answers[i]->getContentSize(), files[i].second) << files[i].first;
            EXPECT_EQ(answers[i]->getBackendHandle(), nullptr);
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

struct FailureCase {
    const char* name;
    const char* line;  // the one error line, with or without pixels
};

// A file whose header is unreadable fails with the same line whether the renderer needs pixels or not,
// and the failure is remembered: asked again it answers null without a second line.
class TextureFailureTest : public TextureCacheTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TextureFailureTest, UnreadableHeadersFailWithTheirLineOnce) {
    if (!GetParam()) {
        useNullRenderer();
    }
    writePicture("huge.png", Image::MAX_SIDE + 1, 1);
    std::ofstream(dir / "garbage.png", std::ios::binary) << "not a picture at all";
    writeBytes("long-garbage.png", std::vector<uint8_t>(10000, 'x'));
    const std::vector<FailureCase> cases = {
        {"huge.png", "TEXTURE: [huge.png] cannot be decoded (4097x1 pixels, more than 4096 a side or none)"},
        {"garbage.png", "TEXTURE: [garbage.png] cannot be decoded (not a PNG or JPEG picture)"},
        {"long-garbage.png", "TEXTURE: [long-garbage.png] cannot be decoded (not a PNG or JPEG picture)"},
        {"missing.png", "TEXTURE: [missing.png] not found"},
    };
    recordErrors();
    for (const FailureCase& c : cases) {
        errors.clear();
        EXPECT_EQ(cache->addImage(c.name), nullptr) << c.name;
        EXPECT_EQ(cache->addImage(c.name), nullptr) << c.name;
        EXPECT_TRUE(cache->hasFailed(c.name));
        EXPECT_EQ(cache->getLastFailure(), c.name);
        EXPECT_EQ(errors, std::vector<std::string>{c.line});
    }
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutPixels, TextureFailureTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Pixels" : "HeaderOnly"; });

// Loading many at once gives what loading them one after another gives: the same textures, the
// failures remembered, their lines in the order of the names.
TEST_F(TextureCacheTest, LoadingManyAtOnceMatchesLoadingThemInTurn) {
    writePicture("big.png", 1024, 512);
    std::ofstream(dir / "garbage.png", std::ios::binary) << "not a picture at all";
    Texture2D* preloaded = cache->addImage("tall.png");
    recordErrors();
    const std::vector<std::string> names = {"big.png",
                                            "missing.png",
                                            "wide.png",
                                            "garbage.png",
                                            "tall.png",
                                            "wide.png",
                                            (dir / "big.png").string()};
    cache->addImages(names);

    EXPECT_EQ(errors, (std::vector<std::string>{
                          "TEXTURE: [missing.png] not found",
                          "TEXTURE: [garbage.png] cannot be decoded (not a PNG or JPEG picture)"}));
    EXPECT_EQ(cache->getTextureCount(), 3u);
    ASSERT_NE(cache->getTextureForKey("big.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("big.png")->getContentSize(), Size(1024, 512));
    ASSERT_NE(cache->getTextureForKey("wide.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("wide.png")->getContentSize(), Size(8, 4));
    EXPECT_EQ(cache->getTextureForKey("tall.png"), preloaded);
    EXPECT_EQ(cache->getLastFailure(), "garbage.png");
    EXPECT_TRUE(cache->hasFailed("missing.png"));
    EXPECT_TRUE(cache->hasFailed("garbage.png"));
    // Already there or failed: nothing is read or logged again.
    errors.clear();
    cache->addImages(names);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(cache->getTextureCount(), 3u);
}

// Many requests decode on several workers, which finish out of order (the big pictures come first);
// each frame on the virtual clock still answers the oldest request, with the texture of its own file.
TEST_F(TextureCacheTest, ParallelReadsAnswerInRequestOrderWithTheirOwnPictures) {
    std::vector<std::pair<std::string, Size>> files;
    for (int i = 0; i < 12; ++i) {
        const int side = i % 3 == 0 ? 900 + i : 3 + i;
        files.emplace_back("p" + std::to_string(i) + ".png", Size(side, i + 1));
        writePicture(files.back().first, side, i + 1);
    }
    std::vector<std::pair<size_t, Size>> answers;  // frame, size
    size_t frameNumber = 0;
    for (const auto& file : files) {
        cache->addImageAsync(file.first, [&answers, &frameNumber](Texture2D* texture) {
            answers.emplace_back(frameNumber, texture ? texture->getContentSize() : Size(0, 0));
        });
    }
    for (frameNumber = 1; frameNumber <= files.size(); ++frameNumber) {
        frame();
    }
    ASSERT_EQ(answers.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(answers[i].first, i + 1) << files[i].first;
        EXPECT_EQ(answers[i].second, files[i].second) << files[i].first;
    }
}

// Async answers waiting for their frames hold their pixels, and the workers stop decoding ahead at a
// bound; a batch load asked for meanwhile still finishes (what no worker starts, the caller reads), and
// the async answers then arrive in order as before.
TEST_F(TextureCacheTest, ABatchLoadFinishesWhileAsyncAnswersHoldTheirPixels) {
    std::vector<std::string> early;
    for (int i = 0; i < 6; ++i) {
        early.push_back("early" + std::to_string(i) + ".png");
        writePicture(early.back(), 2048, 1024 + i);  // 8 MiB each decoded: beyond the bound together
    }
    writePicture("late1.png", 300, 200);
    writePicture("late2.png", 200, 300);
    std::vector<Size> answers;
    for (const std::string& name : early) {
        cache->addImageAsync(name, [&answers](Texture2D* texture) {
            answers.push_back(texture ? texture->getContentSize() : Size(0, 0));
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the workers reach the bound

    cache->addImages({"late1.png", "late2.png"});
    ASSERT_NE(cache->getTextureForKey("late1.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("late1.png")->getContentSize(), Size(300, 200));
    ASSERT_NE(cache->getTextureForKey("late2.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("late2.png")->getContentSize(), Size(200, 300));
    EXPECT_TRUE(answers.empty());

    for (size_t i = 0; i < early.size(); ++i) {
        frame();
    }
    ASSERT_EQ(answers.size(), early.size());
    for (size_t i = 0; i < early.size(); ++i) {
        EXPECT_EQ(answers[i], Size(2048, 1024 + static_cast<float>(i))) << early[i];
    }
}

}  // namespace
}  // namespace vh
