/*
 * Checks the particle settings a burst gets from its arrow kind, and that none is made when the
 * particle description is absent. The description list is loaded in SetUp, because create depends
 * on it, and the tests reach the particle system through the burst's first child.
 */
#include "battle/BattleFixture.h"
#include "battle/TrackBeginEffect.h"
#include "core/ParticleManager.h"
#include "vh/particle/ParticleSystem.h"

namespace {

class TrackBeginEffectTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ParticleManager::getInstance()->AddPlistData("game_item.plist");
    }

    // The cast gives null if the first child is not a particle system, which the caller asserts
    // on; front() itself needs at least one child.
    static vh::ParticleSystem* particlesOf(TrackBeginEffect* burst) {
        return dynamic_cast<vh::ParticleSystem*>(burst->getChildren().front());
    }
};

TEST_F(TrackBeginEffectTest, ABurstEmitsForFortyMsInItsArrowKindsColourFadingToTransparentBlack) {
    const struct {
        int kind;
        int r, g, b;
    } cases[] = {
        {0, 254, 254, 255}, {1, 64, 239, 237}, {2, 251, 250, 115},
        {3, 20, 246, 51},   {4, 63, 230, 230}, {5, 35, 159, 191},
    };
    // Colours are listed as bytes and compared as fractions of 255, so kind 1 with red 64 expects
    // about 0.251.
    for (const auto& c : cases) {
        TrackBeginEffect* burst = TrackBeginEffect::create(vh::Vec2(300, 200), c.kind);
        ASSERT_NE(burst, nullptr) << "kind " << c.kind;
        vh::ParticleSystem* particles = particlesOf(burst);
        ASSERT_NE(particles, nullptr);
        EXPECT_EQ(particles->getStartColor(), vh::Color4F(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1))
            << "kind " << c.kind;
        // With no variance every particle of a burst starts in exactly the same colour.
        EXPECT_EQ(particles->getStartColorVar(), vh::Color4F(0, 0, 0, 0));
        EXPECT_EQ(particles->getEndColor(), vh::Color4F(0, 0, 0, 0));
        EXPECT_EQ(particles->getEndColorVar(), vh::Color4F(0, 0, 0, 0));
        EXPECT_FLOAT_EQ(particles->getDuration(), 0.04f);
        EXPECT_FLOAT_EQ(particles->getScale(), 0.5f);
        // The particle system must stay attached after it finishes, because the group uses the
        // same burst again.
        EXPECT_FALSE(particles->isAutoRemoveOnFinish());
        EXPECT_EQ(particles->getPosition(), vh::Vec2(300, 200));
        EXPECT_TRUE(burst->isActive());
    }
}

TEST_F(TrackBeginEffectTest, WithoutTheParticleDescriptionNoBurstIsMade) {
    // This drops the description that SetUp loaded, so create has to fail instead of returning a
    // burst without particles.
    ParticleManager::deleteInstance();
    EXPECT_EQ(TrackBeginEffect::create(vh::Vec2(300, 200), 0), nullptr);
}

}  // namespace
