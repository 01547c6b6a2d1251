/*
 * Plays the server end of the control link. OnText parses each message, records it, picks the
 * scripted answer, updates the link's subscriptions and then replies. Tests script answers with
 * SetAnswer, wait on the recorded commands or subscriptions, and push messages to the link that
 * last sent something. The mutex guards the shared records, because tests and link callbacks may
 * use them from different threads; it is released before anything is sent through the server.
 */
#include "test_conf_control.h"

#include <memory>
#include <sstream>

#include "test_json_text.h"
#include "test_command_text.h"

namespace confctrl_test {

// Returns a reference into cmd, so the command must outlive the result.
const std::string &TestConfControl::KeyOf(const ControlCommand &cmd)
{
    return cmd.type.empty() ? cmd.action : cmd.type;
}

TestConfControl::TestConfControl(TestConfServer &server) : server_(server) {}

void TestConfControl::Install()
{
    server_.OnLinkPath(
        kPath, [](const HttpRequest &) { return 101; },
        [this](uint64_t linkId, const std::string &text) { OnText(linkId, text); });
}

void TestConfControl::SetAnswer(const std::string &type, Answer answer)
{
    std::lock_guard<std::mutex> g(mu_);
    // Replacing in place keeps one entry per key, so the lookup in OnText has at most one match.
    for (auto &a : answers_) {
        if (a.first == type) {
            a.second = std::move(answer);
            return;
        }
    }
    answers_.emplace_back(type, std::move(answer));
}

Json::Value TestConfControl::JoinAnswerData(const std::string &confId, const std::string &participantId)
{
    // Meant for Answer::extra; BuildReply adds the return code and description.
    Json::Value d(Json::objectValue);
    d["conferenceID"] = confId;
    d["participantID"] = participantId;
    d["subject"] = "Weekly sync";
    d["role"] = "1";  // chair
    d["mediaType"] = "Video";
    d["conferenceState"] = "Created";
    d["joinStatus"] = 2;
    d["signatureInfo"] = Json::Value(Json::objectValue);
    d["signatureInfo"]["mmrID"] = "mmr-1";
    d["signatureInfo"]["signature"] = "sig-secret-0042";
    return d;
}

// Echoes action and sequence so the client can match the reply to its request. With a default
// answer, "data" becomes the text of an object holding returnCode 0 and an empty returnDesc.
std::string TestConfControl::BuildReply(const ControlCommand &cmd, const Answer &answer)
{
    Json::Value reply(Json::objectValue);
    reply["action"] = cmd.action;
    if (!cmd.type.empty()) {
        reply["type"] = cmd.type;
    }
    reply["sequence"] = cmd.sequence;
    // Raw data replaces the whole "data" member: extra, returnCode and returnDesc are then
    // ignored, which allows replies that are not valid JSON inside.
    if (!answer.rawData.empty()) {
        reply["data"] = answer.rawData;
    } else {
        Json::Value data = answer.extra;
        // Set after extra is copied, so a returnCode or returnDesc in extra is overwritten by the
        // answer's own fields.
        data["returnCode"] = answer.returnCode;
        data["returnDesc"] = answer.returnDesc;
        reply["data"] = JsonText(data);
    }
    return JsonText(reply);
}

void TestConfControl::OnText(uint64_t linkId, const std::string &text)
{
    const ControlCommand cmd = ReadCommandText(linkId, text);
    std::optional<Answer> answer;
    {
        std::lock_guard<std::mutex> g(mu_);
        lastLink_ = linkId;
        commands_.push_back(cmd);
        answer = Answer{};
        for (const auto &a : answers_) {
            if (a.first == KeyOf(cmd)) {
                // The answer is copied under the lock, so a SetAnswer during the reply cannot
                // change it halfway.
                answer = a.second;
            }
        }
        // Done before the reply goes out: a client that has seen its subscription confirmed can be
        // pushed to at once.
        ApplySubscription(cmd, *answer);
    }
    cv_.notify_all();
    // Like a server, it answers every message that carries a sequence; what
    // the client does with an answer it did not wait for is its own affair.
    if (!answer->silent && !cmd.sequence.empty()) {
        (void)server_.Push(linkId, BuildReply(cmd, *answer));
    }
}

std::vector<ControlCommand> TestConfControl::Commands() const
{
    std::lock_guard<std::mutex> g(mu_);
    return commands_;
}

std::vector<ControlCommand> TestConfControl::CommandsOf(const std::string &type) const
{
    std::lock_guard<std::mutex> g(mu_);
    std::vector<ControlCommand> out;
    for (const auto &c : commands_) {
        if (KeyOf(c) == type) {
            out.push_back(c);
        }
    }
    return out;
}

bool TestConfControl::WaitForCommand(const std::string &type, size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> g(mu_);
    // Counts every matching command since the object was created, not since this call. To wait for
    // one more after two have arrived, pass 3.
    return cv_.wait_for(g, timeout, [&] {
        size_t n = 0;
        for (const auto &c : commands_) {
            n += KeyOf(c) == type ? 1 : 0;
        }
        return n >= count;
    });
}

bool TestConfControl::PushText(const std::string &text)
{
    uint64_t link = 0;
    {
        std::lock_guard<std::mutex> g(mu_);
        link = lastLink_;
    }
    // lastLink_ is set by received messages, not by connecting. Zero means no client has sent
    // anything yet, so a link that is merely open is looked up without waiting.
    if (link == 0) {
        auto id = server_.WaitForLink(kPath, std::chrono::milliseconds(0));
        if (!id) {
            return false;
        }
        link = *id;
    }
    return server_.Push(link, text);
}

void TestConfControl::ApplySubscription(const ControlCommand &cmd, const Answer &answer)
{
    const bool add = cmd.action == "Subscribe";
    // Subscription messages carry no "type"; one that has it is treated as an ordinary command.
    if ((!add && cmd.action != "CancelSubscribe") || !cmd.type.empty()) {
        return;
    }
    // Refused or never answered: the server took nothing on.
    if (answer.silent || answer.returnCode != 0 || !answer.rawData.empty()) {
        return;
    }
    // Both choices are const references, so a missing "subscribeType" reads as null and is not
    // inserted into the command.
    const Json::Value &list = cmd.data.isObject() ? cmd.data["subscribeType"] : Json::Value::nullSingleton();
    if (!list.isArray()) {
        return;
    }
    std::set<std::string> &mine = topics_[cmd.linkId];
    // Entries that are not strings are skipped, the rest still count. Subscribing twice or
    // cancelling an unknown topic changes nothing.
    for (const auto &t : list) {
        if (!t.isString()) {
            continue;
        }
        if (add) {
            mine.insert(t.asString());
        } else {
            mine.erase(t.asString());
        }
    }
}

bool TestConfControl::SubscribedLocked(uint64_t link, const std::string &topic) const
{
    // The caller holds mu_. A link that never subscribed has no entry, and looking it up does not
    // create one.
    auto it = topics_.find(link);
    return it != topics_.end() && it->second.count(topic) != 0;
}

bool TestConfControl::Subscribed(const std::string &topic) const
{
    std::lock_guard<std::mutex> g(mu_);
    return SubscribedLocked(lastLink_, topic);
}

bool TestConfControl::WaitForSubscription(const std::string &topic, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> g(mu_);
    // lastLink_ is read again at each check, so after a reconnect the wait follows the link that
    // sent the latest message.
    return cv_.wait_for(g, timeout, [&] { return SubscribedLocked(lastLink_, topic); });
}

bool TestConfControl::PushAction(const std::string &action, const Json::Value &members)
{
    // Subscribed releases the mutex before PushText locks it again; holding it across both would
    // deadlock, as it is not recursive.
    if (!Subscribed(action)) {
        return false;
    }
    Json::Value push = members.isObject() ? members : Json::Value(Json::objectValue);
    push["action"] = action;
    return PushText(JsonText(push));
}

Json::Value TestConfControl::PinfoMap(const std::string &name, const std::string &number, bool muted, uint32_t role,
                                      const std::string &loginType)
{
    Json::Value m(Json::objectValue);
    m["NAME"] = name;
    m["TEL"] = number;
    // The values in this map are strings, numbers and flags included: role 1 becomes "1" and muted
    // becomes "1".
    m["STATE"] = "0";
    m["MUTE"] = muted ? "1" : "0";
    m["ROLE"] = std::to_string(role);
    m["CLIENT_LOGIN_TYPE"] = loginType;
    return m;
}

Json::Value TestConfControl::ParticipantItem(const std::string &pid, const Json::Value &pinfoMap)
{
    Json::Value item(Json::objectValue);
    item["mode"] = 0u;
    item["pid"] = pid;
    item["pinfoMap"] = pinfoMap;
    return item;
}

Json::Value TestConfControl::HangUpItem(const std::string &pid, uint32_t delType)
{
    Json::Value item(Json::objectValue);
    item["mode"] = 1u;
    item["pid"] = pid;
    // Zero leaves "delType" out altogether instead of sending it as 0.
    if (delType != 0) {
        item["delType"] = delType;
    }
    return item;
}

Json::Value TestConfControl::ParticipantsNotify(const std::string &confId, int msgMode, const Json::Value &items)
{
    Json::Value m(Json::objectValue);
    m["confID"] = confId;
    m["msgMode"] = msgMode;
    // Here "data" is a real array, not JSON text as in command replies. Anything but an array
    // becomes an empty one, so with msgMode 0 it means a list without participants.
    m["data"] = items.isArray() ? items : Json::Value(Json::arrayValue);
    return m;
}

bool TestConfControl::PushConfEnd(const std::string &confId)
{
    Json::Value data(Json::objectValue);
    data["conferenceID"] = confId;
    data["returnCode"] = 0;
    Json::Value push(Json::objectValue);
    push["action"] = "ConfControl";
    push["type"] = "STOPCONF";
    push["sequence"] = "";
    push["data"] = JsonText(data);
    // Sent with PushText, so the end of a conference arrives without a subscription.
    return PushText(JsonText(push));
}

}  // namespace confctrl_test
