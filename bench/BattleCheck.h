#pragma once

// What every battle benchmark says about its battle: a figure counts only for frames of a battle that is
// running (started, not paused, not lost, not won). `whileRunning` stops a benchmark with an error the
// moment its battle stops running, and `label` puts how the battle stood at the end beside the figure,
// so a report never shows the cost of an end screen or a spell-selection window as a battle frame.

#include <benchmark/benchmark.h>

#include <string>

#include "battle/BattlePhase.h"
#include "battle/MainGameScene.h"
#include "battle/Wall.h"
#include "core/Game.h"
#include "core/Param.h"

class BattleCheck {
  public:
    // How `battle` stands, in words ("running", "lost", "won", "choosing spells", ...); "no battle"
    // for null.
    static std::string describe(const MainGameScene* battle) {
        if (!battle) {
            return "no battle";
        }
        switch (battle->getPhase()) {
            case BattlePhase::BUILT:
                return "built, not started";
            case BattlePhase::CHOOSING:
                return "choosing spells, not started";
            case BattlePhase::RUNNING:
                return "running";
            case BattlePhase::PAUSED:
                return "paused";
            case BattlePhase::ENDING:
                return battle->isGameOver() ? "lost (ending)" : "won (ending)";
            case BattlePhase::ENDED:
                return Param::isWin ? "won" : "lost";
        }
        return "unknown";
    }

    static bool isRunning(const MainGameScene* battle) {
        return battle && battle->getPhase() == BattlePhase::RUNNING;
    }

    // True while `battle` runs; otherwise stops `state` with an error that says how the battle stands
    // after `frames` timed frames. Call it after every timed frame, outside the timing.
    static bool whileRunning(benchmark::State& state, const MainGameScene* battle, long frames) {
        if (isRunning(battle)) {
            return true;
        }
        const std::string why =
            "the battle is " + describe(battle) + " after " + std::to_string(frames) + " timed frames";
        state.SkipWithError(why.c_str());
        return false;
    }

    // After the timed loop: the check of its last frame (unless the loop stopped already) and the label.
    static void finish(benchmark::State& state, const MainGameScene* battle, long frames) {
        if (!state.error_occurred()) {
            whileRunning(state, battle, frames);
        }
        label(state, battle);
    }

    // The benchmark's label: how the battle stands, its game time (s) and wall life.
    static void label(benchmark::State& state, const MainGameScene* battle) {
        std::string text = "battle " + describe(battle);
        if (battle) {
            text += " at " + std::to_string(Game::getGameTime() / 1000) + " s of game time, wall " +
                    std::to_string(battle->getWall()->getLife()) + "/" +
                    std::to_string(battle->getWall()->getFullLife());
        }
        state.SetLabel(text);
    }
};
