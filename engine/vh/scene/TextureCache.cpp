#include "vh/scene/TextureCache.h"

#include "vh/base/Log.h"
#include "vh/platform/FileUtils.h"
#include "vh/platform/TimeOfDay.h"
#include "vh/render/Image.h"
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
    if (_failed.count(path) != 0) {
        return true;
    }
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    return !fullPath.empty() && _failed.count(fullPath) != 0;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        _lastFailure = path;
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
        return nullptr;
    }
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(fullPath);
    Image image;
    std::string reason;
    if (!image.initWithImageData(bytes.data(), bytes.size(), &reason)) {
        rememberFailure(fullPath);
        _lastFailure = path;
        logError("TEXTURE: [%s] cannot be decoded (%s)", path.c_str(), reason.c_str());
        return nullptr;
    }
    Texture2D* texture = Director::getInstance()->getRenderer()->createTexture(image);
    if (!texture) {
        return nullptr;
    }
    texture->retain();
    _textures.emplace(fullPath, texture);
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback) {
    unsigned long id = _nextRequestId++;
    _callbacks.emplace(id, callback);
    Request request{id, path, FileUtils::getInstance()->fullPathForFilename(path)};
    // A file that failed before is not read again; the delivery answers null without a new line.
    request.knownBad = _failed.count(request.fullPath.empty() ? path : request.fullPath) != 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _quit = false;
        _requests.push_back(std::move(request));
    }
    if (!_loader.joinable()) {
        _loader = std::thread(&TextureCache::loaderMain, this);
    }
    _wake.notify_one();
}

void TextureCache::loaderMain() {
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _quit || !_requests.empty(); });
            if (_quit) {
                return;
            }
            request = std::move(_requests.front());
            _requests.pop_front();
        }
        // Decoding happens here, off the main thread; the upload waits for the main thread.
        auto image = std::make_shared<Image>();
        std::string reason;
        if (!request.fullPath.empty() && !request.knownBad) {
            std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(request.fullPath);
            image->initWithImageData(bytes.data(), bytes.size(), &reason);
        }
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_quit) {
                return;
            }
            _decoded.push_back({std::move(request), std::move(image), std::move(reason)});
        }
        _decodeDone.notify_one();
    }
}

void TextureCache::deliverCompletions() {
    std::deque<Decoded> due;
    {
        std::unique_lock<std::mutex> lock(_mutex);
        if (TimeOfDay::isVirtual()) {
            // One per frame, waiting for it: the loader is FIFO, so the oldest outstanding request is
            // the next one it finishes.
            if (_callbacks.empty()) {
                return;
            }
            _decodeDone.wait(lock, [this] { return _quit || !_decoded.empty(); });
            if (_decoded.empty()) {
                return;
            }
            due.push_back(std::move(_decoded.front()));
            _decoded.pop_front();
        } else {
            due.swap(_decoded);
        }
    }
    for (const Decoded& decoded : due) {
        deliver(decoded);
    }
}

void TextureCache::deliver(const Decoded& decoded) {
    const std::string& name = decoded.request.name;
    const std::string& fullPath = decoded.request.fullPath;
    const std::shared_ptr<Image>& image = decoded.image;
    const std::string& reason = decoded.reason;
    auto callback = _callbacks.find(decoded.request.id);
    if (callback == _callbacks.end()) {
        return;  // the request was dropped by waitForQuit
    }
    std::function<void(Texture2D*)> done = std::move(callback->second);
    _callbacks.erase(callback);

    Texture2D* texture = nullptr;
    if (fullPath.empty()) {
        _lastFailure = name;
        if (rememberFailure(name)) {
            logError("TEXTURE: [%s] not found", name.c_str());
        }
    } else if (auto cached = _textures.find(fullPath); cached != _textures.end()) {
        texture = cached->second;
    } else if (image->isEmpty()) {
        _lastFailure = name;
        // Two requests may both have decoded before the first failure arrived: one line still.
        if (rememberFailure(fullPath)) {
            logError("TEXTURE: [%s] cannot be decoded (%s)", name.c_str(), reason.c_str());
        }
    } else {
        texture = Director::getInstance()->getRenderer()->createTexture(*image);
        if (texture) {
            texture->retain();
            _textures.emplace(fullPath, texture);
        }
    }
    if (done) {
        done(texture);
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

void TextureCache::waitForQuit() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _quit = true;
        _requests.clear();
        _decoded.clear();
    }
    _wake.notify_one();
    _decodeDone.notify_all();
    if (_loader.joinable()) {
        _loader.join();
    }
    _callbacks.clear();
}

}  // namespace vh
