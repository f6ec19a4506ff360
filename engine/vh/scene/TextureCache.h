#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace vh {

class Image;
class Texture2D;

// Textures by full path. `addImage` loads at once; `addImageAsync` decodes on one loader thread and
// delivers on the main thread at the start of a later frame (`deliverCompletions`, called by the
// director): exactly one callback per request, in request order, with null when the file is missing or
// unreadable. On the real clock a frame delivers every request whose decode has finished by then, so
// loads arrive as they finish. On the virtual clock a frame delivers exactly the oldest outstanding
// request, waiting for its decode when needed, so the frame each callback runs in does not depend on
// the loader thread's speed and headless runs repeat frame for frame. Owned by the director.
class TextureCache {
  public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    // Stops the loader thread; pending callbacks are dropped.
    ~TextureCache();

    // The texture of the image file `path` (found through the search paths), loaded now if needed;
    // null and "TEXTURE: [path] not found" / "TEXTURE: [path] cannot be decoded (reason)" on failure.
    // A failure is remembered: later requests of the same file answer null at once, without reading
    // the file or logging again (a missing or damaged file stays so for the run).
    Texture2D* addImage(const std::string& path);
    // Requests `path`; `callback(texture or null)` runs on the main thread later.
    void addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback);
    // The cached texture of `path` (bare name or full path), or null.
    Texture2D* getTextureForKey(const std::string& path) const;
    // Drops `texture` from the cache.
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }
    // The name (as requested) of the last image that could not be found or decoded; "" when none has
    // failed. Screens that cannot be built name it to the player.
    const std::string& getLastFailure() const { return _lastFailure; }
    // True when the image file `path` (bare name or full path) failed to load before.
    bool hasFailed(const std::string& path) const;
    // Stops the loader thread and drops requests it has not finished.
    void waitForQuit();
    // Main thread, once per frame before input: runs the callbacks that are due (see above).
    void deliverCompletions();
    // Requests whose callback has not run yet.
    size_t getPendingCount() const { return _callbacks.size(); }

  private:
    struct Request {
        unsigned long id;
        std::string name;       // as the caller gave it, for log lines
        std::string fullPath;   // "" when not found
        bool knownBad = false;  // failed before: not read again
    };

    struct Decoded {
        Request request;
        std::shared_ptr<Image> image;  // empty when missing or undecodable
        std::string reason;            // why it is empty
    };

    void loaderMain();
    void deliver(const Decoded& decoded);
    // Records that `key` (a full path, or the name of a file not found) failed; true the first time.
    bool rememberFailure(const std::string& key);

    std::unordered_map<std::string, Texture2D*> _textures;                          // retained, by full path
    std::unordered_map<unsigned long, std::function<void(Texture2D*)>> _callbacks;  // main thread only
    std::string _lastFailure;
    std::unordered_set<std::string> _failed;  // full paths (or names not found) that failed; main thread
    unsigned long _nextRequestId = 0;

    std::thread _loader;
    std::mutex _mutex;                    // guards _requests, _decoded and _quit
    std::condition_variable _wake;        // the loader waits for requests
    std::condition_variable _decodeDone;  // the main thread waits for a decode (virtual clock)
    std::deque<Request> _requests;        // not decoded yet, in request order
    std::deque<Decoded> _decoded;         // decoded, not delivered yet, in request order
    bool _quit = false;
};

}  // namespace vh
