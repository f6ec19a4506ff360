// The social plug-in's Graph replies as the game reads them: any bytes as a score list, a picture reply
// or an app-request reply give a table of safe ids (maybe empty) and a log line, never a crash, a stack
// overflow or a request that names a path the reply chose.
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "platform/FBAgent.h"
#include "platform/MetaSocial.h"
#include "vh/host/HostCalls.h"
#include "vh/host/SocialPlugin.h"

namespace {

// Logged in; keeps the last reply callback of each kind for the harness to answer.
class FuzzPlugin : public vh::SocialPlugin {
  public:
    void login(const std::string&, Reply) override {}
    void logout() override {}
    bool isLoggedIn() const override { return true; }
    std::string getUserId() const override { return "4242"; }
    void dialog(const Params&, Reply) override {}
    void request(const std::string& path, Method, const Params&, Reply reply) override {
        if (path.ends_with("/picture")) {
            picture = std::move(reply);
        } else {
            other = std::move(reply);
        }
    }
    Reply picture;
    Reply other;
};

FuzzPlugin plugin;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startEngine();
    vh::SocialPlugin::setInstance(&plugin);
    vh::HostCalls::getInstance()->registerStaticMethod(
        "com/volleyhold/game/AppActivity", "getFaceBookID", "()Ljava/lang/String;",
        [](const std::vector<vh::HostValue>&) { return vh::HostValue("4242"); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    MetaSocial::FB_rank([](const FBAgent::RankTable& table) {
        for (const auto& [id, info] : table) {
            if (!FBAgentPlayerInfo::isSafeUserId(id) || id != info->getUserID()) {
                __builtin_trap();
            }
        }
    });
    if (plugin.other) {
        vh::SocialPlugin::Reply answer = std::move(plugin.other);
        plugin.other = nullptr;
        answer(0, reply);
    }
    // The first friend's picture request, answered with the same bytes.
    if (plugin.picture) {
        vh::SocialPlugin::Reply answer = std::move(plugin.picture);
        plugin.picture = nullptr;
        answer(0, reply);
    }
    FBAgent::deleteInstance();
    fuzz::endInput();
    return 0;
}
