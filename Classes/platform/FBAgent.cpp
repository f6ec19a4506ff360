/*
 * Sends login, share, score and app-request calls to the social plug-in and passes the replies on.
 * A score fetch runs from fetchRank, which gets the user id from the host, through
 * rankScoreCallBack and readScoreList into rankMap, and ends at the stored callback. Login and
 * share hand the caller's callback directly to the plug-in, while the two fetches store theirs and
 * wrap their handlers with guarded. Entries stay in rankMap from one fetch to the next.
 */
#include "platform/FBAgent.h"

#include <rapidjson/document.h>

#include "platform/CrossFunction.h"
#include "platform/SocialReply.h"
#include "platform/SocialSettings.h"
#include "vh/base/Log.h"
#include "vh/host/SocialPlugin.h"

FBAgent* FBAgent::mCurrInstance = nullptr;

namespace {

// The reply as it goes into a log line: long replies are cut, a log line is not a dump.
int logLength(const std::string& reply) {
    // The cast is needed because the precision of "%.*s" must be an int.
    return static_cast<int>(std::min<size_t>(reply.size(), SocialReply::MAX_TEXT_LENGTH));
}

}  // namespace

FBAgent::FBAgent() : rankMap(RANK_BUCKETS) {}

FBAgent* FBAgent::getInstance() {
    if (mCurrInstance == nullptr) {
        mCurrInstance = new FBAgent();
    }
    return mCurrInstance;
}

void FBAgent::deleteInstance() {
    // Destroying the agent also destroys alive, which expires the tokens held by guarded handlers.
    // Deleting null does nothing, so a second call is harmless, and the next getInstance starts
    // with an empty table.
    delete mCurrInstance;
    mCurrInstance = nullptr;
}

FBAgent::ReplyCallback FBAgent::guarded(void (FBAgent::*handler)(int, const std::string&)) {
    // The lambda holds a weak token: a shared one would keep the count above zero and hide the
    // agent's end. The raw this is used only after the token check.
    std::weak_ptr<int> token = alive;
    return [this, token, handler](int result, const std::string& reply) {
        if (!token.expired()) {
            (this->*handler)(result, reply);
        }
    };
}

void FBAgent::login(ReplyCallback callback) {
    // Invoking an empty std::function throws, so a do-nothing callback takes its place.
    if (!callback) {
        callback = [](int, const std::string&) {};
    }
    vh::SocialPlugin* plugin = vh::SocialPlugin::getInstance();
    if (plugin == nullptr) {
        vh::logWarn("FBAGENT: no social plug-in; login not sent");
        return;
    }
    plugin->login(PERMISSIONS, std::move(callback));
}

bool FBAgent::isLoggedIn() const {
    vh::SocialPlugin* plugin = vh::SocialPlugin::getInstance();
    // True also implies that a plug-in exists, which is why the methods below use getInstance()
    // without a null check once they have passed this test.
    return plugin != nullptr && plugin->isLoggedIn();
}

void FBAgent::share(const std::string& text, ReplyCallback callback) {
    if (!isLoggedIn()) {
        return;
    }
    if (!callback) {
        callback = [](int, const std::string&) {};
    }
    vh::SocialPlugin::getInstance()->dialog(
        {{"dialog", "shareLink"},
         {"name", text},
         {"description", SocialSettings::get(SocialSettings::SHARE_DESCRIPTION)},
         {"caption", SocialSettings::get(SocialSettings::SHARE_CAPTION)},
         {"picture", SocialSettings::get(SocialSettings::SHARE_PICTURE)},
         {"link", SocialSettings::get(SocialSettings::SHARE_LINK)}},
        std::move(callback));
}

