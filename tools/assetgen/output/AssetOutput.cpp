/*
 * Saves generated files below the root while building the index of their names, and passes images
 * on for review. Modules call in from several threads, so one mutex guards the index, the error
 * list and the review link, while encoding, disk writes and thumbnail scaling run outside it.
 * Problems are gathered as messages instead of stopping the run. writeIndex comes last, because it
 * checks frames against the files listed so far.
 */
#include "output/AssetOutput.h"

#include <filesystem>
#include <fstream>

#include "draw/Canvas.h"
#include "output/ContactSheet.h"
#include "output/ImageEncoder.h"

namespace {

constexpr const char* kIndexDir = "res";
constexpr const char* kIndexName = "file_list.json";
constexpr const char* kGameImageDir = "imgs_480_800/game/";

}  // namespace

AssetOutput::AssetOutput(std::string rootDir) : root(std::move(rootDir)) {}

void AssetOutput::setReview(ContactSheet* review) {
    std::lock_guard<std::mutex> guard(lock);
    reviewSheet = review;
}

// Must be called without the lock held: a failed write goes to fail(), which takes the same
// non-recursive mutex.
void AssetOutput::writeBytes(const std::string& dir, const std::string& name, const std::string& bytes) {
    if (root.empty()) {
        return;
    }
    std::filesystem::path folder = std::filesystem::path(root) / dir;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    if (!file) {
        fail("cannot write " + (folder / name).string());
    }
}

void AssetOutput::writeFile(const std::string& dir, const std::string& name, const std::string& bytes) {
    {
        // The name is claimed before the write, so of two threads using the same name only the
        // first writes its file.
        std::lock_guard<std::mutex> guard(lock);
        if (!index.addFile(name)) {
            errors.push_back("duplicate resource name " + name + " (in " + dir + ")");
            return;
        }
    }
    writeBytes(dir, name, bytes);
}

void AssetOutput::writeImage(const std::string& dir, const std::string& name, const Canvas& canvas,
                             const std::string& group) {
    writeFile(dir, name, ImageEncoder::encodeFor(name, canvas));
    review(group.empty() ? defaultGroup(dir) : group, name, canvas);
}

void AssetOutput::addFrame(const std::string& frameName, const std::string& plistName,
                           const std::string& imageName) {
    std::lock_guard<std::mutex> guard(lock);
    if (!index.addFrame(frameName, plistName, imageName)) {
        errors.push_back("duplicate resource name " + frameName + " (frame of " + plistName + ")");
    }
}

void AssetOutput::review(const std::string& group, const std::string& name, const Canvas& canvas) {
    ContactSheet* sheet = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock);
        sheet = reviewSheet;
    }
    if (!sheet) {
        return;
    }
    // Scaled outside the lock so that workers do not wait for each other; only the add, which has
    // no lock of its own, is guarded.
    Canvas thumbnail = canvas.thumbnail(ContactSheet::kThumbnailSide);
    std::lock_guard<std::mutex> guard(lock);
    sheet->add(group, name, std::move(thumbnail));
}

void AssetOutput::fail(const std::string& message) {
    std::lock_guard<std::mutex> guard(lock);
    errors.push_back(message);
}

void AssetOutput::writeIndex() {
    std::string json;
    {
        std::lock_guard<std::mutex> guard(lock);
        std::string missing = index.missingSheetFiles();
        if (!missing.empty()) {
            errors.push_back("frames refer to unlisted sheet files: " + missing);
        }
        json = index.toJson();
    }
    // Uses writeBytes rather than writeFile, so the index does not list itself. It is written even
    // when sheet files are missing.
    writeBytes(kIndexDir, kIndexName, json);
}

std::vector<std::string> AssetOutput::failures() const {
    std::lock_guard<std::mutex> guard(lock);
    return errors;
}

std::string AssetOutput::defaultGroup(const std::string& dir) {
    std::string prefix = kGameImageDir;
    // "imgs_480_800/game/mouse" gives "mouse" and "sound/sounds" gives "sounds".
    // "imgs_480_800/game" lacks the prefix's final slash, so it takes the last-folder path below
    // and gives "game".
    if (dir.compare(0, prefix.size(), prefix) == 0) {
        std::string rest = dir.substr(prefix.size());
        return rest.empty() ? "game" : rest.substr(0, rest.find('/'));
    }
    size_t slash = dir.find_last_of('/');
    return slash == std::string::npos ? dir : dir.substr(slash + 1);
}
