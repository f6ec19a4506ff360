#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "RecordingRenderer.h"
#include "vh/platform/FileUtils.h"
#include "vh/platform/GLView.h"
#include "vh/platform/TimeOfDay.h"
#include "vh/scene/Director.h"
#include "vh/scene/Scene.h"

namespace vh::test {

// A fresh engine per test: a headless 1024x768 view (1 pixel = 1 design unit, y flipped), a recording
// renderer, virtual time, and a running empty scene. Everything is torn down afterwards.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TimeOfDay::useVirtual(0);
        Director* director = Director::getInstance();
        GLView* view = GLView::createHeadless(1024, 768);
        view->setDesignResolutionSize(1024, 768, ResolutionPolicy::FIXED_WIDTH);
        director->setOpenGLView(view);
        auto recorder = std::make_unique<RecordingRenderer>();
        renderer = recorder.get();
        director->setRenderer(std::move(recorder));
        scene = Scene::create();
        director->runWithScene(scene);
    }

    void TearDown() override {
        Director::destroyInstance();
        FileUtils::destroyInstance();
        TimeOfDay::useReal();
    }

    // One frame of `ms` virtual milliseconds.
    void frame(long ms = 16) {
        TimeOfDay::advance(ms);
        Director::getInstance()->mainLoop();
    }

    RecordingRenderer* renderer = nullptr;  // owned by the director
    Scene* scene = nullptr;                 // retained by the director
};

}  // namespace vh::test