void FBAgent::fetchRank(RankCallback callback) {
    if (!isLoggedIn()) {
        return;
    }
    // Stored before the id is checked, so that the early exit below can still report to it. A
    // logged-out call returns above and leaves an earlier pending callback in place.
    rankCallback = std::move(callback);
    std::string id = CrossFunction::crossAndroid_string("getFaceBookID");
    if (!FBAgentPlayerInfo::isSafeUserId(id)) {
        vh::logWarn("FBAGENT: host gave no usable Facebook id [%.*s]; score list not requested",
                    logLength(id), id.c_str());
        // Runs the reply handler directly, so the callback fires before fetchRank returns.
        rankScoreCallBack(1, "");
        return;
    }
    vh::SocialPlugin::getInstance()->request("/" + id + "/scores", vh::SocialPlugin::Method::GET, {},
                                             guarded(&FBAgent::rankScoreCallBack));
}

void FBAgent::rankScoreCallBack(int result, const std::string& reply) {
    // Any other result skips the parsing and goes on to the callback, which then gets the table
    // from earlier fetches.
    if (result == vh::SocialPlugin::RESULT_OK) {
        rapidjson::Document document;
        if (!SocialReply::parse(reply, "score", document)) {
            return;
        }
        vh::logDebug("rankScoreCallBack  msg = %.*s", logLength(reply), reply.c_str());
        const rapidjson::Value* data = SocialReply::member(document, "data");
        if (data != nullptr && data->IsArray()) {
            readScoreList(*data);
        } else {
            vh::logWarn("FBAGENT: score reply has no \"data\" array");
        }
    }
    if (rankCallback) {
        // Moved out first: the callback may start the next fetchRank, which stores a new one.
        RankCallback callback = std::move(rankCallback);
        // A moved-from std::function has an unspecified state; the explicit null makes
        // hasRankCallback report false.
        rankCallback = nullptr;
        callback(rankMap);
    }
}

void FBAgent::readScoreList(const rapidjson::Value& data) {
    size_t read = 0;
    for (const rapidjson::Value& element : data.GetArray()) {
        // With 250 records, 200 are read and the 201st triggers the warning and ends the loop;
        // exactly 200 give no warning.
        if (read == MAX_RANK_RECORDS) {
            vh::logWarn("FBAGENT: score reply lists %u records; only the first %zu are read", data.Size(),
                        MAX_RANK_RECORDS);
            break;
        }
        ++read;
        auto record = std::make_shared<FBAgentPlayerInfo>();
        int score = 0;
        if (SocialReply::readInt(element, "score", score)) {
            record->setUserScore(score);
        }
        std::string id;
        std::string name;
        if (const rapidjson::Value* user = SocialReply::member(element, "user")) {
            if (SocialReply::readString(*user, "id", id)) {
                record->setUserID(id);
            }
            if (SocialReply::readString(*user, "name", name)) {
                record->setUserName(name);
            }
        }
        if (!FBAgentPlayerInfo::isSafeUserId(id)) {
            vh::logWarn("FBAGENT: score record %zu without a usable user id [%.*s] skipped", read - 1,
                        logLength(id), id.c_str());
            // Skipped records have already been counted in read, so they use up the limit as well.
            continue;
        }
        // emplace leaves an existing entry alone: if a user is stored with score 50 and a later
        // reply says 80, the table keeps 50 and the new record is discarded. The picture is
        // requested only for a newly added user.
        auto [entry, added] = rankMap.emplace(id, record);
        if (added && !entry->second->isImgExit()) {
            entry->second->downUserImg();
        }
    }
}

void FBAgent::fetchAppRequest(AppRequestCallback callback) {
    if (!isLoggedIn()) {
        return;
    }
    appRequestCallback = std::move(callback);
    vh::SocialPlugin::getInstance()->request("me/apprequests", vh::SocialPlugin::Method::GET, {},
                                             guarded(&FBAgent::fetchAppRequestCallBack));
}

void FBAgent::fetchAppRequestCallBack(int, const std::string& reply) {
    if (appRequestCallback) {
        AppRequestCallback callback = std::move(appRequestCallback);
        // Cleared before the call, as in rankScoreCallBack, so a fetchAppRequest started inside
        // the callback keeps the one it stores.
        appRequestCallback = nullptr;
        callback(reply);
    }
}
