#include "Shell.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "AutomationScript.h"
#include "CommandLine.h"
#include "DesktopHost.h"
#include "StateDump.h"
#include "WindowSettings.h"
#include "core/GameApplication.h"
#include "debug/DebugApplication.h"
#include "platform/Autoplay.h"
#include "vh/base/Log.h"
#include "vh/platform/AppRunner.h"
#include "vh/platform/FileUtils.h"
#include "vh/platform/GLView.h"
#include "vh/platform/Random.h"
#include "vh/platform/TimeOfDay.h"
#include "vh/platform/UserDefault.h"
#include "vh/scene/Director.h"

namespace {

constexpr int EXIT_OK = 0;
constexpr int EXIT_NO_START = 1;
constexpr int EXIT_BAD_INPUT = 2;
constexpr const char* SETTINGS_FILE = "settings.sqlite";
// Every generated resource root holds it: the asset pipeline's index of what it wrote.
constexpr const char* RESOURCE_MARKER = "res/file_list.json";

vh::AppRunner::Options runnerOptions(const ShellOptions& options) {
    vh::AppRunner::Options runner;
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

// Prepares everything the game reads before it launches. A save folder that cannot be made or written
// leaves the store in memory (the store says so in one warning); EXIT_BAD_INPUT with one line for a name
// no folder can have, EXIT_NO_START with one line when another copy of the game holds the store.
// Every filesystem call here uses the non-throwing overloads.
int prepare(const ShellOptions& options, const std::string& saveDir) {
    std::error_code error;
    std::filesystem::create_directories(saveDir, error);
    std::error_code probe;
    const bool folder = std::filesystem::is_directory(saveDir, probe);
    if (!folder && (isBadName(error) || isBadName(probe))) {
        std::fprintf(stderr, "volleyhold: the save folder %s cannot be used: %s\n", saveDir.c_str(),
                     (isBadName(error) ? error : probe).message().c_str());
        return EXIT_BAD_INPUT;
    }
    vh::UserDefault::open((std::filesystem::path(saveDir) / SETTINGS_FILE).string());
    if (vh::UserDefault::getOpenOutcome() == vh::UserDefault::OpenOutcome::IN_USE) {
        std::fprintf(stderr, "volleyhold: the save folder %s is in use by another copy of the game\n",
                     saveDir.c_str());
        return EXIT_NO_START;
    }
    vh::FileUtils* files = vh::FileUtils::getInstance();
    const std::string resources = Shell::resolveResources(options);
    vh::log("SHELL: resources from [%s]", resources.c_str());
    files->setResourceRoot(resources);
    files->setWritablePath(saveDir);
    // Without --seed every run differs; the real clock is still in use here.
    vh::seedRandom(options.seedChosen ? options.seed
                                      : static_cast<unsigned>(vh::TimeOfDay::getMicroseconds()));
    Autoplay::setEnabled(options.autoplay);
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
int runGame(const ShellOptions& options, const std::string& saveDir, AutomationScript& script) {
    // The store has warned once when the save folder is unusable; the host then keeps no analytics file.
    const bool saveDirUsable = vh::UserDefault::getOpenOutcome() == vh::UserDefault::OpenOutcome::OPENED;
    DesktopHost::Options hostOptions{saveDir, options.headless, options.declinePurchases, saveDirUsable};
    hostOptions.declineSocial = options.declineSocial;
    SocialService::parseFault(options.socialFail, hostOptions.socialFault);
    DesktopHost host(hostOptions);
    host.registerMethods();
    std::unique_ptr<GameApplication> game = options.debugScene.empty()
                                                ? std::make_unique<GameApplication>()
                                                : std::make_unique<DebugApplication>(options.debugScene);
    GameApplication& app = *game;
    app.setCurrentLanguage(Shell::resolveChinese(options) ? vh::LanguageType::CHINESE
                                                          : vh::LanguageType::ENGLISH);
    vh::AppRunner runner;
    if (!runner.init(app, runnerOptions(options))) {
        std::fprintf(stderr, "volleyhold: the game could not start (see the log above)\n");
        return EXIT_NO_START;
    }
    if (options.scriptFile.empty()) {
        play(runner, options.frameLimit);
    } else {
        script.run(runner, options.frameLimit);
    }
    if (!options.dumpFile.empty()) {
        StateDump::write(options.dumpFile);
    }
    if (!options.headless) {
        rememberWindow();
    }
    runner.shutdown();
    return EXIT_OK;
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

}  // namespace

int Shell::run(int argc, const char* const* argv) {
    ShellOptions options;
    std::string error;
    if (!CommandLine::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "volleyhold: %s\n", error.c_str());
        return EXIT_BAD_INPUT;
    }
    if (options.showHelp) {
        std::fputs(CommandLine::helpText().c_str(), stdout);
        return EXIT_OK;
    }
    vh::Log::setTerminalLevel(options.verbose ? vh::LogLevel::DEBUG : vh::LogLevel::WARN);
    if (!options.resourcesDir.empty() && !checkResourceFolder(options.resourcesDir, error)) {
        std::fprintf(stderr, "volleyhold: %s\n", error.c_str());
        return EXIT_BAD_INPUT;
    }
    applyRememberedWindow(options);
    AutomationScript script;
    if (!options.scriptFile.empty() && !script.load(options.scriptFile, error)) {
        std::fprintf(stderr, "volleyhold: %s\n", error.c_str());
        return EXIT_BAD_INPUT;
    }
    std::string saveDir = resolveSaveDir(options);
    if (int code = prepare(options, saveDir); code != EXIT_OK) {
        vh::UserDefault::close();
        return code;
    }

    int code = runGame(options, saveDir, script);
    vh::UserDefault::close();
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
    // An installed game: <prefix>/bin/volleyhold beside <prefix>/share/volleyhold, wherever the prefix is.
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "volleyhold";
        if (std::filesystem::is_regular_file(installed / RESOURCE_MARKER, error)) {
            return installed.string();
        }
    }
    return VH_DEFAULT_RESOURCES_DIR;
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
