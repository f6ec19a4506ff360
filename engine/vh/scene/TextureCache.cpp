/*
 * Turns image files into textures and keeps one retained texture per full path, so a file already
 * held is not uploaded again. The immediate, batch and queued ways in differ in when the file is
 * read, and all hand the result to `finishLoad`, which uploads and stores it or notes the failure.
 * A file that fails goes into `_failed` under its full path, or under the requested name when the
 * search finds none, and is not read again. Delivery runs callbacks that may add requests or drop
 * the rest, which `_generation` lets it notice.
 */
#include "vh/scene/TextureCache.h"

#include "vh/base/Log.h"
#include "vh/platform/FileUtils.h"
#include "vh/platform/TimeOfDay.h"
#include "vh/render/Renderer.h"
#include "vh/render/Texture2D.h"
#include "vh/scene/Director.h"

namespace vh {

TextureCache::~TextureCache() {
    waitForQuit();
    removeAllTextures();
}

bool TextureCache::rememberFailure(const std::string& key) {
    return _failed.insert(key).second;
}

bool TextureCache::hasFailed(const std::string& path) const {
    // Names the search could not resolve are stored as given, and files that failed to load under
    // their full path, so both keys are tried.
    if (_failed.count(path) != 0) {
        return true;
    }
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    return !fullPath.empty() && _failed.count(fullPath) != 0;
}

bool TextureCache::needsPixels() {
    return Director::getInstance()->getRenderer()->needsPixels();
}

TextureScale TextureCache::textureScale() {
    return Director::getInstance()->getRenderer()->getTextureScale();
}

Texture2D* TextureCache::addImage(const std::string& path) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        _lastFailure = path;
        FileUtils::getInstance()->noteFailure(path);
        if (rememberFailure(path)) {
            logError("TEXTURE: [%s] not found", path.c_str());
        }
        return nullptr;
    }
    auto cached = _textures.find(fullPath);
    if (cached != _textures.end()) {
        return cached->second;
    }
    if (_failed.count(fullPath) != 0) {
        _lastFailure = path;
        FileUtils::getInstance()->noteFailure(path);
        return nullptr;
    }
    return finishLoad(path, fullPath, ImageLoader::load(fullPath, needsPixels(), textureScale()));
}

void TextureCache::addImages(const std::vector<std::string>& paths) {
    FileUtils* files = FileUtils::getInstance();
    std::unordered_map<std::string, ImageLoader::Ticket> reads;  // by full path: the first request reads
    // The first pass submits each file once. For {a, b, a} it submits a and b; the second pass
    // finishes both, and the last a, its entry erased by then, is found in the cache by
    // `addImage`.
    for (const std::string& path : paths) {
        std::string fullPath = files->fullPathForFilename(path);
        if (!fullPath.empty() && _textures.count(fullPath) == 0 && _failed.count(fullPath) == 0 &&
            reads.count(fullPath) == 0) {
            reads.emplace(fullPath, _loader.submit(fullPath, needsPixels(), textureScale()));
        }
    }
    // Going through the requests in order again keeps textures, failures and log lines in that
    // order, whichever read ends first.
    for (const std::string& path : paths) {
        auto read = reads.find(files->fullPathForFilename(path));
        if (read == reads.end()) {
            addImage(path);  // cached, failed before, missing, or read by an earlier request
            continue;
        }
        finishLoad(path, read->first, _loader.take(read->second));
        // Erased only now, because `finishLoad` was given the map's own key by reference.
        reads.erase(read);
    }
}

