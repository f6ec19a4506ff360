/*
 * Bridges the C++ program and the page's JavaScript: each static method of WebPage calls one EM_JS
 * function that runs in the page. Text for the page is passed as a pointer into the program's
 * memory and copied into a JavaScript string by UTF8ToString. Text from the page is written to a
 * block from _malloc, which the C++ side has to free.
 */
#include "WebPage.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdlib>

namespace {

// clang-format off
EM_JS(char*, pageQueryValue, (const char* name), {
    const value = new URLSearchParams(window.location.search).get(UTF8ToString(name)) || "";
    const size = lengthBytesUTF8(value) + 1;
    const text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

EM_JS(int, pagePrefersChinese, (), {
    const languages = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    return String(languages[0] || "").toLowerCase().startsWith("zh") ? 1 : 0;
});

EM_JS(int, pageCanvasWidth, (), { return Math.round(Module.canvas.getBoundingClientRect().width); });
EM_JS(int, pageCanvasHeight, (), { return Math.round(Module.canvas.getBoundingClientRect().height); });

EM_JS(void, pagePublishDump, (const char* text), {
    if (Module.onDump) {
        Module.onDump(UTF8ToString(text));
    }
});

EM_JS(int, pageStateWanted, (), {
    const wanted = Module.stateWanted ? 1 : 0;
    Module.stateWanted = false;
    return wanted;
});

EM_JS(void, pagePublishState, (const char* text), { Module.state = UTF8ToString(text); });

EM_JS(void, pageFinished, (int code, const char* message), {
    if (Module.onFinished) {
        Module.onFinished(code, UTF8ToString(message));
    }
});
// clang-format on

}  // namespace

std::string WebPage::queryValue(const char* name) {
    char* text = pageQueryValue(name);
    // The copy has to be made before the block is freed; an absent parameter arrives as an empty
    // string, not as null.
    std::string value(text);
    std::free(text);
    return value;
}

bool WebPage::prefersChinese() {
    return pagePrefersChinese() != 0;
}

int WebPage::canvasWidth() {
    return pageCanvasWidth();
}

int WebPage::canvasHeight() {
    return pageCanvasHeight();
}

void WebPage::publishDump(const std::string& text) {
    pagePublishDump(text.c_str());
}

bool WebPage::stateWanted() {
    return pageStateWanted() != 0;
}

void WebPage::publishState(const std::string& text) {
    pagePublishState(text.c_str());
}

void WebPage::finished(int code, const std::string& message) {
    pageFinished(code, message.c_str());
}

#endif
