#include "BattleRecorder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/Game.h"
#include "core/ParamFields.h"
#include "data/ItemLevel.h"
#include "vh/base/Log.h"
#include "vh/input/EventDispatcher.h"
#include "vh/platform/AppRunner.h"
#include "vh/platform/GLView.h"
#include "vh/platform/Random.h"
#include "vh/platform/TimeOfDay.h"
#include "vh/scene/Director.h"

namespace {

constexpr const char* STAGE_PART = "-stage-";
constexpr const char* EXTENSION = ".replay";

Replay::Event atStart(Replay::Event::Kind kind) {
    Replay::Event e;
    e.kind = kind;
    return e;
}

// The number in front of a saved replay's name ("0012-stage-3.replay" is 12), or 0 for other files.
int numberOf(const std::string& name) {
    const size_t dash = name.find(STAGE_PART);
    if (dash == 0 || dash == std::string::npos || !name.ends_with(EXTENSION)) {
        return 0;
    }
    int number = 0;
    for (size_t i = 0; i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9' || number > 99'999'999) {
            return 0;
        }
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

}  // namespace

BattleRecorder::BattleRecorder(const vh::AppRunner& runner, const Replay& run, std::string folder)
    : _runner(runner), _run(run), _folder(std::move(folder)) {}

void BattleRecorder::battleStarting() {
    _battle = _run;
    _startFrame = _runner.getFrameCount();
    _stage = Game::getPlayedStage();
    takeBattleStart();
    if (_battle.realClock) {
        takeClockStart();
    }
}

void BattleRecorder::takeClockStart() {
    // Built inside its frame 0 (a loading screen's last texture), the step of that frame has been taken
    // already; built between frames (a script's scene switch), it comes with the next frame.
    const int64_t now = vh::TimeOfDay::getMicroseconds();
    if (_lastStepFrame == _startFrame) {
        _battle.clockStartMicros = now - _lastStep;
        _battle.addStep(_lastStep);
    } else {
        _battle.clockStartMicros = now;
    }
}

void BattleRecorder::takeBattleStart() {
    // The layout follows the frame the run opened with (a fullscreen run: the desktop).
    const vh::Size frame = vh::Director::getInstance()->getOpenGLView()->getFrameSize();
    _battle.windowWidth = static_cast<int>(frame.width);
    _battle.windowHeight = static_cast<int>(frame.height);
    _battle.takeStore();
    Replay::Event pointer = atStart(Replay::Event::Kind::INPUT);
    pointer.input.location = vh::Director::getInstance()->getEventDispatcher()->getPointerLocation();
    _battle.events.push_back(pointer);
    for (const ParamFields::Field& field : ParamFields::all()) {
        Replay::Event param = atStart(Replay::Event::Kind::PARAM);
        param.name = field.name;
        param.value = field.boolValue ? vh::Value(*field.boolValue) : vh::Value(*field.intValue);
        _battle.events.push_back(param);
    }
    Replay::Event levels = atStart(Replay::Event::Kind::LEVELS);
    levels.levels.assign(ItemLevel::getLevels().begin(), ItemLevel::getLevels().end());
    _battle.events.push_back(levels);
    Replay::Event battle = atStart(Replay::Event::Kind::BATTLE);
    battle.number = static_cast<long>(vh::randomDrawCount());
    _battle.events.push_back(battle);
}

void BattleRecorder::observe(const Replay::Event& event) {
    // The battle's own frame's input still went to the screen before it.
    if (_startFrame < 0 || event.frame <= _startFrame) {
        return;
    }
    Replay::Event e = event;
    e.frame -= _startFrame;
    _battle.events.push_back(std::move(e));
}

void BattleRecorder::observeStep(long frame, int64_t micros) {
    _lastStepFrame = frame;
    _lastStep = micros;
    if (_startFrame >= 0 && frame - _startFrame == _battle.stepFrames()) {
        _battle.addStep(micros);
    }
}

bool BattleRecorder::saveLastBattle(std::string& message) {
    if (_startFrame < 0) {
        message = "no battle was played";
        return false;
    }
    // Up to this frame, the key that asks for the save included: a replay has no one to save it, so
    // the key does nothing there.
    Replay replay = _battle;
    replay.frames = _runner.getFrameCount() - _startFrame + 1;
    return writeReplay(replay, message);
}

bool BattleRecorder::writeReplay(const Replay& replay, std::string& message) const {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    const std::string name = fileName(nextNumber(_folder), _stage);
    const std::filesystem::path path = std::filesystem::path(_folder) / name;
    // Written aside and renamed: a failed write leaves no half file under a replay's name.
    const std::string part = path.string() + ".part";
    std::string reason;
    if (!replay.write(part, reason) || (std::filesystem::rename(part, path, error), error)) {
        std::filesystem::remove(part, error);
        vh::logError("REPLAY: the battle's replay could not be saved into %s: %s", _folder.c_str(),
                     reason.empty() ? error.message().c_str() : reason.c_str());
        message = reason.empty() ? error.message() : reason;
        return false;
    }
    std::printf("volleyhold: battle replay saved to %s\n", path.c_str());
    std::fflush(stdout);
    message = name;
    return true;
}

int BattleRecorder::nextNumber(const std::string& folder) {
    int highest = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        highest = std::max(highest, numberOf(entry.path().filename().string()));
    }
    return highest + 1;
}

std::string BattleRecorder::fileName(int number, int stage) {
    char name[64];
    std::snprintf(name, sizeof name, "%04d%s%d%s", number, STAGE_PART, stage, EXTENSION);
    return name;
}
