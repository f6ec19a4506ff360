#pragma once

#include <string>

// The desktop stand-in for the phone's social account and friends' picture cache, kept in the save
// folder:
//   social_profile.json   {"facebookId": "<id>"}; when the file is missing or unreadable the built-in
//                         demo profile is used (DEMO_FACEBOOK_ID)
//   fb_pictures/<id>.png  one cached picture per user id
// No network: "downloading" a picture writes a small placeholder picture for that id.
// User ids become file names, so only ids of letters, digits, '_' and '-' are accepted.
class SocialProfile {
  public:
    static constexpr const char* DEMO_FACEBOOK_ID = "100000000000001";
    // The answer of getPicturePath when there is no cached picture.
    static constexpr const char* NO_PICTURE = "ImgDismiss";

    // Reads the profile in saveDir (a path ending in "/" or not).
    explicit SocialProfile(const std::string& saveDir);

    // The player's Facebook id.
    const std::string& getFacebookId() const { return _facebookId; }
    // Full path of the cached picture of userId, or NO_PICTURE when none is cached (or the id is bad).
    std::string getPicturePath(const std::string& userId) const;
    // Caches a placeholder picture for userId (url is only logged); false with a log line when the id
    // is bad or the file cannot be written.
    bool downloadPicture(const std::string& userId, const std::string& url) const;

  private:
    static bool isSafeId(const std::string& userId);
    std::string picturePathFor(const std::string& userId) const;

    std::string _pictureDir;
    std::string _facebookId;
};
