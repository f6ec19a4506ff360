/*
 * Opens fonts on first request and keeps them until the cache is destroyed, so callers may hold
 * the returned pointers that long but must not free them. Failures are kept as null entries, which
 * stops a label that is laid out again and again from retrying and logging each time. TrueType
 * faces read from file bytes held in the same object, which ties their lifetimes together.
 */
#include "vh/text/FontCache.h"

#include <SDL_ttf.h>

#include <fstream>

#include "vh/base/Log.h"
#include "vh/platform/FileUtils.h"

namespace vh {

namespace {

std::unique_ptr<FontCache> gFontCache;

}  // namespace

FontCache* FontCache::getInstance() {
    if (!gFontCache) {
        gFontCache.reset(new FontCache());
    }
    return gFontCache.get();
}

void FontCache::destroyInstance() {
    gFontCache.reset();
}

FontCache::FontCache() {
    _ttfReady = TTF_Init() == 0;
    if (!_ttfReady) {
        logError("LABEL: the TrueType renderer cannot start (%s)", TTF_GetError());
    }
}

FontCache::~FontCache() {
    // The faces must close before `TTF_Quit`, and before the file bytes they read are freed; the
    // members go only after this body has run.
    for (auto& [key, face] : _faces) {
        if (face) {
            TTF_CloseFont(face);
        }
    }
    if (_ttfReady) {
        TTF_Quit();
    }
}

const std::vector<uint8_t>& FontCache::trueTypeFile(const std::string& fullPath) {
    auto file = _trueTypeFiles.find(fullPath);
    if (file == _trueTypeFiles.end()) {
        std::vector<uint8_t> bytes;
        // Opened at the end so that `tellg` gives the size. A failed read leaves an empty entry,
        // which is kept and not tried again.
        std::ifstream in(fullPath, std::ios::binary | std::ios::ate);
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
        bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
        if (!in.seekg(0) || !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
            bytes.clear();
        }
        file = _trueTypeFiles.emplace(fullPath, std::move(bytes)).first;
    }
    return file->second;
}

_TTF_Font* FontCache::getTrueType(const std::string& fullPath, int size, int outline) {
    const FaceKey key(fullPath, size, outline);
    const auto cached = _faces.find(key);
    if (cached != _faces.end()) {
        return cached->second;
    }
    TTF_Font* face = nullptr;
    if (_ttfReady) {
        const std::vector<uint8_t>& bytes = trueTypeFile(fullPath);
        // A file that cannot be read (or is empty) is left to SDL_ttf, which says why below.
        face = bytes.empty()
                   ? TTF_OpenFontIndex(fullPath.c_str(), size, 0)
                   : TTF_OpenFontIndexRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1,
                                         size, 0);
    }
    if (face) {
        // The outline is a setting of the face itself, so it is part of the key: fill and stroke
        // of one size need two faces.
        TTF_SetFontOutline(face, outline);
    } else if (_ttfReady) {
        logError("LABEL: font [%s] cannot be opened (%s)", fullPath.c_str(), TTF_GetError());
        FileUtils::getInstance()->noteFailure(fullPath);
    }
    _faces[key] = face;
    return face;
}

const BMFontConfiguration* FontCache::getBitmapFont(const std::string& fntFile) {
    const auto cached = _bitmapFonts.find(fntFile);
    if (cached != _bitmapFonts.end()) {
        return cached->second.get();
    }
    // The slot is made first and stays null on each failing return, so the next request finds it
    // and answers null without a new log line.
    std::unique_ptr<BMFontConfiguration>& slot = _bitmapFonts[fntFile];
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fntFile);
    if (fullPath.empty()) {
        logError("LABEL: bitmap font [%s] not found", fntFile.c_str());
        FileUtils::getInstance()->noteFailure(fntFile);
        return nullptr;
    }
    // Keeps the slash: "/a/fonts/x.fnt" gives "/a/fonts/". Without any slash, `npos + 1` wraps to
    // 0 and the directory is empty.
    const std::string directory = fullPath.substr(0, fullPath.find_last_of('/') + 1);
    auto config = std::make_unique<BMFontConfiguration>();
    std::string error;
    if (!config->initWithString(FileUtils::getInstance()->getStringFromFile(fullPath), directory, error)) {
        logError("LABEL: bitmap font [%s] is malformed (%s)", fntFile.c_str(), error.c_str());
        FileUtils::getInstance()->noteFailure(fntFile);
        return nullptr;
    }
    slot = std::move(config);
    return slot.get();
}

}  // namespace vh
