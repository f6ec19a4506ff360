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
constexpr uint32_t FORMAT = 1;
constexpr char MAGIC[8] = {'V', 'H', 'P', 'I', 'C', 'T', 'R', '1'};

struct Header {
    char magic[8];
    uint32_t format;
    int32_t width;  // the file's pixels
    int32_t height;
    int32_t storedW;  // the scaled pixels that follow, RGBA
    int32_t storedH;
    uint64_t checksum;  // of the pixels
};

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
    if (sane && picture.initWithColor(header.storedW, header.storedH, Color4B(0, 0, 0, 0))) {
        std::vector<uint8_t>& pixels = picture.getData();
        in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    }
    if (!sane || !in || in.peek() != std::char_traits<char>::eof() ||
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
        out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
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
