#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "menus/LoadingProgress.h"
#include "vh/scene/Layer.h"

namespace vh {
class Label;
class Texture2D;
namespace ui {
class LoadingBar;
}
}  // namespace vh

// What the two loading screens share: a black screen with a progress bar and a percentage label that
// follow asynchronous texture loads. Each answered load calls `loadingCB`; the subclass decides what
// happens after the last one. Answers that arrive before the scene has entered count (a scene switch
// takes effect at the end of a frame); once the layer has left the screen or is destroyed they are
// ignored, so leaving a loading screen early (a script, a test) never touches a destroyed layer, and
// neither are answers that arrive while another scene is already on its way to replace this one (its
// last answer would otherwise switch to the next screen over the scene asked for).
class AsyncLoadingLayer : public vh::Layer {
  public:
    ~AsyncLoadingLayer() override;
    // Once off the screen the layer ignores answers that are still on their way.
    void onExit() override;

    // Textures answered so far / requested.
    int getLoadedCount() const { return progress.getLoaded(); }
    int getTotalCount() const { return progress.getTotal(); }
    // The percentage label's text ("7%") and the bar's value, 0..100.
    std::string getPercentText() const;
    float getBarPercent() const;

  protected:
    explicit AsyncLoadingLayer(int total) : progress(total) {}

    // Black background, the bar ("sliderProgressbg.png" under "sliderProgress.png") 150 design units
    // (times mScaleY) below the centre, and the percentage label "0%" (size 50) right of centre.
    void buildProgressDisplay();
    // Requests every texture of `names` in order, each answered through `loadingCB`. At most
    // REQUESTS_IN_FLIGHT are asked for at a time, each answer asking for the next: decoded pictures
    // wait for their upload in full size, and a whole screen's worth of them held at once would be
    // tens of megabytes. The virtual clock answers one request a frame either way.
    void requestTextures(const std::vector<std::string>& names);
    // One answered load: counts it, shows the percentage; after the last one sets the bar to 100 and
    // calls `onAllLoaded`.
    void loadingCB(vh::Texture2D* texture);
    // After the last load.
    virtual void onAllLoaded() = 0;
    // A log line per answered load, if the screen keeps one; none by default.
    virtual void logLoaded(int /*loadedCount*/) {}

    LoadingProgress progress;
    vh::ui::LoadingBar* progressBar = nullptr;  // plain link; a child
    vh::Label* percentLabel = nullptr;          // plain link; a child
    bool firstTime = true;

  private:
    static constexpr int REQUESTS_IN_FLIGHT = 3;

    // Another scene replaces this screen's after the current frame.
    bool isBeingReplaced() const;
    // Requests the first texture not yet asked for; false when none is left.
    bool requestNext();

    std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // false once destroyed
    bool hasLeft = false;                                        // exited its scene; answers are ignored
    std::deque<std::string> unrequested;                         // names not asked for yet, in order
};
