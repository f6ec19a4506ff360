/*
 * Drives ParticleManager through its whole path: a plist written to the test resources is added by
 * name, read back as a value map, and turned into particle systems. The manager is a singleton
 * that keeps the descriptions, so what a test sees depends on what was added before and on whether
 * the instance was deleted in between. Several tests change the file or a returned copy after
 * adding, to show that the kept description stays as first read.
 */
#include "battle/TrackBeginEffect.h"
#include "core/ParticleManager.h"
#include "support/GameFixture.h"
#include "vh/particle/ParticleSystemQuad.h"

namespace {

// Builds a small plist whose maxParticles value serves as a marker: reading it back tells which
// version of the file was loaded.
std::string particleFile(int maxParticles) {
    return "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>" + std::to_string(maxParticles) +
           "</integer><key>textureFileName</key><string>game_item.png</string></dict></plist>";
}

class ParticleManagerTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        writeResource("particle/game_item.plist", particleFile(40));
    }

    static ParticleManager* particles() { return ParticleManager::getInstance(); }
};

TEST_F(ParticleManagerTest, TheFileNameAndTheBareNameAddressOneDescription) {
    particles()->AddPlistData("game_item.plist");
    vh::ValueMap byFile = particles()->GetPlistData("game_item.plist");
    vh::ValueMap byName = particles()->GetPlistData("game_item");
    ASSERT_EQ(byFile.count("maxParticles"), 1u);
    EXPECT_EQ(byFile.at("maxParticles").asInt(), 40);
    EXPECT_EQ(byFile, byName);
}

TEST_F(ParticleManagerTest, AnUnknownNameGivesAnEmptyDescription) {
    particles()->AddPlistData("game_item.plist");
    EXPECT_TRUE(particles()->GetPlistData("fire.plist").empty());
}

TEST_F(ParticleManagerTest, TheFirstDescriptionOfANameIsKept) {
    particles()->AddPlistData("game_item.plist");
    // The file now says 99, so if the second add read it again the last check would see 99 instead
    // of 40.
    writeResource("particle/game_item.plist", particleFile(99));
    particles()->AddPlistData("game_item.plist");
    EXPECT_EQ(particles()->GetPlistData("game_item").at("maxParticles").asInt(), 40);
}

TEST_F(ParticleManagerTest, CopiesDoNotChangeTheKeptDescription) {
    particles()->AddPlistData("game_item.plist");
    vh::ValueMap copy = particles()->GetPlistData("game_item");
    copy["maxParticles"] = vh::Value(1);
    EXPECT_EQ(particles()->GetPlistData("game_item").at("maxParticles").asInt(), 40);
}

TEST_F(ParticleManagerTest, ADamagedDescriptionIsOneLineHoweverManyEffectsAskForIt) {
    const struct {
        const char* name;
        const char* file;  // null: never added
    } cases[] = {
        {"NotXml", "garbage"},
        {"NoParticles",
         "<plist version=\"1.0\"><dict><key>maxParticles</key><real>nan</real></dict></plist>"},
        {"NotADict", "<plist version=\"1.0\"><array/></plist>"},
        {"NeverAdded", nullptr},
    };
    for (const auto& c : cases) {
        // A new manager forgets the descriptions and failures of the previous case, and the
        // cleared log makes the counts below belong to this case alone.
        ParticleManager::deleteInstance();
        logLines.clear();
        // For the null case the file from the previous case is still on disk. Creation must fail
        // because the name was never added, not because the file is absent.
        if (c.file != nullptr) {
            writeResource("particle/game_item.plist", c.file);
            particles()->AddPlistData("game_item.plist");
        }
        // Fifty rounds with two requests each make 100 requests, so a message per request would
        // far exceed the limit of two lines.
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(particles()->createParticles("game_item.plist"), nullptr) << c.name;
            EXPECT_EQ(TrackBeginEffect::create(vh::Vec2(10, 10), 0), nullptr) << c.name;
        }
        // One line naming the file and, when it was read, one saying what is wrong with it.
        EXPECT_LE(logLines.size(), 2u) << c.name;
        // At least one line is required as well, so a failure cannot pass silently.
        EXPECT_GE(logLines.size(), 1u) << c.name;
        EXPECT_EQ(countLogLines("PARTICLE: [game_item.plist]"), 1) << c.name;
    }
}

TEST_F(ParticleManagerTest, AGoodDescriptionBuildsAParticleSystemEachTime) {
    particles()->AddPlistData("game_item.plist");
    vh::ParticleSystemQuad* first = particles()->createParticles("game_item");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTotalParticles(), 40);
    // The second request uses the other spelling of the name and must still give a new object, not
    // the first one handed out again.
    EXPECT_NE(particles()->createParticles("game_item.plist"), first);
}

TEST_F(ParticleManagerTest, TheGeneratedDescriptionLoads) {
    if (!useGeneratedResources()) {
        GTEST_SKIP() << "generated resources not built";
    }
    // The test adds nothing itself: createDataAndImg has to register the description during the
    // game's own loading.
    Game::createDataAndImg();
    EXPECT_FALSE(particles()->GetPlistData("game_item.plist").empty());
}

}  // namespace
