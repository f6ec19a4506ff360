/*
 * Gets a player's picture in two steps that share the user id. isImgExit asks the host for a
 * cached file and is the one place that sets userImg; downUserImg asks the social plug-in for a
 * URL, which downUserImgCallCack hands to the host for download. After a download isImgExit
 * therefore has to be called again before getUserImg gives a path.
 */
#include "platform/FBAgentPlayerInfo.h"

#include <cctype>

#include "platform/CrossFunction.h"
#include "platform/SocialReply.h"
#include "vh/base/Log.h"
#include "vh/host/SocialPlugin.h"

namespace {

constexpr const char* NO_PICTURE = "ImgDismiss";  // the host's answer when it has no cached picture

}  // namespace

bool FBAgentPlayerInfo::isSafeUserId(const std::string& userId) {
    if (userId.empty() || userId.size() > MAX_USER_ID_LENGTH) {
        return false;
    }
    // Reading the bytes as unsigned char keeps those from 0x80 up in the range std::isalnum
    // accepts; a negative char would be undefined behaviour.
    for (unsigned char c : userId) {
        if (!std::isalnum(c) && c != '_' && c != '-') {
            return false;
        }
    }
    return true;
}

bool FBAgentPlayerInfo::isImgExit() {
    if (!isSafeUserId(userID)) {
        return false;
    }
    std::string path = CrossFunction::crossAndroid_string_S1("fbImgPath", userID);
    if (path.empty() || path == NO_PICTURE) {
        return false;
    }
    userImg = path;
    return true;
}

void FBAgentPlayerInfo::downUserImg() {
    vh::SocialPlugin* plugin = vh::SocialPlugin::getInstance();
    if (plugin == nullptr || !isSafeUserId(userID)) {
        return;
    }
    // The request holds the record weakly, so a pending reply does not keep it alive. The record
    // must be owned by a shared_ptr: otherwise this pointer is empty and the reply is dropped.
    std::weak_ptr<FBAgentPlayerInfo> self = weak_from_this();
    plugin->request("/" + userID + "/picture", vh::SocialPlugin::Method::GET,
                    {{"redirect", "false"}, {"type", "small"}}, [self](int result, const std::string& reply) {
                        if (std::shared_ptr<FBAgentPlayerInfo> info = self.lock()) {
                            info->downUserImgCallCack(result, reply);
                        }
                    });
}

void FBAgentPlayerInfo::downUserImgCallCack(int result, const std::string& reply) {
    vh::logDebug(
        "downUserImgCallCack\tuserID = %s, userName = %s, msg = %.*s", userID.c_str(), userName.c_str(),
        static_cast<int>(std::min<size_t>(reply.size(), SocialReply::MAX_TEXT_LENGTH)), reply.c_str());
    if (result != vh::SocialPlugin::RESULT_OK) {
        return;
    }
    rapidjson::Document document;
    if (!SocialReply::parse(reply, "picture", document)) {
        return;
    }
    const rapidjson::Value* data = SocialReply::member(document, "data");
    std::string url;
    if (data == nullptr || !SocialReply::readString(*data, "url", url) || url.empty()) {
        vh::logWarn("FBAGENT: picture reply for [%s] has no \"data\".\"url\" string", userID.c_str());
        return;
    }
    userDownUrl = url;
    CrossFunction::crossAndroid_void_S2("fbImgDown", userID, url);
}
