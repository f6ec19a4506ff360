/*
 * Plays the part of a social network: it decides logins, shares and Graph requests locally and
 * hands the answers back later. login and dialog open a card whose callback makes the decision,
 * while request gets its text at once from answerGraph. These paths end in deliverLater, which
 * queues the reply with a due time; tick runs on the main thread, calls the due handlers and posts
 * itself again while others wait. _loggedIn, set by a confirmed card, gates dialog and request.
 * Callbacks that may outlive the service hold a weak copy of _alive and test it before touching
 * members.
 */
#include "SocialService.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "HostText.h"
#include "SocialCard.h"
#include "vh/base/Log.h"
#include "vh/platform/AppRunner.h"
#include "vh/platform/UserDefault.h"
#include "vh/scene/Director.h"

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

struct Setting {
    const char* key;
    const char* defaultValue;
};

// The cards' texts: settings, so that a build or a test can word them differently; unset, the game's
// string files give them in its language (the keys are the same).
constexpr Setting SIGN_IN_TITLE = {"host_social_signin_title", "Sign in with Facebook"};
constexpr Setting SIGN_IN_ASKS = {"host_social_signin_asks", "Volleyhold asks for:"};
constexpr Setting SIGN_IN_CONFIRM = {"host_social_signin_confirm", "Continue"};
constexpr Setting SHARE_TITLE = {"host_social_share_title", "Share on Facebook"};
constexpr Setting SHARE_CONFIRM = {"host_social_share_confirm", "Post"};
constexpr Setting DECLINE = {"host_social_decline", "Cancel"};
constexpr Setting PICTURE_URL = {"host_social_picture_url", "https://graph.volleyhold.local/pictures/"};

// A stored setting wins over HostText's wording, because the HostText result is passed as the
// fallback.
std::string setting(const Setting& s) {
    return vh::UserDefault::getInstance()->getStringForKey(s.key, HostText::get(s.key, s.defaultValue));
}

std::string errorReply(const char* message, int code) {
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartObject();
    out.Key("error");
    out.StartObject();
    out.Key("message");
    out.String(message);
    out.Key("code");
    out.Int(code);
    out.EndObject();
    out.EndObject();
    return buffer.GetString();
}

void writeUser(Writer& out, const std::string& id, const std::string& name) {
    out.StartObject();
    out.Key("id");
    out.String(id.c_str());
    out.Key("name");
    out.String(name.c_str());
    out.EndObject();
}

void writeScore(Writer& out, const std::string& id, const std::string& name, int score) {
    out.StartObject();
    out.Key("score");
    out.Int(score);
    out.Key("user");
    writeUser(out, id, name);
    out.EndObject();
}

std::string param(const vh::SocialPlugin::Params& params, const char* key) {
    auto found = params.find(key);
    return found == params.end() ? "" : found->second;
}

// "/<id>/<edge>" or "<id>/<edge>" split into its two parts; false for any other shape.
bool splitPath(const std::string& path, std::string& id, std::string& edge) {
    // One leading slash is taken off: "/me/scores" gives "me" and "scores", while "//me/scores"
    // still holds two slashes and is refused.
    std::string rest = !path.empty() && path[0] == '/' ? path.substr(1) : path;
    size_t slash = rest.find('/');
    if (slash == std::string::npos || rest.find('/', slash + 1) != std::string::npos) {
        return false;
    }
    id = rest.substr(0, slash);
    edge = rest.substr(slash + 1);
    return !id.empty() && !edge.empty();
}

long gameLoopMs() {
    vh::AppRunner* runner = vh::AppRunner::getInstance();
    return runner ? runner->getGameLoopMs() : 0;
}

}  // namespace

SocialService::SocialService(const SocialProfile& profile, const Options& options)
    : _profile(profile), _options(options) {}

SocialService::~SocialService() {
    // Leaves the pointer alone when another plug-in has been installed since.
    if (vh::SocialPlugin::getInstance() == this) {
        vh::SocialPlugin::setInstance(nullptr);
    }
}

// fault keeps its old value when the name is unknown.
bool SocialService::parseFault(const std::string& name, Fault& fault) {
    if (name == "login") {
        fault = Fault::LOGIN;
    } else if (name == "graph") {
        fault = Fault::GRAPH;
    } else if (name == "garbled") {
        fault = Fault::GARBLED;
    } else {
        return false;
    }
    return true;
}

std::string SocialService::getUserId() const {
    return _loggedIn ? _profile.getFacebookId() : "";
}

