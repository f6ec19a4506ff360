#include "SocialProfile.h"

#include <rapidjson/document.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "vh/base/Log.h"
#include "vh/render/Image.h"

namespace {

constexpr const char* PROFILE_FILE = "social_profile.json";
constexpr const char* PICTURE_DIR = "fb_pictures";
constexpr int PICTURE_SIDE = 50;  // pixels, the "small" picture size

// The id in the profile file, or "" when the file is missing or holds no usable id.
std::string readFacebookId(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        return "";
    }
    std::ostringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    rapidjson::Document profile;
    // Iterative: the save folder may hold anything, and a deeply nested file must not overflow the stack
    // on every launch.
    profile.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (profile.HasParseError() || !profile.IsObject() || !profile.HasMember("facebookId") ||
        !profile["facebookId"].IsString()) {
        vh::logWarn("HOST: social profile [%s] unreadable, using the demo profile", file.c_str());
        return "";
    }
    return profile["facebookId"].GetString();
}

// A colour that stays the same for the same id, so each friend's placeholder looks alike every run.
vh::Color4B colourFor(const std::string& userId) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : userId) {
        hash = (hash ^ c) * 16777619u;
    }
    return vh::Color4B(64 + (hash & 0x7f), 64 + ((hash >> 8) & 0x7f), 64 + ((hash >> 16) & 0x7f), 255);
}

}  // namespace

SocialProfile::SocialProfile(const std::string& saveDir) {
    std::filesystem::path folder(saveDir);
    _pictureDir = (folder / PICTURE_DIR).string();
    _facebookId = readFacebookId(folder / PROFILE_FILE);
    if (!isSafeId(_facebookId)) {
        _facebookId = DEMO_FACEBOOK_ID;
    }
}

std::string SocialProfile::getPicturePath(const std::string& userId) const {
    if (!isSafeId(userId)) {
        return NO_PICTURE;
    }
    std::string path = picturePathFor(userId);
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path : NO_PICTURE;
}

bool SocialProfile::downloadPicture(const std::string& userId, const std::string& url) const {
    if (!isSafeId(userId)) {
        vh::logWarn("HOST: picture for bad user id [%s] refused", userId.c_str());
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(_pictureDir, error);
    vh::Image picture;
    picture.initWithColor(PICTURE_SIDE, PICTURE_SIDE, colourFor(userId));
    if (!picture.saveToPNG(picturePathFor(userId))) {
        return false;
    }
    vh::log("HOST: picture of [%s] cached (placeholder for %s)", userId.c_str(), url.c_str());
    return true;
}

bool SocialProfile::isSafeId(const std::string& userId) {
    if (userId.empty()) {
        return false;
    }
    for (unsigned char c : userId) {
        if (!std::isalnum(c) && c != '_' && c != '-') {
            return false;
        }
    }
    return true;
}

std::string SocialProfile::picturePathFor(const std::string& userId) const {
    return _pictureDir + "/" + userId + ".png";
}
