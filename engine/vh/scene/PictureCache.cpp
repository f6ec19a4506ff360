#include "vh/scene/PictureCache.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "vh/base/Log.h"
#include "vh/render/Image.h"

namespace vh {

namespace {

// Raised whenever what an entry holds changes (its layout, or how pictures are decoded or scaled).
constexpr uint32_t FORMAT = 2;
constexpr char MAGIC[8] = {'V', 'H', 'P', 'I', 'C', 'T', 'R', '1'};

struct Header {
    char magic[8];
    uint32_t format;
    int32_t width;  // the file's pixels
    int32_t height;
    int32_t storedW;  // the scaled pixels that follow, RGBA, as runs
    int32_t storedH;
    uint64_t checksum;  // of the pixels
};

// The pixels follow as runs: so many clear pixels (all four bytes 0), then so many pixels as they are,
// then those pixels; again until the picture is full. Most of a sprite sheet is clear, so an entry is
// about half its pixels' size, and reading one back is skipping and copying.
struct Run {
    uint32_t clear;    // pixels
    uint32_t literal;  // pixels
};
// A clear gap shorter than this (pixels) stays inside the pixels written as they are: a run of its own
// would take more room than the gap.
constexpr size_t MIN_CLEAR_RUN = 4;

bool isClear(const std::vector<uint8_t>& pixels, size_t index) {
    uint32_t value = 0;
    std::memcpy(&value, pixels.data() + index * 4, sizeof value);
    return value == 0;
}

// The end of the pixels to write as they are from `from` (not clear): the next clear gap of
// MIN_CLEAR_RUN pixels, or the end of the picture.
size_t literalEnd(const std::vector<uint8_t>& pixels, size_t from, size_t count) {
    size_t end = from;
    while (end < count) {
        size_t gap = end;
        while (gap < count && gap - end < MIN_CLEAR_RUN && isClear(pixels, gap)) {
            ++gap;
        }
        if (gap > end && (gap - end == MIN_CLEAR_RUN || gap == count)) {
            return end;
        }
        end = gap > end ? gap : end + 1;
    }
    return end;
}

void writeRuns(std::ofstream& out, const std::vector<uint8_t>& pixels) {
    const size_t count = pixels.size() / 4;
    size_t i = 0;
    while (i < count) {
        size_t clearEnd = i;
        while (clearEnd < count && isClear(pixels, clearEnd)) {
            ++clearEnd;
        }
        const size_t end = literalEnd(pixels, clearEnd, count);
        const Run run{static_cast<uint32_t>(clearEnd - i), static_cast<uint32_t>(end - clearEnd)};
        out.write(reinterpret_cast<const char*>(&run), sizeof run);
        out.write(reinterpret_cast<const char*>(pixels.data() + clearEnd * 4),
                  static_cast<std::streamsize>(run.literal) * 4);
        i = end;
    }
}

// Fills `pixels` (all clear to begin with) from the runs of `in`; false when they are cut short or do
// not fill the picture exactly.
bool readRuns(std::ifstream& in, std::vector<uint8_t>& pixels) {
    const size_t count = pixels.size() / 4;
    size_t i = 0;
    while (i < count) {
        Run run{};
        if (!in.read(reinterpret_cast<char*>(&run), sizeof run) || (run.clear == 0 && run.literal == 0) ||
            run.clear > count - i || run.literal > count - i - run.clear) {
            return false;
        }
        i += run.clear;
        if (!in.read(reinterpret_cast<char*>(pixels.data() + i * 4),
                     static_cast<std::streamsize>(run.literal) * 4)) {
            return false;
        }
        i += run.literal;
    }
    return true;
}

std::mutex gFolderMutex;
std::string gFolder;  // guarded by gFolderMutex

// A 64-bit hash of `size` bytes, eight at a time: fast enough to run over every picture a battle loads.
uint64_t hashOf(const uint8_t* data, size_t size, uint64_t seed) {
    constexpr uint64_t PRIME = 0x100000001b3ull;
    uint64_t h = 0xcbf29ce484222325ull ^ seed;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * PRIME;
        h ^= h >> 29;
    }
    for (; i < size; ++i) {
        h = (h ^ data[i]) * PRIME;
    }
    return h ^ (h >> 32);
}

uint32_t bitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

void PictureCache::setFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(gFolderMutex);
    gFolder = folder;
}

std::string PictureCache::getFolder() {
    std::lock_guard<std::mutex> lock(gFolderMutex);
    return gFolder;
}

std::string PictureCache::defaultFolder() {
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    if (cacheHome && *cacheHome) {
        return (std::filesystem::path(cacheHome) / "volleyhold" / "pictures").string();
    }
    const char* home = std::getenv("HOME");
    return (std::filesystem::path(home ? home : ".") / ".cache" / "volleyhold" / "pictures").string();
}

std::string PictureCache::entryPath(const std::vector<uint8_t>& file, const TextureScale& scale) {
    const std::string folder = getFolder();
    if (folder.empty()) {
        return "";
    }
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%08x-%08x-%u.pic",
                  static_cast<unsigned long long>(hashOf(file.data(), file.size(), file.size())),
                  bitsOf(scale.getX()), bitsOf(scale.getY()), FORMAT);
    return (std::filesystem::path(folder) / name).string();
}

bool PictureCache::find(const std::vector<uint8_t>& file, const TextureScale& scale, Image& picture,
                        int& width, int& height) {
    const std::string path = entryPath(file, scale);
    if (path.empty()) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    Header header{};
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    const bool sane = in && std::memcmp(header.magic, MAGIC, sizeof MAGIC) == 0 && header.format == FORMAT &&
                      header.width > 0 && header.height > 0 && header.storedW > 0 && header.storedH > 0 &&
                      header.storedW <= header.width && header.storedH <= header.height;
    // Read straight into the picture: a copy beside it would double what each loader worker holds.
    const bool read = sane && picture.initWithColor(header.storedW, header.storedH, Color4B(0, 0, 0, 0)) &&
                      readRuns(in, picture.getData());
    if (!read || in.peek() != std::char_traits<char>::eof() ||
        hashOf(picture.getData().data(), picture.getData().size(), 0) != header.checksum) {
        picture = Image();
        logWarn("PICTURES: [%s] is damaged; decoding the picture again", path.c_str());
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return false;
    }
    width = header.width;
    height = header.height;
    return true;
}

void PictureCache::store(const std::vector<uint8_t>& file, const TextureScale& scale, const Image& picture,
                         int width, int height) {
    const std::string path = entryPath(file, scale);
    if (path.empty() || picture.isEmpty()) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    Header header{};
    std::memcpy(header.magic, MAGIC, sizeof MAGIC);
    header.format = FORMAT;
    header.width = width;
    header.height = height;
    header.storedW = picture.getWidth();
    header.storedH = picture.getHeight();
    const std::vector<uint8_t>& pixels = picture.getData();
    header.checksum = hashOf(pixels.data(), pixels.size(), 0);
    // A name of this process's and thread's own, so that two writers of one entry (loader workers, or
    // several copies of the game sharing the cache) never share a temporary file.
    const std::string temporary = path + ".tmp" + std::to_string(::getpid()) + "-" +
                                  std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        writeRuns(out, pixels);
        if (!out) {
            logDebug("PICTURES: cannot write [%s]", temporary.c_str());
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        logDebug("PICTURES: cannot keep [%s]: %s", path.c_str(), error.message().c_str());
        std::filesystem::remove(temporary, error);
    }
}

}  // namespace vh
