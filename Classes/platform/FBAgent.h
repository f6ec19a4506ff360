#pragma once

#include <rapidjson/fwd.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/FBAgentPlayerInfo.h"

// The game's wrapper of the engine's social plug-in: login with the game's permissions, the login
// state, the share dialog, the friends' score list read into a ranking table, and the pending app
// requests. Each request keeps at most one pending callback of its kind; a new request replaces it.
// Replies are read bounded (SocialReply): a bad reply is logged and never crashes or grows the table
// without limit. Replies that arrive after deleteInstance are dropped. Main thread only.
class FBAgent {
  public:
    // Friend records are shared so that a picture reply can tell whether its record still exists.
    using RankTable = std::unordered_map<std::string, std::shared_ptr<FBAgentPlayerInfo>>;
    using ReplyCallback = std::function<void(int result, const std::string& reply)>;
    using RankCallback = std::function<void(const RankTable& table)>;
    using AppRequestCallback = std::function<void(const std::string& reply)>;

    static constexpr const char* PERMISSIONS = "publish_actions,public_profile,user_friends,user_photos";
    static constexpr size_t RANK_BUCKETS = 10;
    // Records read from one score reply at most; the rest are logged and skipped.
    static constexpr size_t MAX_RANK_RECORDS = 200;

    // The agent, made on first use.
    static FBAgent* getInstance();
    // Destroys the agent (application end, tests); pending replies are then dropped.
    static void deleteInstance();

    // Logs in with PERMISSIONS; an empty callback becomes one that ignores the reply.
    void login(ReplyCallback callback);
    // The plug-in's login state; false without a plug-in.
    bool isLoggedIn() const;
    // Logged in only: opens the "shareLink" dialog titled `text`, its description, caption, picture and
    // link from SocialSettings. Logged out: nothing, and the callback is never called.
    void share(const std::string& text, ReplyCallback callback);
    // Logged in only: stores the callback and asks for "/<id>/scores", id from the host's
    // "getFaceBookID". An id the host gives that is not a safe user id sends nothing and reports the
    // table as it is, as a failed request does.
    void fetchRank(RankCallback callback);
    // The score reply: on success adds each new user's record (the first record of a user wins) and
    // asks for the pictures the host lacks; then reports the table and clears the callback. A reply
    // that does not parse leaves the callback pending.
    void rankScoreCallBack(int result, const std::string& reply);
    // Logged in only: stores the callback and asks for "me/apprequests".
    void fetchAppRequest(AppRequestCallback callback);
    // Hands the reply text, whatever the result, to the stored callback once.
    void fetchAppRequestCallBack(int result, const std::string& reply);

    const RankTable& getRankMap() const { return rankMap; }
    bool hasRankCallback() const { return static_cast<bool>(rankCallback); }
    bool hasAppRequestCallback() const { return static_cast<bool>(appRequestCallback); }

    FBAgent(const FBAgent&) = delete;
    FBAgent& operator=(const FBAgent&) = delete;

  private:
    FBAgent();
    // Wraps a member handler so that it runs only while this agent exists.
    ReplyCallback guarded(void (FBAgent::*handler)(int, const std::string&));
    void readScoreList(const rapidjson::Value& data);

    RankTable rankMap;
    RankCallback rankCallback;
    AppRequestCallback appRequestCallback;
    std::shared_ptr<int> alive = std::make_shared<int>(0);  // expires with the agent

    static FBAgent* mCurrInstance;  // owning
};
