// The control-link side of the test conference server: accepts links on
// "/v1/mmc/control/websocket/conn", answers the join with a scripted join
// answer, answers heartbeats and token refreshes, and pushes the end of the
// conference. What it received stays readable as parsed commands.
#ifndef CONFCTRL_TEST_CONF_CONTROL_H
#define CONFCTRL_TEST_CONF_CONTROL_H

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <json/json.h>

#include "test_conf_server.h"

namespace confctrl_test {

// One command as the server read it: head members and the parsed "data".
struct ControlCommand {
    uint64_t linkId = 0;
    std::string action;
    std::string type;
    std::string sequence;
    Json::Value data;      // null when "data" was no JSON text
    std::string dataText;  // "data" as sent
};

class TestConfControl {
public:
    static constexpr const char *kPath = "/v1/mmc/control/websocket/conn";

    // How a command word is answered. silent: no answer at all.
    struct Answer {
        bool silent = false;
        uint32_t returnCode = 0;
        std::string returnDesc;
        Json::Value extra{Json::objectValue};  // members added to the answer's data
        std::string rawData;                   // when set: sent as "data" unchanged
    };

    explicit TestConfControl(TestConfServer &server);
    // Registers the link path; call before server.Start().
    void Install();

    // The answer of a command word ("JOIN_RTC_CONF", "ConfHeartBeat", ...);
    // messages without "type" ("Subscribe", "CancelSubscribe") are keyed by
    // their action. Words without one get {"returnCode": 0}.
    void SetAnswer(const std::string &type, Answer answer);
    // A join answer with the usual members (conference, participant, role).
    static Json::Value JoinAnswerData(const std::string &confId, const std::string &participantId);

    std::vector<ControlCommand> Commands() const;
    // Commands by key (see SetAnswer).
    std::vector<ControlCommand> CommandsOf(const std::string &type) const;
    bool WaitForCommand(const std::string &type, size_t count, std::chrono::milliseconds timeout) const;

    // Pushes the server's end of the conference on the newest link.
    bool PushConfEnd(const std::string &confId);
    bool PushText(const std::string &text);
    // Pushes a notification: members with "action" set beside them
    // ("AttendeesNotify", "ConfBasicInfoNotify", ...). Like a real server it
    // pushes a topic only on a link whose client subscribed to it (a
    // "Subscribe" it answered with success, not cancelled since); false, and
    // nothing sent, otherwise. PushText sends any text as it stands.
    bool PushAction(const std::string &action, const Json::Value &members);
    // Waits until the newest link has subscribed to the topic.
    bool WaitForSubscription(const std::string &topic, std::chrono::milliseconds timeout) const;
    bool Subscribed(const std::string &topic) const;
    // Attendee-list pushes, shared by the tests, the demo and the seeds.
    // "pinfoMap" of a connected participant (state 0); loginType is the
    // client-type word ("Desktop", "Mobile", ...).
    static Json::Value PinfoMap(const std::string &name, const std::string &number, bool muted = false,
                                uint32_t role = 0, const std::string &loginType = "Desktop");
    // A "ParticipantsNotify" item that adds or changes (mode 0).
    static Json::Value ParticipantItem(const std::string &pid, const Json::Value &pinfoMap);
    // A hang-up item (mode 1); delType 2 removes instead of keeping a left entry.
    static Json::Value HangUpItem(const std::string &pid, uint32_t delType = 0);
    // Members of a "ParticipantsNotify": msgMode 0 a full list, 1 an increment.
    static Json::Value ParticipantsNotify(const std::string &confId, int msgMode, const Json::Value &items);

    // The reply text the server sends for a command (exposed for seeds).
    static std::string BuildReply(const ControlCommand &cmd, const Answer &answer);

private:
    // A command's key: its "type", or its "action" when it has none.
    static const std::string &KeyOf(const ControlCommand &cmd);
    void OnText(uint64_t linkId, const std::string &text);
    // Under mu_: a "Subscribe" or "CancelSubscribe" the server accepts.
    void ApplySubscription(const ControlCommand &cmd, const Answer &answer);
    bool SubscribedLocked(uint64_t link, const std::string &topic) const;

    TestConfServer &server_;
    mutable std::mutex mu_;
    mutable std::condition_variable cv_;
    std::vector<ControlCommand> commands_;
    std::vector<std::pair<std::string, Answer>> answers_;
    uint64_t lastLink_ = 0;
    std::map<uint64_t, std::set<std::string>> topics_;  // per link
};

}  // namespace confctrl_test

#endif
