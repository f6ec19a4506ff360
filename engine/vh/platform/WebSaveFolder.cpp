#include "vh/platform/WebSaveFolder.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

namespace {

// The copies to IndexedDB, in Module.saveCopy. A change made while a copy runs queues one more copy
// after it; `whenCopied` resolves once no copy runs and none is queued. A page going out of sight
// (another tab, the phone's home screen, a tab about to close) starts the queued copy at once instead of
// after the running one: the browser may not give the page the time for both.
// clang-format off
EM_ASYNC_JS(int, mountOnIndexedDb, (const char* pathText), {
    const path = UTF8ToString(pathText);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    const state = {inFlight: 0, queued: false, waiters: []};
    const settle = () => {
        if (state.inFlight > 0) {
            return;
        }
        if (state.queued) {
            state.queued = false;
            state.copy();
            return;
        }
        const waiters = state.waiters;
        state.waiters = [];
        waiters.forEach(resolve => resolve());
    };
    state.copy = () => {
        ++state.inFlight;
        FS.syncfs(false, error => {
            if (error) {
                console.error("SAVE: the save folder could not be written to IndexedDB: " + error);
            }
            --state.inFlight;
            settle();
        });
    };
    state.start = () => {
        if (state.inFlight > 0) {
            state.queued = true;
        } else {
            state.copy();
        }
    };
    state.whenCopied = () => new Promise(resolve => {
        state.waiters.push(resolve);
        settle();
    });
    const copyQueuedNow = () => {
        if (state.queued) {
            state.queued = false;
            state.copy();
        }
    };
    document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "hidden") {
            copyQueuedNow();
        }
    });
    window.addEventListener("pagehide", copyQueuedNow);
    Module.saveCopy = state;
    return await new Promise(resolve => FS.syncfs(true, error => {
        if (error) {
            console.error("SAVE: the save folder could not be read from IndexedDB: " + error);
        }
        resolve(error ? 0 : 1);
    }));
});

EM_ASYNC_JS(void, copyToIndexedDb, (int waitMs), {
    const state = Module.saveCopy;
    if (!state) {
        return;  // no folder on IndexedDB
    }
    state.start();
    let late = null;
    const tooLong = new Promise(resolve => { late = setTimeout(() => resolve(false), waitMs); });
    const copied = await Promise.race([state.whenCopied().then(() => true), tooLong]);
    clearTimeout(late);
    if (!copied) {
        console.warn("SAVE: IndexedDB took longer than " + waitMs + " ms; the game goes on while it copies");
    }
});
// clang-format on

}  // namespace

namespace vh {

bool WebSaveFolder::mount(const std::string& path) {
    return mountOnIndexedDb(path.c_str()) != 0;
}

void WebSaveFolder::persist() {
    copyToIndexedDb(MAX_WAIT_MS);
}

}  // namespace vh

#endif
