#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vh/render/TextureScale.h"

namespace vh {

class Image;

// Decoded pictures kept on disk at the scale the renderer stores them at, so that a later battle or run
// reads their pixels back instead of decoding and scaling their files again. An entry is keyed by the
// file's bytes (a hash of them), the scale and the entry format, so a changed file or another window
// size simply misses; it holds the file's size in pixels, the scaled pixels and a checksum of them. A
// damaged entry (short, of another format, failing its checksum) is removed and the file decoded again.
// Entries are written whole under a temporary name and renamed into place, so workers and processes
// sharing the folder never read a half-written one. Off (no folder) until `setFolder`; safe to call
// from the image loader's workers.
class PictureCache {
  public:
    // Keeps entries in `folder` (made when needed); "" turns the cache off.
    static void setFolder(const std::string& folder);
    static std::string getFolder();
    // The folder a player's cache lives in: $XDG_CACHE_HOME/volleyhold/pictures, else
    // $HOME/.cache/volleyhold/pictures.
    static std::string defaultFolder();

    // The entry for a file holding `file`, scaled by `scale`: true with `picture` (the scaled pixels)
    // and `width` x `height` (the file's pixels) filled in; false when there is none or it was damaged.
    static bool find(const std::vector<uint8_t>& file, const TextureScale& scale, Image& picture, int& width,
                     int& height);
    // Writes the entry for `file` scaled by `scale`; a failure only logs a debug line (the game goes on
    // decoding).
    static void store(const std::vector<uint8_t>& file, const TextureScale& scale, const Image& picture,
                      int width, int height);

    // The entry's file for `file` at `scale` (for tests).
    static std::string entryPath(const std::vector<uint8_t>& file, const TextureScale& scale);
};

}  // namespace vh
