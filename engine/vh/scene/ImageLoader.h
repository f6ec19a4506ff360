#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "vh/render/TextureScale.h"

namespace vh {

class Image;

// Reads image files on worker threads for the texture cache. Each request gets a ticket; its result is
// taken by ticket, so the order results are used in is the caller's, whatever order the workers finish
// in. Requests and takes come from the main thread; the workers start on the first request, one more
// per request up to the pool's size. Workers start no new decode while the pixels finished and not
// taken exceed a bound, and a request not started when it is taken is read by the taker itself.
// Decoded pictures are scaled right away, on the thread that decoded them, to the size the renderer
// stores them at, so only the scaled pixels wait to be taken; with the picture cache on, they are read
// back from it instead when it holds them (PictureCache).
class ImageLoader {
  public:
    using Ticket = unsigned long;

    // What reading one file gave.
    struct Result {
        bool loaded = false;           // the file holds a picture of `width` x `height` pixels
        int width = 0;                 // the file's pixels (design units)
        int height = 0;                // the file's pixels (design units)
        std::shared_ptr<Image> image;  // its pixels scaled by `scale`, when they were asked for
        TextureScale scale;            // what `image` is scaled by
        std::string reason;            // why not loaded
    };

    // Reads the file at the absolute path `fullPath` on the calling thread: decoded when
    // `decodePixels`, else its header alone (the first bytes of the file; all of it only when the
    // header lies further in). A header that cannot be read fails with the reason a decode gives.
    // Decoded pixels are then scaled by `scale` (TextureScale::scale).
    static Result load(const std::string& fullPath, bool decodePixels, const TextureScale& scale = {});

    ImageLoader() = default;
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;
    ~ImageLoader();

    // Queues `load(fullPath, decodePixels, scale)` for a worker.
    Ticket submit(const std::string& fullPath, bool decodePixels, const TextureScale& scale = {});
    // True when the result of `ticket` is ready. A build without threads (a browser) has no workers: there
    // this reads the oldest request itself when `ticket` is it and no earlier result waits to be taken.
    bool isDone(Ticket ticket);
    // The result of `ticket`, waiting for it when needed; each ticket is taken once, and only tickets
    // submitted since the last `stop`.
    Result take(Ticket ticket);
    // Drops every queued and finished request and joins the workers; a later request starts them again.
    void stop();

  private:
    struct Job {
        Ticket ticket;
        std::string fullPath;
        bool decodePixels;
        TextureScale scale;
    };

    void workerMain();

    std::vector<std::thread> _workers;
    std::mutex _mutex;                            // guards everything below
    std::condition_variable _wake;                // workers wait for jobs
    std::condition_variable _finished;            // `take` waits for a result
    std::deque<Job> _jobs;                        // not started yet, oldest first
    std::unordered_map<Ticket, Result> _results;  // finished, not taken yet
    size_t _heldBytes = 0;                        // pixel bytes in `_results`
    Ticket _nextTicket = 0;
    bool _quit = false;
};

}  // namespace vh
