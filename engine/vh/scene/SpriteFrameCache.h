#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace vh {

class SpriteFrame;

// Named sprite frames read from sheets: an XML property list (frames format 2: "frames" maps each name to
// {"frame" "{{x,y},{w,h}}", "offset" "{x,y}", "rotated", "sourceSize" "{w,h}"}; "metadata" holds
// "textureFileName" and "size") beside its image. Loading a sheet again changes nothing.
class SpriteFrameCache {
  public:
    // The one cache (created on first use).
    static SpriteFrameCache* getInstance();
    // Deletes the cache and its frames (tests start over).
    static void destroyInstance();

    // Reads the sheet `plist` with its picture `imageFile` (through the texture cache). A missing plist or
    // image logs a "SPRITEFRAME:" line and adds nothing; the failure is remembered, so asking again
    // neither reads the files nor logs again.
    void addSpriteFramesWithFile(const std::string& plist, const std::string& imageFile);
    // The same with the picture named by the sheet's "metadata"/"textureFileName" (looked up beside the
    // plist first, then through the search paths), or the plist name with ".png" when it names none.
    void addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // Adds (or replaces) one frame under `name` (retained).
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame, or null when unknown.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Drops every frame and forgets which sheets were loaded or failed.
    void removeSpriteFrames();
    // Drops the frames nothing but this cache holds, a sheet's frames all together: a sheet one of
    // whose frames is held elsewhere keeps them all (a screen may switch a button to another frame of
    // a sheet it uses). A dropped sheet counts as not loaded, so loading it again reads it again.
    void removeUnusedSpriteFrames();

  private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    void loadSheet(const std::string& plist, const std::string& imageFile, bool imageFromMetadata);
    // Stores `frame` (retained) under `name`, releasing a frame it replaces.
    void insertFrame(SpriteFrame* frame, const std::string& name);
    // The sheets one of whose frames is held by someone besides this cache.
    std::unordered_set<std::string> sheetsInUse() const;

    std::unordered_map<std::string, SpriteFrame*> _frames;       // retained
    std::unordered_map<std::string, std::string> _sheetOfFrame;  // frame name -> plist, for sheet frames
    std::unordered_set<std::string> _loadedSheets;               // plist names as given
    std::unordered_set<std::string> _failedSheets;               // plist names that failed: not read again
};

}  // namespace vh
