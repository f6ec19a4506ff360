#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SocialProfile.h"
#include "vh/host/SocialPlugin.h"

// The desktop social network behind the engine's social plug-in interface, answering from the local
// profile (SocialProfile): a login opens a sign-in card, the "shareLink" dialog a share card showing its
// caption and link, and Graph requests ("/<id>/scores", "me/apprequests", "/<id>/picture") are answered
// in the Graph reply shapes. Every reply is delivered on the main thread, LATENCY_MS of game-loop time
// after it was decided (at the start of the next frame without an automation core). Headless runs
// answer the cards by themselves after AUTO_ANSWER_MS (confirm, or decline with `decline`).
// Fault switches: LOGIN fails every login, GRAPH fails every Graph request, GARBLED answers Graph
// requests with a cut-off reply that is not JSON. Card texts are settings (SETTING_* keys).
// Replies still pending when the service is destroyed are dropped.
class SocialService : public vh::SocialPlugin {
  public:
    enum class Fault { NONE, LOGIN, GRAPH, GARBLED };
    struct Options {
        bool headless = false;
        bool decline = false;  // headless cards are declined instead of confirmed
        Fault fault = Fault::NONE;
        long latencyMs = LATENCY_MS;
    };

    static constexpr long LATENCY_MS = 300;      // game-loop ms before a decided reply arrives
    static constexpr long AUTO_ANSWER_MS = 500;  // game-loop ms before a headless card answers itself
    static constexpr int RESULT_FAILED = 1;      // any failure: declined, faulted, logged out, unknown

    SocialService(const SocialProfile& profile, const Options& options);
    ~SocialService() override;
    SocialService(const SocialService&) = delete;
    SocialService& operator=(const SocialService&) = delete;

    // "login", "graph" or "garbled" to its fault; false for any other name.
    static bool parseFault(const std::string& name, Fault& fault);

    void login(const std::string& permissions, Reply reply) override;
    void logout() override;
    bool isLoggedIn() const override { return _loggedIn; }
    std::string getUserId() const override;
    void dialog(const Params& params, Reply reply) override;
    void request(const std::string& path, Method method, const Params& params, Reply reply) override;

    // The Graph answer to a request while logged in, before faults and latency: (result, JSON text).
    std::pair<int, std::string> answerGraph(const std::string& path, Method method,
                                            const Params& params) const;
    // Replies decided but not yet delivered.
    size_t getPendingCount() const { return _pending.size(); }

  private:
    struct Pending {
        long dueMs;  // game-loop ms
        Reply reply;
        int result;
        std::string text;
    };

    void showLoginCard(const std::string& permissions, Reply reply);
    void showShareCard(const Params& params, Reply reply);
    void deliverLater(Reply reply, int result, std::string text);
    void scheduleTick();
    void tick();

    const SocialProfile& _profile;  // plain link; the desktop host owns it and outlives the service
    Options _options;
    bool _loggedIn = false;
    bool _loginCardShown = false;
    int _shares = 0;  // numbers the post ids of confirmed shares
    std::vector<Pending> _pending;
    bool _tickPosted = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);  // expires with the service
};
