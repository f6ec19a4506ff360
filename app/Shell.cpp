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

// Prepares everything the game reads before it launches; false with a message when the save folder
// cannot be made.
bool prepare(const ShellOptions& options, const std::string& saveDir) {
    std::error_code error;
    std::filesystem::create_directories(saveDir, error);
    if (!std::filesystem::is_directory(saveDir)) {
        std::fprintf(stderr, "volleyhold: cannot create the save folder %s\n", saveDir.c_str());
        return false;
    }
    vh::UserDefault::open((std::filesystem::path(saveDir) / SETTINGS_FILE).string());
    vh::FileUtils* files = vh::FileUtils::getInstance();
    const std::string resources = Shell::resolveResources(options);
    vh::log("SHELL: resources from [%s]", resources.c_str());
    files->setResourceRoot(resources);
    files->setWritablePath(saveDir);
    // Without --seed every run differs; the real clock is still in use here.
    vh::seedRandom(options.seedChosen ? options.seed
                                      : static_cast<unsigned>(vh::TimeOfDay::getMicroseconds()));
    Autoplay::setEnabled(options.autoplay);
    return true;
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
    DesktopHost host({saveDir, options.headless, options.declinePurchases});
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
    applyRememberedWindow(options);
    AutomationScript script;
    if (!options.scriptFile.empty() && !script.load(options.scriptFile, error)) {
        std::fprintf(stderr, "volleyhold: %s\n", error.c_str());
        return EXIT_BAD_INPUT;
    }
    std::string saveDir = resolveSaveDir(options);
    if (!prepare(options, saveDir)) {
        return EXIT_NO_START;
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
    const char* lang = std::getenv("LANG");
    return lang && std::string(lang).starts_with("zh");
}
