/*
 * Checks particle emitters built from dictionaries: how many particles they emit and for how long,
 * what they draw, which random numbers they use and how damaged values are held in check. Many
 * tests put a system on the scene, step time with frame() and read the particle count or the
 * vertices of the last frame, four to a particle. Others advance() or visit() a system by hand,
 * which keeps it apart from the scene's clock or renderer. The limit on living particles is shared
 * by all systems, so what one of them holds bears on the rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/EngineTest.h"
#include "vh/base/Log.h"
#include "vh/particle/ParticleSystemQuad.h"
#include "vh/platform/Random.h"

namespace vh {
namespace {

// A short burst like an arrow's trail: 0.04 s of emission, particles living 0.3 s +- 0.08 s.
ValueMap burst() {
    // There is no emission rate here: it follows from the count and the life, 60 / 0.3 = 200 a
    // second, so 0.04 s is worth about 8 particles.
    return ValueMap{{"maxParticles", Value(60)},
                    {"duration", Value(0.04f)},
                    {"particleLifespan", Value(0.3f)},
                    {"particleLifespanVariance", Value(0.08f)},
                    {"angle", Value(90.0f)},
                    {"angleVariance", Value(180.0f)},
                    {"speed", Value(25.0f)},
                    {"speedVariance", Value(15.0f)},
                    {"gravityy", Value(-20.0f)},
                    {"sourcePositionVariancex", Value(5.0f)},
                    {"startParticleSize", Value(26.0f)},
                    {"finishParticleSize", Value(6.0f)},
                    {"startColorRed", Value(1.0f)},
                    {"startColorGreen", Value(0.9f)},
                    {"startColorAlpha", Value(1.0f)},
                    {"blendFuncSource", Value(770)},
                    {"blendFuncDestination", Value(1)}};
}

// Particles that never move: one every 0.1 s, living 10 s, 4 units wide.
ValueMap still() {
    return ValueMap{{"maxParticles", Value(5)},         {"emissionRate", Value(10.0f)},
                    {"particleLifespan", Value(10.0f)}, {"startParticleSize", Value(4.0f)},
                    {"startColorAlpha", Value(1.0f)},   {"finishParticleSize", Value(-1.0f)}};
}

class ParticleSystemQuadTest : public test::EngineTest {
  protected:
    ParticleSystemQuad* addSystem(const ValueMap& dictionary) {
        // create() gives null for a dictionary it refuses, so only usable ones belong here. The
        // system is added to the scene, so frame() advances and draws it.
        ParticleSystemQuad* system = ParticleSystemQuad::create(dictionary);
        scene->addChild(system);
        return system;
    }
};

TEST_F(ParticleSystemQuadTest, BurstEmitsForItsDurationAndEmptiesAfterTheLastLife) {
    ParticleSystemQuad* system = addSystem(burst());
    frame();  // enters the stage; the first frame of the director has no time
    frame();
    EXPECT_GT(system->getParticleCount(), 0);
    EXPECT_TRUE(system->isActive());
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    EXPECT_FALSE(system->isActive());
    const int emitted = system->getParticleCount();
    EXPECT_GE(emitted, 8);  // 0.04 s at 200 particles per second
    EXPECT_LE(emitted, 12);
    // The argument is in milliseconds. Emission is already over, so after 390 of them even a
    // particle born last is dead.
    frame(390);  // longer than the longest life, 0.38 s
    EXPECT_EQ(system->getParticleCount(), 0);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    frame();
    EXPECT_GT(system->getParticleCount(), 0);
}

TEST_F(ParticleSystemQuadTest, ResetKeepsTheLastBurstFadingWhereItWas) {
    ParticleSystemQuad* system = addSystem(still());
    system->setPosition(200, 300);
    frame();
    // 100 ms at ten a second yields exactly one particle, and stopping keeps it the only one until
    // the reset.
    frame(100);
    system->stopSystem();
    ASSERT_EQ(system->getParticleCount(), 1);
    system->resetSystem();
    system->setPosition(600, 300);
    frame(100);
    ASSERT_EQ(system->getParticleCount(), 2);
    const auto& v = renderer->draws.at(0).vertices;
    // Vertices 0 and 1 are corners on opposite sides of the older particle and 4 and 5 those of
    // the newer, so the mean of their x is the centre. The move by 400 must not drag the first one
    // along.
    EXPECT_FLOAT_EQ((v[0].x + v[1].x) / 2, 200);
    EXPECT_FLOAT_EQ((v[4].x + v[5].x) / 2, 600);
}

TEST_F(ParticleSystemQuadTest, DrawsAllParticlesInOneAdditiveBatch) {
    ParticleSystemQuad* system = addSystem(burst());
    frame();
    frame();
    frame();
    ASSERT_GT(system->getParticleCount(), 1);
    ASSERT_EQ(renderer->draws.size(), 1u);
    EXPECT_EQ(renderer->draws[0].vertices.size(), static_cast<size_t>(system->getParticleCount()) * 4);
    EXPECT_EQ(renderer->draws[0].blend, BlendMode::ADDITIVE);
}

// The destination blend is a GL constant read as a float; one out of int's range (a damaged file) is
// not the additive one and converts without undefined behaviour.
TEST_F(ParticleSystemQuadTest, OnlyABlendDestinationOfOneIsAdditiveWhateverTheFileHolds) {
    // 4294967297 is 2^32 + 1: cut down to 32 bits it would become 1 and pass for additive. 1e300
    // lies beyond the range of a float as well.
    const struct {
        Value destination;
        BlendMode blend;
    } cases[] = {
        {Value(1), BlendMode::ADDITIVE},          {Value(1.0f), BlendMode::ADDITIVE},
        {Value(771), BlendMode::ALPHA},           {Value(1e38f), BlendMode::ALPHA},
        {Value(-1e38f), BlendMode::ALPHA},        {Value(1e300), BlendMode::ALPHA},
        {Value(std::nanf("")), BlendMode::ALPHA}, {Value(4294967297.0), BlendMode::ALPHA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destination.asDouble());
        ValueMap dictionary = burst();
        dictionary["blendFuncDestination"] = c.destination;
        ParticleSystemQuad* system = addSystem(dictionary);
        renderer->draws.clear();
        frame();
        frame();
        ASSERT_EQ(renderer->draws.size(), 1u);
        EXPECT_EQ(renderer->draws[0].blend, c.blend);
        system->removeFromParent();
    }
}

// However many emitters a damaged file asks for and however fast they emit, the particles alive at once
// in all of them stay within the bound; as some die, the others may emit again.
TEST_F(ParticleSystemQuadTest, TheParticlesOfAllSystemsTogetherStayWithinTheBound) {
    // Lives of 10 s mean that no particle dies of age during the test, and the huge rate lets the
    // systems fill up in the first frame that has time. Eight of them would hold 80000 if each got
    // its 10000, so the shared bound has to stop them.
    ValueMap flood = still();
    flood["maxParticles"] = Value(10000);
    flood["emissionRate"] = Value(1e30f);
    flood["duration"] = Value(-1.0f);
    std::vector<ParticleSystemQuad*> systems;
    for (int i = 0; i < 8; ++i) {
        systems.push_back(addSystem(flood));
    }
    frame();
    frame();
    int total = 0;
    for (ParticleSystemQuad* system : systems) {
        total += system->getParticleCount();
    }
    EXPECT_EQ(total, ParticleSystem::MAX_LIVE_PARTICLES);
    EXPECT_EQ(ParticleSystem::getLiveParticlesInAll(), total);
    const int firstHeld = systems[0]->getParticleCount();
    // Its particles leave the shared count, and the seven others fill the gap in the next frame.
    // That proves something only if it held some, hence the check of firstHeld.
    systems[0]->removeFromParent();
    frame();
    EXPECT_EQ(ParticleSystem::getLiveParticlesInAll(), ParticleSystem::MAX_LIVE_PARTICLES);
    EXPECT_GT(firstHeld, 0);
    for (ParticleSystemQuad* system : systems) {
        if (system != systems[0]) {
            system->removeFromParent();
        }
    }
    frame();
    // The count is shared by the whole process, so leftovers here would eat into what later tests
    // may emit.
    EXPECT_EQ(ParticleSystem::getLiveParticlesInAll(), 0);
}

// A backend that draws nothing gets the batch without its vertices: the count still shows.
class CountingRenderer : public test::RecordingRenderer {
  public:
    bool buildsVertices() const override { return false; }
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, BlendMode blend) override {
        // Once a pointer has come in, the flag stays false. It starts out true, so a test must
        // also check that a draw happened at all.
        nullVertices = nullVertices && vertices == nullptr && indices == nullptr;
        vertexCounts.push_back(vertexCount);
        indexCounts.push_back(indexCount);
        blends.push_back(blend);
        (void)texture;
    }
    bool nullVertices = true;
    std::vector<int> vertexCounts;
    std::vector<int> indexCounts;
    std::vector<BlendMode> blends;
};

TEST_F(ParticleSystemQuadTest, ABackendThatDrawsNothingGetsTheBatchWithoutVertices) {
    ParticleSystemQuad* system = addSystem(burst());
    frame();
    frame();
    frame();
    ASSERT_GT(system->getParticleCount(), 1);
    CountingRenderer counting;
    system->visit(counting, AffineTransform::IDENTITY);
    ASSERT_EQ(counting.vertexCounts.size(), 1u);
    EXPECT_TRUE(counting.nullVertices);
    EXPECT_EQ(counting.vertexCounts[0], system->getParticleCount() * 4);
    EXPECT_EQ(counting.indexCounts[0], system->getParticleCount() * 6);
    EXPECT_EQ(counting.blends[0], BlendMode::ADDITIVE);
}

TEST_F(ParticleSystemQuadTest, StopStartAndColoursCanBeSetInCode) {
    ParticleSystemQuad* system = addSystem(still());
    system->setStartColor(Color4F(0, 1, 0, 1));
    system->setEndColor(Color4F(0, 0, 0, 0));
    frame();
    frame(100);
    ASSERT_EQ(system->getParticleCount(), 1);
    // 0.1 s into a 10 s life: 1 % of the way to transparent black.
    EXPECT_EQ(renderer->draws.at(0).vertices[0].color, Color4B(0, 252, 0, 252));
    EXPECT_EQ(renderer->draws.at(0).blend, BlendMode::ALPHA);
    system->stopSystem();
    frame(200);
    EXPECT_EQ(system->getParticleCount(), 1);
}

TEST_F(ParticleSystemQuadTest, FreeParticlesStayWhereTheyWereEmittedGroupedOnesFollow) {
    ParticleSystemQuad* free = addSystem(still());
    ParticleSystemQuad* grouped = addSystem(still());
    grouped->setPositionType(ParticleSystem::PositionType::GROUPED);
    free->setPosition(200, 300);
    grouped->setPosition(200, 300);
    frame();
    frame(100);
    free->stopSystem();
    grouped->stopSystem();
    // Both are moved only after emission has stopped, so each has the single particle born at x =
    // 200.
    free->setPosition(500, 300);
    grouped->setPosition(500, 300);
    frame();
    ASSERT_EQ(renderer->draws.size(), 2u);
    // Centre x of each first particle, in output pixels (1 pixel = 1 design unit).
    const auto centreX = [](const test::RecordingRenderer::Draw& draw) {
        return (draw.vertices[0].x + draw.vertices[1].x) / 2;
    };
    EXPECT_FLOAT_EQ(centreX(renderer->draws[0]), 200);
    EXPECT_FLOAT_EQ(centreX(renderer->draws[1]), 500);
}

TEST_F(ParticleSystemQuadTest, RemovesItselfWhenFinishedIfAsked) {
    ParticleSystemQuad* system = addSystem(burst());
    system->setAutoRemoveOnFinish(true);
    // The frames have to outlast 0.04 s of emission and the longest life of 0.38 s. The system
    // must not be touched after that, as it may be gone.
    for (int i = 0; i < 40; ++i) {
        frame();
    }
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemQuadTest, OwnRandomSequenceLeavesTheSharedOneAlone) {
    seedRandom(3);
    addSystem(burst());
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    // The second number after the seed, if creating the system took just one and ten frames of
    // emission took none. The replay below draws the same two without an emitter.
    const float afterParticles = random01();
    seedRandom(3);
    random01();  // the one draw a new emitter takes
    EXPECT_EQ(random01(), afterParticles);
}

TEST_F(ParticleSystemQuadTest, SameSeedSameParticles) {
    frame();  // past the director's first frame, so both runs see the same frame times
    auto run = [this] {
        seedRandom(11);
        ParticleSystemQuad* system = addSystem(burst());
        frame();
        frame();
        frame();
        std::vector<float> xs;
        for (const Vertex& v : renderer->draws.at(0).vertices) {
            xs.push_back(v.x);
        }
        // Taken off so that draws.at(0) in the second run is that run's own system.
        system->removeFromParent();
        return xs;
    };
    EXPECT_EQ(run(), run());
}

// A steady emitter whose particles live 0.1..0.5 s; `finishSize` -1 keeps the start size (one draw
// fewer from the emitter's generator per particle).
ValueMap steady(float finishSize) {
    return ValueMap{{"maxParticles", Value(60)},
                    {"duration", Value(-1.0f)},
                    {"emissionRate", Value(80.0f)},
                    {"particleLifespan", Value(0.3f)},
                    {"particleLifespanVariance", Value(0.2f)},
                    {"angleVariance", Value(180.0f)},
                    {"speed", Value(25.0f)},
                    {"startParticleSize", Value(8.0f)},
                    {"finishParticleSize", Value(finishSize)},
                    {"finishParticleSizeVariance", Value(2.0f)},
                    {"startColorAlpha", Value(1.0f)}};
}

// Draws one system into a recorder of its own, so its vertices come without those of any other; a
// system that draws nothing gives an empty list.
std::vector<Vertex> drawnVertices(ParticleSystemQuad* system) {
    test::RecordingRenderer recorder;
    system->visit(recorder, AffineTransform::IDENTITY);
    return recorder.draws.empty() ? std::vector<Vertex>{} : recorder.draws[0].vertices;
}

TEST_F(ParticleSystemQuadTest, AnUndrawnSystemKeepsItsCountAndSequenceAndCarriesOnAsADrawnOne) {
    // The two sizes take different numbers of random draws per particle. An undrawn system has to
    // use up just as many as a drawn one, or its later particles would differ.
    for (float finishSize : {-1.0f, 4.0f}) {
        SCOPED_TRACE(finishSize);
        seedRandom(5);
        ParticleSystemQuad* drawn = ParticleSystemQuad::create(steady(finishSize));
        // Seeded again because creating an emitter takes one number from the shared sequence; both
        // must start their own from the same one.
        seedRandom(5);
        ParticleSystemQuad* undrawn = ParticleSystemQuad::create(steady(finishSize));
        constexpr float DT = 1.0f / 60;
        // 120 steps are 2 s, several lifetimes, so births and deaths both go on: about 80 * 0.3 =
        // 24 particles are alive at a time.
        for (int frame = 0; frame < 120; ++frame) {
            drawn->advance(DT, true);
            undrawn->advance(DT, false);
            ASSERT_EQ(undrawn->getParticleCount(), drawn->getParticleCount()) << "frame " << frame;
        }
        // Once every particle born undrawn has died (0.5 s at most), both draw the same.
        for (int frame = 0; frame < 40; ++frame) {
            drawn->advance(DT, true);
            undrawn->advance(DT, true);
        }
        const std::vector<Vertex> expected = drawnVertices(drawn);
        const std::vector<Vertex> actual = drawnVertices(undrawn);
        ASSERT_FALSE(expected.empty());
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(actual[i].x, expected[i].x) << "vertex " << i;
            EXPECT_EQ(actual[i].y, expected[i].y) << "vertex " << i;
        }
    }
}

TEST_F(ParticleSystemQuadTest, DictionaryWithoutParticlesIsRefused) {
    std::vector<std::string> errors;
    Log::setSink([&errors](LogLevel level, const std::string& line) {
        if (level == LogLevel::ERROR) {
            errors.push_back(line);
        }
    });
    EXPECT_EQ(ParticleSystemQuad::create(ValueMap{}), nullptr);
    Log::resetSink();
    EXPECT_EQ(errors.size(), 1u);
}

// One value for maxParticles with what must come of it; total is looked at only if the system is
// created.
struct ParticleCountCase {
    const char* name;
    Value maxParticles;
    bool created;
    int total;  // particles held when created
    size_t warnings;
    size_t errors;
};

class ParticleCountTest : public ParticleSystemQuadTest,
                          public ::testing::WithParamInterface<ParticleCountCase> {};

TEST_P(ParticleCountTest, DamagedCountsAreBoundedOrRefusedWithOneLine) {
    const ParticleCountCase& c = GetParam();
    size_t warnings = 0;
    size_t errors = 0;
    Log::setSink([&](LogLevel level, const std::string& line) {
        // Checked inside the sink, so a line on any other subject fails the test too. rfind at
        // position 0 makes it a prefix test.
        EXPECT_EQ(line.rfind("PARTICLE: maxParticles", 0), 0u) << line;
        warnings += level == LogLevel::WARN;
        errors += level == LogLevel::ERROR;
    });
    ValueMap dictionary = burst();
    dictionary["maxParticles"] = c.maxParticles;
    ParticleSystemQuad* system = ParticleSystemQuad::create(dictionary);
    Log::resetSink();
    ASSERT_EQ(system != nullptr, c.created);
    if (system) {
        EXPECT_EQ(system->getTotalParticles(), c.total);
    }
    EXPECT_EQ(warnings, c.warnings);
    EXPECT_EQ(errors, c.errors);
}

// The bound of 10000 is itself accepted silently; above it the count is cut to 10000 with one
// warning, and text is read as a number first. NaN, zero and negative values give null and one
// error. The names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ParticleCountTest,
                         ::testing::Values(ParticleCountCase{"Sixty", Value(60), true, 60, 0, 0},
                                           ParticleCountCase{"AtTheBound", Value(10000), true, 10000, 0, 0},
                                           ParticleCountCase{"TenMillion", Value(1e7), true, 10000, 1, 0},
                                           ParticleCountCase{"HugeReal", Value(1e30), true, 10000, 1, 0},
                                           ParticleCountCase{"HugeText", Value("1e8"), true, 10000, 1, 0},
                                           ParticleCountCase{"NotANumber", Value(std::nan("")), false, 0, 0,
                                                             1},
                                           ParticleCountCase{"Negative", Value(-5), false, 0, 0, 1},
                                           ParticleCountCase{"Zero", Value(0), false, 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vh
