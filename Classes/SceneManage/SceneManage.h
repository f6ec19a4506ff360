#pragma once

namespace vh {
class Scene;
}

// The six screens of the game; the values are what callers and automation scripts pass around.
enum SCENE_ID : int {
    SCENE_LOADING = 0,
    SCENE_COVER = 1,
    SCENE_MAP = 2,
    SCENE_RESEARCH = 3,
    SCENE_MAINGAME_LOADING = 4,
    SCENE_MAINGAME = 5,
};

// Switches screens by SCENE_ID: every change of screen after the start-up loading screen goes through
// `runSceneWithID`, which replaces the running scene at the end of the frame. Remembers the id of the
// last switch.
// Singleton; main thread only.
class SceneManage {
  public:
    // Creates and initialises the instance when there is none; returns it.
    static SceneManage* createInstance();
    // The instance, created first when there is none.
    static SceneManage* getInstance();
    // Destroys the instance; harmless when there is none.
    static void deleteInstance();

    virtual ~SceneManage() = default;

    // No scene switched yet: the current scene is -1.
    bool init();
    // Id of the last successful switch, or -1 before the first.
    virtual int getCurrentScene() const;
    // Makes the scene of `id` the running scene: the first one at once, a later one at the end of the
    // frame (no transition). A battle is created only after the scene it replaces has left, any other
    // scene at once; a battle is announced to BattleReplays as it is created, when there is one. An id
    // outside 0..5 reports "Unknown Scene ID" through the engine assertion and changes nothing. A scene
    // that cannot be built (a file it needs is missing or damaged) logs one error naming the file and
    // shows the error screen instead, which leads back to the title; the remembered id stays the one
    // before.
    void runSceneWithID(SCENE_ID id);

  private:
    SceneManage() = default;
    // A new scene for `id`, or null when `id` names no scene.
    static vh::Scene* createSceneForID(SCENE_ID id);
    // The scene of `id`, or the error screen when it cannot be built (the remembered id back to
    // `previous`); null only when neither can be built.
    vh::Scene* buildScene(SCENE_ID id, int previous);

    int currentScene = -1;

    static SceneManage* mCurrInstance;  // owning
};
