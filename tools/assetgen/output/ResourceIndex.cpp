/*
 * Collects file and frame names in sorted containers and prints them as JSON made of parallel
 * arrays. addFile() and addFrame() share one name space through contains(). Frames may be added
 * before their sheet's files, because the link between them is checked by missingSheetFiles() and
 * resolved to identifiers only in toJson().
 */
#include "output/ResourceIndex.h"

#include <vector>

namespace {

// Puts a backslash before quotes and backslashes: a"b comes out as "a\"b".
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

// An empty list gives "[]" on one line; otherwise each item gets its own line.
std::string jsonArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        out += (i == 0 ? "\n    " : ",\n    ") + quoted(items[i]);
    }
    return out + (items.empty() ? "]" : "\n  ]");
}

}  // namespace

bool ResourceIndex::addFile(const std::string& name) {
    if (contains(name)) {
        return false;
    }
    files.insert(name);
    return true;
}

bool ResourceIndex::addFrame(const std::string& frameName, const std::string& plistName,
                             const std::string& imageName) {
    if (contains(frameName)) {
        return false;
    }
    frames.emplace(frameName, Frame{plistName, imageName});
    return true;
}

bool ResourceIndex::contains(const std::string& name) const {
    return files.count(name) != 0 || frames.count(name) != 0;
}

std::string ResourceIndex::missingSheetFiles() const {
    std::string missing;
    for (const auto& [name, frame] : frames) {
        for (const std::string* file : {&frame.plist, &frame.image}) {
            if (files.count(*file) == 0 && missing.find(*file) == std::string::npos) {
                missing += (missing.empty() ? "" : " ") + *file;
            }
        }
    }
    return missing;
}

std::string ResourceIndex::toJson() const {
    // Identifiers are decimal strings counted in set order: a.plist, a.png and b.png get "0", "1"
    // and "2", so a frame of sheet a is written with plist "0" and image "1". Adding a file can
    // therefore shift the identifiers of those sorted after it.
    std::map<std::string, std::string> idOf;
    std::vector<std::string> fileNames;
    std::vector<std::string> fileIds;
    for (const std::string& name : files) {
        std::string id = std::to_string(fileNames.size());
        idOf[name] = id;
        fileNames.push_back(name);
        fileIds.push_back(id);
    }
    std::vector<std::string> frameNames;
    std::vector<std::string> framePlists;
    std::vector<std::string> frameImages;
    for (const auto& [name, frame] : frames) {
        frameNames.push_back(name);
        // operator[] yields an empty identifier for an unlisted file, so missingSheetFiles() has
        // to be checked beforehand.
        framePlists.push_back(idOf[frame.plist]);
        frameImages.push_back(idOf[frame.image]);
    }
    return "{\n  \"file_name\": " + jsonArray(fileNames) + ",\n  \"file_index\": " + jsonArray(fileIds) +
           ",\n  \"texture_name\": " + jsonArray(frameNames) +
           ",\n  \"texture_plist\": " + jsonArray(framePlists) +
           ",\n  \"texture_image\": " + jsonArray(frameImages) + "\n}\n";
}
