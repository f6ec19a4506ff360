/*
 * Plays sprite frame animations and compares the picture the sprite shows after chosen spans of
 * time. The fixture cuts one 32x8 texture into four 8x8 pictures and starts the sprite on the
 * first, which the animations leave out, so seeing it again means it was restored. Time moves when
 * a test calls frame, which takes milliseconds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ActionTest.h"
#include "vh/action/Animate.h"
#include "vh/action/Animation.h"
#include "vh/render/Image.h"
#include "vh/render/Renderer.h"
#include "vh/render/Texture2D.h"
#include "vh/scene/Sprite.h"
#include "vh/scene/SpriteFrame.h"

namespace vh {
namespace {

class AnimateTest : public test::ActionTest {
  protected:
    void SetUp() override {
        test::ActionTest::SetUp();
        Image image;
        image.initWithColor(32, 8, Color4B::WHITE);
        Texture2D* texture = Director::getInstance()->getRenderer()->createTexture(image);
        for (int i = 0; i < 4; ++i) {
            _frames.push_back(SpriteFrame::createWithTexture(texture, Rect(8.0f * i, 0, 8, 8)));
        }
        _sprite = Sprite::createWithSpriteFrame(_frames[0]);
        scene->addChild(_sprite);
        // The vector holds plain pointers, so this retain keeps the pictures alive across frames;
        // TearDown pays it back.
        for (SpriteFrame* picture : _frames) {
            picture->retain();
        }
    }

    void TearDown() override {
        for (SpriteFrame* picture : _frames) {
            picture->release();
        }
        ActionTest::TearDown();
    }

    std::vector<SpriteFrame*> _frames;  // retained
    Sprite* _sprite = nullptr;          // plain link; a child of the scene
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndRestoresTheFirstPicture) {
    Animation* animation = Animation::createWithSpriteFrames({_frames[1], _frames[2], _frames[3]}, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(animation);
    // Three pictures of 0.1 s, played twice: 3 * 0.1 * 2 = 0.6 s.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);

    const std::vector<SpriteFrame*> expected = {_frames[2], _frames[3], _frames[1], _frames[2], _frames[3]};
    start(_sprite, animate);
    EXPECT_EQ(_sprite->getSpriteFrame(), _frames[1]);
    // 150 ms lands about halfway into the second picture, so the 100 ms steps stay clear of the
    // boundaries; the fifth step passes 0.6 s and ends the action.
    frame(150);
    for (SpriteFrame* shown : expected) {
        EXPECT_EQ(_sprite->getSpriteFrame(), shown);
        frame(100);
    }
    EXPECT_EQ(_sprite->getNumberOfRunningActions(), 0);
    EXPECT_EQ(_sprite->getSpriteFrame(), _frames[0]);
}

TEST_F(AnimateTest, KeepsTheLastFrameWithoutRestore) {
    start(_sprite, Animate::create(Animation::createWithSpriteFrames({_frames[1], _frames[2]}, 0.1f)));
    frame(300);
    EXPECT_EQ(_sprite->getSpriteFrame(), _frames[2]);
}

}  // namespace
}  // namespace vh
