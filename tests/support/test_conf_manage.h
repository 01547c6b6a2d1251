// The management-link side of the test conference server: accepts links on
// "/v1/usg/wss/websocket" only with the user's token in the upgrade and an
// agent in the query, keeps the user's conferences, answers the
// "ConfManagement" commands as the management service does and pushes the
// conference list. What an answer says of a conference comes from the
// service's own record of it (test_conf_manage_answers.h), never from the
// command's members.
#ifndef CONFCTRL_TEST_CONF_MANAGE_H
#define CONFCTRL_TEST_CONF_MANAGE_H

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <json/json.h>

#include "test_conf_control.h"
#include "test_conf_server.h"

namespace confctrl_test {

class TestConfManage {
public:
    static constexpr const char *kPath = "/v1/usg/wss/websocket";
    // Codes of the service's refusals.
    static constexpr uint32_t kBadToken = 10001;
    static constexpr uint32_t kNoSuchConf = 10002;

    TestConfManage(TestConfServer &server, std::string token);
    // Registers the link path; call before server.Start().
    void Install();

    // Commands of the word are left unanswered from now on.
    void Silence(const std::string &word);
    // ... and answered again.
    void Resume(const std::string &word);
    // The answer's "data" text of the word replaced by this text.
    void AnswerRaw(const std::string &word, const std::string &dataText);

    std::vector<ControlCommand> CommandsOf(const std::string &type) const;
    bool WaitForCommand(const std::string &type, size_t count, std::chrono::milliseconds timeout) const;
    // Upgrades refused for their credentials.
    size_t RefusedUpgrades() const;
    // What the service will hold of the next conference it creates, member
    // by member over its own defaults (test_conf_manage_answers.h).
    void HoldNext(const Json::Value &fields);
    // What it holds of a kept conference from now on (a change made at the
    // service, or the outcome of a modification the test wants answered).
    bool Hold(const std::string &id, const Json::Value &fields);
    // The conferences the service keeps, by id.
    std::map<std::string, Json::Value> Conferences() const;
    // The conference took place: it leaves the booked ones for the history,
    // with its UUID and a recording at url.
    bool EndConference(const std::string &id, const std::string &url);
    // Pushes "NotifyConferenceList" with every kept conference on the newest
    // link.
    bool PushConferenceList(int type);
    // The texts as the service sends them (for seeds); confs as held.
    static std::string ConferenceListText(const std::vector<Json::Value> &confs, int type);
    static std::string AnswerText(const ControlCommand &cmd, const Json::Value &answer);

private:
    int Upgrade(const HttpRequest &req);
    void OnText(uint64_t linkId, const std::string &text);
    // Under mu_: the answer object of a command.
    Json::Value Handle(const ControlCommand &cmd);
    Json::Value NewConference(bool cycle);

    TestConfServer &server_;
    std::string token_;
    mutable std::mutex mu_;
    mutable std::condition_variable cv_;
    std::vector<ControlCommand> commands_;
    std::set<std::string> silent_;
    std::map<std::string, std::string> raw_;
    Json::Value next_;
    std::map<std::string, Json::Value> confs_;
    std::map<std::string, Json::Value> history_;  // by UUID
    uint64_t lastLink_ = 0;
    uint32_t nextId_ = 880001;
    size_t refused_ = 0;
};

}  // namespace confctrl_test

#endif
