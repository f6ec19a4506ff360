/*
 * Plays small sound files through the audio engine and checks what is playing, which ids effects
 * get and what is logged. The fixture writes its files to a fresh temporary directory and gathers
 * log lines in a vector that tests clear just before the calls they want to count. The engine is
 * reached through static calls, so its backend choice outlives a test: engine() ends the earlier
 * engine and picks the backend before asking for an instance, and TearDown puts the choice back.
 * Behaviour common to both backends runs as a parameterised suite, while tests about unreadable
 * files need the device.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "vh/audio/AudioEngine.h"
#include "vh/base/Log.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// A short silent 16-bit mono WAV file.
void writeWav(const fs::path& path) {
    // At 22050 samples a second this is 0.2 s of sound: 8820 data bytes after a 44-byte header,
    // 8864 in all, which clears the 1000-byte minimum that a later test asserts.
    const uint32_t samples = 4410;
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Copies the integer as it lies in memory. RIFF fields are little-endian, so the header relies
    // on a little-endian host.
    auto put32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36, plus 8820
    // of data, gives 8856.
    put32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(22050);
    // Bytes per second, then bytes per sample frame, then bits per sample; the three must agree
    // with 16-bit mono.
    put32(22050 * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(dataBytes);
    out << std::string(dataBytes, '\0');
}

class AudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/vh-audio-XXXXXX";
        _dir = mkdtemp(pattern);
        _cover = (_dir / "cover_bgm.wav").string();
        _battle = (_dir / "game_bgm.wav").string();
        writeWav(_cover);
        writeWav(_battle);
        std::ofstream(_dir / "broken.ogg") << "not a sound";
        // Keeps lines of every level, so a test that counts _lines also counts plain information.
        Log::setSink([this](LogLevel, const std::string& line) { _lines.push_back(line); });
    }

    // Ends the engine before the directory is removed, so no sound file is deleted while music
    // from it is still playing.
    void TearDown() override {
        AudioEngine::end();
        AudioEngine::useSilentBackend(false);
        // The environment belongs to the whole process; left set, the driver name would carry over
        // into the next test.
        unsetenv("SDL_AUDIODRIVER");
        Log::resetSink();
        fs::remove_all(_dir);
    }

    // The engine on the silent backend, or on SDL's file-writing audio device when `device`.
    AudioEngine* engine(bool device) {
        // The driver variables go in before getInstance(), so they are in place by the time SDL
        // opens its audio. The disk driver needs no sound card, which lets the device path run on
        // a build machine.
        AudioEngine::end();
        AudioEngine::useSilentBackend(!device);
        if (device) {
            setenv("SDL_AUDIODRIVER", "disk", 1);
            // The driver's output lands in the test directory and goes away with it in TearDown.
            setenv("SDL_DISKAUDIOFILE", (_dir / "out.raw").c_str(), 1);
        }
        return AudioEngine::getInstance();
    }

    fs::path _dir;
    std::string _cover;
    std::string _battle;
    std::vector<std::string> _lines;
};

// The parameter is handed to engine(): true asks for the device, false for the silent backend. A
// test in this suite must hold for both.
class AudioEngineBackendTest : public AudioEngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AudioEngineBackendTest, MusicFollowsPlayPauseResumeStop) {
    AudioEngine* audio = engine(GetParam());
    // Without this check, a device that failed to open could leave the second run repeating the
    // silent one and passing.
    ASSERT_EQ(audio->isSilent(), !GetParam());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->playBackgroundMusic(_cover, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getBackgroundMusicPath(), _cover);
    // Starts the second track with no stop in between: it must replace the first, path included.
    audio->playBackgroundMusic(_battle, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getBackgroundMusicPath(), _battle);

    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Stopping forgets the path, whereas pausing must keep enough to resume.
    EXPECT_EQ(audio->getBackgroundMusicPath(), "");
    audio->resumeBackgroundMusic();  // nothing paused: stays stopped
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_P(AudioEngineBackendTest, MissingMusicLeavesNothingPlayingAndIsLoggedOnce) {
    AudioEngine* audio = engine(GetParam());
    audio->playBackgroundMusic(_cover, true);
    // Drops what starting the engine and the first track may have logged, so the count below
    // covers the missing file alone.
    _lines.clear();
    const std::string missing = (_dir / "nothing.ogg").string();
    audio->playBackgroundMusic(missing, true);
    // The repeat must add no line, and the cover music that was playing must not go on in place of
    // the missing track.
    audio->playBackgroundMusic(missing, true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    ASSERT_EQ(_lines.size(), 1u);
    EXPECT_NE(_lines[0].find("not found"), std::string::npos);
}

TEST_P(AudioEngineBackendTest, EffectsGetDistinctIdsAndVolumesStayInRange) {
    AudioEngine* audio = engine(GetParam());
    const unsigned int first = audio->playEffect(_cover, false, 1.0f, -1.0f, 0.5f);
    const unsigned int second = audio->playEffect(_cover, true, 1.0f, 0.3f, 1.0f);
    EXPECT_GT(first, 0u);
    // Ids must grow, not merely differ; 0 is kept for an effect that did not start, as the missing
    // file shows below.
    EXPECT_GT(second, first);
    audio->stopEffect(second);
    EXPECT_EQ(audio->playEffect((_dir / "nothing.wav").string()), 0u);

    // Volumes are clamped to 0..1: 1.5 becomes 1.0, -0.2 becomes 0.0, and 0.4 is kept as it is.
    audio->setBackgroundMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    audio->setEffectsVolume(-0.2f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
    audio->setEffectsVolume(0.4f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.4f);
}

TEST_P(AudioEngineBackendTest, PreloadedEffectsPlayLikeTheirPaths) {
    AudioEngine* audio = engine(GetParam());
    const int cover = audio->preloadEffectHandle(_cover);
    _lines.clear();
    const int missing = audio->preloadEffectHandle((_dir / "nothing.wav").string());
    EXPECT_EQ(_lines.size(), 1u);  // the missing file, once, when preloaded
    ASSERT_GT(cover, 0);
    const unsigned int first = audio->playPreloadedEffect(cover, false, 1.0f, 0.5f, 0.5f);
    EXPECT_GT(first, 0u);
    EXPECT_EQ(audio->getLastEffectPath(), _cover);
    // Playing by handle and playing by path draw from the same run of growing ids.
    EXPECT_GT(audio->playEffect(_cover), first);
    EXPECT_EQ(audio->playPreloadedEffect(missing), 0u);
    EXPECT_EQ(audio->playPreloadedEffect(0), 0u);
    // With a missing handle of 0 or more, the sum is greater than both handles, so it names
    // neither: 1 and 2 would give 4.
    EXPECT_EQ(audio->playPreloadedEffect(cover + missing + 1), 0u);
    EXPECT_EQ(_lines.size(), 1u);  // playing the missing one again logs nothing
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioEngineBackendTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Device" : "Silent";
                         });

TEST_F(AudioEngineTest, DeviceRefusesAFileThatIsNotSound) {
    AudioEngine* audio = engine(true);
    ASSERT_FALSE(audio->isSilent());
    audio->playBackgroundMusic((_dir / "broken.ogg").string(), true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->playEffect((_dir / "broken.ogg").string()), 0u);
}

// Five rounds of four calls make twenty attempts on one bad file, yet only two lines may come out.
// Preloading goes first in each pair, so playing after a failed preload must stay quiet too.
TEST_F(AudioEngineTest, AFileThatIsNotSoundIsOneLineEachWayAndNotReadAgain) {
    AudioEngine* audio = engine(true);
    ASSERT_FALSE(audio->isSilent());
    const std::string broken = (_dir / "broken.ogg").string();
    _lines.clear();
    for (int i = 0; i < 5; ++i) {
        audio->preloadBackgroundMusic(broken);
        audio->playBackgroundMusic(broken, true);
        audio->preloadEffect(broken);
        EXPECT_EQ(audio->playEffect(broken), 0u);
    }
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // One line as music, one as an effect: the two decoders fail apart.
    ASSERT_EQ(_lines.size(), 2u);
    for (const std::string& line : _lines) {
        EXPECT_NE(line.find("[" + broken + "] cannot be read"), std::string::npos) << line;
    }
}

// An effect that cannot be read, whole or in part, is a warning naming the file (not a line of
// information the player never sees), and it plays nothing.
TEST_F(AudioEngineTest, AnEffectThatCannotBeReadIsAWarningNamingTheFile) {
    writeWav(_dir / "whole.wav");
    std::ifstream in(_dir / "whole.wav", std::ios::binary);
    // Braces keep this from being parsed as a function declaration, as parentheses around two such
    // iterators could be.
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Three ways to be unreadable: no bytes at all, a RIFF tag with no valid content, and a good
    // header that promises 8820 data bytes in a file of only 4432.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.wav", ""},
        {"noise.wav", "RIFF and then nothing a decoder knows"},
        {"half.wav", whole.substr(0, whole.size() / 2)},
    };
    AudioEngine* audio = engine(true);
    ASSERT_FALSE(audio->isSilent());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (_dir / c.name).string();
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the engine opens the file.
        std::ofstream(path, std::ios::binary) << c.bytes;
        std::vector<std::string> warnings;
        // Takes over from the fixture's sink and keeps warnings only, so the count below fails if
        // the message is logged at a lower level.
        Log::setSink([&warnings](LogLevel level, const std::string& line) {
            if (level == LogLevel::WARN) {
                warnings.push_back(line);
            }
        });
        EXPECT_EQ(audio->playEffect(path), 0u);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("[" + path + "] cannot be read"), std::string::npos) << warnings[0];
    }
}

// A file that cannot be opened gives an empty string, not an error, so callers check the size.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A sound file cut to half its length, in each format the game ships, is a warning naming the file, as
// an effect and as music, and it plays nothing; the whole file still plays.
TEST_F(AudioEngineTest, ASoundCutInHalfIsAWarningNamingTheFile) {
    writeWav(_dir / "whole.wav");
    const fs::path shipped = VH_TEST_RESOURCES_DIR;
    const struct {
        const char* name;
        fs::path whole;
    } cases[] = {
        {"half.wav", _dir / "whole.wav"},
        {"half.ogg", shipped / "sound/music/cover_bgm.ogg"},
        {"half.mp3", shipped / "sound/sounds/button_upgrade.mp3"},  // the half falls inside a frame
    };
    AudioEngine* audio = engine(true);
    ASSERT_FALSE(audio->isSilent());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string whole = fileBytes(c.whole);
        // Stops here if a shipped file is absent or tiny; half of nothing would be refused for the
        // wrong reason.
        ASSERT_GT(whole.size(), 1000u);
        const std::string path = (_dir / c.name).string();
        std::ofstream(path, std::ios::binary) << whole.substr(0, whole.size() / 2);
        std::vector<std::string> warnings;
        Log::setSink([&warnings](LogLevel level, const std::string& line) {
            if (level == LogLevel::WARN) {
                warnings.push_back(line);
            }
        });
        EXPECT_EQ(audio->playEffect(path), 0u);
        audio->playBackgroundMusic(path, false);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        // One warning from the effect and one from the music, in each format.
        ASSERT_EQ(warnings.size(), 2u);
        for (const std::string& line : warnings) {
            EXPECT_NE(line.find("[" + path + "] cannot be read"), std::string::npos) << line;
        }
        warnings.clear();
        // The counterpart to the refusal: the same sound uncut must play on the same engine, which
        // shows that the cut and not the format was refused.
        EXPECT_NE(audio->playEffect(c.whole.string()), 0u);
        audio->playBackgroundMusic(c.whole.string(), true);
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        // Leaves nothing playing, so the next round's check on its half file starts from silence.
        audio->stopBackgroundMusic();
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // vector.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
}

TEST_F(AudioEngineTest, GoingSilentKeepsTheMusicState) {
    AudioEngine* audio = engine(true);
    ASSERT_FALSE(audio->isSilent());
    audio->playBackgroundMusic(_cover, true);
    audio->setBackgroundMusicVolume(0.3f);
    // Switches while the engine is live and music is on, without end(); the pointer held here must
    // stay valid and report the same track and volume.
    AudioEngine::useSilentBackend();
    EXPECT_TRUE(audio->isSilent());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getBackgroundMusicPath(), _cover);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.3f);
}

// Does without engine(), which would set the driver to disk. The silent choice is turned off
// first, so the silence can come only from the driver name.
TEST_F(AudioEngineTest, DummyDriverMeansSilent) {
    AudioEngine::end();
    AudioEngine::useSilentBackend(false);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(AudioEngine::getInstance()->isSilent());
}

}  // namespace
}  // namespace vh
