/*
 * Tells from a sound file's bytes whether its end is missing, without decoding any sound.
 * isCutShort picks a walker by the opening bytes; the walker jumps from one chunk, page or frame
 * to the next by the lengths they state, and reports a cut when one reaches past the end. Data of
 * an unknown format counts as not cut short. byteAt does not check its index, so callers compare
 * sizes first.
 */
#include "vh/audio/CutShortSound.h"

#include <cstddef>
#include <cstdint>

namespace vh {

namespace {

// Goes through unsigned char because plain char may be signed: 0xff would widen to 0xffffffff and
// spoil the ORs built on it.
uint32_t byteAt(const std::string& bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

uint32_t littleEndian32(const std::string& bytes, size_t at) {
    return byteAt(bytes, at) | byteAt(bytes, at + 1) << 8 | byteAt(bytes, at + 2) << 16 |
           byteAt(bytes, at + 3) << 24;
}

// The size test comes first, as compare throws when `at` lies past the end.
bool startsWith(const std::string& bytes, size_t at, const char* tag, size_t length) {
    return bytes.size() >= at + length && bytes.compare(at, length, tag) == 0;
}

// RIFF: "RIFF", size, "WAVE", then chunks of id (4), size (4, little-endian), data padded to even.
bool wavIsCutShort(const std::string& bytes) {
    size_t at = 12;
    while (at < bytes.size()) {
        if (at + 8 > bytes.size()) {
            return true;
        }
        // Held in 64 bits so that the sum below cannot wrap for a size near 4 GiB.
        const uint64_t chunkSize = littleEndian32(bytes, at + 4);
        if (at + 8 + chunkSize > bytes.size()) {
            return true;
        }
        // A 5-byte chunk advances 8 + 5 + 1 = 14. If the last pad byte is absent, `at` just passes
        // the end and the file still counts as whole.
        at += 8 + chunkSize + (chunkSize & 1);
    }
    return false;
}

// An Ogg page: "OggS", version, flags (0x04 = last page of its stream), granule (8), serial, sequence,
// checksum (4 each), segment count, that many segment lengths, then the segments.
bool oggIsCutShort(const std::string& bytes) {
    constexpr size_t kHeaderBytes = 27;
    constexpr uint32_t kEndOfStream = 0x04;
    size_t at = 0;
    uint32_t lastFlags = 0;
    while (at < bytes.size()) {
        if (at + kHeaderBytes > bytes.size()) {
            return true;
        }
        if (!startsWith(bytes, at, "OggS", 4)) {
            return false;
        }
        const size_t segments = byteAt(bytes, at + 26);
        if (at + kHeaderBytes + segments > bytes.size()) {
            return true;
        }
        size_t bodyBytes = 0;
        for (size_t i = 0; i < segments; ++i) {
            bodyBytes += byteAt(bytes, at + kHeaderBytes + i);
        }
        lastFlags = byteAt(bytes, at + 5);
        at += kHeaderBytes + segments + bodyBytes;
    }
    // Past the end means the last page's body is cut; a cut exactly between pages shows as a
    // missing end-of-stream flag.
    return at > bytes.size() || (lastFlags & kEndOfStream) == 0;
}

// ID3v2: "ID3", version (2), flags, size as four 7-bit bytes; flag 0x10 adds a 10-byte footer.
size_t id3v2Bytes(const std::string& bytes) {
    if (!startsWith(bytes, 0, "ID3", 3) || bytes.size() < 10) {
        return 0;
    }
    size_t size = 0;
    for (size_t i = 6; i < 10; ++i) {
        // Seven bits per byte: 0, 0, 2, 1 give 2 * 128 + 1 = 257, so 267 bytes with the header.
        size = size << 7 | (byteAt(bytes, i) & 0x7f);
    }
    const bool footer = (byteAt(bytes, 5) & 0x10) != 0;
    return 10 + size + (footer ? 10 : 0);
}

// Bytes of the layer III frame whose header starts at `at`, or 0 when it is not one.
size_t mp3FrameBytes(const std::string& bytes, size_t at) {
    static const int kMpeg1Kbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kMpeg2Kbps[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const int kMpeg1Hz[4] = {44100, 48000, 32000, 0};
    const uint32_t header = byteAt(bytes, at) << 24 | byteAt(bytes, at + 1) << 16 |
                            byteAt(bytes, at + 2) << 8 | byteAt(bytes, at + 3);
    const uint32_t version = header >> 19 & 3;  // 0: MPEG 2.5, 2: MPEG 2, 3: MPEG 1
    const uint32_t layer = header >> 17 & 3;    // 1: layer III
    const uint32_t rateIndex = header >> 10 & 3;
    if ((header >> 21) != 0x7ff || version == 1 || layer != 1 || kMpeg1Hz[rateIndex] == 0) {
        return 0;
    }
    const bool mpeg1 = version == 3;
    const int kbps = (mpeg1 ? kMpeg1Kbps : kMpeg2Kbps)[header >> 12 & 15];
    const int hz = kMpeg1Hz[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const int samplesPerFrameOver8 = mpeg1 ? 144 : 72;
    const size_t padding = header >> 9 & 1;
    // At 128 kbps and 44100 Hz, 144 * 128000 / 44100 gives 417, or 418 with padding. Bitrate
    // indexes 0 and 15 yield 0, which ends the caller's walk.
    return kbps == 0 ? 0 : static_cast<size_t>(samplesPerFrameOver8 * kbps * 1000 / hz) + padding;
}

bool mp3IsCutShort(const std::string& bytes) {
    constexpr size_t kId3v1Bytes = 128;
    size_t at = id3v2Bytes(bytes);
    if (at > bytes.size()) {
        return true;
    }
    bool sawFrame = false;
    while (at < bytes.size()) {
        const size_t left = bytes.size() - at;
        if (left == kId3v1Bytes && startsWith(bytes, at, "TAG", 3)) {
            return false;
        }
        // Too short for a header: a cut frame if frames came before, otherwise no sign of an MP3.
        if (left < 4) {
            return sawFrame;
        }
        const size_t frameBytes = mp3FrameBytes(bytes, at);
        // Something other than a frame follows and its length is unknown, so no cut is claimed.
        if (frameBytes == 0) {
            return false;
        }
        if (frameBytes > left) {
            return true;
        }
        sawFrame = true;
        at += frameBytes;
    }
    return false;
}

bool looksLikeMp3(const std::string& bytes) {
    return startsWith(bytes, 0, "ID3", 3) || (bytes.size() >= 4 && mp3FrameBytes(bytes, 0) != 0);
}

}  // namespace

bool CutShortSound::isCutShort(const std::string& bytes) {
    if (startsWith(bytes, 0, "RIFF", 4) && startsWith(bytes, 8, "WAVE", 4)) {
        return wavIsCutShort(bytes);
    }
    if (startsWith(bytes, 0, "OggS", 4)) {
        return oggIsCutShort(bytes);
    }
    return looksLikeMp3(bytes) && mp3IsCutShort(bytes);
}

}  // namespace vh
