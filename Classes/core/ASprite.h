#pragma once

#include <string>
#include <unordered_map>

#include "rapidjson/document.h"
#include "vh/base/Ref.h"

namespace vh {
class Sprite;
class SpriteFrame;
}  // namespace vh

// The image resource index: tells from "file_list.json" whether an image name is a loose file or a
// frame of a sprite sheet, loads the sheet into the sprite-frame cache on first use, and makes sprites
// and sprite frames by image name. A broken index is one error line naming the file ("ASPRITE:
// [file_list.json] GetParseError ...") and leaves the lookups empty (nesting depth is no limit: the
// parser does not recurse); index entries with a missing part are skipped. Singleton; main thread only.
class ASprite : public vh::Ref {
  public:
    // Replaces any existing instance with a new, initialised one; returns it.
    static ASprite* createInstance();
    // The instance, created first when there is none.
    static ASprite* getInstance();
    // Destroys the instance; harmless when there is none.
    static void deleteInstance();

    // Reads and indexes "file_list.json" (through the search paths); always true.
    bool init();

    // Size of the array `key` of the JSON object `value`, or `defaultValue` when there is no such array.
    static int getArrayCount_json(const rapidjson::Value& value, const char* key, int defaultValue);
    // String `index` of the array `key` of `value`, or `defaultValue` when there is no such string.
    static std::string getStringValueFromArray_json(const rapidjson::Value& value, const char* key, int index,
                                                    const std::string& defaultValue);

    // True when "file_list.json" was missing or did not parse.
    bool isIndexDamaged() const { return indexDamaged; }
    // True when `name` is listed as a loose file.
    bool fileExists(const std::string& name) const;
    // File name of the plist / image of the sheet holding the frame `name`; "" when not listed.
    std::string getTexturePlist(const std::string& name) const;
    std::string getTextureImage(const std::string& name) const;

    // A new sprite (auto-released) showing the image `name`, loose or from its sheet; null and
    // "ASprite::create is NULL EEEEEEEEEEEEE" when the index knows no such image (not logged again when
    // the index itself was damaged).
    static vh::Sprite* create(const std::string& name);
    // The sprite frame of the image `name` (a loose image gives a frame of the whole texture); null
    // when the index knows no such image or it cannot be loaded.
    static vh::SpriteFrame* pushImage(const std::string& name);

  private:
    ASprite() = default;
    // The file name listed under the identifier `id`, or "".
    std::string fileNameOfId(const std::string& id) const;
    // Adds the sheet holding the frame `name` to the sprite-frame cache; false when no sheet is listed.
    bool loadSheetOf(const std::string& name) const;

    std::unordered_map<std::string, std::string> fileIndex;     // file name -> file identifier
    std::unordered_map<std::string, std::string> fileById;      // file identifier -> file name
    std::unordered_map<std::string, std::string> texturePlist;  // frame name -> identifier of its plist
    std::unordered_map<std::string, std::string> textureImage;  // frame name -> identifier of its image
    bool indexDamaged = false;  // "file_list.json" did not parse or is no index; its error is already logged

    static ASprite* mCurrInstance;  // owning
};
