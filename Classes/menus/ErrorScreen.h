#pragma once

#include <string>

#include "vh/scene/Layer.h"

namespace vh {
class Scene;
}

// Shown in place of a screen that could not be built because a file it needs is missing or damaged (a
// garbage battle background, a broken archer sheet, a damaged "file_list.json"): it names the file and
// offers the way back to the title, by the back key or by its "Back to the title" button. Advances the
// game clock once per frame like the menu screens.
class ErrorScreen : public vh::Layer {
  public:
    // A new scene (auto-released) explaining that `file` ("" when unknown) stopped the screen.
    static vh::Scene* createScene(const std::string& file);
    // The file most likely to blame for a screen that could not be built: "file_list.json" when the image
    // index is damaged, else the last file that failed to load (picture, sheet, font); "" when none did.
    static std::string suspectFile();

    // Advances the game clock; the engine's frame delta is not used.
    void update(float dt) override;

  private:
    ErrorScreen() = default;
    bool initWithFile(const std::string& file);
    void addBackButton();
    void listenForBack();
};
