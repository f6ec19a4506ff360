#include "Shell.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "AutomationScript.h"
#include "BattleRecorder.h"
#include "CommandLine.h"
#include "DesktopHost.h"
#include "Replay.h"
#include "SceneManage/SceneManage.h"
#include "ScreenshotKey.h"
#include "StateDump.h"
#include "WindowSettings.h"
#include "bot/Autoplay.h"
#include "core/GameApplication.h"
#include "core/ParamFields.h"
#include "data/ItemLevel.h"
#include "debug/DebugApplication.h"
#include "vh/base/Log.h"
#include "vh/input/EventDispatcher.h"
#include "vh/platform/AppRunner.h"
#include "vh/platform/FileUtils.h"
#include "vh/platform/FolderLock.h"
#include "vh/platform/GLView.h"
#include "vh/platform/Random.h"
#include "vh/platform/TimeOfDay.h"
#include "vh/platform/UserDefault.h"
#include "vh/scene/Director.h"
#include "vh/scene/PictureCache.h"

namespace {

constexpr int EXIT_OK = 0;
constexpr int EXIT_NO_START = 1;
constexpr int EXIT_BAD_INPUT = 2;
constexpr const char* SETTINGS_FILE = "settings.sqlite";
// The window's class: the menu entry's id, so that desktops match the window to it (its StartupWMClass).
constexpr const char* WINDOW_CLASS = "org.volleyhold.Volleyhold";
// Inside the save folder: the battle replays saved from the end screen.
constexpr const char* REPLAY_FOLDER = "replays";
// Every generated resource root holds it: the asset pipeline's index of what it wrote.
constexpr const char* RESOURCE_MARKER = "res/file_list.json";

vh::AppRunner::Options runnerOptions(const ShellOptions& options) {
    vh::AppRunner::Options runner;
    runner.windowClass = WINDOW_CLASS;
    runner.headless = options.headless;
    runner.windowW = options.windowWidth;
    runner.windowH = options.windowHeight;
    runner.fullscreen = options.fullscreen;
    runner.frameMs = options.frameMs;
    runner.virtualTime = options.virtualTime;
    switch (options.renderer) {
        case ShellOptions::Renderer::AUTO:
            runner.renderer = vh::AppRunner::RendererChoice::AUTO;
            break;
        case ShellOptions::Renderer::SOFTWARE:
            runner.renderer = vh::AppRunner::RendererChoice::SOFTWARE;
            break;
        case ShellOptions::Renderer::NULL_RENDERER:
            runner.renderer = vh::AppRunner::RendererChoice::NONE;
            break;
    }
    return runner;
}

// The folder of this executable; empty when /proc/self/exe cannot be read.
std::filesystem::path executableFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

// An installed game: <prefix>/games/volleyhold beside <prefix>/share/games/volleyhold, wherever the
// prefix is.
std::string installedResources() {
    const std::filesystem::path folder = executableFolder();
    return folder.empty()
               ? ""
               : (folder.parent_path() / "share" / "games" / "volleyhold").lexically_normal().string();
}

// The build tree: build/<preset>/volleyhold beside the Resources the asset pipeline generates.
std::filesystem::path buildResources() {
    const std::filesystem::path folder = executableFolder();
    return folder.empty() ? folder : folder / "Resources";
}

// Plays until the window closes, the game ends or the frame limit is reached.
void play(vh::AppRunner& runner, long frameLimit) {
    while (!runner.shouldQuit() && (frameLimit == 0 || runner.getFrameCount() < frameLimit)) {
        runner.runFrame();
    }
}

// True when `error` says the name itself is unusable (too long, a symlink loop), not the disk.
bool isBadName(const std::error_code& error) {
    return error == std::errc::filename_too_long || error == std::errc::too_many_symbolic_link_levels;
}

void sayInUse(const std::string& saveDir) {
    std::fprintf(stderr, "volleyhold: the save folder %s is in use by another copy of the game\n",
                 saveDir.c_str());
}

// Prepares everything the game reads before it launches. A save folder that cannot be made or written
// leaves the store in memory (the store says so in one warning); EXIT_BAD_INPUT with one line for a name
// no folder can have, EXIT_NO_START with one line when another copy of the game holds the folder (its
// `lock`, kept until the game has gone) or the store. Every filesystem call here uses the non-throwing
// overloads.
int prepare(const ShellOptions& options, const std::string& saveDir, vh::FolderLock& lock, uint32_t& seed) {
    std::error_code error;
    std::filesystem::create_directories(saveDir, error);
    std::error_code probe;
    const bool folder = std::filesystem::is_directory(saveDir, probe);
    if (!folder && (isBadName(error) || isBadName(probe))) {
        std::fprintf(stderr, "volleyhold: the save folder %s cannot be used: %s\n", saveDir.c_str(),
                     (isBadName(error) ? error : probe).message().c_str());
        return EXIT_BAD_INPUT;
    }
    if (lock.acquire(saveDir) == vh::FolderLock::Result::IN_USE) {
        sayInUse(saveDir);
        return EXIT_NO_START;
    }
    vh::UserDefault::open((std::filesystem::path(saveDir) / SETTINGS_FILE).string());
    if (vh::UserDefault::getOpenOutcome() == vh::UserDefault::OpenOutcome::IN_USE) {
        sayInUse(saveDir);
        return EXIT_NO_START;
    }
    vh::FileUtils* files = vh::FileUtils::getInstance();
    const std::string resources = Shell::resolveResources(options);
    vh::log("SHELL: resources from [%s]", resources.c_str());
    files->setResourceRoot(resources);
    files->setWritablePath(saveDir);
    // Without --seed every run differs; the real clock is still in use here.
    seed = options.seedChosen ? options.seed : static_cast<uint32_t>(vh::TimeOfDay::getMicroseconds());
    vh::seedRandom(seed);
    Autoplay::setEnabled(options.autoplay);
    // A run starts with no walk through the menus under way. The player's --autoplay buys nothing unless
    // --autoplay-shop says so; a script's `autoplay shop on|off` decides for its own walks.
    Autoplay::setWantedStage(0);
    Autoplay::setShops(!options.autoplay || options.autoplayShop);
    return EXIT_OK;
}

// A replay plays on its own copy of the values it carries: the store stays in memory (no file is opened)
// and everything the game or its host writes goes to a scratch folder, so the save folder never changes.
void prepareReplay(const ShellOptions& options, const Replay& replay, const std::string& scratchDir) {
    vh::UserDefault* store = vh::UserDefault::getInstance();
    for (const auto& [key, value] : replay.save) {
        switch (value.getType()) {
            case vh::Value::Type::BOOLEAN:
                store->setBoolForKey(key, value.asBool());
                break;
            case vh::Value::Type::INTEGER:
                store->setIntegerForKey(key, value.asInt());
                break;
            case vh::Value::Type::STRING:
                store->setStringForKey(key, value.asString());
                break;
            default:
                store->setFloatForKey(key, value.asFloat());
                break;
        }
    }
    vh::FileUtils* files = vh::FileUtils::getInstance();
    files->setResourceRoot(Shell::resolveResources(options));
    files->setWritablePath(scratchDir);
    vh::seedRandom(replay.seed);
    Autoplay::setEnabled(false);
}

// Puts a recorded script command or battle start back, as the run did before that frame.
void applyControl(const Replay::Event& e, const Replay& replay) {
    switch (e.kind) {
        case Replay::Event::Kind::SCENE:
            SceneManage::getInstance()->runSceneWithID(static_cast<SCENE_ID>(e.number));
            break;
        case Replay::Event::Kind::PARAM: {
            ParamFields::set(*ParamFields::find(e.name), e.value);
            break;
        }
        case Replay::Event::Kind::SET:
            if (e.value.getType() == vh::Value::Type::BOOLEAN) {
                vh::UserDefault::getInstance()->setBoolForKey(e.name, e.value.asBool());
            } else {
                vh::UserDefault::getInstance()->setIntegerForKey(e.name, e.value.asInt());
            }
            break;
        case Replay::Event::Kind::LEVELS:
            for (int i = 0; i < ItemLevel::ITEM_COUNT; ++i) {
                ItemLevel::initLevel(i, e.levels[i]);
            }
            break;
        case Replay::Event::Kind::BATTLE:
            vh::seedRandom(replay.seed);
            vh::skipRandom(static_cast<unsigned long long>(e.number));
            SceneManage::getInstance()->runSceneWithID(SCENE_MAINGAME);
            break;
        case Replay::Event::Kind::AUTOPLAY:
            // The built-in player plays through queued input, which the replay already holds: switching it
            // on again would play every one of its touches twice.
        case Replay::Event::Kind::INPUT:
        case Replay::Event::Kind::FOCUS:
        case Replay::Event::Kind::WINDOW:
        case Replay::Event::Kind::TEXTURES:
            break;
    }
}

// Puts a recorded input of the window or the dispatcher back for the coming frame.
void applyInput(vh::AppRunner& runner, const Replay::Event& e) {
    if (e.kind == Replay::Event::Kind::FOCUS) {
        runner.injectFocus(e.value.asBool());
    } else if (e.kind == Replay::Event::Kind::WINDOW) {
        runner.applyWindowSize(static_cast<int>(e.number), static_cast<int>(e.number2));
    } else {
        vh::Director::getInstance()->getEventDispatcher()->queueInput(e.input);
    }
}

bool isInput(const Replay::Event& e) {
    return e.kind == Replay::Event::Kind::INPUT || e.kind == Replay::Event::Kind::FOCUS ||
           e.kind == Replay::Event::Kind::WINDOW;
}

// Runs the replay's frames, putting each event back before the frame it was seen in; a real-clock
// replay also gives each frame its step and its texture loads.
void playBack(vh::AppRunner& runner, const Replay& replay) {
    size_t next = 0;
    size_t stepRun = 0;
    while (!runner.shouldQuit() && runner.getFrameCount() < replay.frames) {
        const long frame = runner.getFrameCount();
        int deliveries = 0;
        for (; next < replay.events.size() && replay.events[next].frame <= frame; ++next) {
            const Replay::Event& e = replay.events[next];
            if (e.kind == Replay::Event::Kind::TEXTURES) {
                deliveries += static_cast<int>(e.number);
            } else if (isInput(e)) {
                applyInput(runner, e);
            } else {
                applyControl(e, replay);
            }
        }
        if (replay.realClock) {
            // The parser checked that the runs cover every frame.
            for (; replay.steps[stepRun].frame + replay.steps[stepRun].count <= frame; ++stepRun) {
            }
            runner.setFrameStep(replay.steps[stepRun].micros);
            vh::Director::getInstance()->planTextureDeliveries(deliveries);
        }
        runner.runFrame();
    }
}

// Tells `sink` every input the input phase takes, every focus and window change and every script
// control, each with the number of the frame it belongs to.
void observeRun(vh::AppRunner& runner, AutomationScript& script,
                const std::function<void(const Replay::Event&)>& sink) {
    vh::Director::getInstance()->getEventDispatcher()->setInputObserver(
        [&runner, sink](const vh::EventDispatcher::QueuedInput& input) {
            Replay::Event e;
            e.frame = runner.getFrameCount();
            e.input = input;
            sink(e);
        });
    runner.setWindowObserver([&runner, sink](const vh::AppRunner::WindowChange& change) {
        Replay::Event e;
        e.frame = runner.getFrameCount();
        if (change.kind == vh::AppRunner::WindowChange::Kind::FOCUS) {
            e.kind = Replay::Event::Kind::FOCUS;
            e.value = vh::Value(change.focused);
        } else {
            e.kind = Replay::Event::Kind::WINDOW;
            e.number = change.width;
            e.number2 = change.height;
        }
        sink(e);
    });
    script.setControlObserver([&runner, sink](const std::string& word, const std::string& name, long number,
                                              const vh::Value& value) {
        Replay::Event e;
        e.frame = runner.getFrameCount();
        e.kind = word == "scene"   ? Replay::Event::Kind::SCENE
                 : word == "set"   ? Replay::Event::Kind::SET
                 : word == "param" ? Replay::Event::Kind::PARAM
                                   : Replay::Event::Kind::AUTOPLAY;
        e.number = number;
        e.name = name;
        e.value = value;
        sink(e);
    });
}

// On the real clock, tells `sink` every frame's texture loads, and keeps every frame's step in the
// recording (when there is one) and the battle recorder; the recording's clock starts where the run's did.
void observeClock(vh::AppRunner& runner, Replay* recording, BattleRecorder& battles,
                  const std::function<void(const Replay::Event&)>& sink) {
    vh::Director::getInstance()->setDeliveryObserver([&runner, sink](size_t delivered) {
        Replay::Event e;
        e.frame = runner.getFrameCount();
        e.kind = Replay::Event::Kind::TEXTURES;
        e.number = static_cast<long>(delivered);
        sink(e);
    });
    if (recording) {
        recording->clockStartMicros = runner.getClockStartMicros();
    }
    runner.setStepObserver([&runner, recording, &battles](int64_t micros) {
        if (recording) {
            recording->addStep(micros);
        }
        battles.observeStep(runner.getFrameCount(), micros);
    });
}

// EXIT_NO_START with a line when the replay did not play to the end it recorded: fewer frames, or
// another final state (a replay of a game that plays differently now).
int checkPlayedEnd(const vh::AppRunner& runner, const Replay& replay) {
    if (runner.getFrameCount() < replay.frames) {
        std::fprintf(stderr, "volleyhold: the replay stopped at frame %ld of the %lld it recorded\n",
                     runner.getFrameCount(), static_cast<long long>(replay.frames));
        return EXIT_NO_START;
    }
    const std::string reached = replay.finalState.empty() ? "" : Replay::stateHash(StateDump::toJson());
    if (reached != replay.finalState) {
        std::fprintf(stderr, "volleyhold: the replay ended in another state than its run (%s, recorded %s)\n",
                     reached.c_str(), replay.finalState.c_str());
        return EXIT_NO_START;
    }
    return EXIT_OK;
}

// A windowed run opens at the size and fullscreen state it had last time, unless the command line says.
void applyRememberedWindow(ShellOptions& options) {
    WindowSettings remembered;
    if (options.headless || !remembered.load(WindowSettings::defaultPath())) {
        return;
    }
    if (!options.windowChosen) {
        options.windowWidth = remembered.width;
        options.windowHeight = remembered.height;
    }
    if (!options.fullscreenChosen) {
        options.fullscreen = remembered.fullscreen;
    }
}

void rememberWindow() {
    const vh::GLView* view = vh::Director::getInstance()->getOpenGLView();
    WindowSettings settings;
    settings.width = static_cast<int>(view->getWindowedSize().width);
    settings.height = static_cast<int>(view->getWindowedSize().height);
    settings.fullscreen = view->isFullscreen();
    settings.save(WindowSettings::defaultPath());
}

// Launches the game with the desktop host and runs it; the game is gone again when this returns.
// Unless it plays a replay back, every battle can be saved from its end screen; `run` holds the run's
// values a replay starts from.
int runGame(const ShellOptions& options, const std::string& saveDir, AutomationScript& script,
            const Replay& run, Replay* recording, const Replay* playback, const Shell::HostSetup& hostSetup) {
    // The store has warned once when the save folder is unusable; the host then keeps no analytics file.
    const bool saveDirUsable = vh::UserDefault::getOpenOutcome() == vh::UserDefault::OpenOutcome::OPENED;
    // A replay's host answers as its run's did (a windowed run's cards waited for the player).
    const bool hostHeadless = playback && playback->host != Replay::Host::UNSAID
                                  ? playback->host == Replay::Host::HEADLESS
                                  : options.headless;
    DesktopHost::Options hostOptions{saveDir, hostHeadless, options.declinePurchases, saveDirUsable};
    hostOptions.declineSocial = options.declineSocial;
    hostOptions.showAds = options.showAds;
    SocialService::parseFault(options.socialFail, hostOptions.socialFault);
    DesktopHost host(hostOptions);
    host.registerMethods();
    if (hostSetup) {
        hostSetup();
    }
    std::unique_ptr<GameApplication> game = options.debugScene.empty()
                                                ? std::make_unique<GameApplication>()
                                                : std::make_unique<DebugApplication>(options.debugScene);
    GameApplication& app = *game;
    app.setCurrentLanguage(Shell::resolveChinese(options) ? vh::LanguageType::CHINESE
                                                          : vh::LanguageType::ENGLISH);
    vh::AppRunner runner;
    vh::AppRunner::Options runOptions = runnerOptions(options);
    runOptions.userInput = playback == nullptr;
    if (playback && playback->realClock) {
        runOptions.clockStartMicros = playback->clockStartMicros;
    }
    if (!runner.init(app, runOptions)) {
        std::fprintf(stderr, "volleyhold: the game could not start (see the log above)\n");
        return EXIT_NO_START;
    }
    BattleRecorder battles(runner, run, (std::filesystem::path(saveDir) / REPLAY_FOLDER).string());
    // A replay plays alone: it writes no pictures the player did not ask for.
    std::unique_ptr<ScreenshotKey> screenshots =
        playback ? nullptr : std::make_unique<ScreenshotKey>(runner, saveDir);
    if (!playback) {
        BattleReplays::setInstance(&battles);
        auto sink = [recording, &battles](const Replay::Event& e) {
            if (recording) {
                recording->events.push_back(e);
            }
            battles.observe(e);
        };
        observeRun(runner, script, sink);
        if (run.realClock) {
            observeClock(runner, recording, battles, sink);
        }
    }
    if (playback) {
        playBack(runner, *playback);
    } else if (options.scriptFile.empty()) {
        play(runner, options.frameLimit);
    } else {
        script.run(runner, options.frameLimit);
    }
    if (!options.dumpFile.empty()) {
        StateDump::write(options.dumpFile);
    }
    int code = EXIT_OK;
    vh::Director::getInstance()->getEventDispatcher()->setInputObserver(nullptr);
    vh::Director::getInstance()->setDeliveryObserver(nullptr);
    runner.setWindowObserver(nullptr);
    runner.setStepObserver(nullptr);
    if (playback) {
        code = checkPlayedEnd(runner, *playback);
    }
    if (recording) {
        recording->frames = runner.getFrameCount();
        recording->finalState = Replay::stateHash(StateDump::toJson());
        std::string error;
        if (recording->frames < 1 || !recording->write(options.recordFile, error)) {
            std::fprintf(stderr, "volleyhold: %s\n",
                         recording->frames < 1 ? "no frame ran: no replay written" : error.c_str());
            code = EXIT_NO_START;
        }
    }
    if (!options.headless && !playback) {
        rememberWindow();
    }
    screenshots.reset();
    runner.shutdown();
    BattleReplays::setInstance(nullptr);
    return code;
}

// False with a message when the replay of --record could not be written at `path` at the end of the
// run: said before the run, not after it.
bool checkRecordPath(const std::string& path, std::string& error) {
    const std::filesystem::path file(path);
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code ignored;
    if (std::filesystem::is_directory(file, ignored)) {
        error = "--record " + path + ": is a folder";
    } else if (!std::filesystem::is_directory(folder, ignored)) {
        error = "--record " + path + ": no folder " + folder.string() + " to write it in";
    } else if (access(folder.c_str(), W_OK | X_OK) != 0) {
        error = "--record " + path + ": the folder " + folder.string() + " cannot be written";
    } else {
        return true;
    }
    return false;
}

// False with a message when `dir` is not a folder holding the resource index: a wrong --resources would
// otherwise start a game that finds nothing and says so only image by image.
bool checkResourceFolder(const std::string& dir, std::string& error) {
    std::error_code ignored;
    if (!std::filesystem::is_directory(dir, ignored)) {
        error = "--resources " + dir + ": no such folder";
        return false;
    }
    if (!std::filesystem::is_regular_file(std::filesystem::path(dir) / RESOURCE_MARKER, ignored)) {
        error = "--resources " + dir + ": no " + RESOURCE_MARKER + " in it; is it the resource folder?";
        return false;
    }
    return true;
}

// Plays the replay of --replay on a copy of its values; EXIT_BAD_INPUT with one line for a bad file.
int runReplay(ShellOptions options) {
    Replay replay;
    std::string error;
    if (!replay.load(options.replayFile, error)) {
        std::fprintf(stderr, "volleyhold: replay refused: %s\n", error.c_str());
        return EXIT_BAD_INPUT;
    }
    // Another version of the game may play the same input to another battle.
    if (replay.gameVersion != VH_GAME_VERSION) {
        std::fprintf(stderr,
                     "volleyhold: replay refused: %s was recorded by version %s of the game, this is %s\n",
                     options.replayFile.c_str(), replay.gameVersion.c_str(), VH_GAME_VERSION);
        return EXIT_BAD_INPUT;
    }
    options.windowWidth = replay.windowWidth;
    options.windowHeight = replay.windowHeight;
    options.frameMs = replay.frameMs;
    options.language = replay.chinese ? ShellOptions::Language::CHINESE : ShellOptions::Language::ENGLISH;
    options.virtualTime = true;
    options.autoplay = false;
    std::error_code ignored;
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path(ignored) / ("volleyhold-replay-" + std::to_string(getpid()));
    std::filesystem::remove_all(scratch, ignored);
    std::filesystem::create_directories(scratch, ignored);
    prepareReplay(options, replay, scratch.string());
    AutomationScript none;
    int code = runGame(options, scratch.string(), none, replay, nullptr, &replay, {});
    vh::UserDefault::close();
    std::filesystem::remove_all(scratch, ignored);
    return code;
}

// The whole program but its last clean-up (Shell::run).
int runShell(int argc, const char* const* argv, const Shell::HostSetup& hostSetup) {
    ShellOptions options;
    std::string error;
    if (!CommandLine::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "volleyhold: %s\n", error.c_str());
        return EXIT_BAD_INPUT;
    }
    if (options.showHelp || options.showVersion) {
        std::fputs((options.showHelp ? CommandLine::helpText() : CommandLine::versionText()).c_str(), stdout);
        return EXIT_OK;
    }
    vh::Log::setTerminalLevel(options.verbose ? vh::LogLevel::DEBUG : vh::LogLevel::WARN);
    if (!options.resourcesDir.empty() && !checkResourceFolder(options.resourcesDir, error)) {
        std::fprintf(stderr, "volleyhold: %s\n", error.c_str());
        return EXIT_BAD_INPUT;
    }
    if (options.resourcesDir.empty()) {
        options.resourcesDir = Shell::resolveResources(options);
    }
    if (options.resourcesDir.empty()) {
        std::fprintf(
            stderr,
            "volleyhold: no resources in %s (reinstall the game, or name them with --resources DIR)\n",
            installedResources().c_str());
        return EXIT_NO_START;
    }
    if (!options.headless && !vh::AppRunner::hasDisplay()) {
        std::fprintf(stderr, "volleyhold: no display: set DISPLAY or use --headless\n");
        return EXIT_NO_START;
    }
    // Pictures decoded at the renderer's scale are kept for the next battle and the next run.
    vh::PictureCache::setFolder(vh::PictureCache::defaultFolder());
    if (!options.replayFile.empty()) {
        return runReplay(options);
    }
    if (!options.recordFile.empty() && !checkRecordPath(options.recordFile, error)) {
        std::fprintf(stderr, "volleyhold: %s\n", error.c_str());
        return EXIT_BAD_INPUT;
    }
    applyRememberedWindow(options);
    AutomationScript script;
    if (!options.scriptFile.empty() && !script.load(options.scriptFile, error)) {
        std::fprintf(stderr, "volleyhold: %s\n", error.c_str());
        return EXIT_BAD_INPUT;
    }
    std::string saveDir = Shell::resolveSaveDir(options);
    uint32_t seed = 0;
    vh::FolderLock saveLock;
    if (int code = prepare(options, saveDir, saveLock, seed); code != EXIT_OK) {
        vh::UserDefault::close();
        return code;
    }
    Replay run;
    run.gameVersion = VH_GAME_VERSION;
    run.seed = seed;
    run.frameMs = options.frameMs;
    run.windowWidth = options.windowWidth;
    run.windowHeight = options.windowHeight;
    run.chinese = Shell::resolveChinese(options);
    run.realClock = !options.headless && !options.virtualTime;
    run.host = options.headless ? Replay::Host::HEADLESS : Replay::Host::WINDOWED;
    Replay recording = run;
    if (!options.recordFile.empty()) {
        recording.takeStore();
        if (options.autoplay) {
            Replay::Event on;
            on.kind = Replay::Event::Kind::AUTOPLAY;
            on.value = vh::Value(true);
            recording.events.push_back(on);
        }
    }

