#pragma once

#include <memory>
#include <string>

#include "platform/FBAgent.h"
#include "vh/base/Ref.h"

// Keeps the login state that picks the title's social button and reacts to a login reply by asking,
// through MetaSocial, for the friends' scores and the pending app requests. While the score list comes
// back empty it is asked for again, one request at a time, RANK_RETRY_MS of game time after each empty
// reply (update() sends it), until a list with an entry arrives or the player is logged out. Replies
// that arrive after deleteInstance are dropped. Singleton; main thread only.
class FacebookManager : public vh::Ref {
  public:
    // Game-time ms between an empty score reply and the next request: a friend without a score yet
    // must not turn into one request per frame.
    static constexpr int RANK_RETRY_MS = 5000;

    // Destroys an existing instance and makes a fresh one; returns it.
    static FacebookManager* createInstance();
    // The instance, made on first use.
    static FacebookManager* getInstance();
    // Destroys the instance; harmless when there is none.
    static void deleteInstance();

    // Logged in with the plug-in and a login reply received in this run.
    bool isFacebookLogin() const;
    // The login reply: logs it, marks the reply received, then asks for the scores and app requests.
    // The result is not examined: a failed login leaves the plug-in logged out.
    void facebookLoginCallBack(int result, const std::string& reply);
    // The score list: an empty table schedules the next request (RANK_RETRY_MS from now).
    void fetchRankCallBack(const FBAgent::RankTable& table);
    // Accepts the app-request reply and does nothing with it.
    void facebookFetchAppRequestCallBack(const std::string& reply);
    // facebookLoginCallBack bound to this manager, safe to call after the manager is gone.
    FBAgent::ReplyCallback loginCallBack();
    // Counts the frame's span off a scheduled score request and sends it when its time has come;
    // called once per frame by the title, after the game clock was advanced.
    void update();

    bool isLoginReceived() const { return loginReceived; }
    // Game-time ms left before the next score request; -1 when none is scheduled.
    int getRankRetryInMs() const { return rankRetryInMs; }

  private:
    FacebookManager() = default;
    void requestRank();

    bool loginReceived = false;
    // Counted down by the frame spans update() sees, so a reset of the game clock cannot stall it.
    int rankRetryInMs = -1;                                 // game-time ms; -1 = none scheduled
    std::shared_ptr<int> alive = std::make_shared<int>(0);  // expires with the manager

    static FacebookManager* mCurrInstance;  // owning
};