// Answers through deliverLater even when no card is needed, so the handler does not run inside
// login. _loginCardShown keeps a second card from opening over the first.
void SocialService::login(const std::string& permissions, Reply reply) {
    if (_loggedIn) {
        deliverLater(std::move(reply), RESULT_OK, R"({"status":"already logged in"})");
        return;
    }
    if (_loginCardShown) {
        deliverLater(std::move(reply), RESULT_FAILED, errorReply("a login is already in progress", 1));
        return;
    }
    showLoginCard(permissions, std::move(reply));
}

void SocialService::logout() {
    _loggedIn = false;
}

void SocialService::showLoginCard(const std::string& permissions, Reply reply) {
    std::weak_ptr<int> token = _alive;
    // The reply is copied rather than moved because it is needed again below if no card can be
    // made.
    auto answer = [this, token, reply, permissions](bool confirmed) {
        // The card may outlive the service, so this must come before any use of a member.
        if (token.expired()) {
            return;
        }
        // Cleared whatever the outcome, or later logins would be refused as already in progress.
        _loginCardShown = false;
        if (!confirmed) {
            vh::log("HOST: social login declined");
            deliverLater(reply, RESULT_FAILED, errorReply("the player declined the login", 4201));
        } else if (_options.fault == Fault::LOGIN) {
            // The fault takes effect after the player confirms; a declined card reports the
            // decline instead.
            vh::log("HOST: social login failed (--social-fail login)");
            deliverLater(reply, RESULT_FAILED, errorReply("login failed", 1));
        } else {
            _loggedIn = true;
            vh::log("HOST: social login of [%s]", _profile.getFacebookId().c_str());
            rapidjson::StringBuffer buffer;
            Writer out(buffer);
            out.StartObject();
            out.Key("userID");
            out.String(_profile.getFacebookId().c_str());
            out.Key("permissions");
            out.String(permissions.c_str());
            out.EndObject();
            deliverLater(reply, RESULT_OK, buffer.GetString());
        }
    };
    std::string shownPermissions = permissions;
    for (char& c : shownPermissions) {
        c = c == ',' ? ' ' : c;
    }
    SocialCard::Content content{setting(SIGN_IN_TITLE),
                                {_profile.getName(), setting(SIGN_IN_ASKS), shownPermissions},
                                setting(SIGN_IN_CONFIRM),
                                setting(DECLINE)};
    SocialCard* card = SocialCard::create(content, answer);
    if (!card) {
        deliverLater(std::move(reply), RESULT_FAILED, errorReply("the sign-in card could not be shown", 1));
        return;
    }
    // Set before the card is shown, so that an answer arriving from then on clears it rather than
    // being overwritten.
    _loginCardShown = true;
    card->show();
    // With the default latency a headless reply falls due about 800 ms after the card is shown:
    // 500 until the answer, then 300.
    if (_options.headless) {
        card->answerAutomatically(!_options.decline, AUTO_ANSWER_MS);
    }
}

void SocialService::dialog(const Params& params, Reply reply) {
    if (!_loggedIn) {
        deliverLater(std::move(reply), RESULT_FAILED, errorReply("not logged in", 190));
        return;
    }
    if (param(params, "dialog") != "shareLink") {
        deliverLater(std::move(reply), RESULT_FAILED, errorReply("unknown dialog", 100));
        return;
    }
    showShareCard(params, std::move(reply));
}

void SocialService::showShareCard(const Params& params, Reply reply) {
    std::weak_ptr<int> token = _alive;
    auto answer = [this, token, reply](bool confirmed) {
        if (token.expired()) {
            return;
        }
        if (!confirmed) {
            vh::log("HOST: share cancelled");
            deliverLater(reply, RESULT_FAILED, errorReply("the player cancelled the share", 4201));
            return;
        }
        // Counted before the id is built, so the demo profile's first share gets
        // "100000000000001_1".
        ++_shares;
        vh::log("HOST: share posted");
        // The id can go into the JSON unescaped because a profile is accepted only with an id of
        // letters, digits, '-' and '_'.
        deliverLater(reply, RESULT_OK,
                     R"({"post_id":")" + _profile.getFacebookId() + "_" + std::to_string(_shares) + R"("})");
    };
    SocialCard::Content content{setting(SHARE_TITLE),
                                {param(params, "name"), param(params, "description"),
                                 param(params, "caption"), param(params, "link")},
                                setting(SHARE_CONFIRM),
                                setting(DECLINE)};
    SocialCard* card = SocialCard::create(content, answer);
    if (!card) {
        deliverLater(std::move(reply), RESULT_FAILED, errorReply("the share card could not be shown", 1));
        return;
    }
    card->show();
    if (_options.headless) {
        card->answerAutomatically(!_options.decline, AUTO_ANSWER_MS);
    }
}

