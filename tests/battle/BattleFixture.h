#pragma once

#include <filesystem>
#include <string>

#include "battle/MainGameScene.h"
#include "core/Game.h"
#include "core/Param.h"
#include "core/VisRect.h"
#include "data/ItemLevel.h"
#include "support/GameFixture.h"
#include "vh/input/EventDispatcher.h"
#include "vh/render/Image.h"
#include "vh/render/SDLRenderer.h"
#include "vh/scene/Scene.h"

// A level-1 battle of a new game on the generated resources, 1024 x 768, virtual time: the research
// levels are those a test sets before openBattle (all 0 by default, arrow kind 0). Touches go through
// the engine's dispatcher as a player's would.
class BattleFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(useGeneratedResources()) << "generated resources missing: build the assets first";
        Game::appStart();
        VisRect::lazyInit();
        Param::stage = 1;
    }

    // Builds the battle scene and makes it the running scene. With `start` the battle is started as the
    // selection window's start button starts it, and the clock runs from here on; without, it waits
    // behind the window.
    MainGameScene* openBattle(bool start = true) {
        vh::Scene* scene = MainGameScene::createScene();
        if (scene == nullptr) {
            ADD_FAILURE() << "the battle scene could not be built";
            return nullptr;
        }
        vh::Director::getInstance()->runWithScene(scene);
        auto* battle = static_cast<MainGameScene*>(scene->getChildren().front());
        if (start) {
            battle->gamestart();
        }
        return battle;
    }

    // A touch of the mouse (finger 0) or of finger `finger` of a touch screen.
    static void touch(vh::TouchPhase phase, float x, float y, int finger = 0) {
        vh::Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, vh::Vec2(x, y), finger);
    }

    // One frame of `ms` as the engine runs it; returns the game clock's span of that frame.
    int frame(long ms = 16) {
        runFrames(1, ms);
        return Game::getLastSpanTime();
    }

    // Screenshot tests: draw with the software renderer into a 1024 x 768 picture (call before
    // openBattle, so textures are made for it).
    void useSoftwareRenderer() {
        vh::Director::getInstance()->setRenderer(vh::SDLRenderer::createOffscreen(1024, 768));
    }

    // The last drawn frame, also written to "<build>/screenshots/<name>.png" for a person to look at.
    static vh::Image lastFrame(const std::string& name) {
        vh::Image shot;
        EXPECT_TRUE(vh::Director::getInstance()->getRenderer()->readPixels(shot));
        const std::filesystem::path folder = std::filesystem::path(VH_TEST_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        shot.saveToPNG((folder / (name + ".png")).string());
        return shot;
    }

    // Pixels that differ between two frames inside the rectangle (pixels, row 0 on top).
    static int changedPixels(const vh::Image& a, const vh::Image& b, int x0, int y0, int x1, int y1) {
        int changed = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                changed += a.getPixel(x, y) != b.getPixel(x, y) ? 1 : 0;
            }
        }
        return changed;
    }
};
