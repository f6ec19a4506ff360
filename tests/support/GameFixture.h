#pragma once

#include "core/Game.h"
#include "core/GameSaveManage.h"
#include "core/ParamFields.h"
#include "core/ParticleManager.h"
#include "core/SearchPaths.h"
#include "support/HeadlessFixture.h"

// HeadlessFixture plus the game's side: the game's resource search paths (under the test's resource
// root), every Param member back to 0 / false, and every game singleton deleted after the test.
// Use it for tests that link volleyhold_game.
class GameFixture : public HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        vh::FileUtils::getInstance()->setSearchPaths(SEARCH_PATHS);
        for (const ParamFields::Field& field : ParamFields::all()) {
            if (field.intValue != nullptr) {
                *field.intValue = 0;
            } else {
                *field.boolValue = false;
            }
        }
    }

    // The player owns `gold`: in the store, the one copy, which Param::gold mirrors.
    static void ownGold(int gold) { GameSaveManage::getInstance()->setGold(gold); }

    void TearDown() override {
        Game::appEnd();
        ParticleManager::deleteInstance();
        HeadlessFixture::TearDown();
    }
};
