/*
 * Saves a picture of the game when F12 is pressed and confirms it on screen. The constructor hooks
 * a keyboard listener into the director's dispatcher, and its callback runs save(), which can also
 * be called directly. save() settles the folder and creates it before it looks for a free name
 * there, then hands the full path to the runner. The on-screen line is added only after the
 * picture is written, so a failed save shows none.
 */
#include "ScreenshotKey.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/Language.h"
#include "vh/action/DelayTime.h"
#include "vh/action/FadeOut.h"
#include "vh/action/RemoveSelf.h"
#include "vh/action/Sequence.h"
#include "vh/base/Log.h"
#include "vh/input/EventDispatcher.h"
#include "vh/input/EventListenerKeyboard.h"
#include "vh/platform/AppRunner.h"
#include "vh/platform/TimeOfDay.h"
#include "vh/scene/Director.h"
#include "vh/text/Label.h"

namespace {

constexpr const char* FOLDER_IN_SAVE = "screenshots";
constexpr float TEXT_SIZE = 30;
constexpr float TEXT_FROM_TOP = 60;  // design units
constexpr float FADE_SECONDS = 0.4f;

// An unset variable and an empty one both come back as "", so callers need only test empty().
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The pictures folder "user-dirs.dirs" names: XDG_PICTURES_DIR="$HOME/Pictures"; "" when there is none.
std::string userDirsPictures() {
    std::string config = environment("XDG_CONFIG_HOME");
    const std::string home = environment("HOME");
    if (config.empty()) {
        if (home.empty()) {
            return "";
        }
        config = home + "/.config";
    }
    std::ifstream file(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(file, line)) {
        // The key must start the line, so a commented-out entry is skipped. The first match
        // decides the result, even when its value is then rejected.
        if (line.rfind(key, 0) != 0) {
            continue;
        }
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // Only a leading $HOME is expanded: with HOME=/home/a, "$HOME/Pictures" becomes
        // "/home/a/Pictures".
        if (value.rfind("$HOME", 0) == 0) {
            value = home + value.substr(5);
        }
        // Only an absolute folder; and the home folder itself is what the file says when pictures are off.
        return !value.empty() && value.front() == '/' && value != home && value != home + "/" ? value : "";
    }
    return "";
}

}  // namespace

ScreenshotKey::ScreenshotKey(vh::AppRunner& runner, std::string saveDir)
    : _runner(runner), _saveDir(std::move(saveDir)) {
    _listener = vh::EventListenerKeyboard::create();
    _listener->retain();
    // The callback captures this, so the listener must leave the dispatcher before this object
    // goes, as the destructor sees to.
    _listener->onKeyPressed = [this](vh::KeyCode key, vh::Event*) {
        if (key == vh::KeyCode::KEY_F12) {
            save();
        }
    };
    vh::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_listener, 1);
}

ScreenshotKey::~ScreenshotKey() {
    // Without a director there is no dispatcher to leave, but the reference taken in the
    // constructor is still given back.
    if (vh::Director::hasInstance()) {
        vh::Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
    }
    _listener->release();
}

std::string ScreenshotKey::folder(const std::string& saveDir) {
    std::string pictures = environment("XDG_PICTURES_DIR");
    if (pictures.empty()) {
        pictures = userDirsPictures();
    }
    return !pictures.empty() ? pictures : (std::filesystem::path(saveDir) / FOLDER_IN_SAVE).string();
}

std::string ScreenshotKey::freeName(const std::string& dir, int64_t microsSinceEpoch) {
    // The division drops the fraction, so shots within one second share a stem. In UTC,
    // 1700000000999999 gives "volleyhold-20231114-221320.png", and the next shot in that second
    // gets "-2".
    const std::time_t seconds = static_cast<std::time_t>(microsSinceEpoch / 1000000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = std::string("volleyhold-") + stamp;
    std::string name = stem + ".png";
    for (int n = 2; std::filesystem::exists(std::filesystem::path(dir) / name); ++n) {
        name = stem + "-" + std::to_string(n) + ".png";
    }
    return name;
}

bool ScreenshotKey::save() {
    const std::string dir = folder(_saveDir);
    std::error_code error;
    // A folder that already exists is no error here, and the error_code overload reports failure
    // without throwing.
    std::filesystem::create_directories(dir, error);
    if (error) {
        vh::logError("SCREENSHOT: folder [%s] cannot be made: %s", dir.c_str(), error.message().c_str());
        return false;
    }
    const std::string path =
        (std::filesystem::path(dir) / freeName(dir, vh::TimeOfDay::getMicroseconds())).string();
    if (!_runner.saveScreenshot(path)) {
        return false;  // the runner logged why
    }
    std::printf("volleyhold: screenshot saved to %s\n", path.c_str());
    // Stdout is usually buffered when piped, so without the flush the path could appear much
    // later.
    std::fflush(stdout);
    showSaved();
    return true;
}

void ScreenshotKey::showSaved() {
    vh::Director* director = vh::Director::getInstance();
    if (director->getNotificationNode() == nullptr) {
        director->setNotificationNode(vh::Node::create());
    }
    vh::Label* line = vh::Label::createWithSystemFont(
        Language::getInstance()->getStringByKey("JieTuYiBaoCun"), "", TEXT_SIZE);
    line->enableOutline(vh::Color4B(0, 0, 0, 255), 2);
    const vh::Size screen = director->getVisibleSize();
    line->setPosition(screen.width / 2, screen.height - TEXT_FROM_TOP);
    // The steps run in turn: 2 s shown, 0.4 s fading, then the label removes itself, so repeated
    // presses leave no labels piling up. The nullptr ends the argument list.
    line->runAction(vh::Sequence::create(vh::DelayTime::create(SHOWN_SECONDS),
                                         vh::FadeOut::create(FADE_SECONDS), vh::RemoveSelf::create(),
                                         nullptr));
    director->getNotificationNode()->addChild(line);
}
