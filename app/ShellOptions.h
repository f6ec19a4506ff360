#pragma once

#include <cstdint>
#include <string>

// Everything the command line of `volleyhold` can choose, with the defaults of a plain windowed run.
struct ShellOptions {
    enum class Renderer { AUTO, SOFTWARE, NULL_RENDERER };
    enum class Language { FROM_ENVIRONMENT, ENGLISH, CHINESE };

    int windowWidth = 800;   // pixels
    int windowHeight = 600;  // pixels
    bool fullscreen = false;
    bool windowChosen = false;      // --window given: the remembered window size is not used
    bool fullscreenChosen = false;  // --fullscreen given
    Language language = Language::FROM_ENVIRONMENT;
    std::string saveDir;       // "" = $XDG_DATA_HOME/volleyhold, else ~/.local/share/volleyhold
    std::string resourcesDir;  // "" = found beside the executable (installed, or the build tree)
    bool headless = false;
    Renderer renderer = Renderer::AUTO;  // AUTO in a headless run means the software renderer
    int frameMs = 16;                    // virtual frame step, ms
    bool seedChosen = false;             // without --seed the seed comes from the real clock
    uint32_t seed = 0;
    std::string scriptFile;  // "" = no script
    long frameLimit = 0;     // quit after this many frames; 0 = no limit
    std::string dumpFile;    // "" = no dump at exit
    std::string recordFile;  // "" = no replay written at exit
    std::string replayFile;  // "" = play, else play this replay back
    bool declinePurchases = false;
    bool declineSocial = false;  // headless runs decline the social sign-in and share cards
    std::string socialFail;      // "" = none, else login, graph or garbled
    bool autoplay = false;
    bool autoplayShop = false;  // the built-in player may spend gold and stones in the hub
    bool showAds = false;       // interstitials show the stand-in card instead of closing at once
    bool verbose = false;       // info and debug lines too, and the audio backend's own messages
    bool virtualTime = false;   // windowed runs on virtual time (headless runs always are)
    std::string debugScene;     // "" = the game's own first scene
    bool showHelp = false;
    bool showVersion = false;
};
