/*
 * Holds the player, friends and app requests in memory and keeps one picture file per user id on
 * disk. The constructor fills the fields once, from the JSON profile or else from built-in data,
 * and the public methods leave them unchanged. Picture calls work on the file system: an id passes
 * isSafeId before picturePathFor turns it into a path, and downloadPicture writes the file that
 * getPicturePath later finds. The JSON helpers turn wrong or absent values into empty or zero
 * results, so a partly filled profile still loads.
 */
#include "SocialProfile.h"

#include <rapidjson/document.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "vh/base/Log.h"
#include "vh/platform/FileUtils.h"
#include "vh/render/Image.h"

namespace {

constexpr const char* PROFILE_FILE = "social_profile.json";
constexpr const char* PICTURE_DIR = "fb_pictures";
// The only folder of the resources pictures are copied from: the friends' pictures of the asset pipeline.
constexpr const char* PICTURE_RESOURCES = "imgs_480_800/facebook";
constexpr int PICTURE_SIDE = 50;         // pixels, the "small" picture size
constexpr size_t MAX_ID_LENGTH = 64;     // characters
// Larger than MAX_ID_LENGTH, so an id of 300 characters cut to 256 still fails isSafeId instead of
// passing in shortened form.
constexpr size_t MAX_TEXT_LENGTH = 256;  // characters kept of a name or message

// The demo profile's people: the player and four friends whose pictures the asset pipeline draws.
const SocialProfile::Friend DEMO_FRIENDS[] = {
    {"100000000000002", "Ada Bowyer", 18400, "fbfriend0.png"},
    {"100000000000003", "Ben Fletcher", 12250, "fbfriend1.png"},
    {"100000000000004", "Cleo Wall", 9100, "fbfriend2.png"},
    {"100000000000005", "Dan Quiver", 4300, "fbfriend3.png"},
};
constexpr const char* DEMO_NAME = "Volley Player";
constexpr int DEMO_SCORE = 2600;

// Returns "" for a non-object, a missing key or a value that is not a string, so read may call it
// before it has checked what an entry is.
std::string text(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) {
        return "";
    }
    auto found = object.FindMember(key);
    if (found == object.MemberEnd() || !found->value.IsString()) {
        return "";
    }
    return std::string(found->value.GetString(),
                       std::min<size_t>(found->value.GetStringLength(), MAX_TEXT_LENGTH));
}

// FindMember needs an object, so the caller checks IsObject first. A missing value, 12.5 or a
// number outside the int range gives 0.
int number(const rapidjson::Value& object, const char* key) {
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
}

// Needs a JSON object, as number does. The pointer refers into the document and is valid while
// that document lives.
const rapidjson::Value* array(const rapidjson::Value& object, const char* key) {
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsArray() ? &found->value : nullptr;
}

// A colour that stays the same for the same id, so each friend's placeholder looks alike every run.
vh::Color4B colourFor(const std::string& userId) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : userId) {
        hash = (hash ^ c) * 16777619u;
    }
    // Each channel takes seven separate bits of the hash, giving 64 to 191. The id "a" hashes to
    // 0xe40c292c, so its colour is (108, 105, 76).
    return vh::Color4B(64 + (hash & 0x7f), 64 + ((hash >> 8) & 0x7f), 64 + ((hash >> 16) & 0x7f), 255);
}

// The last part of a URL when it is a plain image file name ("fbfriend0.png"), else "".
std::string pictureFileOf(const std::string& url) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole url is the
    // name; a url ending in a slash gives an empty name.
    std::string name = url.substr(url.find_last_of('/') + 1);
    if (name.empty() || name.size() > MAX_ID_LENGTH || name.front() == '.') {
        return "";
    }
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') {
            return "";
        }
    }
    return name;
}

// The full path of the friends' picture `file` ("fbfriend0.png"): a PNG file in PICTURE_RESOURCES of the
// resources; "" for any other name, so a URL naming some other resource never has it copied as a picture.
std::string friendPicture(const std::string& file) {
    if (file.empty() || !file.ends_with(".png")) {
        return "";
    }
    const std::filesystem::path path =
        std::filesystem::path(vh::FileUtils::getInstance()->getResourceRoot()) / PICTURE_RESOURCES / file;
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path.string() : "";
}

}  // namespace

SocialProfile::SocialProfile(const std::string& saveDir) {
    std::filesystem::path folder(saveDir);
    _pictureDir = (folder / PICTURE_DIR).string();
    // read returns false only before it has stored anything, so the demo data does not mix with
    // half a profile.
    if (!read((folder / PROFILE_FILE).string())) {
        useDemo();
    }
}

