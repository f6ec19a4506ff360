/*
 * Turns a wave of float samples into the complete bytes of a WAV, Ogg or MP3 file, held in a
 * string. The WAV and MP3 paths first go through the shared conversion to 16-bit samples, while
 * the Ogg path hands the floats straight to libvorbis. An Ogg stream has a fixed order of calls:
 * headers once, then the samples in chunks, then one write with no frames to close it. An empty
 * result means that encoding failed or the extension is unknown, and callers have to test for it.
 */
#include "sound/SoundEncoder.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// "VHLD": any fixed value works; a random serial would make every run's file differ.
constexpr int kOggSerial = 0x56484C44;
constexpr int kOggChunkFrames = 1024;
constexpr float kOggQualityMusic = 0.3f;
constexpr int kMp3KbpsEffects = 96;

// Writes the low byte first whatever the byte order of the host, as RIFF requires: 44 becomes the
// bytes 2C 00 00 00.
void putU32(SoundEncoder::Bytes& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>(value >> (8 * i)));
    }
}

void putU16(SoundEncoder::Bytes& out, uint16_t value) {
    out.push_back(static_cast<char>(value));
    out.push_back(static_cast<char>(value >> 8));
}

void putText(SoundEncoder::Bytes& out, const char* text) {
    out.append(text);
}

void appendPage(SoundEncoder::Bytes& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// Holds the libvorbis and libogg states for one file and frees them in reverse order.
class OggWriter {
  public:
    explicit OggWriter(int rate, float quality) {
        vorbis_info_init(&info);
        ready = vorbis_encode_init_vbr(&info, 1, rate, quality) == 0;
        // When the encoder refuses the rate or quality, only info has been set up. The flag tells
        // the destructor to leave the other four states alone.
        if (!ready) {
            return;
        }
        vorbis_comment_init(&comment);
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, kOggSerial);
    }

    ~OggWriter() {
        if (ready) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
            vorbis_comment_clear(&comment);
        }
        vorbis_info_clear(&info);
    }

    OggWriter(const OggWriter&) = delete;
    OggWriter& operator=(const OggWriter&) = delete;

    bool isReady() const { return ready; }

    void writeHeaders(SoundEncoder::Bytes& out) {
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
        ogg_stream_packetin(&stream, &id);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &codebooks);
        ogg_page page;
        // Flushing forces the headers out even though they don't fill a page. The first audio
        // packet then starts on a fresh page, as the Ogg mapping of Vorbis demands.
        while (ogg_stream_flush(&stream, &page) != 0) {
            appendPage(out, page);
        }
    }

    // Feeds frames (none marks the end) and appends every page that becomes complete.
    void write(const float* frames, int count, SoundEncoder::Bytes& out) {
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            std::copy(frames, frames + count, buffer[0]);
        }
        // A count of zero tells libvorbis that the stream has ended. The loop below then drains
        // the remaining blocks, and the last packet carries the end mark that makes libogg release
        // a partly filled page.
        vorbis_analysis_wrote(&dsp, count);
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // With no packet passed here, the finished packets come from the bitrate manager,
            // which may hand over none or several for a block.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(out, page);
                }
            }
        }
    }

  private:
    bool ready = false;
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
};

bool endsWith(const std::string& text, const char* suffix) {
    const size_t length = std::strlen(suffix);
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the suffix. The comparison is case-sensitive, so ".WAV" doesn't match ".wav".
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

}  // namespace

std::vector<short> SoundEncoder::toPcm16(const SoundWave& wave) {
    std::vector<short> pcm;
    pcm.reserve(wave.getSamples().size());
    for (float s : wave.getSamples()) {
        // Clamping before scaling keeps loud samples from wrapping to the opposite sign: 1.5 gives
        // 32767, -1 gives -32767 and 0.5 gives 16384.
        const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        pcm.push_back(static_cast<short>(value));
    }
    return pcm;
}

SoundEncoder::Bytes SoundEncoder::encodeWav(const SoundWave& wave) {
    const std::vector<short> pcm = toPcm16(wave);
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    const uint32_t rate = static_cast<uint32_t>(wave.getSampleRate());
    Bytes out;
    out.reserve(44 + dataBytes);
    putText(out, "RIFF");
    // The RIFF size leaves out its own eight leading bytes. One second at 22050 Hz has 44100 data
    // bytes, so this field is 44136 and the file is 44144 bytes long.
    putU32(out, 36 + dataBytes);
    putText(out, "WAVE");
    putText(out, "fmt ");
    // Length of the format fields that follow, up to the "data" tag: 2 + 2 + 4 + 4 + 2 + 2.
    putU32(out, 16);
    putU16(out, 1);  // PCM
    putU16(out, 1);  // mono
    putU32(out, rate);
    putU32(out, rate * 2);  // bytes per second
    putU16(out, 2);         // bytes per frame
    putU16(out, 16);        // bits per sample
    putText(out, "data");
    putU32(out, dataBytes);
    for (short s : pcm) {
        putU16(out, static_cast<uint16_t>(s));
    }
    return out;
}

SoundEncoder::Bytes SoundEncoder::encodeOgg(const SoundWave& wave, float quality) {
    OggWriter writer(wave.getSampleRate(), quality);
    if (!writer.isReady()) {
        return {};
    }
    Bytes out;
    writer.writeHeaders(out);
    const std::vector<float>& samples = wave.getSamples();
    for (size_t at = 0; at < samples.size(); at += kOggChunkFrames) {
        // The last chunk may be short: 2500 samples go out as 1024, 1024 and 452.
        const int count = static_cast<int>(std::min<size_t>(kOggChunkFrames, samples.size() - at));
        writer.write(samples.data() + at, count, out);
    }
    writer.write(nullptr, 0, out);
    return out;
}

SoundEncoder::Bytes SoundEncoder::encodeMp3(const SoundWave& wave, int kbps) {
    lame_global_flags* lame = lame_init();
    if (lame == nullptr) {
        return {};
    }
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, wave.getSampleRate());
    // Without an explicit output rate LAME may choose another one and resample.
    lame_set_out_samplerate(lame, wave.getSampleRate());
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 0);
    Bytes out;
    // Applies the settings above, so it must follow them and precede encoding. The handle needs
    // closing even when they are refused.
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return out;
    }
    std::vector<short> pcm = toPcm16(wave);
    const int frames = static_cast<int>(pcm.size());
    // Worst case from the LAME documentation: 1.25 x samples + 7200 bytes.
    std::vector<unsigned char> buffer(static_cast<size_t>(frames) * 5 / 4 + 7200);
    // In mono mode LAME reads just the left channel, so the same samples can fill both arguments.
    const int written = lame_encode_buffer(lame, pcm.data(), pcm.data(), frames, buffer.data(),
                                           static_cast<int>(buffer.size()));
    if (written >= 0) {
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
        // LAME holds back samples until a frame is full. The flush pads and emits them, without
        // which the end of the sound would be lost. The buffer can be reused because its first
        // contents are already in out.
        const int tail = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
        if (tail > 0) {
            out.insert(out.end(), buffer.begin(), buffer.begin() + tail);
        }
    } else {
        out.clear();
    }
    lame_close(lame);
    return out;
}

SoundEncoder::Bytes SoundEncoder::encodeForPath(const SoundWave& wave, const std::string& path) {
    if (endsWith(path, ".wav")) {
        return encodeWav(wave);
    }
    if (endsWith(path, ".ogg")) {
        return encodeOgg(wave, kOggQualityMusic);
    }
    if (endsWith(path, ".mp3")) {
        return encodeMp3(wave, kMp3KbpsEffects);
    }
    return {};
}