    int code = runGame(options, saveDir, script, run, options.recordFile.empty() ? nullptr : &recording,
                       nullptr, hostSetup);
    vh::UserDefault::close();
    return code;
}

}  // namespace

int Shell::run(int argc, const char* const* argv, const HostSetup& hostSetup) {
    const int code = runShell(argc, argv, hostSetup);
    // What the game's and the engine's shut-down leave for the program's exit goes too, so a later run in
    // this process starts as a new process would: the file lookups (their cached folder listings may be
    // out of date by then) and the built-in player's switches.
    vh::FileUtils::destroyInstance();
    Autoplay::reset();
    return code;
}

std::string Shell::resolveSaveDir(const ShellOptions& options) {
    if (!options.saveDir.empty()) {
        return options.saveDir;
    }
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) {
        return (std::filesystem::path(dataHome) / "volleyhold").string();
    }
    const char* home = std::getenv("HOME");
    return (std::filesystem::path(home ? home : ".") / ".local/share/volleyhold").string();
}

std::string Shell::resolveResources(const ShellOptions& options) {
    if (!options.resourcesDir.empty()) {
        return options.resourcesDir;
    }
    std::error_code error;
    for (const std::filesystem::path& folder :
         {std::filesystem::path(installedResources()), buildResources()}) {
        if (!folder.empty() && std::filesystem::is_regular_file(folder / RESOURCE_MARKER, error)) {
            return folder.string();
        }
    }
    return "";
}

bool Shell::resolveChinese(const ShellOptions& options) {
    if (options.language != ShellOptions::Language::FROM_ENVIRONMENT) {
        return options.language == ShellOptions::Language::CHINESE;
    }
    // The message language follows the usual precedence; an empty variable is skipped.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return std::string(value).starts_with("zh");
        }
    }
    return false;
}
