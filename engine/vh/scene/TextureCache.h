#pragma once

#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vh/scene/ImageLoader.h"

namespace vh {

class Texture2D;

// Textures by full path. `addImage` loads at once; `addImages` loads many at once, reading and decoding
// them in parallel on worker threads; `addImageAsync` reads on the workers and delivers on the main
// thread at the start of a later frame (`deliverCompletions`, called by the director): exactly one
// callback per request, in request order, with null when the file is missing or unreadable. On the real
// clock a frame delivers, in order, every request whose read has finished by then and whose elders have
// all been delivered, so loads arrive as they finish. On the virtual clock a frame delivers exactly the
// oldest outstanding request, waiting for its read when needed, so the frame each callback runs in does
// not depend on the workers' speed and headless runs repeat frame for frame. Uploads always happen on
// the main thread; the workers scale the pictures to the renderer's texture scale first, and a picture
// scaled for a scale that changed before its upload is decoded again at the new one. With a renderer that
// needs no pixels (`Renderer::needsPixels`) a file's header alone is read: its texture has the size the
// header claims, and a file fails when its header is unreadable. Owned by the director.
class TextureCache {
  public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    // Stops the workers; pending callbacks are dropped.
    ~TextureCache();

    // The texture of the image file `path` (found through the search paths), loaded now if needed;
    // null and "TEXTURE: [path] not found" / "TEXTURE: [path] cannot be decoded (reason)" on failure.
    // A failure is remembered: later requests of the same file answer null at once, without reading
    // the file or logging again (a missing or damaged file stays so for the run).
    Texture2D* addImage(const std::string& path);
    // `addImage` of each of `paths` in turn (the same textures, failures and log lines, in that order),
    // with the files read in parallel first.
    void addImages(const std::vector<std::string>& paths);
    // Requests `path`; `callback(texture or null)` runs on the main thread later.
    void addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback);
    // The cached texture of `path` (bare name or full path), or null.
    Texture2D* getTextureForKey(const std::string& path) const;
    // Drops `texture` from the cache.
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // Drops the textures nothing but this cache holds (no sprite, frame or label retains them); a later
    // request loads them again.
    void removeUnusedTextures();
    size_t getTextureCount() const { return _textures.size(); }
    // The name (as requested) of the last image that could not be found or decoded; "" when none has
    // failed. Screens that cannot be built name it to the player.
    const std::string& getLastFailure() const { return _lastFailure; }
    // True when the image file `path` (bare name or full path) failed to load before.
    bool hasFailed(const std::string& path) const;
    // Stops the workers and drops the requests not delivered yet.
    void waitForQuit();
    // Main thread, once per frame before input: runs the callbacks that are due (see above).
    void deliverCompletions();
    // Requests whose callback has not run yet.
    size_t getPendingCount() const { return _pending.size(); }

  private:
    struct Request {
        std::string name;                // as the caller gave it, for log lines
        std::string fullPath;            // "" when not found
        bool knownBad = false;           // failed before: not read again
        ImageLoader::Ticket ticket = 0;  // of the read, when there is one (`isRead`)
        std::function<void(Texture2D*)> callback;

        bool isRead() const { return !fullPath.empty() && !knownBad; }
    };

    // True when the renderer needs decoded pictures rather than sizes.
    static bool needsPixels();
    // The scale the renderer stores new textures at: what the workers scale decoded pictures by.
    static TextureScale textureScale();
    bool isReady(const Request& request);
    void deliver(Request request);
    // Makes, caches and returns the texture `result` describes; on failure null, `name` as the last
    // failure, and one log line the first time `fullPath` fails.
    Texture2D* finishLoad(const std::string& name, const std::string& fullPath, ImageLoader::Result result);
    // Records that `key` (a full path, or the name of a file not found) failed; true the first time.
    bool rememberFailure(const std::string& key);

    std::unordered_map<std::string, Texture2D*> _textures;  // retained, by full path
    std::string _lastFailure;
    std::unordered_set<std::string> _failed;  // full paths (or names not found) that failed
    std::deque<Request> _pending;             // async requests not delivered yet, oldest first
    unsigned long _generation = 0;            // counts `waitForQuit` calls: a callback may drop the rest
    ImageLoader _loader;
};

}  // namespace vh
