#pragma once

#include <string>

#include "support/EngineTest.h"
#include "vh/input/EventDispatcher.h"
#include "vh/render/Image.h"
#include "vh/scene/SpriteFrame.h"
#include "vh/scene/SpriteFrameCache.h"

namespace vh::test {

// The engine fixture plus sprite frames to build widgets from and a finger to touch them with.
class UiTest : public EngineTest {
  protected:
    void TearDown() override {
        SpriteFrameCache::destroyInstance();
        EngineTest::TearDown();
    }

    // Registers a `width` x `height` frame named `name` in the sprite-frame cache.
    void addFrame(const std::string& name, int width, int height) {
        Image image;
        image.initWithColor(width, height, Color4B::WHITE);
        Texture2D* texture = Director::getInstance()->getRenderer()->createTexture(image);
        SpriteFrameCache::getInstance()->addSpriteFrame(
            SpriteFrame::createWithTexture(texture,
                                           Rect(0, 0, static_cast<float>(width), static_cast<float>(height))),
            name);
    }

    // A touch of the mouse (finger 0) or of finger `finger` of a touch screen.
    void touch(TouchPhase phase, float x, float y, int finger = 0) {
        Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, Vec2(x, y), finger);
    }
};

}  // namespace vh::test
