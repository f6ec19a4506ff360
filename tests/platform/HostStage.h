#pragma once

#include <gtest/gtest.h>

#include <string>

#include "vh/platform/AppRunner.h"
#include "vh/render/Image.h"

// The small world the desktop-host tests need: a headless engine (virtual time, 800 x 600 frame,
// 1024 x 768 design) running one plain light-grey scene, the settings store in memory, a fresh save
// folder, the generated resources, an empty host-call registry and zeroed currencies.
class HostStage : public ::testing::Test {
  protected:
    static constexpr vh::Color4B SCENE_COLOUR{200, 200, 200, 255};

    void SetUp() override;
    void TearDown() override;

    // Launches the engine with the given renderer (software for screenshots).
    void startEngine(vh::AppRunner::RendererChoice renderer = vh::AppRunner::RendererChoice::NONE);
    void runFrames(int count);
    // Runs frames until ms of game-loop time have passed.
    void runMs(long ms);
    // Design point to the touch the player would make there, delivered on the next frame.
    void tap(const vh::Vec2& design);
    // The last drawn frame; also written to <build>/screenshots/<name>.png for people to look at.
    vh::Image screenshot(const std::string& name);
    // The colour of the screenshot pixel under a design point.
    static vh::Color4B pixelAt(const vh::Image& shot, const vh::Vec2& design);

    std::string saveDir;
    vh::AppRunner runner;

  private:
    class StageApp;
    StageApp* _app = nullptr;  // owning
};
