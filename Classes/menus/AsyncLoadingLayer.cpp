/*
 * Loads textures asynchronously while showing progress. requestTextures fills a queue and starts
 * the first few loads; each accepted answer requests the next name, then updates the display
 * through loadingCB, until the last one calls onAllLoaded. Completion is counted against the total
 * given to the constructor, not the length of the name list, so the two must agree. Build the
 * display first, or early answers count without being shown.
 */
#include "menus/AsyncLoadingLayer.h"

#include "core/VisRect.h"
#include "vh/scene/Director.h"
#include "vh/scene/LayerColor.h"
#include "vh/scene/Scene.h"
#include "vh/scene/Sprite.h"
#include "vh/scene/TextureCache.h"
#include "vh/text/Label.h"
#include "vh/ui/LoadingBar.h"

namespace {

constexpr float FONT_SIZE = 50.0f;       // design units
constexpr float LABEL_DROP = 50.0f;      // design units below the centre, times mScaleY
constexpr float PERCENT_SHIFT = 100.0f;  // design units right of the centre
constexpr float BAR_DROP = 150.0f;       // design units below the centre, times mScaleY

}  // namespace

// Pending callbacks hold their own share of this flag, so they can still read it after the layer
// is gone.
AsyncLoadingLayer::~AsyncLoadingLayer() {
    *alive = false;
}

void AsyncLoadingLayer::onExit() {
    hasLeft = true;
    vh::Layer::onExit();
}

bool AsyncLoadingLayer::isBeingReplaced() const {
    const vh::Director* director = vh::Director::getInstance();
    const vh::Node* next = director->getNextScene();
    // The next scene may be this layer's own parent while that is still waiting to enter; this
    // does not count as being replaced.
    return director->hasSceneBuildPending() || (next != nullptr && next != getParent());
}

std::string AsyncLoadingLayer::getPercentText() const {
    return percentLabel ? percentLabel->getString() : "";
}

float AsyncLoadingLayer::getBarPercent() const {
    return progressBar ? progressBar->getPercent() : 0;
}

void AsyncLoadingLayer::buildProgressDisplay() {
    addChild(vh::LayerColor::create(vh::Color4B(0, 0, 0, 255)));
    // Must run before the scale and centre are read below.
    VisRect::lazyInit();
    const float s = VisRect::mScaleY;
    const vh::Vec2 centre = VisRect::center();

    percentLabel = vh::Label::createWithSystemFont("0%", "Arial", FONT_SIZE);
    percentLabel->setPosition(centre + vh::Vec2(PERCENT_SHIFT, -LABEL_DROP * s));
    addChild(percentLabel, 2);

    const vh::Vec2 barAt = centre - vh::Vec2(0, BAR_DROP * s);
    if (vh::Sprite* background = vh::Sprite::create("sliderProgressbg.png")) {
        background->setPosition(barAt);
        background->setScale(s);
        addChild(background, 1);
    }
    progressBar = vh::ui::LoadingBar::create("sliderProgress.png", 0);
    progressBar->setDirection(vh::ui::LoadingBar::Direction::LEFT);
    progressBar->setAnchorPoint(vh::Vec2(0.5f, 0.5f));
    progressBar->setPosition(barAt);
    addChild(progressBar, 2);
}

void AsyncLoadingLayer::requestTextures(const std::vector<std::string>& names) {
    unrequested.assign(names.begin(), names.end());
    // The work happens in the condition: it stops after three requests, or sooner when the queue
    // runs out.
    for (int i = 0; i < REQUESTS_IN_FLIGHT && requestNext(); ++i) {
    }
}

bool AsyncLoadingLayer::requestNext() {
    if (unrequested.empty()) {
        return false;
    }
    const std::string name = std::move(unrequested.front());
    unrequested.pop_front();
    vh::Director::getInstance()->getTextureCache()->addImageAsync(
        name, [this, stillHere = alive](vh::Texture2D* texture) {
            // The shared flag is tested first because the other checks read members of a layer
            // that may be destroyed. Requesting before loadingCB means no member is touched here
            // after onAllLoaded has taken control.
            if (*stillHere && !hasLeft && !isBeingReplaced()) {
                requestNext();
                loadingCB(texture);
            }
        });
    return true;
}

void AsyncLoadingLayer::loadingCB(vh::Texture2D*) {
    const bool last = progress.addLoaded();
    logLoaded(progress.getLoaded());
    const int percent = progress.shownPercent();
    if (percentLabel) {
        percentLabel->setString(std::to_string(percent) + "%");
    }
    if (progressBar) {
        progressBar->setPercent(static_cast<float>(percent));
    }
    if (last) {
        if (progressBar) {
            // Fills the bar whatever shownPercent answered; the label keeps that answer.
            progressBar->setPercent(100);
        }
        onAllLoaded();
    }
}
