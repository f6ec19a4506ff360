/*
 * Checks how GameSoundManage turns sound ids into files and passes them to the audio engine,
 * subject to the saved music and sound switches. A request goes from the id through
 * GameSoundMapping to a full path under the resource root, and the tests read back from the engine
 * the path, the playing state and the volume. The manager and the engine are both singletons that
 * can be ended and made again, so neither may rely on an old instance of the other.
 */
#include "core/GameSaveManage.h"
#include "core/GameSoundManage.h"
#include "support/GameFixture.h"
#include "vh/audio/AudioEngine.h"

namespace {

// Every sound exists as an empty file: the silent audio backend only needs to find it.
class GameSoundManageTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (int id = 0; id < GameSoundMapping::GAME_SOUND_ID_COUNT; ++id) {
            writeResource(GameSoundMapping::getSoundPath(static_cast<GAME_RES_SOUND_ID>(id)), "");
        }
    }

    // This and audio() fetch the singleton at each call instead of keeping a pointer, since some
    // tests delete the instance halfway and need the new one.
    static GameSoundManage* sound() { return GameSoundManage::getInstance(); }
    static vh::AudioEngine* audio() { return vh::AudioEngine::getInstance(); }
};

TEST(GameSoundMappingTest, NamesTheSoundFiles) {
    const std::pair<GAME_RES_SOUND_ID, const char*> cases[] = {
        {SOUND_COVER_BGM, "sound/music/cover_bgm.ogg"},
        {SOUND_GAME_BGM, "sound/music/game_bgm.ogg"},
        {SOUND_ARROW_SHOT, "sound/sounds/arrow_shot.wav"},
        {SOUND_BUTTON_CLICK, "sound/sounds/button_click.mp3"},
        {SOUND_DEVIL_FIREBALL_SHOT, "sound/sounds/devil_fireball_shot.wav"},
        {SOUND_GAMEOVER_BGM, "sound/sounds/gameover_bgm.mp3"},
        {SOUND_STAR_APPEAR, "sound/sounds/star_appear.mp3"},
        {SOUND_WARNING, "sound/sounds/warning.mp3"},
    };
    for (const auto& [id, path] : cases) {
        EXPECT_EQ(GameSoundMapping::getSoundPath(id), path) << "id " << id;
    }
    // An id without a sound gives an empty path instead of an error.
    EXPECT_EQ(GameSoundMapping::getSoundPath(static_cast<GAME_RES_SOUND_ID>(28)), "");
}

TEST_F(GameSoundManageTest, AFreshInstallHasMusicAndSoundOn) {
    EXPECT_TRUE(sound()->isMusicOn());
    EXPECT_TRUE(sound()->isSoundOn());
}

TEST_F(GameSoundManageTest, TheSwitchesAreSaved) {
    sound()->setMusicOn(false);
    sound()->setSoundOn(false);
    // The next sound() call builds a new manager, which has to read both switches from the save.
    // That shows they outlive the object.
    GameSoundManage::deleteInstance();
    EXPECT_FALSE(sound()->isMusicOn());
    EXPECT_FALSE(sound()->isSoundOn());
    // Read with a default of true, so false proves that the key was written.
    EXPECT_FALSE(GameSaveManage::getInstance()->getBoolSave(SAVE_IS_MUSIC_ON, true));
}

TEST_F(GameSoundManageTest, MusicPlaysInALoopFromItsFullPath) {
    sound()->playMusic(SOUND_GAME_BGM);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->getBackgroundMusicPath(), resourceRoot() + "/sound/music/game_bgm.ogg");
    EXPECT_FLOAT_EQ(sound()->getBackgroundMusicVolume(), 1.0f);
    // One such line is logged for each start of a track, which lets the next test count restarts.
    EXPECT_EQ(countLogLines("volume is "), 1);
}

TEST_F(GameSoundManageTest, PlayingTheSameTrackAgainDoesNotRestartIt) {
    sound()->playMusic(SOUND_GAME_BGM);
    // A volume other than the 1.0 that a start sets, so a restart would be visible as a jump back
    // from 0.4.
    sound()->setBackgroundMusicVolume(0.4f);
    sound()->playMusic(SOUND_GAME_BGM);
    EXPECT_FLOAT_EQ(sound()->getBackgroundMusicVolume(), 0.4f) << "a restart sets full volume";
    EXPECT_EQ(countLogLines("volume is "), 1);
}

TEST_F(GameSoundManageTest, AnotherTrackReplacesThePlayingOne) {
    sound()->playMusic(SOUND_GAME_BGM);
    sound()->playMusic(SOUND_COVER_BGM);
    EXPECT_EQ(audio()->getBackgroundMusicPath(), resourceRoot() + "/sound/music/cover_bgm.ogg");
}

TEST_F(GameSoundManageTest, MusicSwitchedOffStopsAndStaysSilent) {
    sound()->playMusic(SOUND_GAME_BGM);
    sound()->setMusicOn(false);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // With music off the request is dropped, and it is not kept for later: switching music on
    // again starts nothing until another playMusic() call.
    sound()->playMusic(SOUND_GAME_BGM);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(GameSoundManageTest, MusicSwitchedBackOnWaitsForTheNextTrackRequest) {
    sound()->playMusic(SOUND_GAME_BGM);
    sound()->setMusicOn(false);
    sound()->setMusicOn(true);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying()) << "switching on starts nothing by itself";
    sound()->playMusic(SOUND_GAME_BGM);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
}

TEST_F(GameSoundManageTest, StopMusicStopsTheTrack) {
    sound()->playMusic(SOUND_COVER_BGM);
    sound()->stopMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(GameSoundManageTest, EffectsPlayFromTheirFullPathsAlsoAfterTheAudioEngineWasMadeAgain) {
    sound()->playSound(SOUND_ARROW_SHOT);
    EXPECT_EQ(audio()->getLastEffectPath(), resourceRoot() + "/sound/sounds/arrow_shot.wav");
    // Ends the engine behind the manager's back. The next effect must reach the new engine, so the
    // manager has to look the engine up for each request and not hold on to a pointer.
    vh::AudioEngine::end();
    sound()->playSound(SOUND_WARNING);
    EXPECT_EQ(audio()->getLastEffectPath(), resourceRoot() + "/sound/sounds/warning.mp3");
    sound()->setSoundOn(false);
    sound()->playSound(SOUND_ARROW_SHOT);
    // The path is still that of the warning, so the arrow shot requested with sound off did not
    // reach the engine.
    EXPECT_EQ(audio()->getLastEffectPath(), resourceRoot() + "/sound/sounds/warning.mp3");
}

TEST_F(GameSoundManageTest, VolumesGoToTheAudioEngine) {
    sound()->setEffectsVolume(0.25f);
    sound()->setBackgroundMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.5f);
    // The manager reports the same volume that the engine was given.
    EXPECT_FLOAT_EQ(sound()->getEffectsVolume(), 0.25f);
}

}  // namespace