bool SocialProfile::read(const std::string& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return false;
    }
    // On failure file_size returns the largest uintmax_t value, which also lands here. A file of
    // exactly 1048576 bytes is still read.
    if (std::filesystem::file_size(file, error) > MAX_FILE_BYTES) {
        vh::logWarn("HOST: social profile [%s] longer than %zu bytes, using the demo profile", file.c_str(),
                    MAX_FILE_BYTES);
        return false;
    }
    std::ifstream in(file);
    std::ostringstream content;
    content << in.rdbuf();
    const std::string json = content.str();
    rapidjson::Document profile;
    // Iterative: the save folder may hold anything, and a deeply nested file must not overflow the stack
    // on every launch.
    profile.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    // A root that is not an object gives an empty id and is refused here, which the HasMember and
    // array calls below rely on.
    if (profile.HasParseError() || !isSafeId(text(profile, "facebookId"))) {
        vh::logWarn("HOST: social profile [%s] unreadable, using the demo profile", file.c_str());
        return false;
    }
    _facebookId = text(profile, "facebookId");
    _name = text(profile, "name");
    // Kept apart from the value so that a stored score of 0 differs from having no score.
    _hasScore = profile.HasMember("score") && profile["score"].IsInt();
    _score = _hasScore ? profile["score"].GetInt() : 0;
    if (const rapidjson::Value* friends = array(profile, "friends")) {
        for (const rapidjson::Value& entry : friends->GetArray()) {
            // Counts the friends kept, so entries skipped below do not use up the limit.
            if (_friends.size() == MAX_ENTRIES) {
                break;
            }
            Friend person{text(entry, "id"), text(entry, "name"), 0, text(entry, "picture")};
            // Must come before number, which needs an object.
            if (!entry.IsObject() || !isSafeId(person.id)) {
                vh::logWarn("HOST: social profile friend without a usable id skipped");
                continue;
            }
            person.score = number(entry, "score");
            _friends.push_back(person);
        }
    }
    if (const rapidjson::Value* requests = array(profile, "requests")) {
        for (const rapidjson::Value& entry : requests->GetArray()) {
            if (_requests.size() == MAX_ENTRIES) {
                break;
            }
            if (!entry.IsObject()) {
                continue;
            }
            Request request{text(entry, "id"), "", "", text(entry, "message")};
            if (auto from = entry.FindMember("from"); from != entry.MemberEnd()) {
                request.fromId = text(from->value, "id");
                request.fromName = text(from->value, "name");
            }
            if (isSafeId(request.id)) {
                _requests.push_back(request);
            }
        }
    }
    return true;
}

void SocialProfile::useDemo() {
    _facebookId = DEMO_FACEBOOK_ID;
    _name = DEMO_NAME;
    _hasScore = true;
    _score = DEMO_SCORE;
    _friends.assign(std::begin(DEMO_FRIENDS), std::end(DEMO_FRIENDS));
    _requests = {{"900000000000001", DEMO_FRIENDS[0].id, DEMO_FRIENDS[0].name, "Help me hold the wall!"}};
}

bool SocialProfile::knowsUser(const std::string& userId) const {
    if (userId == _facebookId) {
        return true;
    }
    for (const Friend& person : _friends) {
        if (person.id == userId) {
            return true;
        }
    }
    return false;
}

// If two friends share an id the first one wins. The player's own id gives "" unless it is also in
// the friend list.
std::string SocialProfile::getPictureResource(const std::string& userId) const {
    for (const Friend& person : _friends) {
        if (person.id == userId) {
            return person.picture;
        }
    }
    return "";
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
    const std::string file = pictureFileOf(url);
    const std::string source = friendPicture(file);
    // A failed copy is logged and falls through to the placeholder, so the user can still get a
    // picture.
    if (!source.empty()) {
        // Written through a temporary and a rename: a link planted at the cached name is replaced.
        const int failure = vh::FileUtils::replaceFile(
            vh::FileUtils::getInstance()->getStringFromFile(source), picturePathFor(userId));
        if (failure == 0) {
            vh::log("HOST: picture of [%s] cached from %s", userId.c_str(), file.c_str());
            return true;
        }
        vh::logWarn("HOST: picture %s for [%s] not copied: %s", file.c_str(), userId.c_str(),
                    std::strerror(failure));
    }
    vh::Image picture;
    picture.initWithColor(PICTURE_SIDE, PICTURE_SIDE, colourFor(userId));
    if (!picture.saveToPNG(picturePathFor(userId))) {
        return false;
    }
    vh::log("HOST: picture of [%s] cached (placeholder for %s)", userId.c_str(), url.c_str());
    return true;
}

// With '.' and '/' refused, an id such as "../x" cannot lead picturePathFor out of the picture
// folder. A length of 64 passes, 65 does not.
bool SocialProfile::isSafeId(const std::string& userId) {
    if (userId.empty() || userId.size() > MAX_ID_LENGTH) {
        return false;
    }
    // isalnum is undefined for negative values other than EOF, hence the unsigned char.
    for (unsigned char c : userId) {
        if (!std::isalnum(c) && c != '_' && c != '-') {
            return false;
        }
    }
    return true;
}

// Does no check of its own; callers pass the id through isSafeId first.
std::string SocialProfile::picturePathFor(const std::string& userId) const {
    return _pictureDir + "/" + userId + ".png";
}
