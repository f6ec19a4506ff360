#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "vh/audio/AudioEngine.h"
#include "vh/base/AutoreleasePool.h"
#include "vh/base/Log.h"
#include "vh/platform/Application.h"
#include "vh/platform/FileUtils.h"
#include "vh/platform/GLView.h"
#include "vh/platform/TimeOfDay.h"
#include "vh/platform/UserDefault.h"
#include "vh/render/NullRenderer.h"
#include "vh/scene/Director.h"
#include "vh/scene/SpriteFrameCache.h"

// The engine as a unit test needs it, without window or sound: a director with a headless 1024 x 768
// view (fixed-width design resolution 1024 x 768) and the null renderer, virtual time starting at
// START_MS, silent audio, a live application object (English), and a fresh temporary folder holding
// the resource root ("<tmp>/res", searched at its root only) and the save folder ("<tmp>/save", with
// the settings store opened in it). Every engine log line is captured (and printed if the test fails).
// TearDown takes all of it down again, so each test starts from a clean engine.
//
// Header-only so that any test folder can use it: derive your fixture from HeadlessFixture (call its
// SetUp/TearDown first/last when you override them), write the files your test reads with
// writeResource, or switch to the build's generated resources with useGeneratedResources. A test that
// makes its own application object resets `application` first (only one may exist at a time).
class HeadlessFixture : public ::testing::Test {
  protected:
    // ms on the virtual clock at the start of each test.
    static constexpr long START_MS = 1000000;

    // An application object with no behaviour; it only makes the device language available.
    class TestApplication : public vh::Application {
      public:
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    };

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vh-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        tempDir = pattern;
        std::filesystem::create_directories(resourceRoot());
        std::filesystem::create_directories(saveDir());

        vh::Log::setSink([this](vh::LogLevel, const std::string& line) { logLines.push_back(line); });
        vh::TimeOfDay::useVirtual(START_MS);
        vh::AudioEngine::useSilentBackend();
        application = std::make_unique<TestApplication>();

        vh::FileUtils* files = vh::FileUtils::getInstance();
        files->setResourceRoot(resourceRoot());
        files->setSearchPaths({"/"});
        files->setWritablePath(saveDir());
        ASSERT_TRUE(vh::UserDefault::open(saveDir() + "/settings.sqlite"));

        vh::Director* director = vh::Director::getInstance();
        director->setRenderer(std::make_unique<vh::NullRenderer>());
        director->setOpenGLView(vh::GLView::createHeadless(1024, 768));
        director->getOpenGLView()->setDesignResolutionSize(1024, 768, vh::ResolutionPolicy::FIXED_WIDTH);
    }

    void TearDown() override {
        vh::AutoreleasePool::getInstance()->clear();
        vh::Director::destroyInstance();
        vh::SpriteFrameCache::destroyInstance();
        vh::AudioEngine::end();
        vh::UserDefault::close();
        vh::FileUtils::destroyInstance();
        vh::TimeOfDay::setUnavailable(false);
        vh::TimeOfDay::useReal();
        application.reset();
        vh::Log::resetSink();
        if (HasFailure()) {
            for (const std::string& line : logLines) {
                std::fprintf(stderr, "log: %s\n", line.c_str());
            }
        }
        std::error_code ignored;
        std::filesystem::remove_all(tempDir, ignored);
    }

    std::string resourceRoot() const { return tempDir + "/res"; }
    std::string saveDir() const { return tempDir + "/save"; }

    // Writes `content` to `relativePath` under the resource root (folders are created).
    void writeResource(const std::string& relativePath, const std::string& content) {
        std::filesystem::path path = std::filesystem::path(resourceRoot()) / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    // Points the resource root at the build's generated resources; false when they are not built.
    bool useGeneratedResources() {
#ifdef VH_TEST_RESOURCES_DIR
        if (std::filesystem::exists(std::string(VH_TEST_RESOURCES_DIR) + "/res/file_list.json")) {
            vh::FileUtils::getInstance()->setResourceRoot(VH_TEST_RESOURCES_DIR);
            return true;
        }
#endif
        return false;
    }

    // Resizes the headless frame (pixels); the design resolution refits under its policy.
    void setFrameSize(float width, float height) {
        vh::Director::getInstance()->getOpenGLView()->setFrameSize(width, height);
    }

    // Runs `count` frames, moving the virtual clock forward by `frameMs` before each.
    void runFrames(int count, long frameMs = 16) {
        for (int i = 0; i < count; ++i) {
            vh::TimeOfDay::advance(frameMs);
            vh::Director::getInstance()->mainLoop();
        }
    }

    // Number of captured log lines containing `text`.
    int countLogLines(const std::string& text) const {
        return static_cast<int>(std::count_if(logLines.begin(), logLines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
    bool hasLogLine(const std::string& text) const {
        return countLogLines(text) > 0;
    }

    std::string tempDir;
    std::vector<std::string> logLines;
    std::unique_ptr<TestApplication> application;
};
