#include "vh/scene/ImageLoader.h"

#include <algorithm>
#include <cstdint>

#include "vh/platform/FileUtils.h"
#include "vh/render/Image.h"
#include "vh/scene/PictureCache.h"

namespace vh {

namespace {

// A PNG's size sits in its first 24 bytes; a JPEG's frame header follows its markers, which in the
// game's files fit well within this.
constexpr size_t HEADER_BYTES = 4096;
// Decoded (and scaled) pixels finished but not taken yet, bytes, beyond which the workers start no new
// decode: a caller taking one result per frame would otherwise hold every picture of a long request list
// at once. A few of the game's scaled pictures: enough that the workers rarely wait for the uploads.
constexpr size_t MAX_HELD_BYTES = 4u << 20;

size_t pixelBytesOf(const ImageLoader::Result& result) {
    return result.image ? result.image->getData().size() : 0;
}

unsigned poolSize() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser build without threads: requests are read on the main thread (see `isDone`).
    return 0;
#else
    // Decoding is the whole cost of a load. More workers than this gain little (they contend for the
    // process's page faults while their buffers fill) and raise the memory held at start-up.
    constexpr unsigned MAX_WORKERS = 4;
    return std::clamp(std::thread::hardware_concurrency(), 1u, MAX_WORKERS);
#endif
}

ImageLoader::Result readHeader(const std::string& fullPath) {
    ImageLoader::Result result;
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(fullPath, HEADER_BYTES);
    result.loaded =
        Image::readDecodableSize(bytes.data(), bytes.size(), result.width, result.height, &result.reason);
    if (!result.loaded && bytes.size() == HEADER_BYTES) {
        // The file goes on: the header may lie further in, or the whole file decides the reason.
        bytes = FileUtils::getInstance()->getDataFromFile(fullPath);
        result.reason.clear();
        result.loaded =
            Image::readDecodableSize(bytes.data(), bytes.size(), result.width, result.height, &result.reason);
    }
    return result;
}

ImageLoader::Result decode(const std::string& fullPath, const TextureScale& scale) {
    ImageLoader::Result result;
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(fullPath);
    auto image = std::make_shared<Image>();
    if (PictureCache::find(bytes, scale, *image, result.width, result.height)) {
        result.loaded = true;
    } else {
        result.loaded = image->initScaledWithImageData(bytes.data(), bytes.size(), scale, result.width,
                                                       result.height, &result.reason);
        if (result.loaded) {
            PictureCache::store(bytes, scale, *image, result.width, result.height);
        }
    }
    if (result.loaded) {
        result.image = std::move(image);
        result.scale = scale;
    }
    return result;
}

}  // namespace

ImageLoader::Result ImageLoader::load(const std::string& fullPath, bool decodePixels,
                                      const TextureScale& scale) {
    return decodePixels ? decode(fullPath, scale) : readHeader(fullPath);
}

ImageLoader::~ImageLoader() {
    stop();
}

ImageLoader::Ticket ImageLoader::submit(const std::string& fullPath, bool decodePixels,
                                        const TextureScale& scale) {
    Ticket ticket = 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        ticket = _nextTicket++;
        _jobs.push_back({ticket, fullPath, decodePixels, scale});
    }
    if (_workers.size() < poolSize()) {
        _workers.emplace_back(&ImageLoader::workerMain, this);
    }
    _wake.notify_one();
    return ticket;
}

bool ImageLoader::isDone(Ticket ticket) {
    std::unique_lock<std::mutex> lock(_mutex);
    if (poolSize() == 0 && _results.empty() && !_jobs.empty() && _jobs.front().ticket == ticket) {
        // No workers: the oldest request is read here, one at a time (a result waits to be taken before
        // the next is read), so a frame asking after every pending load still decodes only one picture.
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        lock.unlock();
        Result result = load(job.fullPath, job.decodePixels, job.scale);
        lock.lock();
        _heldBytes += pixelBytesOf(result);
        _results.emplace(job.ticket, std::move(result));
        return true;
    }
    return _results.count(ticket) != 0;
}

ImageLoader::Result ImageLoader::take(Ticket ticket) {
    std::unique_lock<std::mutex> lock(_mutex);
    auto queued =
        std::find_if(_jobs.begin(), _jobs.end(), [ticket](const Job& job) { return job.ticket == ticket; });
    if (queued != _jobs.end()) {
        // Not started (the workers are busy or holding enough): the caller reads it rather than waits.
        Job job = std::move(*queued);
        _jobs.erase(queued);
        lock.unlock();
        return load(job.fullPath, job.decodePixels, job.scale);
    }
    _finished.wait(lock, [this, ticket] { return _results.count(ticket) != 0; });
    auto found = _results.find(ticket);
    Result result = std::move(found->second);
    _results.erase(found);
    _heldBytes -= pixelBytesOf(result);
    lock.unlock();
    _wake.notify_all();
    return result;
}

void ImageLoader::workerMain() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _quit || (!_jobs.empty() && _heldBytes < MAX_HELD_BYTES); });
            if (_quit) {
                return;
            }
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        Result result = load(job.fullPath, job.decodePixels, job.scale);
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_quit) {
                return;
            }
            _heldBytes += pixelBytesOf(result);
            _results.emplace(job.ticket, std::move(result));
        }
        _finished.notify_all();
    }
}

void ImageLoader::stop() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _quit = true;
        _jobs.clear();
        _results.clear();
        _heldBytes = 0;
    }
    _wake.notify_all();
    for (std::thread& worker : _workers) {
        worker.join();
    }
    _workers.clear();
    std::lock_guard<std::mutex> lock(_mutex);
    _quit = false;
}

}  // namespace vh
