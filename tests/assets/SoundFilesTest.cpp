// Every sound the game names is generated in the format its extension says and decodes with
// the game's audio library: music loops of 20-40 s that join without a jump, short effects
// that are neither empty nor silent.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "assets/GeneratedResources.h"

namespace {

constexpr int kRate = 44100;             // Hz, the mixer's output
constexpr int kFrameBytes = 4;           // 16-bit stereo
constexpr int kAudible = 3000;           // peak sample (of 32767) below which a sound counts as silent
constexpr int kLoopJump = 8000;          // largest step allowed where a music loop wraps round
constexpr int kEdgeFrames = kRate / 20;  // 50 ms at each end of a loop

struct SoundRow {
    std::string path;  // relative to the resource root
    std::string kind;  // "music" or "effect"
};

// Names a case in test output.
void PrintTo(const SoundRow& row, std::ostream* out) {
    *out << row.path;
}

// The rows of sounds.tsv; only those of one kind when kind is given.
std::vector<SoundRow> soundRows(const std::string& kind = "") {
    std::vector<SoundRow> rows;
    for (const auto& cells : GeneratedResources::readList("sounds.tsv")) {
        if (cells.size() >= 2 && (kind.empty() || cells[1] == kind)) {
            rows.push_back({cells[0], cells[1]});
        }
    }
    return rows;
}

std::string extensionOf(const std::string& path) {
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? "" : path.substr(dot);
}

// True when the bytes start the way a file of that extension must.
bool hasFormatOf(const std::string& bytes, const std::string& extension) {
    if (extension == ".wav") {
        return bytes.size() > 44 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0;
    }
    if (extension == ".ogg") {
        return bytes.size() > 64 && bytes.compare(0, 4, "OggS") == 0 &&
               bytes.find("\x01vorbis") != std::string::npos;
    }
    if (extension == ".mp3") {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
        const bool frameSync = bytes.size() > 4 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;
        return frameSync || bytes.compare(0, 3, "ID3") == 0;
    }
    return false;
}

int peakOf(const Mix_Chunk* chunk) {
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    int peak = 0;
    for (Uint32 i = 0; i < chunk->alen / 2; ++i) {
        peak = std::max(peak, std::abs(int(samples[i])));
    }
    return peak;
}

// Root mean square of the left channel over count stereo frames from frame first.
double rmsOf(const Sint16* samples, Uint32 first, Uint32 count) {
    double sum = 0;
    for (Uint32 i = first; i < first + count; ++i) {
        sum += double(samples[2 * i]) * samples[2 * i];
    }
    return std::sqrt(sum / count);
}

double secondsOf(const Mix_Chunk* chunk) {
    return double(chunk->alen) / (kRate * kFrameBytes);
}

// Opens the mixer on the dummy audio driver once for each suite of sound cases.
class MixerTest : public ::testing::TestWithParam<SoundRow> {
  protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    std::string fullPath() const { return GeneratedResources::root() + "/" + GetParam().path; }
};

class SoundFilesTest : public MixerTest {};
class MusicFilesTest : public MixerTest {};

TEST(SoundList, NamesTheTwentyEightSoundsOnce) {
    std::vector<std::string> paths;
    for (const SoundRow& row : soundRows()) {
        paths.push_back(row.path);
    }
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths.size(), 28u);
    EXPECT_EQ(std::adjacent_find(paths.begin(), paths.end()), paths.end());
}

TEST_P(SoundFilesTest, IsWrittenInTheFormatItsExtensionNames) {
    const std::string bytes = GeneratedResources::readFile(fullPath());
    ASSERT_FALSE(bytes.empty()) << GetParam().path << " is missing";
    EXPECT_TRUE(hasFormatOf(bytes, extensionOf(GetParam().path))) << GetParam().path;
}

TEST_P(SoundFilesTest, DecodesAsAnAudibleChunkOfPlausibleLength) {
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath().c_str());
    ASSERT_NE(chunk, nullptr) << GetParam().path << ": " << Mix_GetError();
    EXPECT_GT(peakOf(chunk), kAudible) << GetParam().path << " is silent";
    const double seconds = secondsOf(chunk);
    if (GetParam().kind == "music") {
        EXPECT_GE(seconds, 20.0) << GetParam().path;
        EXPECT_LE(seconds, 40.5) << GetParam().path;
    } else {
        EXPECT_GE(seconds, 0.05) << GetParam().path;
        EXPECT_LE(seconds, 4.0) << GetParam().path;
    }
    Mix_FreeChunk(chunk);
}

TEST_P(MusicFilesTest, LoadsAsMusicAndLoopsWithoutAJump) {
    Mix_Music* music = Mix_LoadMUS(fullPath().c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    const double duration = Mix_MusicDuration(music);
    EXPECT_GE(duration, 20.0);
    EXPECT_LE(duration, 40.0);
    Mix_FreeMusic(music);

    Mix_Chunk* chunk = Mix_LoadWAV(fullPath().c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    const Uint32 frames = chunk->alen / kFrameBytes;
    ASSERT_GT(frames, Uint32(2 * kEdgeFrames));
    // No click where the end runs into the start, and no fade-out or silent lead-in either.
    EXPECT_LT(std::abs(int(samples[2 * (frames - 1)]) - int(samples[0])), kLoopJump);
    const double head = rmsOf(samples, 0, kEdgeFrames);
    const double tail = rmsOf(samples, frames - kEdgeFrames, kEdgeFrames);
    EXPECT_GT(head, tail / 3) << "the loop starts much quieter than it ends";
    EXPECT_GT(tail, head / 3) << "the loop ends much quieter than it starts";
    Mix_FreeChunk(chunk);
}

std::string rowName(const ::testing::TestParamInfo<SoundRow>& info) {
    std::string name = info.param.path.substr(info.param.path.rfind('/') + 1);
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(EverySound, SoundFilesTest, ::testing::ValuesIn(soundRows()), rowName);
INSTANTIATE_TEST_SUITE_P(EveryMusic, MusicFilesTest, ::testing::ValuesIn(soundRows("music")), rowName);

}  // namespace
