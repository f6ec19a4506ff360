/*
 * Hands login, share, score and app-request calls to the FBAgent singleton, which is looked up
 * anew on each call, so no pointer to the agent is kept between calls.
 */
#include "platform/MetaSocial.h"

void MetaSocial::FB_login(FBAgent::ReplyCallback callback) {
    FBAgent::getInstance()->login(std::move(callback));
}

bool MetaSocial::FB_isLoggedIn() {
    return FBAgent::getInstance()->isLoggedIn();
}

void MetaSocial::FB_share(const std::string& text, FBAgent::ReplyCallback callback) {
    FBAgent::getInstance()->share(text, std::move(callback));
}

void MetaSocial::FB_rank(FBAgent::RankCallback callback) {
    FBAgent::getInstance()->fetchRank(std::move(callback));
}

void MetaSocial::FB_fetchAppRequest(FBAgent::AppRequestCallback callback) {
    FBAgent::getInstance()->fetchAppRequest(std::move(callback));
}
