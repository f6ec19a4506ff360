/*
 * Turns files on disk into plain values for the tests and shows failure in the result itself: an
 * empty string, list or map, a parsed flag left false, or a width of 0. readFile supplies the
 * bytes for readList and readIndex, while readSheet and readPng let tinyxml2 and libpng open their
 * files. Plist lookups go through valueOf to reach an element, then numbersIn to turn its text
 * into integers. Nothing is kept between calls, so each read goes to disk again and caching is
 * left to the caller.
 */
#include "assets/GeneratedResources.h"

#include <png.h>
#include <rapidjson/document.h>
#include <tinyxml2.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A missing key or a value that is not an array gives an empty vector, so the caller sees it only
// as a length mismatch.
std::vector<std::string> stringArray(const rapidjson::Document& doc, const char* key) {
    std::vector<std::string> out;
    if (doc.HasMember(key) && doc[key].IsArray()) {
        for (const auto& v : doc[key].GetArray()) {
            // A non-string element becomes "" rather than being dropped, because the arrays of the
            // index are matched by position and a gap would shift later entries.
            out.push_back(v.IsString() ? v.GetString() : "");
        }
    }
    return out;
}

// "{{x,y},{w,h}}" or "{w,h}"; missing numbers stay 0.
std::vector<int> numbersIn(const char* text) {
    std::vector<int> numbers;
    std::string current;
    // The loop has no end condition because the terminating zero must pass through the else branch
    // first: that flushes a number ending the text. "{{2,3},{10,20}}" gives 2, 3, 10, 20.
    for (const char* p = text ? text : "";; ++p) {
        if (*p == '-' || (*p >= '0' && *p <= '9')) {
            current += *p;
        } else {
            if (!current.empty()) {
                numbers.push_back(std::stoi(current));
                current.clear();
            }
            if (*p == 0) {
                break;
            }
        }
    }
    return numbers;
}

// The value element after <key>name</key> in a plist dict, or null.
const tinyxml2::XMLElement* valueOf(const tinyxml2::XMLElement* dict, const char* name) {
    // Steps from key to key, so value elements are passed over and the first matching key wins. A
    // null dict gives null, which lets lookups be chained without checks.
    for (const tinyxml2::XMLElement* e = dict ? dict->FirstChildElement("key") : nullptr; e;
         e = e->NextSiblingElement("key")) {
        if (e->GetText() && std::string(e->GetText()) == name) {
            return e->NextSiblingElement();
        }
    }
    return nullptr;
}

}  // namespace

std::string GeneratedResources::root() {
    return VH_TEST_RESOURCES_DIR;
}

std::vector<std::vector<std::string>> GeneratedResources::readList(const std::string& fileName) {
    std::istringstream lines(readFile(std::string(VH_TEST_SOURCE_DIR) + "/tests/assets/" + fileName));
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool header = true;
    while (std::getline(lines, line)) {
        // The first line is dropped even when it is blank; later blank lines are skipped and give
        // no row.
        if (header || line.empty()) {
            header = false;
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream cellStream(line);
        std::string cell;
        // An empty cell between tabs is kept as "", but one after a final tab is not: "a\tb\t"
        // gives two cells. Callers therefore check the row size before indexing.
        while (std::getline(cellStream, cell, '\t')) {
            cells.push_back(cell);
        }
        rows.push_back(cells);
    }
    return rows;
}

std::string GeneratedResources::readFile(const std::string& path) {
    // Binary mode keeps the bytes as stored, with no line-ending translation on platforms that do
    // it.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

GeneratedResources::Index GeneratedResources::readIndex(const std::string& root) {
    Index index;
    std::string json = readFile(root + "/res/file_list.json");
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    // An unreadable file arrives here as empty text, which is a parse error, so it also leaves
    // parsed false.
    if (doc.HasParseError() || !doc.IsObject()) {
        return index;
    }
    index.fileName = stringArray(doc, "file_name");
    index.fileIndex = stringArray(doc, "file_index");
    index.textureName = stringArray(doc, "texture_name");
    index.texturePlist = stringArray(doc, "texture_plist");
    index.textureImage = stringArray(doc, "texture_image");
    index.parsed = true;
    return index;
}

GeneratedResources::Sheet GeneratedResources::readSheet(const std::string& path) {
    Sheet sheet;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        return sheet;
    }
    const tinyxml2::XMLElement* plist = doc.FirstChildElement("plist");
    const tinyxml2::XMLElement* top = plist ? plist->FirstChildElement("dict") : nullptr;
    const tinyxml2::XMLElement* frames = valueOf(top, "frames");
    const tinyxml2::XMLElement* metadata = valueOf(top, "metadata");
    if (!frames || !metadata) {
        return sheet;
    }
    for (const tinyxml2::XMLElement* key = frames->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        // The first dict after the key is that frame's description, which relies on each key being
        // followed directly by its own dict.
        const tinyxml2::XMLElement* frame = key->NextSiblingElement("dict");
        std::vector<int> rect = numbersIn(valueOf(frame, "frame") ? valueOf(frame, "frame")->GetText() : "");
        std::vector<int> source =
            numbersIn(valueOf(frame, "sourceSize") ? valueOf(frame, "sourceSize")->GetText() : "");
        // Pads with zeros or cuts to the exact length, so the fixed indexes below are valid
        // however many numbers the text held.
        rect.resize(4, 0);
        source.resize(2, 0);
        std::string name = key->GetText() ? key->GetText() : "";
        sheet.frames[name] = Rect{rect[0], rect[1], rect[2], rect[3]};
        sheet.sourceSizes[name] = Rect{0, 0, source[0], source[1]};
    }
    const tinyxml2::XMLElement* texture = valueOf(metadata, "textureFileName");
    sheet.textureFileName = texture && texture->GetText() ? texture->GetText() : "";
    std::vector<int> size = numbersIn(valueOf(metadata, "size") ? valueOf(metadata, "size")->GetText() : "");
    size.resize(2, 0);
    sheet.width = size[0];
    sheet.height = size[1];
    // Set last, so the early returns above leave it false. It vouches for the structure only: a
    // missing size or texture name still arrives here as 0 or "".
    sheet.parsed = true;
    return sheet;
}

GeneratedResources::Pixels GeneratedResources::readPng(const std::string& path) {
    Pixels pixels;
    png_image image{};
    // libpng's simplified API needs a zeroed structure with the version filled in before the first
    // call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return pixels;
    }
    // Must come before PNG_IMAGE_SIZE, which works from the format as well as the dimensions: a
    // 10x20 image in RGBA needs 800 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> buffer(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, the layout that Pixels::alpha indexes. No
    // background colour is needed because the alpha channel is kept.
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
        png_image_free(&image);
        return pixels;
    }
    pixels.width = int(image.width);
    pixels.height = int(image.height);
    pixels.rgba = std::move(buffer);
    return pixels;
}

std::map<std::string, std::string> GeneratedResources::listFiles(const std::string& dir) {
    std::map<std::string, std::string> files;
    std::error_code error;
    // With the error_code argument a directory that cannot be opened gives an empty range, and so
    // an empty map, instead of an exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, error)) {
        if (entry.is_regular_file()) {
            std::string full = entry.path().string();
            files[std::filesystem::relative(entry.path(), dir).string()] = full;
        }
    }
    return files;
}
