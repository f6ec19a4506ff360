#pragma once

#include <string>

#include "platform/FBAgent.h"

// The one door of the game's screens to social networks: static operations that forward, unchanged,
// to the Facebook agent, so that no screen touches the agent or the plug-in. Replies arrive later
// through the callbacks (int result, 0 for success, and the service's text). Main thread only.
class MetaSocial {
  public:
    static void FB_login(FBAgent::ReplyCallback callback);
    static bool FB_isLoggedIn();
    static void FB_share(const std::string& text, FBAgent::ReplyCallback callback);
    static void FB_rank(FBAgent::RankCallback callback);
    static void FB_fetchAppRequest(FBAgent::AppRequestCallback callback);
};
