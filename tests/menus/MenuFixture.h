#pragma once

#include <string>

#include "SceneManage/SceneManage.h"
#include "core/Game.h"
#include "core/GameSaveManage.h"
#include "core/Param.h"
#include "core/VisRect.h"
#include "support/GameFixture.h"
#include "vh/input/EventDispatcher.h"
#include "vh/input/KeyCode.h"
#include "vh/input/TouchPhase.h"
#include "vh/scene/Director.h"
#include "vh/scene/Scene.h"

// The menus as the player meets them: the generated resources, the game's singletons (Game::appStart)
// and a running scene switched to through the scene manager, with touches and keys sent through the
// engine's dispatcher in design units. `layer<T>()` is the running scene's only child.
class MenuFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(useGeneratedResources()) << "the generated resources are not built";
        Game::appStart();
        VisRect::lazyInit();
    }

    // Switches to `id` and runs one frame so the switch takes effect.
    void open(SCENE_ID id) {
        SceneManage::getInstance()->runSceneWithID(id);
        runFrames(1);
    }

    template <typename T>
    T* layer() const {
        vh::Scene* scene = vh::Director::getInstance()->getRunningScene();
        if (scene == nullptr || scene->getChildren().empty()) {
            return nullptr;
        }
        return dynamic_cast<T*>(scene->getChildren().front());
    }

    int currentScene() const { return SceneManage::getInstance()->getCurrentScene(); }

    void touchBegan(vh::Vec2 at) { dispatcher()->dispatchTouch(vh::TouchPhase::BEGAN, at); }
    void touchMoved(vh::Vec2 at) { dispatcher()->dispatchTouch(vh::TouchPhase::MOVED, at); }
    void touchEnded(vh::Vec2 at) { dispatcher()->dispatchTouch(vh::TouchPhase::ENDED, at); }
    // A touch that begins and ends at `at`, then one frame.
    void tap(vh::Vec2 at) {
        touchBegan(at);
        touchEnded(at);
        runFrames(1);
    }
    // The back key pressed and released, then one frame.
    void backKey() {
        dispatcher()->dispatchKey(vh::KeyCode::KEY_BACK, true);
        dispatcher()->dispatchKey(vh::KeyCode::KEY_BACK, false);
        runFrames(1);
    }
    // The middle of `node` on screen, design units.
    static vh::Vec2 centreOf(const vh::Node* node) {
        const vh::Size size = node->getContentSize();
        return node->convertToWorldSpace(vh::Vec2(size.width / 2, size.height / 2));
    }

  private:
    static vh::EventDispatcher* dispatcher() { return vh::Director::getInstance()->getEventDispatcher(); }
};
