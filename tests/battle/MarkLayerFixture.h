#pragma once

#include "battle/BattleFixture.h"
#include "vh/scene/Node.h"
#include "vh/scene/Scene.h"

// The small world of one of the battle's mark layers (coin marks, critical-hit marks): the layer alone
// in a running scene, on the generated resources, with the game clock started. Every engine frame the
// clock advances first and then, while it runs, the layer's update follows, as the battle scene steps
// them; with the clock paused the layer is not stepped. No battle is built.
template <class MarkLayer>
class MarkLayerFixture : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        vh::Scene* scene = vh::Scene::create();
        layer = MarkLayer::create();
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer);
        scene->addChild(ClockStep::create(layer));
        vh::Director::getInstance()->runWithScene(scene);
        Game::resetGameTime();
        Game::resume();
        frame();
    }

    MarkLayer* layer = nullptr;  // plain link; a child of the running scene

  private:
    // The battle scene's frame step for one layer.
    class ClockStep : public vh::Node {
      public:
        static ClockStep* create(MarkLayer* stepped) {
            auto* node = new ClockStep();
            node->stepped = stepped;
            node->Node::init();
            node->scheduleUpdate();
            node->autorelease();
            return node;
        }
        void update(float dt) override {
            if (!Game::isStarted()) {
                return;
            }
            Game::updateFrame();
            if (!Game::isPaused()) {
                stepped->update(dt);
            }
        }

      private:
        MarkLayer* stepped = nullptr;  // plain link; a sibling in the scene
    };
};
