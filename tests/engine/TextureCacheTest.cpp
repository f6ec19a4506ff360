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

}  // namespace
}  // namespace vh
