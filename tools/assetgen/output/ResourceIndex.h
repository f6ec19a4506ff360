#pragma once

#include <map>
#include <set>
#include <string>

// The image resource index the game reads at start-up ("file_list.json"): every loose file by
// bare name with an identifier, and every sheet frame with the identifiers of its sheet's plist
// and image. Entries are kept sorted by name, so the JSON does not depend on the order (or the
// thread) in which they were added.
class ResourceIndex {
  public:
    // Lists a loose file (also a sheet's plist or image). False when the name is already listed
    // as a file or a frame: bare names must be unique across all resource folders.
    bool addFile(const std::string& name);
    // Lists a frame of the sheet whose files are plistName and imageName. False when the name is
    // already listed as a file or a frame.
    bool addFrame(const std::string& frameName, const std::string& plistName, const std::string& imageName);
    // True when the name is listed as a file or a frame.
    bool contains(const std::string& name) const;
    // The index as JSON with the arrays "file_name", "file_index", "texture_name",
    // "texture_plist" and "texture_image". A frame whose sheet files were never listed is an
    // error the caller checks with missingSheetFiles() first.
    std::string toJson() const;
    // Names of sheet files that frames refer to but that are not listed; empty when consistent.
    std::string missingSheetFiles() const;

  private:
    struct Frame {
        std::string plist;
        std::string image;
    };
    std::set<std::string> files;  // identifiers are positions in this order, assigned in toJson
    std::map<std::string, Frame> frames;
};
