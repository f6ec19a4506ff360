#pragma once

#include <string>
#include <vector>

#include "vh/host/SocialPlugin.h"

// A social plug-in for tests: records every call and keeps each reply callback until the test answers
// it with reply(), as the real plug-in would on a later frame. Installs itself while it exists.
class RecordingSocialPlugin : public vh::SocialPlugin {
  public:
    struct Call {
        std::string kind;  // "login", "dialog" or "request"
        std::string path;  // request path, or the permissions of a login
        Params params;
        Reply reply;  // emptied once answered
    };

    RecordingSocialPlugin() { vh::SocialPlugin::setInstance(this); }
    ~RecordingSocialPlugin() override { vh::SocialPlugin::setInstance(nullptr); }

    void login(const std::string& permissions, Reply reply) override {
        calls.push_back({"login", permissions, {}, std::move(reply)});
    }
    void logout() override { loggedIn = false; }
    bool isLoggedIn() const override { return loggedIn; }
    std::string getUserId() const override { return loggedIn ? "4242" : ""; }
    void dialog(const Params& params, Reply reply) override {
        calls.push_back({"dialog", "", params, std::move(reply)});
    }
    void request(const std::string& path, Method, const Params& params, Reply reply) override {
        calls.push_back({"request", path, params, std::move(reply)});
    }

    // The calls of one kind ("request" ...) for one path ("" = any).
    int count(const std::string& kind, const std::string& path = "") const {
        int n = 0;
        for (const Call& call : calls) {
            n += call.kind == kind && (path.empty() || call.path == path);
        }
        return n;
    }
    // Answers the oldest unanswered call of kind and path; false when there is none.
    bool reply(const std::string& kind, const std::string& path, int result, const std::string& text) {
        for (Call& call : calls) {
            if (call.kind == kind && (path.empty() || call.path == path) && call.reply) {
                Reply answer = std::move(call.reply);
                call.reply = nullptr;
                answer(result, text);
                return true;
            }
        }
        return false;
    }

    bool loggedIn = false;
    std::vector<Call> calls;
};
