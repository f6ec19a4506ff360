#pragma once

#include <functional>
#include <map>
#include <string>

namespace vh {

// The social plug-in interface: what the engine offers the game of a social network (log in with
// permissions, log out, the login state and user id, web dialogs and Graph-style requests). The host
// installs one implementation; the game only calls through this interface.
// Every reply is an (int result, text) pair, 0 meaning success, and is delivered on the main thread at
// the start of a later frame, never inside the call that asked for it. A call made while no plug-in is
// installed answers nothing. Main thread only.
class SocialPlugin {
  public:
    using Reply = std::function<void(int result, const std::string& text)>;
    using Params = std::map<std::string, std::string>;
    enum class Method { GET, POST, DELETE };

    static constexpr int RESULT_OK = 0;

    virtual ~SocialPlugin() = default;

    // The installed plug-in (a plain link), or null when none is installed.
    static SocialPlugin* getInstance();
    // Installs `plugin` (a plain link; the installer keeps it alive and uninstalls it with null first).
    static void setInstance(SocialPlugin* plugin);

    // Asks the player to log in, granting the comma-separated `permissions`; the reply says whether
    // the login went through.
    virtual void login(const std::string& permissions, Reply reply) = 0;
    // Forgets the login at once; no reply.
    virtual void logout() = 0;
    virtual bool isLoggedIn() const = 0;
    // The logged-in player's id; "" when logged out.
    virtual std::string getUserId() const = 0;
    // Opens the web dialog `params` describe ("dialog" names it); the reply tells what the player did.
    virtual void dialog(const Params& params, Reply reply) = 0;
    // Sends a Graph-style request for `path`; the reply's text is the JSON answer.
    virtual void request(const std::string& path, Method method, const Params& params, Reply reply) = 0;

  protected:
    SocialPlugin() = default;
};

}  // namespace vh
