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
// delivers on the main thread at the start of a later frame (through the director's main-thread queue):
// exactly one callback per request, in request order, with null when the file is missing or unreadable.
// Owned by the director.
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

  private:
    struct Request {
        unsigned long id;
        std::string name;       // as the caller gave it, for log lines
        std::string fullPath;   // "" when not found
        bool knownBad = false;  // failed before: not read again
    };

    void loaderMain();
    void deliver(const Request& request, const std::shared_ptr<Image>& image, const std::string& reason);
    // Records that `key` (a full path, or the name of a file not found) failed; true the first time.
    bool rememberFailure(const std::string& key);

    std::unordered_map<std::string, Texture2D*> _textures;                          // retained, by full path
    std::unordered_map<unsigned long, std::function<void(Texture2D*)>> _callbacks;  // main thread only
    std::string _lastFailure;
    std::unordered_set<std::string> _failed;  // full paths (or names not found) that failed; main thread
    unsigned long _nextRequestId = 0;

    std::thread _loader;
    std::mutex _mutex;  // guards _requests and _quit
    std::condition_variable _wake;
    std::deque<Request> _requests;
    bool _quit = false;
};

}  // namespace vh
