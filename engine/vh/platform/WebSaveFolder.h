#pragma once

#ifdef __EMSCRIPTEN__

#include <string>

namespace vh {

// The save folder of the browser build: a folder of the browser's IndexedDB-backed file system. Files
// are read and written in memory as anywhere else; `persist` copies the folder's changes into IndexedDB,
// where they outlive the tab. The settings store persists after every durable write, so a reload or a
// closed tab keeps every write that returned.
class WebSaveFolder {
  public:
    // Makes the folder at `path`, mounts it on IndexedDB and loads what IndexedDB holds for it; returns
    // once loaded (the page runs meanwhile). False with a console line when IndexedDB refused (a private
    // window may have none): the folder then lives in memory for this visit only.
    static bool mount(const std::string& path);
    // Starts copying the folder's changes to IndexedDB and returns at once. A call while a copy runs
    // makes one more copy after it, so the last write is always copied.
    static void persist();
};

}  // namespace vh

#endif
