#pragma once

#ifdef __EMSCRIPTEN__

#include <string>

namespace vh {

// The save folder of the browser build: a folder of the browser's IndexedDB-backed file system. Files
// are read and written in memory as anywhere else; `persist` copies the folder's changes into IndexedDB,
// where they outlive the tab. The settings store persists after every durable write and returns only
// once the copy is done, so a write that returned is kept by a reload or a closed tab as on the desktop.
// A page going out of sight (or closing) also starts a copy of anything not copied yet.
class WebSaveFolder {
  public:
    // Longest wait for a copy, ms: past it the game goes on (with a console line) and the copy finishes
    // in the background; a browser whose IndexedDB stalls must not freeze the game.
    static constexpr int MAX_WAIT_MS = 2000;

    // Makes the folder at `path`, mounts it on IndexedDB and loads what IndexedDB holds for it; returns
    // once loaded (the page runs meanwhile). False with a console line when IndexedDB refused (a private
    // window may have none): the folder then lives in memory for this visit only.
    static bool mount(const std::string& path);
    // Copies the folder's changes to IndexedDB and returns once they are there (at most MAX_WAIT_MS; the
    // page runs meanwhile, as during a frame's hand-back). A call while a copy runs makes one more copy
    // after it, so the last write is always copied. Nothing happens before `mount`.
    static void persist();
};

}  // namespace vh

#endif
