/*
 * Starts the game's services and runs a scene picked by name from a small table. hasScene and the
 * launch share findScene, so a name accepted by one is known to the other. The launch checks the
 * view and the name before it sets anything up.
 */
#include "debug/DebugApplication.h"

#include <array>
#include <utility>

#include "core/Game.h"
#include "core/SearchPaths.h"
#include "debug/ShowcaseScene.h"
#include "vh/base/Log.h"
#include "vh/platform/FileUtils.h"
#include "vh/platform/GLView.h"
#include "vh/scene/Director.h"

namespace {

struct DebugScene {
    const char* name;
    vh::Scene* (*create)();  // auto-released; null when it cannot be made
};

// A new debug scene needs an entry here and a larger array size; its lambda must capture nothing
// to fit the function pointer.
const std::array<DebugScene, 1> DEBUG_SCENES = {{
    {"showcase", []() -> vh::Scene* { return ShowcaseScene::create(); }},
}};

const DebugScene* findScene(const std::string& name) {
    for (const DebugScene& scene : DEBUG_SCENES) {
        if (name == scene.name) {
            // Points into the constant table, so it stays valid after the call.
            return &scene;
        }
    }
    return nullptr;
}

}  // namespace

DebugApplication::DebugApplication(std::string sceneName) : _sceneName(std::move(sceneName)) {}

bool DebugApplication::hasScene(const std::string& name) {
    return findScene(name) != nullptr;
}

bool DebugApplication::applicationDidFinishLaunching() {
    vh::Director* director = vh::Director::getInstance();
    const DebugScene* debugScene = findScene(_sceneName);
    if (director->getOpenGLView() == nullptr || debugScene == nullptr) {
        vh::logError("DEBUG: cannot run debug scene [%s] (%s)", _sceneName.c_str(),
                     debugScene ? "no view" : "unknown name");
        return false;
    }
    director->getOpenGLView()->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT,
                                                       vh::ResolutionPolicy::FIXED_WIDTH);
    // Search paths come before appStart and the scene, so that files loaded by bare name can be
    // found.
    vh::FileUtils::getInstance()->setSearchPaths(SEARCH_PATHS);
    Game::appStart();
    director->setAnimationInterval(FRAME_SECONDS);
    vh::Scene* scene = debugScene->create();
    if (scene == nullptr) {
        vh::logError("DEBUG: debug scene [%s] could not be made", _sceneName.c_str());
        return false;
    }
    director->runWithScene(scene);
    return true;
}
