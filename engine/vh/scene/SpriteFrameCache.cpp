/*
 * Keeps sprite frames by name, loading them a whole sheet at a time from a plist and its picture.
 * Both public loaders end in loadSheet, which gets the picture from the texture cache, builds a
 * frame for each entry and records which sheet the name came from. The cache holds one reference
 * on each stored frame, so a count above 1 means something else holds it too. The sweep for unused
 * frames relies on that count and on the name-to-sheet record.
 */
#include "vh/scene/SpriteFrameCache.h"

#include <cstdio>

#include "vh/base/Log.h"
#include "vh/base/Value.h"
#include "vh/platform/FileUtils.h"
#include "vh/scene/Director.h"
#include "vh/scene/SpriteFrame.h"
#include "vh/scene/TextureCache.h"

namespace vh {

namespace {

SpriteFrameCache* gSpriteFrameCache = nullptr;  // owning

// "{x,y}" as a point; anything unreadable gives (0, 0).
Vec2 parsePoint(const std::string& text) {
    float x = 0;
    float y = 0;
    // A space in the format matches any run of blanks or none, so "{3,4}" and "{ 3, 4 }" both give
    // (3, 4). Scanning stops at the first mismatch and what was not reached stays 0.
    std::sscanf(text.c_str(), " { %f , %f }", &x, &y);
    return {x, y};
}

// "{{x,y},{w,h}}" as a rectangle; anything unreadable gives an empty rectangle.
Rect parseRect(const std::string& text) {
    float x = 0, y = 0, w = 0, h = 0;
    std::sscanf(text.c_str(), " { { %f , %f } , { %f , %f } }", &x, &y, &w, &h);
    return {x, y, w, h};
}

// Keeps the trailing slash so a file name can be appended directly: "ui/icons.plist" gives "ui/",
// and a bare name gives "".
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& plist) {
    size_t dot = plist.find_last_of('.');
    return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!gSpriteFrameCache) {
        gSpriteFrameCache = new SpriteFrameCache();
    }
    return gSpriteFrameCache;
}

void SpriteFrameCache::destroyInstance() {
    delete gSpriteFrameCache;
    gSpriteFrameCache = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& imageFile) {
    loadSheet(plist, imageFile, false);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    loadSheet(plist, "", true);
}

// Every failure returns before the first frame is inserted, so a failed sheet leaves the stored
// frames as they were.
void SpriteFrameCache::loadSheet(const std::string& plist, const std::string& imageFile,
                                 bool imageFromMetadata) {
    // Failed sheets are remembered too, so a missing one is searched for and logged once, until
    // removeSpriteFrames clears the record.
    if (_loadedSheets.count(plist) || _failedSheets.count(plist)) {
        return;
    }
    FileUtils* files = FileUtils::getInstance();
    std::string plistPath = files->fullPathForFilename(plist);
    if (plistPath.empty()) {
        _failedSheets.insert(plist);
        logError("SPRITEFRAME: sheet [%s] not found", plist.c_str());
        files->noteFailure(plist);
        return;
    }
    ValueMap sheet = files->getValueMapFromFile(plistPath);
    const ValueMap& frames = sheet["frames"].asValueMap();
    if (frames.empty()) {
        _failedSheets.insert(plist);
        logError("SPRITEFRAME: sheet [%s] has no frames", plist.c_str());
        files->noteFailure(plist);
        return;
    }

    std::string image = imageFile;
    if (imageFromMetadata) {
        std::string named = sheet["metadata"].asValueMap()["textureFileName"].asString();
        if (named.empty()) {
            image = withPngExtension(plist);
        } else {
            // The name in the metadata is tried beside the plist first; if no file is there, it
            // goes to the texture cache as it stands.
            std::string besidePlist = directoryOf(plistPath) + named;
            image = files->isFileExist(besidePlist) ? besidePlist : named;
        }
    }
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(image);
    if (!texture) {
        _failedSheets.insert(plist);
        logError("SPRITEFRAME: picture [%s] of sheet [%s] not found", image.c_str(), plist.c_str());
        files->noteFailure(image);
        return;
    }

    for (const auto& [name, value] : frames) {
        const ValueMap& entry = value.asValueMap();
        auto text = [&entry](const char* key) {
            auto found = entry.find(key);
            return found == entry.end() ? std::string() : found->second.asString();
        };
        Rect rect = parseRect(text("frame"));
        auto rotated = entry.find("rotated");
        bool isRotated = rotated != entry.end() && rotated->second.asBool();
        Vec2 offset = parsePoint(text("offset"));
        Vec2 source = parsePoint(text("sourceSize"));
        // Without a positive sourceSize the frame counts as untrimmed: a 30x40 rect gets an
        // original size of 30x40.
        Size original = (source.x > 0 && source.y > 0) ? Size(source.x, source.y) : rect.size;
        insertFrame(SpriteFrame::createWithTexture(texture, rect, isRotated, offset, original), name);
        // A name that an earlier sheet also used now belongs to this one, matching the frame just
        // replaced.
        _sheetOfFrame[name] = plist;
    }
    _loadedSheets.insert(plist);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return _loadedSheets.count(plist) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        return;
    }
    insertFrame(frame, name);
    // A frame added by hand belongs to no sheet, so removeUnusedSpriteFrames judges it by its own
    // count.
    _sheetOfFrame.erase(name);
}

void SpriteFrameCache::insertFrame(SpriteFrame* frame, const std::string& name) {
    // Retained before the old frame is released: if both are the same object, releasing first
    // could destroy it.
    frame->retain();
    auto found = _frames.find(name);
    if (found != _frames.end()) {
        found->second->release();
        found->second = frame;
    } else {
        _frames.emplace(name, frame);
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = _frames.find(name);
    return found == _frames.end() ? nullptr : found->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto found = _frames.find(name);
    if (found != _frames.end()) {
        found->second->release();
        _frames.erase(found);
    }
    _sheetOfFrame.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& entry : _frames) {
        entry.second->release();
    }
    _frames.clear();
    _sheetOfFrame.clear();
    _loadedSheets.clear();
    _failedSheets.clear();
}

std::unordered_set<std::string> SpriteFrameCache::sheetsInUse() const {
    std::unordered_set<std::string> sheets;
    for (const auto& [name, frame] : _frames) {
        auto sheet = _sheetOfFrame.find(name);
        // One frame held elsewhere is enough to keep its sheet: with 1 of 40 frames on screen, all
        // 40 stay.
        if (sheet != _sheetOfFrame.end() && frame->getReferenceCount() > 1) {
            sheets.insert(sheet->second);
        }
    }
    return sheets;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // Worked out before the loop, because sheetsInUse needs the frames and records that the loop
    // erases.
    const std::unordered_set<std::string> inUse = sheetsInUse();
    for (auto entry = _frames.begin(); entry != _frames.end();) {
        auto sheet = _sheetOfFrame.find(entry->first);
        const bool unused = sheet == _sheetOfFrame.end() ? entry->second->getReferenceCount() == 1
                                                         : inUse.count(sheet->second) == 0;
        if (!unused) {
            ++entry;
            continue;
        }
        if (sheet != _sheetOfFrame.end()) {
            // Forgetting the sheet lets loadSheet read it again later. This must come before the
            // next line, which invalidates the iterator holding the sheet's name.
            _loadedSheets.erase(sheet->second);
            _sheetOfFrame.erase(sheet);
        }
        entry->second->release();
        entry = _frames.erase(entry);
    }
}

}  // namespace vh
