#pragma once

#include <memory>
#include <string>

// One player of the agent's ranking table: id, name and score from the friends' score list, and the
// picture the host app caches for that id. The picture is asked of the host by user id, so only ids
// that pass isSafeUserId ever reach the host or a Graph path. Main thread only.
class FBAgentPlayerInfo : public std::enable_shared_from_this<FBAgentPlayerInfo> {
  public:
    // Longest id accepted (characters); real ids are decimal numbers well below this.
    static constexpr size_t MAX_USER_ID_LENGTH = 64;

    // True for 1..MAX_USER_ID_LENGTH letters, digits, '_' and '-': an id that can name neither a path
    // nor a Graph edge of its own.
    static bool isSafeUserId(const std::string& userId);

    void setUserID(const std::string& id) { userID = id; }
    void setUserName(const std::string& name) { userName = name; }
    void setUserScore(int score) { userScore = score; }
    void setUserDownUrl(const std::string& url) { userDownUrl = url; }
    const std::string& getUserID() const { return userID; }
    const std::string& getUserName() const { return userName; }
    const std::string& getUserImg() const { return userImg; }
    const std::string& getUserDownUrl() const { return userDownUrl; }
    int getUserScore() const { return userScore; }

    // Asks the host ("fbImgPath") for the cached picture; true, with getUserImg() set to its path, when
    // the host has one. False when it answers "ImgDismiss" or nothing, or the id is unsafe.
    bool isImgExit();
    // Asks the social plug-in for the picture's URL ("/<id>/picture", redirect false, type small); the
    // reply goes to downUserImgCallCack while this record still exists. Nothing for an unsafe id.
    void downUserImg();
    // A picture reply: on success with {"data": {"url": "<url>"}} stores the URL and has the host
    // download it ("fbImgDown"); anything else is logged and dropped.
    void downUserImgCallCack(int result, const std::string& reply);

  private:
    std::string userID;
    std::string userImg;  // local path of the cached picture, once the host has one
    std::string userName;
    std::string userDownUrl;
    int userScore = 0;
};
