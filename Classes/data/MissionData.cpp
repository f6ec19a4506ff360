#include "data/MissionData.h"

#include <algorithm>

#include "core/Game.h"
#include "data/SigMission.h"

namespace {

// Single monsters come every 3000 - 15 L ms, never faster than every 200 ms.
constexpr int STREAM_BASE_INTERVAL = 3000;  // ms
constexpr int STREAM_STEP_PER_STAGE = 15;   // ms
constexpr int STREAM_MIN_INTERVAL = 200;    // ms

// Writes one section: formations 1 and 2 with their sizes and start times (s), the stream's interval
// in entry 0, every kind drawn at random, and the section's length for the progress bar.
void fillSection(SigMission* mission, int stage, int size1, int start1, int size2, int start2) {
    mission->formationSizes = {0, size1, size2};
    mission->startTimes = {0, start1, start2};
    mission->monsterKinds.fill(SigMission::RANDOM_KIND);
    mission->streamIntervals = {
        std::max(STREAM_MIN_INTERVAL, STREAM_BASE_INTERVAL - STREAM_STEP_PER_STAGE * stage), 0, 0};
    mission->entryCount = SigMission::ENTRY_COUNT;
    mission->totalTime = mission->startTimes[mission->entryCount - 1];
}

SigMission* newRecord() {
    SigMission* record = SigMission::create();
    record->retain();
    return record;
}

}  // namespace

MissionData* MissionData::mCurrInstance = nullptr;

bool MissionData::createInstance() {
    deleteInstance();
    mCurrInstance = new MissionData();
    return mCurrInstance->init();
}

MissionData* MissionData::getInstance() {
    if (!mCurrInstance) {
        createInstance();
    }
    return mCurrInstance;
}

void MissionData::deleteInstance() {
    if (mCurrInstance) {
        mCurrInstance->release();
        mCurrInstance = nullptr;
    }
}

bool MissionData::init() {
    mission0 = newRecord();
    mission1 = newRecord();
    mission2 = newRecord();
    return true;
}

MissionData::~MissionData() {
    for (SigMission* record : {mission0, mission1, mission2}) {
        if (record) {
            record->release();
        }
    }
}

SigMission* MissionData::getMission0() {
    const int L = Game::getPlayedStage();
    fillSection(mission0, L, (L + 3) / 7 + 1, 10, (L + 1) / 6 + 1, 20);
    return mission0;
}

SigMission* MissionData::getMission1() {
    const int L = Game::getPlayedStage();
    fillSection(mission1, L, (L + 6) / 8 + 1, L / 30 + 10, (L + 5) / 7 + 1, L / 30 + 20);
    return mission1;
}

SigMission* MissionData::getMission2() {
    const int L = Game::getPlayedStage();
    fillSection(mission2, L, (L + 5) / 6 + 2, L / 15 + 14, (L + 5) / 6 + 2, L / 15 + 25);
    return mission2;
}
