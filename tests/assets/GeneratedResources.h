#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Read access to the generated resource tree for the asset tests: the name lists beside the
// tests, the image index, sheet plists and PNG pixels.
class GeneratedResources {
  public:
    struct Rect {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };
    struct Sheet {
        std::string textureFileName;
        int width = 0;
        int height = 0;
        std::map<std::string, Rect> frames;       // frame rectangle in the page image
        std::map<std::string, Rect> sourceSizes;  // w/h of each frame's untrimmed size
        bool parsed = false;
    };
    struct Index {
        std::vector<std::string> fileName;
        std::vector<std::string> fileIndex;
        std::vector<std::string> textureName;
        std::vector<std::string> texturePlist;
        std::vector<std::string> textureImage;
        bool parsed = false;
    };
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;  // row-major, 4 bytes a pixel, straight alpha
        int alpha(int x, int y) const { return rgba[(size_t(y) * width + x) * 4 + 3]; }
    };

    // Root of the generated tree the tests run against.
    static std::string root();
    // Rows of a tab-separated list beside the tests (header dropped), e.g. "images.tsv".
    static std::vector<std::vector<std::string>> readList(const std::string& fileName);
    // The whole file, "" when it cannot be read.
    static std::string readFile(const std::string& path);
    // "res/file_list.json" of the tree at root.
    static Index readIndex(const std::string& root);
    // A sheet plist (frames dictionary and metadata).
    static Sheet readSheet(const std::string& path);
    // A PNG decoded to RGBA; width 0 when it cannot be read.
    static Pixels readPng(const std::string& path);
    // Every regular file under dir, by path relative to dir.
    static std::map<std::string, std::string> listFiles(const std::string& dir);
};
