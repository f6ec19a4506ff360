#pragma once

#include <string>
#include <vector>

// The desktop stand-in for the phone's social account and friends' picture cache, kept in the save
// folder:
//   social_profile.json   {"facebookId": "<id>", "name": "<player>", "score": <int, optional>,
//                          "friends": [{"id", "name", "score", "picture"}],
//                          "requests": [{"id", "from": {"id", "name"}, "message"}]}
//                         When the file is missing or unreadable the built-in demo profile is used
//                         (DEMO_FACEBOOK_ID, four friends with scores, one request).
//   fb_pictures/<id>.png  one cached picture per user id
// No network: "downloading" a picture copies the friends' picture the URL names (only from the asset
// pipeline's friends' pictures, never another resource), or writes a small placeholder when there is
// none; the cached file is replaced whole, never written through a link.
// User ids become file names, so only ids of letters, digits, '_' and '-' are accepted; a friend or
// request with another id is dropped, as is every entry past MAX_ENTRIES.
class SocialProfile {
  public:
    struct Friend {
        std::string id;
        std::string name;
        int score = 0;
        std::string picture;  // resource image name, "" = placeholder
    };
    struct Request {
        std::string id;
        std::string fromId;
        std::string fromName;
        std::string message;
    };

    static constexpr const char* DEMO_FACEBOOK_ID = "100000000000001";
    // The answer of getPicturePath when there is no cached picture.
    static constexpr const char* NO_PICTURE = "ImgDismiss";
    static constexpr size_t MAX_ENTRIES = 500;         // friends, and requests, read at most
    static constexpr size_t MAX_FILE_BYTES = 1 << 20;  // a longer profile file is unreadable

    // Reads the profile in saveDir (a path ending in "/" or not).
    explicit SocialProfile(const std::string& saveDir);

    // The player's Facebook id.
    const std::string& getFacebookId() const { return _facebookId; }
    const std::string& getName() const { return _name; }
    // The player's own score record, when the profile has one.
    bool hasScore() const { return _hasScore; }
    int getScore() const { return _score; }
    const std::vector<Friend>& getFriends() const { return _friends; }
    const std::vector<Request>& getRequests() const { return _requests; }
    // The resource image of a user's picture ("" when the user is unknown or has none).
    std::string getPictureResource(const std::string& userId) const;
    // Whether userId is the player or one of the friends.
    bool knowsUser(const std::string& userId) const;

    // Full path of the cached picture of userId, or NO_PICTURE when none is cached (or the id is bad).
    std::string getPicturePath(const std::string& userId) const;
    // Caches the picture for userId: the friends' picture named by the last part of url when it is one
    // of the asset pipeline's friends' pictures, else a placeholder; false with a log line when the id is bad
    // or the file cannot be written.
    bool downloadPicture(const std::string& userId, const std::string& url) const;

    static bool isSafeId(const std::string& userId);

  private:
    bool read(const std::string& file);
    void useDemo();
    std::string picturePathFor(const std::string& userId) const;

    std::string _pictureDir;
    std::string _facebookId;
    std::string _name;
    bool _hasScore = false;
    int _score = 0;
    std::vector<Friend> _friends;
    std::vector<Request> _requests;
};