Texture2D* TextureCache::finishLoad(const std::string& name, const std::string& fullPath,
                                    ImageLoader::Result result) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    // A header-only result holds no picture to rescale, so only decoded ones are compared.
    if (result.image && !(result.scale == renderer->getTextureScale())) {
        // Scaled for an output scale that has changed since the request: decoded again at the new one,
        // so the texture holds what a load made now would.
        result = ImageLoader::load(fullPath, true, renderer->getTextureScale());
    }
    if (!result.loaded) {
        _lastFailure = name;
        FileUtils::getInstance()->noteFailure(name);
        // Async requests of one file may all have been read before the first failure arrived: one line.
        if (rememberFailure(fullPath)) {
            logError("TEXTURE: [%s] cannot be decoded (%s)", name.c_str(), result.reason.c_str());
        }
        return nullptr;
    }
    Texture2D* texture = result.image
                             ? renderer->createScaledTexture(*result.image, result.width, result.height)
                             : renderer->createTextureOfSize(result.width, result.height);
    // Not recorded in `_failed`, so a later request tries the file again.
    if (!texture) {
        return nullptr;
    }
    // This reference is the cache's own; `removeUnusedTextures` takes a count of 1 to mean that
    // nobody else holds the texture. `emplace` would not replace an existing entry, so callers
    // look in `_textures` first.
    texture->retain();
    _textures.emplace(fullPath, texture);
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback) {
    Request request;
    request.name = path;
    request.fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    // A file that failed before is not read again; the delivery answers null without a new line.
    request.knownBad = _failed.count(request.fullPath.empty() ? path : request.fullPath) != 0;
    request.callback = callback;
    if (request.isRead()) {
        request.ticket = _loader.submit(request.fullPath, needsPixels(), textureScale());
    }
    _pending.push_back(std::move(request));
}

bool TextureCache::isReady(const Request& request) {
    return !request.isRead() || _loader.isDone(request.ticket);
}

void TextureCache::deliverCompletions() {
    if (_pending.empty()) {
        return;
    }
    // On the virtual clock one per frame, waited for; on the real clock the finished ones in front.
    // Requests made by the callbacks wait for the next frame.
    size_t due = 1;
    if (!TimeOfDay::isVirtual()) {
        // Counting stops at the first unfinished read: with finished, finished, unfinished,
        // finished, two are due and the fourth waits behind the third.
        due = 0;
        while (due < _pending.size() && isReady(_pending[due])) {
            ++due;
        }
    }
    // A callback may call `waitForQuit`, which empties `_pending`; `due` would then count requests
    // that are gone, so the loop ends when the generation changes.
    const unsigned long generation = _generation;
    for (size_t i = 0; i < due && generation == _generation; ++i) {
        // Taken off the queue before its callback runs, since the callback may itself add to
        // `_pending` or clear it.
        Request request = std::move(_pending.front());
        _pending.pop_front();
        deliver(std::move(request));
    }
}

void TextureCache::deliver(Request request) {
    const std::string& name = request.name;
    const std::string& fullPath = request.fullPath;
    ImageLoader::Result result;
    // Collected even when another request has cached the file meanwhile; the result is then
    // dropped.
    if (request.isRead()) {
        result = _loader.take(request.ticket);
    }
    Texture2D* texture = nullptr;
    if (fullPath.empty()) {
        _lastFailure = name;
        FileUtils::getInstance()->noteFailure(name);
        if (rememberFailure(name)) {
            logError("TEXTURE: [%s] not found", name.c_str());
        }
    } else if (auto cached = _textures.find(fullPath); cached != _textures.end()) {
        texture = cached->second;
    } else {
        texture = finishLoad(name, fullPath, std::move(result));  // a known bad file is not loaded
    }
    if (request.callback) {
        request.callback(texture);
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = _textures.find(path);
    if (found != _textures.end()) {
        return found->second;
    }
    found = _textures.find(FileUtils::getInstance()->fullPathForFilename(path));
    return found == _textures.end() ? nullptr : found->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    // The map is keyed by path, so the texture is looked for by pointer. One that is not cached
    // keeps its reference count.
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            texture->release();
            _textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    Texture2D* texture = getTextureForKey(path);
    if (texture) {
        removeTexture(texture);
    }
}

void TextureCache::removeAllTextures() {
    for (auto& entry : _textures) {
        entry.second->release();
    }
    _textures.clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto entry = _textures.begin(); entry != _textures.end();) {
        if (entry->second->getReferenceCount() == 1) {
            entry->second->release();
            entry = _textures.erase(entry);
        } else {
            ++entry;
        }
    }
}

void TextureCache::waitForQuit() {
    _loader.stop();
    _pending.clear();
    // Tells a `deliverCompletions` loop further up the stack that its count of due requests no
    // longer holds.
    ++_generation;
}

}  // namespace vh
