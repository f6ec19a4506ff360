/*
 * Runs a chain of social requests: a login reply starts the score request and the app-request
 * fetch, and an empty score table arms a countdown that update works off to ask again.
 * rankRetryInMs links the two halves, so without regular update calls no retry is sent. Each
 * callback carries a weak copy of alive and checks it before touching the manager.
 */
#include "platform/FacebookManager.h"

#include "core/Game.h"
#include "platform/MetaSocial.h"
#include "vh/base/Log.h"

FacebookManager* FacebookManager::mCurrInstance = nullptr;

FacebookManager* FacebookManager::createInstance() {
    deleteInstance();
    mCurrInstance = new FacebookManager();
    return mCurrInstance;
}

FacebookManager* FacebookManager::getInstance() {
    return mCurrInstance != nullptr ? mCurrInstance : createInstance();
}

void FacebookManager::deleteInstance() {
    if (mCurrInstance != nullptr) {
        mCurrInstance->release();
        mCurrInstance = nullptr;
    }
}

bool FacebookManager::isFacebookLogin() const {
    return MetaSocial::FB_isLoggedIn() && loginReceived;
}

FBAgent::ReplyCallback FacebookManager::loginCallBack() {
    // The lambda holds a raw this, which may dangle by the time the reply comes; the token expires
    // with the manager and is tested before this is used.
    std::weak_ptr<int> token = alive;
    return [this, token](int result, const std::string& reply) {
        if (!token.expired()) {
            facebookLoginCallBack(result, reply);
        }
    };
}

void FacebookManager::facebookLoginCallBack(int result, const std::string& reply) {
    vh::logDebug("facebookLoginCallBack result = %d, msg = %.*s", result,
                 static_cast<int>(std::min<size_t>(reply.size(), 256)), reply.c_str());
    loginReceived = true;
    requestRank();
    std::weak_ptr<int> token = alive;
    MetaSocial::FB_fetchAppRequest([this, token](const std::string& requests) {
        if (!token.expired()) {
            facebookFetchAppRequestCallBack(requests);
        }
    });
}

void FacebookManager::requestRank() {
    // Clearing the countdown first keeps update from sending a second request while this one is
    // pending.
    rankRetryInMs = -1;
    std::weak_ptr<int> token = alive;
    MetaSocial::FB_rank([this, token](const FBAgent::RankTable& table) {
        if (!token.expired()) {
            fetchRankCallBack(table);
        }
    });
}

void FacebookManager::fetchRankCallBack(const FBAgent::RankTable& table) {
    vh::logDebug("fetchRankCallBack entries = %zu", table.size());
    if (table.empty()) {
        rankRetryInMs = RANK_RETRY_MS;
    }
}

void FacebookManager::facebookFetchAppRequestCallBack(const std::string&) {}

void FacebookManager::update() {
    if (rankRetryInMs < 0) {
        return;
    }
    // With 16 ms frames a countdown of 5000 stands at 8 after 312 frames and at -8 after 313, when
    // the request goes out.
    rankRetryInMs -= Game::getLastSpanTime();
    if (rankRetryInMs > 0) {
        return;
    }
    if (!MetaSocial::FB_isLoggedIn()) {
        rankRetryInMs = -1;  // a logged-out request would never answer
        return;
    }
    requestRank();
}
