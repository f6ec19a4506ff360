#pragma once

#include <string>
#include <vector>

// The game's command line for one visit of the page, from the page's address and the browser:
//   index.html                       plays in the canvas (software renderer, the real clock)
//   index.html?script=NAME&seed=N    runs the automation script NAME from the data package's scripts
//                                    folder as `--headless --script` does and writes the dump
//   &lang=en|zh                      overrides the browser's language; &window=WxH the frame size
// A value that is not exactly of its form is refused with a message, never used: a script name is a
// plain file name (letters, digits, '-', '_', '.'; no folder, no leading dot), so the address cannot
// reach any other file.
class WebLaunch {
  public:
    static constexpr const char* RESOURCE_FOLDER = "/resources";
    static constexpr const char* SCRIPT_FOLDER = "/scripts";
    static constexpr const char* SAVE_FOLDER = "/save";
    static constexpr const char* DUMP_FILE = "/tmp/volleyhold-dump.json";

    // The page's query values; empty = not given.
    struct Query {
        std::string script;
        std::string seed;
        std::string lang;
        std::string window;
    };

    // The program's arguments (the program name first) for `query`; `browserChinese` is the browser's
    // preferred language, `canvasWidth` x `canvasHeight` the canvas's size in pixels when played. False
    // with `error` set for a value of the wrong form.
    static bool arguments(const Query& query, bool browserChinese, int canvasWidth, int canvasHeight,
                          std::vector<std::string>& args, std::string& error);

    // True when `name` is a plain file name a script may have.
    static bool isScriptName(const std::string& name);
};
