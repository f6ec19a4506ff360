/*
 * Turns a reply text into a JSON document and picks typed members out of it. parse has to succeed
 * first; readString and readInt then both go through member, so a value that is not an object
 * simply reads as having no such member.
 */
#include "platform/SocialReply.h"

#include <rapidjson/error/en.h>

#include "vh/base/Log.h"

bool SocialReply::parse(const std::string& reply, const char* what, rapidjson::Document& document) {
    if (reply.size() > MAX_REPLY_BYTES) {
        vh::logWarn("FBAGENT: %s reply of %zu bytes refused (limit %zu)", what, reply.size(),
                    MAX_REPLY_BYTES);
        return false;
    }
    // Parse copies its strings into the document, so the document stays valid after the reply is
    // gone.
    document.Parse<rapidjson::kParseIterativeFlag>(reply.data(), reply.size());
    if (document.HasParseError()) {
        vh::logWarn("FBAGENT: %s reply is not JSON: %s (byte %zu)", what,
                    rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return false;
    }
    return true;
}

// The returned pointer points into the document and is valid only while that lives unchanged.
const rapidjson::Value* SocialReply::member(const rapidjson::Value& value, const char* key) {
    if (!value.IsObject()) {
        return nullptr;
    }
    auto found = value.FindMember(key);
    return found == value.MemberEnd() ? nullptr : &found->value;
}

bool SocialReply::readString(const rapidjson::Value& value, const char* key, std::string& out) {
    const rapidjson::Value* found = member(value, key);
    if (found == nullptr || !found->IsString()) {
        return false;
    }
    out.assign(found->GetString(), std::min<size_t>(found->GetStringLength(), MAX_TEXT_LENGTH));
    return true;
}

bool SocialReply::readInt(const rapidjson::Value& value, const char* key, int& out) {
    const rapidjson::Value* found = member(value, key);
    // IsInt refuses 12.0 and 3000000000 alike, and out then keeps its old value.
    if (found == nullptr || !found->IsInt()) {
        return false;
    }
    out = found->GetInt();
    return true;
}
