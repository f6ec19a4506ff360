#pragma once

#ifdef __EMSCRIPTEN__

#include <string>

// The page around the game (host/web/shell.html): what the program reads from it and tells it.
class WebPage {
  public:
    // The value of `name` in the page's query string; "" when absent.
    static std::string queryValue(const char* name);
    // True when the browser's preferred language is Chinese.
    static bool prefersChinese();
    // The canvas's size in CSS pixels.
    static int canvasWidth();
    static int canvasHeight();
    // Shows `text` on the page as the run's dump (and in the console), where a test reads it.
    static void publishDump(const std::string& text);
    // True once after the page set Module.stateWanted (the flag is cleared).
    static bool stateWanted();
    // Puts `text` where the page reads the game's state: Module.state.
    static void publishState(const std::string& text);
    // Tells the page the program ended with `code` (a script run is over); `message` is "" or why not.
    static void finished(int code, const std::string& message);
};

#endif