void SocialService::request(const std::string& path, Method method, const Params& params, Reply reply) {
    if (!_loggedIn) {
        deliverLater(std::move(reply), RESULT_FAILED, errorReply("not logged in", 190));
        return;
    }
    if (_options.fault == Fault::GRAPH) {
        deliverLater(std::move(reply), RESULT_FAILED, errorReply("the service is unavailable", 2));
        return;
    }
    auto [result, text] = answerGraph(path, method, params);
    if (_options.fault == Fault::GARBLED) {
        // Half the text plus a control character and a brace is not valid JSON; a 20-byte reply
        // keeps 10 bytes. RESULT_OK presents it as a success even if the answer was an error.
        text = text.substr(0, text.size() / 2) + "\x01}";
        result = RESULT_OK;
    }
    deliverLater(std::move(reply), result, std::move(text));
}

std::pair<int, std::string> SocialService::answerGraph(const std::string& path, Method method,
                                                       const Params& params) const {
    std::string id;
    std::string edge;
    if (method != Method::GET || !splitPath(path, id, edge)) {
        return {RESULT_FAILED, errorReply("unknown path", 2500)};
    }
    // Replaced before the checks below, so "me" and the player's own id give the same answers.
    if (id == "me") {
        id = _profile.getFacebookId();
    }
    // Runs before the edge is looked at, so an unknown user with an unknown edge gets 803, not
    // 2500.
    if (!_profile.knowsUser(id)) {
        return {RESULT_FAILED, errorReply("unknown user", 803)};
    }
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartObject();
    out.Key("data");
    // Scores and requests are answered for the player's id alone; a friend's id with these edges
    // ends in "unknown path".
    if (edge == "scores" && id == _profile.getFacebookId()) {
        out.StartArray();
        if (_profile.hasScore()) {
            writeScore(out, _profile.getFacebookId(), _profile.getName(), _profile.getScore());
        }
        for (const SocialProfile::Friend& person : _profile.getFriends()) {
            writeScore(out, person.id, person.name, person.score);
        }
        out.EndArray();
    } else if (edge == "apprequests" && id == _profile.getFacebookId()) {
        out.StartArray();
        for (const SocialProfile::Request& request : _profile.getRequests()) {
            out.StartObject();
            out.Key("id");
            out.String(request.id.c_str());
            out.Key("from");
            writeUser(out, request.fromId, request.fromName);
            out.Key("message");
            out.String(request.message.c_str());
            out.EndObject();
        }
        out.EndArray();
    } else if (edge == "picture" && param(params, "redirect") == "false") {
        // With a named picture the URL ends in that file, such as "fbfriend0.png", the part
        // SocialProfile::downloadPicture looks up. Without one it ends in the id, so the demo
        // player gets "100000000000001.png" and is_silhouette true.
        std::string picture = _profile.getPictureResource(id);
        out.StartObject();
        out.Key("url");
        out.String((setting(PICTURE_URL) + (picture.empty() ? id + ".png" : picture)).c_str());
        out.Key("is_silhouette");
        out.Bool(picture.empty());
        out.EndObject();
    } else {
        return {RESULT_FAILED, errorReply("unknown path", 2500)};
    }
    out.EndObject();
    return {RESULT_OK, buffer.GetString()};
}

// A null handler is ignored. A reply decided at 1000 ms with a latency of 300 falls due at 1300;
// while a runner exists, tick may deliver it later but not earlier.
void SocialService::deliverLater(Reply reply, int result, std::string text) {
    if (!reply) {
        return;
    }
    _pending.push_back({gameLoopMs() + _options.latencyMs, std::move(reply), result, std::move(text)});
    scheduleTick();
}

// _tickPosted keeps one tick in flight however many replies are queued.
void SocialService::scheduleTick() {
    if (_tickPosted) {
        return;
    }
    _tickPosted = true;
    std::weak_ptr<int> token = _alive;
    vh::Director::getInstance()->postToMainThread([this, token] {
        if (!token.expired()) {
            tick();
        }
    });
}

void SocialService::tick() {
    // Cleared first so that scheduleTick can post again, from here or from a handler.
    _tickPosted = false;
    const long now = gameLoopMs();
    // Due replies are moved out before any handler runs, since a handler that asks again appends
    // to _pending and would upset a loop over it. Queue order is kept.
    std::vector<Pending> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        // Without a runner the clock stays at 0 and a reply with a latency would not fall due, so
        // the whole queue goes out at once.
        if (it->dueMs <= now || !vh::AppRunner::getInstance()) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    if (!_pending.empty()) {
        scheduleTick();
    }
    // Handlers may ask again or destroy the service; nothing of it is touched after they start.
    std::weak_ptr<int> token = _alive;
    for (Pending& reply : due) {
        reply.reply(reply.result, reply.text);
        if (token.expired()) {
            return;
        }
    }
}
