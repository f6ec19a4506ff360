#include "vh/platform/WebSaveFolder.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

namespace {

// clang-format off
EM_ASYNC_JS(int, mountOnIndexedDb, (const char* pathText), {
    const path = UTF8ToString(pathText);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    return await new Promise(resolve => FS.syncfs(true, error => {
        if (error) {
            console.error("SAVE: the save folder could not be read from IndexedDB: " + error);
        }
        resolve(error ? 0 : 1);
    }));
});

EM_JS(void, copyToIndexedDb, (), {
    const state = Module.saveCopy || (Module.saveCopy = {running: false, again: false});
    if (state.running) {
        state.again = true;
        return;
    }
    state.running = true;
    const copy = () => FS.syncfs(false, error => {
        if (error) {
            console.error("SAVE: the save folder could not be written to IndexedDB: " + error);
        }
        if (state.again) {
            state.again = false;
            copy();
        } else {
            state.running = false;
        }
    });
    copy();
});
// clang-format on

}  // namespace

namespace vh {

bool WebSaveFolder::mount(const std::string& path) {
    return mountOnIndexedDb(path.c_str()) != 0;
}

void WebSaveFolder::persist() {
    copyToIndexedDb();
}

}  // namespace vh

#endif
